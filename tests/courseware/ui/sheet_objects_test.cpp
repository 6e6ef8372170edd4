// Sheet objects on the real schematic window, offscreen: placement at the
// zoom, the text limit, the answer box's report, Delete in an empty text
// box, stored forms through the objects and the save table, and pictures
// of a page at zoom 10 and 20 (PNG files under the build folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "common/standard_messages.h"
#include "companion/file_save.h"
#include "companion/file_save_tables.h"
#include "courseware/sheet_geometry.h"
#include "courseware/sheet_object_record.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/edit_text.h"
#include "courseware/ui/graph.h"
#include "courseware/ui/input_text.h"
#include "model/circuit_file_fixture.h"
#include "model/circuit_file_reader.h"
#include "model/part_kind.h"
#include "platform/global_memory.h"
#include "platform/message_box_recorder.h"
#include "platform/paths.h"
#include "schematic/fixed_messages.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/guide_fixture.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class SheetObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ShowSchematicWindow(win_));
    folder_ = test::TestFolder("courseware_tests");
    CoursewareContext context;
    context.base_folder = [this] { return platform::NativeToStored(folder_.string()); };
    context.answer_changed = [this](std::string_view q, std::string_view a) {
      answers_.emplace_back(std::string(q) + "=" + std::string(a));
    };
    sheet_ = std::make_unique<CoursewareSheet>(win_, std::move(context));
    sheet_->Install();
    sheet_->SetPlaceholder(QImage(
        QString::fromStdString((fs::path(ZB_SOURCE_DATA_DIR) / "bitmaps/5050.png").string())));
  }
  void TearDown() override { sheet_.reset(); }

  template <class T = TInputText>
  T* Make(std::int32_t kind, IntPoint at) {
    return static_cast<T*>(sheet_->Create(kind, at));
  }
  QImage Grab(const char* name) {
    QApplication::processEvents();
    sheet_->IdleAll();
    const QImage image = win_.grab().toImage();
    const fs::path dir = fs::path(ZB_BUILD_DIR) / "courseware_renders" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string())));
    return image;
  }

  platform::MessageBoxRecorder boxes_;
  TCircuitWin win_;
  fs::path folder_;
  std::vector<std::string> answers_;
  std::unique_ptr<CoursewareSheet> sheet_;
};

TEST_F(SheetObjectsTest, ObjectsFollowTheZoomAndScrolling) {
  TInputText* button = Make(kKindCommandButton, {103, 57});
  for (const int zoom : {4, 10, 13, 30}) {
    SCOPED_TRACE(zoom);
    win_.RestoreView(zoom, {10, 20});
    sheet_->IdleAll();
    EXPECT_EQ(button->GetZoom(), zoom);
    const IntRect r = PlaceSheetRect(button->SheetRect(), win_.GetScrollOrigin(false), zoom);
    EXPECT_EQ(button->geometry(), QRect(r.left, r.top, r.Width(), r.Height()));
  }
}

TEST_F(SheetObjectsTest, TheThreeHundredthTextIsTheLast) {
  for (int i = 0; i < 299; ++i) Make(kKindTextBox, {0, 0});
  EXPECT_TRUE(sheet_->CreateTextAt({10, 10}, U'a'));
  EXPECT_EQ(sheet_->TextObjectCount(), 300);
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_FALSE(sheet_->CreateTextAt({10, 10}, U'b'));
  EXPECT_EQ(sheet_->TextObjectCount(), 300);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, kTextLimitCaption);
}

TEST_F(SheetObjectsTest, AnAnswerIsReportedOnceAfterTheLastKey) {
  TInputText* box = Make(kKindAnswerBox, {50, 50});
  SheetObjectImage record = SheetObjectRecord{{50, 50, 100, 66}, 0, DefaultTextFont()}.ToImage();
  box->LoadRecord(record, " \bQ1");
  box->Edit()->setFocus();
  for (const char key : std::string("150")) {
    QTest::keyClick(box->Edit(), key);
    // Every key starts the one-second timer again; nothing is told yet.
    EXPECT_TRUE(box->AnswerTimer().isActive());
    EXPECT_EQ(box->AnswerTimer().interval(), TInputText::kAnswerDelayMs);
    EXPECT_TRUE(answers_.empty());
  }
  // The timer runs out once.
  box->AnswerTimerDue();
  EXPECT_FALSE(box->AnswerTimer().isActive());
  ASSERT_EQ(answers_, std::vector<std::string>{"Q1=150"});
}

