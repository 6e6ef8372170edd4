/*
 * Pure quarter-turn and mirror steps for part records, wire records, rectangles, drag offsets and
 * the outline of a part being placed, with no state kept between calls. TurnPoint is the one
 * rotation that the other turns build on. The mirror helpers decide by kind whether the attribute
 * bits change.
 */
#include "schematic/selection_transforms.h"

#include <utility>

namespace zb {

namespace {

// Kinds drawn mirrored when bit 2 is set; logic gates only when selected.
bool MirrorsWhilePlaced(PartKind kind) {
  // Every kind whose value lies from kKindAdder to kKindPower also counts, so a kind added inside
  // that range of values mirrors too.
  return kind == kKindOpAmp || kind == kKindNpn || kind == kKindPnp || kind == kKindNMos ||
         kind == kKindPMos || (kind >= kKindAdder && kind <= kKindPower) || kind == kKindFlipFlop;
}

bool MirrorsWhenSelected(PartKind kind) {
  return MirrorsWhilePlaced(kind) || kind == kKindExOr || kind == kKindAnd || kind == kKindOr ||
         kind == kKindNot;
}

constexpr std::uint16_t kMirrorBits = PartRecord::kMirrorBit | PartRecord::kSecondFlipBit;

}  // namespace

// About centre (10, 10), the point (12, 10) goes to (10 + 10 - 10, 10 + 10 - 12) = (10, 8).
SheetPoint TurnPoint(SheetPoint p, SheetPoint c) { return {c.x + p.y - c.y, c.y + c.x - p.x}; }

bool TurnPart(PartRecord& part, SheetPoint centre) {
  const SheetPoint at = TurnPoint({part.x, part.y}, centre);
  part.x = at.x;
  part.y = at.y;
  if (part.kind == kKindGround) return false;
  // Masked to two bits, so rotation 3 steps on to 0.
  const int rotation = (part.Rotation() + 1) & 3;
  if (part.kind == kKindSwitch && (rotation & 2) != 0) {
    part.SetRotation(0);
    return true;
  }
  part.SetRotation(rotation);
  return false;
}

void TurnWire(WireRecord& wire, SheetPoint centre) {
  SheetPoint a = TurnPoint({wire.x1, wire.y1}, centre);
  SheetPoint b = TurnPoint({wire.x2, wire.y2}, centre);
  // Whole endpoints are swapped when either coordinate is out of order. Turned about (0, 0), the
  // wire (0, 0)-(4, 0) gives a = (0, 0) and b = (0, -4), which are swapped to (0, -4)-(0, 0).
  if (b.x < a.x || b.y < a.y) std::swap(a, b);
  wire.x1 = a.x;
  wire.y1 = a.y;
  wire.x2 = b.x;
  wire.y2 = b.y;
}

IntRect TurnRectMiddle(const IntRect& r, SheetPoint centre) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  // The halves are taken with integer division and subtracted the same way. For width 5 the middle
  // is left + 2 and the new left is middle.x - 2, so the size is kept exactly.
  const SheetPoint middle = TurnPoint({r.left + w / 2, r.top + h / 2}, centre);
  const int left = middle.x - w / 2, top = middle.y - h / 2;
  return {left, top, left + w, top + h};
}

IntPoint TurnOffset(IntPoint offset) { return {offset.y, -offset.x}; }

bool MirrorPart(PartRecord& part) {
  if (part.kind == kKindOpAmpSupply) {
    // The two mirror bits are shifted down to a state 0..3 and one is added. State 3 becomes 4,
    // which the & 3 below wraps to 0.
    const int state = ((part.attribute & kMirrorBits) >> 2) + 1;
    part.attribute =
        static_cast<std::uint16_t>((part.attribute & ~kMirrorBits) | ((state & 3) << 2));
    return true;
  }
  if (!MirrorsWhenSelected(part.kind)) return false;
  part.attribute = static_cast<std::uint16_t>((part.attribute ^ PartRecord::kMirrorBit) &
                                              ~PartRecord::kSecondFlipBit);
  return true;
}

int NextGhostMirror(PartKind kind, int mirror) {
  if (kind == kKindOpAmpSupply) return (mirror + 1) & 3;
  if (!MirrorsWhilePlaced(kind)) return mirror;
  // Only the low bit survives, so a state of 2 becomes 1 and a state of 3 becomes 0.
  return (mirror ^ 1) & 1;
}

int NextGhostRotation(PartKind kind, int rotation) {
  if (kind == kKindSwitch) return rotation == 0 ? 1 : 0;
  return (rotation + 1) & 3;
}

}  // namespace zb
