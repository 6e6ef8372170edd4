#pragma once
// In-place radix-2 FFT on separate real and imaginary arrays, and the two
// windows the filter design applies to its coefficients.
#include <array>

namespace zb {

// Largest transform length: the stage table stops at a span of 16384.
inline constexpr int kFftMaxPoints = 16384;
inline constexpr int kFftTwiddleCount = 15;

// cos and sin of pi / 2^i for i = 0 .. 14.
struct FftTwiddleTables {
  std::array<double, kFftTwiddleCount> cos{};
  std::array<double, kFftTwiddleCount> sin{};
};

// Fills the tables (again). They are built once during static
// initialisation; calling this later changes nothing.
void BuildTwiddleTables();
const FftTwiddleTables& TwiddleTables();

// True for a power of two from 2 to kFftMaxPoints.
bool IsFftLength(int n);

// Forward (inverse == 0): X[k] = sum x[n] e^(-j 2 pi k n / N), unscaled.
// Inverse: x[n] = (1/N) sum X[k] e^(+j 2 pi k n / N).
// n must satisfy IsFftLength; any other length leaves the arrays untouched.
void Fft(int n, double* re, double* im, int inverse);

// Multiply both arrays in place by the window over n points.
void HanningWindow(int n, double* re, double* im);
void HammingWindow(int n, double* re, double* im);

}  // namespace zb
