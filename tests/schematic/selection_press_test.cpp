// The arrow tool's clicks on the selection (select, Ctrl toggles, a press on
// the set drags it) and a pasted set floating under the mouse until a click
// places it or a tool change drops it.
#include <gtest/gtest.h>

#include "model/wires_junctions.h"
#include "selection_fixture.h"

namespace zb::test {
namespace {

TEST_F(SelectionTest, ArrowClicksSelectCtrlTogglesAndAPressOnTheSetDragsIt) {
  const int r1 = Place(kKindResistor, 200, 200);
  const int r2 = Place(kKindResistor, 400, 200);
  Click({200, 200});
  ASSERT_EQ(m().SelectedPartCount, 1);
  EXPECT_EQ(m().SelectedParts[0], r1);
  Click({400, 200}, kModifierCtrl);
  ASSERT_EQ(m().SelectedPartCount, 2);
  Click({200, 200}, kModifierCtrl);
  ASSERT_EQ(m().SelectedPartCount, 1);
  EXPECT_EQ(m().SelectedParts[0], r2);
  Click({200, 200}, kModifierCtrl);
  ASSERT_EQ(m().SelectedPartCount, 2);
  // A plain click elsewhere would start afresh; a press on the set drags
  // all of it.
  Drag({400, 200}, {400, 300});
  EXPECT_FALSE(e().HasSelection());
  EXPECT_EQ(m().Parts[r1].y, 300);
  EXPECT_EQ(m().Parts[r2].y, 300);
  EXPECT_EQ(win_.ledger.Shown().size(), 0u);
  // A plain click on another part replaces the selection.
  Click({200, 300});
  Click({400, 300});
  ASSERT_EQ(m().SelectedPartCount, 1);
  EXPECT_EQ(m().SelectedParts[0], r2);
}

TEST_F(SelectionTest, PastedSetFloatsUntilAClickPlacesItOrAToolChangeDropsIt) {
  auto float_set = [this](SheetObjectStub& object) {
    Move({100, 100});
    PartRecord r;
    r.kind = kKindResistor;
    r.SetDesignatorNumber(501);
    r.x = 100;
    r.y = 100;
    m().PartCopy[0] = r;
    m().SelectedParts[0] = -1;
    m().SelectedPartCount = 1;
    m().WireCopy[0] = {120, 100, 200, 100, kNetNotTraced, 0};
    m().SelectedWires[0] = -1;
    m().SelectedWireCount = 1;
    e().SelObjects.push_back({&object, {100, 150, 140, 170}});
    e().ToolAfterPaste = kToolWire;
    s().BeginSelectionDrag(kSelectionDragPasted);
  };
  SheetObjectStub first(kKindTextBox), second(kKindTextBox);
  float_set(first);
  EXPECT_EQ(e().PendingState, kPendingFloating);
  EXPECT_EQ(win_.Shown(FeedbackKind::kSelection), 1);
  Move({300, 300});
  EXPECT_EQ(m().PartCopy[0].x, 300);
  EXPECT_EQ(m().PartCount, 0);
  Click({300, 300});
  ASSERT_EQ(m().PartCount, 1);
  EXPECT_EQ(m().Parts[0].x, 300);
  EXPECT_EQ(m().Parts[0].DesignatorNumber(), 1);
  ASSERT_EQ(m().WireCount, 1);
  EXPECT_EQ(m().Wires[0].x1, 320);
  // The resistor's end and the wire's end are one net.
  EXPECT_EQ(m().Parts[0].nets[1], m().Wires[0].net);
  // The floating text box was copied to its place and is gone itself.
  ASSERT_EQ(host_.made.size(), 1u);
  EXPECT_EQ(host_.made[0]->SheetRect(), (IntRect{300, 350, 340, 370}));
  EXPECT_EQ(host_.deleted, std::vector<SheetObject*>{&first});
  EXPECT_EQ(e().CurrentTool, kToolWire);
  EXPECT_EQ(e().PendingState, kPendingNone);
  EXPECT_EQ(win_.ledger.Shown().size(), 0u);

  // A tool change drops the set: nothing enters the circuit.
  e().SetTool(kToolEdit);
  float_set(second);
  e().SetTool(kToolMove);
  EXPECT_EQ(m().PartCount, 1);
  EXPECT_EQ(m().WireCount, 1);
  EXPECT_FALSE(e().HasSelection());
  EXPECT_EQ(host_.deleted.back(), &second);
  EXPECT_EQ(e().CurrentTool, kToolMove);
  EXPECT_EQ(win_.ledger.Shown().size(), 0u);
}

}  // namespace
}  // namespace zb::test
