#pragma once
// Draws a planned button face with a QPainter: palette entries from the
// program's palette, the system's button and grey text colours, merged
// lines through the raster's OR.
#include <QFont>
#include <QPainter>
#include <QString>
#include <functional>
#include <span>

#include "courseware/button_face.h"

namespace zb {

struct FaceDrawing {
  std::span<const ColorRef> palette;
  QFont font;
  QString caption;
  // Fills the face's area with the schematic background and paints the
  // circuit behind it; none: the area is left as it is.
  std::function<void(QPainter&, const QRect&)> paint_behind;
};

QColor FaceQColor(const FaceColour& colour, std::span<const ColorRef> palette);
void PaintFaceLines(QPainter& painter, const std::vector<FaceLine>& lines,
                    std::span<const ColorRef> palette);
void PaintButtonFace(QPainter& painter, const FaceInput& input, const FacePlan& plan,
                     const FaceDrawing& drawing);

}  // namespace zb
