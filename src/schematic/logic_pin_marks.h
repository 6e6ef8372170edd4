#pragma once
// The inversion marks of a logic part's pins: a click in the small box just
// inside a pin's terminal flips bit j of the part's value text, which draws
// or removes the bubble of pin j.
#include <string>
#include <string_view>

#include "common/int_rect.h"
#include "model/circuit_model.h"

namespace zb {

// The clickable box of a pin (half-open) from its terminal point and the
// inner reference point of its lead.
IntRect PinMarkBox(SheetPoint terminal, SheetPoint inner);

// The value text with bit `pin` flipped, as a plain decimal. A value that
// is no number, or lies outside int's range, counts as 0.
std::string TogglePinBit(std::string_view value_text, int pin);

struct PinMarkHit {
  int part = -1;
  int pin = -1;
};
// The first logic part within reach of the point (in table order) whose pin
// mark box holds it; part -1 when none. Pins 4 and 5 of a flip-flop have no
// mark.
PinMarkHit FindPinMark(const CircuitModel& model, SheetPoint point);

}  // namespace zb
