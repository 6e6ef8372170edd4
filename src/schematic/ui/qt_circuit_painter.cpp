/*
 * Puts the circuit painter onto a QPainter. Pen specs become QPens, with a XOR composition when
 * the spec asks for it, and points, polylines, draw commands and fills follow from them. Label
 * texts use the fixed label font. Readout texts use an unsmoothed face font, whose reach covers
 * both hinted and unhinted glyphs. Texts arrive as CP932 and are converted to UTF-8 before
 * drawing.
 */
#include "schematic/ui/qt_circuit_painter.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>

#include "common/ui/face_fonts.h"
#include "platform/cp932.h"
#include "schematic/ui/symbol_painter.h"

namespace zb {

// Red comes from the low byte, green from the next, blue from the third: 0x0000FF becomes
// QColor(255, 0, 0).
QColor ToQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The inverse of ToQColor, packed by RgbColor.
ColorRef FromQColor(const QColor& c) { return RgbColor(c.red(), c.green(), c.blue()); }

QFont LabelFont(int pixel_height) {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  // Kept at 1 pixel or more, since QFont does not accept a pixel size of 0 or below.
  font.setPixelSize(std::max(1, pixel_height));
  return font;
}

void QtCircuitPainter::SetPen(const PenSpec& style) {
  QPen pen(ToQColor(style.color));
  pen.setWidth(style.width);
  // Geometric pens get square caps and bevel joins; the others get flat caps.
  if (style.dotted) pen.setStyle(Qt::DotLine);
  if (style.geometric) {
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
  } else {
    pen.setCapStyle(Qt::FlatCap);
  }
  painter_.setPen(pen);
  // The mode is set by every SetPen, so a XOR pen leaves its mode behind only until the next
  // SetPen.
  painter_.setCompositionMode(style.xor_white ? QPainter::RasterOp_SourceXorDestination
                                              : QPainter::CompositionMode_SourceOver);
}

void QtCircuitPainter::Polyline(std::span<const IntPoint> points) {
  // A single point is drawn as a point, not as a one-point polyline; an empty span gives an empty
  // polygon.
  if (points.size() == 1) {
    painter_.drawPoint(points[0].x, points[0].y);
    return;
  }
  QPolygon poly(static_cast<int>(points.size()));
  for (int i = 0; i < poly.size(); ++i) {
    poly.setPoint(i, points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y);
  }
  painter_.drawPolyline(poly);
}

void QtCircuitPainter::Pixel(int x, int y) { painter_.drawPoint(x, y); }

void QtCircuitPainter::Commands(std::span<const DrawCommand> commands) {
  PaintDrawCommands(painter_, commands);
}

void QtCircuitPainter::Text(int x, int y, std::string_view text, int height) {
  painter_.setFont(LabelFont(height));
  painter_.drawText(QPoint(x, y), QString::fromStdString(platform::Cp932ToUtf8(text)));
}

void QtCircuitPainter::FillRect(const IntRect& rect, ColorRef color) {
  // IntRect's right and bottom lie outside the rectangle, while a QRect built from two points
  // includes both. Hence the -1: left 0, top 0, right 10, bottom 10 fills 10 by 10 pixels.
  painter_.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                    ToQColor(color));
}

QFont ReadoutFaceFont(std::string_view face, int cell_height) {
  QFont font = FaceFont(QString::fromUtf8(face.data(), static_cast<int>(face.size())), cell_height);
  // Readouts are drawn without antialiasing.
  font.setStyleStrategy(QFont::NoAntialias);
  // Unsmoothed glyphs need the font's own hinting to keep their shapes.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

void QtCircuitPainter::FaceText(int x, int y, std::string_view text, int height,
                                std::string_view face) {
  const QFont font = ReadoutFaceFont(face, height);
  painter_.setFont(font);
  const QString shown = QString::fromStdString(platform::Cp932ToUtf8(text));
  // y is the top of the text; adding the ascent moves it to the baseline that drawText expects.
  painter_.drawText(QPoint(x, y + QFontMetrics(font).ascent()), shown);
}

bool QtCircuitPainter::FaceTextReach(std::string_view text, int height, std::string_view face,
                                     IntPoint& reach) {
  const QFont font = ReadoutFaceFont(face, height);
  const QString shown = QString::fromStdString(platform::Cp932ToUtf8(text));
  // A bitmap takes the glyphs hinted to whole pixels, a printer the
  // outlines as drawn (a page is this font scaled up): the reach is the
  // larger of the two.
  QFont outlines = font;
  outlines.setHintingPreference(QFont::PreferNoHinting);
  // Union of the hinted and the unhinted ink boxes, both measured from the baseline origin.
  const QRectF ink = QFontMetricsF(font).tightBoundingRect(shown).united(
      QFontMetricsF(outlines).tightBoundingRect(shown));
  // Reach x is the ink's right edge rounded up. Reach y adds the ascent to the ink's bottom below
  // the baseline, giving the distance from the top. The result is true in every case.
  reach = {static_cast<int>(std::ceil(ink.right())),
           QFontMetrics(font).ascent() + static_cast<int>(std::ceil(ink.bottom()))};
  return true;
}

}  // namespace zb
