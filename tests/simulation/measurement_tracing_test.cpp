// Current measurement on solved engines: pin currents obey Kirchhoff's
// current law at every node, the orientation signs, the tester probes, and
// the walks over a small sheet (switches, loops, a bridged switch, an empty
// point).
#include "simulation/measurement_tracing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "model/part_param_defaults.h"
#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"
#include "test_engine_host.h"

namespace zb {
namespace {

// A sheet of parts, pins and wires for the walks, and the testers' probes.
class FakeSheet : public MeasureQueries {
 public:
  int AddPart(const std::string& name, std::vector<SheetPoint> pins, std::int32_t variant = 0,
              int rotation = 0) {
    PartRecord p;
    p.variant = variant;
    p.SetRotation(rotation);
    p.nets.fill(kNetNoTerminal);
    for (size_t i = 0; i < pins.size(); ++i) p.nets[i] = 1;
    parts.push_back({name, p, std::move(pins)});
    return static_cast<int>(parts.size()) - 1;
  }
  void AddWire(SheetPoint a, SheetPoint b) { wires.push_back({a, b}); }

  int FindPartByName(std::string_view name, PartRecord& copy) override {
    for (size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].name == name) {
        copy = parts[i].record;
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  bool GetPinPosition(int part, int pin, SheetPoint& point) override {
    if (part < 0 || part >= static_cast<int>(parts.size())) return false;
    const auto& pins = parts[part].pins;
    if (pin < 0 || pin >= static_cast<int>(pins.size())) return false;
    point = pins[pin];
    return true;
  }
  int NextElementAtPoint(const TraceElementQuery& q, int& pin, std::string& name) override {
    for (int i = std::max(q.start, 0); i < static_cast<int>(parts.size()); ++i) {
      if (i == q.skip_part) continue;
      for (size_t p = 0; p < parts[i].pins.size(); ++p) {
        if (parts[i].pins[p] != q.point) continue;
        name = parts[i].name;
        pin = static_cast<int>(p);
        return i + 1;
      }
    }
    name.clear();
    pin = -1;
    return 0;
  }
  std::vector<TracePoint> FindWiresAtPoint(SheetPoint point, std::int32_t, int skip) override {
    std::vector<TracePoint> out;
    for (size_t w = 0; w < wires.size(); ++w) {
      if (static_cast<int>(w) == skip) continue;
      const auto [a, b] = wires[w];
      const int orientation = a.y == b.y ? 1 : 0;
      if (a == point) out.push_back({b, orientation});
      if (b == point) out.push_back({a, orientation});
    }
    return out;
  }
  std::int32_t TesterProbeNet(int slot) override { return tester_nets[slot]; }
  double TesterResistance(int) override { return tester_resistance; }

  struct Part {
    std::string name;
    PartRecord record;
    std::vector<SheetPoint> pins;
  };
  std::vector<Part> parts;
  std::vector<std::pair<SheetPoint, SheetPoint>> wires;
  std::array<std::int32_t, 16> tester_nets{};
  double tester_resistance = 0.001;
};

// An engine solved to its operating point and a few time steps.
class SolvedCircuit {
 public:
  SolvedCircuit(test::TestEngineHost& host, const std::vector<std::string>& lines, int steps = 5,
                double h = 1e-5) {
    RegisterAllElementRoutines(dispatch_);
    engine_ = std::make_unique<EngineCore>(EnginePolicy::Continuous(), dispatch_, host);
    lines_ = lines;
    views_.assign(lines_.begin(), lines_.end());
    engine_->Build({views_, {}}, BuildMode::kFreshStart);
    OperatingPointSchedule schedule;
    schedule.FreshStart();
    while (engine_->SolveContinuous(kDcStep, h, schedule) != SolveStatus::kConverged) {
    }
    for (int i = 0; i < steps; ++i) {
      while (engine_->SolveContinuous(h, h, schedule) != SolveStatus::kConverged) {
      }
    }
    view_ = AnalysisResultView::Of(engine_->Table(), engine_->History(),
                                   std::span<const double>(engine_->PrevStep(), kMatrixSize));
  }
  const AnalysisResultView& View() const { return view_; }
  const ElementRecord& Element(std::string_view name) const {
    return engine_->Table().Records[engine_->Table().Find(name)];
  }

