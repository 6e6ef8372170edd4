#pragma once
// The areas around a part where the mouse operates it: the knob of a
// variable resistor, the lever of a switch and the two value-step boxes,
// relative to the part's position and turned with it. Boxes include their
// left and top edges and exclude their right and bottom edges.
#include "common/int_rect.h"
#include "model/part_geometry.h"
#include "model/part_record.h"

namespace zb {

inline constexpr IntRect kKnobBox{-12, 4, 12, 18};
inline constexpr IntRect kKnobDecrementBox{-12, 4, -1, 18};
inline constexpr IntRect kSwitchBoxTurned{-12, -6, 2, 10};  // attribute bit 0 set
inline constexpr IntRect kSwitchBox{-10, -12, 6, 0};
inline constexpr IntRect kStepUpBox{5, -5, 15, 5};
inline constexpr IntRect kStepDownBox{-15, -5, -5, 5};
// Half the side of the square around a lead's inner point.
inline constexpr int kStepSquareHalf = 5;

// A rectangle turned by quarter turns about (0, 0) as the symbols turn
// ((x, y) -> (y, -x)), normalised.
IntRect TurnedRect(const IntRect& rect, int quarter_turns);
// Whether the point lies in the box turned with the part and moved to it.
bool InPartRect(const PartRecord& part, const IntRect& box, SheetPoint point);
// The switch's lever box, by attribute bit 0 (not turned).
bool InSwitchBox(const PartRecord& part, SheetPoint point);
// The half-open square of side 10 around a point.
bool InStepSquare(SheetPoint centre, SheetPoint point);

}  // namespace zb
