/*
 * Tests FIR design from a sampled desired response, and the per-sample filter that uses the
 * resulting coefficients. FirGridFor picks the power-of-two grid for a tap count and mode.
 * FirDesignCore turns one FirDesignSpec curve into coefficients written from index 0 of a FirWork
 * scratch area. FirDesign does this for a list of specs and copies the results into the matching
 * FirFilterState entries that can hold them. FirStep runs one sample through a state's circular
 * delay line, and FirReset clears it. Expected values come from direct inverse transforms and
 * direct convolutions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "common/fir_design.h"
#include "common/fir_filter.h"

namespace zb {
namespace {

constexpr double kPi = std::numbers::pi;

// Owns the arrays the spec's curve points at. The curve starts flat, re 1 and im 0, over n points
// from start to end; per_decade selects per-decade spacing.
struct OwnedSpec {
  OwnedSpec(int n, double start, double end, bool per_decade) : re(n, 1.0), im(n, 0.0) {
    design.curve.point_count = n;
    design.curve.start = start;
    design.curve.end = end;
    design.curve.per_decade = per_decade ? 1 : 0;
    design.curve.re = re;
    design.curve.im = im;
  }
  std::vector<double> re;
  std::vector<double> im;
  FirDesignSpec design;
};

// The new-filter desired response: flat 1 on 4098 points per decade.
OwnedSpec FlatSpec(int taps, int mode, int window, double fs = 20000.0) {
  OwnedSpec s(4098, 0.1, 1e6, true);
  s.design.tap_count = taps;
  s.design.mode = mode;
  s.design.window = window;
  s.design.sampling_frequency = fs;
  return s;
}

// Scratch arrays of the full kFirWorkSize. The design leaves its coefficients at the front of re.
struct Work {
  std::vector<double> re = std::vector<double>(kFirWorkSize, 0.0);
  std::vector<double> im = std::vector<double>(kFirWorkSize, 0.0);
  FirWork view{0, re, im};
};

// p is the tap count rounded up to a power of two (100 to 128, 1000 to 1024). k equals p but is
// halved in mode 2 (8192 to 4096), never below 1. The FFT is 2k long. The cut length is the tap
// count, doubled in mode 1 (1000 to 2000).
TEST(FirDesign, GridRules) {
  struct Case {
    int taps, mode, p, k, fft, cut;
  };
  const Case cases[] = {
      {256, 0, 256, 256, 512, 256},
      {100, 0, 128, 128, 256, 100},
      {256, 2, 256, 128, 256, 256},
      {256, 1, 256, 256, 512, 512},
      {1000, 1, 1024, 1024, 2048, 2000},
      {4096, 0, 4096, 4096, 8192, 4096},
      {8192, 2, 8192, 4096, 8192, 8192},
      {1, 0, 1, 1, 2, 1},
      {1, 2, 1, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.taps << " taps, mode " << c.mode);
    const FirGrid g = FirGridFor(c.taps, c.mode);
    EXPECT_EQ(g.p, c.p);
    EXPECT_EQ(g.k, c.k);
    EXPECT_EQ(g.fft_length, c.fft);
    EXPECT_EQ(g.cut_length, c.cut);
  }
}

// A flat response and no window give a single 1 at time 0: index taps / 2
// for the centred designs, index 0 for the causal one.
TEST(FirDesign, FlatResponseGivesAnImpulseAtTimeZero) {
  struct Case {
    int taps, mode, index;
  };
  // 100 taps put the impulse at 50 even though the grid is 128 long.
  const Case cases[] = {{256, 0, 128}, {100, 0, 50}, {256, 2, 128}, {8, 1, 0}, {300, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.taps << " taps, mode " << c.mode);
    OwnedSpec s = FlatSpec(c.taps, c.mode, 0);
    Work w;
    ASSERT_TRUE(FirDesignCore(s.design, w.view));
    for (int i = 0; i < c.taps; ++i) ASSERT_NEAR(w.re[i], i == c.index ? 1.0 : 0.0, 1e-9) << i;
  }
}

// Desired bins given exactly on the design grid; the expected coefficients
// come from a direct inverse DFT of the conjugate-symmetric spectrum.
TEST(FirDesign, CentredDesignIsTheWindowedInverseTransform) {
  const int taps = 12;  // P = 16, FFT 32, keeps times -6..5
  const int k_bins = 16;
  const double fs = 8000.0;
  // Bin spacing is fs / (2K) = 8000 / 32 = 250 Hz, so curve point i sits at (i - 1) * 250 Hz.
  const double step = fs / (2 * k_bins);
  auto desired = [](double f) { return std::polar(1.0 / (1.0 + f / 1000.0), -f / 2000.0); };
  // Source on the grid itself: 1e-6 reference, bins 0..K-1, 1e11 point.
  OwnedSpec s(k_bins + 2, 1e-6, fs / 2, false);
  s.re[0] = desired(0).real();
  s.im[0] = desired(0).imag();
  for (int i = 1; i <= k_bins; ++i) {
    s.re[i] = desired((i - 1) * step).real();
    s.im[i] = desired((i - 1) * step).imag();
  }
  s.re[k_bins + 1] = 0.5;
  s.design.tap_count = taps;
  s.design.sampling_frequency = fs;

  std::vector<std::complex<double>> x(2 * k_bins);
  for (int k = 0; k < k_bins; ++k) x[k] = desired(k * step);
  // The reference spectrum makes bin 0 real and gives the Nyquist bin K the real part of bin K -
  // 1. Its upper half conjugates the lower half so the impulse response is real.
  x[0] = x[0].real();
  x[k_bins] = x[k_bins - 1].real();
  for (int k = 1; k < k_bins; ++k) x[2 * k_bins - k] = std::conj(x[k]);
  auto impulse_at = [&](int time) {
    const int n = 2 * k_bins;
    std::complex<double> sum = 0.0;
    for (int k = 0; k < n; ++k) sum += x[k] * std::polar(1.0, 2.0 * kPi * k * time / n);
    // Real part of the inverse DFT at one time index, divided by n; negative times wrap around the
    // 32-point period.
    return sum.real() / n;
  };

  for (int window : {0, 1, 2}) {
    SCOPED_TRACE(window);
    s.design.window = window;
    Work w;
    ASSERT_TRUE(FirDesignCore(s.design, w.view));
    for (int j = 0; j < taps; ++j) {
      // Window weight for coefficient j over the span 0..taps-1. Coefficient j holds time j - taps
      // / 2, so index 6 is time 0.
      const double theta = 2.0 * 3.1415926536 * j / (taps - 1);
      const double win = window == 1   ? 0.5 - 0.5 * std::cos(theta)
                         : window == 2 ? 0.54 - 0.46 * std::cos(theta)
                                       : 1.0;
      EXPECT_NEAR(w.re[j], win * impulse_at(j - taps / 2), 1e-9) << j;
    }
  }
}

TEST(FirDesign, RefusesWhatDoesNotFitOrCannotBeSampled) {
  struct Case {
    const char* name;
    int taps, mode;
    double fs;
    bool zero_decades;
    bool ok;
  };
  // Modes 0 and 1 take at most 4096 taps and the half-grid mode 2 at most 8192. No taps, a zero
  // sampling frequency, and a per-decade curve from 2 to 5, less than one decade, are refused as
  // well.
  const Case cases[] = {
      {"4096 taps", 4096, 0, 20000, false, true},
      {"4097 taps", 4097, 0, 20000, false, false},
      {"4097 taps causal", 4097, 1, 20000, false, false},
      {"8192 taps half grid", 8192, 2, 20000, false, true},
      {"8193 taps half grid", 8193, 2, 20000, false, false},
      {"no taps", 0, 0, 20000, false, false},
      {"negative taps", -5, 0, 20000, false, false},
      {"zero sampling frequency", 64, 0, 0.0, false, false},
      {"zero decades in the desired curve", 64, 0, 20000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedSpec s = FlatSpec(c.taps, c.mode, 1, c.fs);
    if (c.zero_decades) {
      s.design.curve.start = 2.0;
      s.design.curve.end = 5.0;
    }
    Work w;
    std::fill(w.re.begin(), w.re.end(), 9.0);
    EXPECT_EQ(FirDesignCore(s.design, w.view), c.ok);
    if (!c.ok) {
      // A refused design writes nothing, so the 9.0 fill survives.
      EXPECT_EQ(w.re[0], 9.0);
    }
  }
  OwnedSpec s = FlatSpec(16, 0, 0);
  // Work arrays one entry short of kFirWorkSize are refused.
  std::vector<double> small(kFirWorkSize - 1);
  FirWork short_work{0, small, small};
  EXPECT_FALSE(FirDesignCore(s.design, short_work));
}

// fill marks coefficients a design never reached; a non-positive tap count gives empty arrays.
FirFilterState StateWithTaps(int taps, double fill = -1.0) {
  FirFilterState st;
  st.tap_count = taps;
  st.coefficients.assign(taps > 0 ? taps : 0, fill);
  st.delay_line.assign(taps > 0 ? taps : 0, 0.0);
  return st;
}

TEST(FirDesign, DesignsEveryFilterInUseAndKeepsRefusedOnes) {
  std::vector<OwnedSpec> owned;
  owned.push_back(FlatSpec(64, 0, 0));
  owned.push_back(FlatSpec(0, 0, 0));     // record holds no filter
  owned.push_back(FlatSpec(32, 0, 0));    // state holds no filter
  owned.push_back(FlatSpec(5000, 0, 0));  // too many taps for the arrays
  owned.push_back(FlatSpec(16, 1, 0));
  std::vector<FirDesignSpec> designs;
  for (const auto& o : owned) designs.push_back(o.design);
  std::vector<FirFilterState> states = {StateWithTaps(64), StateWithTaps(8), StateWithTaps(0),
                                        StateWithTaps(5000), StateWithTaps(16)};

  // Over all five pairs, state 0 gets the centred impulse at 32 and state 4 the causal one at 0.
  // The pairs with a zero-tap design, a zero-tap state or 5000 taps keep their -1 fill.
  EXPECT_EQ(FirDesign(designs, states, 0.0, 0, 1), 1);
  EXPECT_NEAR(states[0].coefficients[32], 1.0, 1e-9);
  EXPECT_NEAR(states[0].coefficients[0], 0.0, 1e-9);
  EXPECT_EQ(states[1].coefficients[0], -1.0);
  EXPECT_EQ(states[3].coefficients[0], -1.0);
  EXPECT_NEAR(states[4].coefficients[0], 1.0, 1e-9);
  EXPECT_NEAR(states[4].coefficients[1], 0.0, 1e-9);

  // A state whose tap count its arrays do not hold is refused too.
  std::vector<FirFilterState> lying = {StateWithTaps(64)};
  lying[0].tap_count = 128;
  // Only the first design goes with this one state, so the result and the -1 at index 32 come from
  // that pair alone.
  EXPECT_EQ(FirDesign(std::span(designs).first(1), lying, 0.0, 0, 1), 1);
  EXPECT_EQ(lying[0].coefficients[32], -1.0);

  // All-filters flag clear: only the single index.
  std::vector<FirFilterState> single = {StateWithTaps(64), StateWithTaps(8), StateWithTaps(0),
                                        StateWithTaps(8), StateWithTaps(16)};
  // The trailing 4 selects the pair. State 0 could take its 64-tap design yet keeps -1, and this
  // call returns 0.
  EXPECT_EQ(FirDesign(designs, single, 0.0, 0, 0, 4), 0);
  EXPECT_EQ(single[0].coefficients[32], -1.0);
  EXPECT_NEAR(single[4].coefficients[0], 1.0, 1e-9);
}

// Overriding the sampling frequency moves the design grid: a response
// falling with frequency gives a different impulse response, and the design
// keeps its own frequency.
TEST(FirDesign, OverrideReplacesTheSamplingFrequencyForTheDesignOnly) {
  OwnedSpec s(4098, 0.1, 1e6, true);
  // The curve falls as 1 / (1 + f / 500) over 4096 points at 10^(-1 + (i - 1) / per) Hz, with per
  // = 4096 / 7 = 585 points per decade.
  const int per = 4096 / 7;
  for (int i = 1; i < 4097; ++i) s.re[i] = 1.0 / (1.0 + std::pow(10.0, -1 + (i - 1.0) / per) / 500);
  s.design.tap_count = 32;
  s.design.sampling_frequency = 20000.0;
  std::vector<FirDesignSpec> designs = {s.design};

  std::vector<FirFilterState> own = {StateWithTaps(32)};
  std::vector<FirFilterState> overridden = {StateWithTaps(32)};
  std::vector<FirFilterState> at_4k = {StateWithTaps(32)};
  // Override flag 0 ignores the 4000 passed in. Flag 1 must give exactly what a spec whose own
  // frequency is 4000 gives.
  FirDesign(designs, own, 4000.0, 0, 1);
  FirDesign(designs, overridden, 4000.0, 1, 1);
  designs[0].sampling_frequency = 4000.0;
  FirDesign(designs, at_4k, 0.0, 0, 1);
  EXPECT_NE(own[0].coefficients, overridden[0].coefficients);
  EXPECT_EQ(overridden[0].coefficients, at_4k[0].coefficients);
  EXPECT_EQ(s.design.sampling_frequency, 20000.0);
}

// With h = {1, 0.5}, advance 1 pushes x as the newest sample and advance 0 overwrites the newest
// in place. Replacing 1 by 2 gives 2, and the next push of 0 gives 0 + 2 * 0.5 = 1. A replace
// before any push fills the slot the next push moves to the older tap, so 1 + 3 * 0.5 = 2.5.
TEST(FirStep, AdvanceAndReplace) {
  struct StepCase {
    double x;
    int advance;
    double out;
  };
  struct Case {
    const char* name;
    std::vector<StepCase> steps;
  };
  const std::vector<Case> cases = {
      {"push three", {{1, 1, 1}, {0, 1, 0.5}, {0, 1, 0}}},
      {"replace newest", {{1, 1, 1}, {2, 0, 2}, {0, 1, 1}, {0, 1, 0}}},
      {"replace before any push", {{3, 0, 3}, {1, 1, 2.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirFilterState st = StateWithTaps(2);
    st.coefficients = {1.0, 0.5};
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_DOUBLE_EQ(FirStep(st, c.steps[i].x, c.steps[i].advance), c.steps[i].out) << i;
    }
  }
}

TEST(FirStep, MatchesDirectConvolutionAcrossTheWrap) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int taps = 5;
  FirFilterState st = StateWithTaps(taps);
  for (double& h : st.coefficients) h = u(rng);
  std::vector<double> x(23);
  for (double& v : x) v = u(rng);
  // 23 samples wrap the five-entry delay line several times. The first outputs see zero history,
  // hence the i <= n bound.
  for (std::size_t n = 0; n < x.size(); ++n) {
    double expected = 0.0;
    for (int i = 0; i < taps && i <= static_cast<int>(n); ++i) {
      expected += st.coefficients[i] * x[n - i];
    }
    ASSERT_NEAR(FirStep(st, x[n], 1), expected, 1e-12) << n;
  }

  // FirReset zeroes the history and the position, so the next output is just coefficients[0] times
  // 1.
  FirReset(st);
  EXPECT_EQ(st.write_position, 0);
  for (double v : st.delay_line) EXPECT_EQ(v, 0.0);
  EXPECT_DOUBLE_EQ(FirStep(st, 1.0, 1), st.coefficients[0]);
}

TEST(FirStep, StateThatDoesNotHoldItsTapsGivesZero) {
  FirFilterState st = StateWithTaps(4, 1.0);
  // A tap count beyond the arrays, or zero, makes FirStep return 0.
  st.tap_count = 5;
  EXPECT_EQ(FirStep(st, 1.0, 1), 0.0);
  st.tap_count = 0;
  EXPECT_EQ(FirStep(st, 1.0, 1), 0.0);
  st.tap_count = 4;
  st.write_position = 99;  // out of range: restarts at 0
  // The output 1.0 is the coefficient 1.0 times the new sample, with the rest of the delay line
  // still zero; the position then advances to 1.
  EXPECT_EQ(FirStep(st, 1.0, 1), 1.0);
  EXPECT_EQ(st.write_position, 1);
}

}  // namespace
}  // namespace zb
