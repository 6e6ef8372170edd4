/*
 * Turns interpreted symbol commands into QPainter calls. PaintPartSymbol and PaintSymbolVariant
 * build the commands and pass them to PaintDrawCommands, which draws each one with the pen already
 * set on the painter.
 */
#include "schematic/ui/symbol_painter.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRectF>
#include <QtMath>
#include <cmath>

namespace zb {

namespace {

QPolygon ToPolygon(const std::vector<SymbolPoint>& points) {
  QPolygon poly(static_cast<int>(points.size()));
  for (int i = 0; i < poly.size(); ++i) {
    poly.setPoint(i, points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y);
  }
  return poly;
}

double AngleOf(const SymbolPoint& p, double cx, double cy) {
  // Screen y grows downwards; angles count counter-clockwise on the screen.
  return qRadiansToDegrees(std::atan2(-(p.y - cy), p.x - cx));
}

// Points 0 and 1 are opposite corners of the ellipse's box, and points 2 and 3 mark the start and
// end directions. Fewer than four points draw nothing.
void PaintArc(QPainter& painter, const std::vector<SymbolPoint>& pts) {
  if (pts.size() < 4) return;
  const QRectF box(QPointF(std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y)),
                   QPointF(std::max(pts[0].x, pts[1].x), std::max(pts[0].y, pts[1].y)));
  const double cx = box.center().x(), cy = box.center().y();
  const double start = AngleOf(pts[2], cx, cy);
  // The arc runs counter-clockwise from start to end. A start of 90° and an end of 0° give -90,
  // which is raised to 270. drawArc takes sixteenths of a degree, so a span of 270 becomes 4320.
  double span = AngleOf(pts[3], cx, cy) - start;
  while (span <= 0.0) span += 360.0;  // equal ends draw the whole ellipse
  painter.drawArc(box, static_cast<int>(std::lround(start * 16)),
                  static_cast<int>(std::lround(span * 16)));
}

}  // namespace

void PaintDrawCommands(QPainter& painter, std::span<const DrawCommand> commands) {
  for (const DrawCommand& c : commands) {
    switch (c.type) {
      case DrawCommand::Type::kPolyline:
      case DrawCommand::Type::kGlyphStroke:
        // A single point makes no line and is skipped.
        if (c.points.size() >= 2) painter.drawPolyline(ToPolygon(c.points));
        break;
      case DrawCommand::Type::kPolygon: {
        const QBrush saved = painter.brush();
        // The polygon is filled in the pen's colour, and the previous brush is put back so later
        // outlines stay hollow.
        painter.setBrush(painter.pen().color());
        painter.drawPolygon(ToPolygon(c.points));
        painter.setBrush(saved);
        break;
      }
      case DrawCommand::Type::kArc:
        PaintArc(painter, c.points);
        break;
    }
  }
}

void PaintPartSymbol(QPainter& painter, const SymbolStore& symbols, const PartRecord& part,
                     const PartDrawState& state, std::int32_t zoom) {
  const auto commands = PartDrawCommands(symbols, part, state, zoom);
  PaintDrawCommands(painter, commands);
}

void PaintSymbolVariant(QPainter& painter, const SymbolRecord& symbol, int variant, std::int32_t x,
                        std::int32_t y, std::int32_t zoom) {
  // An empty symbol has no points, so nothing is interpreted.
  if (symbol.Empty()) return;
  const auto pts = symbol.VariantPoints(variant);
  const auto commands = InterpretStrokes(symbol.stroke_counts, pts, x, y, zoom);
  PaintDrawCommands(painter, commands);
}

}  // namespace zb
