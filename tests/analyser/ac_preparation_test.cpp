// The analyser's AC model of circuits drawn with the netlist builder: the
// sources, gates, blocks and FETs at their operating point, the input node,
// the impedance test, and what stays when no operating point is found.
#include "analyser/ac_preparation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frq_bench.h"
#include "simulation/crosscheck_models.h"

namespace zb {
namespace {

using test::FrqBench;
using test::RawCircuit;

// "name n0 n1 value" of the general elements, in table order.
std::vector<std::string> GeneralRows(const AcModel& m) {
  std::vector<std::string> rows;
  for (int i = 0; i < m.GeneralCount; ++i) {
    const ElementRecord& e = m.General[i];
    char value[32];
    std::snprintf(value, sizeof value, "%g", e.Value);
    rows.push_back(std::string(e.NameText()) + " " + std::to_string(e.Nodes[0]) + " " +
                   std::to_string(e.Nodes[1]) + " " + value);
  }
  return rows;
}

using Rows = std::vector<std::string>;
using Probes = std::array<int32_t, kFrqProbes>;

// The input probe on a generator's output, a supply from node 3 to ground, a
// supply between nodes 4 and 2, and a generator in current mode: the first
// generator is removed without merging, each supply merges its nodes (the
// highest node taking the freed number), the current source leaves nothing.
TEST(AcPreparationTest, SourcesMergeTheirNodesAndTheInputKeepsItsOwn) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  const int c = f.b.AddPart(kKindCapacitor, 1, {2, 3}, "1u");
  f.b.AddPart(kKindDcSupply, 1, {3, 0}, "5");
  f.b.AddPart(kKindDcSupply, 2, {4, 2}, "5");
  const int r2 = f.b.AddPart(kKindResistor, 2, {4, 5}, "1k");
  f.b.AddPart(kKindGenerator, 2, {5, 0}, "sin 0 0 1k 1", 1);
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, c, 0);
  f.Probe(2, r2, 1);
  ASSERT_TRUE(f.Rebuild());
  const AcModel& m = f.frq.Model();
  EXPECT_EQ(GeneralRows(m), (Rows{"rr1 1 2 0.001", "cc1 2 0 1e-06", "rr2 2 3 0.001"}));
  EXPECT_EQ(m.ProbeNodes, (Probes{1, 2, 3, 0, 0}));
  EXPECT_EQ(m.NodeCount, 4);
  // The generator's node is the input at 1 V: the divider R1, C1 at 1 kHz.
  const std::complex<double> h = f.At(1000.0, 1);
  const std::complex<double> zc(0.0, -1.0 / (2 * 3.14159265358979323846 * 1000.0 * 1e-6));
  EXPECT_NEAR(std::abs(h - zc / (1000.0 + zc)), 0.0, 1e-12);
}

// AND inputs pulled to 0 V: the output sits at 0 V, the gate has no gain and
// its output node is held through its output resistance to ground. A divider
// whose divisor is at 0 V (or just below) divides by 1e-8 (-1e-8). An adder
// fed twice from one loaded node adds both inputs in its own row, with no
// near-short whose 1e12 S would swamp the load's digits.
TEST(AcPreparationTest, GatesAndBlocksAtTheirOperatingPoint) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {2, 0}, "1k");
  f.b.AddPart(kKindResistor, 2, {3, 0}, "1k");
  const int gate = f.b.AddPart(kKindAnd, 1, {2, 3, 4}, "0");
  f.b.AddPart(kKindResistor, 3, {4, 0}, "1k");
  f.b.AddPart(kKindDivider, 1, {1, 0, 6}, "1.0");
  f.b.AddPart(kKindResistor, 5, {6, 0}, "1k");
  f.b.AddPart(kKindDcSupply, 1, {5, 0}, "-1n");
  f.b.AddPart(kKindDivider, 2, {1, 5, 9}, "1.0");
  f.b.AddPart(kKindResistor, 8, {9, 0}, "1k");
  f.b.AddPart(kKindResistor, 6, {1, 7}, "1k");
  f.b.AddPart(kKindResistor, 7, {7, 0}, "1k");
  const int adder = f.b.AddPart(kKindAdder, 1, {7, 7, 8}, "1.0");
  f.b.AddPart(kKindResistor, 9, {8, 0}, "1k");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, gate, 2);
  f.Probe(2, adder, 2);
  ASSERT_TRUE(f.Rebuild());
  const AcModel& m = f.frq.Model();

  const ElementRecord* and_gate = f.Active("ma1");
  ASSERT_NE(and_gate, nullptr);
  EXPECT_EQ(and_gate->Nodes[2], 0);
  const ElementRecord* held = f.General("rrlo");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->Nodes[0], 0);
  EXPECT_EQ(held->Nodes[1], m.ProbeNodes[1]);
  EXPECT_DOUBLE_EQ(held->Value, 0.2);
  EXPECT_EQ(m.Tables.Gate[1].Weight, (std::array<double, kPartTerminalSlots>{}));

  EXPECT_DOUBLE_EQ(m.Tables.Block[1].First, 1e8);
  EXPECT_DOUBLE_EQ(m.Tables.Block[2].First, -1e8);

  const ElementRecord* sum = f.Active("md1");
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->Nodes[0], sum->Nodes[1]);
  for (int i = 0; i < m.GeneralCount; ++i) {
    const ElementRecord& g = m.General[i];
    // The dividers' inputs on the input node have theirs.
    if (g.NameEquals("rop")) {
      EXPECT_EQ(g.Nodes[1], 1);
    }
  }

  EXPECT_NEAR(std::abs(f.At(1000.0, 1)), 0.0, 1e-12);
  // Both inputs read the divider's 0.5.
  EXPECT_NEAR(std::abs(f.At(1000.0, 2) - 1.0), 0.0, 1e-12);
}

