#pragma once
// The running FIR filter of a digital-filter element: a ring of the newest
// samples and the designed coefficients.
#include <cstdint>
#include <vector>

namespace zb {

struct FirFilterState {
  std::int32_t write_position = 0;
  std::vector<double> delay_line;    // at least tap_count values
  std::vector<double> coefficients;  // at least tap_count values
  double sampling_frequency = 0.0;   // Hz
  std::int32_t tap_count = 0;

  // True when tap_count is positive and both arrays hold that many values.
  bool Usable() const;
};

// Pushes (advance != 0) or replaces (advance == 0) the newest sample and
// returns sum coefficient[i] * sample i places older than the newest.
// Replacing lets the solver evaluate the filter several times within one
// time step. A state that is not Usable() gives 0 and is left alone.
double FirStep(FirFilterState& state, double x, int advance);

// Clears the delay line and the write position.
void FirReset(FirFilterState& state);

}  // namespace zb
