#include "common/fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace zb {
namespace {

FftTwiddleTables MakeTables() {
  FftTwiddleTables t;
  double angle = std::numbers::pi;
  for (int i = 0; i < kFftTwiddleCount; ++i) {
    t.cos[i] = std::cos(angle);
    t.sin[i] = std::sin(angle);
    angle *= 0.5;
  }
  return t;
}

// Built before main so that Fft itself never calls a trigonometric function.
FftTwiddleTables g_tables = MakeTables();

// The windows have always used pi to ten decimals; keeping it keeps every
// design's coefficients as they were.
constexpr double kWindowPi = 3.1415926536;

template <typename Weight>
void ApplyWindow(int n, double* re, double* im, Weight weight) {
  if (n <= 0 || re == nullptr || im == nullptr) return;
  if (n == 1) {
    // A single point has no span to stretch the window over; leave it.
    return;
  }
  for (int i = 0; i < n; ++i) {
    const double theta = 2.0 * kWindowPi * i / (n - 1);
    const double w = weight(std::cos(theta));
    re[i] *= w;
    im[i] *= w;
  }
}

// Up to this length both arrays fit the first-level cache together.
constexpr int kFftSmallLength = 2048;

inline void Butterfly(double* re, double* im, int a, int b, double wr, double wi) {
  const double tr = wr * re[b] - wi * im[b];
  const double ti = wr * im[b] + wi * re[b];
  re[b] = re[a] - tr;
  im[b] = im[a] - ti;
  re[a] += tr;
  im[a] += ti;
}

inline void Rotate(double& wr, double& wi, double c, double d) {
  const double nr = wr * c - wi * d;
  wi = wr * d + wi * c;
  wr = nr;
}

}  // namespace

void BuildTwiddleTables() { g_tables = MakeTables(); }

const FftTwiddleTables& TwiddleTables() { return g_tables; }

bool IsFftLength(int n) { return n >= 2 && n <= kFftMaxPoints && (n & (n - 1)) == 0; }

void Fft(int n, double* re, double* im, int inverse) {
  if (!IsFftLength(n) || re == nullptr || im == nullptr) return;
  // A static initialiser elsewhere may get here before ours ran; cos(pi) is
  // -1, so an unbuilt table shows as 0.
  if (g_tables.cos[0] == 0.0) BuildTwiddleTables();

  // Bit-reversal permutation.
  int j = 0;
  for (int i = 0; i < n - 1; ++i) {
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
    int k = n / 2;
    while (k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }

  int stages = 0;
  while ((1 << stages) < n) ++stages;

  for (int s = 1; s <= stages; ++s) {
    const int span = 1 << s;
    const int half = span / 2;
    const double c = g_tables.cos[s - 1];
    const double d = inverse ? g_tables.sin[s - 1] : -g_tables.sin[s - 1];
    if (n <= kFftSmallLength) {
      // Small transforms stay in the first-level cache: running every block
      // for one k gives independent butterflies back to back.
      double wr = 1.0;
      double wi = 0.0;
      for (int k = 0; k < half; ++k) {
        for (int a = k; a < n; a += span) Butterfly(re, im, a, a + half, wr, wi);
        Rotate(wr, wi, c, d);
      }
    } else {
      // Larger ones go block by block so each block's butterflies touch
      // neighbouring memory. Every block advances the rotation by the same
      // products, so the factors, and the results, are those of the order
      // above.
      for (int a0 = 0; a0 < n; a0 += span) {
        double wr = 1.0;
        double wi = 0.0;
        for (int k = 0; k < half; ++k) {
          Butterfly(re, im, a0 + k, a0 + k + half, wr, wi);
          Rotate(wr, wi, c, d);
        }
      }
    }
  }

  if (inverse) {
    const double scale = 1.0 / n;
    for (int i = 0; i < n; ++i) {
      re[i] *= scale;
      im[i] *= scale;
    }
  }
}

void HanningWindow(int n, double* re, double* im) {
  ApplyWindow(n, re, im, [](double c) { return 0.5 - 0.5 * c; });
}

void HammingWindow(int n, double* re, double* im) {
  ApplyWindow(n, re, im, [](double c) { return 0.54 - 0.46 * c; });
}

}  // namespace zb