// Inputs on the input node read it through one near-short per element from
// a node of their own, which holds exactly 1 V: an adder fed twice from the
// generator gives 2.
TEST(AcPreparationTest, InputsOnTheInputNodeReadItThroughANearShort) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  const int adder = f.b.AddPart(kKindAdder, 1, {1, 1, 2}, "1.0");
  f.b.AddPart(kKindResistor, 1, {2, 0}, "1k");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, adder, 2);
  ASSERT_TRUE(f.Rebuild());
  const ElementRecord* sum = f.Active("md1");
  const ElementRecord* near_short = f.General("rop");
  ASSERT_NE(sum, nullptr);
  ASSERT_NE(near_short, nullptr);
  EXPECT_EQ(sum->Nodes[0], near_short->Nodes[0]);
  EXPECT_EQ(sum->Nodes[1], near_short->Nodes[0]);
  EXPECT_EQ(near_short->Nodes[1], 1);
  EXPECT_EQ(f.At(1000.0, 1), std::complex<double>(2.0, 0.0));
}

// An active element's row is its own equation: a follower of gain 10 keeps
// nothing of the current a resistor from the input node brings to its
// output: 10/11.
TEST(AcPreparationTest, AnActiveRowKeepsNothingOfTheRowItReplaced) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  const int amp = f.b.AddPart(kKindOpAmp, 1, {3, 1, 3}, "10");
  f.b.model.OpAmpParams[0] = test::OpAmpModel(10.0, -1.0);
  f.b.AddPart(kKindResistor, 1, {1, 3}, "1k");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, amp, 2);
  ASSERT_TRUE(f.Rebuild());
  EXPECT_NEAR(std::abs(f.At(1000.0, 1) - 10.0 / 11.0), 0.0, 1e-15);
}

// A JFET whose drain sits below its source conducts the other way: the
// copy takes its element and auxiliary lines as the engine wired them, with
// drain and source exchanged, and marks its model swapped.
TEST(AcPreparationTest, ASwappedFetIsCopiedWithDrainAndSourceExchanged) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindDcSupply, 1, {2, 0}, "10");
  f.b.AddPart(kKindResistor, 1, {2, 3}, "1k");
  const int fet = f.b.AddPart(kKindNJfet, 1, {1, 0, 3}, "4m");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, fet, 2);
  ASSERT_TRUE(f.Rebuild());
  ASSERT_NE(std::find(f.lines.begin(), f.lines.end(), "fjn31 1 0 3 0 4.000000000000000e-03"),
            f.lines.end());
  const std::vector<std::string> copy = f.CopyLines();
  EXPECT_NE(std::find(copy.begin(), copy.end(), "fjn31 1 3 0 -2 -2 -2 -2 -2 -2 -2 0 0.004"),
            copy.end());
  EXPECT_EQ(f.frq.Model().Tables.Fet[1].Swapped, 1);
  const ElementRecord& t = f.frq.Model().Transistors[0];
  EXPECT_EQ((std::array<int32_t, 3>{t.Nodes[0], t.Nodes[1], t.Nodes[2]}),
            (std::array<int32_t, 3>{1, 2, 0}));
}

