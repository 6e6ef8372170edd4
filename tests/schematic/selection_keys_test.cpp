// The R and M keys: turns about a centre as pure transforms, then through
// the key handling on selected sets and on the outline of a part being
// placed.
#include <gtest/gtest.h>

#include "schematic/selection_transforms.h"
#include "selection_fixture.h"

namespace zb::test {
namespace {

TEST(SelectionTransformsTest, WiresTurnAboutTheCentreWithTheirEndsOrdered) {
  const struct {
    WireRecord wire;
    WireRecord turned;
  } cases[] = {
      // Vertical becomes horizontal to the right.
      {{100, 100, 100, 200, 0, 0}, {100, 100, 200, 100, 0, 0}},
      // Horizontal becomes vertical upward: the ends are exchanged.
      {{100, 100, 200, 100, 0, 0}, {100, 0, 100, 100, 0, 0}},
  };
  for (const auto& c : cases) {
    WireRecord w = c.wire;
    TurnWire(w, {100, 100});
    EXPECT_EQ(w, c.turned);
  }
  EXPECT_EQ(TurnPoint({130, 120}, {100, 100}), (SheetPoint{120, 70}));
  // The middle (120, 110) goes to (110, 80); the size stays.
  EXPECT_EQ(TurnRectMiddle({100, 100, 140, 120}, {100, 100}), (IntRect{90, 70, 130, 90}));
  EXPECT_EQ(TurnOffset({3, 7}), (IntPoint{7, -3}));
}

TEST_F(SelectionTest, FourTurnsRestoreAResistorTwoASwitchAndAGroundOnlyMoves) {
  const struct {
    PartKind kind;
    int turns_to_return;
  } cases[] = {{kKindResistor, 4}, {kKindSwitch, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    Place(c.kind, 300, 300);
    e().RubberBand = {250, 250, 350, 350};
    ASSERT_TRUE(e().SelectRubberBand());  // the arrow tool in edit mode
    const PartRecord first = m().PartCopy[0];
    for (int turn = 1; turn <= c.turns_to_return; ++turn) {
      Key(kKeyR);
      EXPECT_EQ(m().PartCopy[0].x, 300);
      EXPECT_EQ(m().PartCopy[0].y, 300);
      // Back where it started (a switch with its ends, and their nets,
      // exchanged).
      const PartRecord& now = m().PartCopy[0];
      EXPECT_EQ(now.attribute == first.attribute, turn == c.turns_to_return);
    }
    EXPECT_TRUE(e().SetDragActive);
    EXPECT_EQ(win_.Shown(FeedbackKind::kSelection), 1);
  }
  // A ground turns about the set's centre and keeps its rotation.
  SetUp();
  Place(kKindGround, 100, 100);
  Place(kKindResistor, 200, 100);
  e().RubberBand = {50, 50, 250, 150};
  ASSERT_TRUE(e().SelectRubberBand());
  Key(kKeyR);
  EXPECT_EQ(m().PartCopy[0].x, 150);
  EXPECT_EQ(m().PartCopy[0].y, 150);
  EXPECT_EQ(m().PartCopy[0].Rotation(), 0);
  EXPECT_EQ(m().PartCopy[1].Rotation(), 1);
  // Enter commits the turned set.
  e().EvKeyDown(kKeyEnter, 1, 0);
  EXPECT_FALSE(e().HasSelection());
  EXPECT_EQ(m().Parts[0].x, 150);
  EXPECT_EQ(m().Parts[1].Rotation(), 1);
}

TEST_F(SelectionTest, SwitchTurnedHalfRoundKeepsItsNetsAtTheirPoints) {
  const int sw = Place(kKindSwitch, 300, 300);
  const int r = Place(kKindResistor, 340, 300);  // on the switch's right end
  const std::vector<SheetPoint> ends = Terminals(sw);
  const std::int32_t right_net = m().Parts[sw].nets[1];
  ASSERT_EQ(right_net, m().Parts[r].nets[0]);
  e().RubberBand = {250, 250, 320, 350};
  ASSERT_TRUE(e().SelectRubberBand());
  Key(kKeyR);
  Key(kKeyR);
  e().EvKeyDown(kKeyEnter, 1, 0);
  EXPECT_EQ(Terminals(sw), ends);
  EXPECT_EQ(m().Parts[sw].nets[1], m().Parts[r].nets[0]);
  EXPECT_NE(m().Parts[sw].nets[0], m().Parts[r].nets[0]);
}

TEST_F(SelectionTest, MirrorTakesGatesWhenSelectedNotWhilePlaced) {
  const struct {
    PartKind kind;
    std::vector<int> selected_states;  // mirror bits 2-3 after each M
    std::vector<int> placing_states;
  } cases[] = {
      {kKindAnd, {1, 0}, {0, 0}},
      {kKindNpn, {1, 0}, {1, 0}},
      {kKindOpAmpSupply, {1, 2, 3, 0}, {1, 2, 3, 0}},
      {kKindResistor, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    Place(c.kind, 300, 300);
    // The second flip of a selected part is cleared by M.
    m().Parts[0].attribute |= c.kind == kKindNpn ? PartRecord::kSecondFlipBit : 0;
    e().RubberBand = {250, 250, 350, 350};
    ASSERT_TRUE(e().SelectRubberBand());
    for (int state : c.selected_states) {
      Key(kKeyM);
      EXPECT_EQ((m().PartCopy[0].attribute >> 2) & 3, state);
    }
    e().SetTool(c.kind);
    Move({500, 500});
    for (int state : c.placing_states) {
      Key(kKeyM);
      EXPECT_EQ(e().GhostMirror, state);
    }
  }
}

TEST_F(SelectionTest, PlacingOutlineTurnsAndMirrorsWithTheKeys) {
  e().SetTool(kKindNpn);
  Move({400, 400});
  ASSERT_EQ(win_.Shown(FeedbackKind::kGhost), 1);
  const FeedbackItem plain = win_.ledger.Shown()[0];
  Key(kKeyR);
  EXPECT_EQ(e().GhostRotation, 1);
  ASSERT_EQ(win_.Shown(FeedbackKind::kGhost), 1);
  EXPECT_NE(win_.ledger.Shown()[0], plain);
  Key(kKeyM);
  EXPECT_EQ(e().GhostMirror, 1);
  e().EvLButtonDown({400, 400}, 0);
  e().EvLButtonUp({400, 400}, 0);
  ASSERT_EQ(m().PartCount, 1);
  EXPECT_EQ(m().Parts[0].Rotation(), 1);
  EXPECT_TRUE(m().Parts[0].Mirrored());
  // A switch being placed alternates between its first two turns.
  e().SetTool(kKindSwitch);
  e().GhostRotation = 0;
  Move({600, 400});
  for (int expected : {1, 0, 1}) {
    Key(kKeyR);
    EXPECT_EQ(e().GhostRotation, expected);
  }
}

}  // namespace
}  // namespace zb::test
