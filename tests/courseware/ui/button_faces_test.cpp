// Command buttons on the real schematic window, offscreen: the press holds
// the mouse and only a release while pressed counts, the transparent
// button's hover highlight and its end when the sheet sees the mouse leave,
// a display button's dissolve driven tick by tick, and pictures of the four
// faces (normal, pressed, transparent, embossed) saved as PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "common/standard_messages.h"
#include "courseware/button_dissolve.h"
#include "courseware/button_face.h"
#include "courseware/sheet_geometry.h"
#include "courseware/sheet_object_record.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/display_picture.h"
#include "courseware/ui/input_text.h"
#include "model/circuit_file_reader.h"
#include "model/part_kind.h"
#include "platform/message_box_recorder.h"
#include "platform/paths.h"
#include "schematic/circuit_paint.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/guide_fixture.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Counts the releases a button hands to the drawing area.
class ReleaseCounter : public QObject {
 public:
  int releases = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ++releases;
    return false;
  }
};

class ButtonFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ShowSchematicWindow(win_));
    folder_ = test::TestFolder("courseware_tests");
    // The page the buttons load exists, so their commands can run.
    std::ofstream(folder_ / "page2.zvm") << "page";
    CoursewareContext context;
    context.base_folder = [this] { return platform::NativeToStored(folder_.string()); };
    sheet_ = std::make_unique<CoursewareSheet>(win_, std::move(context));
    sheet_->Install();
  }
  void TearDown() override {
    sheet_.reset();
    win_.SetFileState(nullptr);
  }

  TInputText* Button(IntRect r, const std::string& text) {
    auto* b = static_cast<TInputText*>(sheet_->Create(kKindCommandButton, {r.left, r.top}));
    b->LoadRecord(SheetObjectRecord{r, 0, {}}.ToImage(), text);
    QApplication::processEvents();
    sheet_->IdleAll();
    return b;
  }
  static void Send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, to->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
  }
  QImage Grab(const char* name) {
    QApplication::processEvents();
    const QImage image = win_.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image.save(QString::fromStdString((folder_ / name).string())));
    return image;
  }
  QColor Entry(int n) const {
    const ColorRef c = win_.Palette()[n];
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }

  platform::MessageBoxRecorder boxes_;
  TCircuitWin win_;
  fs::path folder_;
  std::unique_ptr<CoursewareSheet> sheet_;
};

