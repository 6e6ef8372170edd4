/*
 * Checks how nets are traced across wires, junctions and part terminals. Edits collect changed
 * points in the model, and CheckConnections or TraceNet gives every item on a connected group one
 * net number. AllocNet hands out and takes back net numbers, and RenameNet and CommitMovedParts
 * change nets and moved parts. Most tests build a small sheet on the placing fixture and compare
 * the nets of items.
 */
#include "model/net_tracing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/moved_selection.h"
#include "model/wires_junctions.h"
#include "placing_fixture.h"

namespace zb {
namespace {

class NetTracingTest : public test::PlacingTest {
 protected:
  // Re-traces every terminal point and every point the edits collected.
  void TraceAll() {
    // The collected points are copied and then cleared before the check, so afterwards
    // ChangedPoints holds only what this check added.
    std::vector<SheetPoint> points = m().ChangedPoints;
    for (int p = 0; p < m().PartCount; ++p) {
      TerminalList t;
      PartTerminalPoints(m(), m().Parts[p], t);
      for (int k = 0; k < t.count; ++k) points.push_back(t.points[k]);
    }
    m().ChangedPoints.clear();
    CheckConnections(m(), points);
  }
  std::int32_t WireNet(int w) const { return model_->Wires[w].net; }
};

TEST_F(NetTracingTest, CrossingWiresStayApartUntilAJunctionJoinsThem) {
  ASSERT_TRUE(AddWire(m(), {0, 50}, {100, 50}));
  ASSERT_TRUE(AddWire(m(), {50, 0}, {50, 100}));
  TraceAll();
  ASSERT_EQ(m().WireCount, 2);
  EXPECT_GE(WireNet(0), 1);
  EXPECT_GE(WireNet(1), 1);
  // Without a junction, two crossing wires get two different nets, each of at least 1.
  EXPECT_NE(WireNet(0), WireNet(1));

  ASSERT_TRUE(AddJunction(m(), {50, 50}));
  TraceAll();
  // The junction cuts both wires at (50, 50), making four, and all four then share one net.
  ASSERT_EQ(m().WireCount, 4);
  for (int w = 1; w < 4; ++w) EXPECT_EQ(WireNet(w), WireNet(0)) << "wire " << w;
}

TEST_F(NetTracingTest, WireEndOnTerminalJoinsOnlyWhenInLineOrAtAJunction) {
  // A resistor's terminals lie 20 either side of its centre, along the lead.
  const int r = AddPartRecord(kKindResistor, 100, 100);  // terminals (80,100), (120,100)
  ASSERT_TRUE(AddWire(m(), {120, 100}, {200, 100}));
  TraceAll();
  EXPECT_EQ(Net(r, 1), WireNet(0));
  EXPECT_GE(Net(r, 0), 1);
  EXPECT_NE(Net(r, 0), WireNet(0));

  // A wire leaving the terminal across the lead is not joined without a
  // junction, and is with one.
  ASSERT_TRUE(AddWire(m(), {120, 100}, {120, 200}));
  TraceAll();
  EXPECT_EQ(Net(r, 1), WireNet(0));
  EXPECT_NE(WireNet(1), WireNet(0));
  ASSERT_TRUE(AddJunction(m(), {120, 100}));
  TraceAll();
  EXPECT_EQ(WireNet(1), WireNet(0));
  EXPECT_EQ(Net(r, 1), WireNet(0));
}

// Several items meeting at P = (200, 200). Parts: a horizontal part on the
// left (pin 1 at P), on the right (pin 0 at P), vertical parts above (turned
// once, pin 0 at P) and below (pin 1 at P).
TEST_F(NetTracingTest, ItemsMeetingAtOnePointJoinInStraightPairs) {
  // One meeting case: which of the four parts and three wires are present, whether a junction is
  // placed first, and the expected grouping.
  struct Case {
    const char* name;
    bool left, right, above, below;
    bool wire_right, wire_down, wire_up, junction;
    // Items with the same letter share a net, different letters differ; '-'
    // is an item the case does not have. Order: left, right, above, below,
    // wire right, wire down, wire up.
    const char* groups;
  };
  // Without a junction, an item joins only the item straight across from it, so each one pairs at
  // most once. In "ACBDAB-" the left terminal takes the wire to the right and the upper terminal
  // takes the wire down, leaving the right and lower terminals each alone. A junction joins
  // everything at the point.
  const Case cases[] = {
      {"two facing terminals and a crossing wire", true, true, false, false, false, true, false,
       false, "AA---B-"},
      {"four terminals in two straight pairs", true, true, true, true, false, false, false, false,
       "AABB---"},
      {"two terminals, two wires", true, false, true, false, true, true, false, false, "A-B-AB-"},
      {"four terminals, two wires: two pairs and two alone", true, true, true, true, true, true,
       false, false, "ACBDAB-"},
      {"junction joins everything", true, false, true, false, true, true, false, true, "A-A-AA-"},
      {"four terminals, one wire, junction", true, true, true, true, false, true, false, true,
       "AAAA-A-"},
      {"seven items at a junction", true, true, true, true, true, true, true, true, "AAAAAAA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on an empty model.
    model_ = std::make_unique<CircuitModel>(host_);
    const int left = c.left ? AddPartRecord(kKindResistor, 180, 200) : -1;
    const int right = c.right ? AddPartRecord(kKindResistor, 220, 200) : -1;
    // Rotation 1 stands the resistor upright, so its pins lie above and below its centre.
    const int above = c.above ? AddPartRecord(kKindResistor, 200, 180, 1) : -1;
    const int below = c.below ? AddPartRecord(kKindResistor, 200, 220, 1) : -1;
    // A junction first, so that wires from opposite sides stay cut there.
    if (c.junction) {
      ASSERT_TRUE(AddJunction(m(), {200, 200}));
    }
    if (c.wire_right) {
      ASSERT_TRUE(AddWire(m(), {200, 200}, {300, 200}));
    }
    if (c.wire_down) {
      ASSERT_TRUE(AddWire(m(), {200, 200}, {200, 300}));
    }
    if (c.wire_up) {
      ASSERT_TRUE(AddWire(m(), {200, 100}, {200, 200}));
    }
    // Finds a wire by its exact ends and gives -100 when none has them, the same mark used for
    // absent items.
    auto wire_net = [&](SheetPoint a, SheetPoint b) {
      for (int w = 0; w < m().WireCount; ++w) {
        const WireRecord& r = m().Wires[w];
        if (SheetPoint{r.x1, r.y1} == a && SheetPoint{r.x2, r.y2} == b) return r.net;
      }
      return -100;
    };
    TraceAll();
    const std::int32_t nets[7] = {
        left >= 0 ? Net(left, 1) : -100,   right >= 0 ? Net(right, 0) : -100,
        above >= 0 ? Net(above, 0) : -100, below >= 0 ? Net(below, 1) : -100,
        wire_net({200, 200}, {300, 200}),  wire_net({200, 200}, {200, 300}),
        wire_net({200, 100}, {200, 200})};
    // Every pair of present items is checked, both for the same net and for different nets.
    for (int i = 0; i < 7; ++i) {
      if (c.groups[i] == '-') continue;
      EXPECT_GE(nets[i], 1) << "item " << i;
      for (int j = i + 1; j < 7; ++j) {
        if (c.groups[j] == '-') continue;
        if (c.groups[i] == c.groups[j]) {
          EXPECT_EQ(nets[i], nets[j]) << "items " << i << " and " << j;
        } else {
          EXPECT_NE(nets[i], nets[j]) << "items " << i << " and " << j;
        }
      }
    }
  }
}

TEST_F(NetTracingTest, RemovingAJunctionPartsTheCrossingWireFromThePair) {
  const int r = AddPartRecord(kKindResistor, 180, 200);  // pin 1 at (200, 200)
  ASSERT_TRUE(AddWire(m(), {200, 200}, {300, 200}));     // in line with the lead
  ASSERT_TRUE(AddWire(m(), {200, 200}, {200, 300}));     // across it
  ASSERT_TRUE(AddJunction(m(), {200, 200}));
  TraceAll();
  ASSERT_EQ(WireNet(1), WireNet(0));
  ASSERT_EQ(Net(r, 1), WireNet(0));

  DeleteJunction(m(), 0);
  const SheetPoint p{200, 200};
  // Only the point of the removed junction is traced again.
  CheckConnections(m(), {&p, 1});
  EXPECT_EQ(Net(r, 1), WireNet(0));
  EXPECT_GE(WireNet(1), 1);
  // The in-line wire stays with the terminal, while the crossing wire gets a net of its own.
  EXPECT_NE(WireNet(1), WireNet(0));
}

TEST_F(NetTracingTest, ClosedSwitchJoinsBothSidesAndAnOpenOneDoesNot) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant ? "closed" : "open");
    model_ = std::make_unique<CircuitModel>(host_);
    const int r1 = AddPartRecord(kKindResistor, 100, 100);            // (80,100) (120,100)
    // Variant 1 is a closed switch and variant 0 an open one.
    const int sw = AddPartRecord(kKindSwitch, 160, 100, 0, variant);  // (140,100) (180,100)
    const int r2 = AddPartRecord(kKindResistor, 220, 100);            // (200,100) (240,100)
    ASSERT_TRUE(AddWire(m(), {120, 100}, {140, 100}));
    ASSERT_TRUE(AddWire(m(), {180, 100}, {200, 100}));
    TraceAll();
    EXPECT_EQ(Net(r1, 1), WireNet(0));
    EXPECT_EQ(Net(sw, 0), WireNet(0));
    EXPECT_EQ(Net(sw, 1), WireNet(1));
    EXPECT_EQ(Net(r2, 0), WireNet(1));
    if (variant == 1) {
      EXPECT_EQ(Net(r1, 1), Net(r2, 0));
    } else {
      EXPECT_NE(Net(r1, 1), Net(r2, 0));
      // Closed afterwards, with its terminals untraced again, it joins the two
      // sides once its points are traced.
      m().Parts[sw].variant = 1;
      // The switch's terminals are marked untraced so that the check of their two points traces
      // them again.
      m().Parts[sw].nets[0] = kNetNotTraced;
      m().Parts[sw].nets[1] = kNetNotTraced;
      const SheetPoint points[] = {{140, 100}, {180, 100}};
      CheckConnections(m(), points);
      EXPECT_EQ(Net(r1, 1), Net(r2, 0));
      EXPECT_EQ(WireNet(0), WireNet(1));
    }
  }
}

