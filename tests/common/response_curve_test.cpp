#include "common/response_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

namespace zb {
namespace {

constexpr double kPi = std::numbers::pi;

// A curve with its own storage.
struct OwnedCurve {
  OwnedCurve(int n, double start, double end, bool per_decade) : re(n, 0.0), im(n, 0.0) {
    curve.point_count = n;
    curve.start = start;
    curve.end = end;
    curve.per_decade = per_decade ? 1 : 0;
    curve.re = re;
    curve.im = im;
  }
  void Set(int i, std::complex<double> z) {
    re[i] = z.real();
    im[i] = z.imag();
  }
  std::complex<double> At(int i) const { return {re[i], im[i]}; }

  std::vector<double> re;
  std::vector<double> im;
  ResponseCurve curve;
};

// The frequency a point stands for, straight from the grid rules.
double LinearPointHz(int i, int n, double start, double end) {
  if (i == 0) return 1e-6;
  if (i == n - 1) return 1e11;
  const double fmin = start > 1e-6 ? start : 0.0;
  return fmin + (i - 1) * (end - fmin) / (n - 2);
}

// Geometric magnitude interpolation between two positive reals.
double Geometric(double a0, double a1, double t) { return a0 * std::pow(a1 / a0, t); }

TEST(ResponseCurve, StoredImageHasPointerSlotsZero) {
  OwnedCurve c(12, 100.0, 1100.0, false);
  ByteWriter w;
  c.curve.Write(w);
  ASSERT_EQ(w.size(), ResponseCurve::kByteSize);
  for (std::size_t i = 21; i < 29; ++i) EXPECT_EQ(w.out()[i], 0) << i;
  ResponseCurve back;
  ByteReader r(w.out());
  ASSERT_TRUE(ResponseCurve::Read(r, back));
  EXPECT_EQ(back.point_count, 12);
  EXPECT_EQ(back.start, 100.0);
  EXPECT_EQ(back.end, 1100.0);
  EXPECT_EQ(back.per_decade, 0);
  EXPECT_TRUE(back.re.empty());
  ByteReader short_reader(std::span<const std::uint8_t>(w.out()).first(28));
  EXPECT_FALSE(ResponseCurve::Read(short_reader, back));
}

// Linear grid, start 100, end 1100, 12 points: step 100, point i at
// 100 x i for i = 1..10. Each point's value is 1 + i so segments differ.
TEST(ResponseCurve, LinearTwelvePointSegments) {
  OwnedCurve c(12, 100.0, 1100.0, false);
  for (int i = 0; i < 12; ++i) c.Set(i, 1.0 + i);
  struct Case {
    double f;
    int b;  // -1: exact point `exact`
    double t;
    int exact;
  };
  const Case cases[] = {
      {250.0, 2, std::log(250.0 / 200.0) / std::log(300.0 / 200.0), 0},
      {100.0, -1, 0.0, 1},
      {50.0, 0, std::log(50e6) / std::log(100e6), 0},
      {0.5e-6, -1, 0.0, 0},
      {2000.0, 10, std::log(2.0) / std::log(1e8), 0},
      {1000.0, 9, 1.0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.f);
    const std::complex<double> z = ConvertResponseCurveStep(c.curve, k.f);
    const double expected = k.b < 0 ? 1.0 + k.exact : Geometric(1.0 + k.b, 2.0 + k.b, k.t);
    EXPECT_NEAR(z.real(), expected, 1e-12);
    EXPECT_NEAR(z.imag(), 0.0, 1e-12);
  }
}

// A response whose magnitude equals its frequency is reproduced exactly by
// geometric interpolation in log frequency, on both kinds of grid.
TEST(ResponseCurve, MagnitudeProportionalToFrequencyIsReproduced) {
  struct Grid {
    const char* name;
    int n;
    double start, end;
    bool per_decade;
  };
  const Grid grids[] = {
      {"per decade 1..1000, 10 per decade", 32, 1.0, 1000.0, true},
      {"per decade 0.1..1e6, 585 per decade", 2 + 7 * 585, 0.1, 1e6, true},
      {"linear 100..1100", 12, 100.0, 1100.0, false},
  };
  for (const Grid& g : grids) {
    SCOPED_TRACE(g.name);
    OwnedCurve c(g.n, g.start, g.end, g.per_decade);
    const int lo = static_cast<int>(std::ceil(std::log10(g.start)));
    const int hi = static_cast<int>(std::ceil(std::log10(g.end)));
    const int per = g.per_decade ? (g.n - 2) / (hi - lo) : 0;
    for (int i = 0; i < g.n; ++i) {
      double f;
      if (i == 0)
        f = 1e-6;
      else if (i == g.n - 1)
        f = 1e11;
      else if (g.per_decade)
        f = std::pow(10.0, lo + (i - 1.0) / per);
      else
        f = LinearPointHz(i, g.n, g.start, g.end);
      c.Set(i, std::polar(f, 0.3));
    }
    for (double f : {3e-6, 0.05, 0.5, 1.0, 1.7, 9.99, 42.0, 250.0, 999.0, 5e4, 3e8, 1e10}) {
      SCOPED_TRACE(f);
      const std::complex<double> z = ConvertResponseCurveStep(c.curve, f);
      EXPECT_NEAR(std::abs(z) / f, 1.0, 1e-9);
      EXPECT_NEAR(std::arg(z), 0.3, 1e-12);
    }
  }
}

TEST(ResponseCurve, PhaseTakesTheShortWayThroughHalfTurn) {
  struct Case {
    double p0_deg, p1_deg, expected_deg;
  };
  const Case cases[] = {
      {170.0, -170.0, 180.0}, {-170.0, 170.0, -180.0}, {150.0, -160.0, 175.0},
      {10.0, -10.0, 0.0},     {80.0, -80.0, 0.0},
  };
  // Segment from point 2 (200 Hz) to point 3 (300 Hz); t = 0.5 halfway in
  // log frequency.
  const double f = 200.0 * std::sqrt(1.5);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.p0_deg << " -> " << k.p1_deg);
    OwnedCurve c(12, 100.0, 1100.0, false);
    for (int i = 0; i < 12; ++i) c.Set(i, 1.0);
    c.Set(2, std::polar(2.0, k.p0_deg * kPi / 180.0));
    c.Set(3, std::polar(8.0, k.p1_deg * kPi / 180.0));
    const std::complex<double> z = ConvertResponseCurveStep(c.curve, f);
    EXPECT_NEAR(std::abs(z), 4.0, 1e-12);
    // +-180 are the same direction: compare on the circle.
    const double diff = std::remainder(std::arg(z) * 180.0 / kPi - k.expected_deg, 360.0);
    EXPECT_NEAR(diff, 0.0, 1e-9);
  }
}

