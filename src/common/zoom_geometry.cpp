/*
 * Does the zoom arithmetic in 64 bits and narrows the results back to 32, clamping where the
 * layout conversions could leave the range. The circle and frame helpers supply the points that
 * the drawing primitives convert to Qt shapes.
 */
#include "common/zoom_geometry.h"

#include <algorithm>
#include <limits>

namespace zb {

namespace {

std::int32_t Held32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t ToLayoutTenths(std::int64_t pixels, int zoom) {
  if (zoom <= 0) zoom = 10;
  // Example at zoom 15: 33 pixels scale to 220 hundredths, and (220 + 5) / 10 gives 22 tenths.
  // FromLayoutTenths(22, 15) then gives (330 + 5) / 10 = 33 again.
  const std::int64_t scaled = pixels * 100 / zoom;
  // Adding 5 with the value's sign before the truncating division rounds half away from zero: -15
  // hundredths become -2 tenths, not -1.
  return Held32((scaled + (scaled < 0 ? -5 : 5)) / 10);
}

std::int32_t FromLayoutTenths(std::int64_t tenths, int zoom) {
  if (zoom <= 0) zoom = 10;
  const std::int64_t scaled = tenths * zoom;
  return Held32((scaled + (scaled < 0 ? -5 : 5)) / 10);
}

void ZoomRect(IntRect& rect, std::int32_t zoom) {
  rect.left = ZoomCoord(rect.left, zoom);
  rect.top = ZoomCoord(rect.top, zoom);
  rect.right = ZoomCoord(rect.right, zoom);
  rect.bottom = ZoomCoord(rect.bottom, zoom);
}

void RotateRect(IntRect& rect, int n) {
  // The C++ remainder keeps the sign of n, so n = -1 becomes three quarter turns forward.
  int turns = n % 4;
  if (turns < 0) turns += 4;
  for (int i = 0; i < turns; ++i) {
    rect = IntRect{rect.top, -rect.right, rect.bottom, -rect.left};
  }
}

ZoomedCircleShape ZoomedCircleGeometry(IntPoint centre, std::int32_t radius, std::int32_t zoom) {
  ZoomedCircleShape s;
  s.centre.x = static_cast<std::int32_t>(static_cast<std::int64_t>(zoom) * centre.x / 10);
  s.centre.y = static_cast<std::int32_t>(static_cast<std::int64_t>(zoom) * centre.y / 10);
  // Adding zoom / 2 rounds the scaled radius. Example: radius 3 at zoom 15 gives (45 + 7) / 10 =
  // 5.
  const std::int64_t r = (static_cast<std::int64_t>(radius) * zoom + zoom / 2) / 10;
  s.radius = static_cast<std::int32_t>(std::max<std::int64_t>(r, 2));
  return s;
}

std::array<IntPoint, 5> ZoomedFramePoints(std::int32_t left, std::int32_t top, std::int32_t right,
                                          std::int32_t bottom, std::int32_t zoom, bool inner) {
  const std::int32_t l = ZoomCoord(left, zoom);
  const std::int32_t t = ZoomCoord(top, zoom);
  const std::int32_t r = ZoomCoord(right, zoom) - (inner ? 1 : 0);
  const std::int32_t b = ZoomCoord(bottom, zoom) - (inner ? 1 : 0);
  return {IntPoint{l, t}, IntPoint{l, b}, IntPoint{r, b}, IntPoint{r, t}, IntPoint{l, t}};
}

}  // namespace zb
