#pragma once
// The oscilloscope's scales: the 1-2-5 steps of the time base (with its
// fixed-step guard and its sampling-rate mode), of the per-division scales
// and of the FFT sampling frequency.
#include <optional>

#include "scope/scope_state.h"

namespace zb {

// The factor the 1-2-5 rule gives a mantissa 1 <= m < 10: direction +1 the
// next larger step, -1 the next smaller, 0 the nearest (thresholds 1.5, 3.5,
// 7.5).
double OneTwoFiveFactor(double mantissa, int direction);

// The first digit of a value written as "%e".
char LeadingDigit(double value);

// A per-division scale one step up (x 2.5 after a "2", else x 2) or down
// (x 0.4 after a "5", else x 0.5); none when it would pass 5.01e5 or
// 9.99e-13.
std::optional<double> StepScalePerDivision(double per_division, int direction);

// The FFT sampling frequency one step so that its half follows 1-2-5; none
// beyond 3.9e11 Hz or below 0.001999 Hz.
std::optional<double> StepFftSampleRate(double rate, int direction);

// The user's fixed step an oscilloscope remembers while its time base
// forces another one; one per scope number, program-wide, 0 when empty.
double& RememberedStep(int scope_number);

// Steps the time base: direction +1 longer, -1 shorter, 0 snap; `dots` the
// screen's dot count; `sampling_value` the circuit's first sampling part (0
// when none). Nothing while sound output runs or in the FFT view; false
// then. `remembered` is the scope's remembered fixed step.
bool StepTimeBase(ScopeState& s, int direction, int dots, double sampling_value,
                  double& remembered);

}  // namespace zb
