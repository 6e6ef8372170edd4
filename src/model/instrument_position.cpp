/*
 * Converts instrument window positions between the offsets stored in a circuit file and the
 * current frame's screen coordinates. Every calculation reads frame geometry through metrics_,
 * works in 64-bit integers and clamps its result into a 32-bit record field.
 * RestoreWindowPlacement combines the view record's stored placement, zoom and scroll with the
 * file's v. AdjustInstrumentPosition removes the frame offset from a live position and remembers
 * the zoomed frame's client origin in m_ for use while minimised.
 */
#include "model/instrument_position.h"

#include <algorithm>

namespace zb {

namespace {

// Integer division toward zero, as the stored rules were computed.
std::int64_t Div(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }

// Saturates instead of wrapping, so an out-of-range sum lands on the nearest int32 limit.
std::int32_t Clamp32(std::int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

}  // namespace

WindowPlacement ViewPlacement(std::span<const std::uint8_t> view) {
  WindowPlacement p;
  ByteReader in(view);
  WindowPlacement::Read(in, p);
  return p;
}

void SetViewPlacement(std::span<std::uint8_t> view, const WindowPlacement& placement) {
  ByteWriter out;
  placement.Write(out);
  // Writes only when the view holds the whole image; a smaller view is left unchanged.
  if (view.size() >= out.size()) std::copy(out.out().begin(), out.out().end(), view.begin());
}

std::int32_t ScaleStoredDistance(std::int64_t d, int zf, int zc) {
  const std::int64_t s = d < 0 ? -5 : 5;
  // Rescales from file zoom zf to current zoom zc, rounding half away from zero at both steps: d
  // 37, zf 10, zc 12 gives 370, (370+5)/10 = 37, 37*12 = 444, (444+5)/10 = 44.
  return Clamp32(Div(s + Div(Div(d * 100, zf) + s, 10) * zc, 10));
}

IntPoint InstrumentPositions::GetClientExtent(double v) const {
  const int g = metrics_.SizingFrameHeight();
  IntPoint e;
  e.x = g + metrics_.SchematicLeft();
  int h = metrics_.FrameWindowHeight();
  // Only a zoomed frame, or one that restores to maximised, takes a full-screen height, and which
  // one depends on where v lies against 4.0 and 4.031.
  if (metrics_.FrameZoomed() || metrics_.Placement().RestoresToMaximized()) {
    if (v > 4.031) {
      h = metrics_.FullScreenHeight() + metrics_.CaptionHeight() + 2 * g;
    } else if (v >= 4.0) {
      h = metrics_.ScreenHeight() + 2 * g;
    }
  }
  e.y = h - g - metrics_.StatusBarHeight() - metrics_.SchematicHeight() -
        metrics_.DockedBarHeight(false);
  return e;
}

int InstrumentPositions::GetMenuHeight(double v) const {
  // Takes the top docked bars, caption and sizing frame off the extent's height.
  return GetClientExtent(v).y - metrics_.DockedBarHeight(true) - metrics_.CaptionHeight() -
         metrics_.SizingFrameHeight();
}

IntPoint InstrumentPositions::GetInstrumentBorder(const StoredInstrumentRecords& records,
                                                  const InstrumentWindowSet& windows) {
  // Scopes are searched before analysers, and the first open window supplies border as x and
  // caption as y; with none open the result is (0, 0).
  for (int n = 0; n < kScopes; ++n) {
    if (windows.scope[n]) {
      return {GetI32(records.scope[n], record_offset::kOscBorder),
              GetI32(records.scope[n], record_offset::kOscCaption)};
    }
  }
  for (int n = 0; n < kAnalyzers; ++n) {
    if (windows.analyzer[n]) {
      return {GetI32(records.analyzer[n], record_offset::kFrqBorder),
              GetI32(records.analyzer[n], record_offset::kFrqCaption)};
    }
  }
  return {};
}

void InstrumentPositions::AdjustInstrumentPosition(std::span<std::uint8_t> record) {
  const int g = metrics_.SizingFrameHeight();
  const IntPoint extent = GetClientExtent();
  const WindowPlacement placement = metrics_.Placement();
  const int dock_top = metrics_.DockedBarHeight(true);
  std::int64_t px = 0;
  std::int64_t py = 0;
  // A minimised frame has no usable client origin, so the offset comes from the normal placement,
  // or from m_ saved while zoomed.
  if (metrics_.FrameMinimized()) {
    if (placement.RestoresToMaximized()) {
      px = std::int64_t{m_.x} - placement.normal.left - g;
      py = std::int64_t{m_.y} - (extent.y - dock_top - g) - placement.normal.top - g;
    } else {
      px = std::int64_t{placement.normal.left} + g;
      py = placement.normal.top;
    }
  } else {
    const IntPoint client = metrics_.FrameClientOrigin();
    if (metrics_.FrameZoomed()) m_ = client;
    px = client.x;
    py = std::int64_t{client.y} - (extent.y - dock_top);
  }
  // The record must reach the Y field; a shorter one is left as is, though m_ has already been
  // updated above.
  if (record.size() < record_offset::kWindowY + 4) return;
  std::int64_t x = GetI32(record, record_offset::kWindowX);
  std::int64_t y = GetI32(record, record_offset::kWindowY);
  // When maximised the offset alone is subtracted; otherwise the normal left plus the sizing frame
  // and the normal top are added back.
  if (placement.Maximized() || placement.RestoresToMaximized()) {
    x -= px;
    y -= py;
  } else {
    x -= px - placement.normal.left - g;
    y -= py - placement.normal.top;
  }
  SetI32(record, record_offset::kWindowX, Clamp32(x));
  SetI32(record, record_offset::kWindowY, Clamp32(y));
}

void InstrumentPositions::RestoreWindowPlacement(ViewRecordBytes& view,
                                                 StoredInstrumentRecords& records,
                                                 const InstrumentWindowSet& windows,
                                                 double v) const {
  using namespace record_offset;
  const int g = metrics_.SizingFrameHeight();
  const WindowPlacement cur = metrics_.Placement();
  const WindowPlacement file = ViewPlacement(view);
  const int zc = metrics_.SchematicZoom();
  // The file's zoom sits in the signed top byte of the Y scroll field, with values below 4 treated
  // as 10; the low 24 bits hold the scroll itself, masked below.
  int zf = static_cast<std::int8_t>(view[kViewScrollY + 3]);
  if (zf < 4) zf = 10;

  const IntPoint e0 = GetClientExtent(v);
  std::int64_t x0 = e0.x;
  std::int64_t y0 = e0.y;
  IntPoint e1;
  // Below v 4.0 the reference extent is the current one less a frame, and a negative stored client
  // Y is rebuilt from the X difference and written back into the view.
  if (v < 4.0) {
    e1 = GetClientExtent(kCurrentVersion);
    e1.y -= g;
    if (cur.Maximized() && !file.Maximized()) {
      y0 = std::int64_t{e1.y} + g;
    } else {
      if (GetI32(view, kViewClientY) < 0) {
        y0 += x0 - GetI32(view, kViewClientX);
        SetI32(view, kViewClientY, Clamp32(y0));
        if (!cur.Maximized()) y0 += GetMenuHeight(v) - metrics_.MenuHeight();
      } else {
        y0 -= g;
      }
      if (file.Maximized())
        y0 += metrics_.CaptionHeight() - GetInstrumentBorder(records, windows).y;
    }
  } else if (v < 4.031) {
    e1 = GetClientExtent(v);
    if (file.Maximized()) {
      y0 += GetInstrumentBorder(records, windows).x;
    } else if (cur.Maximized()) {
      y0 += g;
    }
  } else {
    e1 = GetClientExtent(v);
    if (cur.Maximized() && !file.Maximized()) y0 += g;
  }

  const IntPoint origin = metrics_.FrameWindowOrigin();
  const std::int64_t px = origin.x;
  const std::int64_t py = std::int64_t{origin.y} + metrics_.DockedBarHeight(true) - e1.y;
  if (cur.Maximized()) {
    x0 += px;
    y0 += py;
  } else {
    x0 += px - cur.normal.left - g;
    y0 += py - cur.normal.top - (file.Maximized() ? g : 0);
  }

  const IntPoint scroll = metrics_.ScrollOrigin();
  auto scaled = [zc](std::int64_t d) { return d >= 0 ? Div(d * zc + 5, 10) : Div(d * zc - 5, 10); };
  // The scroll difference is scaled by the current zoom with half-away rounding: a difference of
  // 15 at zc 12 gives (180+5)/10 = 18.
  x0 -= scaled(std::int64_t{scroll.x} - (GetI32(view, kViewScrollX) & 0xFFFFFF));
  y0 -= scaled(std::int64_t{scroll.y} - (GetI32(view, kViewScrollY) & 0xFFFFFF));

  std::int64_t a = 0;
  std::int64_t b = 0;
  // The final offset depends on which of the current and the stored frames are maximised.
  if (cur.Maximized() && file.Maximized()) {
    a = file.normal.left;
    b = file.normal.top;
  } else if (cur.Maximized()) {
    a = -g;
    b = -g;
  } else if (file.Maximized()) {
    a = std::int64_t{cur.normal.left} + file.normal.left + g;
    b = std::int64_t{cur.normal.top} + file.normal.top + g;
  } else {
    a = cur.normal.left;
    b = cur.normal.top;
  }
  const std::int32_t client_x = GetI32(view, kViewClientX);
  const std::int32_t client_y = GetI32(view, kViewClientY);
  // Each position is taken relative to the stored client origin, rescaled from zf to zc and then
  // shifted to the new origin. A window stored in a non-normal show state also moves left by the
  // frame width minus its own border.
  auto place = [&](std::span<std::uint8_t> record, std::size_t border_offset) {
    const std::int64_t border = GetI32(record, border_offset);
    std::int64_t x =
        ScaleStoredDistance(std::int64_t{GetI32(record, kWindowX)} - client_x, zf, zc) + x0 -
        (file.show_cmd == WindowPlacement::kShowNormal ? 0 : g - border);
    std::int64_t y =
        ScaleStoredDistance(std::int64_t{GetI32(record, kWindowY)} - client_y, zf, zc) + y0;
    SetI32(record, kWindowX, Clamp32(x + a));
    SetI32(record, kWindowY, Clamp32(y + b));
  };
  // Only the records of open windows are rewritten.
  for (int n = 0; n < kScopes; ++n) {
    if (windows.scope[n]) place(records.scope[n], kOscBorder);
  }
  for (int n = 0; n < kAnalyzers; ++n) {
    if (windows.analyzer[n]) place(records.analyzer[n], kFrqBorder);
  }
}

}  // namespace zb
