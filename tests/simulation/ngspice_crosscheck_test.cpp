// Runs small circuits through our engine and through ngspice in batch mode
// and compares operating points and waveforms.
//
// Making the two simulators agree (beyond the deck runner's temperature and
// tolerances):
// - Our transient steps are backward Euler with a fixed h. The first step after
//   the operating point restarts the waveforms at 0, so step i solves the
//   time (i - 1) h. ngspice runs with
//   first-order integration (gear, maxord 1) and the same maximum step; it may
//   still cut steps, so waveforms with stored energy get a looser tolerance.
// - Our transistor saturation current is that of the emitter junction; the
//   collector's transport current IS_spice = IS * BF / (BF + 1).
// - Terms only one side has are off on both: beta roll-off, Early effect,
//   series resistances, capacitances, gmin (1e-15 S in ngspice).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "crosscheck_models.h"
#include "device_test_rig.h"
#include "support/ngspice_deck.h"

namespace zb {
namespace {

using test::BjtModel;
using test::DeviceRig;
using test::DiodeModel;
using test::MakeRecord;
using test::OpAmpModel;

using testing_support::Num;
using testing_support::RunNgspice;

class NgspiceCrossCheck : public testing_support::NgspiceTest {};

TEST_F(NgspiceCrossCheck, DiodeResistorOperatingPoint) {
  struct Case {
    double supply, ohms, n;
  };
  const Case cases[] = {{5.0, 1000.0, 1.0}, {1.0, 100.0, 1.0}, {12.0, 470.0, 2.5846}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.supply);
    DeviceRig rig;
    rig.Model(1, DiodeModel(49.5210623, 1e-10, c.n));
    ASSERT_TRUE(rig.Build({"ev1 1 0 0 " + std::to_string(c.supply),
                           "rr1 1 2 0 " + std::to_string(c.ohms), "dd1 2 0 0 0"}));
    ASSERT_TRUE(rig.SolveDc());
    char body[256];
    std::snprintf(body, sizeof body,
                  "V1 1 0 %g\nR1 1 2 %g\nD1 2 0 DM\n.model DM D(IS=1e-14 N=%g BV=49.5210623 "
                  "IBV=1e-10)",
                  c.supply, c.ohms, c.n);
    const auto spice = RunNgspice(body, "op\nwrdata OUT v(2)");
    ASSERT_TRUE(spice.has_value());
    // Same exponential law on both sides: what remains is ngspice's relative
    // tolerance (1e-7) and its gmin.
    EXPECT_NEAR(rig.V(2), spice->At("v(2)"), 1e-5);
  }
}

TEST_F(NgspiceCrossCheck, HalfWaveRectifierWaveform) {
  // Without a capacitor the circuit has no memory, so ngspice runs with a ten
  // times finer step and is interpolated at our step times.
  DeviceRig rig;
  rig.Model(1, DiodeModel(49.5210623));
  ASSERT_TRUE(rig.Build({"ee1 1 0 0 10", ".sin ee1 0 50 0 0", "dd1 1 2 0 0", "rr1 2 0 0 1000"}));
  ASSERT_TRUE(rig.SolveDc());
  const auto spice =
      RunNgspice("V1 1 0 SIN(0 10 50)\nD1 1 2 DM\nR1 2 0 1000\n.model DM D(IS=1e-14 N=1)",
                 "tran 1e-6 40e-3 0 1e-6\nwrdata OUT v(2)");
  ASSERT_TRUE(spice.has_value());
  const double h = 1e-4;
  double peak = 0.0;
  for (int i = 1; i <= 400; ++i) {
    ASSERT_TRUE(rig.Step(h));
    const double t = (i - 1) * h;
    SCOPED_TRACE(t);
    // Interpolating ngspice's points at the knee costs a few microvolts.
    EXPECT_NEAR(rig.V(2), spice->Interpolate("v(2)", t), 3e-5);
    // The reverse half is blocked: only the 1e-12 S across the junction
    // leaks, 10 nV into 1 kohm at the 10 V peak.
    EXPECT_GE(rig.V(2), -1.1e-8);
    peak = std::max(peak, rig.V(2));
  }
  EXPECT_NEAR(peak, 10.0 - 0.72, 0.05);
}

TEST_F(NgspiceCrossCheck, HalfWaveRectifierWithReservoirCapacitor) {
  // Backward Euler on both sides; ngspice may cut its steps below h around
  // the charging peaks, where the two then differ by about 1 mV. 3 mV of 9 V.
  DeviceRig rig;
  rig.Model(1, DiodeModel(49.5210623));
  ASSERT_TRUE(rig.Build(
      {"ee1 1 0 0 10", ".sin ee1 0 50 0 0", "dd1 1 2 0 0", "rr1 2 0 0 1000", "cc1 2 0 0 100e-6"}));
  ASSERT_TRUE(rig.SolveDc());
  const double h = 2e-5;
  const auto spice = RunNgspice(
      "V1 1 0 SIN(0 10 50)\nD1 1 2 DM\nR1 2 0 1000\nC1 2 0 100u\n.model DM D(IS=1e-14 N=1)\n"
      ".options method=gear maxord=1",
      "tran " + Num(h) + " 60e-3 0 " + Num(h) + "\nwrdata OUT v(2)");
  ASSERT_TRUE(spice.has_value());
  for (int i = 1; i <= 3000; ++i) {
    ASSERT_TRUE(rig.Step(h));
    if (i % 50 != 0) continue;
    const double t = (i - 1) * h;
    SCOPED_TRACE(t);
    EXPECT_NEAR(rig.V(2), spice->Interpolate("v(2)", t), 3e-3);
  }
}

TEST_F(NgspiceCrossCheck, ZenerRegulator) {
  // ngspice fits its breakdown voltage so that IBV flows at BV including the
  // forward term: IS exp((BV - xbv)/nVt) = IBV + IS - IS xbv/Vt, which puts
  // its knee 0.42 mV from ours (0.026 ln(1/0.984)). Tolerance 1 mV.
  for (double supply : {6.0, 12.0, 24.0}) {
    SCOPED_TRACE(supply);
    DeviceRig rig;
    rig.Model(1, DiodeModel(4.2210623));
    ASSERT_TRUE(rig.Build(
        {"ev1 1 0 0 " + Num(supply), "rr1 1 2 0 1000", "dz1 0 2 0 0", "rr2 2 0 0 10000"}));
    ASSERT_TRUE(rig.SolveDc());
    const auto spice = RunNgspice("V1 1 0 " + Num(supply) +
                                      "\nR1 1 2 1000\nD1 0 2 DZ\nR2 2 0 10000\n"
                                      ".model DZ D(IS=1e-14 N=1 BV=4.2210623 IBV=1e-10)",
                                  "op\nwrdata OUT v(2)");
    ASSERT_TRUE(spice.has_value());
    EXPECT_NEAR(rig.V(2), spice->At("v(2)"), 1e-3);
    EXPECT_GT(rig.V(2), 4.2);
    EXPECT_LT(rig.V(2), 5.0);
  }
}

// The PNP's supplies are the NPN's mirrored: its node voltages are the
// negated NPN's.
TEST_F(NgspiceCrossCheck, CommonEmitterBiasAndGain) {
  const double is_spice = 1e-14 * 180.0 / 181.0;
  for (int pol : {1, -1}) {
    SCOPED_TRACE(pol);
    const char* kind = pol > 0 ? "NPN" : "PNP";
    const std::string q = pol > 0 ? "qn1" : "qp1";
    double ours[3];
    const double vb[3] = {1.19, 1.2, 1.21};
    for (int i = 0; i < 3; ++i) {
      DeviceRig rig;
      rig.Model(1, BjtModel(pol));
      ASSERT_TRUE(
          rig.Build({"ev1 1 0 0 " + Num(12.0 * pol), "ev2 4 0 0 " + Num(vb[i] * pol),
                     "rr1 4 2 0 10000", "rr2 1 3 0 4700", "rr3 5 0 0 1000", q + " 2 3 5 0 0"}));
      ASSERT_TRUE(rig.SolveDc());
      ours[i] = rig.V(3);
      if (i == 1) {
        const auto spice =
            RunNgspice("VCC 1 0 " + Num(12.0 * pol) + "\nVB 4 0 " + Num(1.2 * pol) +
                           "\nRB 4 2 10000\nRC 1 3 4700\nRE 5 0 1000\nQ1 3 2 5 QM\n.model QM " +
                           kind + "(IS=" + Num(is_spice) + " BF=180 BR=4 NF=1 NR=1)",
                       "op\nwrdata OUT v(2) v(3) v(5)");
        ASSERT_TRUE(spice.has_value());
        // The same transport equations: only ngspice's tolerances remain.
        EXPECT_NEAR(rig.V(2), spice->At("v(2)"), 1e-5);
        EXPECT_NEAR(rig.V(3), spice->At("v(3)"), 1e-5);
        EXPECT_NEAR(rig.V(5), spice->At("v(5)"), 1e-5);
      }
    }
    // Small-signal gain from the base source to the collector, by a sweep on
    // the ngspice side.
    const auto sweep = RunNgspice(
        "VCC 1 0 " + Num(12.0 * pol) + "\nVB 4 0 0\nRB 4 2 10000\nRC 1 3 4700\nRE 5 0 1000\n" +
            "Q1 3 2 5 QM\n.model QM " + kind + "(IS=" + Num(is_spice) + " BF=180 BR=4 NF=1 NR=1)",
        "dc VB " + Num(1.19 * pol) + " " + Num(1.21 * pol) + " " + Num(0.01 * pol) +
            "\nwrdata OUT v(3)");
    ASSERT_TRUE(sweep.has_value());
    ASSERT_EQ(sweep->Rows.size(), 3u);
    const double gain = (ours[2] - ours[0]) / (0.02 * pol);
    const double spice_gain = (sweep->At("v(3)", 2) - sweep->At("v(3)", 0)) / (0.02 * pol);
    EXPECT_NEAR(gain, spice_gain, 1e-3 * std::abs(spice_gain));
    // About -RC / (RE + re + RB / beta).
    EXPECT_NEAR(gain, -4.7, 0.5);
  }
}

struct FetCase {
  const char* name;   // our element prefix
  const char* spice;  // ngspice device line: drain 2, gate 1, source 0, bulk 3
  const char* model;  // ngspice model line
  // The element's sub-letter picks one of the two records.
  JfetParamRecord jfet;
  MosfetParamRecord mosfet;
  double vgs[2];     // gate voltages (N-channel sense)
  double vbs;        // back-gate voltage (N-channel sense), four-pin devices
  double tolerance;  // relative
};

TEST_F(NgspiceCrossCheck, FetOutputCurves) {
  // The square law of both simulators is the same Shichman-Hodges law (MOS
  // level 1 with W = L and GAMMA 0, JFET level 1 with B = 1), including
  // (1 + LAMBDA Vds) in the triode region, so three-pin devices agree to
  // ngspice's tolerances. ngspice writes a P-channel JFET's VTO in the
  // N-channel sense, as our part record does for N only.
  //
  // Our back gate moves the threshold by 0.5 sqrt(|Vbs|); ngspice's level 1
  // by GAMMA (sqrt(PHI - Vbs) - sqrt(PHI)), which is the same law only as PHI
  // goes to 0. With PHI = 1e-10 its threshold is 5 uV lower, a relative
  // current difference of at most 2 * 5 uV / (Vgs - VT) = 2e-5 at Vgs = 3 V.
  const MosfetParamRecord nmos = MakeRecord<MosfetParamRecord>(1, {4e-3, 1.5, 0.01});
  const MosfetParamRecord pmos = MakeRecord<MosfetParamRecord>(-1, {4e-3, -1.5, 0.01});
  const FetCase cases[] = {
      {"fjn31",
       "J1 2 1 0 JM",
       ".model JM NJF(BETA=1e-3 VTO=-2 LAMBDA=0.01)",
       MakeRecord<JfetParamRecord>(1, {1e-3, -2.0, 0.01}),
       {},
       {0.0, -1.0},
       0.0,
       1e-6},
      {"fjp31",
       "J1 2 1 0 JM",
       ".model JM PJF(BETA=1e-3 VTO=-2 LAMBDA=0.01)",
       MakeRecord<JfetParamRecord>(-1, {1e-3, 2.0, 0.01}),
       {},
       {0.0, -1.0},
       0.0,
       1e-6},
      {"fmn31",
       "M1 2 1 0 0 MM W=10u L=10u",
       ".model MM NMOS(LEVEL=1 KP=4e-3 VTO=1.5 LAMBDA=0.01 GAMMA=0)",
       {},
       nmos,
       {3.0, 5.0},
       0.0,
       1e-6},
      {"fmp31",
       "M1 2 1 0 0 MM W=10u L=10u",
       ".model MM PMOS(LEVEL=1 KP=4e-3 VTO=-1.5 LAMBDA=0.01 GAMMA=0)",
       {},
       pmos,
       {3.0, 5.0},
       0.0,
       1e-6},
      {"fmn41",
       "M1 2 1 0 3 MM W=10u L=10u",
       ".model MM NMOS(LEVEL=1 KP=4e-3 VTO=1.5 LAMBDA=0.01 GAMMA=0.5 PHI=1e-10)",
       {},
       nmos,
       {3.0, 5.0},
       -4.0,
       5e-5},
      {"fmp41",
       "M1 2 1 0 3 MM W=10u L=10u",
       ".model MM PMOS(LEVEL=1 KP=4e-3 VTO=-1.5 LAMBDA=0.01 GAMMA=0.5 PHI=1e-10)",
       {},
       pmos,
       {3.0, 5.0},
       -4.0,
       5e-5},
  };
  for (const FetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bool jfet = c.name[1] == 'j';
    const double pol = (jfet ? c.jfet.word : c.mosfet.word) < 0 ? -1.0 : 1.0;
    const bool four_pin = c.name[3] == '4';
    for (double vgs : c.vgs) {
      SCOPED_TRACE(vgs);
      const auto spice =
          RunNgspice(std::string("VG 1 0 ") + Num(pol * vgs) + "\nVD 2 0 0\nVB 3 0 " +
                         Num(pol * c.vbs) + "\n" + c.spice + "\n" + c.model,
                     "dc VD 0 " + Num(pol * 6.0) + " " + Num(pol * 0.25) + "\nwrdata OUT i(vd)");
      ASSERT_TRUE(spice.has_value());
      ASSERT_EQ(spice->Rows.size(), 25u);
      // One bench per curve: the drain source steps along the sweep and each
      // operating point starts from the last, as ngspice's sweep does.
      DeviceRig rig;
      rig.Model(1, c.jfet);
      rig.Model(1, c.mosfet);
      std::vector<std::string> lines = {"ev1 1 0 0 " + Num(pol * vgs), "ev2 2 0 0 0"};
      if (four_pin) {
        lines.push_back("ev3 3 0 0 " + Num(pol * c.vbs));
        lines.push_back(std::string(c.name) + " 1 2 0 3 0 0");
      } else {
        lines.push_back(std::string(c.name) + " 1 2 0 0 0");
      }
      ASSERT_TRUE(rig.Build(lines));
      for (int i = 1; i <= 24; ++i) {
        const double vds = 0.25 * i;
        SCOPED_TRACE(vds);
        rig.Table().Records[1].Value = pol * vds;
        ASSERT_TRUE(rig.SolveDc());
        // Our branch unknown is the current the source drives into the
        // drain (the second source's branch follows the highest node and the
        // first source's branch); ngspice's i(vd) flows into the source's +
        // pin. Our model keeps 1e-9 S across the channel so an off device
        // does not leave its drain floating; ngspice has no such term.
        const double id = rig.V((four_pin ? 3 : 2) + 2);
        const double expected = -spice->At("i(vd)", i) + pol * 1e-9 * vds;
        EXPECT_NEAR(id, expected, c.tolerance * std::abs(expected) + 1e-11);
      }
    }
  }
}

TEST_F(NgspiceCrossCheck, InvertingOpAmpLinearRange) {
  // In its linear range our op-amp is a VCVS of gain A behind one first-order
  // lag: the ngspice side is E (gain A) into R-C, buffered by a unity E.
  for (double vin : {-0.5, 0.2, 0.9}) {
    SCOPED_TRACE(vin);
    DeviceRig rig;
    rig.Model(1, OpAmpModel(10000.0, 100.0));
    ASSERT_TRUE(rig.Build(
        {"ev1 1 0 0 " + Num(vin), "rr1 1 2 0 1000", "rr2 2 3 0 10000", "bb1 2 0 3 -5 -5 0 10000"}));
    ASSERT_TRUE(rig.SolveDc());
    const auto spice =
        RunNgspice("V1 1 0 " + Num(vin) + "\nR1 1 2 1000\nR2 2 3 10000\nE1 3 0 0 2 10000",
                   "op\nwrdata OUT v(3)");
    ASSERT_TRUE(spice.has_value());
    EXPECT_NEAR(rig.V(3), spice->At("v(3)"), 1e-6);
    EXPECT_NEAR(rig.V(3), -10.0 * vin / (1.0 + 11.0 / 10000.0), 1e-6);
  }

  // A 1 kHz sine through the single pole (100 Hz open loop, about 91 kHz
  // closed loop), backward Euler with h = 0.2 us on both sides.
  const double h = 2e-7;
  DeviceRig rig;
  rig.Model(1, OpAmpModel(10000.0, 100.0));
  ASSERT_TRUE(rig.Build({"ee1 1 0 0 0.5", ".sin ee1 0 1000 0 0", "rr1 1 2 0 1000",
                         "rr2 2 3 0 10000", "bb1 2 0 3 -5 -5 0 10000"}));
  ASSERT_TRUE(rig.SolveDc());
  const double tau = 1.0 / (2.0 * M_PI * 100.0);
  const auto spice = RunNgspice(
      "V1 1 0 SIN(0 0.5 1000)\nR1 1 2 1000\nR2 2 3 10000\n"
      "E1 4 0 0 2 10000\nRP 4 5 1\nCP 5 0 " +
          Num(tau) + "\nE2 3 0 5 0 1\n.options method=gear maxord=1",
      "tran " + Num(h) + " 1e-3 0 " + Num(h) + "\nwrdata OUT v(3)");
  ASSERT_TRUE(spice.has_value());
  for (int i = 1; i <= 5000; ++i) {
    ASSERT_TRUE(rig.Step(h));
    if (i % 100 != 0) continue;
    const double t = (i - 1) * h;
    SCOPED_TRACE(t);
    // Same discrete lag on both sides; what is left (about 1 uV) is
    // ngspice's interpolation between its own points.
    EXPECT_NEAR(rig.V(3), spice->Interpolate("v(3)", t), 1e-5);
  }
}

TEST_F(NgspiceCrossCheck, TransformerRatio) {
  // Our transformer is the magnetising inductance with an ideal ratio; in
  // ngspice that is two inductors L1 and L1/n^2 coupled with k = 1.
  const double h = 1e-4;
  DeviceRig rig;
  rig.Model(1, MakeRecord<TransformerParamRecord>(0, {0.0, 10.0, 1.0, 1.0}));
  ASSERT_TRUE(
      rig.Build({"ee1 1 0 0 10", ".sin ee1 0 50 0 0", "t11 1 0 2 0 0 100", "rr1 2 0 0 100"}));
  ASSERT_TRUE(rig.SolveDc());
  const auto spice = RunNgspice(
      "V1 1 0 SIN(0 10 50)\nL1 1 0 100\nL2 2 0 1\nK1 L1 L2 1\nR1 2 0 100\n"
      ".options method=gear maxord=1",
      "tran " + Num(h) + " 40e-3 0 " + Num(h / 10) + "\nwrdata OUT v(2) i(V1)");
  ASSERT_TRUE(spice.has_value());
  for (int i = 1; i <= 400; ++i) {
    ASSERT_TRUE(rig.Step(h));
    const double t = (i - 1) * h;
    SCOPED_TRACE(t);
    EXPECT_NEAR(rig.V(2), rig.V(1) / 10.0, 1e-9);
    if (i % 10 == 0) {
      EXPECT_NEAR(rig.V(2), spice->Interpolate("v(2)", t), 1e-5);
    }
  }
}

TEST_F(NgspiceCrossCheck, SourceHeldOnlyByReverseBiasedDiodes) {
  // A floating 5 V supply inside a bridge whose output sits at 10 V: all four
  // diodes are reverse-biased, so only their leakage (the bottom pair's four
  // times the top pair's) sets the supply's common mode, and the currents
  // hardly change while it moves. The node-voltage test keeps the iteration
  // going until the voltages stand. Saturation currents of 1e-9 A leave
  // ngspice's gmin (1e-15 S) negligible.
  auto model = [](double is) {
    return MakeRecord<DiodeParamRecord>(0, {is, 1.0, 0.0, 0.0, 1.0, 0.5, 0.5, 0.0, 100.0, 1e-10});
  };
  DeviceRig rig;
  for (int d : {1, 2}) rig.Model(d, model(1e-9));
  for (int d : {3, 4}) rig.Model(d, model(4e-9));
  ASSERT_TRUE(rig.Build({"ev1 1 2 0 5", "rr1a 1 0 0 1e24", "rr2a 2 0 0 1e24", "ev2 3 0 0 10",
                         "dd1 1 3 0 0", "dd2 2 3 0 0", "dd3 0 1 0 0", "dd4 0 2 0 0"}));
  ASSERT_TRUE(rig.SolveDc());
  const auto spice = RunNgspice(
      "V1 1 2 5\nRL1 1 0 1e24\nRL2 2 0 1e24\nV2 3 0 10\nD1 1 3 DT\nD2 2 3 DT\nD3 0 1 DB\n"
      "D4 0 2 DB\n.model DT D(IS=1e-9 N=1)\n.model DB D(IS=4e-9 N=1)",
      "op\nwrdata OUT v(1) v(2)");
  ASSERT_TRUE(spice.has_value());
  const double ours = 0.5 * (rig.V(1) + rig.V(2));
  const double theirs = 0.5 * (spice->At("v(1)") + spice->At("v(2)"));
  EXPECT_NEAR(ours, theirs, 1e-3);
  // 2 IS_top = IS_bottom (2 - exp(-v2 / Vt)): v2 = -Vt ln 1.5.
  EXPECT_NEAR(rig.V(2), -0.026 * std::log(1.5), 1e-4);
}

TEST_F(NgspiceCrossCheck, NodeBetweenTwoAnodesOnASupply) {
  // One diode reversed across a 5 V supply, the other from the joined
  // anodes to ground: the node between them carries the first's leakage
  // and the conductance across each junction (1e-12 S on both sides:
  // ngspice's gmin), which set it at 0.16 V.
  DeviceRig rig;
  rig.Model(1, DiodeModel(100.0));
  rig.Model(2, DiodeModel(100.0));
  ASSERT_TRUE(rig.Build({"ev1 1 0 0 5", "dd1 2 1 0 0", "dd2 2 0 0 0"}));
  ASSERT_TRUE(rig.SolveDc());
  const auto spice = RunNgspice(
      "V1 1 0 5\nD1 2 1 DM\nD2 2 0 DM\n.model DM D(IS=1e-14 N=1 BV=100 IBV=1e-10)\n"
      ".options gmin=1e-12",
      "op\nwrdata OUT v(2)");
  ASSERT_TRUE(spice.has_value());
  EXPECT_NEAR(rig.V(2), spice->At("v(2)"), 1e-6);
  EXPECT_NEAR(rig.V(2), 0.16, 0.001);
}

// The cross-check circuits once more, solved by the sparse solve and by the
// dense elimination side by side (no ngspice needed): the two agree to
// rounding through every operating point and step.
TEST(CrossCheckCircuits, SparseSolveAgreesWithDenseElimination) {
  struct Run {
    const char* name;
    std::function<void(DeviceRig&)> models;
    std::vector<std::string> lines;
    double h;
    int steps;
    std::vector<double> sweep;  // values of element 1 at successive operating points
  };
  const MosfetParamRecord nmos = MakeRecord<MosfetParamRecord>(1, {4e-3, 1.5, 0.01});
  std::vector<double> vds;
  for (int i = 1; i <= 24; ++i) vds.push_back(0.25 * i);
  const std::vector<Run> runs = {
      {"diode and resistor",
       [](DeviceRig& r) { r.Model(1, DiodeModel(49.5210623)); },
       {"ev1 1 0 0 5", "rr1 1 2 0 1000", "dd1 2 0 0 0"},
       0.0,
       0,
       {}},
      {"half-wave rectifier with reservoir",
       [](DeviceRig& r) { r.Model(1, DiodeModel(49.5210623)); },
       {"ee1 1 0 0 10", ".sin ee1 0 50 0 0", "dd1 1 2 0 0", "rr1 2 0 0 1000", "cc1 2 0 0 100e-6"},
       2e-5,
       1500,
       {}},
      {"zener regulator",
       [](DeviceRig& r) { r.Model(1, DiodeModel(4.2210623)); },
       {"ev1 1 0 0 24", "rr1 1 2 0 1000", "dz1 0 2 0 0", "rr2 2 0 0 10000"},
       0.0,
       0,
       {}},
      {"common emitter (PNP)",
       [](DeviceRig& r) { r.Model(1, BjtModel(-1)); },
       {"ev1 1 0 0 -12", "ev2 4 0 0 -1.2", "rr1 4 2 0 10000", "rr2 1 3 0 4700", "rr3 5 0 0 1000",
        "qp1 2 3 5 0 0"},
       0.0,
       0,
       {}},
      {"MOSFET output curve with back gate",
       [&](DeviceRig& r) { r.Model(1, nmos); },
       {"ev1 1 0 0 3", "ev2 2 0 0 0", "ev3 3 0 0 -4", "fmn41 1 2 0 3 0 0"},
       0.0,
       0,
       vds},
      {"inverting op-amp",
       [](DeviceRig& r) { r.Model(1, OpAmpModel(10000.0, 100.0)); },
       {"ee1 1 0 0 0.5", ".sin ee1 0 1000 0 0", "rr1 1 2 0 1000", "rr2 2 3 0 10000",
        "bb1 2 0 3 -5 -5 0 10000"},
       2e-7,
       2000,
       {}},
      {"transformer",
       [](DeviceRig& r) {
         r.Model(1, MakeRecord<TransformerParamRecord>(0, {0.0, 10.0, 1.0, 1.0}));
       },
       {"ee1 1 0 0 10", ".sin ee1 0 50 0 0", "t11 1 0 2 0 0 100", "rr1 2 0 0 100"},
       1e-4,
       400,
       {}},
      // A pass transistor with a drain resistance whose drain and source
      // change roles every half period: the resistor moves to the other end
      // of the channel, which widens the structure while it runs.
      {"MOS pass transistor",
       [&](DeviceRig& r) {
         r.Model(1, nmos);
         r.Model(1, DiodeModel(49.5210623));
       },
       {"ev1 1 0 0 8", "ee1 2 0 0 2", ".sin ee1 0 1000 0 0", "fmn31 1 4 3 0 0", "cc1d 1 4 0 0",
        "cc2s 1 3 0 0", "dd1d 3 4 0 1", "cc3a 3 4 0 0", "dd2s 3 3 0 1", "cc4a 3 3 0 0",
        "rr1d 2 4 0 10", "rr1 3 0 0 10000"},
       1e-5,
       300,
       {}},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    DeviceRig dense, sparse;
    for (DeviceRig* rig : {&dense, &sparse}) {
      run.models(*rig);
      ASSERT_TRUE(rig->Build(run.lines));
    }
    dense.Core().UseDenseSolve(true);
    const int n = sparse.Core().Order();
    auto compare = [&](bool ok_dense, bool ok_sparse) {
      EXPECT_EQ(ok_dense, ok_sparse);
      for (int i = 1; i <= n; ++i) {
        const double d = dense.V(i), s = sparse.V(i);
        // Near zero (an off transistor's branch current) the two eliminations
        // round the last bit of the O(1) terms it is the difference of.
        EXPECT_NEAR(s, d, 1e-12 * std::fabs(d) + 1e-15) << i;
      }
    };
    if (run.sweep.empty()) {
      compare(dense.SolveDc(), sparse.SolveDc());
    }
    for (double v : run.sweep) {
      dense.Table().Records[1].Value = v;
      sparse.Table().Records[1].Value = v;
      compare(dense.SolveDc(), sparse.SolveDc());
    }
    for (int i = 0; i < run.steps; ++i) compare(dense.Step(run.h), sparse.Step(run.h));
    if (run.lines.size() > 4 && run.lines[3] == "fmn31 1 4 3 0 0") {
      EXPECT_GT(sparse.Core().Solver().Stats().PatternSearches, 1);
    }
  }
}

}  // namespace
}  // namespace zb