 private:
  ElementDispatch dispatch_;
  std::unique_ptr<EngineCore> engine_;
  std::vector<std::string> lines_;
  std::vector<std::string_view> views_;
  AnalysisResultView view_;
};

TEST(MeasurementTracingTest, PinCurrentsMeetingAtANodeSumToZero) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    // The parts' own elements; the auxiliary ones count through them.
    std::vector<std::string> parts;
  } cases[] = {
      {"resistors, capacitor, inductor and diode with its capacitance",
       {"ee1 1 0 0 5", ".sin ee1 0 10000 0 0", "rr1 1 2 0 1000", "cc1 2 3 0 1e-7", "ll1 3 0 0 0.01",
        "rr2 2 0 0 2000", "dd1 2 4 0 0.1", "cc1a 2 4 0 0", "rr3 4 0 0 100"},
       {"ee1", "rr1", "cc1", "ll1", "rr2", "dd1", "rr3"}},
      {"transistor stage with its junction capacitors",
       {"ee1 1 0 0 10", "ee2 5 0 0 0.1", ".sin ee2 0 10000 0 0", "cc9 5 2 0 1e-6",
        "rr1 1 2 0 47000", "rr2 2 0 0 10000", "rr3 1 3 0 300", "rr4 4 0 0 100", "qn1 2 3 4 0 180",
        "cc1b 2 3 0 0", "cc2e 2 4 0 0", "cc3c 3 0 0 0"},
       {"ee1", "ee2", "cc9", "rr1", "rr2", "rr3", "rr4", "qn1"}},
      {"inverting op-amp",
       {"ee1 1 0 0 1", ".sin ee1 0 1000 0 0", "rr1 1 2 0 1000", "rr2 2 3 0 10000",
        "bb1 2 0 3 0 10000", "rr3 3 0 0 1000"},
       {"ee1", "rr1", "rr2", "bb1", "rr3"}},
      {"transformer without taps",
       {"ee1 1 0 0 5", ".sin ee1 0 1000 0 0", "rr1 1 2 0 10", "t11 2 0 3 0 0 0.1", "rr2 3 0 0 100"},
       {"ee1", "rr1", "t11", "rr2"}},
      {"transformer with both taps",
       {"ee1 1 0 0 5", ".sin ee1 0 1000 0 0", "rr1 1 2 0 10", "t31 2 0 3 0 4 5 0 0.1",
        "rr2 3 0 0 100", "rr3 4 0 0 50", "rr4 5 0 0 200"},
       {"ee1", "rr1", "t31", "rr2", "rr3", "rr4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestEngineHost host;
    host.params.Set(1, NewDiodeParams(kKindDiode));
    host.params.Set(1, NewTransistorParams(kKindNpn));
    host.params.Set(1, NewOpAmpParams());
    TransformerParamRecord tr = NewTransformerParams(92);
    tr[TransformerParam::N1] = 0.5;
    tr[TransformerParam::N2] = 2.0;
    tr[TransformerParam::N3] = 0.25;
    host.params.Set(1, tr);
    const SolvedCircuit circuit(host, c.lines);
    FakeSheet sheet;
    MeasureContext ctx{&sheet, &circuit.View(), {}};
    std::map<int, double> sums, scale;
    for (const std::string& name : c.parts) {
      PinCurrents i;
      ASSERT_TRUE(PartCurrentFromNodes(name, i, ctx, 0)) << name;
      const ElementRecord& e = circuit.Element(name);
      for (int pin = 0; pin < 6; ++pin) {
        const int node = e.Nodes[pin];
        if (node <= 0) continue;
        sums[node] += i[pin];
        scale[node] = std::max(scale[node], std::abs(i[pin]));
      }
    }
    for (const auto& [node, sum] : sums) {
      SCOPED_TRACE(node);
      EXPECT_GT(scale[node], 1e-7);  // a node that carries current
      // Device currents are those of the last linearisation, which the
      // solve left within its tolerance of the final node voltages.
      EXPECT_NEAR(sum, 0.0, 1e-9 + 1e-5 * scale[node]);
    }
  }
}

TEST(MeasurementTracingTest, SignsFollowTheOrientationFromOneTable) {
  // A resistor turned a quarter keeps its on-screen direction: pin 0 reads
  // negated, pin 1 plain.
  test::TestEngineHost host;
  const SolvedCircuit circuit(host, {"ee1 1 0 0 5", "rr1 1 2 0 1000", "rr2 2 0 0 1000"}, 0);
  FakeSheet sheet;
  sheet.AddPart("rr1", {{0, 0}, {0, 20}}, 0, 1);
  MeasureContext ctx{&sheet, &circuit.View(), {}};
  double raw0 = 0, raw1 = 0, pin0 = 0, pin1 = 0;
  ASSERT_TRUE(MeasureAtPin(ctx, "rr1", 0, raw0, true));
  ASSERT_TRUE(MeasureAtPin(ctx, "rr1", 1, raw1, true));
  EXPECT_NEAR(raw0, 2.5e-3, 1e-12);
  EXPECT_TRUE(MeasureAtPin(ctx, "rr1", 0, pin0, false));
  EXPECT_TRUE(MeasureAtPin(ctx, "rr1", 1, pin1, false));
  EXPECT_EQ(pin0, -raw0);
  EXPECT_EQ(pin1, raw1);

  const struct {
    const char* name;
    int r, m;
    unsigned pins;
  } rows[] = {
      {"rr1", 0, 0, 0b10},     {"rr1", 2, 3, 0b01},    {"rv1", 0, 0, 0b110},
      {"bb1", 0, 2, 0b01100},  {"aa1", 3, 1, 0b01000}, {"fjn31", 1, 0, 0b101},
      {"fmn41", 3, 0, 0b1010}, {"qn1", 1, 1, 0b011},   {"qp1", 2, 2, 0},
      {"mt1", 3, 0, 0b110000}, {"mf1", 0, 0, 0b10},    {"md1", 1, 0, 0},
      {"t31", 2, 0, 0b010111}, {"t21", 1, 0, 0b10010}, {"s11a1", 3, 0, 0b10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    unsigned mask = 99;
    ASSERT_TRUE(SignFlipMask(row.name, row.r, row.m, mask));
    EXPECT_EQ(mask, row.pins) << row.r << " " << row.m;
  }
  // A three-terminal MOS FET turns as a bipolar transistor does.
  for (int r = 0; r < 4; ++r) {
    for (int m = 0; m < 4; ++m) {
      unsigned fet = 0, bjt = 0;
      SignFlipMask("fmp31", r, m, fet);
      SignFlipMask("qp1", r, m, bjt);
      EXPECT_EQ(fet, bjt) << r << " " << m;
    }
  }
  unsigned mask = 0;
  EXPECT_FALSE(SignFlipMask("tes1", 0, 0, mask));
  EXPECT_FALSE(SignFlipMask("gg1", 0, 0, mask));
}

TEST(MeasurementTracingTest, TesterProbeCurrentNeedsAUsableResistance) {
  test::TestEngineHost host;
  const SolvedCircuit circuit(host, {"ee1 1 0 0 5", "rr1 1 2 0 1000", "rr2 2 0 0 1000"}, 0);
  FakeSheet sheet;
  sheet.tester_nets[2] = 1;  // tester 1: plus on node 1, minus on node 2
  sheet.tester_nets[3] = 2;
  MeasureContext ctx{&sheet, &circuit.View(), {}};
  const struct {
    double resistance;
    const char* name;
    bool ok;
    double current;
  } cases[] = {
      {1000.0, "tes2", true, 2.5e-3},
      {1000.0, "tes3", true, -2.5e-3},  // seen from the minus probe
      {0.0, "tes2", false, 0.0},
      {std::numeric_limits<double>::quiet_NaN(), "tes2", false, 0.0},
      {std::numeric_limits<double>::infinity(), "tes2", false, 0.0},
      {1000.0, "tes16", false, 0.0},  // no such probe
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.resistance);
    sheet.tester_resistance = c.resistance;
    PinCurrents i;
    EXPECT_EQ(PartCurrentFromNodes(c.name, i, ctx, 0), c.ok);
    EXPECT_NEAR(i[0], c.current, 1e-12);
  }
}

TEST(MeasurementTracingTest, InputPinsOfBlocksAndGatesCannotBeMeasured) {
  test::TestEngineHost host;
  const SolvedCircuit circuit(
      host, {"ee1 1 0 0 1", "rr1 1 0 0 1000", "md1 1 1 2 0 1", "rr2 2 0 0 1000", "ma1 1 1 3 0 0"},
      0);
  FakeSheet sheet;
  MeasureContext ctx{&sheet, &circuit.View(), {}};
  PinCurrents i;
  for (const char* name : {"md1", "ma1"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PartCurrentFromNodes(name, i, ctx, 0));
    EXPECT_FALSE(PartCurrentFromNodes(name, i, ctx, 1));
    EXPECT_TRUE(PartCurrentFromNodes(name, i, ctx, 2));
  }
  // The adder drives 2 V into 1 kOhm.
  PartCurrentFromNodes("md1", i, ctx, 2);
  EXPECT_NEAR(i[2], -2e-3, 1e-9);
  EXPECT_FALSE(PartCurrentFromNodes("zz1", i, ctx, 0));
  EXPECT_FALSE(PartCurrentFromNodes("rr1", i, ctx, 0, 5));  // past the table
}

// ee1 drives node 1 (5 V); rr1 (1 - 2) and rr2 to ground carry 2.5 mA, rr3
// across the source 5 mA. On the sheet rr1 ends at (20, 0), a wire leads to
// the switch at (40, 0)-(60, 0), a wire on to rr2 at (80, 0); rr3 hangs in a
// loop of wires at (100, 0)..(120, 20).
class SheetWalkTest : public ::testing::Test {
 protected:
  SheetWalkTest()
      : circuit_(host_, {"ee1 1 0 0 5", "rr1 1 2 0 1000", "rr2 2 0 0 1000", "rr3 1 0 0 1000"}, 0) {
    sheet_.AddPart("rr1", {{0, 0}, {20, 0}});
    switch_ = sheet_.AddPart("s11a1", {{40, 0}, {60, 0}}, 1);
    sheet_.AddPart("rr2", {{80, 0}, {80, 20}});
    sheet_.AddPart("rr3", {{120, 20}, {140, 20}});
    sheet_.AddPart("gg1", {{80, 20}});
    sheet_.AddWire({20, 0}, {40, 0});
    sheet_.AddWire({60, 0}, {80, 0});
    sheet_.AddWire({100, 0}, {120, 0});
    sheet_.AddWire({120, 0}, {120, 20});
    sheet_.AddWire({120, 20}, {100, 20});
    sheet_.AddWire({100, 20}, {100, 0});
  }
  MeasureContext Context() { return MeasureContext{&sheet_, &circuit_.View(), {}}; }

  test::TestEngineHost host_;
  SolvedCircuit circuit_;
  FakeSheet sheet_;
  int switch_ = -1;
};

TEST_F(SheetWalkTest, SwitchesAndGround) {
  MeasureContext ctx = Context();
  double out = 1.0;
  EXPECT_FALSE(MeasureAtPin(ctx, "gg1", 0, out, true));
  EXPECT_EQ(out, 0.0);
  // Closed: what flows on from its other pin; the two pins read opposite.
  double in = 0.0;
  ASSERT_TRUE(MeasureAtPin(ctx, "s11a1", 0, in, true));
  EXPECT_NEAR(in, 2.5e-3, 1e-12);
  ctx.Visited.clear();
  ASSERT_TRUE(MeasureAtPin(ctx, "s11a1", 1, out, true));
  EXPECT_NEAR(out, -in, 1e-12);
  // Open: nothing flows, and that is a reading.
  sheet_.parts[switch_].record.variant = 0;
  ctx.Visited.clear();
  out = 1.0;
  EXPECT_TRUE(MeasureAtPin(ctx, "s11a1", 0, out, true));
  EXPECT_EQ(out, 0.0);
}

TEST_F(SheetWalkTest, LoopIsWalkedOnceAndAnEmptyPointFindsNothing) {
  MeasureContext ctx = Context();
  double sum = 0.0;
  std::vector<TracePoint> points{{{100, 0}, 1}};
  EXPECT_EQ(TraceMeasurement(ctx, sum, points, -1, -1, false, false), 1);
  EXPECT_NEAR(sum, 5e-3, 1e-12);
  EXPECT_EQ(points.size(), 4u);

  ctx.Visited.clear();
  sum = 7.0;
  points = {{{500, 500}, 0}};
  EXPECT_EQ(TraceMeasurement(ctx, sum, points, -1, -1, false, false), 2);
  EXPECT_EQ(sum, 7.0);
}

TEST_F(SheetWalkTest, SwitchBridgedByAWireFailsTheWalk) {
  sheet_.AddWire({40, 0}, {60, 0});
  MeasureContext ctx = Context();
  double sum = 0.0;
  std::vector<TracePoint> points{{{40, 0}, 1}};
  // The switch's own walk leads back to (40, 0), which this walk entered.
  EXPECT_EQ(TraceMeasurement(ctx, sum, points, -1, -1, false, false), 0);
  // Without the bridge the walk meets the switch (2.5 mA in) and rr1's end
  // (2.5 mA out): nothing leaves the point.
  sheet_.wires.pop_back();
  ctx.Visited.clear();
  points = {{{40, 0}, 1}};
  sum = 1.0;
  EXPECT_EQ(TraceMeasurement(ctx, sum, points, -1, -1, false, false), 1);
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST_F(SheetWalkTest, WalksStopAtTheirBounds) {
  // A chain of wires longer than the point list holds fails the walk.
  for (int x = 1000; x < 1000 + 10 * (kMaxTracePoints + 5); x += 10) {
    sheet_.AddWire({x, 0}, {x + 10, 0});
  }
  MeasureContext ctx = Context();
  double sum = 0.0;
  std::vector<TracePoint> points{{{1000, 0}, 1}};
  EXPECT_EQ(TraceMeasurement(ctx, sum, points, -1, -1, false, false), 0);
  EXPECT_LE(points.size(), static_cast<size_t>(kMaxTracePoints));
  EXPECT_LE(ctx.Visited.size(), static_cast<size_t>(kMaxVisitedPoints));
  // The visited list is bounded by itself too.
  ctx.Visited.assign(kMaxVisitedPoints, SheetPoint{-1, -1});
  points = {{{100, 0}, 1}};
  EXPECT_EQ(TraceMeasurement(ctx, sum, points, -1, -1, false, false), 0);
}

}  // namespace
}  // namespace zb
