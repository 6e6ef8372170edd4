/*
 * Tests Fft, which transforms the re and im arrays in place for power-of-two lengths from 2 to
 * 16384; its last argument selects the inverse. Also tests the Hanning and Hamming windows, which
 * scale both arrays. Results are checked against an impulse, a cosine and direct transform sums,
 * with the inverse divided by n. Lengths outside that set must leave the arrays unchanged.
 */
#include "common/fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace zb {
namespace {

constexpr double kPi = std::numbers::pi;

// Direct evaluation of the transform sums, independent of the FFT's
// butterflies.
std::vector<std::complex<double>> Dft(const std::vector<std::complex<double>>& x, bool inverse) {
  const int n = static_cast<int>(x.size());
  std::vector<std::complex<double>> out(n);
  // Forward uses exp(-2 pi i k j / n); inverse uses the positive exponent and a division by n. The
  // FFT must follow this convention.
  const double sign = inverse ? 1.0 : -1.0;
  for (int k = 0; k < n; ++k) {
    std::complex<double> s = 0.0;
    for (int i = 0; i < n; ++i) s += x[i] * std::polar(1.0, sign * 2.0 * kPi * k * i / n);
    out[k] = inverse ? s / static_cast<double>(n) : s;
  }
  return out;
}

TEST(Fft, TwiddleTablesHoldCosAndSinOfPiOverPowersOfTwo) {
  const FftTwiddleTables& t = TwiddleTables();
  for (int i = 0; i < kFftTwiddleCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(t.cos[i], std::cos(kPi / std::pow(2.0, i)));
    // Near rather than exact for the sines, since sin(pi) evaluates to about 1.2e-16, not 0, and
    // relative equality fails that close to zero.
    EXPECT_NEAR(t.sin[i], std::sin(kPi / std::pow(2.0, i)), 1e-16);
  }
}

TEST(Fft, ImpulseGivesFlatSpectrumAndComesBack) {
  for (int n : {2, 8, 64, 16384}) {
    SCOPED_TRACE(n);
    std::vector<double> re(n, 0.0), im(n, 0.0);
    re[0] = 1.0;
    Fft(n, re.data(), im.data(), 0);
    for (int k = 0; k < n; ++k) {
      ASSERT_DOUBLE_EQ(re[k], 1.0) << k;
      ASSERT_DOUBLE_EQ(im[k], 0.0) << k;
    }
    Fft(n, re.data(), im.data(), 1);
    for (int k = 0; k < n; ++k) {
      ASSERT_NEAR(re[k], k == 0 ? 1.0 : 0.0, 1e-12) << k;
      ASSERT_NEAR(im[k], 0.0, 1e-12) << k;
    }
  }
}

TEST(Fft, CosineGivesTwoPeaksOfHalfTheLength) {
  const int n = 64;
  std::vector<double> re(n), im(n, 0.0);
  for (int i = 0; i < n; ++i) re[i] = std::cos(2.0 * kPi * 3 * i / n);
  Fft(n, re.data(), im.data(), 0);
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE(k);
    // Three cycles in 64 samples split into bins 3 and 64 - 3 = 61, each holding n / 2 = 32 with
    // no imaginary part.
    EXPECT_NEAR(re[k], (k == 3 || k == 61) ? 32.0 : 0.0, 1e-9);
    EXPECT_NEAR(im[k], 0.0, 1e-9);
  }
}

TEST(Fft, MatchesDirectSumsBothWays) {
  // Fixed seed, so every run checks the same inputs.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int n : {4, 32, 256}) {
    for (int inverse : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " inverse=" << inverse);
      std::vector<std::complex<double>> x(n);
      std::vector<double> re(n), im(n);
      for (int i = 0; i < n; ++i) {
        x[i] = {u(rng), u(rng)};
        re[i] = x[i].real();
        im[i] = x[i].imag();
      }
      const auto expected = Dft(x, inverse != 0);
      Fft(n, re.data(), im.data(), inverse);
      for (int k = 0; k < n; ++k) {
        ASSERT_NEAR(re[k], expected[k].real(), 1e-10) << k;
        ASSERT_NEAR(im[k], expected[k].imag(), 1e-10) << k;
      }
    }
  }
}

TEST(Fft, OtherLengthsLeaveTheArraysAlone) {
  // 0, 1, 3 and 12 are not powers of two of at least 2, and 32768 is above the largest accepted
  // length. The arrays are 32768 long so that any write would still land inside them.
  for (int n : {0, 1, 3, 12, 32768}) {
    SCOPED_TRACE(n);
    std::vector<double> re(32768, 2.0), im(32768, 3.0);
    Fft(n, re.data(), im.data(), 0);
    EXPECT_EQ(re[0], 2.0);
    EXPECT_EQ(im[1], 3.0);
  }
}

TEST(FftWindows, EndAndMiddleValues) {
  struct Case {
    const char* name;
    void (*window)(int, double*, double*);
    int n;
    double ends;
    double middle;
  };
  const Case cases[] = {
      {"hanning 9", HanningWindow, 9, 0.0, 1.0},
      {"hanning 257", HanningWindow, 257, 0.0, 1.0},
      {"hamming 9", HammingWindow, 9, 0.08, 1.0},
      {"hamming 256", HammingWindow, 256, 0.08, 0.54 - 0.46 * std::cos(2 * kPi * 128 / 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> re(c.n, 1.0), im(c.n, -2.0);
    c.window(c.n, re.data(), im.data());
    EXPECT_NEAR(re.front(), c.ends, 1e-10);
    EXPECT_NEAR(re.back(), c.ends, 1e-10);
    // The imaginary parts start at -2 and must be scaled by the same window factor as the real
    // parts.
    EXPECT_NEAR(im.back(), -2.0 * c.ends, 1e-10);
    EXPECT_NEAR(re[c.n / 2], c.middle, 1e-10);
    EXPECT_NEAR(im[c.n / 2], -2.0 * c.middle, 1e-10);
  }
}

}  // namespace
}  // namespace zb
