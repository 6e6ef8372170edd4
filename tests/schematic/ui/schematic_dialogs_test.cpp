// The schematic window's dialogs on the real widgets (offscreen): the part
// display dialog, the find dialog with the blinking ring on the window, the
// text settings dialog with its choosers answered, the dispatcher reached
// through a point, sheet-object windows stacked among the window's
// children, and the labels of a selected part after its dialogs. Pictures of
// the dialogs, the ring and the labels go under the build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "model/record_text.h"
#include "schematic/schematic_dialog_ids.h"
#include "schematic/ui/change_cir_num.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_reader_host.h"
#include "schematic/ui/find_object_dlg.h"
#include "schematic/ui/log_font.h"
#include "schematic/ui/text_set_dlg.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Looks up the child whose object name is the decimal id. When it is missing, it records a
// non-fatal failure that names the id and returns nullptr, so the test goes on.
template <typename W = QWidget>
W* Control(QWidget& dialog, int id) {
  W* w = dialog.findChild<W*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

// Sends a real mouse press and release, so the button's clicked signal fires as it would for a
// user. The press lands 6 pixels in from the left edge at half the height, not at the centre.
void Click(QWidget& dialog, int id) {
  QAbstractButton* button = Control<QAbstractButton>(dialog, id);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The id names a container of tool buttons. `which` is the object name of the one to click, "up"
// in these tests.
void Arrow(QWidget& dialog, int id, const char* which) {
  QWidget* arrows = Control(dialog, id);
  QTest::mouseClick(arrows->findChild<QToolButton*>(which), Qt::LeftButton);
}

// Clears the edit with selectAll and del, then types key by key. Each character reaches the edit
// as a key event, so a dialog that reacts to editing sees the typing; the find dialog searches on
// "r2" this way.
void Type(QWidget& dialog, int id, const QString& text) {
  QLineEdit* edit = Control<QLineEdit>(dialog, id);
  edit->selectAll();
  edit->del();
  QTest::keyClicks(edit, text);
}

// Reads a line edit or a label. Any other widget type gives an empty string.
QString Text(QWidget& dialog, int id) {
  QWidget* w = Control(dialog, id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return {};
}

// Pictures go under schematic_dialogs in the build folder. A failed write is a non-fatal failure.
void Save(const QImage& image, const char* name) {
  const fs::path dir = fs::path(ZB_BUILD_DIR) / "schematic_dialogs";
  fs::create_directories(dir);
  EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string())));
}

// Each test gets a fresh window with the symbols loaded, the grey palette and the guide circuit.
// If the ASSERT in SetUp fails, gtest skips the test body.
class SchematicDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
    win_.SetPalette(test::ShellPalette("GryColor.REF"));
    test::AddGuideCircuit(win_.Model());
  }
  CircuitModel& M() { return win_.Model(); }

  TCircuitWin win_;
};

TEST_F(SchematicDialogsTest, PartDisplayDialogHidesADesignator) {
  // The command creates the dialog as a child of the window, and it stays open and visible after
  // the call returns.
  EXPECT_TRUE(win_.EvCommand(kCmChangeCirNum));
  auto* dialog = win_.findChild<ChangeCirNum*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  // The part text reads "index=designator value". It starts at part 0, and the up arrow steps to
  // part 1.
  EXPECT_EQ(Text(*dialog, change_cir_num::kPartText), "0=V1 5V");
  Arrow(*dialog, change_cir_num::kUpDown, "up");  // the next part
  EXPECT_EQ(Text(*dialog, change_cir_num::kPartText), "1=R1 1k");
  Save(dialog->grab().toImage(), "change_cir_num.png");

  // Unchecking the box leaves the record alone until Apply is pressed; after Apply the label text
  // is "\n0".
  Click(*dialog, change_cir_num::kShowNumber);
  EXPECT_FALSE(Control<QCheckBox>(*dialog, change_cir_num::kShowNumber)->isChecked());
  EXPECT_EQ(RecordText(M().Parts[1].label_text), "");
  Click(*dialog, change_cir_num::kApply);
  EXPECT_EQ(RecordText(M().Parts[1].label_text), "\n0");

  // Button "1" writes the typed value into the label text and closes the dialog. The QPointer
  // turns null only after the event loop has run, which shows the dialog was deleted and not just
  // hidden.
  Type(*dialog, change_cir_num::kValueEdit, "load");
  QPointer<ChangeCirNum> alive(dialog);
  QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
  EXPECT_EQ(RecordText(M().Parts[1].label_text), "\n0\n1load");
  QApplication::processEvents();
  EXPECT_TRUE(alive.isNull());  // closed and deleted
}

