/*
 * Converts between a live analyser's settings and window geometry and its stored settings record.
 * SaveToRecord packs the settings, the flag bits and the window and panel places into a record,
 * storing sizes and places at zoom 10. LoadFromRecord first parses the bytes. It then either
 * copies only the probe positions, or rebuilds the settings and geometry in working copies, where
 * each stored field is checked and a bad one takes its default. Those copies reach the caller only
 * at the end. The readout rows and the trace order are linked: a flag bit marks the row whose
 * channel is the top trace.
 */
#include "analyser/frq_record_transfer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/text_scan.h"
#include "common/zoom_geometry.h"
#include "model/probe_slot.h"

namespace zb {

namespace {

// Stored sizes, positions and the frame metrics are held to these; a record
// can carry anything.
constexpr int64_t kPlaceLimit = 1000000;
// A stored frame width or caption height outside 0..1000 is not trusted; the load falls back to 4
// and 26.
constexpr int32_t kMetricLimit = 1000;
constexpr int32_t kStoredFrameWidth = 4;  // what a record without metrics had
constexpr int32_t kStoredCaption = 26;
constexpr int32_t kPanelScaleMin = 5;
constexpr int32_t kPanelScaleMax = 100;
constexpr int32_t kPanelScaleFallback = 15;
// Stored as OperatePanelFrame when the panels are not open.
constexpr int32_t kNoPanelsFrame = 21;
constexpr int kMinExponent = -3;
constexpr int kMaxExponent = 11;
// Channels are indexed 0..3 in the readout rows and the trace order.
constexpr int kLastChannel = 3;

// Clamps before narrowing so an out-of-range int64 cannot wrap; e.g. 3000000000 becomes 1000000.
int32_t Held(int64_t v) { return static_cast<int32_t>(std::clamp(v, -kPlaceLimit, kPlaceLimit)); }

// A zoom of 0 or below counts as 10, i.e. 100 %.
int ZoomOf(int zoom) { return zoom > 0 ? zoom : 10; }

// The size or place at zoom 10 of one at `zoom`, and back, rounded as the
// oscilloscope's record rounds them: a panel's negative place survives a
// save and a read.
int32_t Normalise(int64_t v, int zoom) { return Held(ToLayoutTenths(v, zoom)); }
// The inverse of Normalise; both results go through Held, so they stay within plus or minus
// 1000000.
int32_t Denormalise(int64_t v, int zoom) { return Held(FromLayoutTenths(v, zoom)); }

// Stores a dB value in tenths, e.g. 20.0 becomes 200; the clamp keeps results that do not fit an
// int16 at -32768 or 32767.
int16_t Tenths(double v) {
  return static_cast<int16_t>(std::clamp(SaturatedInt(v * 10.0), -32768, 32767));
}

// Rejects zero, negatives, NaN and infinities.
bool Positive(double v) { return std::isfinite(v) && v > 0.0; }

// True only when the four entries are 0..3, each once; {3,2,1,0} passes, while {3,3,1,0} fails at
// the second 3. The range check comes first so `seen` is never indexed out of bounds.
bool IsPermutation(const std::array<int16_t, 4>& order) {
  std::array<bool, 4> seen{};
  for (int16_t t : order) {
    if (t < 0 || t > kLastChannel || seen[t]) return false;
    seen[t] = true;
  }
  return true;
}

// Moves `channel` to the end (the top) of the drawing order.
void MoveToTop(std::array<int32_t, 4>& order, int32_t channel) {
  const auto it = std::find(order.begin(), order.end(), channel);
  if (it == order.end()) return;
  // The rotate shifts the later entries left by one; e.g. {3,2,1,0} with channel 2 becomes
  // {3,1,0,2}. A channel not found leaves the order as it is.
  std::rotate(it, it + 1, order.end());
}

// Copies as many probes as both sides have (at most five), each through HeldProbePoint; slots
// beyond that in `probes` are not touched.
void ApplyProbes(const FrqRecord& r, std::span<IntPoint> probes) {
  const size_t n = std::min(probes.size(), r.Probes.size());
  std::transform(r.Probes.begin(), r.Probes.begin() + static_cast<std::ptrdiff_t>(n),
                 probes.begin(), HeldProbePoint);
}

}  // namespace

FrqRecord SaveToRecord(const FrqSettings& s, const FrqWindowGeometry& g,
                       std::span<const IntPoint> probes, int zoom) {
  FrqRecord r;
  r.Window = g.Attributes;
  const int64_t frame = g.FrameWidth;
  // With the panels attached the outer size includes them, so the kept normal client size is used;
  // otherwise the client size is the outer size less the frames and the caption.
  const int64_t client_w = g.PanelsOpen ? g.NormalClientWidth : g.OuterWidth - 2 * frame;
  const int64_t client_h =
      g.PanelsOpen ? g.NormalClientHeight : g.OuterHeight - g.CaptionHeight - 2 * frame;
  // Only the client part is scaled to zoom 10. The frame and caption are added back at the present
  // metrics, which are also stored at offsets 170 and 174 so a load subtracts the same amounts.
  r.Window.w = Held(Normalise(client_w, zoom) + 2 * frame);
  r.Window.h = Held(Normalise(client_h, zoom) + g.CaptionHeight + 2 * frame);

  r.ChannelCount = 4;
  uint16_t flags = FrqRecord::kFlagAlways;
  if (s.PanelMode != 0) flags |= FrqRecord::kFlagPanelMode;
  if (g.Hidden) flags |= FrqRecord::kFlagHidden;
  if (s.ImpedanceMode) flags |= FrqRecord::kFlagImpedance;
  if (g.PanelsOpen) flags |= FrqRecord::kFlagPanelsOpen;
  if (s.RealImagDisplay) flags |= FrqRecord::kFlagRealImag;
  // The marker mode's low two bits go to flag bits 6 and 7.
  flags |= static_cast<uint16_t>((s.MarkerMode & 3) << FrqRecord::kMarkerModeShift);
  r.Flags = flags;

  r.StartExponent = static_cast<int16_t>(s.StartExponent);
  r.StopExponent = static_cast<int16_t>(s.StopExponent);
  r.LinearStart = s.LinearStart;
  r.LinearStop = s.LinearStop;
  r.DbTopTenths = Tenths(s.DbTop);
  r.DbPerDivisionTenths = Tenths(s.DbPerDivision);
  r.Curve1Shown = s.Curve1Shown ? 1 : 0;
  r.Curve2Shown = s.Curve2Shown ? 1 : 0;
  // Bit 0 is the log sweep and bits 4-7 the magnitude scale; e.g. a log sweep on the logarithmic
  // scale (2) gives 0x21.
  r.SweepAndScale = static_cast<int16_t>((s.LogSweep ? 1 : 0) | ((s.MagnitudeScale & 0xF) << 4));
  for (size_t i = 0; i < r.Probes.size() && i < probes.size(); ++i) r.Probes[i] = probes[i];

  // The last entry of the trace order is the trace drawn on top.
  const int32_t top = s.TraceOrder[3];
  const int32_t row0 = s.ReadoutChannels[0];
  const int32_t row1 = s.ReadoutChannels[1];
  // Each row keeps its channel in three bits, plus 0x08 or 0x80 when it shows the top trace. For
  // example, rows {0,1} with order {3,2,1,0} have top 0, giving 0x00 | 0x08 | 0x10 = 0x18.
  r.ReadoutChannels = static_cast<uint16_t>((row0 & 7) | (row0 == top ? 0x08 : 0) |
                                            ((row1 & 7) << 4) | (row1 == top ? 0x80 : 0));
  r.Marker1 = s.Marker1;
  r.LinearTop = s.LinearTop;
  r.LinearPerDivision = s.LinearPerDivision;
  r.LogTop = s.LogTop;
  r.LogDecades = s.LogDecades;
  r.OperatePanel = {Normalise(g.OperatePanel.x, zoom), Normalise(g.OperatePanel.y, zoom)};
  r.CheckPanel = {Normalise(g.CheckPanel.x, zoom), Normalise(g.CheckPanel.y, zoom)};
  r.Marker2 = s.Marker2;
  r.FrameWidth = g.FrameWidth;
  r.CaptionHeight = g.CaptionHeight;
  for (size_t i = 0; i < r.TraceOrder.size(); ++i) {
    r.TraceOrder[i] = static_cast<int16_t>(s.TraceOrder[i]);
  }
  // The scale is kept as it would be at zoom 10; C++ division truncates
  // toward zero as the stored values expect.
  const int32_t scale = g.PanelScale - (ZoomOf(zoom) - 10) / 2;
  // For example, PanelScale 15 at zoom 15 is stored as 15 - 2 = 13, and at zoom 5 as 15 - (-2) =
  // 17. The low byte of the scale goes to bits 24-31 and the dialog frame's low 24 bits below it.
  r.PanelScaleWord = (static_cast<uint32_t>(scale & 0xFF) << 24) |
                     (static_cast<uint32_t>(g.DialogFrame) & 0xFFFFFFu);
  r.OperatePanelFrame = g.PanelsOpen ? g.OperatePanelFrame : kNoPanelsFrame;
  return r;
}

bool LoadFromRecord(std::span<const uint8_t> bytes, int mode, int zoom, const FrqScreen& screen,
                    FrqSettings& settings, FrqWindowGeometry& geometry,
                    std::span<IntPoint> probes) {
  FrqRecord r;
  // Returns false before any output is touched.
  if (!FrqRecord::FromBytes(bytes, r)) return false;
  // Mode -1 has bit 0 set but is handled as a full restore here. Modes 1 and 3 copy only the
  // probes; modes 0 and 2 change nothing and still return true.
  if (mode != kFrqRestoreFull) {
    if (mode & 1) ApplyProbes(r, probes);
    return true;
  }
  // Working copies, so fields the record does not carry (such as InstrumentNumber and
  // MarkersShown) keep their present values.
  FrqSettings s = settings;
  FrqWindowGeometry g = geometry;

  // 1. Placement: the stored outer size back to a client size at this zoom.
  const int32_t frame =
      r.FrameWidth >= 0 && r.FrameWidth <= kMetricLimit ? r.FrameWidth : kStoredFrameWidth;
  const int32_t caption =
      r.CaptionHeight >= 0 && r.CaptionHeight <= kMetricLimit ? r.CaptionHeight : kStoredCaption;
  g.Attributes = r.Window;
  // For example, a stored width of 240 with frame 4 gives a zoom-10 client width of 232 before
  // Denormalise. A negative result is held at 0, and the outer size is rebuilt from it with the
  // unscaled metrics.
  g.NormalClientWidth = std::max(0, Denormalise(int64_t{r.Window.w} - 2 * frame, zoom));
  g.NormalClientHeight = std::max(0, Denormalise(int64_t{r.Window.h} - 2 * frame - caption, zoom));
  g.OuterWidth = g.NormalClientWidth + 2 * frame;
  g.OuterHeight = g.NormalClientHeight + caption + 2 * frame;
  g.Attributes.w = g.OuterWidth;
  g.Attributes.h = g.OuterHeight;
  int32_t x = Held(r.Window.x);
  int32_t y = Held(r.Window.y);
  // Keeps at least 150 pixels of the window to the right of the screen's left edge, e.g. width 240
  // with x -500 gives -90. x is kept at most Width - 101, and y within 0..Height - 101; y is 0
  // when the screen is under 101 high.
  x = std::max(x, 150 - g.OuterWidth);
  x = std::min(x, screen.Width - 101);
  y = std::max(0, std::min(y, screen.Height - 101));
  g.Attributes.x = x;
  g.Attributes.y = y;
  g.Hidden = (r.Flags & FrqRecord::kFlagHidden) != 0;

  // 2-4. Modes, sweep range, dB scale.
  s.ImpedanceMode = (r.Flags & FrqRecord::kFlagImpedance) != 0;
  s.PanelMode = (r.Flags & FrqRecord::kFlagPanelMode) != 0 ? 1 : 0;
  // Valid only when -3 <= start < stop <= 11; otherwise both exponents revert together to 1 and 5.
  const bool range_ok = r.StartExponent >= kMinExponent && r.StartExponent < r.StopExponent &&
                        r.StopExponent <= kMaxExponent;
  s.StartExponent = range_ok ? r.StartExponent : FrqSettings::kDefaultStart;
  s.StopExponent = range_ok ? r.StopExponent : FrqSettings::kDefaultStop;
  const bool linear_ok = std::isfinite(r.LinearStart) && r.LinearStart >= 0.0 &&
                         std::isfinite(r.LinearStop) && r.LinearStop > r.LinearStart;
  s.LinearStart = linear_ok ? r.LinearStart : FrqSettings::kDefaultLinearStart;
  s.LinearStop = linear_ok ? r.LinearStop : FrqSettings::kDefaultLinearStop;
  // DbTop is taken without a range check; only the per-division value must be positive.
  s.DbTop = r.DbTopTenths * 0.1;
  s.DbPerDivision =
      r.DbPerDivisionTenths > 0 ? r.DbPerDivisionTenths * 0.1 : FrqSettings::kDefaultDbPerDivision;

  // 5. The logarithmic scale; a record from before it derives it from the
  // dB scale.
  if (r.LogDecades == 0.0) {
    // For example, DbTop 20 and 10 dB per division give LogTop 10^floor(1.5) = 10 and ceil(4) = 4
    // decades.
    s.LogTop = std::pow(10.0, std::floor(0.05 * s.DbTop + 0.5));
    s.LogDecades = std::ceil(0.4 * s.DbPerDivision);
  } else {
    // A NaN or negative LogDecades also lands here, because it does not compare equal to 0, and
    // takes the default.
    s.LogTop = Positive(r.LogTop) ? r.LogTop : FrqSettings::kDefaultLogTop;
    s.LogDecades = Positive(r.LogDecades) ? r.LogDecades : FrqSettings::kDefaultLogDecades;
  }

  // 6. Linear scale, curves, sweep kind, magnitude scale.
  s.LinearTop = std::isfinite(r.LinearTop) ? r.LinearTop : FrqSettings::kDefaultLinearTop;
  s.LinearPerDivision =
      Positive(r.LinearPerDivision) ? r.LinearPerDivision : FrqSettings::kDefaultLinearPerDivision;
  s.Curve1Shown = r.Curve1Shown != 0;
  s.Curve2Shown = r.Curve2Shown != 0;
  // Any non-zero value in bits 0-3 means a log sweep.
  s.LogSweep = (r.SweepAndScale & 0xF) != 0;
  const int scale = (r.SweepAndScale >> 4) & 0xF;
  // A stored scale of 3..15 falls back to dB.
  s.MagnitudeScale = scale <= 2 ? scale : 0;

  // 8. Readout rows; the trace a row marks as the top one is drawn last.
  const uint16_t rows = r.ReadoutChannels;
  // Row 0 outside 0..3 becomes 0, and row 1 outside 1..3 becomes 1, so row 1 is never channel 0.
  int32_t row0 = rows & 7;
  if (row0 > kLastChannel) row0 = 0;
  int32_t row1 = (rows >> 4) & 7;
  if (row1 > kLastChannel || row1 == 0) row1 = 1;
  int32_t top = row0;
  // Row 1 is the top trace only when it alone carries the flag. For example, 0x92 gives rows 2 and
  // 1 with top 1; with neither flag set, row 0 is used.
  if (!(rows & 0x08) && (rows & 0x80)) top = row1;
  s.ReadoutChannels = {row0, row1};
  MoveToTop(s.TraceOrder, top);

  // 9. Markers, panels, display.
  const auto fraction = [](double v, double fallback) {
    // A marker must be a finite fraction within 0..1; marker 1 falls back to 0 and marker 2 to 1.
    return std::isfinite(v) && v >= 0.0 && v <= 1.0 ? v : fallback;
  };
  s.Marker1 = fraction(r.Marker1, 0.0);
  s.Marker2 = fraction(r.Marker2, 1.0);
  g.PanelsOpen = (r.Flags & FrqRecord::kFlagPanelsOpen) != 0;
  g.OpenPanelsRequest = g.PanelsOpen;
  s.RealImagDisplay = (r.Flags & FrqRecord::kFlagRealImag) != 0;
  const int marker_mode = (r.Flags >> FrqRecord::kMarkerModeShift) & 3;
  // Mode 3 has no meaning here and becomes 0.
  s.MarkerMode = marker_mode <= 2 ? marker_mode : 0;

  // 10. The stored drawing order replaces step 8's when it is one.
  if (IsPermutation(r.TraceOrder)) {
    for (size_t i = 0; i < s.TraceOrder.size(); ++i) s.TraceOrder[i] = r.TraceOrder[i];
  } else {
    s.TraceOrder = FrqSettings::kDefaultTraceOrder;
    MoveToTop(s.TraceOrder, top);
  }

  // 11. Panel scale at this zoom; panel places.
  int32_t panel_scale = static_cast<int32_t>(r.PanelScaleWord >> 24) + (ZoomOf(zoom) - 10) / 2;
  if (panel_scale < kPanelScaleMin) panel_scale = kPanelScaleFallback;
  g.PanelScale = std::min(panel_scale, kPanelScaleMax);
  g.OperatePanel = {Denormalise(r.OperatePanel.x, zoom), Denormalise(r.OperatePanel.y, zoom)};
  g.CheckPanel = {Denormalise(r.CheckPanel.x, zoom), Denormalise(r.CheckPanel.y, zoom)};

  // The probes are applied last, and then the working copies are handed back.
  ApplyProbes(r, probes);
  settings = s;
  geometry = g;
  return true;
}

}  // namespace zb
