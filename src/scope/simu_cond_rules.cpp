/*
 * Keeps the oscilloscope's simulation conditions in range and commits them. A typed step becomes a
 * steps-per-screen count held within 100..100000 of the time base, and a typed sub-point count is
 * clamped. ApplyConditions then writes both into the ScopeState, along with the fixed-step switch.
 */
#include "scope/simu_cond_rules.h"

#include <algorithm>
#include <cmath>

namespace zb {

double ConditionsTimeBase(const ScopeState& s) {
  return s.FftMode ? s.SavedSweepTime : s.SweepTime;
}

double ConditionsShownStep(const ScopeState& s) {
  return s.StepNow != 0.0 ? s.StepNow : s.FixStepTime;
}

StepClamp ClampAnalysisStep(double typed, double base) {
  StepClamp c;
  // NaN fails typed > 0, so empty or unparsable input lands here and gets 2000 steps.
  if (!(typed > 0.0) || !std::isfinite(typed)) {
    c.steps = 2000.0;
    c.corrected = base * 0.0005;
  } else {
    // Example: over a base of 1e-3 s, a typed 1e-4 s gives 10 steps, which is raised to 100, and
    // the edit is corrected to 1e-5 s.
    c.steps = base / typed;
    if (c.steps > 100000.0) {
      c.steps = 100000.0;
      c.corrected = base * 1e-5;
    } else if (c.steps < 100.0) {
      c.steps = 100.0;
      c.corrected = base * 0.01;
    }
  }
  c.step = base / c.steps;
  return c;
}

int ClampSubPoints(double typed, bool& corrected) {
  corrected = true;
  if (!(typed > 0.0)) return kMinSubPoints;
  if (typed > kMaxSubPoints) return kMaxSubPoints;
  corrected = false;
  // A fraction below one still means one point.
  return std::max(kMinSubPoints, static_cast<int>(std::trunc(typed)));
}

void ApplyConditions(ScopeState& s, double typed_sub_points, bool fixed, double typed_step) {
  bool corrected = false;
  s.SubPointsForced = ClampSubPoints(typed_sub_points, corrected);
  s.FixStep = fixed;
  const double step = ClampAnalysisStep(typed_step, ConditionsTimeBase(s)).step;
  if (step != ConditionsShownStep(s)) s.StepNow = step;
}

}  // namespace zb
