// Placing new sheet objects on the real schematic window, offscreen: the
// command arms the placing, the outline follows the mouse, a click places
// the object hung from the snapped point by its middle with its kind's new
// record; the limits refuse before anything is made; Escape and presses on
// objects that may not be covered place nothing; a picture of the outline
// (PNG in the test's folder under the build folder).
#include <QApplication>
#include <QTest>
#include <filesystem>

#include "common/si_value.h"
#include "courseware/sheet_geometry.h"
#include "courseware/ui/edit_text.h"
#include "courseware/ui/input_text.h"
#include "courseware_window_rig.h"
#include "model/part_kind.h"
#include "model/part_registration.h"
#include "schematic/circuit_commands.h"
#include "schematic/fixed_messages.h"
#include "schematic/schematic_ids.h"

namespace zb {
namespace {

// Where a single object hangs from the mouse: half its side, rounded up to
// the grid.
int HalfToGrid(int side) { return (side / 2 + 9) / 10 * 10; }

class SheetObjectPlacingTest : public test::CoursewareWindowRig {
 protected:
  void SetUp() override {
    CoursewareWindowRig::SetUp();
    sheet_->SetPlaceholder(QImage(QString::fromStdString(
        (std::filesystem::path(ZB_SOURCE_DATA_DIR) / "bitmaps/5050.png").string())));
  }

  QWidget* View() { return win_.viewport(); }
  // The menu's text command for text boxes; the placing itself for the
  // other kinds.
  void Arm(std::int32_t kind) {
    if (kind == kKindTextBox) {
      win_.EvCommand(kCmTextMode);
    } else {
      win_.BeginPlaceSheetObject(kind);
    }
  }
  bool Placing() {
    return win_.Editing().DragKind == kDragNewObject &&
           win_.Editing().PendingState == kPendingNewObject;
  }
  // The pointer comes over `w` at `p` and clicks there.
  void ClickOn(QWidget* w, QPoint p) {
    QTest::mouseMove(w, p - QPoint(3, 3));
    QTest::mouseMove(w, p);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
  }
  std::string TextOf(SimpleWin* o) {
    SheetObjectImage record{};
    std::string text;
    o->SaveRecord(record, text);
    return text;
  }
};

TEST_F(SheetObjectPlacingTest, EachKindIsPlacedByAClickWithItsNewRecord) {
  const std::string half_second = FormatSiValue(0.5, kKindGenerator, 3);
  struct Case {
    std::int32_t kind;
    std::string text;
  } const cases[] = {
      {kKindTextBox, " \b1\b0,0,0\b0"},
      {kKindAnswerBox, " \b"},
      // Layer 2 and no file: the placeholder is drawn.
      {kKindPicture, "2 "},
      {kKindCommandButton, "Go!!;Load  /0/0/9/9999/9999/0/0/" + half_second + "/30000"},
      {kKindGraph, "120,100,-1,-1"},
  };
  win_.RestoreView(10, {200, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    sheet_->DeleteAllSheetObjects();
    win_.TakeUndoSnapshot();
    win_.Model().Modified = 0;
    Arm(c.kind);
    ASSERT_TRUE(Placing());
    ASSERT_EQ(win_.Selection().objects.size(), 1u);
    const IntRect outline = win_.Selection().objects[0].rect;
    // Made out of sight: nothing of it is saved while it follows the mouse.
    EXPECT_LT(outline.top, 0);
    // At zoom 10 a pixel is a unit: (104, 96) snaps to (300, 200) on the
    // sheet, from where the object hangs by its middle.
    ClickOn(View(), {104, 96});
    EXPECT_FALSE(Placing());
    EXPECT_FALSE(win_.Editing().SetDragActive);
    EXPECT_TRUE(win_.Selection().objects.empty());
    EXPECT_EQ(win_.Editing().CurrentTool, kToolEdit);
    EXPECT_EQ(win_.Model().Modified, 1);
    const std::vector<SimpleWin*> objects = sheet_->Objects();
    ASSERT_EQ(objects.size(), 1u);
    SimpleWin* placed = objects[0];
    EXPECT_EQ(placed->WindowId(), c.kind);
    const IntRect r = placed->SheetRect();
    EXPECT_EQ(r.left, 300 - HalfToGrid(outline.Width()));
    EXPECT_EQ(r.top, 200 - HalfToGrid(outline.Height()));
    EXPECT_EQ(r.Width(), outline.Width());
    if (c.kind != kKindTextBox) {
      EXPECT_EQ(r.Height(), InitialObjectSize(c.kind).y);
    }
    EXPECT_EQ(TextOf(placed), c.text);
    // Placing it is one undo step of the sheet (a new text holds the keys
    // and its own undo until the focus goes back to the sheet).
    ClickOn(View(), {600, 440});
    win_.CmUndo();
    EXPECT_TRUE(sheet_->Objects().empty());
  }
  EXPECT_TRUE(boxes_.boxes().empty());

  // With a transistor on the sheet a new graph box shows it at once.
  ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kKindNpn, 400, 300}),
            kRegisterDone);
  Arm(kKindGraph);
  ClickOn(View(), {104, 96});
  ASSERT_EQ(sheet_->Objects().size(), 1u);
  EXPECT_EQ(TextOf(sheet_->Objects()[0]), "120,100,0,0");
}