// Impedance mode: ground and the input node become free nodes a and b, the
// test element "z0" and its 1-ohm feed "rz" join; a resistor from the
// channel to ground reads as its resistance.
TEST(AcPreparationTest, ImpedanceModeRelabelsGroundAndAddsTheTest) {
  FrqBench f;
  f.settings.ImpedanceMode = true;
  const int r = f.b.AddPart(kKindResistor, 1, {1, 0}, "4.7k");
  f.b.AddPart(kKindCapacitor, 1, {1, 2}, "1u");
  f.b.AddPart(kKindResistor, 2, {2, 0}, "1k");
  f.b.AddGround();
  f.InputOnNoNet();
  f.Probe(1, r, 0);
  ASSERT_TRUE(f.Rebuild());
  const AcModel& m = f.frq.Model();
  // Nodes 1 and 2 of the circuit; a = 3 takes node 1, b = 4 the ground.
  EXPECT_EQ(GeneralRows(m),
            (Rows{"rr1 3 4 0.000212766", "cc1 3 2 1e-06", "rr2 2 4 0.001", "rz 1 4 1"}));
  EXPECT_EQ(m.ProbeNodes, (Probes{1, 3, 0, 0, 0}));
  const ElementRecord* test = f.Active("z0");
  ASSERT_NE(test, nullptr);
  EXPECT_EQ((std::array<int32_t, 3>{test->Nodes[0], test->Nodes[1], test->Nodes[2]}),
            (std::array<int32_t, 3>{4, 0, 4}));
  EXPECT_EQ(f.frq.TargetImpedanceProbe(1), (4 << 16) | 3);
  EXPECT_EQ(f.frq.TargetImpedanceProbe(2), 0);

  // At DC the capacitor is open: 4.7k; at high frequency 4.7k || 1k.
  f.settings.StartExponent = -3;
  f.settings.StopExponent = 8;
  ASSERT_TRUE(f.frq.StartSweep(f.settings, 11));
  struct Sink : FrqPlotSink {
    void PlotPoint(const FrqSolvedPoint& p) override {
      z.emplace_back(p.Re[p.ProbeNodes[1]], p.Im[p.ProbeNodes[1]]);
    }
    std::vector<std::complex<double>> z;
  } sink;
  while (f.frq.SweepBatch(f.settings, sink)) {
  }
  ASSERT_EQ(sink.z.size(), 12u);
  for (size_t i = 0; i < sink.z.size(); ++i) {
    const double w = 2 * 3.14159265358979323846 * std::pow(10.0, -3.0 + static_cast<double>(i));
    const std::complex<double> branch = 1000.0 + 1.0 / std::complex<double>(0.0, w * 1e-6);
    const std::complex<double> z = 4700.0 * branch / (4700.0 + branch);
    EXPECT_NEAR(std::abs(sink.z[i] / z - 1.0), 0.0, 1e-9) << i;
  }
}

TEST(AcPreparationTest, AResistorsImpedanceIsItsResistance) {
  FrqBench f;
  f.settings.ImpedanceMode = true;
  const int r = f.b.AddPart(kKindResistor, 1, {1, 0}, "2.2k");
  f.b.AddGround();
  f.InputOnNoNet();
  f.Probe(1, r, 0);
  ASSERT_TRUE(f.Rebuild());
  for (const double hz : {1e-3, 1e3, 1e9}) {
    const int code = f.frq.TargetImpedanceProbe(1);
    ASSERT_TRUE(f.frq.SolveAt(hz));
    const std::complex<double> z(-f.frq.SolutionRe()[code >> 16], -f.frq.SolutionIm()[code >> 16]);
    EXPECT_NEAR(std::abs(z - 2200.0), 0.0, 1e-9) << hz;
  }
}