TEST_F(NetTracingTest, MovingAGroundRetracesEveryWireOnGround) {
  // A ground's terminal lies 10 above its position.
  const int g1 = AddPartRecord(kKindGround, 100, 110);  // terminal (100, 100)
  ASSERT_TRUE(AddWire(m(), {100, 100}, {200, 100}));
  const int r = AddPartRecord(kKindResistor, 220, 100);  // (200,100) (240,100)
  AddPartRecord(kKindGround, 400, 110);                  // terminal (400, 100)
  ASSERT_TRUE(AddWire(m(), {400, 100}, {500, 100}));
  TraceAll();
  // Everything touching a ground has net kNetGround, and the model notes that a ground was
  // touched.
  ASSERT_EQ(WireNet(0), kNetGround);
  ASSERT_EQ(Net(r, 0), kNetGround);
  ASSERT_EQ(WireNet(1), kNetGround);
  EXPECT_TRUE(m().GroundTouched);

  MoveBuffers moved;
  moved.parts = {g1};
  PartRecord to = m().Parts[g1];
  to.y = 310;
  moved.part_records = {to};
  // Moving the ground away must retrace its old wire, which then gets an ordinary net of at least
  // 1.
  RebuildNets(m(), moved);
  // A copy of ChangedPoints is passed rather than the list itself.
  CheckConnections(m(), std::vector<SheetPoint>(m().ChangedPoints));
  EXPECT_EQ(m().Parts[g1].y, 310);
  EXPECT_EQ(Net(g1, 0), kNetGround);
  EXPECT_GE(WireNet(0), 1);
  EXPECT_EQ(Net(r, 0), WireNet(0));
  EXPECT_EQ(WireNet(1), kNetGround);  // the other ground still holds its wire
}

