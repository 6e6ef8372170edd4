/*
 * Paints a tester's readout into a page or copied picture at the Plus probe's sheet point, scaled
 * by the zoom in tenths; the box starts at the tester's reported size and grows to the measured
 * ink of every line it must hold.
 */
#include "schematic/tester_readout_paint.h"

#include <algorithm>

#include "common/zoom_geometry.h"
#include "model/limits.h"

namespace zb {

// Example: zoom 10 gives 15 pixels; zoom 20 gives 15 * 19 / 10 = 28.
int ReadoutFontHeight(int zoom) { return 15 * (zoom - (zoom > 10 ? 1 : 0)) / 10; }

int ReadoutLineTop(int line, int zoom) { return (zoom * line * 11 + 5) / 10 - 1; }

void DrawTesterReadout(const ProbeSlot& plus, const TesterReadoutView& readout,
                       const PaintContext& c, CircuitPainter& painter) {
  if (plus.net == kNetProbeUnused) return;
  const bool grey_copy = c.mode == PaintMode::kClipboard && c.bitmap_grey;
  const ColorRef fill = grey_copy ? 0xF0F0F0 : (c.scheme ? c.scheme->readout_fill : kColorWhite);
  const ColorRef text = grey_copy ? kColorBlack : (c.scheme ? c.scheme->readout_text : kColorBlack);
  const int left = ZoomCoord(plus.x + 21, c.zoom);
  const int top = ZoomCoord(plus.y + 9, c.zoom);
  const int text_left = ZoomCoord(plus.x + 23, c.zoom);
  auto line_top = [&](int j) { return ZoomCoord(plus.y + 9 + 11 * j - 1, c.zoom); };
  // The count is clamped so a bad line_count never indexes past the three lines.
  const int lines = std::clamp(readout.line_count, 0, static_cast<int>(readout.lines.size()));
  IntRect box{left, top, left + ZoomCoord(readout.width, c.zoom),
              top + ZoomCoord(readout.height, c.zoom)};
  // The box holds every reading the tester can show in the font it is
  // written in here (the screen's font is another size, hinted otherwise):
  // the rule's size, widened and deepened where their ink needs it.
  IntPoint reach{};
  // With no held lines, or any line that cannot be measured, the box keeps the tester's reported
  // width and height.
  bool measured = !readout.held_lines.empty();
  for (const std::string& line : readout.held_lines) {
    IntPoint r;
    if (!painter.FaceTextReach(line, ReadoutFontHeight(c.zoom), kTesterFontFace, r)) {
      measured = false;
      break;
    }
    reach = {std::max(reach.x, r.x), std::max(reach.y, r.y)};
  }
  if (measured) {
    // The right edge leaves at least one pixel after the widest ink, even at small zooms.
    box.right = std::max(left + ZoomCoord(readout.rule_width, c.zoom),
                         text_left + reach.x + std::max(1, ZoomCoord(2, c.zoom)));
    box.bottom = std::max(top + ZoomCoord(readout.rule_height, c.zoom),
                          line_top(std::max(lines, 1) - 1) + reach.y + 1);
  }
  painter.FillRect(box, fill);
  painter.SetPen({text});
  for (int j = 0; j < lines; ++j) {
    painter.FaceText(text_left, line_top(j), readout.lines[static_cast<std::size_t>(j)],
                     ReadoutFontHeight(c.zoom), kTesterFontFace);
  }
}

}  // namespace zb
