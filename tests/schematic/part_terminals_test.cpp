// Terminal points from symbols and the op-amp kind change, against symbols
// built in the tests; and the net give-back and wire merging rules that
// terminals rely on, on small circuits.
#include "schematic/part_terminals.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/circuit_model.h"
#include "model/net_tracing.h"
#include "platform/message_box_recorder.h"
#include "schematic/update_part_nets.h"

namespace zb {
namespace {

class TestHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

// A host whose parts take their terminals from the given symbols.
class GeometryHost : public TestHost {
 public:
  explicit GeometryHost(const SymbolStore& symbols) : geometry_(symbols) {}
  const PartGeometry* Geometry() const override { return &geometry_; }

 private:
  SymbolPartGeometry geometry_;
};

// A symbol with one single-point stroke per variant and the given pins.
void SetPins(SymbolStore& store, PartKind kind, std::vector<std::vector<SymbolPoint>> pins) {
  SymbolRecord& r = store.main[static_cast<std::size_t>(kind - 30)];
  r.Clear();
  r.stroke_counts = {2};
  r.points_per_variant = 2;
  r.variant_count = static_cast<int>(pins.size());
  for (std::size_t v = 0; v < pins.size(); ++v) {
    r.points.push_back({0, 0});
    r.points.push_back({1, 0});
    std::vector<SymbolPoint> inner;
    for (const auto& p : pins[v]) inner.push_back({p.x / 2, p.y / 2});
    r.inner.push_back(inner);
  }
  r.pins = std::move(pins);
}

PartRecord Part(PartKind kind, int x, int y, std::uint16_t attribute = 0, int variant = 0) {
  PartRecord p;
  p.kind = kind;
  p.x = x;
  p.y = y;
  p.attribute = attribute;
  p.variant = variant;
  return p;
}

std::vector<SymbolPoint> Points(const TerminalList& t) {
  return std::vector<SymbolPoint>(t.points.begin(), t.points.begin() + t.count);
}

TEST(PartTerminalsTest, TurnsAndMovesTheSymbolTerminals) {
  SymbolStore store;
  SetPins(store, 31, {{{-20, 0}, {20, 0}}});
  TerminalList t;
  // One quarter turn maps (x, y) to (y, -x).
  EXPECT_EQ(PartTerminals(store, Part(31, 100, 100, 1), t), 0);
  EXPECT_EQ(Points(t), (std::vector<SymbolPoint>{{100, 120}, {100, 80}}));
  PartTerminals(store, Part(31, 100, 100, 2), t);
  EXPECT_EQ(Points(t), (std::vector<SymbolPoint>{{120, 100}, {80, 100}}));
  // Lead inner points follow the same turn.
  PartTerminalsOf(store, Part(31, 100, 100, 3), t);
  EXPECT_EQ(Points(t), (std::vector<SymbolPoint>{{100, 90}, {100, 110}}));
}

TEST(PartTerminalsTest, MirrorFlipsThePointsEachKindNames) {
  const std::vector<SymbolPoint> pins = {{-20, -10}, {-20, 10}, {20, 20}, {0, -20}, {0, 20}};
  struct Case {
    PartKind kind;
    std::uint16_t attribute;
    std::vector<SymbolPoint> expected;
  };
  const std::uint16_t m = PartRecord::kMirrorBit, s = PartRecord::kSecondFlipBit;
  const Case cases[] = {
      {30, m, {{-20, 10}, {-20, -10}, {20, 20}, {0, -20}, {0, 20}}},
      {63, m, {{-20, 10}, {-20, -10}, {20, 20}, {0, -20}, {0, 20}}},
      {36, m, {{-20, -10}, {-20, -10}, {20, -20}, {0, -20}, {0, 20}}},
      {46, m, {{-20, 10}, {-20, -10}, {20, -20}, {0, 20}, {0, -20}}},
      {31, m, pins},  // two-terminal parts draw mirrored but keep their pins
      {38, s, {{-20, -10}, {-20, 10}, {20, 20}, {0, 20}, {0, -20}}},
      {38, m | s, {{-20, 10}, {-20, -10}, {20, 20}, {0, 20}, {0, -20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SCOPED_TRACE(c.attribute);
    SymbolStore store;
    SetPins(store, c.kind, {pins});
    TerminalList t;
    PartTerminals(store, Part(c.kind, 0, 0, c.attribute), t);
    EXPECT_EQ(Points(t), c.expected);
  }
}

TEST(PartTerminalsTest, GroundHasOneTerminalAndIsNeverTurned) {
  SymbolStore store;
  SetPins(store, 35, {{{0, 0}, {5, 5}}});
  TerminalList t;
  PartTerminals(store, Part(35, 50, 60, 1 | PartRecord::kMirrorBit), t);
  EXPECT_EQ(Points(t), (std::vector<SymbolPoint>{{50, 60}}));
}

TEST(PartTerminalsTest, VariantBeyondThePinListsUsesTheLastOne) {
  SymbolStore store;
  SetPins(store, 46,
          {{{-20, -10}, {-20, 10}, {20, 0}}, {{-20, -10}, {-20, 0}, {20, 0}, {-20, 10}}});
  TerminalList t;
  EXPECT_EQ(PartTerminals(store, Part(46, 0, 0, 0, 7), t), 1);
  EXPECT_EQ(t.count, 4);
  EXPECT_EQ(PartTerminals(store, Part(46, 0, 0, 0, -3), t), 0);
  EXPECT_EQ(PartTerminals(store, Part(100, 0, 0), t), -1);
  EXPECT_EQ(t.count, 0);
}

class NetTest : public ::testing::Test {
 protected:
  void AddWire(int x1, int y1, int x2, int y2, int net) {
    WireRecord w;
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    w.net = net;
    model.Wires[static_cast<std::size_t>(model.WireCount++)] = w;
  }
  void AddPart(PartKind kind, std::vector<std::int32_t> nets) {
    PartRecord p = Part(kind, 0, 0);
    p.nets.fill(kNetNoTerminal);
    std::copy(nets.begin(), nets.end(), p.nets.begin());
    model.Parts[static_cast<std::size_t>(model.PartCount++)] = p;
  }
  platform::MessageBoxRecorder boxes;
  TestHost host;
  CircuitModel model{host};
};

TEST_F(NetTest, GivenBackNumbersComeOutLowestFirst) {
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(AllocNet(model, 0, kNewNetRequest), i);
  EXPECT_EQ(AllocNet(model, 0, 7), 7);
  EXPECT_EQ(AllocNet(model, 0, 3), 3);
  EXPECT_EQ(AllocNet(model, 0, 3), 3);  // not listed twice
  EXPECT_EQ(AllocNet(model, 0, kNewNetRequest), 3);
  EXPECT_EQ(AllocNet(model, 0, kNewNetRequest), 7);
  EXPECT_EQ(AllocNet(model, 0, kNewNetRequest), 9);
}

TEST_F(NetTest, NumberStillInUseIsNotGivenBack) {
  AddWire(0, 0, 0, 50, 5);
  AddWire(0, 50, 0, 100, 5);
  AddPart(31, {6, 8});
  // Another wire carries 5: refused.
  EXPECT_EQ(AllocNet(model, kNetOwnerWire + 0, 5), kNetNoTerminal);
  EXPECT_TRUE(model.NetAlloc.free_list().empty());
  // The part is the owner of 6 and nothing else carries it.
  EXPECT_EQ(AllocNet(model, kNetOwnerPart + 0, 6), 6);
  // Another part's terminal keeps 8.
  EXPECT_EQ(AllocNet(model, kNetOwnerWire + 1, 8), kNetNoTerminal);
  EXPECT_EQ(model.NetAlloc.free_list(), (std::vector<std::int32_t>{6}));
  // Codes outside the net range come back as they are.
  for (std::int32_t v : {0, -1, -6, 30000, 40000}) EXPECT_EQ(AllocNet(model, 0, v), v);
  EXPECT_EQ(model.NetAlloc.free_list(), (std::vector<std::int32_t>{6}));
}

TEST_F(NetTest, MergesCollinearWiresWhereTheJunctionWas) {
  AddWire(0, 0, 0, 50, 4);
  AddWire(0, 50, 0, 100, 9);
  AddWire(-30, 50, 0, 50, 11);  // horizontal, ends there alone
  AddPart(31, {9, 2});
  EXPECT_EQ(MergeWires(model, 0, 50), 2 - 1);  // the horizontal one, moved down
  ASSERT_EQ(model.WireCount, 2);
  const WireRecord& w = model.Wires[0];
  EXPECT_EQ((std::vector<int>{w.x1, w.y1, w.x2, w.y2}), (std::vector<int>{0, 0, 0, 100}));
  EXPECT_EQ(w.net, 4);
  // The removed wire's net is cleared everywhere and free again.
  EXPECT_EQ(model.Parts[0].nets[0], kNetNotTraced);
  EXPECT_EQ(model.NetAlloc.free_list(), (std::vector<std::int32_t>{9}));

  EXPECT_EQ(MergeWires(model, 500, 500), -1);
}

TEST_F(NetTest, MergesHorizontalWires) {
  AddWire(0, 0, 40, 0, 3);
  AddWire(40, 0, 90, 0, 3);
  EXPECT_EQ(MergeWires(model, 40, 0), 0);
  ASSERT_EQ(model.WireCount, 1);
  EXPECT_EQ(model.Wires[0].x1, 0);
  EXPECT_EQ(model.Wires[0].x2, 90);
  // Both carried 3: the net is cleared on the kept wire too, to be traced anew.
  EXPECT_EQ(model.Wires[0].net, kNetNotTraced);
}

// The op-amp at (100,200) with its supply pins at (100,180) and (100,220),
// each met by one wire.
TEST_F(NetTest, OpAmpKindChangeAddsAndDropsSupplyTerminals) {
  SymbolStore store;
  const std::vector<SymbolPoint> five = {{-20, -10}, {-20, 10}, {20, 0}, {0, -20}, {0, 20}};
  SetPins(store, 30, {{five.begin(), five.begin() + 3}});
  SetPins(store, 38, {five});
  SetPins(store, 31, {{{-20, 0}, {20, 0}}});
  GeometryHost geometry_host(store);
  CircuitModel m{geometry_host};
  auto add = [&m](PartRecord p) {
    p.nets.fill(kNetNoTerminal);
    m.Parts[static_cast<std::size_t>(m.PartCount++)] = p;
    TerminalList t;
    const int n = PartTerminalPoints(m, p, t);
    for (int k = 0; k < n; ++k)
      TraceNet(m, -2, t.points[k].x, t.points[k].y, kTraceFromWire, nullptr);
  };
  for (const auto& [a, b] : {std::pair{SheetPoint{60, 180}, SheetPoint{100, 180}},
                             std::pair{SheetPoint{100, 220}, SheetPoint{140, 220}}}) {
    WireRecord w;
    w.x1 = a.x;
    w.y1 = a.y;
    w.x2 = b.x;
    w.y2 = b.y;
    m.Wires[static_cast<std::size_t>(m.WireCount++)] = w;
  }
  add(Part(38, 100, 200));
  ASSERT_EQ(m.Parts[0].nets[3], m.Wires[0].net);
  ASSERT_EQ(m.Parts[0].nets[4], m.Wires[1].net);

  ASSERT_TRUE(ChangePartType(m, 0, 30));
  EXPECT_EQ(m.Parts[0].kind, 30);
  EXPECT_EQ(m.Parts[0].nets[3], kNetNoTerminal);
  EXPECT_EQ(m.Parts[0].nets[4], kNetNoTerminal);
  EXPECT_GE(m.Parts[0].nets[2], 1);
  EXPECT_GE(m.Wires[0].net, 1);

  // Given back, each pin joins the wire it meets.
  ASSERT_TRUE(ChangePartType(m, 0, 38));
  EXPECT_EQ(m.Parts[0].nets[3], m.Wires[0].net);
  EXPECT_EQ(m.Parts[0].nets[4], m.Wires[1].net);
  EXPECT_NE(m.Parts[0].nets[3], m.Parts[0].nets[4]);

  // Four resistor ends at the upper pin's point: a fifth terminal is
  // refused, and the op-amp stays without its pins.
  ASSERT_TRUE(ChangePartType(m, 0, 30));
  for (int k = 0; k < 2; ++k) add(Part(31, 120, 180));
  for (int k = 0; k < 2; ++k) add(Part(31, 80, 180));
  EXPECT_FALSE(ChangePartType(m, 0, 38));
  EXPECT_EQ(m.Parts[0].kind, 30);
  EXPECT_EQ(m.Parts[0].nets[3], kNetNoTerminal);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, kPartChangeTerminalsText);
  EXPECT_FALSE(ChangePartType(m, m.PartCount, 30));
}

}  // namespace
}  // namespace zb
