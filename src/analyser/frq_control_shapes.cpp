/*
 * Works out, in window pixels, the arrow and chevron outlines inside a button, the bevel's chamfer
 * and inset, and label baselines, all from the layout scale.
 */
#include "analyser/frq_control_shapes.h"

#include <array>

namespace zb {

namespace {

// An up arrow with its tip at the top, and the chevron, in arrow units.
constexpr std::array<IntPoint, 7> kArrow = {
    {{0, -3}, {-3, 0}, {-1, 0}, {-1, 3}, {1, 3}, {1, 0}, {3, 0}}};
constexpr std::array<IntPoint, 4> kChevronPoints = {{{3, 1}, {0, -2}, {-3, 1}, {-2, 0}}};

}  // namespace

FrqArrow ArrowShape(int shape, int x, int y, int w, int h, double s) {
  FrqArrow arrow;
  const int direction = shape & 0xF;
  if (direction < frq_shape::kUp || direction > frq_shape::kRight || w <= 0 || h <= 0) {
    return arrow;
  }
  const bool chevron = (shape & frq_shape::kChevron) != 0;
  const bool twice = chevron && (shape & frq_shape::kDouble) != 0;
  const double cx = x + w / 2.0, cy = y + h / 2.0;
  // The arrow is stretched along the element's longer side.
  const double kx = w < h ? s * 0.5 : static_cast<double>(w) / h * s * 0.5;
  // For example, with w 20, h 10 and s 2, kx is 2 and ky is 1, so the arrow is drawn twice as wide
  // as it is high.
  const double ky = w < h ? static_cast<double>(h) / w * s * 0.5 : s * 0.5;
  auto place = [&](IntPoint p, int shift) {
    double px = p.x, py = p.y + shift;
    // Each turn maps (x, y) to (y, -x): the up tip (0, -3) turns once to (-3, 0) for left and
    // three times to (3, 0) for right.
    for (int turn = 1; turn < direction; ++turn) {
      const double t = px;
      px = py;
      py = -t;
    }
    return IntPoint{static_cast<int>(cx + px * kx + 0.5), static_cast<int>(cy + py * ky + 0.5)};
  };
  if (!chevron) {
    std::vector<IntPoint> polygon;
    for (IntPoint p : kArrow) polygon.push_back(place(p, 0));
    arrow.Lines.push_back(std::move(polygon));
    return arrow;
  }
  arrow.Filled = false;
  // The shift moves a chevron along its own axis before the turn; a single chevron takes shift 0,
  // and the loop breaks after it.
  for (int shift : twice ? std::array{-1, 1} : std::array{0, 0}) {
    std::vector<IntPoint> line;
    for (IntPoint p : kChevronPoints) line.push_back(place(p, shift));
    arrow.Lines.push_back(std::move(line));
    if (!twice) break;
  }
  return arrow;
}

int BevelChamfer(double s) { return s < 2 ? 2 : s < 3 ? 3 : 4; }

int BevelInset(double s) { return s < 2 ? 1 : 2; }

int LabelBaseline(int bottom, double s, bool pressed, bool raised) {
  // For example, bottom 100, scale 1.5, released and raised gives 100 - 1 - 1 - 1 = 97.
  return bottom - static_cast<int>(2 * s - 2) - (pressed ? 0 : 1) - (raised ? 1 : 0);
}

}  // namespace zb
