/*
 * Keeps the blink state of the ring around a found part, works out a scroll origin that brings the
 * part inside the view margins, and gives the ring's circle. state_ holds the part index either as
 * itself or as its bitwise complement. Blink flips between the two, and PartIndex recovers the
 * same index in either phase.
 */
#include "schematic/found_part_highlight.h"

#include <algorithm>

namespace zb {

namespace {

constexpr std::int32_t kGroundRing = 10;
constexpr std::int32_t kPartRing = 25;

// 13 becomes 20 and 10 stays 10, so the view moves in whole tens.
std::int32_t RoundUpToTen(std::int32_t distance) { return (distance + 9) / 10 * 10; }

// One axis: the origin moved so that the position lies inside the margins,
// then held on the sheet.
std::int32_t Follow(std::int32_t origin, std::int32_t view, std::int32_t position,
                    std::int32_t sheet) {
  const std::int32_t low = origin + kFoundPartMargin;
  const std::int32_t high = origin + view - kFoundPartMargin;
  if (position < low) {
    origin -= RoundUpToTen(low - position);
  } else if (position > high) {
    origin += RoundUpToTen(position - high);
  }
  // The origin is held so that the inner band of the view does not run past the sheet, and then it
  // is held at 0 or more.
  const std::int32_t inner = view - 2 * kFoundPartMargin;
  origin = std::min(origin, sheet - inner);
  return std::max(origin, 0);
}

}  // namespace

int FoundPartHighlight::PartIndex() const {
  if (!Active()) return -1;
  // ~state equals -state - 1, so a complemented -6 gives back index 5.
  return state_ >= 0 ? state_ : -state_ - 1;
}

bool FoundPartHighlight::Blink() {
  if (!Active()) return false;
  state_ = ~state_;
  return true;
}

int FoundPartHighlight::Stop() {
  const int part = PartIndex();
  state_ = kHighlightNone;
  return part;
}

IntPoint FoundPartScrollOrigin(IntPoint origin, IntPoint client_pixels, std::int32_t zoom,
                               IntPoint part, std::int32_t sheet_width, std::int32_t sheet_height) {
  if (zoom <= 0) return origin;
  // Client pixels become sheet units at zoom/10. For example, 800 pixels at zoom 20 gives 400.
  const std::int32_t width = client_pixels.x * 10 / zoom;
  const std::int32_t height = client_pixels.y * 10 / zoom;
  return {Follow(origin.x, width, part.x, sheet_width),
          Follow(origin.y, height, part.y, sheet_height)};
}

ZoomedCircleShape FoundPartRing(const PartRecord& part, std::int32_t zoom) {
  const std::int32_t radius = part.kind == kKindGround ? kGroundRing : kPartRing;
  return ZoomedCircleGeometry({part.x, part.y}, radius, zoom);
}

}  // namespace zb