TEST(ResponseCurve, ZeroPointsBecomeTinyRealWhenANeighbourIsAsked) {
  OwnedCurve c(12, 100.0, 1100.0, false);
  for (int i = 0; i < 12; ++i) c.Set(i, 1.0);
  c.Set(2, 0.0);
  c.Set(3, 0.0);
  c.Set(7, 0.0);
  const std::complex<double> z = ConvertResponseCurveStep(c.curve, 250.0);
  EXPECT_EQ(c.re[2], 1e-20);
  EXPECT_EQ(c.re[3], 1e-20);
  EXPECT_EQ(c.im[2], 0.0);
  EXPECT_EQ(c.re[7], 0.0);  // not a neighbour of the asked segment
  EXPECT_NEAR(z.real(), 1e-20, 1e-30);
}

// A linear source grid starting at 0 Hz has no logarithm at its first sweep
// point: that segment is interpolated linearly in frequency.
TEST(ResponseCurve, LinearGridFromZeroHertzInterpolatesFirstSegmentLinearly) {
  for (double start : {0.0, 1e-6, 5e-7}) {
    SCOPED_TRACE(start);
    OwnedCurve c(12, start, 1000.0, false);  // fmin 0, step 100
    for (int i = 0; i < 12; ++i) c.Set(i, 1.0);
    c.Set(1, 1.0);
    c.Set(2, 4.0);
    for (double f : {2e-6, 25.0, 50.0, 99.0}) {
      SCOPED_TRACE(f);
      const std::complex<double> z = ConvertResponseCurveStep(c.curve, f);
      ASSERT_TRUE(std::isfinite(z.real()));
      EXPECT_NEAR(z.real(), Geometric(1.0, 4.0, f / 100.0), 1e-9);
    }
  }
  // Three points: the only sweep point sits at 0 Hz and the last segment
  // runs from there to 1e11 Hz.
  OwnedCurve c3(3, 0.0, 1000.0, false);
  c3.Set(0, 1.0);
  c3.Set(1, 1.0);
  c3.Set(2, 16.0);
  const std::complex<double> z = ConvertResponseCurveStep(c3.curve, 5e10);
  EXPECT_NEAR(z.real(), 4.0, 1e-9);
}

// A stored linear curve may start at a negative frequency; a frequency
// between that start and 0 Hz then lies far outside the int range of
// segments and must be held to the curve before use (run under the
// undefined-behaviour sanitizer to see the difference).
TEST(ResponseCurve, FrequencyBelowANegativeLinearStartStaysOnTheCurve) {
  OwnedCurve c(12, -1.0, 1e-300, false);
  for (int i = 0; i < 12; ++i) c.Set(i, 3.0);
  EXPECT_NEAR(ConvertResponseCurveStep(c.curve, -0.5).real(), 3.0, 1e-12);
}

