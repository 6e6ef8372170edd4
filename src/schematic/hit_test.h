#pragma once
// What lies under a sheet point: junctions, wires, parts and the text and
// answer boxes of the courseware, in the circuit's tables or in the
// selection set's copies, and the snapping of a point onto the electrical
// item under it. All coordinates are sheet units; boxes are half-open
// (left <= x < right, top <= y < bottom) unless said otherwise.
#include <cstdint>
#include <span>

#include "common/int_rect.h"
#include "model/circuit_model.h"
#include "model/part_geometry.h"

namespace zb {

// Codes of what a hit test looks for and what it found.
inline constexpr int kHitJunction = 1;
inline constexpr int kHitWire = 2;
inline constexpr int kHitPart = 3;
inline constexpr int kHitText = 4;
// The kind word of HitTestAll that asks for the selection set.
inline constexpr int kHitInSelection = 1;

// Half-width of the square around a junction and the snap distance to a
// part terminal.
inline constexpr std::int32_t kJunctionReach = 4;
inline constexpr std::int32_t kTerminalSnapReach = 4;
// PartNear looks this far around a part's position.
inline constexpr std::int32_t kPartNearReach = 100;
// SnapToItem keeps points this far inside the right and bottom sheet edges.
inline constexpr std::int32_t kSnapSheetMargin = 30;

// A sheet object as the text test sees it.
struct SheetObjectHit {
  IntRect rect;  // the object's rectangle (in the selection set: its frame)
  std::int32_t kind = 0;
  bool shown = true;
};

// The items one search looks through.
struct HitScene {
  std::span<const PartRecord> parts;
  std::span<const WireRecord> wires;
  std::span<const JunctionRecord> junctions;
  // The circuit: the sheet objects in creation order. The selection set: the
  // selected objects with their frames.
  std::span<const SheetObjectHit> objects;
  bool selection = false;
  // A sheet object last received a mouse message (the mouse is over one).
  bool mouse_on_object = false;
  // Its index in `objects` in the circuit, -1 when it is not among them.
  int mouse_object = -1;
};

// The circuit's parts, wires and junctions; objects are the caller's.
HitScene CircuitHitScene(const CircuitModel& model);
// The selection copies: the selected parts and wires, and `junction_count`
// junction copies.
HitScene SelectionHitScene(const CircuitModel& model, int junction_count);

// A part's box relative to its position, before turning, by kind and variant.
IntRect PartHitBox(PartKind kind, std::int32_t variant);
// The part's box turned and moved to its position, right and bottom included.
IntRect PartBox(const PartRecord& part);

// The first junction within 4 units in both axes (ends included), or -1;
// `out` gets the square around it.
int JunctionAt(std::span<const JunctionRecord> junctions, std::int32_t x, std::int32_t y,
               IntRect* out = nullptr);
// The first wire whose widened box holds the point, or -1; `out` gets the
// widened box (right and bottom excluded).
int WireHitAt(std::span<const WireRecord> wires, std::int32_t x, std::int32_t y,
              IntRect* out = nullptr);
// The first part whose box holds the point, or -1; `out` gets the box with
// right and bottom included.
int PartAt(std::span<const PartRecord> parts, std::int32_t x, std::int32_t y,
           IntRect* out = nullptr);
// The text or answer box under the point (see the .cpp), index in
// scene.objects, or -1.
int TextAt(const HitScene& scene, std::int32_t x, std::int32_t y, IntRect* out = nullptr);

// One kind of item: `what` is kHitJunction, kHitWire, kHitPart or kHitText.
int HitTest(const HitScene& scene, std::int32_t x, std::int32_t y, int what,
            IntRect* out = nullptr);
// Text, junction, wire, part in that order; the first hit ends the search
// and `kind` receives its code. The caller picks the scene from the kind
// word on input (kHitInSelection: the selection set). -1 and `kind`
// unchanged when nothing is there.
int HitTestAll(const HitScene& scene, std::int32_t x, std::int32_t y, int& kind);

// The first part from `start` whose position lies within 100 units (left and
// top included) of the point; with `logic_only` only the logic parts count.
int PartNear(std::span<const PartRecord> parts, std::int32_t x, std::int32_t y, bool logic_only,
             int start = 0);
// True on a wire (ends included) or exactly on a terminal of a nearby part.
bool IsOnConnection(std::span<const PartRecord> parts, std::span<const WireRecord> wires,
                    const PartGeometry* geometry, SheetPoint point);

// What SnapToItem falls back on when nothing is under the point.
struct SnapContext {
  int placing_step = 10;     // the mouse grid step; 10 and 5 snap to the mouse
  SheetPoint snapped_mouse;  // the mouse point snapped to that step
  std::int32_t sheet_width = kSheetWidth;
  std::int32_t sheet_height = kSheetHeight;
};

// Moves the point onto a wire, a part's position or a terminal within 4
// units, else to the snapped mouse point, and keeps it on the sheet.
SheetPoint SnapToItem(std::span<const PartRecord> parts, std::span<const WireRecord> wires,
                      const PartGeometry* geometry, SheetPoint point, const SnapContext& context);

}  // namespace zb
