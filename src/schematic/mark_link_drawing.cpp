/*
 * Turns the link symbol into red polylines at every mark point of each slot that has a button.
 * CheckMarkStrokes computes each stroke's width and zoomed points from the symbol's offsets, and
 * DrawMarkLinks sets one pen per stroke and draws it.
 */
#include "schematic/mark_link_drawing.h"

#include <algorithm>
#include <vector>

namespace zb {

std::vector<CheckMarkStroke> CheckMarkStrokes(const SymbolRecord& mark, IntPoint at, int zoom) {
  std::vector<CheckMarkStroke> strokes;
  if (mark.Empty()) return strokes;
  const std::span<const SymbolPoint> offsets = mark.VariantPoints(0);
  std::size_t next = 0;
  for (std::size_t c = 0; c < mark.stroke_counts.size(); ++c) {
    // A positive count is a stroke of that many points. A zero or negative count takes the
    // following entry as the point count of a filled part, which is skipped. Example: counts {4,
    // 0, 6, 3} give a 4-point stroke, skip 6 points, then give a 3-point stroke.
    const std::int32_t count = mark.stroke_counts[c];
    // A filled part ("0, n") is not part of the mark; skip its points.
    const std::size_t n = static_cast<std::size_t>(
        count > 0 ? count : (c + 1 < mark.stroke_counts.size() ? mark.stroke_counts[++c] : 0));
    if (n == 0 || next + n > offsets.size()) break;
    if (count > 0) {
      const int k = static_cast<int>(strokes.size());
      CheckMarkStroke& s = strokes.emplace_back();
      // Both terms are truncated separately: at zoom 10 the strokes are 3, 2 and 1 wide, and every
      // later stroke stays at 1.
      s.width = std::max(1, 3 * zoom / 10 - k * zoom / 10);
      for (std::size_t i = next; i < next + n; ++i) {
        s.points.push_back({(at.x + offsets[i].x) * zoom / 10, (at.y + offsets[i].y) * zoom / 10});
      }
    }
    next += n;
  }
  return strokes;
}

void DrawMarkLinks(const SheetObjectBook& book, const SymbolRecord& mark, int zoom,
                   CircuitPainter& painter) {
  for (const MarkLinkSlot& slot : book.Slots()) {
    if (!slot.button) continue;
    for (const IntPoint& at : slot.marks) {
      for (const CheckMarkStroke& s : CheckMarkStrokes(mark, at, zoom)) {
        PenSpec pen;
        pen.color = kColorRed;
        pen.width = s.width;
        painter.SetPen(pen);
        painter.Polyline(s.points);
      }
    }
  }
}

}  // namespace zb