TEST(ResponseCurve, CurvesThatCannotBeSampledGiveZeroAndConvertNothing) {
  struct Case {
    const char* name;
    int n;
    double start, end;
    bool per_decade;
  };
  const Case cases[] = {
      {"zero decades", 12, 2.0, 5.0, true},
      {"zero start per decade", 12, 0.0, 1000.0, true},
      {"infinite start per decade", 12, std::numeric_limits<double>::infinity(), 1000.0, true},
      {"two points", 2, 1.0, 1000.0, true},
      {"linear end below start", 12, 500.0, 100.0, false},
      {"fewer points than decades", 4, 1.0, 1e6, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OwnedCurve bad(std::max(k.n, 3), k.start, k.end, k.per_decade);
    bad.curve.point_count = k.n;
    for (int i = 0; i < std::max(k.n, 3); ++i) bad.Set(i, 2.0);
    EXPECT_FALSE(GridOf(bad.curve).valid);
    EXPECT_EQ(ConvertResponseCurveStep(bad.curve, 3.0), std::complex<double>(0.0, 0.0));

    OwnedCurve good(12, 100.0, 1100.0, false);
    for (int i = 0; i < 12; ++i) good.Set(i, 7.0);
    EXPECT_FALSE(ConvertResponseCurve(good.curve, bad.curve, 0));
    EXPECT_EQ(good.re[5], 7.0);
  }
  // Arrays shorter than the count.
  OwnedCurve c(12, 100.0, 1100.0, false);
  c.curve.point_count = 13;
  EXPECT_FALSE(GridOf(c.curve).valid);
}

TEST(ResponseCurve, StartBetweenItsDecadeAndTheFirstSweepPointHoldsPointOne) {
  OwnedCurve c(12, 0.2, 1e5, true);  // lo 0, first sweep point 1 Hz
  for (int i = 0; i < 12; ++i) c.Set(i, 1.0 + i);
  for (double f : {0.2, 0.5, 0.99}) {
    SCOPED_TRACE(f);
    EXPECT_NEAR(ConvertResponseCurveStep(c.curve, f).real(), 2.0, 1e-12);
  }
  // Below start the segment from 1e-6 Hz still ends on point 1.
  EXPECT_NEAR(ConvertResponseCurveStep(c.curve, 0.1).real(),
              Geometric(1.0, 2.0, std::log(0.1e6) / std::log(0.2e6)), 1e-12);
}

TEST(ConvertResponseCurve, ResamplesOntoPerDecadeAndWarpedLinearGrids) {
  // Source: magnitude equal to frequency on a fine per-decade grid.
  const int per = 585;
  const int n = 2 + 7 * per;
  OwnedCurve src(n, 0.1, 1e6, true);
  for (int i = 0; i < n; ++i) {
    src.Set(i, i == 0 ? 1e-6 : i == n - 1 ? 1e11 : std::pow(10.0, -1 + (i - 1.0) / per));
  }

  OwnedCurve dec(32, 1.0, 1000.0, true);
  ASSERT_TRUE(ConvertResponseCurve(dec.curve, src.curve, 0));
  EXPECT_EQ(dec.At(0), src.At(0));
  EXPECT_EQ(dec.At(31), src.At(n - 1));
  for (int i = 1; i <= 30; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(dec.re[i] / std::pow(10.0, (i - 1) / 10.0), 1.0, 1e-9);
  }

  // Linear grid from 1e-6 (fmin 0) to 1000 in 4 steps of 250; mode 1 warps
  // each frequency to W tan(f / W) with W = 2000 / pi.
  for (int mode : {0, 1, 3}) {
    SCOPED_TRACE(mode);
    OwnedCurve lin(6, 0.0, 1000.0, false);
    ASSERT_TRUE(ConvertResponseCurve(lin.curve, src.curve, mode));
    EXPECT_EQ(lin.curve.start, 1e-6);
    const double w = 2000.0 / kPi;
    for (int k = 1; k <= 3; ++k) {
      const double f = mode == 1 ? w * std::tan(250.0 * k / w) : 250.0 * k;
      EXPECT_NEAR(lin.re[k + 1] / f, 1.0, 1e-9) << k;
    }
  }
}

TEST(FilterResponseAt, SumsTheTapsAroundTheirReference) {
  const double fs = 8000.0;
  const double f = 1000.0;
  const double w = 2.0 * kPi * f / fs;
  const std::complex<double> j(0.0, 1.0);
  struct Case {
    const char* name;
    std::vector<double> h;
    bool centre_off;
    std::complex<double> expected;
  };
  const std::vector<Case> cases = {
      {"single tap", {1.0}, true, 1.0},
      {"two halves, first tap reference", {0.5, 0.5}, true, 0.5 + 0.5 * std::exp(-j * w)},
      {"two halves, centre reference", {0.5, 0.5}, false, 0.5 * std::exp(j * w) + 0.5},
      {"three taps centred", {0.25, 0.5, 0.25}, false, 0.5 + 0.5 * std::cos(w)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::complex<double> z =
        FilterResponseAt(f, c.h, static_cast<int>(c.h.size()), fs, c.centre_off);
    EXPECT_NEAR(z.real(), c.expected.real(), 1e-9);
    EXPECT_NEAR(z.imag(), c.expected.imag(), 1e-9);
  }
  FirFilterState s;
  s.coefficients = {1.0};
  s.tap_count = 1;
  s.sampling_frequency = fs;
  EXPECT_EQ(FilterResponseAt(123.0, s, true), std::complex<double>(1.0, 0.0));
  // Divisors and counts from records are checked.
  s.sampling_frequency = 0.0;
  EXPECT_EQ(FilterResponseAt(123.0, s, true), std::complex<double>(0.0, 0.0));
  s.sampling_frequency = fs;
  s.tap_count = 2;
  EXPECT_EQ(FilterResponseAt(123.0, s, true), std::complex<double>(0.0, 0.0));
}

TEST(FilterResponseAt, LongFiltersMatchTheDirectSumOfCosinesAndSines) {
  // 4096 taps of mixed signs, some exactly 0, at frequencies from DC to far
  // past half the rate: the carried rotation stays on the direct sum. (At the
  // 1e11 Hz end point the terms' arguments pass 1e11 rad, where neither form
  // keeps more than five digits of the phase.)
  std::vector<double> h(4096);
  for (int i = 0; i < 4096; ++i) h[i] = (i % 7 == 3) ? 0.0 : std::sin(0.37 * i) / (1.0 + i % 13);
  const double fs = 44100.0;
  for (bool centre_off : {true, false}) {
    for (double f : {1e-6, 3.0, 1000.0, 22049.0, 1e6}) {
      SCOPED_TRACE(testing::Message() << f << " centre_off " << centre_off);
      const double w = 6.28318530718 * f / fs;
      const int c = centre_off ? 0 : 2048;
      std::complex<double> direct;
      for (int i = 0; i < 4096; ++i) {
        if (h[i] != 0.0) direct += h[i] * std::polar(1.0, -(i - c) * w);
      }
      const std::complex<double> z = FilterResponseAt(f, h, 4096, fs, centre_off);
      EXPECT_LT(std::abs(z - direct), 1e-9 * (1.0 + std::abs(direct)));
    }
  }
}

TEST(FilterResponseCurve, FillsBothGridKinds) {
  const std::vector<double> h = {0.5, 0.5};
  const double fs = 10000.0;
  auto expect_at = [&](const OwnedCurve& c, int i, double f) {
    // 2 pi to eleven digits, as the rule has it: it matters at 1e11 Hz.
    const std::complex<double> e = 0.5 + 0.5 * std::polar(1.0, -6.28318530718 * f / fs);
    EXPECT_NEAR(c.re[i], e.real(), 1e-9) << i;
    EXPECT_NEAR(c.im[i], e.imag(), 1e-9) << i;
  };
  OwnedCurve lin(7, 500.0, 2500.0, false);  // step 500 from 0 whatever the start
  ASSERT_TRUE(FilterResponseCurve(lin.curve, h, 2, fs, true));
  expect_at(lin, 0, 1e-6);
  expect_at(lin, 1, 1e-6);
  for (int i = 2; i <= 5; ++i) expect_at(lin, i, (i - 1) * 500.0);
  expect_at(lin, 6, 1e11);

  // 3 decades of 3 points in 12 places: the point after the sweep is the
  // 1e11 one and the last place is left alone.
  OwnedCurve dec(12, 10.0, 1e4, true);
  dec.Set(11, 42.0);
  ASSERT_TRUE(FilterResponseCurve(dec.curve, h, 2, fs, true));
  expect_at(dec, 0, 1e-6);
  for (int i = 1; i <= 9; ++i) expect_at(dec, i, std::pow(10.0, 1.0 + (i - 1) / 3.0));
  expect_at(dec, 10, 1e11);
  EXPECT_EQ(dec.re[11], 42.0);
}

}  // namespace
}  // namespace zb
