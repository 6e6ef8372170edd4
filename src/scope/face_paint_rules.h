#pragma once
// Geometry of the oscilloscope face's painting, decided before anything is
// drawn: bevel widths, the graticule's tick marks, the channels' zero
// markers, the arrow and peak glyphs, and the value labels.
#include <array>
#include <string>
#include <vector>

#include "common/int_point.h"
#include "scope/scope_layout.h"

namespace zb {

// The bevel of a control at `zoom`: 0 a flat rectangle with single-pixel
// edges (below 1, and always for plain areas), else 1, 2 or 3 pixels.
int BevelWidth(double zoom, bool plain_area);

// How many steps a graticule division of `pixels` is cut into: the first of
// 10, 5, 4, 3, 2 that divides it exactly into steps of more than 3 pixels;
// 0 for none.
int TickSubdivision(int pixels);
// Half the length of a tick stroke at `zoom`.
int TickHalfLength(double zoom);

struct GraticuleTick {
  IntPoint from, to;
};
// The graticule's lines and tick strokes for a screen at (left, top) of
// w x h pixels.
struct GraticulePlan {
  std::vector<GraticuleTick> lines;
  std::vector<GraticuleTick> ticks;
};
GraticulePlan PlanGraticule(int left, int top, int w, int h, double zoom);

// A channel's zero marker: the flag beside the screen's left edge pointing
// at the zero line, turned to point up (down) at the top (bottom) edge when
// the zero line lies above (below) the screen.
struct ZeroMarkerPlan {
  std::array<IntPoint, 6> outline{};
  IntPoint label{};  // baseline start of the channel number
  int turned = 0;    // 0 pointing right, -1 up, +1 down
};
// The y of the zero line of a range on a screen `top`..`top + h`.
int ZeroLineY(double range_top, double range_bottom, int top, int h);
ZeroMarkerPlan PlanZeroMarker(int left, int top, int h, int zero_y, int small_font_height);

// Arrow glyph of control types 1-4 (up, left, down, right) inside a
// w x h control at (left, top), at `zoom`.
std::array<IntPoint, 7> ArrowGlyph(int type, int left, int top, int w, int h, double zoom);
// The peak glyphs (type 20 maximum, 21 minimum): four line segments.
std::array<std::array<IntPoint, 2>, 4> PeakGlyph(int type, int left, int top, int w, int h,
                                                 double zoom);

// The screen row of value `v` of a channel: its zero line lies
// range_top x pixels_per_unit below the screen top, the value rounded half
// away from zero and cut at 30000 pixels; limited to the screen, `in_range`
// telling whether it lay on it.
int TraceScreenY(double v, double range_top, double pixels_per_unit, int screen_top, int h,
                 bool& in_range);

// Captions of the fixed controls, index = type - 6 (LabelTable).
const std::array<const char*, 15>& ScopeLabelTable();

// Numbers on the face.
std::string TimeBaseText(double sweep_time, int time_base_mode, double time_per_dot, bool fft,
                         double fft_record_time, double zoom, bool operate_panel);
std::string ScaleText(double range_top, double range_bottom, int channel_kind);
std::string FrqMaxText(double fft_sample_rate, double zoom);
// The dB labels of the spectrum scale.
std::array<const char*, 5> DbLabels(int fft_db_scale);

}  // namespace zb
