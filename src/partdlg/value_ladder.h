#pragma once
// Value ladders of the filter designer's scroll bars: a table of steps
// within one decade, so that a bar position stands for a rounded value and a
// value for the nearest step.
#include <array>

namespace zb {

struct ValueLadder {
  std::array<double, 10> steps;  // steps[per_decade] is 10, closing the decade
  int per_decade = 0;
};

// 1, 2, ... 9 per decade: the sampling frequency (base 0.1).
inline constexpr ValueLadder kFrequencyLadder{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9};
// 1, 2, 5 per decade: the coefficient graph's display gain (base 1e-5).
inline constexpr ValueLadder kGainLadder{{1, 2, 5, 10}, 3};
inline constexpr double kFrequencyLadderBase = 0.1;
inline constexpr double kGainLadderBase = 1e-5;

// The value at `position`; position 0 is the base's own decade.
double LadderValue(const ValueLadder& ladder, double base, int position);
// The position of the step nearest to `value`, halfway going up. A value
// that is not positive gives the base's position 0.
int LadderPosition(const ValueLadder& ladder, double base, double value);

}  // namespace zb
