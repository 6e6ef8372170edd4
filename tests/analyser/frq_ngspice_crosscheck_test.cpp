// The analyser's AC model against ngspice's .ac, on circuits drawn with the
// netlist builder: gain and phase at every frequency ngspice wrote, node 1
// being the input at 1 + 0j (ngspice's "AC 1" source), and in impedance
// mode the probe's impedance against V/I of a 1 A AC source.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "frq_bench.h"
#include "simulation/crosscheck_models.h"
#include "support/ngspice_deck.h"

namespace zb {
namespace {

using test::FrqBench;
using testing_support::Num;
using testing_support::RunNgspice;
using testing_support::SpiceTable;

class FrqCrossCheck : public testing_support::NgspiceTest {};

// Linear circuits: both sides solve the same equations from the netlist's
// fifteen digits.
constexpr double kLinearDb = 1e-9;
constexpr double kLinearDegrees = 1e-8;
// A transistor stage: the operating points agree to the Newton solves'
// tolerances, which the small-signal values follow.
constexpr double kBiasedDb = 1e-5;
constexpr double kBiasedDegrees = 1e-4;

std::string Ac(double from, double to, const std::string& vector) {
  return "ac dec 10 " + Num(from) + " " + Num(to) + "\nwrdata OUT vr(" + vector + ") vi(" + vector +
         ")";
}

// Channel 1's solution against ngspice's node `vector` at every frequency.
void Compare(FrqBench& f, const SpiceTable& spice, const std::string& vector, double db,
             double degrees) {
  for (size_t row = 0; row < spice.Rows.size(); ++row) {
    const double hz = spice.Rows[row][0];
    std::complex<double> ours;
    if (f.settings.ImpedanceMode) {
      const int code = f.frq.TargetImpedanceProbe(1);
      ASSERT_TRUE(f.frq.SolveAt(hz));
      ours = -std::complex<double>(f.frq.SolutionRe()[code >> 16], f.frq.SolutionIm()[code >> 16]);
    } else {
      ours = f.At(hz, 1);
    }
    const std::complex<double> theirs(spice.At("vr(" + vector + ")", row),
                                      spice.At("vi(" + vector + ")", row));
    EXPECT_NEAR(20 * std::log10(std::abs(ours) / std::abs(theirs)), 0.0, db) << "f = " << hz;
    EXPECT_NEAR(std::arg(ours / theirs) * 180 / std::numbers::pi, 0.0, degrees) << "f = " << hz;
  }
}

TEST_F(FrqCrossCheck, RcLowPass) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  const int c = f.b.AddPart(kKindCapacitor, 1, {2, 0}, "100n");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, c, 0);
  ASSERT_TRUE(f.Rebuild());
  const auto spice = RunNgspice("V1 1 0 DC 0 AC 1\nR1 1 2 1k\nC1 2 0 100n", Ac(10, 1e6, "2"));
  ASSERT_TRUE(spice.has_value());
  Compare(f, *spice, "2", kLinearDb, kLinearDegrees);
}

TEST_F(FrqCrossCheck, SeriesRlc) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 2}, "100");
  f.b.AddPart(kKindCoil, 1, {2, 3}, "10m");
  const int c = f.b.AddPart(kKindCapacitor, 1, {3, 0}, "1u");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, c, 0);
  ASSERT_TRUE(f.Rebuild());
  const auto spice =
      RunNgspice("V1 1 0 DC 0 AC 1\nR1 1 2 100\nL1 2 3 10m\nC1 3 0 1u", Ac(10, 1e6, "3"));
  ASSERT_TRUE(spice.has_value());
  Compare(f, *spice, "3", kLinearDb, kLinearDegrees);
}

