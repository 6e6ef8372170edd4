// The transient engine against ngspice: TrnAnalysis is stepped as its callers
// step it (the operating point, then SetCondition at a fixed step and one
// Solve per step) and its waveforms are compared with ngspice's backward
// Euler (gear, maxord 1) at the same maximum step.
//
// Step i of ours is taken at source time (i - 1) h: the first step after the
// operating point restarts the waveforms from 0. ngspice is made to take the
// same steps (see Tran and kBackwardEuler) and its sources start after its
// first, shorter steps, so both integrate the same equations on the same
// grid. What is left is named at each tolerance: the Newton solves' own
// tolerances where the models agree (ngspice's reltol 1e-7, our ladder's
// 1e-8 to 1e-7 V rungs), and where they do not, the difference measured and
// why it has that size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crosscheck_models.h"
#include "support/ngspice_deck.h"

namespace zb {
namespace {

using test::BjtModel;
using test::DiodeModel;
using test::MakeRecord;
using test::OpAmpModel;
using test::TrnBench;
using testing_support::Num;
using testing_support::RunNgspice;
using testing_support::SpiceTable;

class TransientCrossCheck : public testing_support::NgspiceTest {};

// Where the models agree: the Newton solves' tolerances, amplified by at
// most the circuits' gains.
constexpr double kSolveTolerance = 1e-6;

// Steps the bench `steps` times at `h` and compares node `node` every
// `every` steps with ngspice's column at time (i - 1 + shift) h.
void CompareWaveform(TrnBench& bench, const SpiceTable& spice, const std::string& column, int node,
                     double h, int steps, int every, int shift, double tolerance) {
  for (int i = 1; i <= steps; ++i) {
    ASSERT_TRUE(bench.Step(h)) << "step " << i;
    if (i % every != 0) continue;
    const double t = (i - 1 + shift) * h;
    EXPECT_NEAR(bench.V(node), spice.Interpolate(column, t), tolerance) << "t = " << t;
  }
}

// ngspice starts with a step of a hundredth of the print step and doubles it
// up to the maximum; with a print step of 100/128 h its first steps end
// exactly at h, and from there on it steps on our grid.
std::string Tran(double h, double stop, const std::string& vectors) {
  return "tran " + Num(h * 100.0 / 128.0) + " " + Num(stop) + " 0 " + Num(h) + "\nwrdata OUT " +
         vectors;
}

// Backward Euler, with the truncation-error control that would shorten the
// steps below h switched off and room for a hard step's iterations.
constexpr const char* kBackwardEuler = "\n.options method=gear maxord=1 trtol=1e9 itl4=100";

// A sine source at node 1 that starts ten steps into the run: ngspice's
// first, shorter steps then fall where both sources are still 0.
std::vector<std::string> Sine(double amplitude, double f, double h) {
  return {"ee1 1 0 0 " + Num(amplitude), ".sin ee1 " + Num(10 * h) + " " + Num(f) + " 0 0"};
}
std::string SineSpice(double amplitude, double f, double h) {
  return "V1 1 0 SIN(0 " + Num(amplitude) + " " + Num(f) + " " + Num(10 * h) + ")\n";
}

// Lines after the source's.
std::vector<std::string> With(std::vector<std::string> source, std::vector<std::string> rest) {
  source.insert(source.end(), rest.begin(), rest.end());
  return source;
}

TEST_F(TransientCrossCheck, RcCharge) {
  const double h = 1e-6;
  TrnBench bench;
  ASSERT_TRUE(
      bench.Load({"ee1 1 0 0 5", ".pulse ee1 0 1 0 0", "rr1 1 2 0 1000", "cc1 2 0 0 1e-6"}));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice = RunNgspice(
      "V1 1 0 PULSE(0 5 0 1n 1n 1 2)\nR1 1 2 1000\nC1 2 0 1u" + std::string(kBackwardEuler),
      Tran(h, 3e-3, "v(2)"));
  ASSERT_TRUE(spice.has_value());
  // The 1 ns edge: ngspice steps finer across it. One backward-Euler step's
  // error at h/RC = 1e-3, 5 V (h/RC)^2 / 2 = 2.5 uV, bounds what that can
  // change (2.5e-7 V seen).
  CompareWaveform(bench, *spice, "v(2)", 2, h, 3000, 1, 1, 5e-6);
}

TEST_F(TransientCrossCheck, HalfWaveRectifierWithReservoir) {
  const double h = 2e-5;
  TrnBench bench;
  bench.Model(1, DiodeModel(49.5210623));
  ASSERT_TRUE(
      bench.Load(With(Sine(10, 50, h), {"dd1 1 2 0 0", "rr1 2 0 0 1000", "cc1 2 0 0 100e-6"})));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice = RunNgspice(
      SineSpice(10, 50, h) + "D1 1 2 DM\nR1 2 0 1000\nC1 2 0 100u\n.model DM D(IS=1e-14 N=1)" +
          kBackwardEuler,
      Tran(h, 60e-3, "v(2)"));
  ASSERT_TRUE(spice.has_value());
  CompareWaveform(bench, *spice, "v(2)", 2, h, 3000, 10, 0, kSolveTolerance);
}

// The common-emitter stage of the bias test, fed a 10 mV sine through a
// coupling capacitor, emitter bypassed: about 50 dB of gain.
const char* kCeStage[] = {"ev2 5 0 0 12",     "cc1 1 2 0 10e-6", "rr1 5 2 0 47000",
                          "rr2 2 0 0 10000",  "rr3 5 3 0 4700",  "rr4 4 0 0 1000",
                          "cc2 4 0 0 100e-6", "qn1 2 3 4 0 0"};
const char* kCeStageSpice =
    "VCC 5 0 12\nC1 1 2 10u\nR1 5 2 47k\nR2 2 0 10k\nRC 5 3 4.7k\nRE 4 0 1k\nCE 4 0 100u\n"
    "Q1 3 2 4 QM\n";

std::string BjtSpiceModel(const std::string& extra = "") {
  return ".model QM NPN(IS=" + Num(1e-14 * 180.0 / 181.0) + " BF=180 BR=4 NF=1 NR=1" + extra + ")";
}

TEST_F(TransientCrossCheck, CommonEmitterStageWithASineInput) {
  const double h = 1e-6;
  TrnBench bench;
  bench.Model(1, BjtModel(1));
  std::vector<std::string> lines = Sine(0.01, 1000, h);
  lines.insert(lines.end(), std::begin(kCeStage), std::end(kCeStage));
  ASSERT_TRUE(bench.Load(lines));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice =
      RunNgspice(SineSpice(0.01, 1000, h) + kCeStageSpice + BjtSpiceModel() + kBackwardEuler,
                 Tran(h, 3e-3, "v(3)"));
  ASSERT_TRUE(spice.has_value());
  CompareWaveform(bench, *spice, "v(3)", 3, h, 3000, 10, 0, kSolveTolerance);
}

TEST_F(TransientCrossCheck, InvertingOpAmpAtOneKilohertz) {
  const double h = 2e-7;
  TrnBench bench;
  bench.Model(1, OpAmpModel(10000.0, 100.0));
  ASSERT_TRUE(bench.Load(
      With(Sine(0.5, 1000, h), {"rr1 1 2 0 1000", "rr2 2 3 0 10000", "bb1 2 0 3 -5 -5 0 10000"})));
  ASSERT_TRUE(bench.SolveDc());
  const double tau = 1.0 / (2.0 * M_PI * 100.0);
  const auto spice = RunNgspice(SineSpice(0.5, 1000, h) +
                                    "R1 1 2 1000\nR2 2 3 10000\n"
                                    "E1 4 0 0 2 10000\nRP 4 5 1\nCP 5 0 " +
                                    Num(tau) + "\nE2 3 0 5 0 1" + kBackwardEuler,
                                Tran(h, 1e-3, "v(3)"));
  ASSERT_TRUE(spice.has_value());
  CompareWaveform(bench, *spice, "v(3)", 3, h, 5000, 50, 0, kSolveTolerance);
}

TEST_F(TransientCrossCheck, DiodeJunctionAndDiffusionCapacitance) {
  const double h = 2e-10;
  TrnBench bench;
  bench.Model(1, DiodeModel(100.0, 1e-10, 1.0, 10e-12, 10e-9));
  ASSERT_TRUE(bench.Load(With(Sine(2, 1e6, h), {"rr1 1 2 0 1000", "dd1 2 0 0 0", "cc1 2 0 0 0"})));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice =
      RunNgspice(SineSpice(2, 1e6, h) +
                     "R1 1 2 1000\nD1 2 0 DM\n"
                     ".model DM D(IS=1e-14 N=1 CJO=10p VJ=1 M=0.5 FC=0.5 TT=10n BV=100 IBV=1e-10)" +
                     std::string(kBackwardEuler),
                 Tran(h, 3e-6, "v(2)"));
  ASSERT_TRUE(spice.has_value());
  // ngspice integrates the junction's charge, we its capacitance at the
  // step's start times the voltage step, as the capacitor routine does. Per
  // step the two differ by about C' dv^2 / 2, first order in h over a
  // period: 0.7 mV at h = 0.2 ns, 3 mV at 1 ns.
  CompareWaveform(bench, *spice, "v(2)", 2, h, 15000, 25, 0, 1.5e-3);
}

// Two junctions facing each other behind a sine: the node between them is
// reached by nothing else, so with both off only their leakage and the
// conductance across each (1e-12 S on both sides: ngspice's gmin) hold it.
// It follows ngspice on every step: what is left is ngspice's own step
// control at the edges where the node turns (it halves a step there), a
// few tens of millivolts.
TEST_F(TransientCrossCheck, NodeBetweenJunctionsFacingEachOther) {
  const double h = 1e-5;
  const struct {
    const char* what;
    double amplitude;
    std::vector<std::string> lines;
    std::string spice;
    double bv;
  } cases[] = {
      {"cathodes joined, 1 kohm",
       5.0,
       {"rr1 1 2 0 1000", "dd1 2 3 0 0", "dd2 0 3 0 0"},
       "R1 1 2 1000\nD1 2 3 DM\nD2 0 3 DM\n",
       100.0},
      {"Zener diodes' anodes joined, 100 ohm",
       9.0,
       {"rr1 1 2 0 100", "dz1 3 2 0 0", "dz2 3 0 0 0"},
       "R1 1 2 100\nD1 3 2 DM\nD2 3 0 DM\n",
       5.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrnBench bench;
    for (int d : {1, 2}) bench.Model(d, DiodeModel(c.bv));
    ASSERT_TRUE(bench.Load(With(Sine(c.amplitude, 1000, h), c.lines)));
    ASSERT_TRUE(bench.SolveDc());
    const auto spice = RunNgspice(SineSpice(c.amplitude, 1000, h) + c.spice +
                                      ".model DM D(IS=1e-14 N=1 BV=" + Num(c.bv) +
                                      " IBV=1e-10)\n.options gmin=1e-12" + kBackwardEuler,
                                  Tran(h, 3e-3, "v(3)"));
    ASSERT_TRUE(spice.has_value());
    CompareWaveform(bench, *spice, "v(3)", 3, h, 300, 1, 0, 0.06);
  }
}

TEST_F(TransientCrossCheck, TransistorCapacitancesAtOneHundredKilohertz) {
  // The stage behind 1 k of source resistance: the collector-base
  // capacitance, multiplied by the gain, and the diffusion capacitance set
  // the input pole near 100 kHz.
  const double h = 1e-8;
  TransistorParamRecord q = BjtModel(1);
  q[TransistorParam::CJE] = 20e-12;
  q[TransistorParam::CJC] = 5e-12;
  q[TransistorParam::TF] = 0.5e-9;
  q[TransistorParam::TR] = 20e-9;
  TrnBench bench;
  bench.Model(1, q);
  const std::vector<std::string> lines =
      With(Sine(0.005, 1e5, h),
           {"rr5 1 6 0 1000", "ev2 5 0 0 12", "cc1 6 2 0 10e-6", "rr1 5 2 0 47000",
            "rr2 2 0 0 10000", "rr3 5 3 0 4700", "rr4 4 0 0 1000", "cc2 4 0 0 100e-6",
            "qn1 2 3 4 0 0", "cc1b 2 3 0 0", "cc1e 2 4 0 0", "cc1c 3 0 0 0"});
  ASSERT_TRUE(bench.Load(lines));
  ASSERT_TRUE(bench.SolveDc());
  // ngspice's diffusion charge is TF times the transport current, whose
  // saturation current is IS BF/(BF + 1); ours is TF times the emitter
  // junction's. The same capacitance needs TF (BF + 1)/BF there, and TR
  // (BR + 1)/BR on the collector side.
  const std::string caps = " CJE=20p CJC=5p VJE=0.75 VJC=0.75 MJE=0.33 MJC=0.33 FC=0.5 TF=" +
                           Num(0.5e-9 * 181.0 / 180.0) + " TR=" + Num(20e-9 * 5.0 / 4.0);
  const auto spice = RunNgspice(SineSpice(0.005, 1e5, h) +
                                    "R5 1 6 1k\nVCC 5 0 12\nC1 6 2 10u\nR1 5 2 47k\nR2 2 0 10k\n"
                                    "RC 5 3 4.7k\nRE 4 0 1k\nCE 4 0 100u\nQ1 3 2 4 QM\n" +
                                    BjtSpiceModel(caps) + kBackwardEuler,
                                Tran(h, 30e-6, "v(3)"));
  ASSERT_TRUE(spice.has_value());
  // Charge against capacitance times voltage step, as for the diode: 58 uV
  // of a 0.5 V swing at h = 10 ns, halving with h.
  CompareWaveform(bench, *spice, "v(3)", 3, h, 3000, 10, 0, 1.5e-4);
}

// An N-channel MOS FET with gate capacitances, written as the netlist
// builder writes it: the FET, its two gate capacitors, then the bulk diodes
// (here without current or capacitance) with their capacitors.
std::vector<std::string> MosWithAux(const std::string& fet, int g, int d, int s) {
  const std::string gs = std::to_string(g), ds = std::to_string(d), ss = std::to_string(s);
  return {fet + " " + gs + " " + ds + " " + ss + " 0 0",
          "cc1d " + gs + " " + ds + " 0 0",
          "cc1s " + gs + " " + ss + " 0 0",
          "dd2d " + ss + " " + ds + " 0 0",
          "cc2a " + ss + " " + ds + " 0 0",
          "dd3s " + ss + " " + ss + " 0 0",
          "cc3a " + ss + " " + ss + " 0 0"};
}

// KP 4e-3, VTO 1.5, LAMBDA 0.01, with the gate-drain and gate-source
// overlaps and the oxide capacitance (CGB) given.
MosfetParamRecord MosModel(double cgd, double cgs, double cgb) {
  return MakeRecord<MosfetParamRecord>(1, {4e-3, 1.5, 0.01, 0, 0, 0, cgd, cgs, cgb});
}

// The same in ngspice's level 1 at W = L = 10 um: the overlaps per metre of
// width, the oxide thickness that makes Cox W L = CGB, no bulk junctions.
std::string MosSpiceModel(double cgd, double cgs, double cgb) {
  const double w = 10e-6;
  const double eps_ox = 3.9 * 8.854214871e-12;
  return ".model MM NMOS(LEVEL=1 KP=4e-3 VTO=1.5 LAMBDA=0.01 GAMMA=0 CGDO=" + Num(cgd / w) +
         " CGSO=" + Num(cgs / w) + " CGBO=0 TOX=" + Num(eps_ox * w * w / cgb) +
         " IS=1e-30 CBD=0 CBS=0)";
}

// Our channel keeps 1 nS between drain and source so that an off FET leaves
// no node floating; ngspice gets it as a resistor.
std::string ChannelFloor(int d, int s) {
  return "RFLOOR " + std::to_string(d) + " " + std::to_string(s) + " 1e9\n";
}

DiodeParamRecord BulkDiode() {
  return MakeRecord<DiodeParamRecord>(0, {1e-30, 1.0, 0, 0, 1.0, 0.5, 0.5, 0, 1e12, 1e-10});
}

TEST_F(TransientCrossCheck, MosGateCapacitancesInACommonSourceStage) {
  // Gate through 10 k from the source, saturated throughout; Cgs + (1 + A)
  // Cgd puts the input pole near 1 MHz.
  const double h = 1e-9;
  TrnBench bench;
  bench.Model(1, MosModel(1e-12, 2e-12, 5e-12));
  bench.Model(2, BulkDiode());
  bench.Model(3, BulkDiode());
  std::vector<std::string> lines =
      With(Sine(0.05, 1e6, h),
           {"rr5 1 7 0 10000", "cc5 7 2 0 1e-6", "ev2 5 0 0 15", "rr1 5 2 0 110000",
            "rr2 2 0 0 40000", "rr3 5 3 0 4700", "rr4 4 0 0 1000", "cc4 4 0 0 100e-6"});
  const auto fet = MosWithAux("fmn31", 2, 3, 4);
  lines.insert(lines.end(), fet.begin(), fet.end());
  ASSERT_TRUE(bench.Load(lines));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice =
      RunNgspice(SineSpice(0.05, 1e6, h) +
                     "R5 1 7 10k\nC5 7 2 1u\nVDD 5 0 15\nR1 5 2 110k\nR2 2 0 40k\n"
                     "RD 5 3 4.7k\nRS 4 0 1k\nCS 4 0 100u\nM1 3 2 4 4 MM W=10u L=10u\n" +
                     ChannelFloor(3, 4) + MosSpiceModel(1e-12, 2e-12, 5e-12) + kBackwardEuler,
                 Tran(h, 3e-6, "v(3) v(2)"));
  ASSERT_TRUE(spice.has_value());
  // Saturated, the capacitances stay put: the models agree.
  CompareWaveform(bench, *spice, "v(3)", 3, h, 3000, 10, 0, kSolveTolerance);
}

TEST_F(TransientCrossCheck, PassTransistorWhoseDrainAndSourceSwap) {
  // Gate held at 5 V, a 1 V sine through the channel into 1 k: on the
  // negative half the drain is below the source and the two change roles.
  // Our overlap capacitances change ends with the roles, ngspice's stay at
  // their terminals: equal overlaps make that the same.
  const double h = 1e-8;
  TrnBench bench;
  bench.Model(1, MosModel(1.5e-12, 1.5e-12, 5e-12));
  bench.Model(2, BulkDiode());
  bench.Model(3, BulkDiode());
  std::vector<std::string> lines =
      With(Sine(1, 1e5, h), {"ev2 5 0 0 5", "rr1 1 2 0 100", "rr2 3 0 0 1000"});
  const auto fet = MosWithAux("fmn31", 5, 2, 3);
  lines.insert(lines.end(), fet.begin(), fet.end());
  ASSERT_TRUE(bench.Load(lines));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice = RunNgspice(
      SineSpice(1, 1e5, h) + "VG 5 0 5\nR1 1 2 100\nR2 3 0 1000\nM1 2 5 3 3 MM W=10u L=10u\n" +
          ChannelFloor(2, 3) + MosSpiceModel(1.5e-12, 1.5e-12, 5e-12) + kBackwardEuler,
      Tran(h, 20e-6, "v(3)"));
  ASSERT_TRUE(spice.has_value());
  int k = 0;
  while (bench.View().Elements[k].NameText() != "fmn31") ++k;
  int swaps = 0;
  int last = bench.View().Fet[k].Swap;
  for (int i = 1; i <= 2000; ++i) {
    ASSERT_TRUE(bench.Step(h));
    const int now = bench.View().Fet[k].Swap;
    swaps += now != last;
    last = now;
    if (i % 10 != 0) continue;
    const double t = (i - 1) * h;
    EXPECT_NEAR(bench.V(3), spice->Interpolate("v(3)", t), kSolveTolerance) << "t = " << t;
  }
  EXPECT_EQ(swaps, 3);  // at 5, 10 and 15 us after the source's start
}

// Three common-emitter stages, each followed by an eight-section RC ladder,
// on 35 nodes: the same lines for both simulators.
struct ThreeStageAmplifier {
  static constexpr double kStep = 1e-6;
  std::vector<std::string> ours;
  std::string spice;
  int output = 0;

  ThreeStageAmplifier() {
    int element = 1;
    auto add = [&](char letter, const std::string& spice_name, int a, int b, double value) {
      const std::string name = std::string(2, letter) + std::to_string(element++);
      ours.push_back(name + " " + std::to_string(a) + " " + std::to_string(b) + " 0 " + Num(value));
      spice += spice_name + std::to_string(element) + " " + std::to_string(a) + " " +
               std::to_string(b) + " " + Num(value) + "\n";
    };
    ours = With(Sine(0.05, 1e4, kStep), {"ev2 2 0 0 12"});
    spice = SineSpice(0.05, 1e4, kStep) + "VCC 2 0 12\n";
    int in = 1;
    int node = 3;
    for (int stage = 1; stage <= 3; ++stage) {
      const int b = node, c = node + 1, e = node + 2;
      node += 3;
      add('c', "C", in, b, 10e-6);
      add('r', "R", 2, b, 47000);
      add('r', "R", b, 0, 10000);
      add('r', "R", 2, c, 4700);
      add('r', "R", e, 0, 1000);
      ours.push_back("qn" + std::to_string(stage) + " " + std::to_string(b) + " " +
                     std::to_string(c) + " " + std::to_string(e) + " 0 0");
      spice += "Q" + std::to_string(stage) + " " + std::to_string(c) + " " + std::to_string(b) +
               " " + std::to_string(e) + " QM\n";
      int prev = c;
      for (int j = 0; j < 8; ++j, ++node) {
        add('r', "R", prev, node, 1000);
        add('c', "C", node, 0, 100e-12);
        prev = node;
      }
      in = prev;
    }
    output = in;
  }
};

TEST_F(TransientCrossCheck, ThreeStagesOnThirtyFiveNodes) {
  const double h = ThreeStageAmplifier::kStep;
  const ThreeStageAmplifier amp;
  ASSERT_EQ(amp.output, 35);
  TrnBench bench;
  for (int d = 1; d <= 3; ++d) bench.Model(d, BjtModel(1));
  ASSERT_TRUE(bench.Load(amp.ours));
  ASSERT_TRUE(bench.SolveDc());
  const auto spice =
      RunNgspice(amp.spice + BjtSpiceModel() + kBackwardEuler, Tran(h, 3e-4, "v(35)"));
  ASSERT_TRUE(spice.has_value());
  CompareWaveform(bench, *spice, "v(35)", 35, h, 300, 2, 0, kSolveTolerance);
}

}  // namespace
}  // namespace zb