TEST_F(NetTracingTest, ALongChainIsTracedWithoutDeepRecursion) {
  // A staircase of 1000 wires meeting end to end, all on one old net; a
  // ground at its start pulls the whole chain to 0.
  SheetPoint at{0, 0};
  for (int i = 0; i < kMaxWires; ++i) {
    WireRecord w;
    w.x1 = at.x;
    w.y1 = at.y;
    if (i % 2 == 0) {
      at.x += 10;
    } else {
      at.y += 10;
    }
    w.x2 = at.x;
    w.y2 = at.y;
    w.net = 5;
    m().Wires[m().WireCount++] = w;
  }
  AddPartRecord(kKindGround, 0, 10);
  // Starts at (0, 0), where the ground's terminal meets the first wire.
  ASSERT_TRUE(TraceNet(m(), -2, 0, 0, kTraceFromWire, nullptr));
  for (int w = 0; w < m().WireCount; ++w) ASSERT_EQ(WireNet(w), kNetGround) << "wire " << w;
  // At least one far end is visited per wire.
  EXPECT_GE(m().VisitedFarEnds, kMaxWires);
}

TEST_F(NetTracingTest, AllocNetHandsOutFreedNumbersFirstAndKeepsNumbersStillInUse) {
  // Fresh requests count up from 1, here up to 8.
  EXPECT_EQ(AllocNet(m(), 0, kNewNetRequest), 1);
  for (int i = 2; i <= 8; ++i) AllocNet(m(), 0, kNewNetRequest);
  // Given back, 7 and 3 are returned as they are and put in the free list. 3 is listed only once.
  EXPECT_EQ(AllocNet(m(), 0, 7), 7);
  EXPECT_EQ(AllocNet(m(), 0, 3), 3);
  EXPECT_EQ(AllocNet(m(), 0, 3), 3);  // once only in the free list
  // Freed numbers come back lowest first, 3 then 7, before the count goes on to 9.
  EXPECT_EQ(AllocNet(m(), 0, kNewNetRequest), 3);
  EXPECT_EQ(AllocNet(m(), 0, kNewNetRequest), 7);
  EXPECT_EQ(AllocNet(m(), 0, kNewNetRequest), 9);

  WireRecord w;
  w.net = 4;
  m().Wires[0] = w;
  m().Wires[1] = w;
  m().WireCount = 2;
  // With kNetOwnerWire added, the first argument names the wire giving up the number. It is not
  // freed while any other wire still holds it.
  EXPECT_EQ(AllocNet(m(), 0 + kNetOwnerWire, 4), kNetNoTerminal);  // wire 1 still has it
  EXPECT_TRUE(m().NetAlloc.free_list().empty());
  m().Wires[1].net = 6;
  EXPECT_EQ(AllocNet(m(), 0 + kNetOwnerWire, 4), 4);  // only its owner left
  const int r = AddPartRecord(kKindResistor, 100, 100);
  m().Parts[r].nets[1] = 6;
  // A terminal holding the number also keeps it from being freed.
  EXPECT_EQ(AllocNet(m(), 1 + kNetOwnerWire, 6), kNetNoTerminal);  // a terminal has it
  // Zero and negative numbers are returned unchanged.
  EXPECT_EQ(AllocNet(m(), 0, 0), 0);
  EXPECT_EQ(AllocNet(m(), 0, -6), -6);
}

