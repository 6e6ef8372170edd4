// The edit-state queries and the rectangle selection with its single-item
// drag.
#include <gtest/gtest.h>

#include <functional>

#include "edit_fixture.h"
#include "model/wires_junctions.h"

namespace zb::test {
namespace {

// Each row sets the three inputs directly and checks all four queries. Ctrl alone arms rubber-band
// selection and Shift alone arms moving. With the edit switch off, or under the move tool, only
// idleness holds, and a tool holding a part kind is not even idle.
TEST_F(EditTest, EditStatesByToolSwitchAndModifiers) {
  struct Case {
    const char* name;
    int tool;
    bool edit_switch;
    int modifiers;
    bool edit_mode, edit_selecting, move_ready, idle;
  } cases[] = {
      {"arrow", kToolEdit, true, 0, true, false, false, true},
      {"arrow with Ctrl", kToolEdit, true, kModifierCtrl, true, true, false, false},
      {"arrow with Shift", kToolEdit, true, kModifierShift, true, false, true, false},
      // Both together arm nothing.
      {"arrow with Ctrl+Shift", kToolEdit, true, kModifierCtrl | kModifierShift, true, false, false,
       true},
      {"edit switch off", kToolEdit, false, kModifierCtrl, false, false, false, true},
      {"move tool", kToolMove, true, kModifierShift, false, false, false, true},
      {"placing a resistor", kKindResistor, true, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fields are assigned directly, so no per-row SetTool call runs its side effects, such as
    // ending the editing of selected objects.
    e().CurrentTool = c.tool;
    e().EditSwitch = c.edit_switch;
    e().Modifiers = c.modifiers;
    EXPECT_EQ(e().IsEditMode(), c.edit_mode);
    EXPECT_EQ(e().IsEditSelecting(), c.edit_selecting);
    EXPECT_EQ(e().IsMoveReady(), c.move_ready);
    EXPECT_EQ(e().IsIdle(), c.idle);
  }
}

// With the wire tool chosen, nothing is active until the first click starts a wire; then the
// active kind is 0, the window is busy, and text editing is refused.
TEST_F(EditTest, ActiveKindOfAStartedWireMakesTheWindowBusy) {
  e().SetTool(kToolWire);
  EXPECT_EQ(e().GetActiveKind(), -1);
  EXPECT_TRUE(e().CanEditTextObject(nullptr, false));
  Click({100, 100});
  EXPECT_EQ(e().GetActiveKind(), 0);
  EXPECT_FALSE(e().IsIdle());
  EXPECT_FALSE(e().CanEditTextObject(nullptr, false));
  // A pasted set being placed names its first item's kind.
  e().DragKind = kDragPastedSet;
  m().SelectedWireCount = 1;
  e().CurrentTool = kToolEdit;
  EXPECT_EQ(e().GetActiveKind(), kToolWire);
}

// TextSelectState gives 0 for an object not in the list and the object's place otherwise, so the
// third entry gives 3. During a set drag the value turns negative, -34 when copying and -30 when
// moving, and under the delete tool the same object gives 2.
TEST_F(EditTest, TextSelectStateCountsThePlaceInTheSelection) {
  SheetObjectStub a(kKindTextBox), b(kKindTextBox), c(kKindTextBox), other(kKindTextBox);
  // Three selected entries with empty rectangles; other stays out of the list.
  e().SelObjects = {{&a, {}}, {&b, {}}, {&c, {}}};
  e().CurrentTool = kToolEdit;
  EXPECT_EQ(e().TextSelectState(&other), 0);
  EXPECT_EQ(e().TextSelectState(&c), 3);
  e().SetDragActive = true;
  e().DragCopy = true;
  EXPECT_EQ(e().TextSelectState(&c), -34);
  e().DragCopy = false;
  EXPECT_EQ(e().TextSelectState(&c), -30);
  e().CurrentTool = kToolDelete;
  EXPECT_EQ(e().TextSelectState(&c), 2);
  EXPECT_FALSE(e().CanEditTextObject(&c, true));
  // Removal keeps the order of the rest.
  e().RemoveFromList(&b, true);
  ASSERT_EQ(e().SelObjects.size(), 2u);
  // With b removed, c moves from index 2 to index 1.
  EXPECT_EQ(e().SelObjects[1].object, &c);
  // A tool change ends their editing.
  e().SetDragActive = false;
  // SetTool, with no drag active, ends the editing of the selected objects and empties the list;
  // a's counter shows EndEdit was called once.
  e().SetTool(kToolEdit);
  EXPECT_EQ(a.end_edits, 1);
  EXPECT_TRUE(e().SelObjects.empty());
}

// A selected button or picture shows a frame that every paint draws again:
// however the object leaves the selection, its frame goes with it.
TEST_F(EditTest, ASheetObjectLeavingTheSelectionTakesItsFrameAlong) {
  SheetObjectStub button(kKindCommandButton), picture(kKindPicture);
  const struct {
    const char* how;
    std::function<void()> leave;
  } cases[] = {
      {"the button goes", [&] { e().RemoveFromList(&button, true); }},
      {"the selection is cleared", [&] { e().ClearSelection(); }},
      {"the selected objects are dropped", [&] { e().DropSelectedObjects(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    e().CurrentTool = kToolEdit;
    // Each case gets a fresh selection with both frames drawn through the ledger, so two kFrame
    // items are shown before the case acts.
    e().SelObjects = {{&button, {380, 200, 436, 226}}, {&picture, {40, 60, 104, 100}}};
    for (SelectedSheetObject& o : e().SelObjects) e().ShowObjectFrame(o, true);
    ASSERT_EQ(win_.Shown(FeedbackKind::kFrame), 2);
    c.leave();
    // Only removing the button leaves the picture in place; clearing or dropping empties the list.
    // The expected frame count is therefore derived from what stays.
    const bool picture_stays = !e().SelObjects.empty();
    EXPECT_EQ(win_.Shown(FeedbackKind::kFrame), picture_stays ? 1 : 0);
    if (picture_stays) {
      ASSERT_EQ(e().SelObjects.size(), 1u);
      EXPECT_EQ(e().SelObjects[0].object, &picture);
      // The frame left is the picture's own rectangle, which shows it was the button's frame that
      // got erased.
      EXPECT_EQ(win_.ledger.Shown()[0].rect, (IntRect{40, 60, 104, 100}));
    }
    // Dropping at the end resets the state for the next case and must also erase the last frame.
    e().DropSelectedObjects();
    EXPECT_EQ(win_.Shown(FeedbackKind::kFrame), 0);
  }
}

// Editing a single selection needs exactly one selected item and a yes from the host's dialog
// query. PartDialogEnabled asks about the part with open false, and it is refused while a set drag
// is active.
TEST_F(EditTest, SettingsCommandOnlyForExactlyOneItemWithADialog) {
  EXPECT_FALSE(e().CanEditSingleSelection());
  // The part index 4 reaches the host unchanged as the dialog index.
  m().SelectedParts[0] = 4;
  m().SelectedPartCount = 1;
  EXPECT_TRUE(e().PartDialogEnabled());
  ASSERT_EQ(win_.dialog_asks.size(), 1u);
  EXPECT_EQ(win_.dialog_asks[0].mode, kDialogPart);
  EXPECT_EQ(win_.dialog_asks[0].index, 4);
  EXPECT_FALSE(win_.dialog_asks[0].open);
  win_.dialog_answer = false;
  EXPECT_FALSE(e().CanEditSingleSelection());
  win_.dialog_answer = true;
  // A part plus a junction is two items, so the edit is refused. Dropping the part leaves the
  // junction alone, and the host is then asked with the junction dialog mode.
  m().SelectedJunctionCount = 1;
  EXPECT_FALSE(e().CanEditSingleSelection());
  m().SelectedPartCount = 0;
  EXPECT_TRUE(e().CanEditSingleSelection());
  EXPECT_EQ(win_.dialog_asks.back().mode, kDialogJunction);
  e().SetDragActive = true;
  EXPECT_FALSE(e().PartDialogEnabled());
}

class RectangleSelectionTest : public EditTest {
 protected:
  // Clears the previous selection and sets the tool and the band rectangle; the test then runs one
  // of the selection calls.
  void Band(IntRect r, int tool = kToolEdit) {
    e().ClearSelection();
    e().CurrentTool = tool;
    e().RubberBand = r;
  }
  bool PartSelected(int index) const { return edit_->IsPartSelected(index); }
};

// The band is half-open: a part at (100, 100) is inside, parts at x 200 or y 200 are outside, and
// a part at (199, 199) is inside.
TEST_F(RectangleSelectionTest, RightAndBottomEdgesAreOutside) {
  const int corner = Place(kKindResistor, 100, 100);
  const int right = Place(kKindResistor, 200, 150);
  const int bottom = Place(kKindResistor, 150, 200);
  const int inside = Place(kKindResistor, 199, 199);
  Band({100, 100, 200, 200});
  EXPECT_TRUE(e().SelectRubberBand());
  EXPECT_TRUE(PartSelected(corner));
  EXPECT_FALSE(PartSelected(right));
  EXPECT_FALSE(PartSelected(bottom));
  EXPECT_TRUE(PartSelected(inside));
  EXPECT_TRUE(m().SelectionActive);
  // The copies follow the list.
  EXPECT_EQ(m().PartCopy[0].x, 100);
}

// A wire counts only when both its ends are in the band, and the second wire runs out to x 300. A
// kNetDrawnLine record inside the band is never taken.
TEST_F(RectangleSelectionTest, WiresNeedBothEndsInsideAndDrawnLinesNever) {
  ASSERT_TRUE(AddWire(m(), {110, 110}, {150, 110}));
  ASSERT_TRUE(AddWire(m(), {110, 150}, {300, 150}));
  // Written straight into the array, bypassing AddWire, to put a drawn line into the model.
  m().Wires[m().WireCount] = WireRecord{110, 180, 150, 180, kNetDrawnLine};
  ++m().WireCount;
  Band({100, 100, 200, 200});
  EXPECT_TRUE(e().SelectRubberBand());
  ASSERT_EQ(m().SelectedWireCount, 1);
  EXPECT_EQ(m().WireCopy[0].y1, 110);
  // Nothing inside: no selection, the probes fall back to 0.
  m().ScopeProbes[3] = ProbeSlot{2000, 2000, kNetNotTraced, {}};
  m().ScopeProbeSelected[3] = kProbeInsideBand;
  Band({1000, 1000, 1100, 1100});
  EXPECT_FALSE(e().SelectRubberBand());
  EXPECT_FALSE(m().SelectionActive);
  EXPECT_EQ(m().ScopeProbeSelected[3], 0);
}

TEST_F(RectangleSelectionTest, ProbeOnATerminalIsCarriedOnlyWithAllItems) {
  const int r = Place(kKindResistor, 150, 150);
  // Probes on the resistor's left terminal and in the band's open space.
  m().ScopeProbes[0] = ProbeSlot{130, 150, kNetNotTraced, {}};
  m().TesterProbes[2] = ProbeSlot{160, 180, kNetNotTraced, {}};
  Band({100, 100, 200, 200});
  EXPECT_TRUE(e().SelectRubberBand());
  // The probe on the terminal travels with the part; the one at (160, 180) only lies inside the
  // band.
  EXPECT_EQ(m().ScopeProbeSelected[0], kProbeSelected);
  EXPECT_EQ(m().TesterProbeSelected[2], kProbeInsideBand);
  // A probe on a wire inside the band is carried with the wire.
  ASSERT_TRUE(AddWire(m(), {110, 190}, {190, 190}));
  // Moves the tester probe onto the new wire at y 190.
  m().TesterProbes[2] = ProbeSlot{160, 190, kNetNotTraced, {}};
  Band({100, 100, 200, 200});
  e().SelectRubberBand();
  EXPECT_EQ(m().TesterProbeSelected[2], kProbeSelected);
  // The move tool's press on the part selects it alone: no probe comes.
  Band({0, 0, 0, 0}, kToolMove);
  e().PressPoint = {150, 150};
  EXPECT_TRUE(e().BeginDrag());
  EXPECT_EQ(m().SelectedPartCount, 1);
  EXPECT_EQ(m().SelectedParts[0], r);
  EXPECT_EQ(m().SelectedWireCount, 0);
  EXPECT_NE(m().ScopeProbeSelected[0], kProbeSelected);
}

// Under the move tool with only parts included, PickedPart limits the selection to one of the two
// parts inside. Under the delete tool with PickedPart -1, both parts are taken.
TEST_F(RectangleSelectionTest, MoveToolTakesOneItemWhenTheFlagsSaySo) {
  Place(kKindResistor, 120, 120);
  Place(kKindResistor, 160, 160);
  Band({100, 100, 200, 200}, kToolMove);
  e().IncludeParts = true;
  e().IncludeWires = e().IncludeJunctions = false;
  e().PickedPart = 1;
  EXPECT_TRUE(e().SelectInRectangle());
  EXPECT_EQ(m().SelectedPartCount, 1);
  // The delete tool takes every part without the other flags.
  Band({100, 100, 200, 200}, kToolDelete);
  e().PickedPart = -1;
  EXPECT_TRUE(e().SelectInRectangle());
  EXPECT_EQ(m().SelectedPartCount, 2);
}

// At (200, 300) the junction wins over the two wires that meet there, and at (150, 300) only the
// horizontal wire is hit. At (700, 700) nothing is hit, so BeginDrag fails and XorContextHeld
// stays false.
TEST_F(RectangleSelectionTest, BeginDragPrefersJunctionThenWireThenPart) {
  ASSERT_TRUE(AddWire(m(), {100, 300}, {300, 300}));
  ASSERT_TRUE(AddWire(m(), {200, 200}, {200, 300}));
  ASSERT_TRUE(AddJunction(m(), {200, 300}));
  Band({0, 0, 0, 0}, kToolMove);
  e().PressPoint = {200, 300};
  EXPECT_TRUE(e().BeginDrag());
  EXPECT_EQ(m().SelectedJunctionCount, 1);
  EXPECT_EQ(m().SelectedWireCount, 0);
  Band({0, 0, 0, 0}, kToolMove);
  e().PressPoint = {150, 300};
  EXPECT_TRUE(e().BeginDrag());
  EXPECT_EQ(m().SelectedWireCount, 1);
  EXPECT_EQ(m().SelectedJunctionCount, 0);
  Band({0, 0, 0, 0}, kToolMove);
  e().PressPoint = {700, 700};
  EXPECT_FALSE(e().BeginDrag());
  EXPECT_FALSE(e().XorContextHeld);
}

}  // namespace
}  // namespace zb::test
