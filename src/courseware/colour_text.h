#pragma once
// A text object's colour text: "r,g,b" (text colour on the schematic's
// background) or "r,g,b,r,g,b" (text and its own background).
#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

struct ColourSetting {
  std::uint32_t text = 0;        // Windows colour value 0x00BBGGRR
  std::uint32_t background = 0;  // 0x00BBGGRR
  bool follows_schematic = true;
  std::string normalised;  // the colour text rewritten
};

// Missing text numbers are 0; missing background numbers take the
// schematic's background bytes (red first). With no background number at
// all the background follows the schematic and the text is rewritten with
// three numbers, else with six. Numbers are held to 0-255.
ColourSetting ParseColourText(std::string_view text, std::uint32_t schematic_background);

}  // namespace zb
