#include "common/response_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zb {
namespace {

constexpr double kPi = std::numbers::pi;

// Stands in for an exact zero so that magnitudes have a logarithm.
constexpr double kZeroReplacement = 1e-20;

std::complex<double> PointAt(const ResponseCurve& c, int i) { return {c.re[i], c.im[i]}; }

void FixZeroPoint(const ResponseCurve& c, int i) {
  if (c.re[i] == 0.0 && c.im[i] == 0.0) c.re[i] = kZeroReplacement;
}

// The segment a computed position falls in, kept to the curve's segments
// before it becomes an int: extreme stored frequencies can put it anywhere.
int SegmentIndex(double position, int n) {
  if (!(position > 0.0)) return 0;
  if (position > n - 2) return n - 2;
  return static_cast<int>(position);
}

// Geometric magnitude and short-way phase between points b and b + 1.
std::complex<double> Interpolate(const ResponseCurve& c, int b, double t) {
  FixZeroPoint(c, b);
  FixZeroPoint(c, b + 1);
  const std::complex<double> z0 = PointAt(c, b);
  const std::complex<double> z1 = PointAt(c, b + 1);
  const double a0 = std::abs(z0);
  const double a1 = std::abs(z1);
  const double m = std::exp(std::log(a0) + t * std::log(a1 / a0));
  const double p0 = std::arg(z0);
  const double p1 = std::arg(z1);
  double p;
  if (std::fabs(p0) + std::fabs(p1) > kPi && p0 * p1 < 0.0) {
    // Going through +-180 degrees is the shorter way round.
    const double q = ((kPi - std::fabs(p0)) + (kPi - std::fabs(p1))) * t;
    p = p0 >= 0.0 ? p0 + q : p0 - q;
    if (p > kPi) p -= 2.0 * kPi;
    if (p <= -kPi) p += 2.0 * kPi;
  } else {
    p = p0 + (p1 - p0) * t;
  }
  return {m * std::cos(p), m * std::sin(p)};
}

}  // namespace

void ResponseCurve::Write(ByteWriter& w) const {
  w.I32(point_count);
  w.F64(start);
  w.F64(end);
  w.U8(per_decade);
  w.U32(0);
  w.U32(0);
}

bool ResponseCurve::Read(ByteReader& r, ResponseCurve& curve) {
  ResponseCurve c;
  if (!r.I32(c.point_count) || !r.F64(c.start) || !r.F64(c.end) || !r.U8(c.per_decade) ||
      !r.Skip(8)) {
    return false;
  }
  curve = c;
  return true;
}

CurveGrid GridOf(const ResponseCurve& c) {
  CurveGrid g;
  const int n = c.point_count;
  if (n < 3 || c.re.size() < static_cast<std::size_t>(n) ||
      c.im.size() < static_cast<std::size_t>(n)) {
    return g;
  }
  g.per_decade = c.per_decade != 0;
  if (g.per_decade) {
    if (!(c.start > 0.0) || !std::isfinite(c.start) || !(c.end > 0.0) || !std::isfinite(c.end)) {
      return g;
    }
    g.lo = static_cast<int>(std::ceil(std::log10(c.start)));
    g.hi = static_cast<int>(std::ceil(std::log10(c.end)));
    if (g.hi <= g.lo) return g;
    g.points_per_decade = (n - 2) / (g.hi - g.lo);
    if (g.points_per_decade < 1) return g;
  } else {
    g.fmin = c.start > kCurveLowestHz ? c.start : 0.0;
    if (!(c.end > g.fmin) || !std::isfinite(c.end)) return g;
    g.step = (c.end - g.fmin) / (n - 2);
  }
  g.valid = true;
  return g;
}

std::complex<double> ConvertResponseCurveStep(const ResponseCurve& c, double f) {
  const CurveGrid g = GridOf(c);
  if (!g.valid) return {0.0, 0.0};
  const int n = c.point_count;
  int b;
  double t;
  if (g.per_decade) {
    const double d_float = static_cast<double>(n - 2) / (g.hi - g.lo);
    const double first_sweep = std::pow(10.0, g.lo);
    if (f < c.start) {
      if (f <= kCurveLowestHz) return PointAt(c, 0);
      b = 0;
      t = std::log(f * 1e6) / std::log(c.start * 1e6);
    } else if (f < first_sweep) {
      // Between a start that is no power of ten and the first sweep point
      // the curve holds point 1, which the segment below start also ends on.
      b = 1;
      t = 0.0;
    } else {
      const double f_top = std::pow(10.0, (d_float - 1.0) / d_float) * c.end * 0.1;
      if (f <= f_top) {
        const double d = std::floor(std::log10(f));
        const double x = std::log10(f / std::pow(10.0, d)) * d_float;
        b = SegmentIndex(std::trunc((d - g.lo) * d_float + 1.0) + std::trunc(x), n);
        t = x - std::floor(x);
      } else {
        b = n - 2;
        t = std::log(f / f_top) / std::log(kCurveHighestHz / f_top);
      }
    }
  } else {
    if (f <= c.start) {
      if (f <= kCurveLowestHz) return PointAt(c, 0);
      if (f == c.start) return PointAt(c, 1);
      b = 0;
      t = std::log(f * 1e6) / std::log(c.start * 1e6);
    } else if (f <= c.end - g.step) {
      b = SegmentIndex(std::trunc((f - g.fmin) / g.step) + 1.0, n);
      const double g0 = g.fmin + (b - 1) * g.step;
      const double g1 = g.fmin + b * g.step;
      // A grid that starts at 0 Hz has no logarithm there: that segment is
      // interpolated linearly.
      t = g0 > 0.0 ? std::log(f / g0) / std::log(g1 / g0) : (f - g0) / (g1 - g0);
    } else {
      b = n - 2;
      const double e0 = c.end - g.step;
      t = e0 > 0.0 ? std::log(f / e0) / std::log(kCurveHighestHz / e0) : f / kCurveHighestHz;
    }
  }
  b = std::clamp(b, 0, n - 2);
  return Interpolate(c, b, t);
}

