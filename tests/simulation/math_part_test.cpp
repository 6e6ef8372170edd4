#include "simulation/math_part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "device_test_rig.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::DeviceRig;
using test::StampBench;

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

// Operating point of one block with inputs a on node 1 and b on node 2.
double BlockOutput(const std::string& line, double a, double b, int out_node,
                   const std::string& value_text = "") {
  DeviceRig rig;
  if (!value_text.empty()) rig.Host().Parts.push_back({line.substr(0, line.find(' ')), value_text});
  EXPECT_TRUE(rig.Build({"ev1 1 0 0 " + Num(a), "ev2 2 0 0 " + Num(b), line,
                         "rr1 " + std::to_string(out_node) + " 0 0 1e9"}));
  EXPECT_TRUE(rig.SolveDc());
  return rig.V(out_node);
}

TEST(MathPart, Arithmetic) {
  const struct {
    const char* what;
    const char* line;
    double a, b, expected;
  } cases[] = {
      {"adder", "md1 1 2 3 0 0", 1.5, 0.4, 1.9},
      {"subtractor", "ms1 1 2 3 0 0", 1.5, 0.4, 1.1},
      {"multiplier", "mm1 1 2 3 0 0", 1.5, -0.4, -0.6},
      {"multiplier by constant", "mm1 1 3 -2 0 2.5", 1.5, 0.0, 3.75},
      {"divider", "mv1 1 2 3 0 0", 6.0, 3.0, 2.0},
      {"divider by zero", "mv1 1 2 3 0 0", 1.0, 0.0, 1e8},
      {"power", "mp1 1 2 3 0 0", 2.0, 3.0, 8.0},
      {"power of a negative base", "mp1 1 2 3 0 0", -2.0, 3.0, 8.0},
      {"power of zero", "mp1 1 2 3 0 0", 0.0, 2.0, 1e-16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(BlockOutput(c.line, c.a, c.b, 3), c.expected, 1e-9 * std::abs(c.expected) + 1e-15);
  }
}

TEST(MathPart, EightBitAdderRoundsAndClips) {
  // 8 bits over -1..1: step 2/256, codes -128..127.
  const double step = 2.0 / 256.0;
  const struct {
    double a, b, expected;
  } cases[] = {{1.5, 0.4, 127 * step},
               {-2.0, -1.0, -128 * step},
               {0.2, 0.1, 38 * step},  // 38.4 steps
               {-0.2, -0.1, -38 * step},
               {0.0, 0.5 * step, 1 * step}};  // half a step rounds away from zero
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + c.b);
    EXPECT_DOUBLE_EQ(BlockOutput("md1 1 2 3 0 0", c.a, c.b, 3, "x x 8 1 1"), c.expected);
  }
}

TEST(MathPart, DividerOutputsZeroInTheFirstIteration) {
  StampBench b;
  const int k = b.Add("mv1", {1, 2, 3}, 0, 0.0);
  b.X[1] = 6.0;
  b.X[2] = 3.0;
  b.Stamp(k, 0, kDcStep, 10);
  EXPECT_EQ(b.G(10, 1), 0.0);
  EXPECT_EQ(b.G(10, 3), 1.0);
  b.Stamp(k, 1, kDcStep, 10);
  EXPECT_DOUBLE_EQ(b.G(10, 1), -1.0 / 3.0);
}

TEST(MathPart, IntegratorAndDifferentiator) {
  const double h = 1e-3;
  // Integrator of 2 V: backward-Euler sum, 2 h per step.
  DeviceRig integ;
  ASSERT_TRUE(integ.Build({"ev1 1 0 0 2", "mi1 1 2 0 0", "rr1 2 0 0 1e9"}));
  ASSERT_TRUE(integ.SolveDc());
  EXPECT_NEAR(integ.V(2), 0.0, 1e-12);
  for (int i = 1; i <= 10; ++i) {
    ASSERT_TRUE(integ.Step(h));
    EXPECT_NEAR(integ.V(2), 2.0 * h * i, 1e-12);
  }
  // Differentiator of a 3 V/s ramp: the backward difference is 3 from the
  // second step on (the first step solves t = 0).
  DeviceRig diff;
  ASSERT_TRUE(diff.Build({"ee1 1 0 0 3", ".rmpu ee1 0 1 0 0", "mb1 1 2 0 0", "rr1 2 0 0 1e3"}));
  ASSERT_TRUE(diff.SolveDc());
  for (int i = 1; i <= 10; ++i) {
    ASSERT_TRUE(diff.Step(h));
    if (i >= 2) {
      EXPECT_NEAR(diff.V(2), 3.0, 1e-9);
    }
  }
}

// A 1 V/s ramp into a delay or sample-and-hold sampled at 1 kHz, stepped at
// 0.25 ms: the source's first step solves t = 0, so step i is t = (i - 1) h,
// and samples fall at steps 1, 5, 9, ...
std::vector<double> SampledRamp(int param, const std::string& value_text, int steps) {
  DeviceRig rig;
  rig.Host().Parts.push_back({"ml1", value_text});
  EXPECT_TRUE(rig.Build({"ee1 1 0 0 1", ".rmpu ee1 0 1 0 0",
                         "ml1 1 2 " + std::to_string(param) + " 1000", "rr1 2 0 0 1e9"}));
  EXPECT_TRUE(rig.SolveDc());
  std::vector<double> out;
  for (int i = 1; i <= steps; ++i) {
    EXPECT_TRUE(rig.Step(0.25e-3));
    out.push_back(rig.V(2));
  }
  return out;
}

TEST(MathPart, ThreeSampleDelay) {
  const double h = 0.25e-3;
  const std::vector<double> out = SampledRamp(0, "x 3", 40);
  for (int i = 1; i <= 40; ++i) {
    SCOPED_TRACE(i);
    const int sample = 1 + 4 * ((i - 1) / 4);  // the step of the latest sample
    const int taken = sample - 12;             // three periods earlier
    const double expected = taken >= 1 ? (taken - 1) * h : 0.0;
    EXPECT_NEAR(out[i - 1], expected, 1e-12);
  }
}

TEST(MathPart, SampleAndHoldHoldsBetweenSamples) {
  const double h = 0.25e-3;
  const std::vector<double> out = SampledRamp(1, "x", 20);
  for (int i = 1; i <= 20; ++i) {
    SCOPED_TRACE(i);
    const int sample = 1 + 4 * ((i - 1) / 4);
    EXPECT_NEAR(out[i - 1], (sample - 1) * h, 1e-12);
  }
}

TEST(MathPart, QuantiseRoundsHalfAwayFromZero) {
  EXPECT_DOUBLE_EQ(Quantise(0.25, 0.5, -4, 3), 0.5);
  EXPECT_DOUBLE_EQ(Quantise(-0.25, 0.5, -4, 3), -0.5);
  EXPECT_DOUBLE_EQ(Quantise(0.24, 0.5, -4, 3), 0.0);
  EXPECT_DOUBLE_EQ(Quantise(9.0, 0.5, -4, 3), 1.5);
  EXPECT_DOUBLE_EQ(Quantise(-9.0, 0.5, -4, 3), -2.0);
  EXPECT_DOUBLE_EQ(Quantise(0.3, 0.0, -4, 3), 0.3);
}

}  // namespace
}  // namespace zb
