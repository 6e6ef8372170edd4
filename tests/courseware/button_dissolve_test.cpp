// The display button's dissolve: the steps a tick applies, held to bounds
// whatever a file says; the default 30000 steps over 0.5 s whole after the
// sixth tick; time 0 whole at once; the reset back to white.
#include "courseware/button_dissolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "courseware/sheet_object_texts.h"

namespace zb {
namespace {

bool All(const DissolveMask& mask, std::uint8_t value) {
  return std::all_of(mask.Bytes().begin(), mask.Bytes().end(),
                     [value](std::uint8_t b) { return b == value; });
}

TEST(ButtonDissolve, StepsPerTick) {
  struct Case {
    double time;
    std::int32_t count;
    std::int32_t steps;
  };
  const Case cases[] = {
      {0.5, 30000, 6000},
      {1.0, 15, 2},  // 1.5 rounds half up
      {1.0, 25, 3},
      {1.0, 24, 2},
      // Time 0, no count: nothing to step, the next tick shows it whole.
      {0.0, 30000, 0},
      {0.5, 0, 0},
      {-2.0, 100, 0},
      {std::numeric_limits<double>::quiet_NaN(), 100, 0},
      // A long time still ends: one step a tick at least.
      {3600.0, 30000, 1},
      {1e9, 30000, 1},
      // A very short time does the count in one tick, no more.
      {1e-9, 30000, 30000},
      // A count beyond the bound does bounded work.
      {0.1, std::numeric_limits<std::int32_t>::max(), kMaxDissolveCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " s, " << c.count);
    EXPECT_EQ(DissolveStepsPerTick(c.time, c.count), c.steps);
  }
}

TEST(ButtonDissolve, ThirtyThousandStepsOverHalfASecondAreWholeAfterTheSixthTick) {
  // 640 x 480: 38400 mask bytes, more than the steps, so white dots stay
  // until the last tick clears them.
  ButtonDissolve d(42);
  d.SetPicture(640, 480);
  d.SetSettings(0.5, 30000);
  EXPECT_EQ(d.Mask().Stride(), 80);
  EXPECT_TRUE(All(d.Mask(), 0xFF));
  EXPECT_FALSE(d.IsDissolving());
  ASSERT_TRUE(d.Start());
  EXPECT_FALSE(d.Start());  // once
  EXPECT_EQ(d.Tick(), ButtonDissolve::Timer::kStart);
  EXPECT_EQ(d.StepsDone(), 6000);
  for (int tick = 2; tick <= 5; ++tick) {
    EXPECT_EQ(d.Tick(), ButtonDissolve::Timer::kKeep);
    EXPECT_EQ(d.StepsDone(), 6000 * tick);
  }
  EXPECT_FALSE(All(d.Mask(), 0));
  EXPECT_FALSE(All(d.Mask(), 0xFF));
  EXPECT_EQ(d.Tick(), ButtonDissolve::Timer::kStop);
  EXPECT_TRUE(All(d.Mask(), 0));
  EXPECT_EQ(d.StepsDone(), 0);
  EXPECT_TRUE(d.IsDissolving());
  EXPECT_FALSE(d.Start());
  d.Reset();
  EXPECT_TRUE(All(d.Mask(), 0xFF));
  EXPECT_FALSE(d.IsDissolving());
  EXPECT_TRUE(d.Start());
}

TEST(ButtonDissolve, TimeZeroShowsThePictureAtTheFirstTick) {
  ButtonDissolve d(1);
  d.SetPicture(33, 2);  // rows of two words
  EXPECT_EQ(d.Mask().Bytes().size(), 16u);
  d.SetSettings(0, 30000);
  ASSERT_TRUE(d.Start());
  EXPECT_EQ(d.Tick(), ButtonDissolve::Timer::kStop);
  EXPECT_TRUE(All(d.Mask(), 0));
}

TEST(ButtonDissolve, NoPictureNoDissolve) {
  ButtonDissolve d(1);
  d.SetPicture(0, 0);
  EXPECT_FALSE(d.HasMask());
  EXPECT_FALSE(d.Start());
}

TEST(ButtonDissolve, TheSeedDecidesTheDots) {
  const auto run = [](std::uint32_t seed) {
    ButtonDissolve d(seed);
    d.SetPicture(100, 100);
    d.SetSettings(1.0, 2000);
    d.Start();
    d.Tick();
    return d.Mask().Bytes();
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(ButtonDissolve, FilesGiveBoundedTimeAndCount) {
  ButtonFields f;
  ParseButtonText("D;Dsp .\\p.bmp/0/0/4/0/0/0/0/1G/2147483647", "C:\\Course", f);
  EXPECT_EQ(f.time, kMaxDissolveTime);
  EXPECT_EQ(f.count, kMaxDissolveCount);
  ParseButtonText("D;Dsp .\\p.bmp/0/0/4/0/0/0/0/-1/-5", "C:\\Course", f);
  EXPECT_EQ(f.time, 0);
  EXPECT_EQ(f.count, 0);
}

}  // namespace
}  // namespace zb
