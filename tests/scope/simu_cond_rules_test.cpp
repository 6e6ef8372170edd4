// The conditions dialog's rules: the step kept between 100 and 100000 steps
// per screen, the sub-points within 1..10000, and what OK writes.
#include "scope/simu_cond_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace zb {
namespace {

TEST(SimuCondRules, StepRuleKeepsTheStepsPerScreenInRange) {
  const struct {
    double typed;
    double steps;
    std::optional<double> corrected;
  } cases[] = {
      {1e-9, 100000, 0.005 * 1e-5},  // 5,000,000 steps
      {1e-3, 100, 0.005 * 0.01},     // 5 steps
      {0.0, 2000, 0.005 * 0.0005},   // empty or 0
      {-1.0, 2000, 0.005 * 0.0005}, {1e-6, 5000, std::nullopt},
  };
  for (const auto& c : cases) {
    const StepClamp r = ClampAnalysisStep(c.typed, 0.005);
    EXPECT_DOUBLE_EQ(r.steps, c.steps) << c.typed;
    EXPECT_DOUBLE_EQ(r.step, 0.005 / c.steps) << c.typed;
    ASSERT_EQ(r.corrected.has_value(), c.corrected.has_value()) << c.typed;
    if (c.corrected) {
      EXPECT_DOUBLE_EQ(*r.corrected, *c.corrected);
    }
  }
}

TEST(SimuCondRules, SubPointsStayWithinOneToTenThousand) {
  const struct {
    double typed;
    int n;
    bool corrected;
  } cases[] = {{0, 1, true}, {-3, 1, true}, {20000, 10000, true}, {25, 25, false}, {0.5, 1, false}};
  for (const auto& c : cases) {
    bool corrected = false;
    EXPECT_EQ(ClampSubPoints(c.typed, corrected), c.n) << c.typed;
    EXPECT_EQ(corrected, c.corrected) << c.typed;
  }
}

TEST(SimuCondRules, OkWritesForcedSubPointsAndAChangedStepOnly) {
  ScopeState s;
  s.SweepTime = 0.005;
  s.FixStepTime = 5e-7;
  ApplyConditions(s, 0, true, 5e-7);  // a 0 would divide: one point
  EXPECT_EQ(s.SubPointsForced, 1);
  EXPECT_TRUE(s.FixStep);
  EXPECT_EQ(s.StepNow, 0.0);  // unchanged
  ApplyConditions(s, 40, false, 1e-6);
  EXPECT_EQ(s.SubPointsForced, 40);
  EXPECT_FALSE(s.FixStep);
  EXPECT_DOUBLE_EQ(s.StepNow, 1e-6);
  // In the FFT view the time trace's base counts.
  s.FftMode = 1;
  s.SavedSweepTime = 0.01;
  EXPECT_DOUBLE_EQ(ConditionsTimeBase(s), 0.01);
  EXPECT_DOUBLE_EQ(ConditionsShownStep(s), 1e-6);
}

}  // namespace
}  // namespace zb
