/*
 * Turns a probe's orientation word o and direction word d into a drawn marker: MarkerShapeFor
 * picks one of the eleven stroke shapes, MarkerOrigin places the marker's top-left beside the
 * probe, and MarkerWindowRect and MarkerStrokes scale those sheet units by the zoom for the window
 * and its three lines. ProbeMarkerState::Update compares each step with the point and words it
 * kept and reports whether to show, move or repaint. GetProbeMarkerInfo supplies those inputs: it
 * maps a marker index 0..31 to an oscilloscope or tester probe slot and asks the instrument for
 * the words.
 */
#include "schematic/probe_marker_geometry.h"

namespace zb {

namespace {

// Rows follow the MarkerShape enumerators in order, because MarkerShapeTable indexes by the enum's
// value. A new shape needs a row at the same position and a larger kMarkerShapeCount. Where a row
// repeats a point, that stroke has zero length.
constexpr std::array<MarkerShapePoints, kMarkerShapeCount> kShapes{{
    {{{0, 2}, {6, 2}, {7, 2}, {7, 2}, {7, 2}, {7, 2}}},    // A
    {{{2, 0}, {2, 6}, {2, 7}, {2, 7}, {2, 7}, {2, 7}}},    // B
    {{{7, 2}, {-1, 2}, {5, 4}, {7, 2}, {5, 0}, {7, 2}}},   // C
    {{{0, 2}, {8, 2}, {2, 4}, {0, 2}, {2, 0}, {0, 2}}},    // D
    {{{2, 7}, {2, -1}, {4, 5}, {2, 7}, {0, 5}, {2, 7}}},   // E
    {{{2, 0}, {2, 8}, {4, 2}, {2, 0}, {0, 2}, {2, 0}}},    // F
    {{{0, 2}, {3, 2}, {3, 2}, {3, 2}, {7, 2}, {4, 2}}},    // G
    {{{2, 0}, {2, 3}, {2, 3}, {2, 3}, {2, 7}, {2, 4}}},    // H
    {{{0, 0}, {5, 5}, {2, 0}, {0, 0}, {0, 2}, {0, 0}}},    // I
    {{{4, 4}, {-1, -1}, {4, 2}, {4, 4}, {2, 4}, {4, 4}}},  // J
    {{{0, 0}, {3, 3}, {4, 4}, {4, 4}, {4, 4}, {4, 4}}},    // K
}};

}  // namespace

const MarkerShapePoints& MarkerShapeTable(MarkerShape shape) {
  // There is no range check, so shape must be one of the eleven enumerators.
  return kShapes[static_cast<std::size_t>(shape)];
}

// The diagonal flag is tested first, so it overrides the axis and the no-flow flag. For example, o
// = 0x21 and d = 0x11 give dir 1 and kArrowDownRight. Without that flag, o = 1 and d = 0x12 give
// kGapBarH whatever dir is. A dir of 2, or any value other than 0 and 1, takes the second arrow.
MarkerShape MarkerShapeFor(std::int32_t o, std::int32_t d) {
  const std::int32_t dir = d & ~kMarkerFlagNoFlow;
  const bool no_flow = (d & kMarkerFlagNoFlow) != 0;
  if ((o & kMarkerFlagDiagonal) != 0) {
    if (dir == 0) return MarkerShape::kShortDiagonal;
    return dir == 1 ? MarkerShape::kArrowDownRight : MarkerShape::kArrowUpLeft;
  }
  if (MarkerAxis(o) == kMarkerHorizontal) {
    if (no_flow) return MarkerShape::kGapBarH;
    if (dir == 0) return MarkerShape::kBarH;
    return dir == 1 ? MarkerShape::kArrowRight : MarkerShape::kArrowLeft;
  }
  if (no_flow) return MarkerShape::kGapBarV;
  if (dir == 0) return MarkerShape::kBarV;
  return dir == 1 ? MarkerShape::kArrowDown : MarkerShape::kArrowUp;
}

// Example: a probe at (100, 50) with o = 1 and no flags gives (101, 44). With the offset flag it
// gives (92, 44). With the diagonal flag it gives (104, 60) on either axis.
IntPoint MarkerOrigin(SheetPoint probe, std::int32_t o) {
  const bool vertical = MarkerAxis(o) != kMarkerHorizontal;
  if ((o & kMarkerFlagDiagonal) != 0) return {probe.x + 4, probe.y + 10};
  if ((o & kMarkerFlagOffset) != 0) {
    return vertical ? IntPoint{probe.x - 6, probe.y - 8} : IntPoint{probe.x - 8, probe.y - 6};
  }
  return vertical ? IntPoint{probe.x - 6, probe.y + 1} : IntPoint{probe.x + 1, probe.y - 6};
}

// The origin's distance from the scroll origin and the size are scaled separately. At zoom 20, an
// origin of (101, 44) with scroll (0, 0) gives left 202 and top 88, and a horizontal marker gives
// 16 x 10.
IntRect MarkerWindowRect(IntPoint origin, SheetPoint scroll_origin, std::int32_t o,
                         std::int32_t zoom) {
  const bool horizontal = MarkerAxis(o) == kMarkerHorizontal;
  const std::int32_t w = horizontal ? kMarkerLongSide : kMarkerShortSide;
  const std::int32_t h = horizontal ? kMarkerShortSide : kMarkerLongSide;
  return {ZoomCoord(origin.x - scroll_origin.x, zoom), ZoomCoord(origin.y - scroll_origin.y, zoom),
          ZoomCoord(w, zoom), ZoomCoord(h, zoom)};
}

// Each point is added to the origin before scaling, so every stroke end is rounded once.
std::array<MarkerStroke, 3> MarkerStrokes(MarkerShape shape, IntPoint origin, std::int32_t zoom) {
  const MarkerShapePoints& p = MarkerShapeTable(shape);
  auto at = [&](std::size_t i) {
    return IntPoint{ZoomCoord(origin.x + p[i].x, zoom), ZoomCoord(origin.y + p[i].y, zoom)};
  };
  return {{{at(0), at(1)}, {at(2), at(3)}, {at(4), at(5)}}};
}

// The shape is recomputed on every placed step. A new point or orientation moves and repaints the
// marker, while a new direction alone only repaints it. With placed false, every field of the
// result is false and the kept state is untouched.
MarkerUpdate ProbeMarkerState::Update(bool placed, SheetPoint point, std::int32_t o, std::int32_t d,
                                      std::int32_t& shared_orientation) {
  MarkerUpdate u;
  if (!placed) return u;
  u.show = MarkerShownFor(o);
  shape_ = MarkerShapeFor(o, d);
  if (!(point == point_) || o != o_) {
    point_ = point;
    o_ = o;
    u.move = true;
    u.repaint = true;
    // Only the offset flag is cleared: o = 0x11 stores 1, but o = 0x21 stores 0x21.
    const std::int32_t plain = o & ~kMarkerFlagOffset;
    if (plain != shared_orientation) shared_orientation = plain;
  }
  if (d != d_) {
    d_ = d;
    u.repaint = true;
  }
  return u;
}

// Markers 0-15 are oscilloscope slots and 16-31 are tester slots 0-15. Marker 18 is tester slot 2
// and is accepted, while marker 19 is slot 3 and is refused by the odd-slot test.
bool GetProbeMarkerInfo(const CircuitModel& model, const ProbeMarkerInstrument* instrument,
                        int marker, const ProbeDragState& drag, SheetPoint& point, std::int32_t& o,
                        std::int32_t& d) {
  if (instrument == nullptr || marker < 0 || marker >= kMarkerCount) return false;
  const bool scope = marker < kFirstTesterMarker;
  const int slot = scope ? marker : marker - kFirstTesterMarker;
  const auto kind =
      scope ? ProbeMarkerInstrument::Kind::kScope : ProbeMarkerInstrument::Kind::kTester;
  if (instrument->MarkerInstrumentKind() != kind) return false;
  if (!scope && slot % 2 != 0) return false;  // minus probes have no marker
  const std::span<const ProbeSlot> slots = scope ? model.ScopeProbes : model.TesterProbes;
  const auto& selected = scope ? model.ScopeProbeSelected : model.TesterProbeSelected;
  if (static_cast<std::size_t>(slot) >= slots.size()) return false;
  const ProbeSlot& probe = slots[static_cast<std::size_t>(slot)];
  if (probe.net == kNetProbeUnused) return false;
  if (drag.set_dragging && selected[static_cast<std::size_t>(slot)] == 2) return false;
  // Table 0 is checked for an oscilloscope marker and table 2 for a tester marker.
  if (drag.dragged_table == (scope ? 0 : 2) && drag.dragged_slot == slot) return false;
  point = {probe.x, probe.y};
  // slot & 7 maps oscilloscope slots 8-15 onto channel words 0-7, so slot 9 reads channel 1's
  // words. A tester always reads slot 0.
  instrument->MarkerWords(scope ? (slot & 7) : 0, o, d);
  return true;
}

}  // namespace zb