bool ConvertResponseCurve(ResponseCurve& dest, const ResponseCurve& src, int mode) {
  ResponseCurve d = dest;
  if (d.start < kCurveLowestHz) d.start = kCurveLowestHz;
  const CurveGrid g = GridOf(d);
  if (!g.valid || !GridOf(src).valid) return false;
  dest.start = d.start;

  const int n = d.point_count;
  const int last = src.point_count - 1;
  d.re[0] = src.re[0];
  d.im[0] = src.im[0];
  d.re[n - 1] = src.re[last];
  d.im[n - 1] = src.im[last];

  auto put = [&d](int i, std::complex<double> z) {
    d.re[i] = z.real();
    d.im[i] = z.imag();
  };
  if (g.per_decade) {
    const int per = g.points_per_decade;
    int i = 1;
    for (int decade = g.lo; decade < g.hi; ++decade) {
      const double base = std::pow(10.0, decade);
      for (int j = 0; j < per; ++j) {
        put(i++,
            ConvertResponseCurveStep(src, std::pow(10.0, static_cast<double>(j) / per) * base));
      }
    }
  } else {
    const double w = 2.0 * d.end / kPi;
    for (int k = 0; k <= n - 3; ++k) {
      double f = g.fmin + k * g.step;
      if (mode == 1) f = w * std::tan(f / w);
      put(k + 1, ConvertResponseCurveStep(src, f));
    }
  }
  return true;
}

std::complex<double> FilterResponseAt(double f, std::span<const double> h, int taps, double fs,
                                      bool centre_off) {
  if (taps <= 0 || h.size() < static_cast<std::size_t>(taps) || !(fs > 0.0)) return {0.0, 0.0};
  // 2 pi written as the filter dialog has always computed it.
  const double w = 6.28318530718 * f / fs;
  const int c = centre_off ? 0 : taps / 2;
  // The phase turns by w from one tap to the next. The rotation is carried
  // along by one complex product per tap and taken afresh from the cosine
  // and sine every kExactEvery taps, so a long filter's response (4096 taps
  // at every pixel of the designer's graph) costs a few products per tap
  // while the error cannot build up.
  constexpr int kExactEvery = 64;
  const double step_re = std::cos(w);
  const double step_im = -std::sin(w);
  double rot_re = 0.0;
  double rot_im = 0.0;
  double re = 0.0;
  double im = 0.0;
  for (int i = 0; i < taps; ++i) {
    if (i % kExactEvery == 0) {
      const double a = (i - c) * w;
      rot_re = std::cos(a);
      rot_im = -std::sin(a);
    } else {
      const double next_re = rot_re * step_re - rot_im * step_im;
      rot_im = rot_re * step_im + rot_im * step_re;
      rot_re = next_re;
    }
    if (h[i] == 0.0) continue;
    re += h[i] * rot_re;
    im += h[i] * rot_im;
  }
  return {re, im};
}

std::complex<double> FilterResponseAt(double f, const FirFilterState& s, bool centre_off) {
  return FilterResponseAt(f, s.coefficients, s.tap_count, s.sampling_frequency, centre_off);
}

bool FilterResponseCurve(const ResponseCurve& c, std::span<const double> h, int taps, double fs,
                         bool centre_off) {
  const int n = c.point_count;
  if (n < 3 || c.re.size() < static_cast<std::size_t>(n) ||
      c.im.size() < static_cast<std::size_t>(n)) {
    return false;
  }
  CurveGrid g;
  if (c.per_decade) {
    g = GridOf(c);
    if (!g.valid) return false;
  } else if (!(c.end > 0.0) || !std::isfinite(c.end)) {
    return false;
  }
  auto put = [&](int i, double f) {
    const std::complex<double> z = FilterResponseAt(f, h, taps, fs, centre_off);
    c.re[i] = z.real();
    c.im[i] = z.imag();
  };
  put(0, kCurveLowestHz);
  put(1, kCurveLowestHz);
  if (c.per_decade) {
    const int per = g.points_per_decade;
    int i = 1;
    for (int decade = g.lo; decade < g.hi; ++decade) {
      const double base = std::pow(10.0, decade);
      for (int j = 0; j < per; ++j) put(i++, std::pow(10.0, static_cast<double>(j) / per) * base);
    }
    put(i, kCurveHighestHz);
  } else {
    const double step = c.end / (n - 2);
    for (int i = 2; i <= n - 2; ++i) put(i, (i - 1) * step);
    put(n - 1, kCurveHighestHz);
  }
  return true;
}

}  // namespace zb
