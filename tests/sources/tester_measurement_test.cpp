// A tester's measurement over a small sheet and hand-set results: voltages
// against ground, the ammeter's own current, a current taken from another
// ammeter on the same point, a current walked along a wire, part readings,
// hold and a missing result; and a resistor's power on a sine-driven circuit
// stepped by the continuous analysis.
#include "sources/tester_measurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/si_value.h"
#include "schematic/schematic_queries.h"
#include "simulation/cir_analysis.h"
#include "simulation/engine_host.h"

namespace zb {
namespace {

// Two-terminal parts lead 20 units left and right of their position.
class LineGeometry : public PartGeometry {
 public:
  int PartTerminals(const PartRecord& part, TerminalList& out, bool) const override {
    out.count = 2;
    out.points[0] = {part.x - 20, part.y};
    out.points[1] = {part.x + 20, part.y};
    return 0;
  }
};

// The schematic and the analysis as a tester sees them.
class TesterWorld : public ModelHost, public TesterHost {
 public:
  TesterWorld() : model_(*this) {
    model_.CircuitChanged = 0;
    nodes.assign(8, 0.0);
  }
  const void* OwnerWindow() const override { return nullptr; }
  const PartGeometry* Geometry() const override { return &geometry_; }
  ModelHost::TesterState Tester(int t) const override {
    const DgTesterState* s = t >= 1 && t <= kTesters ? testers[t - 1] : nullptr;
    if (!s) return {};
    return {true, s->Mode, s->Resistance};
  }
  CircuitModel& Model() override { return model_; }
  bool HasResult() override { return analysis ? analysis->HasResult != 0 : has_result; }
  void GetBuffers(AnalysisResultView& v) override {
    if (analysis) {
      analysis->GetBuffers(v);
      return;
    }
    v = {};
    v.NodeValues = nodes;
    v.Elements = elements;
    v.ElementCount = static_cast<int>(elements.size());
    v.Results = results;
    states.resize(elements.size());
    v.ElementStates = states;
  }
  bool AmmeterInCircuit(int t, double& resistance) override {
    const DgTesterState* s = testers[t];
    if (!s || !s->IsAmmeter() || !s->ResistorPresent) return false;
    resistance = s->Resistance;
    return true;
  }

  // Both table sets hold the probe, as after a netlist build.
  void Probe(int slot, int x, int y, std::int32_t net) {
    model_.TesterProbesPrimary[slot] = model_.TesterProbesSecond[slot] = ProbeSlot{x, y, net, {}};
  }
  void Wire(WireRecord w) {
    model_.WiresPrimary[model_.WireCount] = model_.WiresSecond[model_.WireCount] = w;
    ++model_.WireCount;
  }
  PartRecord& Part(PartKind kind, int x, int y, std::int32_t net0, std::int32_t net1) {
    PartRecord p;
    p.kind = kind;
    p.SetDesignatorNumber(1);
    p.x = x;
    p.y = y;
    p.nets.fill(kNetNoTerminal);
    p.nets[0] = net0;
    p.nets[1] = net1;
    model_.PartsPrimary[model_.PartCount] = model_.PartsSecond[model_.PartCount] = p;
    return model_.PartsSecond[model_.PartCount++];
  }
  void Element(const std::string& name, std::int32_t n0, std::int32_t n1, double value) {
    ElementRecord e;
    e.SetName(name);
    e.Nodes[0] = n0;
    e.Nodes[1] = n1;
    e.Value = value;
    elements.push_back(e);
    results.push_back({});
  }
  TesterStepResult Measure(DgTesterState& s) {
    s.UpdateFlag = true;
    return MeasureTester(s, *this);
  }

  std::vector<double> nodes;
  std::vector<ElementRecord> elements;
  std::vector<ElementResult> results;
  std::vector<ElementState> states;
  std::array<DgTesterState*, kTesters> testers{};
  bool has_result = true;
  // Results from a continuous analysis instead of the hand-set ones.
  TCirAnalysis* analysis = nullptr;

