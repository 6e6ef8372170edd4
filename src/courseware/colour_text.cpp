/*
 * Splits the text at commas into at most six numbers, each held to 0-255. Background numbers not
 * given are filled from the schematic's background. Text and background are packed as 0x00BBGGRR,
 * red in the low byte.
 */
#include "courseware/colour_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/text_scan.h"

namespace zb {

ColourSetting ParseColourText(std::string_view text, std::uint32_t schematic_background) {
  std::array<int, 6> v{};
  int given = 0;
  std::size_t start = 0;
  // Empty text reads no fields. Example: "1,2,3,4" gives four numbers, so the background is not
  // followed; v[4] and v[5] take the schematic's green and blue bytes, and the rewrite lists six
  // numbers.
  while (given < 6 && start <= text.size() && !text.empty()) {
    const std::size_t comma = text.find(',', start);
    const std::string_view field = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    v[given++] = std::clamp(LeadingInt(field), 0, 255);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  ColourSetting s;
  s.follows_schematic = given <= 3;
  for (int i = std::max(given, 3); i < 6; ++i) {
    v[i] = static_cast<int>((schematic_background >> (8 * (i - 3))) & 0xFF);
  }
  const auto rgb = [](int r, int g, int b) {
    return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
  };
  s.text = rgb(v[0], v[1], v[2]);
  s.background = rgb(v[3], v[4], v[5]);
  char buffer[64];
  if (s.follows_schematic) {
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d", v[0], v[1], v[2]);
  } else {
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d,%d,%d", v[0], v[1], v[2], v[3], v[4], v[5]);
  }
  s.normalised = buffer;
  return s;
}

}  // namespace zb
