/*
 * Checks how wires and junctions are added, merged, cut and split on the placing fixture's model,
 * and how parts are counted at a point. The helpers write records straight into the model's tables
 * and raise the counts, with no merging or cutting. Each test can then build a layout that AddWire
 * or AddJunction would otherwise reshape, and compare whole records afterwards. Refusals are seen
 * through the recorded message boxes in boxes_, and side effects through ChangedPoints, the net
 * allocator's free list and RubberBandStopped.
 */
#include "model/wires_junctions.h"

#include <gtest/gtest.h>

#include "model/net_tracing.h"
#include "placing_fixture.h"

namespace zb {
namespace {

class WiresJunctionsTest : public test::PlacingTest {
 protected:
  // Builds an expected record; the defaults, an untraced net and attribute 0, are what the tests
  // below expect a freshly added wire to carry.
  WireRecord Wire(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                  std::int32_t net = kNetNotTraced, std::int32_t attribute = 0) {
    WireRecord w;
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    w.net = net;
    w.attribute = attribute;
    return w;
  }
  // Stores at the current count with no bounds check, so callers keep WireCount below kMaxWires
  // themselves.
  void Put(const WireRecord& w) { m().Wires[m().WireCount++] = w; }
  void PutJunction(std::int32_t x, std::int32_t y) {
    m().Junctions[m().JunctionCount++] = JunctionRecord{x, y};
  }
  // Linear search, so a point listed more than once still reads as present.
  bool HasPoint(SheetPoint p) const {
    const auto& points = model_->ChangedPoints;
    return std::find(points.begin(), points.end(), p) != points.end();
  }
};

// Ends are stored smaller coordinate first on the axis that varies: (100,50)-(40,50) becomes
// x1=40, x2=100. The two refused wires raise no message box.
TEST_F(WiresJunctionsTest, AddWireOrdersItsEndsAndDropsZeroLengthAndSlantedWires) {
  ASSERT_TRUE(AddWire(m(), {100, 50}, {40, 50}));
  EXPECT_EQ(m().Wires[0], Wire(40, 50, 100, 50));
  ASSERT_TRUE(AddWire(m(), {300, 90}, {300, 20}));
  EXPECT_EQ(m().Wires[1], Wire(300, 20, 300, 90));
  EXPECT_FALSE(AddWire(m(), {10, 10}, {10, 10}));
  EXPECT_FALSE(AddWire(m(), {10, 10}, {20, 30}));
  EXPECT_EQ(m().WireCount, 2);
  EXPECT_TRUE(boxes_.boxes().empty());
}

// The resistor carries net 7 only to show that dissolving a net reaches items away from the merged
// wires. Both the joint (100,50) and the far end (100,120) count as changed, and 7 goes back to
// the allocator.
TEST_F(WiresJunctionsTest, TouchingCollinearWireIsMergedAndItsNetDissolved) {
  const int r = AddPartRecord(kKindResistor, 300, 120);  // not on the wires
  m().Parts[r].nets[0] = 7;
  Put(Wire(100, 50, 100, 120, 7));
  ASSERT_TRUE(AddWire(m(), {100, 0}, {100, 50}));
  ASSERT_EQ(m().WireCount, 1);
  EXPECT_EQ(m().Wires[0], Wire(100, 0, 100, 120));
  EXPECT_EQ(Net(r, 0), kNetNotTraced);  // the old net went from every item
  EXPECT_TRUE(HasPoint({100, 50}));
  EXPECT_TRUE(HasPoint({100, 120}));
  EXPECT_EQ(m().NetAlloc.free_list(), std::vector<std::int32_t>{7});
}

// The junctions are put out of order (80 before 40), yet the pieces come out sorted along the
// wire. The unrelated horizontal wire stays at index 0 with its net 3.
TEST_F(WiresJunctionsTest, WireThroughJunctionsIsCutAtEachInOrder) {
  Put(Wire(0, 500, 50, 500, 3));
  PutJunction(10, 80);
  PutJunction(10, 40);
  PutJunction(10, 0);  // at the wire's end: no cut
  ASSERT_TRUE(AddWire(m(), {10, 0}, {10, 120}));
  ASSERT_EQ(m().WireCount, 4);
  EXPECT_EQ(m().Wires[0], Wire(0, 500, 50, 500, 3));
  EXPECT_EQ(m().Wires[1], Wire(10, 0, 10, 40));
  EXPECT_EQ(m().Wires[2], Wire(10, 40, 10, 80));
  EXPECT_EQ(m().Wires[3], Wire(10, 80, 10, 120));
}

// Only the template's net and attribute are used; its zero coordinates are ignored.
TEST_F(WiresJunctionsTest, RedrawnDrawnLineKeepsItsLookInEveryPiece) {
  PutJunction(50, 30);
  const WireRecord kept = Wire(0, 0, 0, 0, kNetDrawnLine, 0x00FF0001);
  ASSERT_TRUE(AddWire(m(), {0, 30}, {100, 30}, &kept));
  ASSERT_EQ(m().WireCount, 2);
  EXPECT_EQ(m().Wires[0], Wire(0, 30, 50, 30, kNetDrawnLine, 0x00FF0001));
  EXPECT_EQ(m().Wires[1], Wire(50, 30, 100, 30, kNetDrawnLine, 0x00FF0001));
}

// The absorbed drawn line gives up kNetDrawnLine and its attribute, so the joined wire is plain
// and untraced.
TEST_F(WiresJunctionsTest, MergeAbsorbsACollinearDrawnLine) {
  Put(Wire(60, 30, 150, 30, kNetDrawnLine, 0x1234));
  ASSERT_TRUE(AddWire(m(), {0, 30}, {80, 30}));
  ASSERT_EQ(m().WireCount, 1);
  EXPECT_EQ(m().Wires[0], Wire(0, 30, 150, 30, kNetNotTraced, 0));
}

TEST_F(WiresJunctionsTest, RefusedCutLeavesTheMergedWiresInPlace) {
  // 999 wires, one of them collinear with the new wire; the new wire would
  // merge it and then need two cuts: 1000 - 1 + 2 > 1000.
  for (int i = 0; i < kMaxWires - 2; ++i) Put(Wire(1000, i * 5, 1003, i * 5, 9));
  Put(Wire(100, 100, 100, 200, 9));
  PutJunction(100, 300);
  PutJunction(100, 250);
  const int before = m().WireCount;
  EXPECT_FALSE(AddWire(m(), {100, 200}, {100, 400}));
  EXPECT_EQ(m().WireCount, before);
  EXPECT_EQ(m().Wires[before - 1], Wire(100, 100, 100, 200, 9));
  EXPECT_TRUE(m().RubberBandStopped);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, kWireLimitText);
  EXPECT_EQ(boxes_.boxes()[0].caption, kWireAddCaption);