TEST_F(NetTracingTest, CheckConnectionsTellsTheRemainingPointsEveryTwentyPoints) {
  std::vector<SheetPoint> points;
  for (int i = 0; i < 45; ++i) points.push_back({i * 10, 0});
  CheckConnections(m(), points);
  // The status text is this fixed prefix followed by the number of points left.
  const std::string prefix =
      "各ポイントの接続状態をチェックしています。　残りチェックポイント数 ： ";
  ASSERT_EQ(host_.status_texts.size(), 3u);
  EXPECT_EQ(host_.status_texts[0], prefix + "45");
  EXPECT_EQ(host_.status_texts[1], prefix + "25");
  // With 45 points it is shown at 45, 25 and 5 points left.
  EXPECT_EQ(host_.status_texts[2], prefix + "5");
}

TEST_F(NetTracingTest, FifthTerminalAtAPointIsRefused) {
  // All four resistors lie on the same spot, so each pin 1 lies at (200, 200).
  for (int k = 0; k < 4; ++k) AddPartRecord(kKindResistor, 180, 200 + 0 * k);
  PointLinks links;
  EXPECT_TRUE(CollectPointLinks(m(), links, 200, 200, false));
  EXPECT_EQ(links.part_count, 4);
  AddPartRecord(kKindResistor, 180, 200);
  EXPECT_FALSE(CollectPointLinks(m(), links, 200, 200, false));
  // A point with five terminals makes both the collection and the trace fail.
  EXPECT_FALSE(TraceNet(m(), -2, 200, 200, kTraceFromWire, nullptr));
}