TEST_F(FrqCrossCheck, CommonEmitterStage) {
  FrqBench f;
  TransistorParamRecord q = test::BjtModel(1);
  q[TransistorParam::CJE] = 20e-12;
  q[TransistorParam::CJC] = 5e-12;
  q[TransistorParam::TF] = 0.5e-9;
  q[TransistorParam::TR] = 20e-9;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 5, {1, 6}, "1k");
  f.b.AddPart(kKindDcSupply, 1, {5, 0}, "12");
  f.b.AddPart(kKindCapacitor, 1, {6, 2}, "10u");
  f.b.AddPart(kKindResistor, 1, {5, 2}, "47k");
  f.b.AddPart(kKindResistor, 2, {2, 0}, "10k");
  f.b.AddPart(kKindResistor, 3, {5, 3}, "4.7k");
  f.b.AddPart(kKindResistor, 4, {4, 0}, "1k");
  f.b.AddPart(kKindCapacitor, 2, {4, 0}, "100u");
  const int t = f.b.AddPart(kKindNpn, 1, {2, 3, 4}, "180");
  f.b.model.TransistorParams[0] = q;
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, t, 1);
  ASSERT_TRUE(f.Rebuild());
  // TF and TR as in the engine's own check: ngspice's diffusion charge rides
  // on the transport current.
  const auto spice = RunNgspice(
      "V1 1 0 DC 0 AC 1\nR5 1 6 1k\nVCC 5 0 12\nC1 6 2 10u\nR1 5 2 47k\nR2 2 0 10k\n"
      "RC 5 3 4.7k\nRE 4 0 1k\nCE 4 0 100u\nQ1 3 2 4 QM\n.model QM NPN(IS=" +
          Num(1e-14 * 180.0 / 181.0) +
          " BF=180 BR=4 NF=1 NR=1 CJE=20p CJC=5p VJE=0.75 VJC=0.75 MJE=0.33 MJC=0.33 FC=0.5 TF=" +
          Num(0.5e-9 * 181.0 / 180.0) + " TR=" + Num(20e-9 * 5.0 / 4.0) + ")",
      Ac(10, 1e8, "3"));
  ASSERT_TRUE(spice.has_value());
  Compare(f, *spice, "3", kBiasedDb, kBiasedDegrees);
}

// Gain -10 around an op-amp of open-loop gain 1e5 with one pole at 10 Hz;
// ngspice's op-amp is a VCVS followed by a buffered RC stage.
TEST_F(FrqCrossCheck, InvertingOpAmp) {
  FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  f.b.AddPart(kKindResistor, 2, {2, 3}, "10k");
  const int amp = f.b.AddPart(kKindOpAmp, 1, {2, 0, 3}, "100k");
  f.b.model.OpAmpParams[0] = test::OpAmpModel(1e5, 10.0);
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, amp, 2);
  ASSERT_TRUE(f.Rebuild());
  const double tau = 1.0 / (2 * std::numbers::pi * 10.0);
  const auto spice = RunNgspice(
      "V1 1 0 DC 0 AC 1\nR1 1 2 1000\nR2 2 3 10000\nE0 10 0 0 2 1e5\nRP 10 11 1\nCP 11 0 " +
          Num(tau) + "\nEB 3 0 11 0 1\n",
      Ac(10, 1e7, "3"));
  ASSERT_TRUE(spice.has_value());
  Compare(f, *spice, "3", kLinearDb, kLinearDegrees);
}

// 100 ohm in series with 10 mH parallel to 1 uF: the probe's impedance to
// ground, V/I of a 1 A AC source on ngspice's side.
TEST_F(FrqCrossCheck, ImpedanceOfASeriesAndParallelNetwork) {
  FrqBench f;
  f.settings.ImpedanceMode = true;
  const int r = f.b.AddPart(kKindResistor, 1, {1, 2}, "100");
  f.b.AddPart(kKindCoil, 1, {2, 0}, "10m");
  f.b.AddPart(kKindCapacitor, 1, {2, 0}, "1u");
  f.b.AddGround();
  f.InputOnNoNet();
  f.Probe(1, r, 0);
  ASSERT_TRUE(f.Rebuild());
  const auto spice =
      RunNgspice("I1 0 1 DC 0 AC 1\nR1 1 2 100\nL1 2 0 10m\nC1 2 0 1u", Ac(10, 1e6, "1"));
  ASSERT_TRUE(spice.has_value());
  Compare(f, *spice, "1", 1e-8, 1e-7);
}

// Small-signal cases that once went wrong, each within 1e-6 of ngspice,
// relative to the complex value: two pins of one element on one net, the
// divider's and power block's derivatives, a closed switch and an adder
// whose inputs share a loaded net. Biased circuits put the generator on a
// DC supply (ngspice's "DC x AC 1" source).
void CompareRelative(FrqBench& f, const SpiceTable& spice, const std::string& vector) {
  for (size_t row = 0; row < spice.Rows.size(); ++row) {
    const double hz = spice.Rows[row][0];
    const std::complex<double> ours = f.At(hz, 1);
    const std::complex<double> theirs(spice.At("vr(" + vector + ")", row),
                                      spice.At("vi(" + vector + ")", row));
    EXPECT_LT(std::abs(ours / theirs - 1.0), 1e-6)
        << "f = " << hz << ": " << ours << " against " << theirs;
  }
}

// The generator on node 1, on top of a DC supply of `bias` volts when not 0.
int InputAt(FrqBench& f, double bias) {
  if (bias == 0.0) return f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindDcSupply, 9, {5, 0}, Num(bias));
  return f.b.AddPart(kKindGenerator, 1, {1, 5}, "sin 0 0 1k 1");
}