  // One junction fewer fits exactly.
  m().JunctionCount = 1;
  EXPECT_TRUE(AddWire(m(), {100, 200}, {100, 400}));
  EXPECT_EQ(m().WireCount, kMaxWires);
}

// Only the first piece keeps net 7; the second starts untraced. The junction point and the far end
// are both marked changed.
TEST_F(WiresJunctionsTest, JunctionSplitsTheWirePassingThroughIt) {
  Put(Wire(10, 0, 10, 100, 7, 0));
  ASSERT_TRUE(AddJunction(m(), {10, 40}));
  ASSERT_EQ(m().WireCount, 2);
  EXPECT_EQ(m().Wires[0], Wire(10, 0, 10, 40, 7));
  EXPECT_EQ(m().Wires[1], Wire(10, 40, 10, 100, kNetNotTraced));
  EXPECT_TRUE(HasPoint({10, 40}));
  EXPECT_TRUE(HasPoint({10, 100}));

  // With the table full the junction is refused and nothing is cut.
  model_ = std::make_unique<CircuitModel>(host_);
  // The table is full, so the split would need a slot that does not exist.
  for (int i = 0; i < kMaxWires; ++i) Put(Wire(1000, i * 5, 1003, i * 5));
  m().Wires[0] = Wire(10, 0, 10, 100);
  EXPECT_FALSE(AddJunction(m(), {10, 40}));
  EXPECT_EQ(m().JunctionCount, 0);
  EXPECT_EQ(m().WireCount, kMaxWires);
  EXPECT_EQ(m().Wires[0], Wire(10, 0, 10, 100));
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, kJunctionAddCaption);
}

