/*
 * Answers which junction, wire, part or text or answer box lies under a sheet point, over either
 * the circuit's tables or the selection set's copies, both wrapped as a HitScene of spans rather
 * than copies. Each per-kind search scans its table from the front and returns the first index
 * whose box holds the point. HitTest dispatches on one kind, and HitTestAll tries text, junction,
 * wire, then part. PartNear and IsOnConnection work from part positions and from terminals a
 * PartGeometry supplies. SnapToItem moves a point onto the wire, part or terminal under it and
 * then clamps it to the sheet.
 */
#include "schematic/hit_test.h"

#include <algorithm>
#include <cstdlib>

#include "common/zoom_geometry.h"
#include "schematic/point_lookup.h"

namespace zb {

namespace {

// Half-open: a rectangle with left == right or top == bottom holds no point.
bool Holds(const IntRect& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The box a wire is hit in: a horizontal wire takes x from x1 - 1 to x2 and
// y within 4 of it, a vertical wire the same turned.
IntRect WireBox(const WireRecord& w) {
  // A zero-length wire has y1 == y2, so it takes the horizontal branch. For a wire from (10,20) to
  // (50,20) the box is {9,16,51,25}, which holds x 9..50 and y 16..24.
  IntRect r{std::min(w.x1, w.x2), std::min(w.y1, w.y2), std::max(w.x1, w.x2), std::max(w.y1, w.y2)};
  if (w.y1 == w.y2) {
    r.left -= 1;
    r.right += 1;
    r.top -= 4;
    r.bottom += 4 + 1;
  } else {
    r.left -= 4;
    r.right += 4 + 1;
    r.top -= 1;
    r.bottom += 1;
  }
  return r;
}

// Clamps the count to 0..table.size(), so a negative count gives an empty span and a count of 7 on
// a 5-entry table gives all 5. The result is read-only.
template <typename T>
std::span<const T> Prefix(std::span<T> table, int count) {
  const std::size_t n = std::min<std::size_t>(table.size(), count > 0 ? count : 0);
  return {table.data(), n};
}

}  // namespace

// Counts beyond an array's size are cut back by Prefix. `objects` stays empty and `selection`
// stays false.
HitScene CircuitHitScene(const CircuitModel& model) {
  HitScene s;
  s.parts = Prefix(model.Parts, model.PartCount);
  s.wires = Prefix(model.Wires, model.WireCount);
  s.junctions = Prefix(model.Junctions, model.JunctionCount);
  return s;
}

// The junction count comes from the caller, not the model. Setting `selection` changes how TextAt
// treats `objects`.
HitScene SelectionHitScene(const CircuitModel& model, int junction_count) {
  HitScene s;
  s.parts = Prefix(model.PartCopy, model.SelectedPartCount);
  s.wires = Prefix(model.WireCopy, model.SelectedWireCount);
  s.junctions = Prefix(model.JunctionCopy, junction_count);
  s.selection = true;
  return s;
}

// A variant of 4 or more picks the small box only for the families that have two sizes. Grounds,
// transistors and transformers ignore the variant, and any kind not listed gets the 28 by 14
// default.
IntRect PartHitBox(PartKind kind, std::int32_t variant) {
  const bool small = variant >= 4;
  switch (kind) {
    case kKindOpAmp:
    case kKindOpAmpSupply:
    case kKindDigitalFilter:
    case kKindAdder:
    case kKindSubtractor:
    case kKindMultiplier:
    case kKindDivider:
    case kKindPower:
    case kKindIntegrator:
    case kKindDifferentiator:
    case kKindDelay:
      return small ? IntRect{-12, -12, 12, 12} : IntRect{-17, -17, 17, 17};
    case kKindExOr:
    case kKindAnd:
    case kKindOr:
      return small ? IntRect{-7, -7, 7, 7} : IntRect{-8, -11, 15, 11};
    case kKindNot:
      return small ? IntRect{-7, -3, 7, 5} : IntRect{-8, -7, 13, 10};
    case kKindFlipFlop:
      return small ? IntRect{-15, -15, 15, 15} : IntRect{-13, -25, 13, 13};
    case kKindGround:
      return {-8, -1, 8, 10};
    case kKindNpn:
    case kKindPnp:
    case kKindNJfet:
    case kKindPJfet:
    case kKindNMos:
    case kKindPMos:
    case kKindNMosBackGate:
    case kKindPMosBackGate:
      return {-8, -8, 10, 8};
    case kKindTransformer:
      return {-14, -17, 14, 7};
    case kKindTransformerPrimaryTap:
    case kKindTransformerBothTaps:
      return {-14, -14, 14, 14};
    default:
      return {-14, -7, 14, 7};
  }
}

// The box is turned while still relative to the part's position, and only then offset to the
// position.
IntRect PartBox(const PartRecord& part) {
  IntRect r = PartHitBox(part.kind, part.variant);
  RotateRect(r, part.Rotation());
  r.left += part.x;
  r.right += part.x;
  r.top += part.y;
  r.bottom += part.y;
  return r;
}

// Both axis distances are inclusive. A junction at (100,100) is hit from (104,96) but not from
// (105,100).
int JunctionAt(std::span<const JunctionRecord> junctions, std::int32_t x, std::int32_t y,
               IntRect* out) {
  for (std::size_t i = 0; i < junctions.size(); ++i) {
    const JunctionRecord& j = junctions[i];
    if (std::abs(x - j.x) <= kJunctionReach && std::abs(y - j.y) <= kJunctionReach) {
      if (out)
        *out = {j.x - kJunctionReach, j.y - kJunctionReach, j.x + kJunctionReach,
                j.y + kJunctionReach};
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Where widened boxes overlap, as at a crossing, the wire earlier in the table wins.
int WireHitAt(std::span<const WireRecord> wires, std::int32_t x, std::int32_t y, IntRect* out) {
  for (std::size_t i = 0; i < wires.size(); ++i) {
    const IntRect box = WireBox(wires[i]);
    if (Holds(box, x, y)) {
      if (out) *out = box;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// One is added to right and bottom so that the box's right and bottom edges count as inside. An
// unturned default part at (100,100) is hit for x 86..114.
int PartAt(std::span<const PartRecord> parts, std::int32_t x, std::int32_t y, IntRect* out) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const IntRect box = PartBox(parts[i]);
    if (Holds({box.left, box.top, box.right + 1, box.bottom + 1}, x, y)) {
      if (out) *out = box;
      return static_cast<int>(i);
    }
  }
  return -1;
}

int TextAt(const HitScene& scene, std::int32_t x, std::int32_t y, IntRect* out) {
  const auto& objects = scene.objects;
  auto hit = [&](std::size_t i) {
    if (out) *out = objects[i].rect;
    return static_cast<int>(i);
  };
  if (scene.mouse_on_object) {
    // The mouse is over a sheet object's own window: in the selection set
    // any selected frame under the point counts; in the circuit only a text
    // box, wherever in it the point lies.
    if (scene.selection) {
      for (std::size_t i = 0; i < objects.size(); ++i) {
        if (Holds(objects[i].rect, x, y)) return hit(i);
      }
      return -1;
    }
    // The index is bounds-checked. An answer box under the mouse gives -1 here, because only a
    // text box is accepted.
    const int m = scene.mouse_object;
    if (m >= 0 && static_cast<std::size_t>(m) < objects.size() &&
        objects[static_cast<std::size_t>(m)].kind == kKindTextBox) {
      return hit(static_cast<std::size_t>(m));
    }
    return -1;
  }
  // Answer boxes before text boxes; in the circuit the newest object on top.
  for (const PartKind kind : {kKindAnswerBox, kKindTextBox}) {
    if (scene.selection) {
      for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].kind == kind && Holds(objects[i].rect, x, y)) return hit(i);
      }
    } else {
      // `i-- > 0` walks from the last index down to 0 without wrapping the unsigned index. Only
      // the circuit search skips objects whose `shown` is false.
      for (std::size_t i = objects.size(); i-- > 0;) {
        if (objects[i].kind == kind && objects[i].shown && Holds(objects[i].rect, x, y)) {
          return hit(i);
        }
      }
    }
  }
  return -1;
}

// An unknown `what` gives -1 and leaves `out` untouched.
int HitTest(const HitScene& scene, std::int32_t x, std::int32_t y, int what, IntRect* out) {
  switch (what) {
    case kHitJunction:
      return JunctionAt(scene.junctions, x, y, out);
    case kHitWire:
      return WireHitAt(scene.wires, x, y, out);
    case kHitPart:
      return PartAt(scene.parts, x, y, out);
    case kHitText:
      return TextAt(scene, x, y, out);
    default:
      return -1;
  }
}

// Because of the order, a text box lying over a wire or part wins. No box is passed out.
int HitTestAll(const HitScene& scene, std::int32_t x, std::int32_t y, int& kind) {
  for (const int what : {kHitText, kHitJunction, kHitWire, kHitPart}) {
    const int index = HitTest(scene, x, y, what);
    if (index >= 0) {
      kind = what;
      return index;
    }
  }
  return -1;
}

// Only the part's position is tested, not its box. A negative `start` counts as 0. For a part at
// (200,200), x from 100 to 299 matches.
int PartNear(std::span<const PartRecord> parts, std::int32_t x, std::int32_t y, bool logic_only,
             int start) {
  for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < parts.size(); ++i) {
    const PartRecord& p = parts[i];
    if (logic_only && !IsLogicKind(p.kind)) continue;
    if (x >= p.x - kPartNearReach && x < p.x + kPartNearReach && y >= p.y - kPartNearReach &&
        y < p.y + kPartNearReach) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Without a geometry only wires count. The loop restarts PartNear at p + 1, so it visits every
// part within reach. Each terminal count is clamped to the slot count before indexing.
bool IsOnConnection(std::span<const PartRecord> parts, std::span<const WireRecord> wires,
                    const PartGeometry* geometry, SheetPoint point) {
  if (WireAt(wires, point, 0, true) >= 0) return true;
  if (geometry == nullptr) return false;
  for (int p = PartNear(parts, point.x, point.y, false, 0); p >= 0;
       p = PartNear(parts, point.x, point.y, false, p + 1)) {
    TerminalList terminals;
    geometry->PartTerminals(parts[static_cast<std::size_t>(p)], terminals, false);
    const int n = std::clamp(terminals.count, 0, kPartTerminalSlots);
    for (int t = 0; t < n; ++t) {
      if (terminals.points[static_cast<std::size_t>(t)] == point) return true;
    }
  }
  return false;
}

// Precedence is wire, then part, then terminal. A point on the sheet with nothing near it is left
// alone unless the grid step asks for the snapped mouse point.
SheetPoint SnapToItem(std::span<const PartRecord> parts, std::span<const WireRecord> wires,
                      const PartGeometry* geometry, SheetPoint point, const SnapContext& context) {
  SheetPoint out = point;
  bool found = false;
  if (const int w = WireHitAt(wires, point.x, point.y); w >= 0) {
    const WireRecord& wire = wires[static_cast<std::size_t>(w)];
    // The widened box lets the point lie past a wire's end, so the clamp pulls it back. For wire
    // (10,20)-(50,20), point (9,23) becomes (10,20). Every wire whose ends differ in y takes the
    // second branch.
    if (wire.y1 == wire.y2) {
      out.y = wire.y1;
      out.x = std::clamp(out.x, std::min(wire.x1, wire.x2), std::max(wire.x1, wire.x2));
    } else {
      out.x = wire.x1;
      out.y = std::clamp(out.y, std::min(wire.y1, wire.y2), std::max(wire.y1, wire.y2));
    }
    found = true;
  } else if (const int p = PartAt(parts, point.x, point.y); p >= 0) {
    out = {parts[static_cast<std::size_t>(p)].x, parts[static_cast<std::size_t>(p)].y};
    found = true;
  } else if (geometry != nullptr) {
    // The first part in table order with a terminal within 4 units wins. `found` ends the outer
    // loop after the inner break.
    for (std::size_t i = 0; i < parts.size() && !found; ++i) {
      TerminalList terminals;
      geometry->PartTerminals(parts[i], terminals, false);
      const int n = std::clamp(terminals.count, 0, kPartTerminalSlots);
      for (int t = 0; t < n; ++t) {
        const SheetPoint tp = terminals.points[static_cast<std::size_t>(t)];
        if (std::abs(tp.x - point.x) <= kTerminalSnapReach &&
            std::abs(tp.y - point.y) <= kTerminalSnapReach) {
          out = tp;
          found = true;
          break;
        }
      }
    }
  }
  // For any other step the point kept is the original one.
  if (!found && (context.placing_step == 10 || context.placing_step == 5)) {
    out = context.snapped_mouse;
  }
  // max(0, …) keeps the upper bound from dropping below the lower when the sheet is narrower than
  // the margin. With a width of 1000, x ends at most at 970.
  out.x = std::clamp(out.x, 0, std::max(0, context.sheet_width - kSnapSheetMargin));
  out.y = std::clamp(out.y, 0, std::max(0, context.sheet_height - kSnapSheetMargin));
  return out;
}

}  // namespace zb
