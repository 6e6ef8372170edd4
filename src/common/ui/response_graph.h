#pragma once
// Drawing of frequency-response graphs: background grid, frame, frequency,
// value and phase labels, and the filter designer's desired-response graph.
// The callers draw the pieces in the order they need; each routine leaves
// the painter's state as it found it.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <vector>

#include "common/graph_layout.h"
#include "common/response_curve.h"

namespace zb {

struct ResponseGraphFrame {
  GraphAxes axes;
  QPen major_pen;       // major grid lines
  QColor minor_colour;  // minor grid lines get a solid pen of width 1 in it
  QColor label_colour;  // palette entries are looked up by the caller
  QFont label_font;
  QPen frame_pen;
  QPen first_curve_pen;   // gain, or the real part
  QPen second_curve_pen;  // phase, or the imaginary part
  QColor strip_colour;    // behind the label strips
  QColor plot_colour;     // behind the plot area
};

// The closed outline from (left, top) to (right + 1, bottom).
void DrawGraphFrame(QPainter& p, const ResponseGraphFrame& f);
// Background (with `fill`) and grid; the phase grid adds five lines in 0.7
// of the label colour over a logarithmic value axis.
void DrawResponseGraph(QPainter& p, const ResponseGraphFrame& f, bool fill, bool phase_grid);
// Frequency labels under the graph, on their strip when `strip` is set.
void DrawGraphPanel(QPainter& p, const ResponseGraphFrame& f, bool strip);
// Value labels left of the graph, on their strip when `strip` is set.
void DrawGraphScale(QPainter& p, const ResponseGraphFrame& f, bool strip);
// Phase labels right of the graph.
void DrawGraphLabel(QPainter& p, const ResponseGraphFrame& f);
// Labels placed by the caller, in the frame's label font and colour.
void DrawGraphLabels(QPainter& p, const ResponseGraphFrame& f,
                     const std::vector<GraphLabel>& labels);

// The whole desired-response graph. Mode 0 shows gain and phase, mode 1 the
// real and imaginary parts. The value axis it chose (top value and value per
// division) and the label colour it used are left in `f`, as the dialog
// reads them back. Returns false when the curve could not be plotted (the
// grid and frame are drawn all the same).
bool DrawLogGrid(QPainter& p, ResponseGraphFrame& f, const ResponseCurve& curve, int mode,
                 bool phase_grid);

}  // namespace zb
