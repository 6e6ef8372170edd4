#pragma once
// Draws the temporary pictures of editing in the inverting mode: every pixel
// they touch is exclusive-or'ed, so the same picture drawn twice leaves the
// image as it was. The painter's origin is the sheet's pixel origin.
#include <QPainter>
#include <QRect>
#include <functional>

#include "schematic/circuit_paint.h"
#include "schematic/edit_feedback.h"

namespace zb {

struct FeedbackPaint {
  int zoom = 10;
  // The selection set at its copies' places, inverted.
  std::function<void(QPainter&)> draw_selection;
  // Its box in sheet units (labels stand around it).
  IntRect selection_bounds{};
};

void PaintFeedback(QPainter& painter, const FeedbackItem& item, const FeedbackPaint& paint);

// The pixels the item may touch, at the zoom, before the scroll is taken
// off.
QRect FeedbackBounds(const FeedbackItem& item, const FeedbackPaint& paint);

// Executes a paint plan with every pen inverting: the plan's colours give
// way to exclusive-or with white.
class InvertingCircuitPainter : public CircuitPainter {
 public:
  explicit InvertingCircuitPainter(CircuitPainter& inner) : inner_(inner) {}
  void BeginItem(PaintItem item, int index) override { inner_.BeginItem(item, index); }
  void SetPen(const PenSpec& pen) override;
  void Polyline(std::span<const IntPoint> points) override { inner_.Polyline(points); }
  void Pixel(int x, int y) override { inner_.Pixel(x, y); }
  void Commands(std::span<const DrawCommand> commands) override { inner_.Commands(commands); }
  void Text(int x, int y, std::string_view text, int height) override {
    inner_.Text(x, y, text, height);
  }

 private:
  CircuitPainter& inner_;
};

}  // namespace zb
