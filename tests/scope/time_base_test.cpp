/*
 * Checks the time-base rules on fresh ScopeState values: one-two-five stepping of the sweep time
 * and the ends of its range, snapping, the time per dot, a fixed step forced down and brought
 * back, the rate view, the scale and FFT rate steppers, and which sub-point count is in use.
 */
#include "scope/time_base.h"

#include <gtest/gtest.h>

#include <vector>

namespace zb {
namespace {

// Each run starts from a default ScopeState and a zeroed remembered step over 120 dots; direction
// 0 snaps instead of stepping.
std::vector<double> Steps(double start, int direction, int count) {
  ScopeState s;
  s.SweepTime = start;
  double remembered = 0.0;
  std::vector<double> out;
  for (int i = 0; i < count; ++i) {
    StepTimeBase(s, direction, 120, 0.0, remembered);
    out.push_back(s.SweepTime);
  }
  return out;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  // The tolerance is relative to the wanted value, so 1e-11 is checked as tightly as 5000.
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], want[i] * 1e-12) << i;
}

TEST(StepTimeBase, OneTwoFiveUpDownAndAtTheEnds) {
  ExpectNear(Steps(0.005, 1, 3), {0.01, 0.02, 0.05});
  ExpectNear(Steps(0.005, -1, 3), {0.002, 0.001, 0.0005});
  ExpectNear(Steps(5000, 1, 1), {5000});
  ExpectNear(Steps(1e-11, -1, 1), {1e-11});
  // Exact decades that log10 may put a hair below the decade.
  ExpectNear(Steps(1e-5, 1, 1), {2e-5});
  ExpectNear(Steps(1e-5, -1, 1), {5e-6});
}

TEST(StepTimeBase, SnapGoesToTheNearestStep) {
  struct Case {
    double from, to;
  };
  for (const Case& c :
       {Case{0.0042, 0.005}, Case{0.0017, 0.002}, Case{0.0014, 0.001}, Case{0.0076, 0.01}}) {
    SCOPED_TRACE(c.from);
    ExpectNear(Steps(c.from, 0, 1), {c.to});
  }
}

TEST(StepTimeBase, TimePerDotFollowsTheScreen) {
  ScopeState s;
  double remembered = 0.0;
  StepTimeBase(s, 1, 120, 0.0, remembered);
  EXPECT_DOUBLE_EQ(s.TimePerDot, 0.01 / 120);
}

TEST(StepTimeBase, NothingWhileRecordingOrInTheFftView) {
  ScopeState s;
  double remembered = 0.0;
  s.SoundOutput = 1;
  EXPECT_FALSE(StepTimeBase(s, 1, 120, 0.0, remembered));
  s.SoundOutput = 0;
  s.FftMode = 1;
  EXPECT_FALSE(StepTimeBase(s, 1, 120, 0.0, remembered));
  EXPECT_DOUBLE_EQ(s.SweepTime, 0.005);
}

TEST(StepTimeBase, FixedStepIsForcedAndTheUsersStepComesBack) {
  ScopeState s;
  s.FixStep = true;
  s.FixStepTime = 2e-6;
  double remembered = 0.0;
  // 0.005 down to 1e-4: 50 steps per screen are too few.
  while (s.SweepTime > 1.5e-4) StepTimeBase(s, -1, 120, 0.0, remembered);
  EXPECT_NEAR(s.SweepTime, 1e-4, 1e-16);
  EXPECT_NEAR(s.StepNow, 1e-6, 1e-18);
  EXPECT_DOUBLE_EQ(remembered, 2e-6);
  while (s.SweepTime < 0.004) StepTimeBase(s, 1, 120, 0.0, remembered);
  EXPECT_NEAR(s.SweepTime, 0.005, 1e-15);
  EXPECT_DOUBLE_EQ(s.StepNow, 2e-6);
  EXPECT_EQ(remembered, 0.0);
}

TEST(StepTimeBase, RateViewStepsTheSamplingRate) {
  ScopeState s;
  s.TimeBaseMode = kTimeBaseRate;
  s.TimePerDot = 1e-3;  // 1 kHz against a sampling value of 1: x = 1000
  double remembered = 0.0;
  StepTimeBase(s, 1, 100, 1.0, remembered);
  // A longer time base is a lower rate: 1000 -> 500.
  EXPECT_DOUBLE_EQ(1.0 / s.TimePerDot, 500.0);
  // The sweep time is the 100 dots passed in times the new time per dot.
  EXPECT_DOUBLE_EQ(s.SweepTime, 100 * s.TimePerDot);
}

TEST(StepScalePerDivision, SequencesAndRefusals) {
  std::vector<double> up;
  // Each value feeds the next call; dereferencing the optional requires every step here to
  // succeed.
  for (double v = 1.0; up.size() < 4;) up.push_back(v = *StepScalePerDivision(v, 1));
  ExpectNear(up, {2, 5, 10, 20});
  std::vector<double> down;
  for (double v = 10.0; down.size() < 4;) down.push_back(v = *StepScalePerDivision(v, -1));
  ExpectNear(down, {5, 2, 1, 0.5});
  EXPECT_FALSE(StepScalePerDivision(5e5, 1));
  EXPECT_FALSE(StepScalePerDivision(1e-12, -1));
}

TEST(StepFftSampleRate, HalfTheRateFollowsOneTwoFive) {
  std::vector<double> up;
  // Half of each rate runs 10000, 20000, 50000, 100000 upward and 5000, 2000, 1000 downward.
  for (double v = 20000.0; up.size() < 3;) up.push_back(v = *StepFftSampleRate(v, 1));
  ExpectNear(up, {40000, 100000, 200000});
  std::vector<double> down;
  for (double v = 20000.0; down.size() < 3;) down.push_back(v = *StepFftSampleRate(v, -1));
  ExpectNear(down, {10000, 4000, 2000});
  EXPECT_FALSE(StepFftSampleRate(2e11, 1));
  EXPECT_FALSE(StepFftSampleRate(0.002, -1));
}

TEST(SubPointsInUse, ForcedThenSampledThenFixedStep) {
  ScopeState s;
  s.SubPoints = 10;
  s.SubPointsSaved = 30;
  EXPECT_EQ(SubPointsInUse(s), 10);
  s.FixStep = true;
  EXPECT_EQ(SubPointsInUse(s), 30);
  s.FftMode = 1;
  // The FFT view, and below it an external source period, bring back the plain 10 even though
  // FixStep stays set.
  EXPECT_EQ(SubPointsInUse(s), 10);
  s.FftMode = 0;
  s.ExtSourcePeriod = 0.001;
  EXPECT_EQ(SubPointsInUse(s), 10);
  s.SubPointsForced = 7;
  EXPECT_EQ(SubPointsInUse(s), 7);
}

}  // namespace
}  // namespace zb