// A change whose operating point cannot be found keeps the previous line
// copy and small-signal values; the gates keep the gains of their pre-pass.
TEST(AcPreparationTest, WithoutOperatingPointThePreviousModelStays) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  const int c = f.b.AddPart(kKindCapacitor, 1, {2, 0}, "1u");
  f.b.AddPart(kKindResistor, 2, {3, 0}, "1k");
  f.b.AddPart(kKindAnd, 1, {3, 3, 4}, "0");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, c, 0);
  ASSERT_TRUE(f.Rebuild());
  const std::vector<std::string> before = f.CopyLines();
  const std::complex<double> h = f.At(100.0, 1);
  EXPECT_EQ(f.frq.Model().Tables.Gate[1].Weight[0], 0.0);

  // The change: three inverters of high gain in a ring, which has no
  // stable operating point (as lines: the engine finds its way out of the
  // rings the builder numbers).
  for (int m : {2, 3, 4}) f.b.model.LogicParams[m - 1] = NewLogicParams();
  for (int m : {2, 3, 4}) f.b.model.LogicParams[m - 1][LogicParam::GAIN] = 1e6;
  RawCircuit changed(
      {"mn2 1 2 0 0", "mn3 2 3 0 0", "mn4 3 1 0 0", "ee1 4 0 0 1", "ma1 5 5 6 0 0", ".fout 4 0"});
  EXPECT_FALSE(f.frq.Rebuild(changed.Circuit(&f.host), f.settings, true));
  EXPECT_FALSE(f.frq.TooLarge());
  EXPECT_EQ(f.CopyLines(), before);
  EXPECT_EQ(f.At(100.0, 1), h);
  const GateGains& g = f.frq.Model().Tables.Gate[1];
  EXPECT_EQ(g.Weight[0], 1.0);
  EXPECT_EQ(g.Weight[2], 1.0);
  EXPECT_DOUBLE_EQ(g.Divisor, 1.0 / 100.0);
}

TEST(AcPreparationTest, WithoutAnyModelThereIsNothingToSweep) {
  FrqBench f;
  for (int m : {1, 2, 3}) f.b.model.LogicParams[m - 1] = NewLogicParams();
  for (int m : {1, 2, 3}) f.b.model.LogicParams[m - 1][LogicParam::GAIN] = 1e6;
  RawCircuit ring(
      {"mn1 1 2 0 0", "mn2 2 3 0 0", "mn3 3 1 0 0", "ee1 4 0 0 1", ".fout 4 0", ".fout 2 1"});
  EXPECT_FALSE(f.frq.Rebuild(ring.Circuit(&f.host), f.settings, true));
  EXPECT_FALSE(f.frq.TooLarge());
  EXPECT_FALSE(f.frq.StartSweep(f.settings, 120));
}

// A circuit the engine refuses (an order past its matrix) has no operating
// point either; it is too large, whatever the previous model was.
TEST(AcPreparationTest, ACircuitTheEngineRefusesIsTooLarge) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  const int r = f.b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, r, 0);
  ASSERT_TRUE(f.Rebuild());
  RawCircuit raw({"ee1 1 0 0 1", "rr1 1 400 0 1000", ".fout 1 0", ".fout 400 1"});
  EXPECT_FALSE(f.frq.Rebuild(raw.Circuit(&f.host), f.settings, true));
  EXPECT_TRUE(f.frq.TooLarge());
  EXPECT_FALSE(f.frq.SolveAt(1000.0));
}

// The light form: the netlist's lines over the copy on the previous
// operating point. A swapped FET's line comes back with its drain and
// source tokens exchanged, and a transformer's DC helper lines do not take
// the place of the line after its block.
TEST(AcPreparationTest, TheLightFormRefreshesTheCopyOnThePreviousPoint) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindDcSupply, 1, {2, 0}, "10");
  f.b.AddPart(kKindResistor, 1, {2, 3}, "1k");
  const int fet = f.b.AddPart(kKindNJfet, 1, {1, 0, 3}, "4m");
  f.b.AddPart(kKindTransformer, 1, {3, 0, 5, 0}, "100m");
  const int load = f.b.AddPart(kKindResistor, 2, {5, 0}, "220");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, fet, 2);
  ASSERT_TRUE(f.Rebuild());
  const std::vector<std::string> full = f.CopyLines();

  f.Probe(1, load, 0);
  EXPECT_TRUE(f.Rebuild(false));
  const std::vector<std::string> light = f.CopyLines();
  ASSERT_EQ(light.size(), full.size());
  const auto fet_line = std::find_if(
      light.begin(), light.end(), [](const std::string& l) { return l.rfind("fjn31 ", 0) == 0; });
  ASSERT_NE(fet_line, light.end());
  EXPECT_EQ(*fet_line, "fjn31 1 3 0 0 4.000000000000000e-03");
  const auto resistor = std::find_if(light.begin(), light.end(),
                                     [](const std::string& l) { return l.rfind("rr2 ", 0) == 0; });
  ASSERT_NE(resistor, light.end());
  EXPECT_EQ(*resistor, "rr2 4 0 0 2.200000000000000e+02");
  // The same model as a full preparation of the same netlist gives.
  ASSERT_NE(f.frq.Model().ProbeNodes[1], 0);
  const std::complex<double> h = f.At(1000.0, 1);
  ASSERT_TRUE(f.Rebuild(true));
  EXPECT_NEAR(std::abs(f.At(1000.0, 1) - h), 0.0, 1e-12);
}

}  // namespace
}  // namespace zb
