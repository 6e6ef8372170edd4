/*
 * Draws the filter designer's coefficient graph with a QPainter. DrawFilterResponse copies the
 * chosen real or imaginary taps into a zero-filled buffer, picks the scale when auto-scaling, then
 * draws labels, frame and ticks, and the stems last so they lie over the frame. The geometry comes
 * from the Coef* layout functions. Each drawing function saves and restores the painter, so pen,
 * font and brush changes stay inside it.
 */
#include "common/ui/coef_graph.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/graph_layout.h"
#include "common/ui/zoomed_drawing.h"

namespace zb {

void DrawFilterCurve(QPainter& p, const CoefGraphFrame& f, int tap_count, bool strip, bool causal) {
  p.save();
  p.setBackgroundMode(Qt::TransparentMode);
  const IntRect& r = f.rect;
  p.setFont(f.font);
  // Strip behind the value labels: from 40 to 3 pixels left of the plot, reaching 4 pixels past
  // its top and bottom.
  if (strip) FillGraphRect(p, {r.left - 40, r.top - 4, r.left - 3, r.bottom + 4}, f.strip_colour);
  p.setPen(f.text_colour);
  for (const GraphLabel& label : CoefValueLabels(r, f.scale)) DrawGraphText(p, label);
  if (strip) {
    // Strip behind the tap numbers: 5 to 13 pixels below the plot, 17 pixels wider on each side.
    FillGraphRect(p, {r.left - 17, r.bottom + 5, r.right + 17, r.bottom + 13}, f.strip_colour);
  }
  p.setPen(f.text_colour);
  for (const GraphLabel& label : CoefTapLabels(r, tap_count, causal)) DrawGraphText(p, label);
  p.restore();
}

void DrawFilterMarkers(QPainter& p, const CoefGraphFrame& f, bool strip, bool causal) {
  p.save();
  p.setBackgroundMode(Qt::TransparentMode);
  const IntRect& r = f.rect;
  // The frame covers (left, top) up to, not including, (right - 1, bottom).
  if (strip) FillGraphRect(p, {r.left, r.top, r.right - 1, r.bottom}, f.fill_colour);
  p.setPen(f.frame_pen);
  p.setBrush(Qt::NoBrush);
  // The last point repeats the first to close the outline; right - 2 and bottom - 1 keep it on the
  // frame's last covered column and row.
  const QPoint pts[5] = {{r.left, r.top},
                         {r.right - 2, r.top},
                         {r.right - 2, r.bottom - 1},
                         {r.left, r.bottom - 1},
                         {r.left, r.top}};
  p.drawPolyline(pts, 5);
  p.setPen(f.tick_pen);
  for (const GraphLine& line : CoefMarkerLines(r, causal)) DrawLine(p, line);
  p.restore();
}

bool DrawFilterResponse(QPainter& p, CoefGraphFrame& f, const FirWork& work, bool strip,
                        bool causal) {
  const int taps = work.tap_count;
  const std::span<double> chosen = f.show_real ? work.re : work.im;
  // Without this guard the copy below could read past the chosen array or write past the staging
  // buffer.
  if (taps <= 0 || taps > kCoefStagingSize || chosen.size() < static_cast<std::size_t>(taps)) {
    return false;
  }
  const int slot_count = CoefSlotCount(taps);
  std::vector<double> staged(kCoefStagingSize, 0.0);
  // Slots outside the copied taps stay zero, so they plot as zero-height stems.
  std::copy_n(chosen.begin(), taps, staged.begin() + CoefBufferOffset(taps, causal));

  if (f.auto_scale) {
    double largest = 0.0;
    // The zero padding cannot raise the maximum; for example, taps {0.5, -0.8} give 0.8 to
    // CoefAutoScale.
    for (double v : staged) largest = std::max(largest, std::fabs(v));
    f.scale = CoefAutoScale(largest);
  }
  f.text_colour = QColor(0, 0, 0);

  DrawFilterCurve(p, f, taps, strip, causal);
  DrawFilterMarkers(p, f, strip, causal);
  p.save();
  for (const GraphLine& stem : CoefStems(f.rect, staged, slot_count, f.scale)) {
    // Stems that CoefStems marks as clipped use clip_pen.
    p.setPen(stem.pen == GraphLine::kClip ? f.clip_pen : f.stem_pen);
    DrawLine(p, stem);
  }
  p.restore();
  return true;
}

}  // namespace zb
