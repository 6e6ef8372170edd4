#include "common/fir_design.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/fft.h"

namespace zb {

int FirMaxTapsFor(std::int32_t mode) {
  return mode == kFirModeHalfGrid ? kFirMaxTapsHalfGrid : kFirMaxTaps;
}

FirGrid FirGridFor(int tap_count, std::int32_t mode) {
  FirGrid g;
  if (tap_count <= 0) return g;
  g.p = 1;
  while (g.p < tap_count) g.p *= 2;
  g.k = mode == kFirModeHalfGrid ? std::max(g.p / 2, 1) : g.p;
  g.fft_length = 2 * g.k;
  g.cut_length = (mode & 1) ? 2 * tap_count : tap_count;
  return g;
}

bool FirDesignCore(const FirDesignSpec& design, FirWork& work) {
  const int taps = design.tap_count;
  if (taps <= 0 || taps > FirMaxTapsFor(design.mode)) return false;
  if (work.re.size() < static_cast<std::size_t>(kFirWorkSize) ||
      work.im.size() < static_cast<std::size_t>(kFirWorkSize)) {
    return false;
  }
  if (!(design.sampling_frequency > 0.0)) return false;
  const FirGrid g = FirGridFor(taps, design.mode);
  const int k = g.k;
  double* re = work.re.data();
  double* im = work.im.data();

  // Sample the desired response on the FFT grid: after the 1e-6 Hz
  // reference point, bin i holds the response at i x fs / (2K).
  ResponseCurve grid;
  grid.point_count = k + 2;
  grid.start = kCurveLowestHz;
  grid.end = design.sampling_frequency * 0.5;
  grid.per_decade = 0;
  grid.re = work.re.first(static_cast<std::size_t>(k + 2));
  grid.im = work.im.first(static_cast<std::size_t>(k + 2));
  if (!GridOf(design.curve).valid) return false;
  if (!ConvertResponseCurve(grid, design.curve, design.mode)) return false;

  // Drop the reference point: bins 0..K-1, then the 1e11 point at K.
  std::copy(re + 1, re + k + 2, re);
  std::copy(im + 1, im + k + 2, im);

  // Conjugate-symmetric spectrum so the impulse response comes out real.
  for (int j = 1; j < k; ++j) {
    re[2 * k - j] = re[j];
    im[2 * k - j] = im[j];
  }
  re[k] = re[k + 1];
  im[0] = 0.0;
  im[k] = 0.0;
  for (int j = k; j < 2 * k; ++j) im[j] = -im[j];

  Fft(g.fft_length, re, im, 1);

  // Time 0 to the middle.
  for (int j = 0; j < k; ++j) {
    std::swap(re[j], re[j + k]);
    std::swap(im[j], im[j + k]);
  }

  const int l = g.cut_length;
  if (l != g.fft_length) {
    const int from = k - l / 2;
    std::copy(re + from, re + from + l, re);
    std::copy(im + from, im + from + l, im);
  }

  if (design.window == kFirWindowHanning) {
    HanningWindow(l, re, im);
  } else if (design.window == kFirWindowHamming) {
    HammingWindow(l, re, im);
  }

  if (design.mode & 1) {
    // Keep the falling half: the impulse response from time 0 onwards.
    for (int j = 0; j < taps; ++j) {
      std::swap(re[j], re[j + taps]);
      std::swap(im[j], im[j + taps]);
    }
  }
  return true;
}

int FirDesign(std::span<const FirDesignSpec> designs, std::span<FirFilterState> states,
              double sampling_frequency, int override_fs, int all_filters, int single_index) {
  const std::size_t count =
      std::min({designs.size(), states.size(), static_cast<std::size_t>(kFirFilterCount)});
  // One pair of work arrays for the whole call, not per filter.
  std::vector<double> re;
  std::vector<double> im;
  int refused = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!all_filters && static_cast<int>(i) != single_index) continue;
    FirFilterState& state = states[i];
    if (state.tap_count == 0 || designs[i].tap_count == 0) continue;
    if (state.tap_count < 0 || state.tap_count > kFirWorkSize ||
        state.coefficients.size() < static_cast<std::size_t>(state.tap_count)) {
      ++refused;
      continue;
    }
    FirDesignSpec design = designs[i];
    if (override_fs) design.sampling_frequency = sampling_frequency;
    if (re.empty()) {
      re.assign(kFirWorkSize, 0.0);
      im.assign(kFirWorkSize, 0.0);
    }
    FirWork work{design.tap_count, re, im};
    if (!FirDesignCore(design, work)) {
      ++refused;
      continue;
    }
    std::copy_n(re.begin(), state.tap_count, state.coefficients.begin());
  }
  return refused;
}

}  // namespace zb
