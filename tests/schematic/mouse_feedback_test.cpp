// The inverted pictures of editing as the ledger sees them, the edit-mode
// wire pickup and junction clicks, and the mouse and key handling around
// them: scrolling, context menus, cancelling.
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "model/wires_junctions.h"

namespace zb::test {
namespace {

TEST_F(EditTest, PlacingOutlineIsOnScreenOnceAndGoesWithThePlacedPart) {
  e().SetTool(kKindResistor);
  for (SheetPoint p : {SheetPoint{100, 100}, {110, 100}, {153, 128}, {153, 129}}) Move(p);
  ASSERT_EQ(win_.Shown(FeedbackKind::kGhost), 1);
  EXPECT_EQ(win_.ledger.Shown()[0].a, (SheetPoint{150, 130}));
  EXPECT_FALSE(win_.ledger.Shown()[0].strokes.points.empty());
  e().EvLButtonDown({153, 129}, 0);
  EXPECT_EQ(m().PartCount, 1);
  // The part now stands where the outline was: it is not drawn again.
  EXPECT_EQ(win_.Shown(FeedbackKind::kGhost), 0);
  e().EvLButtonUp({153, 129}, 0);
  Move({200, 200});
  EXPECT_EQ(win_.Shown(FeedbackKind::kGhost), 1);
  e().SetTool(kToolEdit);
  EXPECT_EQ(win_.ledger.Shown().size(), 0u);
}

TEST_F(EditTest, TurnedOutlineFollowsTheGhostRotation) {
  e().SetTool(kKindResistor);
  Move({100, 100});
  const SymbolStrokes flat = win_.ledger.Shown()[0].strokes;
  e().GhostRotation = 1;
  e().RedrawGhost();
  ASSERT_EQ(win_.Shown(FeedbackKind::kGhost), 1);
  const SymbolStrokes turned = win_.ledger.Shown()[0].strokes;
  ASSERT_EQ(turned.points.size(), flat.points.size());
  // One quarter turn: (x, y) -> (y, -x).
  EXPECT_EQ(turned.points[0], (SheetPoint{flat.points[0].y, -flat.points[0].x}));
  e().EvLButtonDown({100, 100}, 0);
  EXPECT_EQ(m().Parts[0].Rotation(), 1);
}

TEST_F(EditTest, RubberBandFollowsTheMouseAndSelects) {
  const int inside = Place(kKindResistor, 150, 150);
  Place(kKindResistor, 400, 150);
  e().SetTool(kToolMove);
  Move({100, 100});
  e().EvLButtonDown({100, 100}, 0);
  for (SheetPoint p : {SheetPoint{200, 180}, {250, 200}, {300, 250}}) Move(p, 0, true);
  ASSERT_EQ(win_.Shown(FeedbackKind::kRubberBand), 1);
  EXPECT_EQ(win_.ledger.Shown()[0].rect, (IntRect{100, 100, 300, 250}));
  e().EvLButtonUp({300, 250}, 0);
  ASSERT_EQ(m().SelectedPartCount, 1);
  EXPECT_EQ(m().SelectedParts[0], inside);
  // The move tool keeps showing its band; a press outside it ends the
  // selection.
  EXPECT_EQ(win_.Shown(FeedbackKind::kRubberBand), 1);
  Move({600, 600});
  e().EvLButtonDown({600, 600}, 0);
  EXPECT_FALSE(e().HasSelection());
  e().EvLButtonUp({600, 600}, 0);
  e().SetTool(kToolEdit);
  EXPECT_EQ(win_.ledger.Shown().size(), 0u);
}

TEST_F(EditTest, ArrowToolRubberBandSelectsWithoutLeavingTheBand) {
  Place(kKindResistor, 150, 150);
  Move({100, 100});
  e().EvLButtonDown({100, 100}, 0);
  Move({300, 250}, 0, true);
  e().EvLButtonUp({300, 250}, 0);
  EXPECT_EQ(m().SelectedPartCount, 1);
  EXPECT_EQ(win_.Shown(FeedbackKind::kRubberBand), 0);
}

TEST_F(EditTest, PickingUpAWireEndRedrawsItAndEscapePutsItBack) {
  ASSERT_TRUE(AddWire(m(), {100, 100}, {200, 100}));
  Move({200, 100});
  ASSERT_EQ(e().WireMode, kWireModeOverEnd);
  EXPECT_EQ(win_.cursor, kToolWire);
  e().EvLButtonDown({200, 100}, 0);
  EXPECT_EQ(e().CurrentTool, kToolWire);
  EXPECT_EQ(e().WireMode, kWireModeRedraw);
  EXPECT_EQ(m().WireCount, 0);
  EXPECT_FALSE(m().UndoEnabled);
  EXPECT_EQ(win_.Shown(FeedbackKind::kWire), 1);
  e().EvLButtonUp({200, 100}, 0);
  Move({230, 100});
  e().EvKeyDown(kKeyEscape, 1, 0);
  EXPECT_EQ(e().CurrentTool, kToolEdit);
  ASSERT_EQ(m().WireCount, 1);
  EXPECT_EQ(m().Wires[0].x2, 200);
  EXPECT_EQ(win_.Shown(FeedbackKind::kWire), 0);
}

TEST_F(EditTest, RedrawnWireIsANewWireAndTheChainGoesOn) {
  ASSERT_TRUE(AddWire(m(), {100, 100}, {200, 100}));
  Move({200, 100});
  e().EvLButtonDown({200, 100}, 0);
  e().EvLButtonUp({200, 100}, 0);
  Move({250, 100});
  e().EvLButtonDown({250, 100}, 0);
  e().EvLButtonUp({250, 100}, 0);
  ASSERT_EQ(m().WireCount, 1);
  EXPECT_EQ(m().Wires[0].x2, 250);
  EXPECT_EQ(e().WireMode, kWireModeFromArrow);
  EXPECT_FALSE(e().StartNewChain);
  // The right button ends the chain and brings the arrow back.
  e().EvRButtonDown({250, 150}, 0);
  EXPECT_EQ(e().CurrentTool, kToolEdit);
  EXPECT_EQ(e().WireMode, kWireModePlain);
  EXPECT_EQ(m().WireCount, 1);
}

TEST_F(EditTest, ArrowStartsAWireAtATerminalAndAJunctionOnAWire) {
  Place(kKindResistor, 400, 100);
  Move({380, 100});
  ASSERT_EQ(e().WireMode, kWireModeOverEnd);
  e().EvLButtonDown({380, 100}, 0);
  EXPECT_EQ(e().CurrentTool, kToolWire);
  EXPECT_EQ(e().WireMode, kWireModeFromArrow);
  EXPECT_EQ(e().ChainStart, (SheetPoint{380, 100}));
  e().EvLButtonUp({380, 100}, 0);
  Move({380, 200});
  Click({380, 200});
  EXPECT_EQ(m().WireCount, 1);
  e().EvKeyDown(kKeyEscape, 1, 0);
  EXPECT_EQ(e().CurrentTool, kToolEdit);
  // A wire end in the middle of another wire: a junction goes there.
  ASSERT_TRUE(AddWire(m(), {300, 300}, {500, 300}));
  ASSERT_TRUE(AddWire(m(), {400, 300}, {400, 400}));
  Move({401, 301});
  ASSERT_EQ(e().WireMode, kWireModeOverWire);
  EXPECT_EQ(win_.cursor, kToolJunction);
  e().EvLButtonDown({401, 301}, 0);
  e().EvLButtonUp({401, 301}, 0);
  ASSERT_EQ(m().JunctionCount, 1);
  EXPECT_EQ(m().Junctions[0].x, 400);
  // Ctrl arms no wire work.
  Move({450, 300}, kModifierCtrl);
  EXPECT_EQ(e().WireMode, kWireModePlain);
}

TEST_F(EditTest, MovingTheSelectionMovesItsProbesWithIt) {
  Place(kKindResistor, 150, 150);
  m().ScopeProbes[0] = ProbeSlot{130, 150, kNetNotTraced, {}};
  m().ScopeProbes[1] = ProbeSlot{170, 170, kNetNotTraced, {}};
  e().RubberBand = {100, 100, 200, 160};
  ASSERT_TRUE(e().SelectRubberBand());
  ASSERT_EQ(m().ScopeProbeSelected[0], kProbeSelected);
  e().SetDragActive = true;
  e().MoveSelectionFeedback(10, -10, false);
  e().MoveSelectionFeedback(10, 0, false);
  EXPECT_EQ(m().PartCopy[0].x, 170);
  EXPECT_EQ(m().PartCopy[0].y, 140);
  EXPECT_EQ(m().ScopeProbesCopy[0].x, 150);
  EXPECT_EQ(m().ScopeProbesCopy[1].x, 170);
  EXPECT_EQ(win_.Shown(FeedbackKind::kSelection), 1);
  // Absolute: the first item lands on the point plus the drag offset.
  e().DragOffset = {5, 0};
  e().MoveSelectionFeedback(300, 300, true);
  EXPECT_EQ(m().PartCopy[0].x, 305);
  EXPECT_EQ(m().ScopeProbesCopy[0].x, 285);
  EXPECT_EQ(m().Parts[0].x, 150);
}

TEST(AutoScrollTest, ScrollsByTheDistanceBeyondTheShrunkEdge) {
  const IntPoint size{800, 600};
  struct Case {
    IntPoint point, last, amount;
  } cases[] = {
      // 43 pixels beyond the right edge (798): (43 / 20) x 10 + 10.
      {{841, 300}, {830, 300}, {30, 0}},
      {{798, 300}, {790, 300}, {10, 0}},
      // Coming back from beyond the edge scrolls nothing.
      {{841, 300}, {850, 300}, {0, 0}},
      // Along the edge counts as going on.
      {{841, 300}, {841, 290}, {30, 0}},
      {{-30, 300}, {-20, 300}, {-20, 0}},
      {{400, 640}, {400, 630}, {0, 30}},
      {{400, 1}, {400, 5}, {0, -10}},
      {{400, 300}, {390, 300}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.x * 10000 + c.point.y);
    EXPECT_EQ(AutoScrollAmount(c.point, size, c.last), c.amount);
  }
}

TEST_F(EditTest, DraggingPastTheEdgeScrollsTheView) {
  e().SetTool(kToolMove);
  Move({700, 300});
  e().EvLButtonDown({700, 300}, 0);
  Move({830, 300}, 0, true);
  Move({841, 300}, 0, true);
  // 32 pixels beyond the edge, then 43 more: 20 and 30 units on.
  EXPECT_EQ(win_.scrolled_to, (std::vector<SheetPoint>{{20, 0}, {50, 0}}));
}

TEST_F(EditTest, PageKeysScrollByThePageLessThirtyAndRepeatsDoNothing) {
  win_.view.client = {800, 500};
  e().EvKeyDown(kKeyPageDown, 2, 0);
  EXPECT_TRUE(win_.scrolled_to.empty());
  e().EvKeyDown(kKeyPageDown, 1, 0);
  ASSERT_EQ(win_.scrolled_to.size(), 1u);
  EXPECT_EQ(win_.scrolled_to[0], (SheetPoint{0, 470}));
  e().EvKeyDown(kKeyPageUp, 1, 0);
  EXPECT_EQ(win_.scrolled_to.back(), (SheetPoint{0, 0}));
  // Arrow keys scroll the view by the step without a selection, twelve
  // steps of five with Shift.
  e().EvKeyDown(kKeyRight, 1, kModifierShift);
  EXPECT_EQ(win_.scrolled_to.back(), (SheetPoint{60, 0}));
  // At zoom 20 a page is half as many units.
  win_.view = {20, {0, 0}, {800, 500}};
  e().EvKeyDown(kKeyPageDown, 1, 0);
  EXPECT_EQ(win_.scrolled_to.back(), (SheetPoint{0, 220}));
}

TEST_F(EditTest, RightButtonShowsTheToolsMenuOrCancelsThePlacing) {
  e().EvRButtonDown({100, 100}, 0);
  ASSERT_EQ(win_.menus.size(), 1u);
  EXPECT_EQ(win_.menus[0].mode, kContextMenuPlain);
  EXPECT_EQ(win_.menus[0].tool, kToolEdit);
  EXPECT_TRUE(e().PopupMenuOpen);
  // The next left click only closes the menu state.
  e().EvLButtonDown({100, 100}, 0);
  e().EvLButtonUp({100, 100}, 0);
  EXPECT_FALSE(e().PopupMenuOpen);
  EXPECT_EQ(m().PartCount, 0);
  // With a part tool the window is not idle: the right button cancels.
  e().SetTool(kKindCapacitor);
  Move({300, 300});
  e().EvRButtonDown({300, 300}, 0);
  EXPECT_EQ(e().CurrentTool, kToolEdit);
  EXPECT_EQ(win_.menus.size(), 1u);
  EXPECT_EQ(win_.ledger.Shown().size(), 0u);
}

TEST_F(EditTest, EscapeLeavesAPlacingTool) {
  for (int kind : {kKindResistor, kKindNpn}) {
    SCOPED_TRACE(kind);
    e().SetTool(kind);
    Move({300, 300});
    e().EvKeyDown(kKeyEscape, 1, 0);
    EXPECT_EQ(e().CurrentTool, kToolEdit);
    EXPECT_EQ(win_.Shown(FeedbackKind::kGhost), 0);
  }
  // The click after Escape places nothing.
  e().SetTool(kKindCapacitor);
  Move({200, 200});
  e().EvKeyDown(kKeyEscape, 1, 0);
  e().EvLButtonDown({200, 200}, 0);
  e().EvLButtonUp({200, 200}, 0);
  EXPECT_EQ(m().PartCount, 0);
}

}  // namespace
}  // namespace zb::test