// A file from outside may hold wires lying along each other: at a junction
// where five wire ends meet, every one of them joins the net.
TEST_F(NetTracingTest, EveryWireEndAtAPointIsRead) {
  const SheetPoint ends[][2] = {{{100, 200}, {200, 200}},
                                {{200, 200}, {300, 200}},
                                {{200, 100}, {200, 200}},
                                {{200, 200}, {200, 300}},
                                {{150, 200}, {200, 200}}};
  for (const auto& [a, b] : ends) {
    WireRecord w;
    w.x1 = a.x;
    w.y1 = a.y;
    w.x2 = b.x;
    w.y2 = b.y;
    m().Wires[m().WireCount++] = w;
  }
  // The junction is placed directly, so wires lying along each other are not cut or merged first.
  m().Junctions[m().JunctionCount++] = JunctionRecord{200, 200};
  PointLinks links;
  ASSERT_TRUE(CollectPointLinks(m(), links, 200, 200, false));
  EXPECT_EQ(links.wire_count, 5);
  ASSERT_TRUE(TraceNet(m(), -2, 200, 200, kTraceFromWire, nullptr));
  EXPECT_GE(WireNet(0), 1);
  for (int w = 1; w < 5; ++w) EXPECT_EQ(WireNet(w), WireNet(0)) << "wire " << w;
}

// Net 4 is set by hand on a resistor terminal, a ground terminal and a wire.
TEST_F(NetTracingTest, RenameNetSkipsGroundsAndRecordsThePointsItTouched) {
  const int r = AddPartRecord(kKindResistor, 100, 100);
  const int g = AddPartRecord(kKindGround, 300, 110);
  m().Parts[r].nets[0] = 4;
  m().Parts[g].nets[0] = 4;
  WireRecord w;
  w.x2 = 50;
  w.net = 4;
  m().Wires[m().WireCount++] = w;
  RenameNet(m(), 4, kNetNotTraced, true, true, true);
  EXPECT_EQ(Net(r, 0), kNetNotTraced);
  // The ground keeps net 4, and its point is not recorded.
  EXPECT_EQ(Net(g, 0), 4);
  EXPECT_EQ(WireNet(0), kNetNotTraced);
  // The resistor's pin 0 point comes first, then both ends of the wire.
  const std::vector<SheetPoint> expected = {{80, 100}, {0, 0}, {50, 0}};
  EXPECT_EQ(m().ChangedPoints, expected);
}

TEST_F(NetTracingTest, CommitMovedPartsPutsMirroredPartsFirst) {
  const int a = AddPartRecord(kKindResistor, 100, 100);
  const int b = AddPartRecord(kKindResistor, 300, 100);
  MoveBuffers moved;
  moved.parts = {a, b};
  PartRecord ta = m().Parts[a];
  ta.x = 110;
  ta.SetRotation(2);
  PartRecord tb = m().Parts[b];
  tb.attribute |= PartRecord::kMirrorBit;
  moved.part_records = {ta, tb};
  // Only b is mirrored, and 1 is returned. Both parts take their new records, and the mirrored
  // part is put at the front of the list.
  EXPECT_EQ(CommitMovedParts(m(), moved), 1);
  EXPECT_EQ(m().Parts[a].x, 110);
  EXPECT_EQ(m().Parts[a].Rotation(), 2);
  EXPECT_TRUE(m().Parts[b].Mirrored());
  EXPECT_EQ(moved.parts, (std::vector<std::int32_t>{b, a}));
}

}  // namespace
}  // namespace zb
