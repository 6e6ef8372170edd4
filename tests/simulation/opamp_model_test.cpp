#include "simulation/opamp_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "device_test_rig.h"
#include "engine_steps.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::DeviceRig;
using test::MakeRecord;
using test::StampBench;

// Op-amp record: type, gain, offset voltage, offset current, bias current,
// unused, R, headroom +, headroom -, SR, BW, second and third pole.
OpAmpParamRecord OpAmp(double gain = 10000.0, double sr = -1.0, double bw = -1.0, int type = 3,
                       double ib = 0.0, double ios = 0.0) {
  return MakeRecord<OpAmpParamRecord>(
      type, {gain, 0.0, ios, ib, -1.0, 0.0, 1.5, 1.5, sr, bw, -1.0, -1.0});
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

// Inverting amplifier with gain -10 around a "bb" op-amp on 11 V rails.
double InvertingOutput(const OpAmpParamRecord& model, double vin) {
  DeviceRig rig;
  rig.Model(1, model);
  EXPECT_TRUE(rig.Build(
      {"ev1 1 0 0 " + Num(vin), "rr1 1 2 0 1000", "rr2 2 3 0 10000", "bb1 2 0 3 -5 -5 0 10000"}));
  EXPECT_TRUE(rig.SolveDc());
  return rig.V(3);
}

TEST(OpAmpModel, OutputSwingsBetweenTheRailsMinusHeadroom) {
  const struct {
    double vin, expected;
  } cases[] = {{0.3, -3.0 / (1.0 + 11e-4)}, {2.0, -9.5}, {-2.0, 9.5}, {-50.0, 9.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vin);
    EXPECT_NEAR(InvertingOutput(OpAmp(), c.vin), c.expected, 2e-6);
  }
}

TEST(OpAmpModel, ZeroGainFromAFileActsAsTenThousand) {
  EXPECT_NEAR(InvertingOutput(OpAmp(0.0), 0.3), -3.0 / (1.0 + 11e-4), 1e-9);
  EXPECT_NEAR(InvertingOutput(OpAmp(-5.0), 0.3), -3.0 / (1.0 + 11e-4), 1e-9);
}

TEST(OpAmpModel, SlewRateLimitsTheStepPerTimeStep) {
  // A follower given a 5 V step: 0.5 V/us at h = 1 us.
  DeviceRig rig;
  rig.Model(1, OpAmp(10000.0, 0.5));
  ASSERT_TRUE(rig.Build(
      {"ee1 1 0 0 5", ".pulse ee1 0 1 0 0", "bb1 2 1 2 -5 -5 0 10000", "rr1 2 0 0 10000"}));
  ASSERT_TRUE(rig.SolveDc());
  EXPECT_NEAR(rig.V(2), 0.0, 1e-9);
  double last = 0.0;
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(rig.Step(1e-6));
    EXPECT_NEAR(rig.V(2) - last, 0.5, 1e-9);
    last = rig.V(2);
  }
  ASSERT_TRUE(rig.Step(1e-6));
  EXPECT_NEAR(rig.V(2), 5.0 * 10000.0 / 10001.0, 1e-6);
}

TEST(OpAmpModel, StepLawWithoutPolesAndTheHeldFirstIteration) {
  StampBench b;
  const int k = b.Add("bb1", {1, 2, 3, -5, -5}, 0, 10000.0);
  OpAmpBlock& blk = b.Table().OpAmp[k];
  blk.Model = OpAmp();
  blk.SupplyVoltage = 11.0;
  b.P[3] = 1.25;
  b.X[3] = 4.0;
  b.Stamp(k, 0, 1e-6, 10);
  const auto& st = b.Table().State[k].Slot;
  // Without poles every lag factor is 1: out = u.
  EXPECT_DOUBLE_EQ(st[6], 1.0);
  EXPECT_DOUBLE_EQ(st[7], 0.0);
  EXPECT_DOUBLE_EQ(st[3], 10.0);
  // Iteration 0 holds the output at the accepted value of the last step.
  EXPECT_DOUBLE_EQ(b.G(10, 3), 1.0);
  EXPECT_DOUBLE_EQ(b.G(10, 0), -1.0);
  EXPECT_DOUBLE_EQ(b.G(3, 10), -1.0);
  EXPECT_DOUBLE_EQ(b.Rhs(10), 1.25);
}

