/*
 * Resets and frees a filter's running state. ClearHistory zeroes the five history values,
 * ResetDelayLine zeroes the samples but keeps the line's length, and Release drops both arrays and
 * the tap count.
 */
#include "simulation/device_blocks.h"

#include <algorithm>

namespace zb {

void FilterState::ClearHistory() {
  PrevSampleInput = 0.0;
  Fraction = 0.0;
  NextFraction = 0.0;
  HeldOutput = 0.0;
  LastSampleInput = 0.0;
}

void FilterState::ResetDelayLine() {
  std::fill(DelayLine.begin(), DelayLine.end(), 0.0);
  Position = 0;
}

void FilterState::Release() {
  Taps = 0;
  DelayLine.clear();
  DelayLine.shrink_to_fit();
  Coefficients.clear();
  Coefficients.shrink_to_fit();
}

}  // namespace zb
