#pragma once
// The small arrows that mark the probe points of the oscilloscopes and
// digital testers on the schematic: their eleven stroke shapes, the choice of
// shape from the two state words the instrument keeps (orientation o and
// direction d), where the marker sits beside its probe and how large its
// window is at a zoom. The marker windows in ui/ only carry these out.
#include <array>
#include <cstdint>

#include "common/int_rect.h"
#include "common/zoom_geometry.h"
#include "model/circuit_model.h"
#include "model/part_geometry.h"

namespace zb {

// Orientation word: bits 0x10 and 0x20 are flags, the rest is the axis
// (1 horizontal, 0 vertical; other values are not shown). Direction word:
// bit 0x10 is a flag, the rest 0, 1 or 2.
inline constexpr std::int32_t kMarkerFlagOffset = 0x10;    // o: moved onto the probe's corner
inline constexpr std::int32_t kMarkerFlagDiagonal = 0x20;  // o: diagonal arrows
inline constexpr std::int32_t kMarkerFlagNoFlow = 0x10;    // d: bar with a gap
inline constexpr std::int32_t kMarkerHorizontal = 1;

// Marker indices: 0-15 the oscilloscope probe slots, 16-31 the tester slots.
inline constexpr int kMarkerCount = 32;
inline constexpr int kFirstTesterMarker = 16;

// Marker window size in sheet units, lying horizontally (turned: 5 x 8).
inline constexpr std::int32_t kMarkerLongSide = 8;
inline constexpr std::int32_t kMarkerShortSide = 5;
// Where a marker window waits before its first placing.
inline constexpr IntPoint kMarkerParkedPoint{-10, -10};

enum class MarkerShape {
  kBarH,            // A
  kBarV,            // B
  kArrowRight,      // C
  kArrowLeft,       // D
  kArrowDown,       // E
  kArrowUp,         // F
  kGapBarH,         // G
  kGapBarV,         // H
  kArrowUpLeft,     // I
  kArrowDownRight,  // J
  kShortDiagonal    // K
};
inline constexpr int kMarkerShapeCount = 11;

// Six points, drawn as three strokes 1-2, 3-4, 5-6, in sheet units from the
// marker origin.
using MarkerShapePoints = std::array<IntPoint, 6>;
const MarkerShapePoints& MarkerShapeTable(MarkerShape shape);

struct MarkerStroke {
  IntPoint from;
  IntPoint to;
  friend bool operator==(const MarkerStroke&, const MarkerStroke&) = default;
};

// o without its two flags.
constexpr std::int32_t MarkerAxis(std::int32_t o) {
  return o & ~(kMarkerFlagOffset | kMarkerFlagDiagonal);
}
// Only the horizontal and vertical axes are shown.
constexpr bool MarkerShownFor(std::int32_t o) {
  return MarkerAxis(o) == 0 || MarkerAxis(o) == kMarkerHorizontal;
}

MarkerShape MarkerShapeFor(std::int32_t o, std::int32_t d);

// The marker's top-left in sheet units beside the probe point.
IntPoint MarkerOrigin(SheetPoint probe, std::int32_t o);

// The marker window in device pixels of the schematic's client area: its
// origin less the scroll origin, and its size, each scaled by
// (v x zoom + 5) / 10. IntRect holds left, top, width, height here.
IntRect MarkerWindowRect(IntPoint origin, SheetPoint scroll_origin, std::int32_t o,
                         std::int32_t zoom);

// The three strokes at `origin` + the shape's points, scaled; with origin
// (0, 0) they are relative to the marker window.
std::array<MarkerStroke, 3> MarkerStrokes(MarkerShape shape, IntPoint origin, std::int32_t zoom);

// What a marker does at an instrument step, as a value the window carries
// out: show or hide, move and repaint.
struct MarkerUpdate {
  bool show = false;
  bool move = false;
  bool repaint = false;
};

// The state a marker keeps between steps.
class ProbeMarkerState {
 public:
  // One step: `placed` false when the instrument has no placed probe for the
  // marker (then it hides and nothing else changes). `shared_orientation` is
  // the value all markers share: the last orientation, flag 0x10 cleared,
  // that caused a repaint.
  MarkerUpdate Update(bool placed, SheetPoint point, std::int32_t o, std::int32_t d,
                      std::int32_t& shared_orientation);

  MarkerShape shape() const { return shape_; }
  SheetPoint point() const { return point_; }
  std::int32_t orientation() const { return o_; }
  std::int32_t direction() const { return d_; }
  IntPoint Origin() const { return MarkerOrigin(point_, o_); }

 private:
  SheetPoint point_{kMarkerParkedPoint.x, kMarkerParkedPoint.y};
  std::int32_t o_ = kMarkerHorizontal;
  std::int32_t d_ = 0;
  MarkerShape shape_ = MarkerShape::kArrowRight;
};

// An instrument whose probes carry markers: an oscilloscope (markers 0-15,
// one per probe slot) or a digital tester (markers 16-31, the even ones).
class ProbeMarkerInstrument {
 public:
  enum class Kind { kScope, kTester };
  virtual ~ProbeMarkerInstrument() = default;
  virtual Kind MarkerInstrumentKind() const = 0;
  // The orientation and direction words the instrument keeps for a probe
  // slot of its own (an oscilloscope's channel slot 0..7; a tester's 0).
  virtual void MarkerWords(int slot, std::int32_t& o, std::int32_t& d) const = 0;
};

// Probes the mouse is moving: a dragged selection set takes its selected
// slots along; one slot may be dragged by itself (table 0 oscilloscope, 2
// tester, as in the paint context).
struct ProbeDragState {
  bool set_dragging = false;
  int dragged_table = -1;
  int dragged_slot = -1;
};

// Where marker `marker` points and with which words. False (the marker
// hides) for a parked slot, a slot dragged alone or with a dragged set, an
// odd tester slot, an instrument of the other kind or none, and a marker
// index outside 0..31.
bool GetProbeMarkerInfo(const CircuitModel& model, const ProbeMarkerInstrument* instrument,
                        int marker, const ProbeDragState& drag, SheetPoint& point, std::int32_t& o,
                        std::int32_t& d);

}  // namespace zb