TEST_F(SheetObjectPlacingTest, LimitsRefuseBeforeAnythingIsMade) {
  // 149 pictures and buttons together: one more button may come.
  for (int i = 0; i < 100; ++i) sheet_->Create(kKindPicture, {0, 0});
  for (int i = 0; i < 49; ++i) sheet_->Create(kKindCommandButton, {0, 0});
  Arm(kKindCommandButton);
  ASSERT_TRUE(Placing());
  ClickOn(View(), {200, 200});
  EXPECT_EQ(sheet_->CountOf(kKindCommandButton), 50);
  // At 150 a button is refused without a word; pictures are not counted
  // against it.
  Arm(kKindCommandButton);
  EXPECT_FALSE(Placing());
  EXPECT_EQ(sheet_->ButtonAndPictureCount(), 150);
  Arm(kKindPicture);
  EXPECT_TRUE(Placing());
  win_.EvCommand(kCmResetTool);
  EXPECT_EQ(sheet_->CountOf(kKindPicture), 100);

  for (int i = 0; i < 10; ++i) sheet_->Create(kKindGraph, {0, 0});
  Arm(kKindGraph);
  EXPECT_FALSE(Placing());
  EXPECT_EQ(sheet_->GraphCount(), 10);
  EXPECT_TRUE(boxes_.boxes().empty());

  // Text and answer boxes share 300; the refusal is told.
  for (int i = 0; i < 299; ++i) sheet_->Create(i % 2 ? kKindTextBox : kKindAnswerBox, {0, 0});
  Arm(kKindAnswerBox);
  ASSERT_TRUE(Placing());
  ClickOn(View(), {300, 300});
  EXPECT_EQ(sheet_->TextObjectCount(), 300);
  for (const std::int32_t kind : {kKindTextBox, kKindAnswerBox}) {
    Arm(kind);
    EXPECT_FALSE(Placing());
  }
  EXPECT_EQ(sheet_->TextObjectCount(), 300);
  ASSERT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(boxes_.boxes()[0].text, kTextLimitText);
  EXPECT_EQ(boxes_.boxes()[0].caption, kTextLimitCaption);
}

