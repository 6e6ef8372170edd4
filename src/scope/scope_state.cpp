/*
 * Keeps the scope state's helpers: the sound format default, the rings' allocation, the channel
 * layout, and the resets of an acquisition and a sweep. ArrangeChannels works in screen divisions,
 * with eight vertically. ResetAcquisitionState clears what a fresh run needs, and
 * RestartSweepState re-arms only the sweep. SubPointsInUse resolves which of three sub-point
 * counts applies.
 */
#include "scope/scope_state.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace zb {

WaveFormat DefaultScopeSoundFormat() {
  WaveFormat f;
  f.code = 16;
  f.channels = 1;
  f.rate = 22050.0;
  f.block_align = 1;
  f.bits = 8;
  // 8-bit mono with block align 1 is one byte per sample, so 13230 bytes last 0.6 s at 22050 Hz.
  f.data_count = 13230;
  f.scale = 1.0;
  return f;
}

bool ScopeBuffers::Allocate() {
  try {
    for (int c = 0; c < kScopeChannels; ++c) {
      DisplayRing[c].assign(kRingSize, 0.0);
      RawRing[c].assign(kRingSize, 0.0);
      SweepHistory[c].assign(kRingSize, 0.0);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// SweepHistory is left as it is; only its count is reset by ResetAcquisitionState.
void ScopeBuffers::Clear() {
  for (int c = 0; c < kScopeChannels; ++c) {
    std::fill(DisplayRing[c].begin(), DisplayRing[c].end(), 0.0);
    std::fill(RawRing[c].begin(), RawRing[c].end(), 0.0);
  }
}

namespace {

// Rounded half away from zero.
int RoundAway(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

// Divisions per channel band: one channel sits in the middle, two at a
// quarter and three quarters, more one in each pair of divisions.
int BandFactor(int count) { return count == 1 ? 4 : count == 2 ? 2 : 1; }

}  // namespace

std::array<int, kScopeChannels> ArrangeChannels(ScopeState& s, int count, int mode,
                                                int screen_height) {
  std::array<int, kScopeChannels> shift{};
  const int f = BandFactor(count);
  for (int i = 0; i < count && i < kScopeChannels; ++i) {
    const double zero = f * (2.0 * i + 1.0);  // divisions from the top
    if (mode == 0) {
      // The range spans eight divisions at one unit each. For one channel, f = 4 and zero = 4, so
      // the range runs 4 to -4 and the level position is 3.5 / 8 = 0.4375.
      s.RangeTop[i] = zero;
      s.RangeBottom[i] = zero - 8.0;
      // The default face has 12 x 10-pixel divisions: the point two
      // divisions in, the level half a division above the zero line.
      s.TriggerMarkerPx[i] = {static_cast<int>(2 * 12 + 0.5),
                              static_cast<int>(f * 10 * (2 * i + 1) - 0.5 * 10 + 0.5)};
      s.TriggerPointPos[i] = 0.2;
      s.TriggerLevelPos[i] = s.TriggerMarkerYPos[i] = (zero - 0.5) * 0.125;
    } else if (mode == 3) {
      const double d = (s.RangeTop[i] - s.RangeBottom[i]) * 0.125;
      // A zero or non-finite scale skips the channel and leaves its shift at 0.
      if (!(d != 0.0) || !std::isfinite(d)) continue;
      // Example: range 2 to -6 gives d = 1. With one channel the range becomes 4 to -4, moved is
      // 2, and the shift is 2 × 200 / 8 = 50 px on a 200-px screen.
      const double moved = zero - s.RangeTop[i] / d;
      s.RangeTop[i] = d * zero;
      s.RangeBottom[i] = d * (zero - 8.0);
      shift[i] = RoundAway(moved * screen_height / 8.0);
    }
  }
  return shift;
}

void ResetAcquisitionState(ScopeState& s, ScopeBuffers* buffers) {
  s.DisplayRingIndex = 0;
  s.RawRingIndex = 0;
  s.SweepHistoryCount = 0;
  s.HistoryRowFill = 0;
  // A null buffers pointer resets only the indexes.
  if (buffers) buffers->Clear();
  s.MeanWindow.fill(0);
  s.DotIndex = 0;
  s.SampleIndex = 0;
  s.SubPointCounter = 0;
  s.TriggerFired = false;
  s.FftDataReady = false;
}

void SetupFft(ScopeState& s, int screen_width) {
  // One sample per dot, so the sweep lasts width / rate.
  s.SweepTime = screen_width / s.FftSampleRate;
  if (s.FftSize < kMinFftButtonSize) {
    if (screen_width < 20) {
      s.FftSize = 64;
    } else {
      // For example, width 100 gives 256, width 300 gives 1024 and width 600 gives 2048.
      s.FftSize = 256 + (screen_width > 128 ? 256 : 0) + (screen_width > 256 ? 512 : 0) +
                  (screen_width > 512 ? 1024 : 0);
    }
  }
  s.TimePerDot = 1.0 / s.FftSampleRate;
  s.FftRecordTime = s.FftSize / s.FftSampleRate;
}

void RestartSweepState(ScopeState& s, int screen_origin_x) {
  s.TriggerFired = false;
  // Only the trigger source's side is re-armed: 1 for rising, -1 for falling.
  s.TriggerArmedSide[static_cast<std::size_t>(s.TriggerSource)] = s.TriggerRising ? 1 : -1;
  s.WaitTicks = 0;
  s.FreshSweep = false;
  s.DotIndex = 0;
  s.SampleIndex = 0;
  s.SubPointCounter = 0;
  s.LastTraceX = screen_origin_x - 1;
  s.SpectraDrawn = false;
  s.ErrorArithmetic = 0;
}

int SubPointsInUse(const ScopeState& s) {
  // In order of priority: forced, then a sampled source's own count, then the saved count under
  // the fixed step in the plain time view.
  if (s.SubPointsForced != 0) return s.SubPointsForced;
  if (s.ExtSourcePeriod > 0) return s.SubPoints;
  if (s.FixStep && s.TimeBaseMode == kTimeBaseTime && !s.FftMode && !s.SoundOutput) {
    return s.SubPointsSaved;
  }
  return s.SubPoints;
}

void ResetChannelChoice(ScopeState& s) {
  s.PanelSlotChannel = {0, 1};
  s.MeasureChannelA = 0;
  s.MeasureChannelB = 1;
  s.SelectedChannel = 0;
  s.TriggerSource = 0;
}

// The starting value of ±1e50 is passed by any first value.
double PeakStart(const ScopeState& s) { return s.PeakIsMax ? -1e50 : 1e50; }

}  // namespace zb
