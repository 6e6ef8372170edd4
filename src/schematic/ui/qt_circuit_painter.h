#pragma once
// Executes the paint plan of the circuit on a QPainter: pens from Windows
// colour values, pixels, polylines, symbol draw commands and CP932 texts.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <string_view>

#include "schematic/circuit_paint.h"

namespace zb {

QColor ToQColor(ColorRef color);
ColorRef FromQColor(const QColor& color);

// The part-label font of the schematic at a pixel height.
QFont LabelFont(int pixel_height);
// A named font (FaceFont) whose cell (ascent plus descent) is `cell_height`
// pixels, drawn without smoothing so its pixels keep the palette colour.
QFont ReadoutFaceFont(std::string_view face, int cell_height);

class QtCircuitPainter : public CircuitPainter {
 public:
  explicit QtCircuitPainter(QPainter& painter) : painter_(painter) {}

  void SetPen(const PenSpec& pen) override;
  void Polyline(std::span<const IntPoint> points) override;
  void Pixel(int x, int y) override;
  void Commands(std::span<const DrawCommand> commands) override;
  void Text(int x, int y, std::string_view text, int height) override;
  void FillRect(const IntRect& rect, ColorRef color) override;
  void FaceText(int x, int y, std::string_view text, int height, std::string_view face) override;
  bool FaceTextReach(std::string_view text, int height, std::string_view face,
                     IntPoint& reach) override;

  QPainter& painter() { return painter_; }

 private:
  QPainter& painter_;
};

}  // namespace zb
