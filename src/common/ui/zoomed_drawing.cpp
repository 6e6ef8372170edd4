/*
 * Turns sheet-coordinate drawing calls into QPainter calls. The zoom arithmetic comes from the
 * shared geometry routines, and these functions only convert the resulting integer points into Qt
 * shapes. DrawLine draws end-exclusive lines, so segments drawn end to end share no pixel. The
 * label helpers place text by its alignment, and the ink measure uses the same anchor rule, so the
 * measured box matches what is drawn. The one function that changes the pen restores it before
 * returning.
 */
#include "common/ui/zoomed_drawing.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace zb {

void DrawLine(QPainter& p, int x1, int y1, int x2, int y2) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  // A zero-length line paints nothing, because its only pixel is the excluded end point.
  if (dx == 0 && dy == 0) return;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  // The last painted pixel lies one step along the major axis before the
  // end point (exactly so for straight and 45-degree lines).
  const double back = 1.0 / steps;
  // Example: from (0, 0) to (4, 2), steps is 4 and back is 0.25, so the line stops at (3, 1.5),
  // one step short along x.
  const QPointF last(x2 - dx * back, y2 - dy * back);
  const QPen pen = p.pen();
  const bool thin = pen.widthF() <= 1.0;
  // A one-step line shows only its start pixel, so that pixel is painted directly as a point.
  if (thin && steps == 1) {
    p.drawPoint(x1, y1);
    return;
  }
  // A square cap paints both ends of a thin line whichever way it runs.
  if (thin && pen.capStyle() != Qt::SquareCap) {
    QPen square = pen;
    square.setCapStyle(Qt::SquareCap);
    p.setPen(square);
    p.drawLine(QPointF(x1, y1), last);
    p.setPen(pen);
    return;
  }
  // Wide pens, and thin pens that are already square-capped, draw with the pen as it is.
  p.drawLine(QPointF(x1, y1), last);
}

void DrawLine(QPainter& p, const GraphLine& line) {
  DrawLine(p, line.x1, line.y1, line.x2, line.y2);
}

void ZoomedCircle(QPainter& p, IntPoint centre, int radius, int zoom) {
  const ZoomedCircleShape s = ZoomedCircleGeometry(centre, radius, zoom);
  const QRectF box(s.centre.x - s.radius, s.centre.y - s.radius, 2.0 * s.radius, 2.0 * s.radius);
  // Qt angles are in sixteenths of a degree; a 360-degree sweep from 90 degrees closes the circle,
  // and drawArc leaves it unfilled.
  p.drawArc(box, 90 * 16, 360 * 16);
}

namespace {

void DrawFramePoints(QPainter& p, const std::array<IntPoint, 5>& pts) {
  QPoint q[5];
  for (int i = 0; i < 5; ++i) q[i] = QPoint(pts[i].x, pts[i].y);
  // The fifth point repeats the first, so one polyline closes the outline.
  p.drawPolyline(q, 5);
}

}  // namespace

void ZoomedFrame(QPainter& p, int left, int top, int right, int bottom, int zoom) {
  DrawFramePoints(p, ZoomedFramePoints(left, top, right, bottom, zoom, false));
}

void ZoomedFrameInner(QPainter& p, int left, int top, int right, int bottom, int zoom) {
  DrawFramePoints(p, ZoomedFramePoints(left, top, right, bottom, zoom, true));
}

void ZoomedFillRect(QPainter& p, int left, int top, int right, int bottom, int zoom) {
  const auto pts = ZoomedFramePoints(left, top, right, bottom, zoom, false);
  QPoint q[4];
  // Only the four corners are passed; drawPolygon closes the shape itself and fills it with the
  // current brush.
  for (int i = 0; i < 4; ++i) q[i] = QPoint(pts[i].x, pts[i].y);
  p.drawPolygon(q, 4);
}

void FillGraphRect(QPainter& p, const IntRect& r, const QColor& colour) {
  // An empty or inverted rectangle returns early, so fillRect never gets a negative size.
  if (r.right <= r.left || r.bottom <= r.top) return;
  p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), colour);
}

namespace {

QString LabelText(const GraphLabel& label) {
  // The length is passed explicitly, so the text need not end in a NUL.
  return QString::fromUtf8(label.text.data(), static_cast<int>(label.text.size()));
}

// Where drawText starts a label of that font: its anchor moved as its
// alignment says.
QPoint GraphTextStart(const QFontMetrics& fm, const GraphLabel& label, const QString& text) {
  int x = label.x;
  int y = label.y;
  switch (label.align) {
    // The anchor is the top of the text, so the baseline that drawText wants lies one ascent
    // lower. Example: a label 40 pixels wide with ascent 10, anchored at (100, 50), starts at (80,
    // 60).
    case GraphLabel::kCentreTop:
      x -= fm.horizontalAdvance(text) / 2;
      y += fm.ascent();
      break;
    case GraphLabel::kRightBaseline:
      x -= fm.horizontalAdvance(text);
      break;
    case GraphLabel::kLeftBaseline:
      break;
  }
  return {x, y};
}

}  // namespace

void DrawGraphText(QPainter& p, const GraphLabel& label) {
  const QString text = LabelText(label);
  p.drawText(GraphTextStart(p.fontMetrics(), label, text), text);
}

IntRect GraphTextInk(const QFont& font, const GraphLabel& label) {
  const QString text = LabelText(label);
  // The tight box is relative to the baseline start, so it is moved by the same start point
  // DrawGraphText uses. It is measured in `font` rather than through a painter, so it can be found
  // before anything is drawn.
  const QRectF ink = QFontMetricsF(font).tightBoundingRect(text).translated(
      GraphTextStart(QFontMetrics(font), label, text));
  // Flooring the top-left and taking the ceiling of the bottom-right gives the smallest
  // whole-pixel box that covers all the fractional ink.
  return {static_cast<int>(std::floor(ink.left())), static_cast<int>(std::floor(ink.top())),
          static_cast<int>(std::ceil(ink.right())), static_cast<int>(std::ceil(ink.bottom()))};
}

}  // namespace zb
