/*
 * Paints the response graphs with a QPainter, using the geometry in ResponseGraphFrame's axes.
 * Grid lines, labels and curve segments come as GraphLine and GraphLabel lists from the layout
 * functions and are drawn here with the frame's pens, colours and font. DrawLogGrid runs the whole
 * sequence: filled plot and grid, frame, scale and phase labels, then curves. It leaves the
 * computed top value, per-division step and label colour in the frame.
 */
#include "common/ui/response_graph.h"

#include <QFontMetrics>
#include <QPoint>
#include <QString>
#include <vector>

#include "common/labels_apart.h"
#include "common/ui/zoomed_drawing.h"

namespace zb {
namespace {

// Maps a line kind to its pen; any kind not listed gets major_pen.
QPen PenFor(const ResponseGraphFrame& f, GraphLine::Pen kind) {
  switch (kind) {
    case GraphLine::kMinor:
      return QPen(f.minor_colour, 1, Qt::SolidLine);
    case GraphLine::kPhase: {
      const QColor c = f.label_colour;
      // Phase grid lines use the label colour darkened to 70%; for example, (200, 100, 0) gives
      // (140, 70, 0).
      return QPen(QColor(static_cast<int>(c.red() * 0.7), static_cast<int>(c.green() * 0.7),
                         static_cast<int>(c.blue() * 0.7)),
                  1, Qt::SolidLine);
    }
    case GraphLine::kFrame:
      return f.frame_pen;
    case GraphLine::kFirst:
      return f.first_curve_pen;
    case GraphLine::kSecond:
      return f.second_curve_pen;
    default:
      return f.major_pen;
  }
}

void DrawLines(QPainter& p, const ResponseGraphFrame& f, const std::vector<GraphLine>& lines) {
  for (const GraphLine& line : lines) {
    p.setPen(PenFor(f, line.pen));
    DrawLine(p, line);
  }
}

}  // namespace

void DrawGraphLabels(QPainter& p, const ResponseGraphFrame& f,
                     const std::vector<GraphLabel>& labels) {
  p.save();
  p.setBackgroundMode(Qt::TransparentMode);
  p.setFont(f.label_font);
  p.setPen(f.label_colour);
  for (const GraphLabel& label : labels) DrawGraphText(p, label);
  p.restore();
}

void DrawGraphFrame(QPainter& p, const ResponseGraphFrame& f) {
  p.save();
  p.setBackgroundMode(Qt::TransparentMode);
  p.setPen(f.frame_pen);
  p.setBrush(Qt::NoBrush);
  const GraphAxes& a = f.axes;
  // The outline reaches right + 1, one column past a.right, and the last point closes it at the
  // start.
  const QPoint pts[5] = {{a.left, a.top},
                         {a.right + 1, a.top},
                         {a.right + 1, a.bottom},
                         {a.left, a.bottom},
                         {a.left, a.top}};
  p.drawPolyline(pts, 5);
  p.restore();
}

void DrawResponseGraph(QPainter& p, const ResponseGraphFrame& f, bool fill, bool phase_grid) {
  p.save();
  if (fill) {
    const GraphAxes& a = f.axes;
    // The fill comes before the grid lines so they are drawn over it.
    FillGraphRect(p, {a.left, a.top, a.right, a.bottom}, f.plot_colour);
  }
  DrawLines(p, f, ResponseGridLines(f.axes, phase_grid));
  p.restore();
}

void DrawGraphPanel(QPainter& p, const ResponseGraphFrame& f, bool strip) {
  p.save();
  p.setBackgroundMode(Qt::TransparentMode);
  if (strip) FillGraphRect(p, PanelStripRect(f.axes), f.strip_colour);
  // Frequencies the rule puts closer than they are wide (the decades of a
  // wide sweep, "10k" beside "100k"): every other one, or as many as it
  // takes, is left out.
  const std::vector<GraphLabel> all = PanelLabels(f.axes);
  const QFontMetrics metrics(f.label_font);
  std::vector<LabelSpan> spans;
  for (const GraphLabel& label : all) {
    const int w = metrics.horizontalAdvance(
        QString::fromUtf8(label.text.data(), static_cast<int>(label.text.size())));
    // Each span is the label's advance centred on its x. For example, x = 100 and width 31 give w
    // / 2 = 15 and the span [85, 116).
    spans.push_back({label.x - w / 2, label.x - w / 2 + w});
  }
  std::vector<GraphLabel> kept;
  // Only the labels at the indices LabelsApart returns are drawn.
  for (const int i : LabelsApart(spans, 2)) kept.push_back(all[static_cast<std::size_t>(i)]);
  DrawGraphLabels(p, f, kept);
  p.restore();
}

void DrawGraphScale(QPainter& p, const ResponseGraphFrame& f, bool strip) {
  p.save();
  p.setBackgroundMode(Qt::TransparentMode);
  if (strip) FillGraphRect(p, ScaleStripRect(f.axes), f.strip_colour);
  DrawGraphLabels(p, f, ScaleLabels(f.axes));
  p.restore();
}

void DrawGraphLabel(QPainter& p, const ResponseGraphFrame& f) {
  p.save();
  p.setBackgroundMode(Qt::TransparentMode);
  DrawGraphLabels(p, f, PhaseLabels(f.axes));
  p.restore();
}

bool DrawLogGrid(QPainter& p, ResponseGraphFrame& f, const ResponseCurve& curve, int mode,
                 bool phase_grid) {
  // The fill and grid are drawn before the plot is computed, and the frame right after, so a graph
  // with nothing plotted still shows its grid and frame.
  DrawResponseGraph(p, f, true, phase_grid);
  const LogGridPlot plot = ComputeLogGridPlot(f.axes, curve, mode, phase_grid);
  DrawGraphFrame(p, f);
  // When nothing is plotted, the scale values and label colour in f keep their earlier values.
  if (!plot.drawn) return false;

  // ScaleLabels reads these from f.axes, so they must be stored before the scale is drawn.
  f.axes.top_value = plot.top_value;
  f.axes.per_division = plot.per_division;
  if (mode == 0) {
    // Mode 0 draws its scale labels in navy; every other mode uses black.
    f.label_colour = QColor(0, 0, 128);
    DrawGraphScale(p, f, true);
  } else {
    f.label_colour = QColor(0, 0, 0);
    DrawGraphScale(p, f, true);
    // Real and imaginary parts have no phase: the phase labels go in the
    // strip colour, which wipes those of an earlier gain-and-phase view.
    f.label_colour = f.strip_colour;
    DrawGraphLabel(p, f);
  }
  p.save();
  // Curve segments go last, over the grid and the frame.
  DrawLines(p, f, plot.segments);
  p.restore();
  return true;
}

}  // namespace zb
