/*
 * Stateless integer helpers: default sizes by kind, holding to the sheet, placement at a zoom,
 * graph scale and a text box's size.
 */
#include "courseware/sheet_geometry.h"

#include <algorithm>

#include "model/limits.h"
#include "model/part_kind.h"

namespace zb {

IntPoint InitialObjectSize(std::int32_t kind) {
  switch (kind) {
    case kKindTextBox:
    case kKindProbeLabel:
      return {50, 12};
    case kKindAnswerBox:
      return {50, 16};
    case kKindPicture:
      return {50, 50};
    case kKindCommandButton:
      return {56, 26};
    case kKindGraph:
      return {120, 100};
    default:
      // Every kind not listed, unknown ones included, gets 20 by 13.
      return {20, 13};
  }
}

IntPoint HeldToSheet(IntPoint p) {
  return {std::clamp(p.x, 0, kSheetWidth), std::clamp(p.y, 0, kSheetHeight)};
}

// Products are taken in 64 bits. Example: sheet {100, 40, 150, 52}, origin {20, 0}, zoom 15 gives
// {120, 60, 195, 78}, with width and height scaled on their own.
IntRect PlaceSheetRect(const IntRect& sheet, IntPoint origin, std::int32_t zoom) {
  const std::int64_t z = zoom;
  const auto scale = [z](std::int64_t v) { return static_cast<std::int32_t>((v * z + 5) / 10); };
  const std::int32_t left = scale(static_cast<std::int64_t>(sheet.left) - origin.x);
  const std::int32_t top = scale(static_cast<std::int64_t>(sheet.top) - origin.y);
  return {left, top, left + scale(sheet.Width()), top + scale(sheet.Height())};
}

std::int32_t ZoomedFontHeight(std::int32_t height, std::int32_t zoom) {
  // Height 12 at zoom 2 gives 12 * 4 / 10 = 4.
  return height * std::max(zoom, 4) / 10;
}

std::int32_t GraphScale(std::int32_t zoom) {
  // The constants as stored pages were laid out with: they round down at
  // zooms 13, 16, 19, 22, 25 and 28 where exact thirds would not.
  return static_cast<std::int32_t>(zoom * 1.3333333 - 3.333333);
}

std::int32_t PanePixels(std::int32_t scale, std::int32_t units) { return (scale * units + 5) / 10; }

IntRect TextBoxRect(std::int32_t left, std::int32_t top, const TextExtent& extent, std::int32_t gap,
                    bool hidden) {
  if (extent.lines <= 0) return {left, top, left + 50, top + extent.tm_height};
  // Example: widest 100, line height 19, italic: 100 + 1 + 1 + 3 + 2 = 107 wide. Three hidden
  // lines with gap 2 are 57 + 4 = 61 high.
  std::int32_t width = extent.widest_line + (extent.tm_height - 15) / 4 + 1;
  if (extent.italic) width += extent.tm_height / 5;
  std::int32_t height = extent.lines * extent.tm_height;
  if (hidden) height += (extent.lines - 1) * gap;
  return {left, top, left + width + 2, top + height};
}

}  // namespace zb
