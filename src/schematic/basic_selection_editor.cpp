/*
 * Pointer handling of the basic selection editor, with all of its state kept in the EditController
 * it holds. A press ends any active selection unless it falls inside the band, then starts an
 * XOR-drawn rubber band under mouse capture. Release hands that band to SelectRubberBand. Ending
 * or invalidating clears the selection and repaints the whole sheet, and a switch toggle rechecks
 * connections at the points it changed.
 */
#include "schematic/basic_selection_editor.h"

#include <algorithm>

#include "model/net_tracing.h"
#include "schematic/edit_controller.h"
#include "schematic/switch_toggle.h"

namespace zb {

namespace {

// Half-open: a band from x 10 to 20 holds x 10 but not x 20.
bool InsideBand(const IntRect& r, SheetPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

void BasicSelectionEditor::SelectionPress() {
  if (c_.Model().SelectionActive) {
    if (InsideBand(c_.RubberBand, c_.MousePoint)) return;
    EndSelection();
  }
  if (!c_.Capture && c_.CurrentTool == kToolMove && c_.BeginDrag()) return;
  c_.Capture = true;
  c_.Host().CaptureMouse(true);
  c_.XorContextHeld = true;
  // XOR drawing toggles, so a band still on screen is drawn once more to erase it before it is
  // replaced.
  if (c_.RubberBandShown) c_.XorRubberBand();
  c_.RubberBand = {c_.MousePoint.x, c_.MousePoint.y, c_.MousePoint.x, c_.MousePoint.y};
  c_.PreviousBand = c_.RubberBand;
  c_.XorRubberBand();
}

void BasicSelectionEditor::EditButtonDown() {
  c_.DragCopy = (c_.Modifiers & kModifierCtrl) != 0;
  if (c_.WireMode == kWireModeOverEnd && c_.PickWireStart(c_.MousePoint)) {
    c_.Capture = true;
    c_.Host().CaptureMouse(true);
    return;
  }
  if (c_.WireMode == kWireModeOverWire && c_.AddJunctionOnWire(c_.MousePoint)) return;
  SelectionPress();
}

bool BasicSelectionEditor::SelectionRelease() {
  if (!c_.Capture || c_.Model().SelectionActive) return true;
  c_.Capture = false;
  if (c_.RubberBandShown) c_.XorRubberBand();
  // Nothing lies inside the band: the band is dropped, and true is still returned, as on every
  // path.
  if (!c_.SelectRubberBand()) {
    c_.XorContextHeld = false;
    c_.RubberBand = c_.PreviousBand = {};
    return true;
  }
  c_.PreviousBand = c_.RubberBand;
  // The delete and move tools keep showing the area they would act on.
  if (!c_.IsEditSelecting() && !c_.RubberBandShown) c_.XorRubberBand();
  return true;
}

void BasicSelectionEditor::EndSelection() {
  if (c_.RubberBandShown) c_.XorRubberBand();
  if (c_.SelectionImageShown()) c_.XorSelection();
  c_.Capture = false;
  c_.PendingState = kPendingNone;
  c_.ClearSelection();
  c_.XorContextHeld = false;
  c_.Model().host().InvalidateAll(false);
}

void BasicSelectionEditor::InvalidateAfterChange() {
  for (const SelectedSheetObject& o : c_.SelObjects) {
    if (o.object) o.object->EndEdit();
  }
  c_.ClearSelection();
  c_.Model().host().InvalidateAll(false);
}

void BasicSelectionEditor::ToggleSwitchGang(int part) {
  CircuitModel& model = c_.Model();
  model.ChangedPoints.clear();
  ToggleSwitchMember(c_, part);
  std::vector<SheetPoint> points;
  // Duplicate changed points are merged before the connections at them are checked.
  UniquePoints(model.ChangedPoints, points);
  model.ChangedPoints.clear();
  CheckConnections(model, points);
  model.CircuitChanged = 1;
  model.host().BuildNetlist(1);
}

}  // namespace zb
