/*
 * A widget that shows one shared GraphPaneCore. DataChanged places and shows the widget from the
 * pane's record, paintEvent draws the pane's plan in screen colours, and SetType draws the same
 * plan into another painter.
 */
#include "partlib/ui/graph_window.h"

#include <QPainter>

#include "partlib/ui/graph_painter.h"

namespace zb {

GraphWindow::GraphWindow(QWidget* parent, GraphPaneCore& pane) : QWidget(parent), pane_(pane) {
  DataChanged();
}

void GraphWindow::DataChanged() {
  const GraphRecord& r = pane_.Record();
  // A pane with no data, or one whose record x marks it hidden, is hidden rather than drawn.
  if (!pane_.HasData() || r.x == kHiddenPane) {
    hide();
    return;
  }
  setGeometry(r.x, r.y, pane_.Width(), pane_.Height());
  show();
  update();
}

void GraphWindow::HighlightOn() {
  pane_.SetHighlight(true);
  update();
}

void GraphWindow::HighlightOff() {
  pane_.SetHighlight(false);
  update();
}

void GraphWindow::SetType(QPainter& painter, GraphPaintType type, bool grey, QPoint origin) {
  const bool highlight = pane_.Highlight();
  // Printing and the clipboard never show the highlight. The saved state is put back at the end.
  if (type != GraphPaintType::kScreen) pane_.SetHighlight(false);
  // This also prepares a pane that has not yet been painted on screen. Its request for a resize is
  // ignored, because this widget is not the one being drawn.
  pane_.PrepareForPaint();
  painter.save();
  painter.translate(origin);
  PaintGraphPane(painter, pane_.Plan(ColorsForType(colors_, type, grey), GraphTextRoom));
  painter.restore();
  pane_.SetHighlight(highlight);
}

void GraphWindow::paintEvent(QPaintEvent*) {
  // The first paint after new data scales the y axis; a new plot size
  // resizes the pane at its place.
  if (pane_.PrepareForPaint()) resize(pane_.Width(), pane_.Height());
  QPainter painter(this);
  PaintGraphPane(painter, pane_.Plan(colors_, GraphTextRoom));
}

}  // namespace zb
