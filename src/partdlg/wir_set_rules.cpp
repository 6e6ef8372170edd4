/*
 * Moves a wire record between the dialog and its packed attribute word. Bit 0 flags a colour of
 * the wire's own, bits 1–2 hold the width less one, and the colour bytes sit from bit 8 up, red
 * lowest. Open unpacks these fields. Ok repaints the old wire's area first, then writes the ends,
 * width, colour and drawn-line state.
 */
#include "partdlg/wir_set_rules.h"

#include <algorithm>
#include <string>

#include "partdlg/param_edits.h"

namespace zb {

namespace id = partdlg_id;

namespace {

constexpr std::uint32_t kOwnColourBit = 1;
constexpr int kWidthShift = 1;
constexpr std::uint32_t kWidthMask = 3;
constexpr int kColourShift = 8;
constexpr int kMargin = 10;  // sheet units repainted around the old wire

}  // namespace

void WirSetRules::Open() {
  c_.SetText(id::kWireX1, std::to_string(wire_.x1));
  c_.SetText(id::kWireY1, std::to_string(wire_.y1));
  c_.SetText(id::kWireX2, std::to_string(wire_.x2));
  c_.SetText(id::kWireY2, std::to_string(wire_.y2));
  const auto attribute = static_cast<std::uint32_t>(wire_.attribute);
  // The width is stored less one in two bits, so it shows as 1 to 4.
  c_.SetText(id::kWireWidth, std::to_string(((attribute >> kWidthShift) & kWidthMask) + 1));
  c_.SetText(id::kWireRed, std::to_string((attribute >> 8) & 0xFF));
  c_.SetText(id::kWireGreen, std::to_string((attribute >> 16) & 0xFF));
  c_.SetText(id::kWireBlue, std::to_string((attribute >> 24) & 0xFF));
  c_.SetChecked(id::kWireDrawn, wire_.net == kNetDrawnLine);
}

void WirSetRules::Ok() {
  // Taken from the old coordinates before they are overwritten, so the place the wire leaves gets
  // repainted.
  host_.InvalidateSheetRect(
      std::min(wire_.x1, wire_.x2) - kMargin, std::min(wire_.y1, wire_.y2) - kMargin,
      std::max(wire_.x1, wire_.x2) + kMargin, std::max(wire_.y1, wire_.y2) + kMargin, true);
  const bool drawn = c_.Checked(id::kWireDrawn);
  int x1 = ReadEditInt(c_, id::kWireX1), y1 = ReadEditInt(c_, id::kWireY1);
  int x2 = ReadEditInt(c_, id::kWireX2), y2 = ReadEditInt(c_, id::kWireY2);
  // A conductor's ends are normalised to x1 <= x2 and y1 <= y2; a drawn line keeps its direction.
  if (!drawn) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
  }
  wire_.x1 = x1;
  wire_.y1 = y1;
  wire_.x2 = x2;
  wire_.y2 = y2;

  // A typed width below 1 stores 0; the two-bit mask keeps only the low bits, so 3 stores 2.
  const std::uint32_t width =
      static_cast<std::uint32_t>(std::max(ReadEditInt(c_, id::kWireWidth) - 1, 0)) & kWidthMask;
  // Each component keeps its low 8 bits, laid out with red lowest, as in a Windows colour value.
  const std::uint32_t colour =
      (static_cast<std::uint32_t>(ReadEditInt(c_, id::kWireRed)) & 0xFF) |
      ((static_cast<std::uint32_t>(ReadEditInt(c_, id::kWireGreen)) & 0xFF) << 8) |
      ((static_cast<std::uint32_t>(ReadEditInt(c_, id::kWireBlue)) & 0xFF) << 16);
  std::uint32_t own = kOwnColourBit;
  std::uint32_t stored = colour;
  if (drawn) {
    wire_.net = kNetDrawnLine;
  } else {
    // A conductor in the schematic's wire colour stores colour 0 and clears the own-colour bit.
    if (colour == (wire_colour_ & 0xFFFFFF)) {
      stored = 0;
      own = 0;
    }
    // Unchecking a drawn line turns it into a conductor that is not yet traced.
    if (wire_.net == kNetDrawnLine) wire_.net = kNetNotTraced;
  }
  // For example, width 2 with red 255 and an own colour gives (1 << 1) | 1 | (255 << 8) = 0xFF03.
  wire_.attribute =
      static_cast<std::int32_t>((width << kWidthShift) | own | (stored << kColourShift));
}

}  // namespace zb