TEST_F(SchematicDialogsTest, FindDialogShowsABlinkingRingUntilAPress) {
  win_.resize(420, 320);
  win_.show();
  // A second command returns the same dialog instead of opening another one.
  EXPECT_TRUE(win_.EvCommand(kCmFindObject));
  FindObjectDlg* dialog = win_.FindDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(win_.EvCommand(kCmFindObject));
  EXPECT_EQ(win_.FindDialog(), dialog);  // one per window
  EXPECT_EQ(dialog->List()->count(), 15);

  // The lowercase "r2" still matches part 2. The ring is armed but not yet drawn, and a 400 ms
  // timer blinks it.
  Type(*dialog, find_object::kEdit, "r2");
  EXPECT_EQ(Text(*dialog, find_object::kResult), "見つかりました。");
  EXPECT_EQ(win_.Highlight().PartIndex(), 2);
  EXPECT_FALSE(win_.Highlight().Drawn());
  EXPECT_TRUE(win_.FindTimer().isActive());
  EXPECT_EQ(win_.FindTimer().interval(), 400);
  Save(dialog->grab().toImage(), "find_object_dlg.png");

  // qWaitFor spins the event loop for up to 2 s, enough for several timer ticks to draw the ring
  // and then take it off.
  ASSERT_TRUE(QTest::qWaitFor([&] { return win_.Highlight().Drawn(); }, 2000));
  const QImage shown = win_.viewport()->grab().toImage();
  Save(shown, "find_ring.png");
  // R2 lies at (260, 140); the ring of radius 25 crosses (260, 115) in red.
  const QColor ring = shown.pixelColor(260, 115);
  EXPECT_GT(ring.red(), 200);
  EXPECT_LT(ring.green(), 60);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !win_.Highlight().Drawn(); }, 2000));
  EXPECT_EQ(win_.viewport()->grab().toImage().pixelColor(260, 115), QColor(Qt::white));

  // The arrow keys step the number while the ring is up.
  M().Parts[1].SetDesignatorNumber(3);
  EXPECT_TRUE(win_.StepFoundItem(1));
  EXPECT_EQ(Text(*dialog, find_object::kEdit), "r3");
  EXPECT_EQ(win_.Highlight().PartIndex(), 1);

  // A press anywhere on the viewport ends the highlight and stops the timer. Stepping then returns
  // false.
  QTest::mouseClick(win_.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(win_.Highlight().Active());
  EXPECT_FALSE(win_.FindTimer().isActive());
  EXPECT_FALSE(win_.StepFoundItem(1));

  // A circuit read empties the dialog; its end leaves no reference.
  dialog->List()->setCurrentRow(6);
  EXPECT_EQ(Text(*dialog, find_object::kEdit), "R2");
  // The reset a circuit read performs clears the edit, the list selection and the highlight.
  CircuitWinReaderHost(win_).ResetEditState();
  EXPECT_EQ(Text(*dialog, find_object::kEdit), "");
  EXPECT_EQ(dialog->List()->currentRow(), -1);
  EXPECT_FALSE(win_.Highlight().Active());
  // Closing the dialog and running events clears the window's pointer to it.
  dialog->close();
  QApplication::processEvents();
  EXPECT_EQ(win_.FindDialog(), nullptr);
}

TEST_F(SchematicDialogsTest, FoundPartNearTheCornerScrollsOnlyToTheSheetsEnd) {
  win_.resize(420, 320);
  win_.show();
  // The bounds checked below show a sheet of 10200 by 7100. The part sits 10 units inside its far
  // corner.
  M().Parts[1].x = 10190;
  M().Parts[1].y = 7090;
  win_.ShowFoundPart(1);
  const IntPoint far = win_.GetScrollOrigin(false);
  EXPECT_GT(far.x, 9000);
  EXPECT_GT(far.y, 6000);
  // The whole view stays on the sheet.
  EXPECT_LE(far.x + win_.viewport()->width(), 10200);
  EXPECT_LE(far.y + win_.viewport()->height(), 7100);
  // The scroll origin is never negative. V1 ends up 50 to 59 units inside the view's left and top
  // edges.
  win_.ShowFoundPart(0);  // back to V1 at (100, 200), 50 units inside
  const IntPoint back = win_.GetScrollOrigin(false);
  EXPECT_GE(back.x, 0);
  EXPECT_GE(100 - back.x, 50);
  EXPECT_LT(100 - back.x, 60);
  EXPECT_GE(200 - back.y, 50);
  EXPECT_LT(200 - back.y, 60);
}

