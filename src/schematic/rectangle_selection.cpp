// Filling the selection set from the circuit tables: everything inside the
// rubber band, or the single item under the press point.
#include <algorithm>

#include "model/net_tracing.h"
#include "schematic/edit_controller.h"
#include "schematic/hit_test.h"

namespace zb {

namespace {

// The test is half-open: left and top are inside, right and bottom are not. With a band of (0, 0,
// 10, 10), x = 10 lies outside.
bool Inside(const IntRect& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A probe position on a horizontal or vertical wire, ends included.
bool OnWire(const WireRecord& w, const ProbeSlot& s) {
  if (w.x1 == w.x2)
    return s.x == w.x1 && s.y >= std::min(w.y1, w.y2) && s.y <= std::max(w.y1, w.y2);
  if (w.y1 == w.y2)
    return s.y == w.y1 && s.x >= std::min(w.x1, w.x2) && s.x <= std::max(w.x1, w.x2);
  return false;
}

// Only the first count entries are searched; count must not exceed list.size().
bool Listed(const std::vector<std::int32_t>& list, int count, int index) {
  return std::find(list.begin(), list.begin() + count, index) != list.begin() + count;
}

}  // namespace

// Either takes the pending sheet object alone, or gathers texts, probes, parts, wires and
// junctions inside RubberBand according to the Include flags. It then activates or clears the
// selection and returns whether anything is selected.
bool EditController::SelectInRectangle() {
  CircuitModel& m = model_;
  const IntRect r = RubberBand;
  const bool tool_selects =
      CurrentTool == kToolDelete || CurrentTool == kToolMove || CurrentTool == kToolEdit;
  // The probe slots: state 1 inside the band, a carried probe keeps 2.
  struct ProbeTable {
    std::span<const ProbeSlot> slots;
    std::span<ProbeSlot> copies;
    std::span<std::int32_t> states;
  };
  const ProbeTable probes[] = {
      {m.ScopeProbes, m.ScopeProbesCopy, m.ScopeProbeSelected},
      {m.AnalyzerProbes, m.AnalyzerProbesCopy, m.AnalyzerProbeSelected},
      {m.TesterProbes, m.TesterProbesCopy, m.TesterProbeSelected},
  };
  // Only a probe already marked inside the band is upgraded, and only when on_item says the probe
  // lies on the item being selected.
  auto carry_probes = [&](auto&& on_item) {
    for (const ProbeTable& t : probes) {
      for (std::size_t s = 0; s < t.states.size(); ++s) {
        if (t.states[s] == kProbeInsideBand && on_item(t.slots[s])) t.states[s] = kProbeSelected;
      }
    }
  };

  if (SheetObjectTarget) {
    SelObjects = {{SheetObjectTarget, SheetObjectTarget->SheetRect()}};
    SheetObjectTarget = nullptr;
  } else {
    if (tool_selects) {
      // In edit mode the mode is 1 unless both Ctrl and Shift are held; otherwise it follows
      // Shift.
      const int mode = IsEditMode() ? !(Ctrl() && Shift()) : Shift();
      for (SheetObject* object : objects_->TextsInRect(r, mode)) {
        SelObjects.push_back({object, object->SheetRect()});
      }
      for (const ProbeTable& t : probes) {
        for (std::size_t s = 0; s < t.states.size(); ++s) {
          // A selected probe outside the band keeps state 2. One inside returns to
          // kProbeInsideBand and is selected again only if an item below carries it.
          t.copies[s] = t.slots[s];
          if (t.states[s] != kProbeSelected) t.states[s] = 0;
          if (t.slots[s].net != kNetProbeUnused && Inside(r, t.slots[s].x, t.slots[s].y)) {
            t.states[s] = kProbeInsideBand;
          }
        }
      }
    }
    const bool all_flags = IncludeParts && IncludeWires && IncludeJunctions;
    // Probes are carried only when all three kinds are included. A single pick from BeginDrag sets
    // one flag, so it never carries probes.
    const bool carries = (CurrentTool == kToolMove || CurrentTool == kToolEdit) && all_flags;
    if (IncludeParts) {
      for (int i = 0; i < m.PartCount; ++i) {
        const PartRecord& part = m.Parts[static_cast<std::size_t>(i)];
        if (!Inside(r, part.x, part.y)) continue;
        if (carries) {
          TerminalList t;
          const int n = PartTerminalPoints(m, part, t);
          carry_probes([&](const ProbeSlot& s) {
            for (int k = 0; k < n; ++k) {
              if (t.points[k].x == s.x && t.points[k].y == s.y) return true;
            }
            return false;
          });
        }
        // When only parts are included, a part is listed only if it is the picked one or the tool
        // deletes. Any other part inside just carries probes.
        if (!(IncludeWires || IncludeJunctions || i == PickedPart || CurrentTool == kToolDelete)) {
          continue;
        }
        if (Listed(m.SelectedParts, m.SelectedPartCount, i)) continue;
        // A full table ends the scan, and later items stay unselected.
        if (m.SelectedPartCount >= static_cast<int>(m.SelectedParts.size())) break;
        m.SelectedParts[m.SelectedPartCount] = i;
        m.PartCopy[m.SelectedPartCount++] = part;
        // A move that does not include all kinds takes only the first match.
        if (CurrentTool == kToolMove && !(IncludeWires && IncludeJunctions)) break;
      }
    }
    if (IncludeWires) {
      for (int i = 0; i < m.WireCount; ++i) {
        const WireRecord& w = m.Wires[static_cast<std::size_t>(i)];
        // Drawn lines are skipped, and both ends of a wire must lie inside.
        if (w.IsDrawnLine() || !Inside(r, w.x1, w.y1) || !Inside(r, w.x2, w.y2)) continue;
        if (carries) carry_probes([&](const ProbeSlot& s) { return OnWire(w, s); });
        if (Listed(m.SelectedWires, m.SelectedWireCount, i)) continue;
        if (m.SelectedWireCount >= static_cast<int>(m.SelectedWires.size())) break;
        m.SelectedWires[m.SelectedWireCount] = i;
        m.WireCopy[m.SelectedWireCount++] = w;
        if (CurrentTool == kToolMove && !(IncludeParts && IncludeJunctions)) break;
      }
    }
    if (IncludeJunctions) {
      for (int i = 0; i < m.JunctionCount; ++i) {
        const JunctionRecord& j = m.Junctions[static_cast<std::size_t>(i)];
        if (!Inside(r, j.x, j.y)) continue;
        if (Listed(m.SelectedJunctions, m.SelectedJunctionCount, i)) continue;
        if (m.SelectedJunctionCount >= static_cast<int>(m.SelectedJunctions.size())) break;
        m.SelectedJunctions[m.SelectedJunctionCount] = i;
        m.JunctionCopy[m.SelectedJunctionCount++] = j;
        if (CurrentTool == kToolMove && !(IncludeParts && IncludeWires)) break;
      }
    }
  }

  // With nothing selected, every probe state is reset, the band is erased if shown and the
  // selection is marked inactive.
  if (!HasSelection()) {
    for (const ProbeTable& t : probes) std::fill(t.states.begin(), t.states.end(), 0);
    if (RubberBandShown) XorRubberBand();
    XorContextHeld = false;
    m.SelectionActive = false;
    return false;
  }
  m.SelectionActive = true;
  if (IsEditSelecting()) {
    if (RubberBandShown) XorRubberBand();
    XorContextHeld = false;
  } else {
    SelectionOrigin();
  }
  // The paint draws the selected items over the circuit in the tool's
  // colours.
  InvalidateAll();
  for (SelectedSheetObject& o : SelObjects) {
    if (!o.object) continue;
    objects_->ShowSelected(o.object);
    const std::int32_t kind = o.object->WindowId();
    // Text boxes, answer boxes and graphs get no frame.
    if (kind != kKindTextBox && kind != kKindAnswerBox && kind != kKindGraph) {
      ShowObjectFrame(o, true);
    }
  }
  return true;
}

// Hit tests run in the order junction, wire, part. The hit box becomes the band and only that
// kind's Include flag is set, so SelectInRectangle gathers items of that kind within it.
bool EditController::BeginDrag() {
  if (!XorContextHeld) XorContextHeld = true;
  if (SheetObjectTarget) return SelectInRectangle();
  const HitScene scene = CircuitHitScene(model_);
  const SheetPoint p = PressPoint;
  IntRect box{};
  int index = HitTest(scene, p.x, p.y, kHitJunction, &box);
  int what = kHitJunction;
  if (index < 0) {
    index = HitTest(scene, p.x, p.y, kHitWire, &box);
    what = kHitWire;
  }
  if (index < 0) {
    index = HitTest(scene, p.x, p.y, kHitPart, &box);
    what = kHitPart;
  }
  if (index < 0) {
    XorContextHeld = false;
    return false;
  }
  // The old outline is XORed away before RubberBand changes; erasing afterwards would leave the
  // old one on screen.
  if (RubberBandShown) XorRubberBand();
  RubberBand = box;
  IncludeJunctions = what == kHitJunction;
  IncludeWires = what == kHitWire;
  IncludeParts = what == kHitPart;
  PickedPart = what == kHitPart ? index : -1;
  // The open-terminal marks go with the repaint the selection asks for.
  XorRubberBand();
  SelectInRectangle();
  return true;
}

bool EditController::SelectRubberBand() {
  // Normalises the corners so Inside works for bands dragged up or left: (50, 40, 10, 20) becomes
  // (10, 20, 50, 40).
  RubberBand = {
      std::min(RubberBand.left, RubberBand.right), std::min(RubberBand.top, RubberBand.bottom),
      std::max(RubberBand.left, RubberBand.right), std::max(RubberBand.top, RubberBand.bottom)};
  IncludeJunctions = IncludeWires = IncludeParts = true;
  PickedPart = -1;
  return SelectInRectangle();
}

// The offset runs from the snapped point to the first selected item, taking parts first, then
// wires, junctions and sheet objects. A part at (100, 50) with the snapped point at (95, 45) gives
// (5, 5). Sheet objects use their rectangle's top-left and the unsnapped mouse point.
void EditController::SelectionOrigin() {
  const CircuitModel& m = model_;
  SheetPoint first = SnappedPoint;
  SheetPoint from = SnappedPoint;
  if (m.SelectedPartCount > 0) {
    first = {m.PartCopy[0].x, m.PartCopy[0].y};
  } else if (m.SelectedWireCount > 0) {
    first = {m.WireCopy[0].x1, m.WireCopy[0].y1};
  } else if (m.SelectedJunctionCount > 0) {
    first = {m.JunctionCopy[0].x, m.JunctionCopy[0].y};
  } else if (!SelObjects.empty()) {
    first = {SelObjects.front().rect.left, SelObjects.front().rect.top};
    from = MousePoint;
  }
  DragOffset = {first.x - from.x, first.y - from.y};
}

IntRect EditController::SelectionBounds() const {
  return zb::SelectionBounds(model_, set_, kSheetWidth, kSheetHeight);
}

}  // namespace zb
