/*
 * Steps the analyser's sweep and graph scale for one control code, changing FrqSettings in place.
 * A log sweep moves whole decade exponents within -3..11. A linear sweep keeps the centre while
 * changing the half span, or moves the centre, using one-significant-digit values from
 * StepOneDigit and ClampSweepValue. StepScale moves per-division values along 1-2-5 steps and
 * keeps a different line fixed on each scale: the centre on dB, the bottom on linear, and whole
 * decades on logarithmic. StepSweep reports whether anything changed.
 */
#include "analyser/frq_steps.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "analyser/frq_layout.h"

namespace zb {

namespace fc = frq_control;

namespace {

constexpr double kLowestCentre = 0.001;
constexpr double kHighestCentre = 1e11;
constexpr double kLowestStart = 1e-6;
constexpr int kLowestStartExponent = -3;
constexpr int kHighestStopExponent = 11;
constexpr double kDbMaxPerDivision = 51.0;
constexpr double kDbMinPerDivision = 0.1;
constexpr double kLinearMaxPerDivision = 1e20;
constexpr double kLinearMinPerDivision = 1e-20;
constexpr double kLogMaxDecades = 12.0;

double Up(double v) { return StepOneDigit(v, true); }
double Down(double v) { return StepOneDigit(v, false); }

double WithSign(double magnitude, double of) { return of < 0 ? -magnitude : magnitude; }

// The leading digit of a positive value as "%.1e" writes it.
int LeadingDigit(double v) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 1);
  return r.ec == std::errc() && text[0] >= '1' && text[0] <= '9' ? text[0] - '0' : 0;
}

// A halved step that lands on the minimum still counts (0.2 / 2 is the
// double 0.1 exactly, which an absolute allowance of 1e-23 cannot see).
bool AtLeast(double d, double minimum) { return d > minimum * (1 - 1e-3); }

// The 1-2-5 steps of a per-division value.
double NextPerDivisionUp(double d) { return LeadingDigit(d) == 2 ? 2.5 * d : 2.0 * d; }
double NextPerDivisionDown(double d) { return LeadingDigit(d) == 5 ? 0.4 * d : 0.5 * d; }

// A new centre with the half span that fits around it.
void Recentre(FrqSettings& s, double c, double c_new) {
  // The half span is refitted to the new centre by ClampSweepValue and is never above it, so the
  // start stays at or above 0; a start under 1e-6 snaps to 0.
  const double h = ClampSweepValue(c_new, c - s.LinearStart, 0);
  s.LinearStart = c_new - h;
  if (s.LinearStart < kLowestStart) s.LinearStart = 0.0;
  s.LinearStop = c_new + h;
}

// A step that would break -3 <= start < stop <= 11 returns false and changes nothing; e.g. with
// start 4 and stop 5, kStartUp is refused.
bool StepDecades(FrqSettings& s, int code) {
  switch (code) {
    case fc::kStartDown:
      if (s.StartExponent < kLowestStartExponent + 1) return false;
      --s.StartExponent;
      return true;
    case fc::kStartUp:
      if (s.StartExponent >= s.StopExponent - 1) return false;
      ++s.StartExponent;
      return true;
    case fc::kStopDown:
      if (s.StopExponent <= s.StartExponent + 1) return false;
      --s.StopExponent;
      return true;
    case fc::kStopUp:
      if (s.StopExponent >= kHighestStopExponent) return false;
      ++s.StopExponent;
      return true;
    default:
      return false;
  }
}

bool StepLinear(FrqSettings& s, int code) {
  const double c = (s.LinearStart + s.LinearStop) / 2;
  switch (code) {
    case fc::kStopDown:
    case fc::kStopUp: {
      // For example, with 0..100000 Hz (c 50000, h 50000), kStopDown gives h 40000, i.e.
      // 10000..90000. kStopUp returns 0 there because h already equals c.
      const double h = ClampSweepValue(c, s.LinearStop - c, code == fc::kStopUp ? 1 : 3);
      if (h == 0.0) return false;
      s.LinearStart = c - h;
      if (s.LinearStart < kLowestStart) s.LinearStart = 0.0;
      s.LinearStop = c + h;
      return true;
    }
    case fc::kCenterCoarseDown:
    case fc::kCenterFineDown:
      if (!(c > kLowestCentre)) return false;
      // The fine step is a tenth of one leading-digit step; e.g. c 50000 gives Down 40000, Up of
      // that 50000, and a step of 1000, so the new centre is 49000.
      Recentre(s, c, code == fc::kCenterCoarseDown ? Down(c) : c - 0.1 * (Up(Down(c)) - Down(c)));
      return true;
    case fc::kCenterFineUp:
    case fc::kCenterCoarseUp:
      if (!(c < kHighestCentre)) return false;
      // For example, c 50000 gives Up 60000 and Down of that 50000, so the new centre is 51000.
      Recentre(s, c, code == fc::kCenterCoarseUp ? Up(c) : c + 0.1 * (Up(c) - Down(Up(c))));
      return true;
    default:
      return false;
  }
}

// Rounds to the resolution of a per-division value d: k grows from `k` by
// tens while d k < 1.
double RoundToResolution(double v, double d, double k, double half) {
  while (d * k < 1.0) k *= 10.0;
  // Adding half with the value's sign before truncating rounds halves away from zero.
  return std::trunc(v * k + WithSign(half, v)) / k;
}

}  // namespace

