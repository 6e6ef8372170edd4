/*
 * Builds each shown channel's spectrum from the display ring and turns it into readouts and screen
 * rows. ComputeSpectra first resets the shared reference PeakRef, then transforms every channel,
 * so PeakRef ends as the strongest bin of all channels. Only after that does it take each
 * channel's relative extremes, since SpectrumLevel subtracts the final reference. The readout,
 * cursor and row helpers work on the stored transforms and on state fields only.
 */
#include "scope/scope_spectra.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "common/fft.h"

namespace zb {

namespace {

std::size_t U(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// On bad_alloc some channels may already hold full-length vectors while others keep their old
// size.
bool ScopeSpectra::Allocate() {
  try {
    for (int c = 0; c < kScopeChannels; ++c) {
      Re[U(c)].assign(kMaxFftSize, 0.0);
      Im[U(c)].assign(kMaxFftSize, 0.0);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

double FftWindowWeight(int code, int i, int n) {
  // t runs from 0 to 2π over the n samples, so each window is symmetric. Hanning and Blackman
  // reach 0 at both ends, and Hamming reaches 0.08; for n ≤ 1 every weight is taken at t = 0.
  const double t = n > 1 ? 2.0 * std::numbers::pi * i / (n - 1) : 0.0;
  switch (code) {
    case 1:
      return 0.5 - 0.5 * std::cos(t);
    case 2:
      return 0.54 - 0.46 * std::cos(t);
    case 3:
      return 0.42 - 0.5 * std::cos(t) + 0.08 * std::cos(2 * t);
    default:
      return 1.0;
  }
}

double BinPower(double re, double im) {
  const double p = re * re + im * im;
  // The -400 stands in for the log of zero power, which would otherwise be minus infinity.
  return p == 0.0 ? -400.0 : std::log10(p);
}

void ComputeChannelSpectrum(ScopeSpectra& sp, const ScopeState& s, const ScopeBuffers& b, int c) {
  const int n = std::clamp(s.FftSize, 2, kMaxFftSize);
  std::vector<double>& re = sp.Re[U(c)];
  std::vector<double>& im = sp.Im[U(c)];
  const std::vector<double>& ring = b.DisplayRing[U(c)];
  // A short buffer leaves this channel untransformed and ComputedSize unchanged.
  if (re.size() < U(n) || im.size() < U(n) || ring.size() < U(kRingSize)) return;
  const int coupling = s.Coupling[U(c)];
  const double offset = coupling == kCouplingAc ? s.ChannelMean[U(c)] : 0.0;
  // The newest sample may still be taking its channels' values.
  int at = s.DisplayRingIndex - 2;
  for (int i = 0; i < n; ++i) {
    // Reading goes backwards from the newest sample, so one wrap check per step is enough.
    if (at < 0) at += kRingSize;
    re[U(i)] = coupling == kCouplingGnd
                   ? 0.0
                   : FftWindowWeight(s.FftWindowCode, i, n) * (ring[U(at)] - offset);
    --at;
  }
  sp.ComputedSize = n;
  // The ring is real-valued, so the imaginary part starts at zero before the in-place transform.
  std::fill(im.begin(), im.begin() + n, 0.0);
  Fft(n, re.data(), im.data(), 0);
  // Only bins 0 to n/2 are scanned; for n = 256 that is bins 0 to 128.
  for (int k = 0; k <= n / 2; ++k) sp.PeakRef = std::max(sp.PeakRef, BinPower(re[U(k)], im[U(k)]));
}

void ComputeSpectra(ScopeSpectra& sp, const ScopeState& s, const ScopeBuffers& b) {
  if (!s.FftMode || !s.FftDataReady) return;
  sp.PeakRef = -400.0;
  for (int c = 0; c <= s.LastChannel && c < kScopeChannels; ++c)
    ComputeChannelSpectrum(sp, s, b, c);
  for (int c = 0; c <= s.LastChannel && c < kScopeChannels; ++c) {
    // Max and Min restart at bin 0, so nothing carries over from an earlier call.
    for (int k = 0; k <= sp.ComputedSize / 2; ++k) {
      const double level = SpectrumLevel(sp, c, k);
      sp.Max[U(c)] = k == 0 ? level : std::max(sp.Max[U(c)], level);
      sp.Min[U(c)] = k == 0 ? level : std::min(sp.Min[U(c)], level);
    }
  }
}

double SpectrumLevel(const ScopeSpectra& sp, int c, int k) {
  if (c < 0 || c >= kScopeChannels || k < 0 || U(k) >= sp.Re[U(c)].size()) return 0.0;
  return BinPower(sp.Re[U(c)][U(k)], sp.Im[U(c)][U(k)]) - sp.PeakRef;
}

namespace {

// No channel check is made here; DbReadoutLevel checks c before calling. The factor 10 turns log10
// power into dB.
double BinDecibels(const ScopeSpectra& sp, int c, int k) {
  if (k < 0 || U(k) >= sp.Re[U(c)].size()) return -400.0;
  const double re = sp.Re[U(c)][U(k)];
  const double im = sp.Im[U(c)][U(k)];
  return re * re + im * im == 0.0 ? -400.0 : (std::log10(re * re + im * im) - sp.PeakRef) * 10;
}

}  // namespace

double DbReadoutLevel(const ScopeSpectra& sp, const ScopeState& s, int c) {
  if (c < 0 || c >= kScopeChannels) return 0.0;
  double v = 0.0;
  if (s.DisplayHeld) {
    const int first = s.CursorPx[0];
    const int second = s.CursorPx[1];
    v = s.CursorSelected == 2 ? BinDecibels(sp, c, second) - BinDecibels(sp, c, first)
                              : BinDecibels(sp, c, s.CursorSelected == 0 ? first : second);
  } else if (s.PeakIsMax) {
    v = std::max(sp.Max[U(c)] * 10, -400.0);
  } else {
    v = sp.Min[U(c)] * 10;
  }
  // Any value with |v| < 0.01 dB shows as 0.
  if (std::fabs(v) * 100 < 1) v = 0.0;
  return std::max(v, -400.0);
}

double CursorFrequency(const ScopeState& s) {
  if (s.FftSize <= 0) return 0.0;
  // CursorPx is taken as a bin index. At 20000 Hz and FftSize 256 a bin is 78.125 Hz, so cursor 10
  // reads 781.25 Hz.
  const double per_bin = s.DisplayedSampleRate / s.FftSize;
  return s.CursorSelected == 2 ? per_bin * (s.CursorPx[1] - s.CursorPx[0])
                               : per_bin * s.CursorPx[s.CursorSelected == 0 ? 0 : 1];
}

int SpectrumRowOffset(double level, int height, int db_scale, bool& visible) {
  const int m = db_scale == 1 ? 4 : db_scale == 2 ? 2 : 1;
  // With 0.0625 = 1/16, the bottom edge is level -16 (160 dB) at m = 1, -8 at m = 2 and -4 at m =
  // 4. For example, height 200, m = 1 and level -4 give y = 50. Levels above the reference give a
  // negative y and are clipped.
  double y = -level * 0.0625 * height * m;
  visible = y >= 0.0 && y <= height;
  y = std::clamp(y, 0.0, static_cast<double>(height));
  return static_cast<int>(y);
}

}  // namespace zb