// Wire 2 is not selected and joins wire 1, giving (0,50)-(0,150). The two selected wires stay
// apart and keep their indices in SelectedWires.
TEST_F(WiresJunctionsTest, SelectedWiresAreNotMergedWithEachOtherAndStayListed) {
  Put(Wire(0, 0, 0, 50));     // 0, selected
  Put(Wire(0, 50, 0, 100));   // 1, selected
  Put(Wire(0, 100, 0, 150));  // 2, not selected
  m().SelectionActive = true;
  m().SelectedWires[0] = 0;
  m().SelectedWires[1] = 1;
  m().SelectedWireCount = 2;
  EXPECT_EQ(SplitWires(m(), 1), kSplitDone);
  ASSERT_EQ(m().WireCount, 2);
  EXPECT_EQ(m().Wires[0], Wire(0, 0, 0, 50));
  EXPECT_EQ(m().Wires[1], Wire(0, 50, 0, 150));
  ASSERT_EQ(m().SelectedWireCount, 2);
  EXPECT_EQ(m().SelectedWires[0], 0);
  EXPECT_EQ(m().SelectedWires[1], 1);
}

// MergeWires returns the index of the joined wire, or -1 when no pair meets at the point. The
// joined wire loses net 4.
TEST_F(WiresJunctionsTest, MergeWiresJoinsTwoStraightWiresWhereAJunctionWas) {
  Put(Wire(0, 0, 0, 50, 4));
  Put(Wire(0, 50, 0, 100, 4));
  EXPECT_EQ(MergeWires(m(), 0, 50), 0);
  ASSERT_EQ(m().WireCount, 1);
  EXPECT_EQ(m().Wires[0], Wire(0, 0, 0, 100, kNetNotTraced));
  EXPECT_EQ(MergeWires(m(), 500, 500), -1);

  // Two that leave the point on one side lie along each other (a file may
  // hold them): merged, the shorter one's far end would go.
  Put(Wire(200, 0, 300, 0, 5));
  Put(Wire(200, 0, 250, 0, 5));
  // Returns 1 but leaves both overlapping wires and the count as they were.
  EXPECT_EQ(MergeWires(m(), 200, 0), 1);
  ASSERT_EQ(m().WireCount, 3);
  EXPECT_EQ(m().Wires[1], Wire(200, 0, 300, 0, 5));
  EXPECT_EQ(m().Wires[2], Wire(200, 0, 250, 0, 5));
}

TEST_F(WiresJunctionsTest, UniquePointsKeepsTheLastOfEqualPoints) {
  std::vector<SheetPoint> points = {{1, 1}, {2, 2}, {1, 1}};
  // Works in place with the same vector as source and target. {1,1},{2,2},{1,1} keeps the later
  // {1,1}: {2,2},{1,1}, count 2.
  EXPECT_EQ(UniquePoints(points, points), 2u);
  EXPECT_EQ(points, (std::vector<SheetPoint>{{2, 2}, {1, 1}}));
}

// Both resistors touch (200,200), one with each pin, and each is counted once. With b selected,
// kCountUnselectedParts sees only the other part and kCountSelectionCopies sees b's copy in
// PartCopy. Passing 6 counts the two together.
TEST_F(WiresJunctionsTest, CountPartsAtPointCountsEachPartOnce) {
  EXPECT_EQ(CountPartsAtPoint(m(), 200, 200, 6), 0);
  AddPartRecord(kKindResistor, 180, 200);                // pin 1 at (200, 200)
  const int b = AddPartRecord(kKindResistor, 220, 200);  // pin 0 at (200, 200)
  EXPECT_EQ(CountPartsAtPoint(m(), 200, 200, kCountUnselectedParts), 2);
  m().SelectionActive = true;
  m().SelectedParts[0] = b;
  m().SelectedPartCount = 1;
  m().PartCopy[0] = m().Parts[b];
  EXPECT_EQ(CountPartsAtPoint(m(), 200, 200, kCountUnselectedParts), 1);
  EXPECT_EQ(CountPartsAtPoint(m(), 200, 200, kCountSelectionCopies), 1);
  EXPECT_EQ(CountPartsAtPoint(m(), 200, 200, 6), 2);
}

}  // namespace
}  // namespace zb
