/*
 * Finds which pin's inversion-mark box a sheet point falls in, and builds the value text with that
 * pin's bit flipped. FindPinMark walks the parts near the point, pairs each terminal with its
 * inner lead point, and tests the point against PinMarkBox; TogglePinBit then rewrites the value.
 */
#include "schematic/logic_pin_marks.h"

#include <cstdio>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/net_tracing.h"
#include "model/record_text.h"
#include "schematic/hit_test.h"

namespace zb {

IntRect PinMarkBox(SheetPoint t, SheetPoint r) {
  if (t.y == r.y) {
    // The box is 6 units along the lead and 5 across. Example: terminal (100,50) with inner point
    // (120,50) gives {105,48,111,53}; with the inner point to the left, the box is 89 to 95.
    const int left = t.x < r.x ? t.x + 5 : t.x - 11;
    return {left, t.y - 2, left + 6, t.y + 3};
  }
  const int top = t.y < r.y ? t.y + 5 : t.y - 11;
  return {t.x - 2, top, t.x + 3, top + 6};
}

std::string TogglePinBit(std::string_view value_text, int pin) {
  const std::int32_t value = TruncatedIntOr(ParseSiValue(value_text), 0);
  // The shift uses pin & 31, so pin 33 flips bit 1.
  const auto bits = static_cast<std::uint32_t>(value) ^ (1u << (pin & 31));
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int32_t>(bits)));
  return text;
}

PinMarkHit FindPinMark(const CircuitModel& model, SheetPoint p) {
  const auto parts = model.Parts.first(static_cast<std::size_t>(model.PartCount));
  for (int i = PartNear(parts, p.x, p.y, true); i >= 0;
       i = PartNear(parts, p.x, p.y, true, i + 1)) {
    const PartRecord& part = parts[static_cast<std::size_t>(i)];
    TerminalList terminals, inner;
    const int n = PartTerminalPoints(model, part, terminals);
    PartTerminalPoints(model, part, inner, true);
    for (int j = 0; j < n; ++j) {
      if (part.kind == kKindFlipFlop && (j == 4 || j == 5)) continue;
      const IntRect box = PinMarkBox(terminals.points[j], inner.points[j]);
      if (p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom) {
        return {i, j};
      }
    }
  }
  return {};
}

}  // namespace zb
