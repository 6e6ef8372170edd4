/*
 * Works out what the oscilloscope face paints, as plain numbers, points and strings, without
 * drawing anything. It covers bevel widths, graticule lines and tick strokes, the zero line's row
 * and its marker flag, the arrow and peak glyph outlines, a sample's screen row and the readout
 * texts. The functions share no state. PlanGraticule uses TickSubdivision and TickHalfLength. The
 * row ZeroLineY returns is the y that PlanZeroMarker takes. The text helpers format their numbers
 * through FormatSiValue and FormatEngineering.
 */
#include "scope/face_paint_rules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/si_value.h"

namespace zb {

namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The number styles of the face's readouts.
constexpr std::int32_t kStyleTime = 31;
constexpr std::int32_t kStyleRecord = 34;

}  // namespace

// Thresholds are half-open: zoom 1.0 through 1.99 gives 1, 2.0 through 2.99 gives 2, and 3.0 or
// more gives 3.
int BevelWidth(double zoom, bool plain_area) {
  if (plain_area || zoom < 1.0) return 0;
  if (zoom < 2.0) return 1;
  if (zoom < 3.0) return 2;
  return 3;
}

// Worked cases: 25 skips 10 and takes 5 (5 steps of 5); 12 fails 4 because 12 / 4 = 3 is not more
// than 3, so it takes 3; 7 and 0 give 0.
int TickSubdivision(int pixels) {
  for (int n : {10, 5, 4, 3, 2}) {
    if (pixels % n == 0 && pixels / n > 3) return n;
  }
  return 0;
}

// The sum is truncated before the integer halving: zoom 1 gives 1.7 → 1 → 0, zoom 2.5 gives 2 → 1,
// zoom 10 gives 3.5 → 3 → 1.
int TickHalfLength(double zoom) { return static_cast<int>(0.2 * zoom + 1.5) / 2; }

GraticulePlan PlanGraticule(int left, int top, int w, int h, double zoom) {
  GraticulePlan plan;
  // Both division sizes are truncated, so for w = 505 dx is 50 and the last vertical line sits at
  // left + 500.
  const int dx = static_cast<int>(w * 0.1);
  const int dy = static_cast<int>(h * 0.125);
  for (int i = 0; i <= 10; ++i)
    plan.lines.push_back({{left + i * dx, top}, {left + i * dx, top + h}});
  for (int i = 0; i <= 8; ++i) {
    // Nine horizontal lines; only the bottom one (i == 8) reaches one pixel past left + w.
    plan.lines.push_back({{left, top + i * dy}, {left + w + (i == 8 ? 1 : 0), top + i * dy}});
  }
  const int a = TickHalfLength(zoom);
  // Along the vertical lines: the vertical divisions subdivided.
  if (const int n = TickSubdivision(dy)) {
    // The step is exact, because TickSubdivision only returns an n that divides dy.
    const int step = dy / n;
    // Only the nine interior vertical lines get ticks, never the screen's left or right edge.
    for (int i = 1; i <= 9; ++i) {
      const int x = left + i * dx;
      for (int j = 0; j < 8; ++j) {
        for (int k = 1; k < n; ++k) {
          const int y = top + j * dy + k * step;
          // With an even subdivision other than 2, the middle tick is drawn double length: k = 5
          // for n = 10 and k = 2 for n = 4.
          const int len = (n % 2 == 0 && n != 2 && k == n / 2) ? 2 * a : a;
          plan.ticks.push_back({{x - len, y}, {x + len, y}});
        }
      }
    }
  }
  // Along the horizontal lines: the horizontal divisions subdivided.
  if (const int n = TickSubdivision(dx)) {
    const int step = dx / n;
    for (int i = 1; i <= 7; ++i) {
      const int y = top + i * dy;
      for (int j = 0; j < 10; ++j) {
        for (int k = 1; k < n; ++k) {
          const int x = left + j * dx + k * step;
          // Ticks on the horizontal lines are all of half-length a, with no longer middle tick.
          plan.ticks.push_back({{x, y - a}, {x, y + a}});
        }
      }
    }
  }
  return plan;
}

