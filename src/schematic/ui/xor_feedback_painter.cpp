/*
 * Draws editing feedback by exclusive-or. PaintFeedback sets an inverting pen for each feedback
 * kind and draws the item at the zoom. FeedbackBounds gives the pixel rectangle the same item can
 * touch. InvertingCircuitPainter makes a whole paint plan draw with white exclusive-or pens.
 */
#include "schematic/ui/xor_feedback_painter.h"

#include <QPen>
#include <algorithm>

#include "common/zoom_geometry.h"
#include "schematic/ui/qt_circuit_painter.h"
#include "schematic/ui/symbol_painter.h"

namespace zb {

namespace {

// Pixels around a picture that a pen or a label may still touch.
constexpr int kMargin = 4;
// The settings tool's mark reaches this far around its point.
constexpr int kDragFrameReach = 10;
// Labels of the selected parts stand this far around their positions.
constexpr int kLabelReach = 100;

// Corners are put in order before zooming, so a rectangle dragged up or left still gives a
// properly ordered pixel rect.
QRect PixelRect(const IntRect& r, int zoom) {
  return QRect(QPoint(ZoomCoord(std::min(r.left, r.right), zoom),
                      ZoomCoord(std::min(r.top, r.bottom), zoom)),
               QPoint(ZoomCoord(std::max(r.left, r.right), zoom),
                      ZoomCoord(std::max(r.top, r.bottom), zoom)));
}

void Invert(QPainter& painter, QColor color, int width, Qt::PenStyle style) {
  QPen pen(color);
  pen.setWidth(width);
  pen.setStyle(style);
  // Flat caps keep line ends at their points.
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // With source XOR destination, drawing the same shape twice flips each pixel back.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

// Delete frames are red, grey frames are grey, and every other pen value is white.
QColor FramePen(int pen) {
  switch (pen) {
    case kFramePenDelete:
      return QColor(255, 0, 0);
    case kFramePenGrey:
      return QColor(128, 128, 128);
    default:
      return QColor(255, 255, 255);
  }
}

}  // namespace

void InvertingCircuitPainter::SetPen(const PenSpec& pen) {
  PenSpec inverted = pen;
  // The plan's colour is dropped: the inner painter receives white with xor_white set.
  inverted.color = kColorWhite;
  inverted.xor_white = true;
  inner_.SetPen(inverted);
}

void PaintFeedback(QPainter& painter, const FeedbackItem& item, const FeedbackPaint& paint) {
  const int zoom = paint.zoom;
  painter.save();
  // Antialiasing is off so each edge pixel is drawn at full colour and a second pass exactly
  // cancels the first.
  painter.setRenderHint(QPainter::Antialiasing, false);
  switch (item.kind) {
    case FeedbackKind::kGhost: {
      Invert(painter, Qt::white, 1, Qt::SolidLine);
      const auto commands =
          InterpretStrokes(item.strokes.counts, item.strokes.points, item.a.x, item.a.y, zoom);
      PaintDrawCommands(painter, commands);
      break;
    }
    case FeedbackKind::kRubberBand:
      Invert(painter, Qt::white, 1, Qt::DotLine);
      painter.drawRect(PixelRect(item.rect, zoom));
      break;
    case FeedbackKind::kWire:
      Invert(painter, Qt::white, 1, Qt::SolidLine);
      painter.drawLine(QPoint(ZoomCoord(item.a.x, zoom), ZoomCoord(item.a.y, zoom)),
                       QPoint(ZoomCoord(item.b.x, zoom), ZoomCoord(item.b.y, zoom)));
      break;
    case FeedbackKind::kFrame:
      Invert(painter, FramePen(item.pen), 1, Qt::SolidLine);
      painter.drawRect(PixelRect(item.rect, zoom));
      break;
    case FeedbackKind::kDragFrame:
      Invert(painter, Qt::white, 1, Qt::DotLine);
      painter.drawRect(PixelRect({item.a.x - kDragFrameReach, item.a.y - kDragFrameReach,
                                  item.a.x + kDragFrameReach, item.a.y + kDragFrameReach},
                                 zoom));
      break;
    case FeedbackKind::kSelection:
      // If no selection callback is set, the selection draws nothing.
      if (paint.draw_selection) paint.draw_selection(painter);
      break;
  }
  // restore takes back the pen, brush and composition mode, so later painting is not inverted.
  painter.restore();
}

QRect FeedbackBounds(const FeedbackItem& item, const FeedbackPaint& paint) {
  // The rectangle starts as the single point a and grows through widen to cover each further
  // point.
  IntRect r{item.a.x, item.a.y, item.a.x, item.a.y};
  auto widen = [&r](std::int32_t x, std::int32_t y) {
    r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
  };
  switch (item.kind) {
    case FeedbackKind::kGhost:
      for (const SheetPoint& p : item.strokes.points) {
        // Arc headers and glyph pivots are points of the symbol too.
        widen(item.a.x + p.x, item.a.y + p.y);
      }
      break;
    case FeedbackKind::kRubberBand:
    case FeedbackKind::kFrame:
      r = item.rect;
      break;
    case FeedbackKind::kWire:
      widen(item.b.x, item.b.y);
      break;
    case FeedbackKind::kDragFrame:
      // For example, a drag frame at (100,50) covers 90..110 by 40..60 in sheet units.
      r = {item.a.x - kDragFrameReach, item.a.y - kDragFrameReach, item.a.x + kDragFrameReach,
           item.a.y + kDragFrameReach};
      break;
    case FeedbackKind::kSelection:
      r = {paint.selection_bounds.left - kLabelReach, paint.selection_bounds.top - kLabelReach,
           paint.selection_bounds.right + kLabelReach, paint.selection_bounds.bottom + kLabelReach};
      break;
  }
  // Four extra pixels on each side cover pen width and label overhang.
  return PixelRect(r, paint.zoom).adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

}  // namespace zb