TEST_F(SchematicDialogsTest, DispatcherIsReachedThroughAPoint) {
  std::vector<int> opened;
  // The handler stands in for the supply's dialog. It records the part index, writes the value
  // "12" and reports OK.
  win_.PartDialogs().Register(part_dialog::kPowerSply, [&](int part, std::string_view) {
    opened.push_back(part);
    SetRecordText(M().Parts[part].value_text, "12");
    return kDialogOk;
  });
  const int generation = M().NetlistGeneration;
  // With the last argument false no dialog opens. With true, V1 at (100, 200), part 0, gets its
  // dialog.
  EXPECT_TRUE(win_.EditPartAt(100, 200, false));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(win_.EditPartAt(100, 200, true));
  EXPECT_EQ(opened, std::vector<int>{0});
  // An OK raises the netlist generation by exactly one and marks the circuit modified.
  EXPECT_EQ(M().NetlistGeneration, generation + 1);
  EXPECT_EQ(M().Modified, 1);
  // A wire's end and an empty place have nothing; a resistor's dialog is not
  // registered yet and counts as Cancel.
  EXPECT_FALSE(win_.EditPartAt(200, 220, true));
  EXPECT_FALSE(win_.EditPartAt(600, 600, true));
  // The call still returns true for the resistor, but the unchanged generation shows that nothing
  // was applied.
  EXPECT_TRUE(win_.EditPartAt(180, 140, true));
  EXPECT_EQ(M().NetlistGeneration, generation + 1);
}

TEST_F(SchematicDialogsTest, TextSettingsDialogWithAnsweredChoosers) {
  TextSetContext context = win_.TextSettingsContext();
  int colour_calls = 0;
  // The stubs replace the colour and font choosers, so no modal chooser opens. The colour stub
  // checks that it gets the box colour parsed from "10,20,30" and a custom table whose first slot
  // is white.
  context.choosers.colour = [&](QWidget*, QColor start, CustomColours& custom) {
    ++colour_calls;
    EXPECT_EQ(start, QColor(10, 20, 30));
    EXPECT_EQ(custom[0], kColorWhite);
    return std::optional<QColor>(QColor(40, 50, 60));
  };
  context.choosers.font = [](QWidget*, const QFont&) {
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(20);
    f.setBold(true);
    return std::optional<QFont>(f);
  };
  // A negative font height, as the LogFont test below maps to a pixel size.
  TextBoxSettings settings{{100, 200, 180, 230}, "10,20,30", {}};
  settings.font.height = -12;

  auto dialog_owner = std::make_unique<TextSetDlg>(&win_, settings, context);
  TextSetDlg& dialog = *dialog_owner;
  EXPECT_EQ(DialogOpenFlag, 1);
  dialog.show();
  Save(dialog.grab().toImage(), "text_set_dlg.png");
  EXPECT_EQ(Text(dialog, text_set::kLeft), "100");
  Click(dialog, text_set::kChooseColour);
  EXPECT_EQ(colour_calls, 1);
  EXPECT_EQ(Text(dialog, text_set::kRed), "40");
  // The back colour button loads the schematic's white, so red reads 255 after the earlier 40.
  Click(dialog, text_set::kBackColour);
  EXPECT_EQ(Text(dialog, text_set::kRed), "255");  // the schematic's white
  // Standard is pressed before Font; the font stub then returns Serif at 20 px, bold.
  Click(dialog, text_set::kStandard);
  Click(dialog, text_set::kFont);
  // Moving the left edge to 50 keeps the width of 80, so the rect becomes {50, 200, 130, 230}.
  Type(dialog, text_set::kLeft, "50");
  dialog.findChild<QPushButton*>("1")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Result().colour_text, "40,50,60");
  EXPECT_EQ(dialog.Result().rect, (IntRect{50, 200, 130, 230}));
  EXPECT_TRUE(dialog.FontChanged());
  // The 20 px font is stored as height -20, and bold as weight 700.
  EXPECT_EQ(dialog.Result().font.height, -20);
  EXPECT_EQ(dialog.Result().font.weight, 700);
  // DialogOpenFlag stays 1 for the dialog's whole life and drops to 0 only when it is destroyed.
  dialog_owner.reset();
  EXPECT_EQ(DialogOpenFlag, 0);
}

