#pragma once
// The FFT view's spectra: each shown channel's last record of samples,
// windowed and transformed, its power per bin in log10 units, the strongest
// line of all channels as the reference, and the rows of the spectrum curve
// for the dB scale in use.
#include <array>
#include <vector>

#include "scope/scope_state.h"

namespace zb {

struct ScopeSpectra {
  std::array<std::vector<double>, kScopeChannels> Re;
  std::array<std::vector<double>, kScopeChannels> Im;
  int ComputedSize = 0;
  double PeakRef = -400.0;  // highest log10 power of the current transforms
  // Per channel, the highest and lowest level over the bins (relative).
  std::array<double, kScopeChannels> Max{};
  std::array<double, kScopeChannels> Min{};
  // False when the memory could not be had.
  bool Allocate();
};

// Weight of sample `i` of `n` for window `code` (0 rectangular, 1 Hanning,
// 2 Hamming, 3 Blackman).
double FftWindowWeight(int code, int i, int n);

// log10 of re^2 + im^2; -400 for exactly no power.
double BinPower(double re, double im);

// The transform of channel `c` from its display ring: FftSize samples back
// from the one before the newest, less the AC mean, windowed; all zero in
// GND coupling. Raises the reference to the channel's strongest bin.
void ComputeChannelSpectrum(ScopeSpectra& sp, const ScopeState& s, const ScopeBuffers& b, int c);

// Every channel up to LastChannel, the reference starting at -400; nothing
// unless the FFT view is on and a record is complete.
void ComputeSpectra(ScopeSpectra& sp, const ScopeState& s, const ScopeBuffers& b);

// The level of bin `k` of channel `c` in log10 units below the reference.
double SpectrumLevel(const ScopeSpectra& sp, int c, int k);

// The dB readout of channel `c`: while held the level under the selected
// cursor (second minus first for both), else the spectrum's highest or
// lowest level; within 0.01 dB of 0 it reads 0, never below -400.
double DbReadoutLevel(const ScopeSpectra& sp, const ScopeState& s, int c);

// The frequency under the selected cursor (second minus first for both).
double CursorFrequency(const ScopeState& s);

// The curve's row offset below the spectrum area's top for `level` on a
// `height`-pixel area at dB scale 1, 2 or 3; `visible` false when it was
// clipped to an edge.
int SpectrumRowOffset(double level, int height, int db_scale, bool& visible);

}  // namespace zb