TEST_F(ButtonFacesTest, OnlyAReleaseWhilePressedCounts) {
  TInputText* b = Button({100, 100, 156, 126}, "Go;Load .\\page2.zvm/0/0/9");
  ReleaseCounter counter;
  win_.viewport()->installEventFilter(&counter);
  const QPoint in(20, 10), out(80, 10);
  const Qt::MouseButtons held = Qt::LeftButton, none = Qt::NoButton;
  struct Step {
    QEvent::Type type;
    QPoint at;
    Qt::MouseButtons buttons;
    bool pressed_after;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int releases;
  };
  const Case cases[] = {
      {"click",
       {{QEvent::MouseButtonPress, in, held, true}, {QEvent::MouseButtonRelease, in, none, false}},
       1},
      {"drag out and release",
       {{QEvent::MouseButtonPress, in, held, true},
        {QEvent::MouseMove, out, held, false},
        {QEvent::MouseButtonRelease, out, none, false}},
       0},
      {"drag out and back in",
       {{QEvent::MouseButtonPress, in, held, true},
        {QEvent::MouseMove, out, held, false},
        {QEvent::MouseMove, in, held, true},
        {QEvent::MouseButtonRelease, in, none, false}},
       1},
      // No move reported the way out: the release point still decides.
      {"release outside",
       {{QEvent::MouseButtonPress, in, held, true}, {QEvent::MouseButtonRelease, out, none, false}},
       0},
      {"move without a press", {{QEvent::MouseMove, in, none, false}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counter.releases = 0;
    for (const Step& s : c.steps) {
      Send(b, s.type, s.at, s.buttons);
      EXPECT_EQ(b->IsPressed(), s.pressed_after);
    }
    EXPECT_EQ(counter.releases, c.releases);
  }
  // An opaque button is never highlighted.
  EXPECT_FALSE(b->IsHovered());
  win_.viewport()->removeEventFilter(&counter);
}

TEST_F(ButtonFacesTest, TransparentButtonHighlightsUntilTheSheetSeesTheMouseLeave) {
  // A grey sheet, so the OR of the style colour shows: blue for style 0.
  win_.SetBackColor(RgbColor(128, 128, 128));
  TInputText* b = Button({100, 100, 156, 126}, "Link;Load .\\page2.zvm/0/0/11");
  ASSERT_TRUE(b->Button().bits & kButtonTransparentBit);
  const QPoint probe = b->mapTo(win_.viewport(), QPoint(20, 5));
  QImage image = Grab("before.png");
  EXPECT_EQ(image.pixelColor(probe), QColor(128, 128, 128));
  // The underline in the style colour along the bottom edge.
  EXPECT_EQ(image.pixelColor(b->mapTo(win_.viewport(), QPoint(20, b->height() - 1))),
            QColor(0, 0, 255));

  Send(b, QEvent::MouseMove, {20, 5}, Qt::NoButton);
  EXPECT_TRUE(b->IsHovered());
  EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
  image = Grab("hovered.png");
  EXPECT_EQ(image.pixelColor(probe), QColor(128, 128, 255));

  // A move on the sheet itself: the button the mouse was over is left.
  Send(win_.viewport(), QEvent::MouseMove, {400, 300}, Qt::NoButton);
  EXPECT_FALSE(b->IsHovered());
  image = Grab("left.png");
  EXPECT_EQ(image.pixelColor(probe), QColor(128, 128, 128));
  win_.SetBackColor(kColorWhite);
}

TEST_F(ButtonFacesTest, DisplayButtonRevealsItsPictureTickByTick) {
  QImage picture(200, 120, QImage::Format_RGB32);
  picture.fill(QColor(0, 0, 0));
  const fs::path file = folder_ / "reveal.bmp";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "BMP"));
  // Display origin (300, 40); the default 0.5 s and 30000 steps.
  TInputText* b = Button({100, 100, 156, 126}, "Show;Dsp .\\reveal.bmp/0/0/4/9999/9999/300/40");
  DisplayPicture* pane = b->DisplayPane();
  ASSERT_NE(pane, nullptr);
  ASSERT_FALSE(pane->Picture().isNull());
  EXPECT_FALSE(b->IsDissolving());
  EXPECT_FALSE(pane->isVisible());

  // The first move starts it, its first tick at once.
  Send(b, QEvent::MouseMove, {20, 10}, Qt::NoButton);
  EXPECT_TRUE(b->IsDissolving());
  EXPECT_TRUE(pane->Timer().isActive());
  EXPECT_EQ(pane->Timer().interval(), kDissolveTickMs);
  EXPECT_EQ(pane->Dissolve().StepsDone(), 6000);
  EXPECT_TRUE(pane->isVisible());
  EXPECT_EQ(pane->geometry(), QRect(300, 40, 200, 120));
  // More moves do not start it again.
  Send(b, QEvent::MouseMove, {22, 10}, Qt::NoButton);
  EXPECT_EQ(pane->Dissolve().StepsDone(), 6000);

  const auto white_pixels = [&] {
    const QImage shown = pane->Composed();
    int white = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) white += shown.pixelColor(x, y) == Qt::white;
    }
    return white;
  };
  int white = white_pixels();
  EXPECT_GT(white, 0);
  for (int tick = 2; tick <= 5; ++tick) {
    pane->Tick();
    EXPECT_EQ(pane->Dissolve().StepsDone(), 6000 * tick);
    const int now = white_pixels();
    EXPECT_LE(now, white);
    white = now;
    if (tick == 3) Grab("dissolving.png");
  }
  EXPECT_GT(white, 0);
  pane->Tick();  // the sixth
  EXPECT_EQ(white_pixels(), 0);
  EXPECT_EQ(pane->Composed(), picture);
  EXPECT_FALSE(pane->Timer().isActive());
  Grab("revealed.png");
  // The whole picture follows the zoom.
  win_.RestoreView(20, {0, 0});
  QApplication::processEvents();
  sheet_->IdleAll();
  EXPECT_EQ(pane->geometry(), QRect(600, 80, 400, 240));
  EXPECT_TRUE(pane->isVisible());

  // Leaving it makes it white again and takes it off the sheet.
  Send(win_.viewport(), QEvent::MouseMove, {600, 400}, Qt::NoButton);
  EXPECT_FALSE(b->IsDissolving());
  EXPECT_FALSE(pane->isVisible());
  EXPECT_EQ(white_pixels(), 200 * 120);
}

