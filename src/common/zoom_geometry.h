#pragma once
// The schematic zoom rule and the geometry of the zoomed drawing primitives.
// The zoom is kept in tenths (10 = 100 %).
#include <array>
#include <cstdint>

#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

// (v x zoom + 5) / 10 with truncation toward zero.
constexpr std::int32_t ZoomCoord(std::int32_t v, std::int32_t zoom) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(v) * zoom + 5) / 10);
}

// Pixels at the zoom to the stored tenths (the size at zoom 10) and back,
// for the places and sizes instrument records keep; each step rounds half
// away from zero, so that a negative place (a panel left of or above its
// window) comes back where it was and a save, read and save again is
// stable. A zoom of 0 or less counts as 10; results are held to 32 bits.
std::int32_t ToLayoutTenths(std::int64_t pixels, int zoom);
std::int32_t FromLayoutTenths(std::int64_t tenths, int zoom);

// Scales the four coordinates in place.
void ZoomRect(IntRect& rect, std::int32_t zoom);

// n quarter turns in place; each maps (x, y) to (y, -x), so left, top,
// right, bottom become top, -right, bottom, -left. Negative n turns back.
void RotateRect(IntRect& rect, int n);

// Centre (zoom x c / 10, no rounding) and radius (r x zoom + zoom / 2) / 10,
// at least 2, of a zoomed circle.
struct ZoomedCircleShape {
  IntPoint centre;
  std::int32_t radius = 0;
};
ZoomedCircleShape ZoomedCircleGeometry(IntPoint centre, std::int32_t radius, std::int32_t zoom);

// The closed outline (left, top), (left, bottom), (right, bottom),
// (right, top), (left, top) of a zoomed rectangle; `inner` pulls the scaled
// right and bottom in by one.
std::array<IntPoint, 5> ZoomedFramePoints(std::int32_t left, std::int32_t top, std::int32_t right,
                                          std::int32_t bottom, std::int32_t zoom, bool inner);

}  // namespace zb
