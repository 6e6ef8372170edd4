#pragma once
// Executes a characteristic-graph pane's drawing plan on a painter: the
// background, grid lines, numbers and texts in the Gothic face at their
// heights, and the curves as polylines.
#include <QColor>
#include <QPainter>
#include <string_view>

#include "partlib/graph_pane.h"

namespace zb {

QColor GraphQColor(GraphColor color);
// The room a CP932 text takes at a font height in the face panes are
// written in.
GraphTextExtent GraphTextRoom(std::string_view text, int height);
// Draws `plan` with its top-left corner at the painter's origin.
void PaintGraphPane(QPainter& painter, const GraphPanePlan& plan);

}  // namespace zb