 private:
  LineGeometry geometry_;
  CircuitModel model_;
};

class TesterMeasurementTest : public testing::Test {
 protected:
  TesterMeasurementTest() {
    world_.testers[0] = &a_;
    world_.testers[1] = &b_;
  }
  TesterWorld world_;
  DgTesterState a_{0};
  DgTesterState b_{1};
};

TEST_F(TesterMeasurementTest, VoltmeterReadsAgainstGroundWhenItsMinusIsOffEveryNet) {
  world_.nodes[1] = 10.0 / 3.0;
  world_.nodes[2] = 1.0;
  world_.Probe(0, 220, 140, 1);
  world_.Probe(1, 500, 500, 2);
  EXPECT_TRUE(world_.Measure(a_).redraw);
  EXPECT_EQ(a_.Lines[0], " 2.333V");
  world_.Probe(1, 500, 500, -1);  // off every net: ground
  world_.Measure(a_);
  EXPECT_EQ(a_.Lines[0], " 3.333V");
  EXPECT_EQ(a_.SignWord, 1 | kSignNotTraced);
  EXPECT_EQ(a_.DirectionWord, kDirectionNone);
  EXPECT_EQ(a_.Size, OneLineSize(4));
  // The tables the builder left selected are selected again.
  EXPECT_TRUE(world_.Model().PrimarySetSelected());
}

TEST_F(TesterMeasurementTest, AmmeterOffANetTakesTheCurrentOfAnotherAmmeterOnItsPoint) {
  world_.nodes[1] = 1.0;
  world_.nodes[2] = 0.998;
  a_.SwitchMeter();
  b_.SwitchMeter();
  // Ammeter a in the circuit between nets 1 and 2; b's Plus on a's Plus or
  // Minus point, its Minus off every net.
  world_.Probe(0, 100, 100, 1);
  world_.Probe(1, 100, 140, 2);
  world_.Measure(a_);
  EXPECT_EQ(a_.Lines[0], " 2.000A");
  EXPECT_TRUE(a_.ResistorPresent);
  EXPECT_EQ(a_.SignWord, 1 | kSignNotTraced);

  struct Case {
    SheetPoint plus;
    const char* line;
    std::int32_t sign;
  };
  const Case cases[] = {
      {{100, 100}, " 2.000A", 1},
      {{100, 140}, " 2.000A", 2},  // on a's Minus point: the current's negative, shown as magnitude
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    world_.Probe(2, c.plus.x, c.plus.y, -1);
    world_.Probe(3, 300, 300, -1);
    world_.Measure(b_);
    EXPECT_EQ(b_.Lines[0], c.line);
    EXPECT_EQ(b_.DirectionWord, kDirectionOtherAmmeter);
    EXPECT_EQ(b_.SignWord, c.sign);
    EXPECT_FALSE(b_.ResistorPresent);
  }
}

TEST_F(TesterMeasurementTest, AmmeterOnAWireWalksToTheResistorItFeeds) {
  // 5 V at node 1 through 1 kOhm (80..120) into the wire (120..200) at 3 V.
  world_.nodes[1] = 5.0;
  world_.nodes[2] = 3.0;
  world_.Part(kKindResistor, 100, 100, 1, 2);
  world_.Element(ElementName(world_.Model().PartsSecond[0]), 1, 2, 1e-3);
  world_.Wire({120, 100, 200, 100, 2, 0});
  b_.SwitchMeter();
  world_.Probe(2, 160, 100, 2);
  world_.Probe(3, 300, 300, -1);
  world_.Measure(b_);
  // 2 mA flowing to the right, along the wire; found walking to its first end.
  EXPECT_EQ(b_.Lines[0], " 2.000mA");
  EXPECT_EQ(b_.DirectionWord, 1 | 0x10);
  EXPECT_EQ(b_.SignWord, 1);

  // At the resistor's pin with no wire: the pin's own current.
  world_.Model().WireCount = 0;
  world_.Probe(2, 120, 100, 2);
  world_.Measure(b_);
  EXPECT_EQ(b_.Lines[0], " 2.000mA");
  EXPECT_EQ(b_.DirectionWord, 1);
}

TEST_F(TesterMeasurementTest, PartReadingsWhereThePlusProbeTouchesAPart) {
  world_.nodes[1] = 2.0;
  world_.Part(kKindCapacitor, 220, 140, 1, 0);
  world_.Element(ElementName(world_.Model().PartsSecond[0]), 1, 0, 1e-6);
  world_.Probe(0, 220, 140, 1);
  world_.Probe(1, 220, 150, 0);
  world_.Measure(a_);
  EXPECT_EQ(a_.DisplayKind, kDisplayPartReadings);
  EXPECT_EQ(a_.Lines[0], " 2.000uC");
  EXPECT_EQ(a_.LineCount, 1);
  // The meter stays as it is while the part's readings show.
  EXPECT_FALSE(a_.SwitchMeter());
  EXPECT_EQ(a_.Mode, kTesterVoltmeter);

  // A ground part is no part to read.
  world_.Model().PartsSecond[0].kind = kKindGround;
  world_.Measure(a_);
  EXPECT_EQ(a_.DisplayKind, kDisplayReading);
  EXPECT_EQ(a_.Lines[0], " 2.000V");
}

TEST_F(TesterMeasurementTest, ResistorOfASineDrivenRcReadsItsPowerAtEveryStep) {
  // 1 V, 1 kHz into 10k and 0.01u; the tester's Plus probe on the resistor.
  const std::vector<std::string> netlist = {"ee1 1 0 0 1", ".sin ee1 0 1000 0 0 0",
                                            "rr1 1 2 0 10000", "cc1 2 0 0 1e-8"};
  const double r = 1e4, c = 1e-8;
  world_.Part(kKindResistor, 220, 140, 1, 2);
  world_.Probe(0, 220, 140, 1);
  world_.Probe(1, 220, 200, 0);
  CircuitModel& m = world_.Model();
  for (std::size_t i = 0; i < netlist.size(); ++i) {
    m.NetlistLines[i].fill('\0');
    netlist[i].copy(m.NetlistLines[i].data(), m.NetlistLines[i].size() - 1);
    m.NetlistLinePart[i] = -1;
  }
  m.NetlistLineCount = static_cast<std::int32_t>(netlist.size());
  m.NetlistReady = 1;
  m.AnalysisInterval = 200;
  EngineHost engine_host;
  TCirAnalysis analysis(m, engine_host);
  world_.analysis = &analysis;

  const struct {
    const char* what;
    double h;
    int steps;
  } cases[] = {
      // At the interval's 0.2 s the 1 kHz sine is past the step's band and
      // held at 0, and so is the power.
      {"step of the 200 ms interval", 0.0, 3},
      {"10 us step, one period", 1e-5, 100},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    analysis.SetTimeStep(k.h);
    analysis.RebuildRequest = 1;
    double vc = 0.0, peak = 0.0;
    for (int step = 1; step <= k.steps; ++step) {
      SCOPED_TRACE(step);
      analysis.Step();
      const double vc_now = analysis.NodeVoltages()[2];
      const double i = c * (vc_now - vc) / analysis.TimeStep;  // the capacitor's current
      vc = vc_now;
      const double power = i * i * r;
      world_.Measure(a_);
      ASSERT_EQ(a_.DisplayKind, kDisplayPartReadings);
      const std::string& line = a_.Lines[0];
      ASSERT_EQ(line.back(), 'W');
      // Four digits: within half a unit of the fourth.
      EXPECT_NEAR(ParseSiValue(line), power, 5e-4 * power + 1e-15) << line;
      // Microwatts carry their prefix.
      if (power >= 1e-6) {
        EXPECT_NE(line.find("uW"), std::string::npos) << line;
      } else if (power == 0.0) {
        EXPECT_EQ(line, " 0.000W");
      }
      peak = std::max(peak, power);
    }
    // Up to about 28 uW over a period (less at this coarse step).
    if (k.h > 0) {
      EXPECT_GT(peak, 25e-6);
    }
  }
}

TEST_F(TesterMeasurementTest, HoldKeepsTheLinesAndReleaseShowsTheReadingAtOnce) {
  world_.nodes[1] = 1.0;
  world_.Probe(0, 220, 140, 1);
  world_.Probe(1, 220, 200, 0);
  world_.Measure(a_);
  a_.ToggleHold();
  world_.nodes[1] = 4.0;
  const TesterStepResult held = world_.Measure(a_);
  EXPECT_TRUE(held.redraw);
  EXPECT_FALSE(held.measured);
  EXPECT_EQ(a_.Lines[0], " 1.000V");
  ASSERT_TRUE(a_.ToggleHold());
  EXPECT_TRUE(MeasureTester(a_, world_).redraw);
  EXPECT_EQ(a_.Lines[0], " 4.000V");
}

TEST_F(TesterMeasurementTest, NoResultShowsTheDashedLine) {
  world_.has_result = false;
  world_.Probe(0, 220, 140, 1);
  world_.Probe(1, 220, 200, 0);
  world_.Measure(a_);
  for (const std::string& line : a_.Lines) EXPECT_EQ(line, "- - - - - - - - - -");
  EXPECT_EQ(a_.LineCount, 1);
}

TEST_F(TesterMeasurementTest, NothingWithoutAnUpdateOrWhileTheTablesAreRefused) {
  world_.nodes[1] = 1.0;
  world_.Probe(0, 220, 140, 1);
  EXPECT_FALSE(MeasureTester(a_, world_).measured);  // no update asked for
  world_.Model().CircuitChanged = 1;                 // a rebuild is pending
  const TesterStepResult r = world_.Measure(a_);
  EXPECT_FALSE(r.measured);
  EXPECT_EQ(a_.Lines[0], "-.---- V");
  EXPECT_TRUE(world_.Model().PrimarySetSelected());
}

TEST_F(TesterMeasurementTest, SevenDigitsMakeTheOneLineWindow81Wide) {
  world_.Probe(0, 220, 140, 1);
  a_.SetDigits(7);
  world_.Measure(a_);
  EXPECT_EQ(a_.Size.width, 81);
  EXPECT_EQ(a_.DisplaySize().width, 81);
}

}  // namespace
}  // namespace zb
