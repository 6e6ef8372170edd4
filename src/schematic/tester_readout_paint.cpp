#include "schematic/tester_readout_paint.h"

#include <algorithm>

#include "common/zoom_geometry.h"
#include "model/limits.h"

namespace zb {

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
  painter.FillRect(
      {left, top, left + ZoomCoord(readout.width, c.zoom), top + ZoomCoord(readout.height, c.zoom)},
      fill);
  painter.SetPen({text});
  const int lines = std::clamp(readout.line_count, 0, static_cast<int>(readout.lines.size()));
  for (int j = 0; j < lines; ++j) {
    painter.FaceText(ZoomCoord(plus.x + 23, c.zoom), ZoomCoord(plus.y + 9 + 11 * j - 1, c.zoom),
                     readout.lines[static_cast<std::size_t>(j)], ReadoutFontHeight(c.zoom),
                     kTesterFontFace);
  }
}

}  // namespace zb
