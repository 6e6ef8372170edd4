#include "simulation/logic_gates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "device_test_rig.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::DeviceRig;
using test::MakeRecord;
using test::StampBench;

constexpr double kVmax = 5.0;
constexpr double kGout = 0.01;  // 100 ohm output

// Logic record: Vmax 5, Vth 2.5, transfer gain 100, output conductance.
LogicParamRecord Logic() {
  return MakeRecord<LogicParamRecord>(0, {0.0, kVmax, 2.5, 100.0, kGout});
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

// Solves one gate with the given input levels (1 = 5 V). Inputs on nodes
// 1, 2 and (for three inputs) 4; the output on node 3.
double GateOutput(const std::string& name, double mask, const std::vector<int>& in) {
  DeviceRig rig;
  rig.Model(1, Logic());
  std::vector<std::string> lines;
  const int nodes[3] = {1, 2, 4};
  for (size_t i = 0; i < in.size(); ++i) {
    lines.push_back("ev" + std::to_string(i + 1) + " " + std::to_string(nodes[i]) + " 0 0 " +
                    Num(in[i] * kVmax));
  }
  lines.push_back(name + (in.size() == 3 ? " 1 2 3 4 0 " : " 1 2 3 0 ") + Num(mask));
  EXPECT_TRUE(rig.Build(lines));
  EXPECT_TRUE(rig.SolveDc());
  return rig.V(3);
}

TEST(LogicGates, TruthTables) {
  struct Case {
    const char* name;
    double mask;
    int (*rule)(int, int);
  };
  const Case cases[] = {
      {"ma1", 0, [](int a, int b) { return a & b; }},
      {"ma1", 4, [](int a, int b) { return 1 - (a & b); }},  // NAND
      {"mo1", 0, [](int a, int b) { return a | b; }},
      {"mo1", 4, [](int a, int b) { return 1 - (a | b); }},  // NOR
      {"mx1", 0, [](int a, int b) { return a ^ b; }},
      {"mx1", 4, [](int a, int b) { return 1 - (a ^ b); }},  // ExNOR
      {"ma1", 1, [](int a, int b) { return (1 - a) & b; }},  // first input inverted
      // A mask no int holds (a damaged line) inverts nothing; one that is no
      // number at all refuses the line (TrnAnalysisTest).
      {"mo1", 1e300, [](int a, int b) { return a | b; }},
      {"ma1", -1e300, [](int a, int b) { return a & b; }},
  };
  for (const Case& c : cases) {
    for (int a = 0; a <= 1; ++a) {
      for (int b = 0; b <= 1; ++b) {
        SCOPED_TRACE(std::string(c.name) + " mask " + Num(c.mask) + " in " + std::to_string(a) +
                     std::to_string(b));
        EXPECT_NEAR(GateOutput(c.name, c.mask, {a, b}), c.rule(a, b) * kVmax, 1e-9);
      }
    }
  }
}

TEST(LogicGates, ThreeInputExOrIsParity) {
  for (int bits = 0; bits < 8; ++bits) {
    SCOPED_TRACE(bits);
    const int a = bits & 1, b = (bits >> 1) & 1, c = (bits >> 2) & 1;
    EXPECT_NEAR(GateOutput("mx1", 0, {a, b, c}), (a ^ b ^ c) * kVmax, 1e-9);
  }
}

TEST(LogicGates, SingleInputActsAsBuffer) {
  // An unconnected slot (-2) is no input: AND and OR of one input follow it.
  for (const char* name : {"ma1", "mo1"}) {
    for (int a = 0; a <= 1; ++a) {
      SCOPED_TRACE(std::string(name) + std::to_string(a));
      DeviceRig rig;
      rig.Model(1, Logic());
      // The load makes node 3 known to the parse, which stops counting
      // nodes at the first -2.
      ASSERT_TRUE(rig.Build(
          {"ev1 1 0 0 " + Num(a * kVmax), std::string(name) + " 1 -2 3 0 0", "rr1 3 0 0 1e9"}));
      ASSERT_TRUE(rig.SolveDc());
      EXPECT_NEAR(rig.V(3), a * kVmax, 1e-6);
    }
  }
}

TEST(LogicGates, NotBufferAndEnable) {
  const struct {
    const char* what;
    std::string line;
    double in, enable, expected;
  } cases[] = {
      {"NOT high", "mn1 1 2 0 0", 5.0, 0.0, 0.0},
      {"NOT low", "mn1 1 2 0 0", 0.0, 0.0, kVmax},
      {"buffer", "mn1 1 2 0 2", 5.0, 0.0, kVmax},
      {"linear region", "mn1 1 2 0 0", 2.51, 0.0, 2.5 - 0.01 * 100.0},
      {"enabled buffer", "mn1 1 2 3 2 2", 5.0, 5.0, kVmax},
      // Disabled: the output is left to the 1 k load.
      {"disabled buffer", "mn1 1 2 3 2 2", 5.0, 0.0, 0.0},
      {"active-low enable", "mn1 1 2 3 2 6", 5.0, 0.0, kVmax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeviceRig rig;
    rig.Model(1, Logic());
    ASSERT_TRUE(rig.Build(
        {"ev1 1 0 0 " + Num(c.in), "ev2 3 0 0 " + Num(c.enable), c.line, "rr1 2 0 0 1e9"}));
    ASSERT_TRUE(rig.SolveDc());
    EXPECT_NEAR(rig.V(2), c.expected, 1e-5);
  }
}

TEST(LogicGates, ThresholdCrossingIsRefusedOnceAndDampedBySecant) {
  StampBench b;
  const int k = b.Add("mn1", {1, 2}, 0, 2.0);  // buffer
  LogicBlock& blk = b.Table().Logic[k];
  blk.Model = Logic();
  blk.Threshold = 2.5;
  // From rest a crossing is refused once: the output holds and another
  // iteration is forced; the next iteration lets it through.
  b.X[1] = 5.0;
  EXPECT_DOUBLE_EQ(b.Stamp(k, 1).MaxChange, 1.0);
  EXPECT_DOUBLE_EQ(blk.Out, 0.0);
  EXPECT_DOUBLE_EQ(b.Stamp(k, 2).MaxChange, kVmax);
  EXPECT_DOUBLE_EQ(blk.Out, kVmax);
  EXPECT_DOUBLE_EQ(b.Rhs(2), kVmax * kGout);
  // From the settled high the input may swing low at once; swinging straight
  // back is damped: the secant through the last two (input, output) points
  // meets the transfer line out = 100 (x - 2.5) + 2.5.
  b.X[1] = 0.0;
  b.Stamp(k, 3);
  EXPECT_DOUBLE_EQ(blk.Out, 0.0);
  b.X[1] = 5.0;
  b.Stamp(k, 4);
  const double slope = (0.0 - kVmax) / (5.0 - 0.0);
  const double icpt = 0.0 - slope * 5.0;
  const double r = 100.0 / slope;
  EXPECT_NEAR(blk.Out, (r * icpt + 101.0 * 2.5) / (r + 1.0), 1e-12);
}

// Output of a Schmitt NOT while its input ramps with `directive`; returns
// the input voltage at the step where the output changed.
double SchmittSwitchPoint(const std::string& directive) {
  DeviceRig rig;
  rig.Model(1, Logic());
  EXPECT_TRUE(rig.Build({"ee1 1 0 0 5", directive, "mn1 1 2 1 0", "rr1 2 0 0 1e9"}));
  EXPECT_TRUE(rig.SolveDc());
  EXPECT_TRUE(rig.Step(1e-3));
  double out = rig.V(2);
  for (int i = 0; i < 1100; ++i) {
    EXPECT_TRUE(rig.Step(1e-3));
    if (std::abs(rig.V(2) - out) > 2.5) return rig.V(1);
    out = rig.V(2);
  }
  return NAN;
}

TEST(LogicGates, SchmittInputSwitchesAtThresholdPlusMinusATenthOfVmax) {
  // 5 V/s ramps in 1 ms steps: the switch lands within one 5 mV step.
  const double rising = SchmittSwitchPoint(".rmpu ee1 0 1 0 0");
  EXPECT_GT(rising, 3.0);
  EXPECT_LT(rising, 3.0 + 0.0051);
  const double falling = SchmittSwitchPoint(".rmpd ee1 0 1 0 0");
  EXPECT_LT(falling, 2.0);
  EXPECT_GT(falling, 2.0 - 0.0051);
}

TEST(LogicGates, ThreeInverterRingOscillates) {
  // Each stage drives 1 uF through its 100 ohm output (tau = 100 us) and
  // switches the next when its node crosses Vth. In the steady swing a node
  // charges for three stage delays d each way, which gives
  // exp(-d / tau) = (sqrt(5) - 1) / 2: a period of 6 d = 2.887 tau and a swing
  // between 5 / (1 + y^3) and its mirror, 4.045 V and 0.955 V.
  DeviceRig rig;
  for (int d = 1; d <= 3; ++d) rig.Model(d, Logic());
  ASSERT_TRUE(rig.Build({"mn1 1 2 0 0", "mn2 2 3 0 0", "mn3 3 1 0 0", "cc1 1 0 0 1e-6",
                         "cc2 2 0 0 1e-6", "cc3 3 0 0 1e-6"}));
  ASSERT_TRUE(rig.SolveDc());
  // The operating point is the unstable balance at Vth; the ring leaves it
  // by itself. A step far below tau keeps each step's loop contracting.
  const double h = 5e-7;
  std::vector<double> rising;
  double lo = 1e9, hi = -1e9, last = rig.V(1);
  for (int i = 1; i <= 6000; ++i) {
    ASSERT_TRUE(rig.Step(h));
    const double v = rig.V(1);
    if (last < 2.5 && v >= 2.5) rising.push_back(i * h);
    if (i > 3000) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    last = v;
  }
  ASSERT_GE(rising.size(), 6u);
  const double y = (std::sqrt(5.0) - 1.0) / 2.0;
  const double period = (rising.back() - rising[rising.size() - 5]) / 4.0;
  EXPECT_NEAR(period, 6.0 * 100e-6 * std::log(1.0 / y), 0.02 * 288.7e-6);
  EXPECT_NEAR(hi, kVmax / (1.0 + y * y * y), 0.05);
  EXPECT_NEAR(lo, kVmax - kVmax / (1.0 + y * y * y), 0.05);
}

}  // namespace
}  // namespace zb
