// The AC small-signal analysis against ngspice's .ac: TrnAnalysis finds the
// operating point with the analyser's conditions, FrqAnalysis linearises the
// circuit there and solves it at every frequency ngspice wrote, node 1 being
// the input at 1 + 0j (ngspice's "AC 1" source). Gain and phase are compared
// per point.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "crosscheck_models.h"
#include "simulation/frq_analysis.h"
#include "support/ngspice_deck.h"

namespace zb {
namespace {

using test::BjtModel;
using test::MakeRecord;
using test::OpAmpModel;
using test::TrnBench;
using testing_support::Num;
using testing_support::RunNgspice;
using testing_support::SpiceTable;

class AcCrossCheck : public testing_support::NgspiceTest {};

// Linear circuits: the same equations on both sides, the values exact in the
// six digits FrqAnalysis's lines carry; only rounding is left.
constexpr double kLinearDb = 1e-9;
constexpr double kLinearDegrees = 1e-8;
// Circuits with an operating point: it agrees to the Newton solves'
// tolerances (about 1e-7 relative), which the small-signal values follow.
constexpr double kBiasedDb = 1e-5;
constexpr double kBiasedDegrees = 1e-4;
// A FET's channel keeps 1 nS in the operating point; the small-signal model
// takes the channel's own conductance only, while ngspice keeps the 1 nS
// (as a resistor) in both. The gain differs by 1e-9 times the drain's load,
// 2.2e-6 (JFET) and 4.7e-6 (MOS FET) here: 4e-5 dB.
constexpr double kFetDb = 1e-4;
constexpr double kFetDegrees = 2e-4;

std::string Ac(double from, double to, int node) {
  const std::string n = std::to_string(node);
  return "ac dec 10 " + Num(from) + " " + Num(to) + "\nwrdata OUT vr(" + n + ") vi(" + n + ")";
}

// Linearises the bench's solved circuit and hands node `node`'s value and
// ngspice's to `check` at every frequency of its table.
template <class Check>
void ForEachAcPoint(TrnBench& bench, const SpiceTable& spice, int node, Check check) {
  FrqAnalysis frq(bench.Host());
  frq.Linearize(bench.View(), bench.View().ElementCount);
  ASSERT_TRUE(frq.LoadNetlist("cross-check"));
  AcResultView result;
  frq.GetResult(result);
  const std::string n = std::to_string(node);
  for (size_t row = 0; row < spice.Rows.size(); ++row) {
    const double f = spice.Rows[row][0];
    ASSERT_TRUE(frq.SolveAtFrequency(f));
    const std::complex<double> ours(result.RhsRe[node], result.RhsIm[node]);
    const std::complex<double> theirs(spice.At("vr(" + n + ")", row),
                                      spice.At("vi(" + n + ")", row));
    check(f, ours, theirs);
  }
}

// Gain in dB and phase in degrees against ngspice's.
void CompareAc(TrnBench& bench, const SpiceTable& spice, int node, double db_tolerance,
               double degree_tolerance) {
  ForEachAcPoint(bench, spice, node,
                 [&](double f, std::complex<double> ours, std::complex<double> theirs) {
                   const double db = 20 * std::log10(std::abs(ours) / std::abs(theirs));
                   const double degrees = std::arg(ours / theirs) * 180 / std::numbers::pi;
                   EXPECT_NEAR(db, 0.0, db_tolerance) << "f = " << f;
                   EXPECT_NEAR(degrees, 0.0, degree_tolerance) << "f = " << f;
                 });
}

TEST_F(AcCrossCheck, RcLowPass) {
  TrnBench bench;
  ASSERT_TRUE(bench.Load({"ee1 1 0 0 0", "rr1 1 2 0 1000", "cc1 2 0 0 100e-9"}));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice = RunNgspice("V1 1 0 DC 0 AC 1\nR1 1 2 1k\nC1 2 0 100n", Ac(10, 1e6, 2));
  ASSERT_TRUE(spice.has_value());
  CompareAc(bench, *spice, 2, kLinearDb, kLinearDegrees);
}

TEST_F(AcCrossCheck, SeriesRlc) {
  TrnBench bench;
  ASSERT_TRUE(bench.Load({"ee1 1 0 0 0", "rr1 1 2 0 100", "ll1 2 3 0 10e-3", "cc1 3 0 0 1e-6"}));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice =
      RunNgspice("V1 1 0 DC 0 AC 1\nR1 1 2 100\nL1 2 3 10m\nC1 3 0 1u", Ac(10, 1e6, 3));
  ASSERT_TRUE(spice.has_value());
  CompareAc(bench, *spice, 3, kLinearDb, kLinearDegrees);
}

TEST_F(AcCrossCheck, CommonEmitterStageWithCapacitances) {
  TransistorParamRecord q = BjtModel(1);
  q[TransistorParam::CJE] = 20e-12;
  q[TransistorParam::CJC] = 5e-12;
  q[TransistorParam::TF] = 0.5e-9;
  q[TransistorParam::TR] = 20e-9;
  TrnBench bench;
  bench.Model(1, q);
  ASSERT_TRUE(bench.Load({"ee1 1 0 0 0", "rr5 1 6 0 1000", "ev2 5 0 0 12", "cc1 6 2 0 10e-6",
                          "rr1 5 2 0 47000", "rr2 2 0 0 10000", "rr3 5 3 0 4700", "rr4 4 0 0 1000",
                          "cc2 4 0 0 100e-6", "qn1 2 3 4 0 0", "cc1b 2 3 0 0", "cc1e 2 4 0 0",
                          "cc1c 3 0 0 0"}));
  ASSERT_TRUE(bench.SolveDc());
  // TF and TR as in the transient check: ngspice's diffusion charge rides on
  // the transport current.
  const auto spice = RunNgspice(
      "V1 1 0 DC 0 AC 1\nR5 1 6 1k\nVCC 5 0 12\nC1 6 2 10u\nR1 5 2 47k\nR2 2 0 10k\n"
      "RC 5 3 4.7k\nRE 4 0 1k\nCE 4 0 100u\nQ1 3 2 4 QM\n.model QM NPN(IS=" +
          Num(1e-14 * 180.0 / 181.0) +
          " BF=180 BR=4 NF=1 NR=1 CJE=20p CJC=5p VJE=0.75 VJC=0.75 MJE=0.33 MJC=0.33 FC=0.5 TF=" +
          Num(0.5e-9 * 181.0 / 180.0) + " TR=" + Num(20e-9 * 5.0 / 4.0) + ")",
      Ac(10, 1e8, 3));
  ASSERT_TRUE(spice.has_value());
  CompareAc(bench, *spice, 3, kBiasedDb, kBiasedDegrees);
}

TEST_F(AcCrossCheck, JfetCommonSourceStage) {
  TrnBench bench;
  bench.Model(1, MakeRecord<JfetParamRecord>(1, {1e-3, -2.0, 0.01}));
  ASSERT_TRUE(
      bench.Load({"ee1 1 0 0 0", "ev2 5 0 0 15", "cc1 1 2 0 1e-6", "rr1 2 0 0 1e6",
                  "rr2 5 3 0 2200", "rr3 4 0 0 1000", "cc2 4 0 0 100e-6", "fjn31 2 3 4 0 0"}));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice = RunNgspice(
      "V1 1 0 DC 0 AC 1\nVDD 5 0 15\nC1 1 2 1u\nRG 2 0 1meg\nRD 5 3 2.2k\nRS 4 0 1k\n"
      "CS 4 0 100u\nJ1 3 2 4 JM\nRFLOOR 3 4 1e9\n"
      ".model JM NJF(BETA=1e-3 VTO=-2 LAMBDA=0.01 IS=1e-30)",
      Ac(1, 1e6, 3));
  ASSERT_TRUE(spice.has_value());
  CompareAc(bench, *spice, 3, kFetDb, kFetDegrees);
}

TEST_F(AcCrossCheck, MosfetCommonSourceStageWithGateCapacitances) {
  TrnBench bench;
  bench.Model(1, MakeRecord<MosfetParamRecord>(1, {4e-3, 1.5, 0.01, 0, 0, 0, 1e-12, 2e-12, 5e-12}));
  const DiodeParamRecord bulk =
      MakeRecord<DiodeParamRecord>(0, {1e-30, 1.0, 0, 0, 1.0, 0.5, 0.5, 0, 1e12, 1e-10});
  bench.Model(2, bulk);
  bench.Model(3, bulk);
  ASSERT_TRUE(bench.Load({"ee1 1 0 0 0", "rr5 1 7 0 10000", "cc5 7 2 0 1e-6", "ev2 5 0 0 15",
                          "rr1 5 2 0 110000", "rr2 2 0 0 40000", "rr3 5 3 0 4700", "rr4 4 0 0 1000",
                          "cc4 4 0 0 100e-6", "fmn31 2 3 4 0 0", "cc1d 2 3 0 0", "cc1s 2 4 0 0",
                          "dd2d 4 3 0 0", "cc2a 4 3 0 0", "dd3s 4 4 0 0", "cc3a 4 4 0 0"}));
  ASSERT_TRUE(bench.SolveDc());
  const double w = 10e-6;
  const double eps_ox = 3.9 * 8.854214871e-12;
  const auto spice = RunNgspice(
      "V1 1 0 DC 0 AC 1\nR5 1 7 10k\nC5 7 2 1u\nVDD 5 0 15\nR1 5 2 110k\nR2 2 0 40k\n"
      "RD 5 3 4.7k\nRS 4 0 1k\nCS 4 0 100u\nM1 3 2 4 4 MM W=10u L=10u\nRFLOOR 3 4 1e9\n"
      ".model MM NMOS(LEVEL=1 KP=4e-3 VTO=1.5 LAMBDA=0.01 GAMMA=0 CGDO=" +
          Num(1e-12 / w) + " CGSO=" + Num(2e-12 / w) +
          " CGBO=0 TOX=" + Num(eps_ox * w * w / 5e-12) + " IS=1e-30 CBD=0 CBS=0)",
      Ac(10, 1e8, 3));
  ASSERT_TRUE(spice.has_value());
  CompareAc(bench, *spice, 3, kFetDb, kFetDegrees);
}

// The inverting amplifier of gain -10 around an op-amp of open-loop gain
// 1e5; ngspice's op-amp is a VCVS followed by one buffered RC stage per pole.
std::string OpAmpSpice(const std::vector<double>& poles) {
  std::string deck = "V1 1 0 DC 0 AC 1\nR1 1 2 1000\nR2 2 3 10000\nE0 10 0 0 2 1e5\n";
  int node = 10;
  for (size_t i = 0; i < poles.size(); ++i) {
    const double tau = 1.0 / (2 * std::numbers::pi * poles[i]);
    const std::string in = std::to_string(node);
    const std::string mid = std::to_string(node + 1);
    const bool last = i + 1 == poles.size();
    const std::string out = last ? "3" : std::to_string(node + 2);
    deck += "RP" + std::to_string(i) + " " + in + " " + mid + " 1\nCP" + std::to_string(i) + " " +
            mid + " 0 " + Num(tau) + "\nEB" + std::to_string(i) + " " + out + " 0 " + mid +
            " 0 1\n";
    node += 2;
  }
  return deck;
}

TEST_F(AcCrossCheck, InvertingOpAmpWithOneAndWithThreePoles) {
  const std::vector<double> cases[] = {{10.0}, {10.0, 1e5, 1e6}};
  for (const auto& poles : cases) {
    SCOPED_TRACE(poles.size());
    TrnBench bench;
    bench.Model(1, OpAmpModel(1e5, poles[0], poles.size() > 1 ? poles[1] : -1.0,
                              poles.size() > 2 ? poles[2] : -1.0));
    ASSERT_TRUE(
        bench.Load({"ee1 1 0 0 0", "rr1 1 2 0 1000", "rr2 2 3 0 10000", "bb1 2 0 3 -5 -5 0 1e5"}));
    ASSERT_TRUE(bench.SolveDc());
    const auto spice = RunNgspice(OpAmpSpice(poles), Ac(10, 1e7, 3));
    ASSERT_TRUE(spice.has_value());
    CompareAc(bench, *spice, 3, kLinearDb, kLinearDegrees);
  }
}

TEST_F(AcCrossCheck, TransformerRatio) {
  TrnBench bench;
  bench.Model(1, MakeRecord<TransformerParamRecord>(0, {0.0, 10.0, 1.0, 1.0}));
  ASSERT_TRUE(bench.Load({"ee1 1 0 0 0", "t11 1 0 2 0 0 100", "rr1 2 0 0 100"}));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice =
      RunNgspice("V1 1 0 DC 0 AC 1\nL1 1 0 100\nL2 2 0 1\nK1 L1 L2 1\nR1 2 0 100", Ac(1, 1e5, 2));
  ASSERT_TRUE(spice.has_value());
  CompareAc(bench, *spice, 2, kLinearDb, kLinearDegrees);
}

// Small-signal cases that once went wrong, each within 1e-6 of ngspice,
// relative to the complex value: two pins of one element on one net, the
// divider's and power block's derivatives, a closed switch and an adder
// whose inputs share a loaded net.
struct SmallSignalCase {
  const char* name;
  std::vector<std::string> lines;
  std::string deck;
  int node;
  std::vector<double> poles = {};  // an op-amp's (bb1, gain in its line)
  double gain = 0.0;
};

// The complex value within 1e-6 of ngspice's, relative.
void CompareRelative(TrnBench& bench, const SpiceTable& spice, int node) {
  ForEachAcPoint(bench, spice, node,
                 [](double f, std::complex<double> ours, std::complex<double> theirs) {
                   EXPECT_LT(std::abs(ours / theirs - 1.0), 1e-6)
                       << "f = " << f << ": " << ours << " against " << theirs;
                 });
}

TEST_F(AcCrossCheck, FollowerSquarerDividerPowerSwitchAndAdder) {
  const std::vector<double> three_poles{10.0, 2e6, 2e7};
  const SmallSignalCase cases[] = {
      {"follower of gain 10",
       {"ee1 1 0 0 0", "rr1 1 2 0 1000", "bb1 3 2 3 -5 -5 0 10"},
       test::FollowerSpice(10.0, {}),
       3,
       {},
       10.0},
      {"follower of gain 1e5 with three poles",
       {"ee1 1 0 0 0", "rr1 1 2 0 1000", "bb1 3 2 3 -5 -5 0 100000"},
       test::FollowerSpice(1e5, three_poles),
       3,
       three_poles,
       1e5},
      // Node 2 sits at 1.5 V and follows half the input: 2 * 1.5 * 0.5.
      {"squarer",
       {"ev1 1 0 0 3", "rr1 1 2 0 1000", "rr2 2 0 0 1000", "mm1 2 2 3 0 1", "rr3 3 0 0 1000"},
       "V1 1 0 DC 3 AC 1\nR1 1 2 1k\nR2 2 0 1k\nB1 3 0 V=V(2)*V(2)\nR3 3 0 1k",
       3},
      // Dividend 3 V following half the input, divisor 4 V following it.
      {"divider",
       {"ev1 1 0 0 4", "rr3 1 4 0 1000", "ev2 7 0 0 2", "rr1 7 6 0 1000", "rr2 1 6 0 1000",
        "mv1 6 4 3 0 1", "rr4 3 0 0 1000"},
       "V1 1 0 DC 4 AC 1\nR3 1 4 1k\nV2 7 0 2\nR1 7 6 1k\nR2 1 6 1k\n"
       "B1 3 0 V=V(6)/V(4)\nR4 3 0 1k",
       3},
      // Base 2 V following half the input, exponent 3 V following it.
      {"power",
       {"ev1 1 0 0 3", "rr3 1 4 0 1000", "ev2 7 0 0 1", "rr1 7 6 0 1000", "rr2 1 6 0 1000",
        "mp1 6 4 3 0 1", "rr4 3 0 0 1000"},
       "V1 1 0 DC 3 AC 1\nR3 1 4 1k\nV2 7 0 1\nR1 7 6 1k\nR2 1 6 1k\n"
       "B1 3 0 V=pow(abs(V(6)),V(4))\nR4 3 0 1k",
       3},
      {"closed switch",
       {"ee1 1 0 0 0", "rr1 1 2 0 1000", "s11a1 2 3 1 0", "rr2 3 0 0 1000", "cc1 3 0 0 100e-9"},
       "V1 1 0 DC 0 AC 1\nR1 1 2 1k\nVS 2 3 0\nR2 3 0 1k\nC1 3 0 100n",
       3},
      {"adder into 1 kOhm",
       {"ee1 1 0 0 0", "rr1 1 2 0 1000", "rr2 2 0 0 1000", "md1 2 2 3 0 1", "rr3 3 0 0 1000"},
       "V1 1 0 DC 0 AC 1\nR1 1 2 1k\nR2 2 0 1k\nB1 3 0 V=V(2)+V(2)\nR3 3 0 1k",
       3},
  };
  for (const SmallSignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    TrnBench bench;
    if (c.gain > 0.0) {
      bench.Model(1, OpAmpModel(c.gain, c.poles.empty() ? -1.0 : c.poles[0],
                                c.poles.size() > 1 ? c.poles[1] : -1.0,
                                c.poles.size() > 2 ? c.poles[2] : -1.0));
    }
    ASSERT_TRUE(bench.Load(c.lines));
    ASSERT_TRUE(bench.SolveDc());
    const auto spice = RunNgspice(c.deck, Ac(10, 1e7, c.node));
    ASSERT_TRUE(spice.has_value());
    CompareRelative(bench, *spice, c.node);
  }
}

}  // namespace
}  // namespace zb
