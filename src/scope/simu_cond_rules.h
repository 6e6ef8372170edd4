#pragma once
// The rules of the simulation-conditions dialog of an oscilloscope: the
// fixed step kept between a hundred and a hundred thousand steps per
// screen, the sub-points per dot kept within 1..10000, and what OK writes.
#include <optional>

#include "scope/scope_state.h"

namespace zb {

// The time base the step divides: the time trace's while in the FFT view.
double ConditionsTimeBase(const ScopeState& s);
// The fixed step the dialog starts from: a pending one first.
double ConditionsShownStep(const ScopeState& s);

struct StepClamp {
  double steps = 0.0;  // steps per screen
  double step = 0.0;   // the resulting step, base / steps
  // The step the edit is set to when the typed one was out of range.
  std::optional<double> corrected;
};
// A typed step `typed` (seconds; 0 or less, or no number, when empty or
// wrong) over the time base `base`.
StepClamp ClampAnalysisStep(double typed, double base);

// Sub-points per dot from a typed value; `corrected` when it was out of
// range.
int ClampSubPoints(double typed, bool& corrected);

// OK: the sub-points (kept within range, a 0 would divide), the fixed-step
// switch, and the step as pending when it differs from the shown one.
void ApplyConditions(ScopeState& s, double typed_sub_points, bool fixed, double typed_step);

}  // namespace zb