// Rounds to two significant digits through "%.1e" text, then moves to a one-digit value. Up always
// raises the lead digit; down lowers it only when the second digit is 0. For example, 4700 goes up
// to 5000 and down to 4000, 4000 goes down to 3000, 1000 to 900, and 9500 up to 10000. Non-finite
// and non-positive values come back unchanged.
double StepOneDigit(double value, bool up) {
  if (!std::isfinite(value) || value <= 0.0) return value;
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 1);
  if (r.ec != std::errc()) return value;
  // "d.de+nn"
  int lead = text[0] - '0';
  const int after = text[2] - '0';
  int exponent = 0;
  // Skips a '+' sign, which from_chars does not accept; the exponent starts after "d.de".
  std::from_chars(text + 4 + (text[4] == '+' ? 1 : 0), r.ptr, exponent);
  if (up) {
    if (lead == 9) {
      lead = 1;
      ++exponent;
    } else {
      ++lead;
    }
  } else if (after == 0) {
    if (lead == 1) {
      lead = 9;
      --exponent;
    } else {
      --lead;
    }
  }
  char result[32];
  // Writes, for example, "5e3".
  std::snprintf(result, sizeof result, "%de%d", lead, exponent);
  double v = value;
  std::from_chars(result, result + std::char_traits<char>::length(result), v);
  return v;
}

double ClampSweepValue(double c, double h, int mode) {
  // m is a tenth of the one-digit step just below Up(c): the fine step, and the smallest half
  // span. A 0 result tells StepLinear to leave the span as it is.
  const double m = 0.1 * (Up(c) - Down(Up(c)));
  switch (mode) {
    case 0: {
      // Rounds h up to one digit, e.g. 47000 gives 50000 and 40000 stays 40000; the result is held
      // between m and c.
      const double x = Up(Down(h));
      return std::min(x < m ? m : x, c);
    }
    case 1:
      if (c <= h) return 0.0;
      return std::min(Up(h), c);
    case 3:
      if (h <= m) return 0.0;
      return std::max(Down(h), m);
    default:
      return 0.0;
  }
}

bool StepSweep(FrqSettings& s, int code) {
  return s.LogSweep ? StepDecades(s, code) : StepLinear(s, code);
}

void StepScale(FrqSettings& s, int code) {
  switch (s.MagnitudeScale) {
    case 2:  // logarithmic
      // Range steps change the decade count and the top by the same factor, so the bottom, LogTop
      // / 10^LogDecades, stays put; the count stays within 1..12. Position steps move the whole
      // scale by a decade.
      if (code == fc::kRangeUp && s.LogDecades < kLogMaxDecades) {
        s.LogDecades += 1;
        s.LogTop *= 10;
      } else if (code == fc::kRangeDown && s.LogDecades > 1) {
        s.LogDecades -= 1;
        s.LogTop *= 0.1;
      } else if (code == fc::kPosDown && s.LogTop / std::pow(10.0, s.LogDecades) > 1.1e-15) {
        s.LogTop *= 0.1;
      } else if (code == fc::kPosUp && s.LogTop < 1e20) {
        s.LogTop *= 10;
      }
      return;
    case 1: {  // linear: the bottom line stays
      const double d = s.LinearPerDivision;
      auto bottom_now = [&] {
        // The bottom is eight divisions below the top; a value smaller than 1e-20 counts as 0.
        const double b = s.LinearTop - 8 * d;
        return std::fabs(b) < kLinearMinPerDivision ? 0.0 : b;
      };
      if (code == fc::kRangeUp) {
        const double d_new = NextPerDivisionUp(d);
        if (d_new > kLinearMaxPerDivision) return;
        // The bottom is rounded to the new division's resolution. For example, 0.2 per division
        // becomes 0.5, and a bottom of 0 with top 1.6 gives top 4.0.
        const double bottom = RoundToResolution(bottom_now(), d_new, 1e-20, 0.50001);
        s.LinearPerDivision = d_new;
        s.LinearTop = bottom + 8 * d_new;
      } else if (code == fc::kRangeDown) {
        const double d_new = NextPerDivisionDown(d);
        if (!AtLeast(d_new, kLinearMinPerDivision)) return;
        const double bottom = bottom_now();
        s.LinearPerDivision = d_new;
        s.LinearTop = bottom + 8 * d_new;
      } else if (code == fc::kPosDown) {
        const double top = s.LinearTop - d;
        double k = 1e21;
        while (d * k > 9.9) k *= 0.1;
        s.LinearTop = std::trunc(top * k + WithSign(0.5, top)) / k;
      } else if (code == fc::kPosUp) {
        s.LinearTop += d;
      }
      return;
    }
    default: {  // dB: the centre line stays
      const double d = s.DbPerDivision;
      // The centre is four divisions below the top. For example, top 20 at 10 per division has
      // centre -20; kRangeUp gives 20 per division and top 60. A further step to 50 is allowed,
      // and one to 100 is refused.
      const double centre = s.DbTop - 4 * d;
      if (code == fc::kRangeUp) {
        const double d_new = NextPerDivisionUp(d);
        if (d_new > kDbMaxPerDivision) return;
        // The rounding uses the sign of the old top, not the new one.
        const double half = WithSign(0.5, s.DbTop);
        const double top = centre + 4 * d_new;
        double k = 0.1;
        while (d_new * k < 1.0) k *= 10.0;
        s.DbTop = std::trunc(top * k + half) / k;
        s.DbPerDivision = d_new;
      } else if (code == fc::kRangeDown) {
        const double d_new = NextPerDivisionDown(d);
        if (!AtLeast(d_new, kDbMinPerDivision)) return;
        s.DbPerDivision = d_new;
        s.DbTop = centre + 4 * d_new;
      } else if (code == fc::kPosDown || code == fc::kPosUp) {
        const double top = code == fc::kPosDown ? s.DbTop - d : s.DbTop + d;
        // Position steps round the top to 0.1 dB.
        s.DbTop = std::trunc(top * 10 + WithSign(0.5, top)) * 0.1;
      }
      return;
    }
  }
}

}  // namespace zb
