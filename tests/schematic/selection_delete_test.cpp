// Deleting: the delete tool's single pick (junction before wire before
// part), a selection of several parts, the only ground, and the courseware
// switches that keep items.
#include <gtest/gtest.h>

#include "model/wires_junctions.h"
#include "selection_fixture.h"

namespace zb::test {
namespace {

TEST_F(SelectionTest, DeleteToolTakesTheJunctionThenTheWireThenThePart) {
  // At (200, 100) a junction cuts a wire drawn across a resistor's body.
  Place(kKindResistor, 200, 100);
  ASSERT_TRUE(AddWire(m(), {200, 50}, {200, 150}));
  ASSERT_TRUE(AddJunction(m(), {200, 100}));
  CheckConnections(m(), m().ChangedPoints);
  m().ChangedPoints.clear();
  ASSERT_EQ(m().WireCount, 2);
  e().SetTool(kToolDelete);
  // The junction goes first and its two pieces become one wire again.
  const struct { int parts, wires, junctions; } after[] = {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
  for (const auto& expected : after) {
    Click({200, 100});
    EXPECT_EQ(m().PartCount, expected.parts);
    EXPECT_EQ(m().WireCount, expected.wires);
    EXPECT_EQ(m().JunctionCount, expected.junctions);
    EXPECT_FALSE(e().HasSelection());
  }
  // Each deleted item went to the copy buffer of deleted items.
  EXPECT_EQ(host_.copy_buffers, std::vector<int>(3, kCopyBufferDeleted));
}

TEST_F(SelectionTest, DeletingASelectionTakesEveryPartWhateverTheIndexesDo) {
  Place(kKindResistor, 100, 100);
  Place(kKindCapacitor, 200, 100);
  Place(kKindCoil, 600, 100);
  Place(kKindResistor, 300, 100);
  e().SetTool(kToolDelete);
  Drag({50, 50}, {350, 150});
  ASSERT_EQ(m().SelectedPartCount, 3);
  // A press inside the band deletes what it holds.
  Click({150, 120});
  ASSERT_EQ(m().PartCount, 1);
  EXPECT_EQ(m().Parts[0].kind, kKindCoil);
  EXPECT_FALSE(e().HasSelection());
  // The model dialogs heard of each part before it went, at its index of
  // that moment, and looked for their parts once afterwards.
  const std::vector<std::array<int, 3>> notices = {
      {kKindResistor, 0, 1}, {kKindCapacitor, 0, 1}, {kKindResistor, 1, 1}};
  EXPECT_EQ(host_.dialog_notices, notices);
  EXPECT_EQ(host_.stale_checks, 1);
  // Their numbers are free again: the next resistor is R1.
  EXPECT_EQ(m().Parts[Place(kKindResistor, 100, 300)].DesignatorNumber(), 1);
}

TEST_F(SelectionTest, DeletingTheOnlyGroundLeavesNoNetZero) {
  const int r = Place(kKindResistor, 200, 200);
  ASSERT_TRUE(AddWire(m(), {220, 200}, {300, 200}));
  Place(kKindGround, 300, 200);
  CheckConnections(m(), m().ChangedPoints);
  m().ChangedPoints.clear();
  ASSERT_EQ(m().Parts[r].nets[1], kNetGround);
  ASSERT_EQ(m().Wires[0].net, kNetGround);
  SelectBand({290, 190, 310, 215}, kToolDelete);
  ASSERT_EQ(m().SelectedPartCount, 1);
  ASSERT_EQ(m().SelectedWireCount, 0);
  s().DeleteSelection(true);
  ASSERT_EQ(m().PartCount, 1);
  EXPECT_GT(m().Parts[r].nets[1], kNetGround);
  EXPECT_EQ(m().Wires[0].net, m().Parts[r].nets[1]);
  EXPECT_EQ(host_.copy_buffers, std::vector<int>{kCopyBufferDeleted});
}

TEST_F(SelectionTest, CoursewareSwitchesKeepPartsOrEverything) {
  const struct {
    std::uint32_t word;
    int parts, wires, junctions;
  } cases[] = {
      {0, 0, 0, 0},
      {kKeepCircuitItems, 1, 3, 1},  // bit 2 keeps parts, wires and junctions
      {kKeepParts, 1, 0, 0},         // bit 3 keeps the parts only
      {kKeepParts | 0x10, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    SetUp();
    win_.function_code = c.word;
    Place(kKindResistor, 200, 100);
    ASSERT_TRUE(AddWire(m(), {100, 300}, {300, 300}));
    ASSERT_TRUE(AddWire(m(), {200, 300}, {200, 400}));
    ASSERT_TRUE(AddJunction(m(), {200, 300}));
    SelectBand({0, 0, 500, 500}, kToolDelete);
    s().DeleteSelection(false);
    EXPECT_EQ(m().PartCount, c.parts);
    EXPECT_EQ(m().WireCount, c.wires);
    EXPECT_EQ(m().JunctionCount, c.junctions);
    // Kept parts are no concern of the model dialogs.
    EXPECT_EQ(host_.dialog_notices.empty(), c.parts == 1);
    host_.dialog_notices.clear();
  }
}

}  // namespace
}  // namespace zb::test
