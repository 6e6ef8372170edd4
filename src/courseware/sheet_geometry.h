#pragma once
// Where a sheet object's window lies at a zoom, the graph box's pane scale
// and the size a text box takes from its text: integer rules shared by the
// objects, the painter and the tests.
#include <cstdint>

#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

// Initial sizes by kind, sheet units.
IntPoint InitialObjectSize(std::int32_t kind);

// A stored position held to the sheet, 0 to its width and height: nothing
// this program places lies beyond, and a size added to it and the scaling
// to the zoom stay inside int.
IntPoint HeldToSheet(IntPoint p);

// The window of a sheet rectangle at zoom `zoom` (tenths) with the scroll
// origin `origin` in sheet units: each of left, top, width and height is
// ((v - o) z + 5) / 10 in integer arithmetic.
IntRect PlaceSheetRect(const IntRect& sheet, IntPoint origin, std::int32_t zoom);

// A font height at a zoom; objects made before any zoom count it as 4.
std::int32_t ZoomedFontHeight(std::int32_t height, std::int32_t zoom);

// The graph scale: the integer part of z x 1.3333333 - 3.333333 (10 at zoom
// 10), and a
// pane's pixel size at that scale.
std::int32_t GraphScale(std::int32_t zoom);
std::int32_t PanePixels(std::int32_t scale, std::int32_t units);

// What a text box measures of its text in its base font.
struct TextExtent {
  std::int32_t widest_line = 0;  // pixels of the widest line
  std::int32_t lines = 0;
  std::int32_t tm_height = 0;  // the font's line height
  bool italic = false;
};
// The sheet rectangle a text box takes at `left`, `top`: its text's extent
// with the font's overhang, the gap between lines of a hidden box; an empty
// box is 50 units wide and one line high.
IntRect TextBoxRect(std::int32_t left, std::int32_t top, const TextExtent& extent, std::int32_t gap,
                    bool hidden);

}  // namespace zb