// A degenerate or non-finite span puts the zero line at the screen's middle row.
int ZeroLineY(double range_top, double range_bottom, int top, int h) {
  const double span = range_top - range_bottom;
  if (span == 0.0 || !std::isfinite(span)) return top + h / 2;
  // h / span is pixels per unit, so this is the depth of value 0 below the top, rounded. For
  // example, range 4 … -4 with h = 400 gives 50 × 4 + 0.5, so the line is at top + 200.
  const double y = h / span * range_top + 0.5 + top;
  // Far off the screen it is only ever drawn turned at the edge.
  if (!(std::fabs(y) < 1e9)) return y < 0 ? -1000000000 : 1000000000;
  // The cast truncates, so together with the +0.5 above it rounds positive offsets to the nearest
  // pixel.
  return static_cast<int>(y);
}

ZeroMarkerPlan PlanZeroMarker(int left, int top, int h, int y, int font_height) {
  ZeroMarkerPlan p;
  // The flag's size follows the font: font height 15 gives d = 12, e = 6, f = 18.
  const int d = static_cast<int>(0.8 * font_height);
  const int e = d / 2;
  const int f = static_cast<int>(1.5 * d);
  const int bottom = top + h;
  const int label_x = left - static_cast<int>(0.9 * d) - 2;
  if (y < top) {
    const int cx = left - 3 - e;
    // Each outline repeats its first point at the end, closing a pentagon whose tip sits on the
    // screen's top edge.
    p.outline = {{{cx, top},
                  {cx - e, top + e},
                  {cx - e, top + f},
                  {cx + e, top + f},
                  {cx + e, top + e},
                  {cx, top}}};
    p.label = {cx + 1, top + f - 1};
    p.turned = -1;
  } else if (y > bottom) {
    const int cx = left - 3 - e;
    p.outline = {{{cx, bottom},
                  {cx - e, bottom - e},
                  {cx - e, bottom - f},
                  {cx + e, bottom - f},
                  {cx + e, bottom - e},
                  {cx, bottom}}};
    p.label = {cx + 1, bottom - e};
    p.turned = 1;
  } else {
    // On screen the tip is at (left - 3, y) and the body reaches f pixels further left.
    p.outline = {{{left - 3, y},
                  {left - 3 - e, y - e},
                  {left - 3 - f, y - e},
                  {left - 3 - f, y + e},
                  {left - 3 - e, y + e},
                  {left - 3, y}}};
    p.label = {label_x, y + static_cast<int>(0.5 * d)};
  }
  return p;
}

std::array<IntPoint, 7> ArrowGlyph(int type, int left, int top, int w, int h, double zoom) {
  // The base arrow points up, with its tip at (0, -3), in units of zoom / 2 pixels.
  std::array<IntPoint, 7> pts = {{{0, -3}, {-3, 0}, {-1, 0}, {-1, 3}, {1, 3}, {1, 0}, {3, 0}}};
  for (int r = 1; r < type && r < 4; ++r) {
    // Each turn maps (x, y) to (y, -x), which takes up to left, left to down and down to right;
    // type - 1 turns are done, at most 3, and none for type 1 or less.
    for (IntPoint& p : pts) p = {p.y, -p.x};
  }
  const double s = zoom;
  for (IntPoint& p : pts) {
    // The glyph is centred in the control, and the axis along the longer side is stretched by the
    // aspect ratio, so a tall control gets a tall arrow.
    if (w < h) {
      p = {Round(w / 2.0 + left + p.x * s / 2),
           Round(h / 2.0 + top + p.y * (double(h) / w) * s / 2)};
    } else {
      p = {Round(p.x * (double(w) / h) * s / 2 + left + w / 2.0),
           Round(p.y * s / 2 + top + h / 2.0)};
    }
  }
  return pts;
}

std::array<std::array<IntPoint, 2>, 4> PeakGlyph(int type, int left, int top, int w, int h,
                                                 double zoom) {
  std::array<std::array<IntPoint, 2>, 4> seg;
  // Type 20 has its bar at y = -4 with the two heads meeting at (-1, -4); any other type has its
  // bar at y = 3 with the heads meeting at (0, 3).
  if (type == 20) {
    seg = {{{{{-5, -4}, {4, -4}}},
            {{{-1, 4}, {-1, -4}}},
            {{{-2, -1}, {-1, -4}}},
            {{{0, -1}, {-1, -4}}}}};
  } else {
    seg = {{{{{-4, 3}, {5, 3}}}, {{{0, -5}, {0, 3}}}, {{{-1, 0}, {0, 3}}}, {{{1, 0}, {0, 3}}}}};
  }
  const double s = zoom;
  for (auto& line : seg) {
    for (IntPoint& p : line) {
      // x is stretched by w / h, with h = 0 read as 1; both axes use zoom / 2 pixels per unit
      // around the centre.
      p = {Round(p.x * (double(w) / (h ? h : 1)) * s / 2 + left + w / 2.0),
           Round(p.y * s / 2 + top + h / 2.0)};
    }
  }
  return seg;
}

