/*
 * Steps the oscilloscope's scales along the 1-2-5 series. The time base moves either by its sweep
 * time or, in the other time-base modes, by its rate relative to the sampling value. The
 * per-division scales and the FFT sample rate read their current leading digit instead of using
 * the table. StepTimeBase shares a remembered fixed step with its caller, so a step forced by a
 * very short or very long sweep can come back later.
 */
#include "scope/time_base.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "model/limits.h"

namespace zb {

double OneTwoFiveFactor(double m, int direction) {
  // Columns: r = +1, -1, 0.
  static constexpr std::array<std::array<double, 3>, 4> kFactors = {{
      {2.0, 0.5, 1.0},
      {5.0, 1.0, 2.0},
      {10.0, 2.0, 5.0},
      {20.0, 5.0, 10.0},
  }};
  // Example: 3.2e-3 has mantissa 3.2, which is row 1, and direction +1 gives 5, so the result is
  // 5e-3. In row 3 the larger factor 20 carries into the next decade.
  const int row = m < 1.5 ? 0 : m < 3.5 ? 1 : m < 7.5 ? 2 : 3;
  const int column = direction > 0 ? 0 : direction < 0 ? 1 : 2;
  return kFactors[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

char LeadingDigit(double value) {
  char text[40];
  // "%e" writes one digit before the point, so the first character is the leading digit; fabs
  // keeps a sign out of it.
  std::snprintf(text, sizeof text, "%e", std::fabs(value));
  return text[0];
}

std::optional<double> StepScalePerDivision(double per_division, int direction) {
  double next;
  if (direction > 0) {
    next = per_division * (LeadingDigit(per_division) == '2' ? 2.5 : 2.0);
    if (next > kMaxScalePerDivision) return std::nullopt;
  } else {
    next = per_division * (LeadingDigit(per_division) == '5' ? 0.4 : 0.5);
    if (next < kMinScalePerDivision) return std::nullopt;
  }
  return next;
}

std::optional<double> StepFftSampleRate(double rate, int direction) {
  // It is the half that is examined: a rate of 4 has half 2, so stepping up gives 10, whose half
  // is 5.
  const char digit = LeadingDigit(rate * 0.5);
  double next;
  if (direction > 0) {
    next = rate * (digit == '2' ? 2.5 : 2.0);
    if (next > kMaxFftSampleRate) return std::nullopt;
  } else {
    next = rate * (digit == '5' ? 0.4 : 0.5);
    if (next < kMinFftSampleRate) return std::nullopt;
  }
  return next;
}

double& RememberedStep(int scope_number) {
  static std::array<double, kScopes> steps{};
  // Scope number 1 uses the second slot; every other number shares the first.
  return steps[static_cast<std::size_t>(scope_number == 1 ? 1 : 0)];
}

namespace {

// value = m x 10^e with 1 <= m < 10 (or 10 itself after rounding, which the
// table treats as the next decade's 1).
double Decade(double value) { return std::pow(10.0, std::floor(std::log10(value))); }

}  // namespace

bool StepTimeBase(ScopeState& s, int direction, int dots, double d, double& remembered) {
  if (s.SoundOutput || s.FftMode || dots <= 0) return false;
  const double old_sweep = s.SweepTime;
  if (d != 0.0 && s.TimeBaseMode != kTimeBaseTime) {
    // A longer time base is a lower rate.
    double x = (1.0 / s.TimePerDot) / d;
    if (!(x > 0.0) || !std::isfinite(x)) x = 1.0;
    const double e = Decade(x);
    // The direction is negated. Example: a rate of 1e6 over d 1000 gives x 1000; +1 takes the
    // smaller factor 0.5, so the rate becomes 5e5 and TimePerDot 2e-6 s.
    x = e * OneTwoFiveFactor(x / e, -direction);
    const double rate = d * x;
    if (rate < 1e-6 || rate > 1e11) {
      s.TimePerDot = old_sweep / dots;
    } else {
      s.TimePerDot = 1.0 / rate;
    }
    s.SweepTime = dots * s.TimePerDot;
    return true;
  }
  const double e = Decade(s.SweepTime);
  s.SweepTime = e * OneTwoFiveFactor(s.SweepTime / e, direction);
  if (s.SweepTime < kMinSweepTime) s.SweepTime = kMinSweepTime;
  if (s.SweepTime > kMaxSweepTime) s.SweepTime = kMaxSweepTime;
  if (s.FixStep && s.TimeBaseMode == kTimeBaseTime) {
    // The fixed step keeps 100 to 100000 steps per screen; the user's own
    // step comes back once it fits again.
    const double step = s.StepNow != 0.0 ? s.StepNow : s.FixStepTime;
    // Example: a step of 1e-6 s with the sweep cut to 1e-5 s gives 10 steps, so 1e-6 is remembered
    // and 1e-7 s is used. Back at 1e-3 s, neither bound excludes 1e-6, so it returns and the
    // memory clears.
    const double r = s.SweepTime / step;
    if (r < 100.0) {
      if (remembered == 0.0) remembered = step;
      s.StepNow = s.SweepTime * 0.01;
    } else if (r > 100000.0) {
      if (remembered == 0.0) remembered = step;
      s.StepNow = s.SweepTime * 1e-5;
    } else if (remembered != 0.0) {
      if (s.SweepTime * 0.01 < remembered) {
        s.StepNow = s.SweepTime * 0.01;
      } else if (s.SweepTime * 1e-5 > remembered) {
        s.StepNow = s.SweepTime * 1e-5;
      } else {
        s.StepNow = remembered;
        remembered = 0.0;
      }
    }
  }
  s.TimePerDot = s.SweepTime / dots;
  return true;
}

}  // namespace zb