TEST_F(SchematicDialogsTest, TextSettingsCancelLeavesTheBoxAsItWas) {
  TextSetContext context = win_.TextSettingsContext();
  context.choosers.font = [](QWidget*, const QFont&) {
    QFont f;
    f.setPixelSize(30);
    return std::optional<QFont>(f);
  };
  TextBoxSettings settings{{100, 200, 180, 230}, "1,2,3,4,5,6", {}};
  const TextBoxSettings before = settings;
  // RunTextSetDlg blocks in the dialog's own loop. The edits are queued with a zero-delay timer
  // that fires inside that loop and finds the dialog as the active modal widget. An ASSERT here
  // leaves only the lambda.
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, text_set::kLeft, "0");
    Click(*dialog, text_set::kFont);
    // Button "2" cancels, and RunTextSetDlg returns 2. The typed left edge and the chosen font
    // must not reach `settings`.
    dialog->findChild<QPushButton*>("2")->click();
  });
  EXPECT_EQ(RunTextSetDlg(&win_, settings, context), 2);
  EXPECT_EQ(settings.rect, before.rect);
  EXPECT_EQ(settings.colour_text, before.colour_text);
  EXPECT_EQ(settings.font.height, before.font.height);
}

TEST(LogFont, FaceHeightWeightAndItalicCarryOver) {
  FontRecord record;
  // A negative height maps to pixel size 16 and comes back as -16.
  record.height = -16;
  record.weight = 700;
  record.italic = 1;
  // RecordFromFont takes the first record as its base, so the char set, which the font does not
  // carry, survives the round trip.
  record.char_set = 128;
  std::memcpy(record.face_name.data(), "Courier", 7);
  const QFont font = FontFromRecord(record);
  EXPECT_EQ(font.family(), "Courier");
  EXPECT_EQ(font.pixelSize(), 16);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.italic());
  const FontRecord back = RecordFromFont(font, record);
  EXPECT_EQ(back.height, -16);
  EXPECT_EQ(back.weight, 700);
  EXPECT_EQ(back.italic, 1);
  EXPECT_EQ(back.char_set, 128);
  EXPECT_STREQ(back.face_name.data(), "Courier");
  // A cell height and the don't-care weight.
  record.height = 14;
  record.weight = 0;
  EXPECT_EQ(FontFromRecord(record).pixelSize(), 14);
  EXPECT_EQ(FontFromRecord(record).weight(), QFont::Normal);
}

// A sheet object or tester as a child widget of the drawing area.
class FakeSheetWidget : public QWidget, public SheetObjectWindow {
 public:
  // The kind doubles as the window id. Every kind except the tester counts as a sheet object, and
  // names starting with "Mark" are mark buttons.
  FakeSheetWidget(QWidget* parent, int kind, const char* name, IntRect rect = {})
      : QWidget(parent), kind_(kind), rect_(rect) {
    setObjectName(name);
  }
  std::int32_t WindowId() const override { return kind_; }
  bool HasWindow() const override { return true; }
  bool IsSheetObject() const override { return kind_ != kTesterWindowKind; }
  IntRect SheetRect() const override { return rect_; }
  std::string GetText() const override { return objectName().toStdString(); }
  std::string GetTarget() const override { return objectName().toStdString(); }
  bool IsMarkButton() const override { return objectName().startsWith("Mark"); }
  void SetMarkState(int state) override { mark = state; }
  // The comma operator counts the call, then reports OK.
  int OpenSettings() override { return ++settings_opened, kDialogOk; }
  int mark = 0;
  int settings_opened = 0;

 private:
  int kind_;
  IntRect rect_;
};

TEST_F(SchematicDialogsTest, SheetObjectWindowsStackByKindAmongTheChildren) {
  QWidget* area = win_.viewport();
  auto make = [&](int kind, const char* name, IntRect rect = {}) {
    // Each widget is a child of the viewport, and registering it lets the window place it among
    // its siblings.
    auto* w = new FakeSheetWidget(area, kind, name, rect);
    win_.RegisterObjectWindow(*w);
    return w;
  };
  make(kSheetGraph, "graph");
  make(kSheetTextBox, "text");
  FakeSheetWidget* answer = make(kSheetAnswerBox, "Q1-1", {300, 100, 340, 120});
  FakeSheetWidget* button = make(kSheetButton, "Mark Q1", {0, 0, 40, 20});
  FakeSheetWidget* tester = make(kTesterWindowKind, "tester");
  std::vector<QString> top_down;
  // children() lists widgets in stacking order, bottom first, so walking it in reverse gives the
  // order from the top down.
  const QObjectList children = area->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (dynamic_cast<FakeSheetWidget*>(*it)) top_down.push_back((*it)->objectName());
  }
  EXPECT_EQ(top_down, (std::vector<QString>{"tester", "Mark Q1", "Q1-1", "text", "graph"}));

  // A double click on the answer box opens its settings.
  EXPECT_TRUE(win_.EditPartAt(310, 110, true));
  EXPECT_EQ(answer->settings_opened, 1);
  EXPECT_EQ(M().Modified, 1);

  // A correct answer gets its check mark, drawn with the circuit.
  win_.SetAnswerCheck([](std::string_view name) { return name == "Q1-1"; });
  win_.Book().LinkAnswerObject(*button);
  EXPECT_EQ(answer->mark, 1);
  // Renders only the box's surroundings; more than 20 pure red pixels show the check mark.
  const QImage picture = win_.RenderSheet({280, 80, 360, 140}, 10, PaintMode::kScreen, false);
  Save(picture, "mark_link.png");
  int red = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) red += picture.pixelColor(x, y) == QColor(255, 0, 0);
  }
  EXPECT_GT(red, 20);

  // A window that goes is forgotten, its slot too.
  delete button;
  EXPECT_EQ(win_.Book().FindObjectWindow(kSheetButton), nullptr);
  EXPECT_FALSE(win_.Book().HasLinkedObjects());
  delete tester;
  EXPECT_EQ(win_.Book().SheetObjects().size(), 3u);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// Edits of a part while it is selected, through its value dialog and
