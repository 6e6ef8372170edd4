// A circuit from outside keeps its nets as stored, unless it holds items on
// a ground the drawing does not reach, or a junction on a straight wire, as
// a branch taken away with the nets left as they were leaves them.
#include "model/stale_ground.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "placing_fixture.h"

namespace zb {
namespace {

class StaleGroundTest : public test::PlacingTest {
 protected:
  int Wire(SheetPoint a, SheetPoint b, std::int32_t net) {
    WireRecord& w = m().Wires[m().WireCount];
    w = WireRecord{};
    w.x1 = a.x;
    w.y1 = a.y;
    w.x2 = b.x;
    w.y2 = b.y;
    w.net = net;
    return m().WireCount++;
  }
  void Junction(SheetPoint p) { m().Junctions[m().JunctionCount++] = JunctionRecord{p.x, p.y}; }
  std::vector<std::int32_t> Nets() const {
    std::vector<std::int32_t> nets;
    for (int p = 0; p < model_->PartCount; ++p) {
      nets.insert(nets.end(), model_->Parts[p].nets.begin(), model_->Parts[p].nets.end());
    }
    for (int w = 0; w < model_->WireCount; ++w) nets.push_back(model_->Wires[w].net);
    return nets;
  }
};

// A resistor (terminals (80,100), (120,100)) on nets 0 and 5 with a wire on
// each side, as a file written by hand or by another program may hold it:
// no ground symbol grounds anything, so nothing of it is the drawing's to
// change.
TEST_F(StaleGroundTest, ADrawingWithoutAGroundSymbolKeepsTheFilesNets) {
  const int r = AddPartRecord(kKindResistor, 100, 100);
  m().Parts[r].nets[0] = kNetGround;
  m().Parts[r].nets[1] = 5;
  Wire({40, 100}, {80, 100}, kNetGround);
  Wire({120, 100}, {160, 100}, 5);
  const std::vector<std::int32_t> stored = Nets();
  MendStoredCut(m());
  EXPECT_EQ(Nets(), stored);
}

// The ground net traced anew takes the lowest numbers no item carries, also
// when the stored nets reach the top of the range: a number past it would
// make the netlist refuse the circuit and the block reader a page's sheet.
TEST_F(StaleGroundTest, NetsTracedAnewTakeTheLowestFreeNumbers) {
  const int g = AddPartRecord(kKindGround, 40, 110);  // terminal (40,100)
  m().Parts[g].nets[0] = kNetGround;
  Wire({40, 100}, {80, 100}, kNetGround);
  const int grounded = AddPartRecord(kKindResistor, 100, 100);  // (80,100), (120,100)
  m().Parts[grounded].nets[0] = kNetGround;
  m().Parts[grounded].nets[1] = kMaxNet;
  Wire({120, 100}, {160, 100}, kMaxNet);
  // A cut left this one on ground with nothing joining it there.
  const int cut = AddPartRecord(kKindResistor, 300, 300);
  m().Parts[cut].nets[0] = kNetGround;
  m().Parts[cut].nets[1] = 2;

  EXPECT_TRUE(RetraceStaleGround(m()));
  EXPECT_EQ(m().Parts[grounded].nets[0], kNetGround);
  EXPECT_EQ(m().Parts[grounded].nets[1], kMaxNet);
  EXPECT_EQ(m().Parts[cut].nets[0], 1);
  EXPECT_EQ(m().Parts[cut].nets[1], 2);
  const std::vector<std::int32_t> nets = Nets();
  EXPECT_LE(*std::max_element(nets.begin(), nets.end()), kMaxNet);
}

// Two straight wires meeting end to end at a junction with nothing else
// there, as a branch taken away with the nets left as they were leaves
// them, become one wire on their net; a junction where something still
// branches, or between wires the file puts on different nets, stays with the
// file's nets.
TEST_F(StaleGroundTest, AJunctionLeftOnAStraightWireGoesWithTheNetKept) {
  Wire({100, 100}, {200, 100}, 3);
  Wire({200, 100}, {300, 100}, 3);
  Junction({200, 100});
  Wire({100, 200}, {200, 200}, 4);  // a tee
  Wire({200, 200}, {300, 200}, 4);
  Wire({200, 200}, {200, 260}, 4);
  Junction({200, 200});
  Wire({100, 300}, {200, 300}, 5);  // nets that differ
  Wire({200, 300}, {300, 300}, 6);
  Junction({200, 300});

  MendStoredCut(m());
  ASSERT_EQ(m().WireCount, 6);
  EXPECT_EQ(m().Wires[0].x1, 100);
  EXPECT_EQ(m().Wires[0].x2, 300);
  EXPECT_EQ(m().Wires[0].net, 3);
  ASSERT_EQ(m().JunctionCount, 2);
  EXPECT_EQ(m().Junctions[0].y, 200);
  EXPECT_EQ(m().Junctions[1].y, 300);
  const std::vector<std::int32_t> kept = {4, 4, 4, 5, 6};
  for (int w = 1; w < 6; ++w) EXPECT_EQ(m().Wires[w].net, kept[w - 1]) << w;
}

// Outside input: ends stored either way round still make one wire, and
// slanted wires, which the editor never draws, are left as they are.
TEST_F(StaleGroundTest, StoredEndsInEitherOrderMergeAndSlantedWiresStay) {
  Wire({300, 100}, {200, 100}, 3);
  Wire({200, 100}, {100, 100}, 3);
  Junction({200, 100});
  Wire({100, 300}, {200, 350}, 4);
  Wire({200, 350}, {300, 300}, 4);
  Junction({200, 350});

  MendStoredCut(m());
  ASSERT_EQ(m().WireCount, 3);
  const WireRecord& merged = m().Wires[0];
  EXPECT_EQ(merged.x1, 100);
  EXPECT_EQ(merged.x2, 300);
  EXPECT_EQ(merged.y1, 100);
  EXPECT_EQ(merged.y2, 100);
  EXPECT_EQ(m().Wires[1].y2, 350);
  EXPECT_EQ(m().Wires[2].y1, 350);
  ASSERT_EQ(m().JunctionCount, 1);
  EXPECT_EQ(m().Junctions[0].y, 350);
}

}  // namespace
}  // namespace zb