TEST_F(SheetObjectPlacingTest, EscapeAndCoveredObjectsPlaceNothing) {
  auto* button = static_cast<TInputText*>(sheet_->Create(kKindCommandButton, {100, 100}));
  auto* text = static_cast<TInputText*>(sheet_->Create(kKindTextBox, {300, 100}));
  text->Edit()->setPlainText("abc");
  sheet_->IdleAll();
  const std::vector<SimpleWin*> before = sheet_->Objects();

  // Escape takes the outline away with the placing.
  Arm(kKindTextBox);
  ASSERT_TRUE(Placing());
  QTest::keyClick(View(), Qt::Key_Escape);
  EXPECT_FALSE(Placing());
  QApplication::processEvents();
  EXPECT_EQ(sheet_->Objects(), before);

  // A new text box may not cover a button: the click is dropped and the
  // placing goes on; over a text box it is placed.
  Arm(kKindTextBox);
  ClickOn(button, {5, 5});
  EXPECT_TRUE(Placing());
  EXPECT_EQ(sheet_->Objects().size(), before.size() + 1);
  ClickOn(text, {5, 5});
  EXPECT_FALSE(Placing());
  ASSERT_EQ(sheet_->Objects().size(), before.size() + 1);
  EXPECT_GE(sheet_->Objects().back()->SheetRect().top, 0);

  // A graph box only over another graph box.
  Arm(kKindGraph);
  ClickOn(text, {5, 5});
  EXPECT_TRUE(Placing());
  win_.EvCommand(kCmResetTool);
  EXPECT_FALSE(Placing());
  QApplication::processEvents();
  EXPECT_EQ(sheet_->CountOf(kKindGraph), 0);
}

// A pasted set keeps to the same rule as a new object: its first object
// decides what it may cover, and the release of a dropped press places
// nothing.
TEST_F(SheetObjectPlacingTest, APastedSetIsNotPlacedByADroppedPress) {
  win_.SetUserFolder(folder_);
  auto* button = static_cast<TInputText*>(sheet_->Create(kKindCommandButton, {100, 100}));
  auto* text = static_cast<TInputText*>(sheet_->Create(kKindTextBox, {300, 100}));
  text->Edit()->setPlainText("abc");
  sheet_->IdleAll();
  win_.Selection().objects.assign(1, SelectedSheetObject{text, text->SheetRect(), -1});
  ASSERT_TRUE(win_.EvCommand(kCmEditCopy));
  QTest::mouseMove(View(), {400, 300});
  win_.EvCommand(kCmEditPaste);
  ASSERT_EQ(win_.Editing().PendingState, kPendingFloating);
  ASSERT_EQ(win_.Selection().objects.size(), 1u);
  SimpleWin* parked = static_cast<SimpleWin*>(win_.Selection().objects[0].object);
  win_.Model().Modified = 0;

  ClickOn(button, {5, 5});
  EXPECT_EQ(win_.Editing().PendingState, kPendingFloating);
  EXPECT_EQ(win_.Model().Modified, 0);
  ASSERT_EQ(sheet_->Objects().size(), 3u);
  EXPECT_LT(parked->SheetRect().top, 0);

  // Over the text box the press comes to the window and places the copy.
  ClickOn(text, {5, 5});
  EXPECT_EQ(win_.Editing().PendingState, kPendingNone);
  EXPECT_EQ(win_.Model().Modified, 1);
  const std::vector<SimpleWin*> objects = sheet_->Objects();
  ASSERT_EQ(objects.size(), 3u);
  for (SimpleWin* o : objects) {
    EXPECT_GE(o->SheetRect().top, 0);
    if (o != button && o != text) {
      EXPECT_EQ(TextOf(o), TextOf(text));
    }
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(SheetObjectPlacingTest, TheOutlineFollowsTheMouse) {
  Arm(kKindCommandButton);
  QTest::mouseMove(View(), {200, 150});
  QTest::mouseMove(View(), {204, 152});
  View()->repaint();
  const QImage image = win_.BackingImage().copy();
  EXPECT_TRUE(
      image.save(QString::fromStdString((folder_ / "placing_button_outline.png").string())));
  ASSERT_EQ(win_.Selection().objects.size(), 1u);
  const IntRect r = win_.Selection().objects[0].rect;
  EXPECT_EQ(r.left, 200 - HalfToGrid(r.Width()));
  EXPECT_EQ(r.top, 150 - HalfToGrid(r.Height()));
  // The outline is drawn where the frame runs: the backing image differs
  // from the plain sheet along its top edge.
  const QColor sheet = image.pixelColor(400, 400);
  bool drawn = false;
  for (int x = r.left; x < r.right && !drawn; ++x) drawn = image.pixelColor(x, r.top) != sheet;
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace zb
