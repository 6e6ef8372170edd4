#pragma once
// The R and M keys as pure transforms: a quarter turn of a point, a part, a
// wire or a rectangle about a centre, the mirror of a part, and the turn and
// mirror of the outline of a part being placed.
#include <cstdint>

#include "common/int_rect.h"
#include "model/part_geometry.h"
#include "model/part_record.h"
#include "model/wire_record.h"

namespace zb {

// A quarter turn about the centre: (x, y) -> (cx + y - cy, cy + cx - x).
SheetPoint TurnPoint(SheetPoint point, SheetPoint centre);

// A part turned about the centre: its position moves, its rotation steps
// by one (a ground keeps its rotation). A switch uses only the rotations 0
// and 1: where it would reach 2 it goes back to 0 and true is returned, and
// the caller exchanges the nets of its first two terminals.
bool TurnPart(PartRecord& part, SheetPoint centre);

// Both ends turned about the centre, then ordered so that x1 <= x2 and
// y1 <= y2.
void TurnWire(WireRecord& wire, SheetPoint centre);

// A rectangle whose middle is turned about the centre; width and height
// stay.
IntRect TurnRectMiddle(const IntRect& rect, SheetPoint centre);

// The drag offset follows the turn: (dx, dy) -> (dy, -dx).
IntPoint TurnOffset(IntPoint offset);

// The M key on a selected part: the kinds that have a mirror image toggle
// the mirror bit and clear the second flip; the op-amp with supply pins
// steps its two bits through 0, 1, 2, 3. False for kinds that keep their
// look.
bool MirrorPart(PartRecord& part);

// The M key on the outline of a part being placed: the next mirror state
// (0-3) of the kind; logic gates keep theirs while being placed.
int NextGhostMirror(PartKind kind, int mirror);
// The R key on that outline: the next rotation; a switch alternates
// between its first two.
int NextGhostRotation(PartKind kind, int rotation);

}  // namespace zb
