/*
 * Turns a planned button face into QPainter calls. It paints the area behind when asked, an
 * optional fill, one-pixel lines and horizontally centred captions. Each FaceColour is resolved
 * against the program palette, the application's button text colours or a packed RGB value.
 */
#include "courseware/ui/button_face_painter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>

namespace zb {

namespace {

// Red is in the low byte, then green, then blue: 0x00FF8000 gives (0, 128, 255).
QColor FromColorRef(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QRect ToQRect(const IntRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

QColor FaceQColor(const FaceColour& colour, std::span<const ColorRef> palette) {
  switch (colour.ink) {
    case FaceInk::kPalette:
      // An index beyond the palette gives black.
      return colour.value < palette.size() ? FromColorRef(palette[colour.value])
                                           : QColor(Qt::black);
    case FaceInk::kButtonText:
      return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
    case FaceInk::kGreyText:
      return QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    case FaceInk::kRgb:
      break;
  }
  // kRgb reaches here and takes value as a packed ColorRef.
  return FromColorRef(colour.value);
}

void PaintFaceLines(QPainter& painter, const std::vector<FaceLine>& lines,
                    std::span<const ColorRef> palette) {
  painter.save();
  for (const FaceLine& line : lines) {
    // Lines are inclusive of both ends, one pixel wide.
    const QRect r(QPoint(std::min(line.from.x, line.to.x), std::min(line.from.y, line.to.y)),
                  QPoint(std::max(line.from.x, line.to.x), std::max(line.from.y, line.to.y)));
    painter.setCompositionMode(line.merge ? QPainter::RasterOp_SourceOrDestination
                                          : QPainter::CompositionMode_SourceOver);
    painter.fillRect(r, FaceQColor(line.colour, palette));
  }
  painter.restore();
}

void PaintButtonFace(QPainter& painter, const FaceInput& input, const FacePlan& plan,
                     const FaceDrawing& drawing) {
  const QRect area = ToQRect(input.area);
  // The area behind is painted only when the plan asks for it and a callback is set.
  if (plan.sheet_behind && drawing.paint_behind) drawing.paint_behind(painter, area);
  if (plan.filled) painter.fillRect(area, FaceQColor(plan.fill, drawing.palette));
  PaintFaceLines(painter, plan.lines, drawing.palette);
  // With no captions, or an empty caption text, painting stops after the lines.
  if (plan.captions.empty() || drawing.caption.isEmpty()) return;
  painter.save();
  painter.setFont(drawing.font);
  // The caption width is measured once. Each copy is centred on at.x, with at.y as the baseline.
  const int width = QFontMetrics(drawing.font).horizontalAdvance(drawing.caption);
  for (const FaceCaption& caption : plan.captions) {
    painter.setPen(FaceQColor(caption.colour, drawing.palette));
    painter.drawText(QPoint(caption.at.x - width / 2, caption.at.y), drawing.caption);
  }
  painter.restore();
}

}  // namespace zb
