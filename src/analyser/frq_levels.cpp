/*
 * Turns a channel's complex response at one sweep point into graph positions. PointValues makes
 * the two curve values, in dB where the scale asks. PointRows turns them into screen rows through
 * MapLevel, or through MapPhase for a phase curve. ClipSegment then keeps the segment joining
 * consecutive points within the graph's band. Every height is cut to ±kFrqLevelLimit before
 * rounding, so the int casts cannot overflow.
 */
#include "analyser/frq_levels.h"

#include <algorithm>
#include <cmath>

namespace zb {

namespace {

constexpr double kDegreesPerRadian = 57.295779512;

// NaN compares false to both limits, so it is sent to the bottom explicitly.
double Cut(double h) {
  if (std::isnan(h)) return -kFrqLevelLimit;
  return std::clamp(h, -kFrqLevelLimit, kFrqLevelLimit);
}

// trunc(v + 0.5) of a value already cut to the limit.
int RoundRow(double v) { return static_cast<int>(v + 0.5); }

// Zero and negative magnitudes both give -400 dB.
double Decibels(double v) { return 20.0 * std::log10(std::max(v, kFrqSmallestMagnitude)); }

}  // namespace

double MapLevel(const FrqSettings& s, int graph_height, double v) {
  const double h = graph_height;
  switch (s.MagnitudeScale) {
    case 1:
      // H/8 pixels a division: H 80, top 10, 2 per division, value 6 gives 10 x (-4) / 2 = -20, so
      // 20 pixels below the top.
      return Cut(h * 0.125 * (v - s.LinearTop) / s.LinearPerDivision);
    case 2: {
      // d is whole pixels per decade; a non-positive decade count is taken as 1, and non-positive
      // values lie at the bottom.
      const double decades = s.LogDecades > 0 ? s.LogDecades : 1.0;
      const double d = std::floor(h / decades);
      if (!(d > 0) || !(v > 0)) return -kFrqLevelLimit;
      // When H is no multiple of the decades, part of a decade above the top
      // value is shown at the top.
      const double top_value = s.LogTop * std::pow(10.0, h / d - decades);
      return Cut(std::log10(v / top_value) * d);
    }
    default:
      // Any scale code other than 1 or 2 is drawn as dB.
      return Cut(h * 0.125 * (v - s.DbTop) / s.DbPerDivision);
  }
}

// H 80 and 90 degrees give 80 x 0.125 x 2 = 20 pixels above the centre.
double MapPhase(int graph_height, double degrees) {
  return Cut(graph_height * 0.125 * degrees / 45.0);
}

double PhaseDegrees(double re, double im) {
  // A zero real part becomes 1e-50, so atan sees a huge ratio and gives about ±90 degrees; with im
  // 0 too, it gives 0.
  const double r = re == 0.0 ? 1e-50 : re;
  double c = 0.0;
  // Left half-plane: re -1, im 1 gives -45 + 180 = 135; re -1, im -1 gives 45 - 180 = -135.
  if (re < 0) c = im >= 0 ? 180.0 : -180.0;
  return std::atan(im / r) * kDegreesPerRadian + c;
}

FrqPointValues PointValues(const FrqSettings& s, double re, double im) {
  FrqPointValues v;
  if (!std::isfinite(re) || !std::isfinite(im)) return v;
  v.Valid = true;
  const bool db = s.MagnitudeScale == 0;
  if (!s.RealImagDisplay) {
    v.Curve1 = std::sqrt(re * re + im * im);
    v.Curve2 = PhaseDegrees(re, im);
    if (db) v.Curve1 = Decibels(v.Curve1);
  } else if (s.MagnitudeScale == 1) {
    v.Curve1 = re;
    v.Curve2 = im;
  } else {
    v.Curve1 = std::fabs(re);
    v.Curve2 = std::fabs(im);
    if (db) {
      v.Curve1 = Decibels(v.Curve1);
      v.Curve2 = Decibels(v.Curve2);
    }
  }
  // A magnitude too large for a double is no point either.
  v.Valid = std::isfinite(v.Curve1) && std::isfinite(v.Curve2);
  return v;
}

FrqPointRows PointRows(const FrqSettings& s, const FrqPointValues& v, int top, int graph_height) {
  FrqPointRows rows;
  rows.Y1 = RoundRow(top - MapLevel(s, graph_height, v.Curve1));
  // Rows grow downwards, so a height above the top line is subtracted; phase is measured from the
  // centre row, top + H/2.
  if (s.RealImagDisplay) {
    rows.Y2 = RoundRow(top - MapLevel(s, graph_height, v.Curve2));
  } else {
    rows.Y2 = RoundRow(top + graph_height * 0.5 - MapPhase(graph_height, v.Curve2));
  }
  return rows;
}

std::optional<FrqSegment> ClipSegment(int x, int yn, int xp, int yp, int top, int graph_height) {
  // Inclusive band: top 10 and H 80 give rows 9 to 90. The new point at 50 with the previous one
  // at 100 yields a stroke from (x, 50) to (x, 90).
  const int upper = top - 1, lower = top + graph_height;
  const bool new_in = yn >= upper && yn <= lower;
  const bool prev_in = yp >= upper && yp <= lower;
  if (new_in && prev_in) return FrqSegment{x, yn, xp, yp};
  if (new_in) return FrqSegment{x, yn, x, yp < upper ? upper : lower};
  if (prev_in) return FrqSegment{xp, yn < upper ? upper : lower, xp, yp};
  return std::nullopt;
}

}  // namespace zb