int TraceScreenY(double v, double range_top, double ppu, int screen_top, int h, bool& in_range) {
  const double sign = v >= 0 ? 1.0 : -1.0;
  double a = std::fabs(v * ppu);
  // A NaN magnitude also fails the test, so it is capped at 30000 as well.
  if (!(a <= 30000.0)) a = 30000.0;
  // Adds 5e-12 for each decimal digit of a, so a value a hair below x.5 from float error still
  // rounds up in the truncation below.
  if (a > 0) a += std::ceil(std::log10(a)) * 5e-12;
  double zero = range_top * ppu + 0.5;
  // Keeps the zero offset within ±1e9, so the long long sum below stays bounded.
  if (!(std::fabs(zero) < 1e9)) zero = zero < 0 ? -1e9 : 1e9;
  // Truncating sign × (a + 0.5) rounds the magnitude half away from zero. For example, range_top
  // 4, ppu 50, v = 1.01 gives zero 200 and magnitude 51, so y = top + 149; v = -1.01 gives top +
  // 251.
  const long long y =
      static_cast<long long>(zero) - static_cast<long long>(sign * (a + 0.5)) + screen_top;
  // in_range is decided before the clamp, so a clamped row still reports false.
  in_range = y >= screen_top && y <= screen_top + h;
  return static_cast<int>(std::clamp<long long>(y, screen_top, screen_top + h));
}

const std::array<const char*, 15>& ScopeLabelTable() {
  static const std::array<const char*, 15> kLabels = {"SINGL", "NORM", "AUTO", "FREEZE", "NEW",
                                                      "DC",    "AC",   "GND",  "FFT",    "1",
                                                      "2",     "3",    "4",    "dB",     "S/P"};
  return kLabels;
}

std::string TimeBaseText(double sweep_time, int time_base_mode, double time_per_dot, bool fft,
                         double fft_record_time, double zoom, bool operate_panel) {
  // The FFT view shows a tenth of the record time, one of the graticule's ten horizontal
  // divisions.
  if (fft) return FormatSiValue(fft_record_time * 0.1, kStyleRecord, 3) + "s";
  if (time_base_mode == 1 && time_per_dot > 0) {
    // Time base mode 1 shows the reciprocal of time_per_dot without a unit suffix, with one more
    // digit at larger zoom or with the operate panel.
    const int digits = zoom >= 1.25 || operate_panel ? 4 : 3;
    return FormatSiValue(1.0 / time_per_dot, kStyleTime, digits);
  }
  return FormatSiValue(sweep_time * 0.1, kStyleTime, 3) + "s";
}

std::string ScaleText(double range_top, double range_bottom, int channel_kind) {
  char text[kSiValueTextSize] = "";
  // An eighth of the range is one of the graticule's eight vertical divisions; channel kind 2 gets
  // "A", and every other kind gets "V".
  FormatEngineering((range_top - range_bottom) * 0.125, text);
  return std::string(text) + (channel_kind == 2 ? "A" : "V");
}

std::string FrqMaxText(double fft_sample_rate, double zoom) {
  char text[kSiValueTextSize] = "";
  // Half the FFT sample rate, the highest frequency the spectrum can show.
  FormatEngineering(fft_sample_rate * 0.5, text);
  std::string s(text);
  if (zoom >= 2 || s.size() < 4) s += "Hz";
  return s;
}

std::array<const char*, 5> DbLabels(int scale) {
  if (scale == 1) return {"0", "-10", "-20", "-30", "-40"};
  if (scale == 2) return {"0", "-20", "-40", "-60", "-80"};
  // Scales 1 and 2 step by 10 and 20 dB; any other value steps by 40 dB.
  return {"0", "-40", "-80", "-120", "-160"};
}

}  // namespace zb
