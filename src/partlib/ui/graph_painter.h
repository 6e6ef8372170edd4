#pragma once
// Executes a characteristic-graph pane's drawing plan on a painter: the
// background, grid lines, numbers and texts in the Gothic face at their
// heights, and the curves as polylines.
#include <QColor>
#include <QPainter>

#include "partlib/graph_pane.h"

namespace zb {

QColor GraphQColor(GraphColor color);
// Draws `plan` with its top-left corner at the painter's origin.
void PaintGraphPane(QPainter& painter, const GraphPanePlan& plan);

}  // namespace zb