TEST_F(ButtonFacesTest, PicturesOfTheFourFaces) {
  // The colour scheme whose faces differ by style.
  win_.SetPalette(test::ShellPalette("DspColor.REF"));
  win_.RestoreView(20, {0, 0});
  // A picture behind the transparent button shows through it.
  QImage behind(60, 30, QImage::Format_RGB32);
  behind.fill(QColor(200, 100, 0));
  ASSERT_TRUE(behind.save(QString::fromStdString((folder_ / "behind.bmp").string()), "BMP"));
  auto* picture = static_cast<TInputText*>(sheet_->Create(kKindPicture, {18, 68}));
  picture->LoadRecord(SheetObjectRecord{{18, 68, 0, 0}, 0, {}}.ToImage(), "2 .\\behind.bmp");
  TInputText* normal = Button({20, 20, 76, 46}, "Next;Load .\\page2.zvm/0/0/9");
  TInputText* pressed = Button({100, 20, 156, 46}, "Back;Load .\\page2.zvm/1/0/9");
  TInputText* transparent = Button({20, 70, 76, 96}, "Link;Load .\\page2.zvm/2/0/11");
  TInputText* embossed = Button({100, 70, 156, 96}, "Later;Load .\\page2.zvm/3/0/9");
  CircuitFileState plain;
  plain.FileKindWord = kDocumentModePlain;
  win_.SetFileState(&plain);
  embossed->SetShown(false);
  Send(pressed, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  ASSERT_TRUE(pressed->IsPressed());
  Send(transparent, QEvent::MouseMove, {10, 10}, Qt::NoButton);
  ASSERT_TRUE(transparent->IsHovered());
  const QImage image = Grab("faces.png");

  const auto at = [&](TInputText* b, int x, int y) {
    return image.pixelColor(b->mapTo(win_.viewport(), QPoint(x, y)));
  };
  const int w = normal->width(), h = normal->height();
  ASSERT_EQ(w, 112);
  ASSERT_EQ(h, 52);
  // Raised: white top-left, grey bottom-right, the face between.
  EXPECT_EQ(at(normal, 0, 10), QColor(Qt::white));
  EXPECT_EQ(at(normal, w - 1, 10), QColor(128, 128, 128));
  EXPECT_EQ(at(normal, 1, 10), Entry(72));
  EXPECT_EQ(at(normal, w - 2, 10), Entry(70));
  EXPECT_EQ(at(normal, 5, 5), Entry(71));
  // Sunk, style 1.
  EXPECT_EQ(at(pressed, 0, 10), QColor(128, 128, 128));
  EXPECT_EQ(at(pressed, w - 1, 10), QColor(Qt::white));
  EXPECT_EQ(at(pressed, 1, 10), Entry(73));
  EXPECT_EQ(at(pressed, 5, 5), Entry(74));
  // Transparent, style 2, hovered: the picture behind ORed with green, the
  // underline green.
  EXPECT_EQ(at(transparent, 5, 5), QColor(200, 255, 0));
  EXPECT_EQ(at(transparent, 20, h - 1), QColor(0, 255, 0));
  // Embossed: white caption pixels below and right of grey ones.
  int white = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 4; x < w - 4; ++x)
      white += at(embossed, x, y) == QColor(Qt::white) && y > 3 && y < h - 3;
  }
  EXPECT_GT(white, 10);
  EXPECT_EQ(at(embossed, 5, 5), Entry(80));
  Send(pressed, QEvent::MouseButtonRelease, {200, 200}, Qt::NoButton);
}

TEST_F(ButtonFacesTest, PrintedAndCopiedPicturesDrawTheFaces) {
  TInputText* opaque = Button({20, 20, 76, 46}, "Next;Load .\\page2.zvm/1/0/9");
  TInputText* link = Button({20, 60, 76, 86}, "Link;Load .\\page2.zvm/0/0/11");
  struct Case {
    const char* name;
    PaintMode mode;
    bool black_and_white;
    QColor underline;
  };
  const Case cases[] = {
      {"copy.png", PaintMode::kClipboard, false, QColor(0, 0, 255)},
      {"print.png", PaintMode::kPrint, false, QColor(0, 0, 255)},
      {"print_bw.png", PaintMode::kPrint, true, QColor(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    win_.SetPrintGrey(c.black_and_white);
    const QImage image = win_.RenderSheet({0, 0, 120, 100}, 10, c.mode, false);
    EXPECT_TRUE(image.save(QString::fromStdString((folder_ / c.name).string())));
    // The picture starts one unit in.
    const auto at = [&](const TInputText* b, int x, int y) {
      return image.pixelColor(b->SheetRect().left - 1 + x, b->SheetRect().top - 1 + y);
    };
    EXPECT_EQ(at(opaque, 5, 5), Entry(74));
    EXPECT_EQ(at(opaque, 0, 10), QColor(Qt::white));
    EXPECT_EQ(at(opaque, 55, 10), QColor(128, 128, 128));
    // The transparent face is the circuit's; only its underline is drawn.
    EXPECT_EQ(at(link, 20, 25), c.underline);
    EXPECT_EQ(at(link, 23, 13), image.pixelColor(102, 92));
  }
  win_.SetPrintGrey(false);
}

}  // namespace
}  // namespace zb
