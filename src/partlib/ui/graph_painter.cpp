/*
 * Turns a graph pane's plan into painter calls and measures texts for the plan's layout. Colours
 * are packed with red in the low byte, and texts arrive in CP932 and are converted to UTF-8 before
 * Qt sees them. PaintGraphPane draws in a fixed order (background, lines, texts, curves), so
 * curves lie over the grid and labels. It saves and restores the painter's state around the
 * drawing.
 */
#include "partlib/ui/graph_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPolygon>

#include "platform/cp932.h"

namespace zb {

namespace {

QFont GraphFont(int height) {
  QFont font(QStringLiteral("MS Gothic"));
  font.setStyleHint(QFont::Monospace);
  // The clamp keeps a zero or negative height from reaching Qt as a pixel size.
  font.setPixelSize(std::max(1, height));
  return font;
}

}  // namespace

QColor GraphQColor(GraphColor color) {
  // For example, 0x0000FF gives red (255, 0, 0) and 0xFF0000 gives blue (0, 0, 255).
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

GraphTextExtent GraphTextRoom(std::string_view text, int height) {
  const QFontMetrics m(GraphFont(height));
  const QString shown = QString::fromStdString(platform::Cp932ToUtf8(text));
  // Rows above the baseline are negative; the box's bottom row is its last.
  const QRect ink = m.tightBoundingRect(shown);
  // The fields are advance width, ascent, descent, then the ink rows above the baseline (the
  // negated top) and below it (bottom plus one). An empty ink box, as for blank text, gives 0 for
  // both.
  return {m.horizontalAdvance(shown), m.ascent(), m.descent(), ink.isEmpty() ? 0 : -ink.top(),
          ink.isEmpty() ? 0 : ink.bottom() + 1};
}

void PaintGraphPane(QPainter& painter, const GraphPanePlan& plan) {
  using Align = GraphPanePlan::Align;
  painter.save();
  painter.fillRect(0, 0, plan.width, plan.height, GraphQColor(plan.background));
  for (const auto& l : plan.lines) {
    painter.setPen(GraphQColor(l.color));
    painter.drawLine(l.x1, l.y1, l.x2, l.y2);
  }
  for (const auto& t : plan.texts) {
    if (t.text.empty()) continue;
    const QString text = QString::fromStdString(platform::Cp932ToUtf8(t.text));
    const QFont font = GraphFont(t.height);
    const QFontMetrics m(font);
    const int width = m.horizontalAdvance(text);
    int x = t.x;
    // Centre and right alignment shift x by the measured width, so t.x becomes the middle or the
    // right end of the text.
    if (t.align == Align::kCentre) x -= width / 2;
    if (t.align == Align::kRight) x -= width;
    // Without the baseline flag, t.y is the top of the line, so the ascent is added to reach the
    // baseline.
    const int baseline = t.baseline ? t.y : t.y + m.ascent();
    painter.setFont(font);
    if (t.opaque) {
      painter.fillRect(x, baseline - m.ascent(), width, m.height(), GraphQColor(plan.background));
    }
    painter.setPen(GraphQColor(t.color));
    painter.drawText(x, baseline, text);
  }
  for (const auto& c : plan.curves) {
    painter.setPen(GraphQColor(c.color));
    QPolygon polygon;
    for (const IntPoint& p : c.points) polygon << QPoint(p.x, p.y);
    // A single point would make an empty polyline, so it is drawn as a dot. An empty curve draws
    // nothing.
    if (polygon.size() == 1) {
      painter.drawPoint(polygon[0]);
    } else {
      painter.drawPolyline(polygon);
    }
  }
  painter.restore();
}

}  // namespace zb