// through the part display dialog: the window shows the new label alone, as
// it shows the part selected with the edited record from the start; the old
// label is not left under the new one.
TEST(EditOfASelectedPart, ShowsTheNewLabelAlone) {
  // R1 of the guide circuit stands at (180, 140).
  auto r1 = [](TCircuitWin& win) {
    // Maps sheet point (180, 140) to viewport pixels by subtracting the scroll origin and scaling
    // by zoom/10. At zoom 10 with origin (0, 0) that gives (180, 140).
    const IntPoint origin = win.GetScrollOrigin(false);
    const int zoom = win.ZoomValue();
    return QPoint((180 - origin.x) * zoom / 10, (140 - origin.y) * zoom / 10);
  };
  const struct {
    const char* name;
    std::function<void(TCircuitWin&)> edit;
  } edits[] = {
      {"value_dialog",
       [&r1](TCircuitWin& win) {
         // The value dialog stub writes "22k" into R1's record and reports OK.
         win.PartDialogs().Register(part_dialog::kValParam, [&win](int part, std::string_view) {
           SetRecordText(win.Model().Parts[part].value_text, "22k");
           return kDialogOk;
         });
         // The release after the double click completes the press, so the viewport sees a whole
         // click sequence.
         QTest::mouseDClick(win.viewport(), Qt::LeftButton, {}, r1(win));
         QTest::mouseRelease(win.viewport(), Qt::LeftButton, {}, r1(win));
       }},
      {"part_display_dialog",
       [](TCircuitWin& win) {
         ASSERT_TRUE(win.EvCommand(kCmChangeCirNum));
         auto* dialog = win.findChild<ChangeCirNum*>();
         ASSERT_NE(dialog, nullptr);
         Arrow(*dialog, change_cir_num::kUpDown, "up");  // R1
         Type(*dialog, change_cir_num::kValueEdit, "load");
         QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
       }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    // The edit on the selected R1, then R1 selected with the edited record.
    PartRecord edited;
    std::array<QImage, 2> shots;
    // Pass 0 makes the edit on the selected R1 and keeps the resulting record. Pass 1 builds a new
    // window with that record and selects R1. Any trace of the old label makes the two grabs
    // differ.
    for (int pass = 0; pass < 2; ++pass) {
      TCircuitWin win;
      test::AddGuideCircuit(win.Model());
      // The record is replaced before the window is shown, so it is drawn from the start.
      if (pass == 1) win.Model().Parts[1] = edited;
      ASSERT_TRUE(test::ShowSchematicWindow(win));
      QTest::mouseClick(win.viewport(), Qt::LeftButton, {}, r1(win));
      ASSERT_TRUE(win.Model().SelectionActive);
      if (pass == 0) {
        e.edit(win);
        edited = win.Model().Parts[1];
      }
      QApplication::processEvents();
      shots[static_cast<std::size_t>(pass)] = win.viewport()->grab().toImage();
      Save(shots[static_cast<std::size_t>(pass)],
           (std::string(e.name) + (pass == 0 ? "_edited.png" : "_selected.png")).c_str());
    }
    // The edit took place.
    EXPECT_FALSE(RecordText(edited.value_text) == "1k" && RecordText(edited.label_text).empty());
    // The images are compared pixel for pixel.
    EXPECT_TRUE(shots[0] == shots[1]);
  }
}

}  // namespace
}  // namespace zb