TEST_F(FrqCrossCheck, FollowersOfGain10And1e5WithThreePoles) {
  const std::vector<double> cases[] = {{}, {10.0, 2e6, 2e7}};
  for (const auto& poles : cases) {
    const double gain = poles.empty() ? 10.0 : 1e5;
    SCOPED_TRACE(gain);
    FrqBench f;
    const int gen = InputAt(f, 0.0);
    f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
    const int amp = f.b.AddPart(kKindOpAmp, 1, {3, 2, 3}, Num(gain));
    f.b.model.OpAmpParams[0] =
        test::OpAmpModel(gain, poles.empty() ? -1.0 : poles[0], poles.empty() ? -1.0 : poles[1],
                         poles.empty() ? -1.0 : poles[2]);
    f.b.AddGround();
    f.Probe(0, gen, 0);
    f.Probe(1, amp, 2);
    ASSERT_TRUE(f.Rebuild());
    const auto spice = RunNgspice(test::FollowerSpice(gain, poles), Ac(10, 1e7, "3"));
    ASSERT_TRUE(spice.has_value());
    CompareRelative(f, *spice, "3");
  }
}

TEST_F(FrqCrossCheck, SquarerDividerPowerSwitchAndAdder) {
  struct Case {
    const char* name;
    PartKind kind;  // the element under test, on nodes 6 and 4 (or 2) with output 3
    double bias;
    std::string deck;
  };
  const Case cases[] = {
      // Node 2 sits at 1.5 V and follows half the input: 2 * 1.5 * 0.5.
      {"squarer", kKindMultiplier, 3.0,
       "V1 1 0 DC 3 AC 1\nR1 1 2 1k\nR2 2 0 1k\nB1 3 0 V=V(2)*V(2)\nR3 3 0 1k"},
      {"adder into 1 kOhm", kKindAdder, 0.0,
       "V1 1 0 DC 0 AC 1\nR1 1 2 1k\nR2 2 0 1k\nB1 3 0 V=V(2)+V(2)\nR3 3 0 1k"},
      // Dividend 3 V following half the input, divisor 4 V following it.
      {"divider", kKindDivider, 4.0,
       "V1 1 0 DC 4 AC 1\nR3 1 4 1k\nV2 7 0 2\nR1 7 6 1k\nR2 1 6 1k\n"
       "B1 3 0 V=V(6)/V(4)\nR4 3 0 1k"},
      // Base 2 V following half the input, exponent 3 V following it.
      {"power", kKindPower, 3.0,
       "V1 1 0 DC 3 AC 1\nR3 1 4 1k\nV2 7 0 1\nR1 7 6 1k\nR2 1 6 1k\n"
       "B1 3 0 V=pow(abs(V(6)),V(4))\nR4 3 0 1k"},
      {"closed switch", kKindSwitch, 0.0,
       "V1 1 0 DC 0 AC 1\nR1 1 2 1k\nVS 2 3 0\nR2 3 0 1k\nC1 3 0 100n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrqBench f;
    const int gen = InputAt(f, c.bias);
    int probed = -1;
    if (c.kind == kKindMultiplier || c.kind == kKindAdder) {
      f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
      f.b.AddPart(kKindResistor, 2, {2, 0}, "1k");
      probed = f.b.AddPart(c.kind, 1, {2, 2, 3}, "1.0");
      f.b.AddPart(kKindResistor, 3, {3, 0}, "1k");
    } else if (c.kind == kKindSwitch) {
      f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
      f.b.AddPart(c.kind, 1, {2, 3}, "0 1", 1);
      probed = f.b.AddPart(kKindResistor, 2, {3, 0}, "1k");
      f.b.AddPart(kKindCapacitor, 1, {3, 0}, "100n");
    } else {
      f.b.AddPart(kKindResistor, 3, {1, 4}, "1k");
      f.b.AddPart(kKindDcSupply, 2, {7, 0}, c.kind == kKindDivider ? "2" : "1");
      f.b.AddPart(kKindResistor, 1, {7, 6}, "1k");
      f.b.AddPart(kKindResistor, 2, {1, 6}, "1k");
      probed = f.b.AddPart(c.kind, 1, {6, 4, 3}, "1.0");
      f.b.AddPart(kKindResistor, 4, {3, 0}, "1k");
    }
    f.b.AddGround();
    f.Probe(0, gen, 0);
    f.Probe(1, probed, c.kind == kKindSwitch ? 0 : 2);
    ASSERT_TRUE(f.Rebuild());
    const auto spice = RunNgspice(c.deck, Ac(10, 1e7, "3"));
    ASSERT_TRUE(spice.has_value());
    CompareRelative(f, *spice, "3");
  }
}

}  // namespace
}  // namespace zb
