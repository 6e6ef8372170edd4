// FFT and FIR design speed, beside a direct O(N^2) DFT for scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/fft.h"
#include "common/fir_design.h"

namespace zb {
namespace {

std::vector<double> Signal(int n, double phase) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = std::sin(0.37 * i + phase) + 0.25 * std::cos(1.9 * i);
  return v;
}

void BM_Fft(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> re = Signal(n, 0.0);
  std::vector<double> im = Signal(n, 1.0);
  // Forward and inverse in turn keep the data bounded without a copy in the
  // timed loop.
  int inverse = 0;
  for (auto _ : state) {
    Fft(n, re.data(), im.data(), inverse);
    inverse ^= 1;
    benchmark::DoNotOptimize(re.data());
    benchmark::DoNotOptimize(im.data());
  }
}
BENCHMARK(BM_Fft)->Arg(1024)->Arg(8192)->Arg(16384);

// The direct sums with a precomputed table of the N rotations, so only the
// O(N^2) work is measured, not trigonometric calls.
void BM_DirectDft(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> re = Signal(n, 0.0);
  const std::vector<double> im = Signal(n, 1.0);
  std::vector<double> c(n), s(n);
  for (int i = 0; i < n; ++i) {
    c[i] = std::cos(2.0 * std::numbers::pi * i / n);
    s[i] = -std::sin(2.0 * std::numbers::pi * i / n);
  }
  std::vector<double> out_re(n), out_im(n);
  for (auto _ : state) {
    for (int k = 0; k < n; ++k) {
      double sr = 0.0, si = 0.0;
      int idx = 0;
      for (int j = 0; j < n; ++j) {
        sr += re[j] * c[idx] - im[j] * s[idx];
        si += re[j] * s[idx] + im[j] * c[idx];
        idx += k;
        if (idx >= n) idx -= n;
      }
      out_re[k] = sr;
      out_im[k] = si;
    }
    benchmark::DoNotOptimize(out_re.data());
    benchmark::DoNotOptimize(out_im.data());
  }
}
BENCHMARK(BM_DirectDft)->Arg(1024);

// One filter of 4096 taps from the new-filter response (4098 points per
// decade from 0.1 Hz to 1 MHz), prewarped causal design with a Hanning
// window: resampling, FFT of 8192, cut and window, as an engine rebuild
// does it.
void BM_FirDesign4096(benchmark::State& state) {
  const int points = 4098;
  std::vector<double> re(points), im(points);
  for (int i = 0; i < points; ++i) {
    const double f = std::pow(10.0, -1.0 + (i - 1.0) / 585.0);
    re[i] = 1.0 / (1.0 + f / 2000.0);
    im[i] = -0.1 * re[i];
  }
  FirDesignSpec design;
  design.curve.point_count = points;
  design.curve.start = 0.1;
  design.curve.end = 1e6;
  design.curve.per_decade = 1;
  design.curve.re = re;
  design.curve.im = im;
  design.tap_count = 4096;
  design.sampling_frequency = 20000.0;
  design.window = kFirWindowHanning;
  design.mode = static_cast<std::int32_t>(state.range(0));
  std::vector<FirDesignSpec> designs(kFirFilterCount);
  designs[0] = design;
  std::vector<FirFilterState> states(kFirFilterCount);
  states[0].tap_count = 4096;
  states[0].coefficients.assign(4096, 0.0);
  states[0].delay_line.assign(4096, 0.0);
  for (auto _ : state) {
    const int refused = FirDesign(designs, states, 0.0, 0, 1);
    benchmark::DoNotOptimize(refused);
    benchmark::DoNotOptimize(states[0].coefficients.data());
  }
}
BENCHMARK(BM_FirDesign4096)->Arg(kFirModeLinearPhase)->Arg(kFirModePrewarpedCausal);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
