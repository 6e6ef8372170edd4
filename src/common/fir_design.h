#pragma once
// FIR design by frequency sampling: the desired response is sampled on the
// FFT grid, made conjugate-symmetric, transformed back, centred, cut to the
// tap count and windowed.
#include <cstdint>
#include <span>

#include "common/fir_filter.h"
#include "common/response_curve.h"

namespace zb {

// Places of each design work array.
inline constexpr int kFirWorkSize = 8192;
// Longest filters the work arrays hold: mode 2 designs on a grid of half
// the size and so takes twice as many taps.
inline constexpr int kFirMaxTaps = 4096;
inline constexpr int kFirMaxTapsHalfGrid = 8192;
inline constexpr int kFirFilterCount = 5;

// Window choices; any other value designs without a window.
inline constexpr std::int32_t kFirWindowHanning = 1;
inline constexpr std::int32_t kFirWindowHamming = 2;

// Design modes: 0 plain linear phase, 1 prewarped causal design of twice the
// length cut in half, 2 design on a grid of half the size.
inline constexpr std::int32_t kFirModeLinearPhase = 0;
inline constexpr std::int32_t kFirModePrewarpedCausal = 1;
inline constexpr std::int32_t kFirModeHalfGrid = 2;

// The design fields of a digital filter's coefficient record.
struct FirDesignSpec {
  ResponseCurve curve;  // desired response
  std::int32_t tap_count = 0;
  double sampling_frequency = 0.0;  // Hz
  std::int32_t window = 0;
  std::int32_t mode = 0;
};

// The design's work arrays; the coefficients end in their first places.
struct FirWork {
  std::int32_t tap_count = 0;  // not read by the design
  std::span<double> re;        // kFirWorkSize places
  std::span<double> im;        // kFirWorkSize places
};

// The most taps `mode` can design in the work arrays.
int FirMaxTapsFor(std::int32_t mode);

// The design grid: P = 2^ceil(log2 taps), K = P / 2 in mode 2 (at least 1)
// else P; the FFT length is 2K. L is the length cut from the impulse
// response: 2 x taps when bit 0 of the mode is set, else taps.
struct FirGrid {
  int p = 0;
  int k = 0;
  int fft_length = 0;
  int cut_length = 0;
};
FirGrid FirGridFor(int tap_count, std::int32_t mode);

// Designs into `work`. Refuses (returns false, arrays untouched) a tap count
// outside 1..FirMaxTapsFor(mode), work arrays shorter than kFirWorkSize, a
// non-positive sampling frequency or a desired curve that cannot be sampled.
bool FirDesignCore(const FirDesignSpec& design, FirWork& work);

// Designs every filter whose state and design both have a non-zero tap count
// (only `single_index` when all_filters is 0), with the design's sampling
// frequency replaced by `sampling_frequency` when override_fs is set, and
// copies the state's tap count of coefficients into the state. A filter
// whose design FirDesignCore refuses, or whose state's tap count exceeds its
// arrays or the work arrays, keeps its coefficients. Returns the number of
// filters refused.
int FirDesign(std::span<const FirDesignSpec> designs, std::span<FirFilterState> states,
              double sampling_frequency, int override_fs, int all_filters, int single_index = 0);

}  // namespace zb