TEST_F(SheetObjectsTest, DeleteInAnEmptyTextBoxRemovesIt) {
  TInputText* full = Make(kKindTextBox, {10, 10});
  full->Edit()->setPlainText("ab");
  TInputText* empty = Make(kKindTextBox, {10, 100});
  empty->Edit()->setFocus();
  QTest::keyClick(empty->Edit(), Qt::Key_Delete);
  EXPECT_EQ(sheet_->Objects(), std::vector<SimpleWin*>{full});
  // With text, Delete deletes characters.
  full->Edit()->setFocus();
  full->Edit()->moveCursor(QTextCursor::Start);
  QTest::keyClick(full->Edit(), Qt::Key_Delete);
  EXPECT_EQ(full->GetText(), "b");
  EXPECT_EQ(sheet_->Objects().size(), 1u);
}

TEST_F(SheetObjectsTest, ObjectsStoreWhatTheyRead) {
  const std::string base = platform::NativeToStored(folder_.string());
  struct Case {
    std::int32_t kind;
    IntRect rect;
    std::string text;
  };
  const Case cases[] = {
      {kKindAnswerBox, {10, 10, 60, 26}, "1.5k\bQ1"},
      {kKindCommandButton,
       {10, 40, 66, 66},
       "Next;Load .\\page2.zvm/1/0/9/9999/9999/0/0/500m/30000"},
      {kKindGraph, {10, 80, 250, 280}, "240,200,-1,-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SimpleWin* o = sheet_->Create(c.kind, {0, 0});
    SheetObjectRecord r;
    r.rect = c.rect;
    if (c.kind == kKindAnswerBox) r.font = DefaultTextFont();
    o->LoadRecord(r.ToImage(), c.text);
    SheetObjectImage saved{};
    std::string text;
    o->SaveRecord(saved, text);
    // Out of a file (undo, clipboard) a path is kept whole; a file stores
    // it as it was read (below).
    std::string want = c.text.substr(0, c.text.find('/'));
    if (c.kind == kKindCommandButton) want = "Next;Load " + base + "\\page2.zvm";
    EXPECT_EQ(text.substr(0, text.find('/')), want);
    EXPECT_EQ(SheetObjectRecord::FromImage(saved).rect, c.rect);
    EXPECT_TRUE(o->IsSameRecord(saved, text));
  }
  FileSaveTables tables;
  sheet_->FillSave(tables);
  ASSERT_EQ(tables.save.sheet_object_count, 3);
  const std::string file_text = tables.save.sheet_object_texts[1];
  EXPECT_EQ(file_text.substr(0, file_text.find('/')), "Next;Load .\\page2.zvm");
  // A text box keeps its text, flag, colours and gap; its size follows the
  // text.
  TInputText* box = Make(kKindTextBox, {0, 0});
  box->LoadRecord(SheetObjectRecord{{5, 5, 0, 0}, 0, DefaultTextFont()}.ToImage(),
                  "abc\b1\b0,0,0\b0");
  SheetObjectImage saved{};
  std::string text;
  box->SaveRecord(saved, text);
  EXPECT_EQ(text, "abc\b1\b0,0,0\b0");
  EXPECT_GT(SheetObjectRecord::FromImage(saved).rect.Width(), 0);
  // A missing picture keeps its path and shows the placeholder at its size.
  TInputText* picture = Make(kKindPicture, {0, 0});
  picture->LoadRecord(SheetObjectRecord{{7, 8, 9, 9}, 0, {}}.ToImage(), "1 .\\missing.bmp");
  EXPECT_EQ(picture->SheetRect(), (IntRect{7, 8, 57, 58}));
  picture->SaveRecord(saved, text);
  EXPECT_EQ(text, "1 " + base + "\\missing.bmp");
  sheet_->FillSave(tables);
  ASSERT_EQ(tables.save.sheet_object_count, 5);
  EXPECT_STREQ(tables.save.sheet_object_texts[4], "1 .\\missing.bmp");
}

// A picture's file and a Load button's page are stored relative to the
// page's folder in at most 255 bytes. Up to that they come back through the
// writer and the reader whole, the button's page made absolute however long
// that is; a longer one is left out rather than stored cut, where it would
// name another file.
TEST_F(SheetObjectsTest, PathsComeBackThroughSaveAndOpenUpToTheirStoredLimit) {
  const std::string base = platform::NativeToStored(folder_.string());
  const fs::path file = folder_ / "paths.zvm";
  for (const std::size_t stored : {std::size_t{254}, std::size_t{255}, std::size_t{256}}) {
    SCOPED_TRACE(stored);
    const bool kept = stored <= 255;
    const std::string picture = ".\\" + std::string(stored - 6, 'p') + ".bmp";
    const std::string page = ".\\" + std::string(stored - 6, 'q') + ".zvm";
    Make(kKindPicture, {0, 0})
        ->LoadRecord(SheetObjectRecord{{10, 10, 60, 60}, 0, {}}.ToImage(), "2 " + picture);
    Make(kKindCommandButton, {0, 80})
        ->LoadRecord(SheetObjectRecord{{10, 80, 66, 106}, 0, {}}.ToImage(), "Next;Load " + page);
    {
      FileSaveTables tables;
      sheet_->FillSave(tables);
      platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
      const int length = FileSave(&tables.save, &block, 0);
      ASSERT_GT(length, 0);
      const auto* bytes = static_cast<const char*>(platform::GlobalLock(block));
      std::ofstream(file, std::ios::binary).write(bytes, length);
      platform::GlobalFree(block);
    }
    StoredInstrumentRecords records;
    CircuitFileState state;
    test::FakeReaderHost host(win_.Model());
    CircuitFileReader reader(win_.Model(), records, state, host, *sheet_);
    ASSERT_EQ(reader.Read(file, false), CircuitReadResult::kRead);
    QApplication::processEvents();
    ASSERT_EQ(sheet_->Objects().size(), 2u);
    const auto* button = dynamic_cast<TInputText*>(sheet_->Objects()[1]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Button().command, kept ? "Load " + base + page.substr(1) : "Load ");
    FileSaveTables again;
    sheet_->FillSave(again);
    ASSERT_EQ(again.sheet_objects.size(), 2u);
    EXPECT_EQ(again.sheet_objects[0].text, kept ? "2 " + picture : "2 ");
    const std::string& text = again.sheet_objects[1].text;
    EXPECT_EQ(text.substr(0, text.find('/')), kept ? "Next;Load " + page : "Next;Load  ");
    win_.ResetCircuit();
    QApplication::processEvents();
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

// A page saved into another folder stores its picture and its Load page
// relative to that folder, or whole: where neither fits, the path is left
// out, and the save is told which so that it can say so.
TEST_F(SheetObjectsTest, APathNeitherFormOfWhichFitsIsNamedWhenLeftOut) {
  const std::string base = platform::NativeToStored(folder_.string());
  const std::string picture = std::string(249, 'p') + ".bmp";
  const std::string page = std::string(249, 'q') + ".zvm";
  Make(kKindPicture, {0, 0})
      ->LoadRecord(SheetObjectRecord{{10, 10, 60, 60}, 0, {}}.ToImage(), "2 .\\" + picture);
  Make(kKindCommandButton, {0, 80})
      ->LoadRecord(SheetObjectRecord{{10, 80, 66, 106}, 0, {}}.ToImage(), "Next;Load .\\" + page);
  Make(kKindCommandButton, {0, 120})
      ->LoadRecord(SheetObjectRecord{{10, 120, 66, 146}, 0, {}}.ToImage(), "Go;Load .\\p2.zvm");
  for (const bool elsewhere : {false, true}) {
    SCOPED_TRACE(elsewhere);
    const fs::path page_folder = folder_;
    if (elsewhere) folder_ = folder_ / "sub";
    FileSaveTables tables;
    std::vector<std::string> left_out;
    sheet_->FillSave(tables, &left_out);
    folder_ = page_folder;
    ASSERT_EQ(tables.sheet_objects.size(), 3u);
    const std::string& button = tables.sheet_objects[1].text;
    const std::string& other = tables.sheet_objects[2].text;
    if (elsewhere) {
      // "..\\" and the name is 256 bytes, the whole path longer still.
      EXPECT_EQ(tables.sheet_objects[0].text, "2 ");
      EXPECT_EQ(button.substr(0, button.find('/')), "Next;Load  ");
      EXPECT_EQ(other.substr(0, other.find('/')), "Go;Load ..\\p2.zvm");
      EXPECT_EQ(left_out, (std::vector<std::string>{base + "\\" + picture, base + "\\" + page}));
    } else {
      EXPECT_EQ(tables.sheet_objects[0].text, "2 .\\" + picture);
      EXPECT_EQ(button.substr(0, button.find('/')), "Next;Load .\\" + page);
      EXPECT_TRUE(left_out.empty());
    }
  }
}

// A page read from a deep folder holds its picture's and its page's whole
// paths, however long. The undo history, the clipboard and the copy buffers
// keep them whole (they may be read back under another folder): a path
// longer than a file's 255 bytes stays whole through such a block instead of
// being left out, and only a file stores it relative.
TEST_F(SheetObjectsTest, BlocksKeepAWholePathLongerThanAFileHolds) {
  const fs::path deep = folder_ / std::string(200, 'x');
  const std::string base = platform::NativeToStored(deep.string());
  const std::string circuit = (deep / "page.zvm").string();
  const std::string picture = std::string(60, 'p') + ".bmp";
  const std::string page = std::string(60, 'q') + ".zvm";
  sheet_->CreatePicture(SheetObjectRecord{{10, 10, 60, 60}, 0, {}}.ToImage(), "2 .\\" + picture,
                        circuit);
  sheet_->CreateButton(SheetObjectRecord{{10, 80, 66, 106}, 0, {}}.ToImage(),
                       "Next;Load .\\" + page, circuit);
  ASSERT_EQ(sheet_->Objects().size(), 2u);
  const std::string whole_picture = base + "\\" + picture;
  const std::string whole_page = base + "\\" + page;
  ASSERT_GT(whole_picture.size(), kShortTextLimit);
  for (const std::int32_t kind : {kKindPicture, kKindCommandButton}) {
    SCOPED_TRACE(kind);
    SimpleWin* read = sheet_->Objects()[kind == kKindPicture ? 0 : 1];
    SheetObjectImage record{};
    std::string text;
    read->SaveRecord(record, text);
    const std::string want =
        kind == kKindPicture ? "2 " + whole_picture : "Next;Load " + whole_page;
    EXPECT_EQ(text.substr(0, text.find('/')), want);
    // Pasted or undone: the same path again.
    SimpleWin* copy = Make(kind, {0, 200});
    copy->LoadRecord(record, text);
    std::string again;
    copy->SaveRecord(record, again);
    EXPECT_EQ(again, text);
  }
  // A file stores them relative to its folder.
  FileSaveTables tables;
  const fs::path page_folder = folder_;
  folder_ = deep;
  sheet_->FillSave(tables);
  folder_ = page_folder;
  EXPECT_EQ(tables.sheet_objects[0].text, "2 .\\" + picture);
}

TEST_F(SheetObjectsTest, TheSaveTableLeavesOutSessionButtons) {
  TInputText* kept = Make(kKindCommandButton, {0, 0});
  TInputText* session = Make(kKindCommandButton, {0, 40});
  session->LoadRecord(SheetObjectRecord{{0, 40, 56, 66}, 0, {}}.ToImage(), "S;Load  /0/1/9");
  Make(kKindTextBox, {0, 80});
  FileSaveTables tables;
  sheet_->FillSave(tables);
  ASSERT_EQ(tables.save.sheet_object_count, 3);
  EXPECT_EQ(tables.save.sheet_object_kinds[0], kKindCommandButton);
  EXPECT_EQ(tables.save.sheet_object_kinds[1], 0);
  EXPECT_EQ(tables.save.sheet_object_kinds[2], kKindTextBox);
  EXPECT_STREQ(tables.save.sheet_object_texts[2], " \b1\b0,0,0\b0");
  (void)kept;
  // New deletes every object.
  win_.ResetCircuit();
  QApplication::processEvents();
  EXPECT_TRUE(sheet_->Objects().empty());
}

TEST_F(SheetObjectsTest, PicturesOfAPage) {
  // A picture in each layer, text boxes (one selected), an answer box, a
  // button and an empty graph box.
  for (int layer = 0; layer < 3; ++layer) {
    TInputText* p = Make(kKindPicture, {20 + 70 * layer, 20});
    p->LoadRecord(SheetObjectRecord{{20 + 70 * layer, 20, 0, 0}, 0, {}}.ToImage(),
                  std::to_string(layer) + " ");
  }
  TInputText* text = Make(kKindTextBox, {20, 90});
  text->LoadRecord(SheetObjectRecord{{20, 90, 0, 0}, 0, DefaultTextFont()}.ToImage(),
                   "Ohm's law\r\nV = R I\b1\b0,0,128\b0");
  TInputText* selected = Make(kKindTextBox, {20, 130});
  selected->LoadRecord(SheetObjectRecord{{20, 130, 0, 0}, 0, DefaultTextFont()}.ToImage(),
                       "selected\b1\b128,0,0\b0");
  TInputText* answer = Make(kKindAnswerBox, {130, 90});
  answer->LoadRecord(SheetObjectRecord{{130, 90, 180, 106}, 0, DefaultTextFont()}.ToImage(),
                     "10\bQ1");
  TInputText* button = Make(kKindCommandButton, {130, 130});
  button->LoadRecord(SheetObjectRecord{{130, 130, 186, 156}, 0, {}}.ToImage(),
                     "Next;Load .\\p2.zvm/0/0/9");
  Make<Graph>(kKindGraph, {230, 90});
  win_.Editing().SelObjects.push_back({selected, selected->SheetRect()});
  selected->Select();
  for (const int zoom : {10, 20}) {
    win_.RestoreView(zoom, {0, 0});
    const QImage image = Grab(zoom == 10 ? "page_zoom10.png" : "page_zoom20.png");
    // The selected box shows an empty white area with its orange frame.
    const IntRect r = PlaceSheetRect(selected->SheetRect(), {0, 0}, zoom);
    const QPoint inside = selected->mapTo(&win_, QPoint(r.Width() / 2, r.Height() / 2));
    EXPECT_EQ(image.pixelColor(inside), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(selected->mapTo(&win_, QPoint(0, r.Height() / 2))),
              QColor(255, 160, 0));
  }
  win_.Editing().SelObjects.clear();
  selected->Deselect();
  EXPECT_EQ(selected->GetText(), "selected");
}

TEST_F(SheetObjectsTest, TextBoxesAreInTheCopiedAndPrintedPictures) {
  // Dark red text on a light blue box, and an empty box that shows as two
  // strokes so it can be found.
  TInputText* text = Make(kKindTextBox, {20, 20});
  text->LoadRecord(SheetObjectRecord{{20, 20, 0, 0}, 0, DefaultTextFont()}.ToImage(),
                   "WWWW\r\nMMMM\b1\b160,0,0,200,220,255\b0");
  TInputText* empty = Make(kKindTextBox, {20, 100});
  empty->LoadRecord(SheetObjectRecord{{20, 100, 0, 0}, 0, DefaultTextFont()}.ToImage(), "\b1\b\b0");
  QApplication::processEvents();
  sheet_->IdleAll();
  const IntRect sheet{0, 0, 200, 160};
  const auto box_of = [](const TInputText* o) {
    // The picture starts one unit in at zoom 10.
    const IntRect r = o->SheetRect();
    return QRect(r.left - 1, r.top - 1, r.Width(), r.Height());
  };
  struct Case {
    const char* name;
    PaintMode mode;
    bool grey;
  };
  for (const Case& k : {Case{"copy.png", PaintMode::kClipboard, false},
                        Case{"copy_grey.png", PaintMode::kClipboard, true},
                        Case{"print.png", PaintMode::kPrint, false}}) {
    SCOPED_TRACE(k.name);
    win_.SetBitmapGrey(k.grey);
    const QImage image = win_.RenderSheet(sheet, 10, k.mode, false);
    EXPECT_TRUE(image.save(QString::fromStdString((folder_ / k.name).string())));
    int ink = 0, fill = 0;
    const QRect box = box_of(text);
    for (int y = box.top(); y < box.bottom(); ++y) {
      for (int x = box.left(); x < box.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (k.grey) {
          EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
        }
        if (c.red() > c.blue() + 60) ++ink;
        if (c == QColor(200, 220, 255)) ++fill;
        if (k.grey && c.red() < 100) ++ink;
      }
    }
    EXPECT_GT(ink, 40);
    if (!k.grey) {
      EXPECT_GT(fill, box.width() * box.height() / 3);
    }
    // The empty box: black strokes on its top and left edges.
    const QRect e = box_of(empty);
    EXPECT_EQ(image.pixelColor(e.left() + e.width() / 2, e.top()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(e.left(), e.top() + e.height() / 2), QColor(Qt::black));
  }
  win_.SetBitmapGrey(false);
}

}  // namespace
}  // namespace zb