TEST(OpAmpModel, EqualSuppliesPinTheOutputToThem) {
  DeviceRig rig;
  rig.Model(1, OpAmp());
  ASSERT_TRUE(rig.Build(
      {"ev1 1 0 0 2", "ev2 4 0 0 3", "aa1 2 1 3 4 4 0 10000", "rr1 2 0 0 1000", "rr2 3 0 0 1000"}));
  ASSERT_TRUE(rig.SolveDc());
  EXPECT_NEAR(rig.V(3), 3.0, 1e-9);
}

TEST(OpAmpModel, BiasTypeTwoSizesTheInputElements) {
  // d = |Vmid - Vmin + headroom| = 11 V on 11 V rails.
  StampBench b;
  const int k = b.Add("bb1", {1, 2, 3, -5, -5}, 0, 10000.0);
  b.Add("rr1m", {1, 0}, 0, 1.0);
  b.Add("rr1p", {2, 0}, 0, 1.0);
  OpAmpBlock& blk = b.Table().OpAmp[k];
  blk.Model = OpAmp(10000.0, -1.0, -1.0, 2, 1e-7, 2e-8);
  blk.SupplyVoltage = 11.0;
  b.Stamp(k, 0, kDcStep, 10);
  EXPECT_NEAR(b.Table().Records[k + 1].Value, (1e-7 - 1e-8) / 11.0, 1e-20);
  EXPECT_NEAR(b.Table().Records[k + 2].Value, (1e-8 + 1e-7) / 11.0, 1e-20);
  // The bias source on the far node of the first input element (node 0 here).
  EXPECT_NEAR(b.G(0, 0), 0.001 / 11.0, 1e-15);
}

// A JFET input as the netlist writes it: the op-amp on +-15 V, its two
// input junctions from the bias node 4 to the inputs (saturation currents
// IB -+ IOS / 2) and its input resistance; the inputs through 1 Mohm from a
// source at `source` volts, or left open.
std::vector<std::string> JfetInput(double source, bool open) {
  std::vector<std::string> lines = {
      "ev1 7 0 0 15",      "ev2 0 8 0 15",     "aa1 2 3 5 7 8 0 200000", "dd10m 4 2 0 0.275",
      "dd11p 4 3 0 0.325", "rr12i 2 3 0 1e12", "rr3 5 0 0 10000"};
  if (!open) {
    lines.insert(lines.end(), {"ev4 1 0 0 " + Num(source), "rr1 1 2 0 1e6", "rr2 1 3 0 1e6"});
  }
  return lines;
}

void JfetInputModels(test::RigHost& host) {
  host.Models.Set(1, OpAmp(200000.0, 13.0, 15.0, 1, 30e-12, 5e-12));
  for (int d : {10, 11}) {
    host.Models.Set(d, MakeRecord<DiodeParamRecord>(0, {d == 10 ? 27.5e-12 : 32.5e-12, 1.0, 0.0,
                                                        0.0, 1.0, 0.5, 0.5, 0.0, 1e12, 1e-10}));
  }
}

// Each input of a JFET input draws its model's bias current, 30 pA -+ 2.5
// pA, wherever it stands between the rails: the junctions carry no
// conductance across them (at their 15 V of reverse bias that one would
// add 15 pA); only the op-amp's hold to mid-supply, 10 fA at 10 V. Left
// open, an input settles where its junction's leakage takes it, at the
// negative rail, and holds there in both engines.
TEST(OpAmpModel, AJfetInputDrawsItsModelsBiasCurrent) {
  for (double source : {-10.0, 0.0, 10.0}) {
    SCOPED_TRACE(source);
    test::RigHost host;
    JfetInputModels(host);
    test::EngineSteps run(host, JfetInput(source, false), EngineKind::kTransient);
    ASSERT_TRUE(run.OperatingPoint());
    EXPECT_NEAR((run.V(1) - run.V(2)) / 1e6, 27.5e-12, 0.005 * 27.5e-12);
    EXPECT_NEAR((run.V(1) - run.V(3)) / 1e6, 32.5e-12, 0.005 * 32.5e-12);
  }
  for (const EngineKind kind : {EngineKind::kContinuous, EngineKind::kTransient}) {
    SCOPED_TRACE(test::EngineKindName(kind));
    test::RigHost host;
    JfetInputModels(host);
    test::EngineSteps run(host, JfetInput(0.0, true), kind);
    EXPECT_TRUE(run.OperatingPoint());
    const double held = run.V(2);
    EXPECT_NEAR(held, -15.0, 0.1);
    for (int step = 1; step <= 100; ++step) {
      ASSERT_TRUE(run.Step(1e-5)) << step;
      EXPECT_NEAR(run.V(2), held, 1e-6) << step;
      EXPECT_NEAR(run.V(3), held, 1e-3) << step;
    }
  }
}

}  // namespace
}  // namespace zb
