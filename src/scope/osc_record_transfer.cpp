/*
 * Moves one oscilloscope's settings between the live ScopeState, its window geometry and probe
 * slots on one side, and an OscRecord on the other. SaveToRecord packs state and flags, converting
 * pixel sizes and panel positions to layout tenths at the given zoom. LoadFromRecord parses the
 * bytes and, in partial restore modes, only restores probe positions. In full mode it checks each
 * field and falls back to ScopeState's defaults or the default channel arrangement, converts sizes
 * back to pixels and keeps the window on the screen. LoadFromRecord reads s.ChannelCount as the
 * caller left it; the record's ChannelCount is not applied.
 */
#include "scope/osc_record_transfer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/zoom_geometry.h"
#include "model/limits.h"

namespace zb {

namespace {

constexpr std::size_t kProbeSlots = kScopeProbesPerScope;
// What the measurements of a record may be; beyond them the sums of the
// window rectangle would overflow.
constexpr std::int32_t kMaxFrameMeasure = 1000;
constexpr std::int64_t kMaxFaceExtent = 32767;

// Saturates rather than wraps, so a huge 64-bit size becomes INT32_MAX.
std::int32_t ClampI32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool Finite(double v) { return std::isfinite(v); }

double Or(double v, double fallback) { return Finite(v) ? v : fallback; }

// A fraction of the screen the face can turn into pixels.
double FractionOr(double v, double fallback) {
  // Rejects NaN, infinities and fractions larger in magnitude than kMaxScreenFraction.
  return Finite(v) && std::fabs(v) <= kMaxScreenFraction ? v : fallback;
}

// Sweep times the time base can show.
double SweepOr(double v, double fallback) {
  return Finite(v) && v >= kMinSweepTime && v <= kMaxSweepTime ? v : fallback;
}

// A range the face can lay out: finite, of some height, and its zero line
// (top / per-division divisions below the screen's top) not far off it.
bool UsableRange(double top, double bottom) {
  // top / per_division is how many divisions the zero line lies below the screen top. For example,
  // 4 … -4 gives 4; 100 … 99 gives 800, which is rejected when above kMaxZeroLineDivisions.
  const double per_division = (top - bottom) * 0.125;
  return Finite(top) && Finite(bottom) && top != bottom && Finite(per_division) &&
         std::fabs(top / per_division) <= kMaxZeroLineDivisions;
}

// n & (n - 1) is zero only for powers of two: 1024 passes, 1000 fails.
bool IsFftLength(int n) { return n >= kMinFftSize && n <= kMaxFftSize && (n & (n - 1)) == 0; }

// True only when each of 0 to 3 appears exactly once: {3, 1, 0, 2} passes, while {0, 0, 1, 2} and
// any negative value fail.
bool IsPermutation(const std::array<std::int16_t, 4>& order) {
  std::array<bool, 4> seen{};
  for (std::int16_t v : order) {
    if (v < 0 || v > 3 || seen[static_cast<std::size_t>(v)]) return false;
    seen[static_cast<std::size_t>(v)] = true;
  }
  return true;
}

// The default layout's range of channel i among `count` channels.
void DefaultRange(int i, int count, double& top, double& bottom) {
  ScopeState fresh;
  ArrangeChannels(fresh, count, 0, 0);
  // A channel beyond count has no range in that arrangement, so the fresh state is rearranged for
  // all channels, overwriting the first arrangement.
  if (i >= count) ArrangeChannels(fresh, kScopeChannels, 0, 0);
  top = fresh.RangeTop[static_cast<std::size_t>(i)];
  bottom = fresh.RangeBottom[static_cast<std::size_t>(i)];
}

// Slot 2c takes the plus point and slot 2c + 1 the minus point; nets are left untouched.
void LoadProbePositions(const OscRecord& r, std::span<ProbeSlot> probes) {
  for (int c = 0; c < kScopeChannels; ++c) {
    const OscRecord::ProbePair& p = r.ProbePoints[static_cast<std::size_t>(c)];
    const std::size_t plus = 2 * static_cast<std::size_t>(c);
    // Stops at the first channel whose pair would not fit in the span.
    if (plus + 1 >= probes.size()) break;
    const IntPoint held_plus = HeldProbePoint(p.Plus);
    const IntPoint held_minus = HeldProbePoint(p.Minus);
    probes[plus].x = held_plus.x;
    probes[plus].y = held_plus.y;
    probes[plus + 1].x = held_minus.x;
    probes[plus + 1].y = held_minus.y;
  }
}

}  // namespace

OscRecord SaveToRecord(const ScopeState& s, const ScopeWindowGeometry& g,
                       std::span<const ProbeSlot> probes, int zoom) {
  OscRecord r;
  r.OperatePanelPos = {ToLayoutTenths(s.OperatePanelPos.x, zoom),
                       ToLayoutTenths(s.OperatePanelPos.y, zoom)};
  r.CheckPanelPos = {ToLayoutTenths(s.CheckPanelPos.x, zoom),
                     ToLayoutTenths(s.CheckPanelPos.y, zoom)};

  // The size as at 100 %: the face alone, then the frame and caption of
  // this system added back unscaled.
  std::int64_t w, h;
  // With the operate panel the face size is the panel rectangle; otherwise it is the window minus
  // two frames and the caption.
  if (g.OperatePanel) {
    w = g.PanelRect.Width();
    h = g.PanelRect.Height();
  } else {
    w = std::int64_t{g.Attributes.w} - 2 * g.FrameHeight;
    h = std::int64_t{g.Attributes.h} - g.CaptionHeight - 2 * g.FrameHeight;
  }
  r.Window = g.Attributes;
  // The 64-bit sum cannot overflow before ClampI32 saturates it.
  r.Window.w = ClampI32(ToLayoutTenths(w, zoom) + 2 * std::int64_t{g.FrameHeight});
  r.Window.h =
      ClampI32(ToLayoutTenths(h, zoom) + g.CaptionHeight + 2 * std::int64_t{g.FrameHeight});

  r.ChannelCount = static_cast<std::int16_t>(s.ChannelCount);
  std::uint16_t flags = 0;
  if (s.FftMode) flags |= OscRecord::kFlagFft;
  if (s.PanelMode) flags |= OscRecord::kFlagPanelMode;
  if (g.Hidden) flags |= OscRecord::kFlagHidden;
  if (!s.PeakIsMax) flags |= OscRecord::kFlagPeakMin;
  if (g.OperatePanel) flags |= OscRecord::kFlagPanels;
  if (s.CursorPanel) flags |= OscRecord::kFlagCursorPanel;
  // Time base mode and cursor selection keep only two bits each, so a value of 5 is stored as 1.
  flags |= static_cast<std::uint16_t>((s.TimeBaseMode & 3) << OscRecord::kTimeBaseModeShift);
  if (s.FixStep) flags |= OscRecord::kFlagFixStep;
  flags |= static_cast<std::uint16_t>((s.CursorSelected & 3) << OscRecord::kCursorSelectedShift);
  r.Flags = flags;
  r.TriggerMode = static_cast<std::int16_t>(s.TriggerMode);

  r.TriggerMarkerPx = s.TriggerMarkerPx;
  r.TriggerLevelPos = s.TriggerLevelPos;
  r.TriggerPointPos = s.TriggerPointPos;
  r.TriggerMarkerYPos = s.TriggerMarkerYPos;
  r.TriggerSource = static_cast<std::int16_t>(s.TriggerSource);
  r.TriggerRising = static_cast<std::int16_t>(s.TriggerRising);
  // For example, selected 2 and last 3 pack to 131; LoadFromRecord reads bits 0–4 and 6–10 back.
  r.ChannelSelect = static_cast<std::int16_t>(s.SelectedChannel * 64 + s.LastChannel);
  r.PanelSlotChannel = {static_cast<std::int16_t>(s.PanelSlotChannel[0]),
                        static_cast<std::int16_t>(s.PanelSlotChannel[1])};
  r.RunState = static_cast<std::int16_t>(s.RunState);
  // While sound is output, the sweep time saved for sound is stored instead of the live one.
  r.SweepTime = s.SoundOutput ? s.SavedSweepTimeSound : s.SweepTime;

  for (int c = 0; c < kScopeChannels; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    r.Channels[i].RangeTop = s.RangeTop[i];
    r.Channels[i].RangeBottom = s.RangeBottom[i];
    // Packs kind and coupling into one number: kind 2 with coupling 1 gives 21, and the loader
    // splits it with / 20 and % 20.
    r.Channels[i].UnitCoupling =
        static_cast<std::int16_t>((s.ChannelKind[i] - 1) * 20 + s.Coupling[i]);
    // When the span cannot hold a channel's pair, that channel's probe points stay zero.
    if (2 * i + 1 < probes.size()) {
      r.ProbePoints[i].Plus = {probes[2 * i].x, probes[2 * i].y};
      r.ProbePoints[i].Minus = {probes[2 * i + 1].x, probes[2 * i + 1].y};
    }
  }

  const WaveFormat& f = s.SoundFormat;
  r.SoundFmtSize = static_cast<std::uint16_t>(f.code);
  r.SoundChannels = static_cast<std::uint16_t>(f.channels);
  // NaN fails both comparisons, so it is stored as 0, as is any rate outside 0 … 2^32 - 1.
  r.SoundRate = f.rate > 0 && f.rate < 4294967295.0 ? static_cast<std::uint32_t>(f.rate) : 0;
  r.SoundBits = static_cast<std::uint16_t>(f.bits);
  r.SoundDataBytes = static_cast<std::uint32_t>(f.data_count);
  r.SoundScale = f.scale;
  r.FftDbScale = static_cast<std::int16_t>(s.FftDbScale);
  r.FftSampleRate = s.FftSampleRate;
  r.FftWindowCode = static_cast<std::int16_t>(s.FftWindowCode);
  for (int c = 0; c < kScopeChannels; ++c) {
    r.FftChannelShown[static_cast<std::size_t>(c)] = s.FftChannelShown[static_cast<std::size_t>(c)];
  }
  r.SavedSweepTime = s.SavedSweepTime;
  // With the fixed step on, the sub-points saved before it was turned on are kept.
  r.SubPoints = static_cast<std::int16_t>(s.FixStep ? s.SubPointsSaved : s.SubPoints);
  r.MeasureChannelA = static_cast<std::int16_t>(s.MeasureChannelA);
  r.MeasureChannelB = static_cast<std::int16_t>(s.MeasureChannelB);
  r.FftDb = s.FftDb ? 1 : 0;

  // All six stored cursors are copied first; the active view's pair is then replaced by the live
  // positions.
  r.CursorTime1 = s.CursorTime1;
  r.CursorTime2 = s.CursorTime2;
  r.CursorFft1 = s.CursorFft1;
  r.CursorFft2 = s.CursorFft2;
  r.CursorFftDb1 = s.CursorFftDb1;
  r.CursorFftDb2 = s.CursorFftDb2;
  // The live cursors belong to the view on the screen.
  if (!s.FftMode) {
    r.CursorTime1 = s.CursorPos1;
    r.CursorTime2 = s.CursorPos2;
  } else if (!s.FftDb) {
    r.CursorFft1 = s.CursorPos1;
    r.CursorFft2 = s.CursorPos2;
  } else {
    r.CursorFftDb1 = s.CursorPos1;
    r.CursorFftDb2 = s.CursorPos2;
  }

  r.FixStepTime = s.FixStepTime;
  r.SavedFrameHeight = g.FrameHeight;
  r.SavedCaptionHeight = g.CaptionHeight;
  r.FftSize = static_cast<std::int16_t>(s.FftSize);
  for (int c = 0; c < kScopeChannels; ++c) {
    r.TraceOrder[static_cast<std::size_t>(c)] =
        static_cast<std::int16_t>(s.TraceOrder[static_cast<std::size_t>(c)]);
  }
  // The factor is truncated, and a non-finite one becomes the default.
  const int factor = static_cast<int>(Or(s.PanelSizeFactor, kDefaultPanelSizeFactor));
  // Removes (zoom - 10) / 2 with integer division, which the loader adds back: factor 7 at zoom 14
  // stores 5.
  const int scale_byte = factor - (zoom - 10) / 2;
  r.PanelScaleWord =
      static_cast<std::int32_t>((static_cast<std::uint32_t>(scale_byte) << 24) |
                                (static_cast<std::uint32_t>(g.DialogFrame) & 0xFFFFFF));
  r.PanelCaptionHeight = g.OperatePanel ? g.PanelCaptionHeight : 21;
  return r;
}

// Returns false only when the bytes are too short. A non-full mode returns true after restoring
// probe positions for odd modes, and restoring nothing for even ones.
bool LoadFromRecord(std::span<const std::uint8_t> bytes, int mode, int zoom,
                    const ScopeScreen& screen, ScopeState& s, ScopeWindowGeometry& g,
                    std::span<ProbeSlot> probes) {
  OscRecord r;
  if (!OscRecord::FromBytes(bytes, r)) return false;
  if (mode != kScopeRestoreFull) {
    if (mode % 2 != 0) LoadProbePositions(r, probes);
    return true;
  }
  // A zoom of 10 makes the panel scale's (zoom - 10) / 2 adjustment zero.
  if (zoom <= 0) zoom = 10;
  const ScopeState defaults;

  // 1-2. The window: the face at this zoom, frame and caption as saved.
  const std::int32_t frame = std::clamp(r.SavedFrameHeight, 0, kMaxFrameMeasure);
  const std::int32_t caption = std::clamp(r.SavedCaptionHeight, 0, kMaxFrameMeasure);
  // Face size back in pixels at this zoom, held within 0 … 32767 so the sums below fit in int32.
  const std::int64_t face_w = std::clamp<std::int64_t>(
      FromLayoutTenths(std::int64_t{r.Window.w} - 2 * frame, zoom), 0, kMaxFaceExtent);
  const std::int64_t face_h = std::clamp<std::int64_t>(
      FromLayoutTenths(std::int64_t{r.Window.h} - caption - 2 * frame, zoom), 0, kMaxFaceExtent);
  g.Attributes = r.Window;
  g.PanelRect = {0, 0, static_cast<std::int32_t>(face_w), static_cast<std::int32_t>(face_h)};
  g.Attributes.w = static_cast<std::int32_t>(face_w + 2 * frame);
  g.Attributes.h = static_cast<std::int32_t>(face_h + caption + 2 * frame);
  g.FrameHeight = frame;
  g.CaptionHeight = caption;
  // Keeps the right edge at least 150 pixels from the screen's left, x below width - 100, and y
  // within 0 … height - 100. For example, on a 1920-wide screen x = 1900 becomes 1820.
  std::int64_t x = g.Attributes.x, y = g.Attributes.y;
  if (x + g.Attributes.w < 150) x = 150 - g.Attributes.w;
  if (x >= screen.Width - 100) x = screen.Width - 100;
  if (y < 0) y = 0;
  if (y >= screen.Height - 100) y = screen.Height - 100;
  g.Attributes.x = ClampI32(x);
  g.Attributes.y = ClampI32(y);

  // 3-7. View, time base and trigger.
  s.FftMode = (r.Flags & OscRecord::kFlagFft) ? 1 : 0;
  s.SweepTime = SweepOr(r.SweepTime, defaults.SweepTime);
  s.SavedSweepTime = SweepOr(r.SavedSweepTime, defaults.SavedSweepTime);
  s.TriggerMode = r.TriggerMode >= kTriggerSingle && r.TriggerMode <= kTriggerAuto
                      ? r.TriggerMode
                      : defaults.TriggerMode;
  s.TriggerMarkerPx = r.TriggerMarkerPx;
  // An arrangement of all channels provides fallback trigger fractions for every channel.
  ScopeState layout_defaults;
  ArrangeChannels(layout_defaults, kScopeChannels, 0, 0);
  for (std::size_t c = 0; c < kScopeChannels; ++c) {
    s.TriggerLevelPos[c] = FractionOr(r.TriggerLevelPos[c], layout_defaults.TriggerLevelPos[c]);
    s.TriggerPointPos[c] = FractionOr(r.TriggerPointPos[c], layout_defaults.TriggerPointPos[c]);
    s.TriggerMarkerYPos[c] =
        FractionOr(r.TriggerMarkerYPos[c], layout_defaults.TriggerMarkerYPos[c]);
  }
  // Only the auto trigger leaves the trigger setup and marker as they were.
  if (s.TriggerMode != kTriggerAuto) {
    s.TriggerSetupShown = 1;
    s.TriggerMarkerShown = true;
  }
  s.TriggerRising = r.TriggerRising != 0 ? 1 : 0;
  s.TriggerSource = r.TriggerSource >= 0 && r.TriggerSource <= 3 ? r.TriggerSource : 0;
  const int stored_last = r.ChannelSelect & 0x1F;
  const int selected = (r.ChannelSelect >> 6) & 0x1F;
  // A stored last channel at or beyond the current count marks the older layout, which step 10
  // reworks. For example, 131 gives last 3, and with two channels LastChannel becomes 1.
  const bool legacy = stored_last >= s.ChannelCount;
  s.LastChannel = legacy ? s.ChannelCount - 1 : stored_last;
  s.SelectedChannel = selected <= 3 ? selected : 0;
  // The left slot only accepts channel 0 or 2, the right slot 1 or 3.
  const bool left_ok = r.PanelSlotChannel[0] == 0 || r.PanelSlotChannel[0] == 2;
  const bool right_ok = r.PanelSlotChannel[1] == 1 || r.PanelSlotChannel[1] == 3;
  s.PanelSlotChannel = {left_ok ? r.PanelSlotChannel[0] : 0, right_ok ? r.PanelSlotChannel[1] : 1};
  s.RunState = r.RunState >= kRunning && r.RunState <= kHeld ? r.RunState : kRunning;
  // A held run resumes as a freeze request, and the single trigger overrides both and always
  // starts running.
  if (s.RunState == kHeld) s.RunState = kFreezeRequested;
  if (s.TriggerMode == kTriggerSingle) s.RunState = kRunning;

  // 8-9. Probe nets to be traced again; ranges, units and couplings.
  for (std::size_t i = 0; i < probes.size() && i < kProbeSlots; ++i) {
    // Two slots per active channel are cleared for tracing again: with two channels, slots 0–3 get
    // net 0 and the rest kNetProbeUnused.
    probes[i].net = static_cast<int>(i) < 2 * s.ChannelCount ? 0 : kNetProbeUnused;
  }
  for (int c = 0; c < kScopeChannels; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    const OscRecord::Channel& ch = r.Channels[i];
    if (UsableRange(ch.RangeTop, ch.RangeBottom)) {
      s.RangeTop[i] = ch.RangeTop;
      s.RangeBottom[i] = ch.RangeBottom;
    } else {
      // The fallback arrangement counts LastChannel + 1 channels, using the value the legacy test
      // may have lowered.
      DefaultRange(c, s.LastChannel + 1, s.RangeTop[i], s.RangeBottom[i]);
    }
    // Values outside the valid ranges, including results from a negative packed value, fall back
    // to DC and voltage.
    const int coupling = ch.UnitCoupling % 20;
    const int kind = ch.UnitCoupling / 20 + 1;
    s.Coupling[i] = coupling >= kCouplingDc && coupling <= kCouplingGnd ? coupling : kCouplingDc;
    s.ChannelKind[i] = kind == kChannelVoltage || kind == kChannelCurrent ? kind : kChannelVoltage;
  }
  // Positions are restored after the nets are reset; the positions don't touch the nets.
  LoadProbePositions(r, probes);

  // 10. A record of the older layout: channel 1 centred on zero, its
  // marker following.
  if (legacy) {
    constexpr std::size_t c = 1;
    const double m = (s.RangeTop[c] - s.RangeBottom[c]) * 0.125;
    const double old_y = s.TriggerMarkerYPos[c];
    if (m != 0.0 && Finite(m)) {
      // Recentres channel 1 on zero. o is the fraction of the screen the zero line moves: range 8
      // … 0 gives m = 1, f = 8, a new range 4 … -4 and o = -0.5.
      const double f = s.RangeTop[c] / m;
      s.RangeTop[c] = 4 * m;
      s.RangeBottom[c] = -4 * m;
      const double o = (4 - f) * 0.125;
      if (old_y != 0.0 && Finite(o)) {
        // h is the screen height implied by the marker's pixel row and its fraction. For example,
        // y = 300 at 0.75 gives 400, so o = -0.5 moves it by -200 to 100.
        const double h = std::trunc(s.TriggerMarkerPx[c].y / old_y + 0.5);
        const double moved = std::trunc(h * o + 0.5);
        if (Finite(moved) && std::fabs(moved) < 1e6) {
          s.TriggerMarkerPx[c].y =
              ClampI32(std::int64_t{s.TriggerMarkerPx[c].y} + static_cast<std::int64_t>(moved));
        }
      }
      if (Finite(o)) {
        s.TriggerLevelPos[c] += o;
        s.TriggerMarkerYPos[c] += o;
      }
    }
    s.SelectedChannel = 0;
  }

  // 11. The sound format; the block alignment follows the sample size.
  WaveFormat f = DefaultScopeSoundFormat();
  // The format code is taken as stored; the other fields replace the defaults only when valid.
  f.code = r.SoundFmtSize;
  if (r.SoundChannels == 1 || r.SoundChannels == 2) f.channels = r.SoundChannels;
  if (r.SoundBits == 8 || r.SoundBits == 16) f.bits = r.SoundBits;
  if (r.SoundRate > 0) f.rate = static_cast<double>(r.SoundRate);
  if (r.SoundDataBytes <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    f.data_count = static_cast<std::int32_t>(r.SoundDataBytes);
  }
  if (Finite(r.SoundScale) && r.SoundScale != 0.0) f.scale = r.SoundScale;
  // Recomputed from the checked fields: 16 bits × 2 channels gives 4 bytes.
  f.block_align = (f.bits * f.channels) >> 3;
  s.SoundFormat = f;

  // 12-13. FFT settings and sub-points.
  s.FftDbScale = r.FftDbScale >= 1 && r.FftDbScale <= 3 ? r.FftDbScale : defaults.FftDbScale;
  s.FftSampleRate = Finite(r.FftSampleRate) && r.FftSampleRate >= kMinFftSampleRate &&
                            r.FftSampleRate <= kMaxFftSampleRate
                        ? r.FftSampleRate
                        : defaults.FftSampleRate;
  s.FftWindowCode =
      r.FftWindowCode >= 0 && r.FftWindowCode <= 3 ? r.FftWindowCode : defaults.FftWindowCode;
  for (std::size_t c = 0; c < kScopeChannels; ++c) s.FftChannelShown[c] = r.FftChannelShown[c] != 0;
  const int sub = r.SubPoints >= kMinSubPoints && r.SubPoints <= kMaxSubPoints ? r.SubPoints
                                                                               : defaults.SubPoints;
  s.SubPointsForced = sub;
  s.SubPoints = sub;
  // The record keeps the fixed step's sub-points when that is on; they
  // must survive the next save.
  s.SubPointsSaved = sub;

  // 14. Readouts and cursors.
  s.MeasureChannelA =
      r.MeasureChannelA >= 0 && r.MeasureChannelA < s.ChannelCount ? r.MeasureChannelA : 0;
  s.MeasureChannelB =
      r.MeasureChannelB >= 0 && r.MeasureChannelB < s.ChannelCount ? r.MeasureChannelB : 1;
  s.FftDb = r.FftDb != 0;
  s.CursorTime1 = FractionOr(r.CursorTime1, defaults.CursorTime1);
  s.CursorTime2 = FractionOr(r.CursorTime2, defaults.CursorTime2);
  s.CursorFft1 = FractionOr(r.CursorFft1, defaults.CursorFft1);
  s.CursorFft2 = FractionOr(r.CursorFft2, defaults.CursorFft2);
  s.CursorFftDb1 = FractionOr(r.CursorFftDb1, defaults.CursorFftDb1);
  s.CursorFftDb2 = FractionOr(r.CursorFftDb2, defaults.CursorFftDb2);
  // Mirrors the save: the active view's stored pair becomes the live cursors.
  if (s.FftMode) {
    s.CursorPos1 = s.FftDb ? s.CursorFftDb1 : s.CursorFft1;
    s.CursorPos2 = s.FftDb ? s.CursorFftDb2 : s.CursorFft2;
  } else {
    s.CursorPos1 = s.CursorTime1;
    s.CursorPos2 = s.CursorTime2;
  }

  // 15. Flags.
  s.PanelMode = (r.Flags & OscRecord::kFlagPanelMode) ? 1 : 0;
  s.HiddenByRecord = (r.Flags & OscRecord::kFlagHidden) != 0;
  s.PeakIsMax = (r.Flags & OscRecord::kFlagPeakMin) == 0;
  const bool panels = (r.Flags & OscRecord::kFlagPanels) != 0;
  s.PanelsShown = panels;
  s.AttachPanelsOnCreate = panels;
  s.CursorPanel = (r.Flags & OscRecord::kFlagCursorPanel) != 0;
  const int time_base_mode = (r.Flags >> OscRecord::kTimeBaseModeShift) & 3;
  // A two-bit value above kTimeBaseSampleTime falls back to kTimeBaseTime; cursor value 3 below
  // becomes 0.
  s.TimeBaseMode = time_base_mode <= kTimeBaseSampleTime ? time_base_mode : kTimeBaseTime;
  s.FixStep = (r.Flags & OscRecord::kFlagFixStep) != 0;
  const int cursor = (r.Flags >> OscRecord::kCursorSelectedShift) & 3;
  s.CursorSelected = cursor <= 2 ? cursor : 0;

  // 16-18. Panels, fixed step, FFT length, trace order, panel scale.
  s.FixStepTime = Finite(r.FixStepTime) && r.FixStepTime > 0 ? r.FixStepTime : defaults.FixStepTime;
  s.FftSize = r.FftSize <= 0 || !IsFftLength(r.FftSize) ? kDefaultFftSize : r.FftSize;
  if (IsPermutation(r.TraceOrder)) {
    for (std::size_t c = 0; c < kScopeChannels; ++c) s.TraceOrder[c] = r.TraceOrder[c];
  } else {
    s.TraceOrder = defaults.TraceOrder;
  }
  // Adds back the (zoom - 10) / 2 that the save subtracted: stored 5 at zoom 14 gives 7. Below the
  // minimum it takes the default, and above the maximum it is capped.
  double factor = static_cast<double>(r.PanelScaleWord >> 24) + (zoom - 10) / 2;
  if (factor < kMinPanelSizeFactor) factor = kDefaultPanelSizeFactor;
  s.PanelSizeFactor = std::min(factor, kMaxPanelSizeFactor);
  s.OperatePanelPos = {FromLayoutTenths(r.OperatePanelPos.x, zoom),
                       FromLayoutTenths(r.OperatePanelPos.y, zoom)};
  s.CheckPanelPos = {FromLayoutTenths(r.CheckPanelPos.x, zoom),
                     FromLayoutTenths(r.CheckPanelPos.y, zoom)};
  // Computed from the size and sample rate after both have been validated above.
  s.FftRecordTime = s.FftSize / s.FftSampleRate;
  return true;
}

}  // namespace zb
