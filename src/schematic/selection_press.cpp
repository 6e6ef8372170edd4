// The press and release of the delete, move and arrow tools: what they
// select, when a drag starts, and what the release then commits or deletes.
#include "model/net_tracing.h"
#include "schematic/edit_controller.h"
#include "schematic/hit_test.h"
#include "schematic/probe_marker_geometry.h"
#include "schematic/selection_editing.h"

namespace zb {

namespace {

bool Inside(const IntRect& r, SheetPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

IntRect Normalized(const IntRect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

}  // namespace

void SelectionEditing::SelectionPress() {
  CircuitModel& m = c_.Model();
  const SheetPoint p = c_.MousePoint;
  sheet_object_mode_ = c_.SheetObjectTarget != nullptr;
  if (!c_.Capture && !m.SelectionActive) {
    if (c_.CurrentTool == kToolDelete) {
      PickDeleteItem(p);
    } else if (c_.CurrentTool == kToolMove && c_.BeginDrag()) {
      // The item under the press follows the mouse at once.
      c_.SetDragActive = true;
      c_.Capture = true;
      c_.Host().CaptureMouse(true);
      HideProbesOfSet();
      m.host().InvalidateAll(false);
      return;
    }
    c_.Capture = true;
    c_.Host().CaptureMouse(true);
    c_.XorContextHeld = true;
  } else if (m.SelectionActive) {
    if (c_.DragCopy && c_.SheetObjects().ObjectUnderMouse()) return;
    if (!Inside(c_.RubberBand, p)) {
      EraseSelectionDrawing();
      EndSelection();
    } else if (c_.CurrentTool == kToolDelete) {
      DeleteSelection(true);
      EndSelection();
    } else if (c_.CurrentTool == kToolMove) {
      host_->CopyAreaBitmap(c_.PreviousBand);
      if (c_.HasSelection()) {
        c_.SelectionOrigin();
        HideProbesOfSet();
        c_.SetDragActive = true;
        m.host().InvalidateAll(false);
      } else {
        if (c_.RubberBandShown) c_.XorRubberBand();
        c_.SetDragActive = false;
        m.SelectionActive = false;
      }
      c_.Capture = true;
      c_.Host().CaptureMouse(true);
    } else {
      // Another tool inside the band leaves the selection as it is.
      return;
    }
  }
  // A new band starts at the press; a dragged set carries none.
  if (c_.RubberBandShown) c_.XorRubberBand();
  c_.RubberBand = c_.PreviousBand = {p.x, p.y, p.x, p.y};
  if (c_.Capture && !c_.SetDragActive) c_.XorRubberBand();
}

void SelectionEditing::EditButtonDown() {
  CircuitModel& m = c_.Model();
  const SheetPoint p = c_.MousePoint;
  const bool ctrl = (c_.Modifiers & kModifierCtrl) != 0;
  const bool shift = (c_.Modifiers & kModifierShift) != 0;
  c_.DragCopy = ctrl;
  shift_range_ = shift;
  remembered_ = {};
  // A terminal starts a wire, a wire end lifts its wire, a wire takes a
  // junction: decided before any band starts, which the wire tool would
  // leave on the screen.
  if (!ctrl && !shift && c_.PendingState != kPendingPlaced) {
    if (c_.WireMode == kWireModeOverEnd && c_.PickWireStart(p)) {
      if (m.SelectionActive || c_.HasSelection()) EndSelection();
      c_.Capture = true;
      c_.Host().CaptureMouse(true);
      return;
    }
    if (c_.WireMode == kWireModeOverWire && c_.AddJunctionOnWire(p)) return;
  }
  const bool band_started = !m.SelectionActive;
  if (band_started) {
    SelectionPress();
  } else if (c_.IsMoveReady()) {
    if (Inside(c_.PreviousBand, p)) host_->CopyAreaBitmap(c_.PreviousBand);
    EndShiftRange();
    return;
  } else {
    c_.Capture = true;
    c_.Host().CaptureMouse(true);
  }
  if (c_.PendingState == kPendingPlaced) {
    // A set moved by keys: a press on it drags it on, one beside it drops
    // the move.
    bool outside = !Inside(c_.RubberBand, p);
    if (c_.DragCopy) {
      bool on_object = false;
      SheetObject* under = c_.SheetObjects().ObjectUnderMouse();
      for (const SelectedSheetObject& o : c_.SelObjects) on_object = on_object || o.object == under;
      outside = outside && !Inside(c_.PreviousBand, p) && !(under && on_object);
    }
    if (outside) {
      EndSelection();
    } else {
      c_.Capture = true;
      c_.Host().CaptureMouse(true);
      c_.SelectionOrigin();
    }
    return;
  }
  if (!shift_range_) {
    if (!band_started) {
      // No band this press: the release must not take the last one again.
      c_.RubberBand = c_.PreviousBand = {p.x, p.y, p.x, p.y};
    }
    const Item item = ItemUnderMouse();
    int position = -1;
    if (item.kind != 0 && InSelection(item, position)) {
      if (c_.DragCopy) {
        RemoveFromSelection(item.kind, position);
      } else {
        BeginSelectionDrag(kSelectionDragMouse);
      }
    } else if (item.kind != 0) {
      if (!c_.DragCopy) ClearWithPicture();
      remembered_ = item;
    } else if (!band_started) {
      if (!c_.DragCopy) ClearWithPicture();
      c_.Capture = false;
      c_.XorContextHeld = false;
    }
  }
  if (m.SelectedPartCount + m.SelectedWireCount + m.SelectedJunctionCount > 0) {
    sheet_object_mode_ = false;
  }
  m.host().InvalidateAll(false);
}

bool SelectionEditing::PickDeleteItem(SheetPoint p) {
  picked_ = {};
  if (sheet_object_mode_ && c_.SheetObjectTarget) {
    SheetObject* object = c_.SheetObjectTarget;
    c_.SheetObjectTarget = nullptr;
    c_.SelObjects = {{object, object->SheetRect()}};
    c_.ShowObjectFrame(c_.SelObjects.front(), true);
    picked_ = {kHitText, -1, object};
    return true;
  }
  const HitScene scene = CircuitHitScene(c_.Model());
  for (const int what : {kHitJunction, kHitWire, kHitPart}) {
    const int index = HitTest(scene, p.x, p.y, what);
    if (index < 0) continue;
    ClearWithPicture();
    AddToSelection(what, index);
    picked_ = {what, index, nullptr};
    return true;
  }
  return false;
}

bool SelectionEditing::SelectionRelease() {
  CircuitModel& m = c_.Model();
  // A new object is placed only by a press the window took (one dropped by
  // an object under it places nothing).
  const bool placing = c_.PendingState == kPendingNewObject && c_.Capture;
  // A pasted set holds the mouse from the start, so only the press tells.
  const bool pasting = c_.PendingState == kPendingFloating && c_.PressTaken;
  if (remembered_.kind == kHitText) {
    AddObjectToSelection(remembered_.object);
  } else if (remembered_.kind != 0) {
    AddToSelection(remembered_.kind, remembered_.index);
  }
  remembered_ = {};
  c_.DragCopy = (c_.Modifiers & kModifierCtrl) != 0 && (c_.Modifiers & kModifierShift) == 0;
  if (c_.Capture && !m.SelectionActive) {
    c_.Capture = false;
    c_.RubberBand = Normalized(c_.RubberBand);
    if (shift_range_ && c_.IsEditMode()) {
      // The band stays on the screen as the area a Shift press copies.
      c_.PreviousBand = c_.RubberBand;
      m.SelectionActive = true;
      return true;
    }
    if (c_.RubberBandShown && c_.PendingState != kPendingFloating) c_.XorRubberBand();
    c_.PreviousBand = c_.RubberBand;
    const IntRect band = c_.RubberBand;
    if (c_.SelectRubberBand() && band.right > band.left && band.bottom > band.top) {
      // The delete and move tools keep showing the area they act on.
      if (!c_.IsEditSelecting() && !c_.RubberBandShown) c_.XorRubberBand();
      return true;
    }
    if (c_.RubberBandShown) c_.XorRubberBand();
    c_.XorContextHeld = false;
    c_.RubberBand = c_.PreviousBand = {};
  }
  bool ok = true;
  if ((c_.CurrentTool == kToolMove && m.SelectionActive && c_.PendingState != kPendingFloating) ||
      pasting || c_.PendingState == kPendingPlaced || placing) {
    ok = CommitDrag();
  }
  if (c_.CurrentTool == kToolDelete && picked_.kind != 0) DeletePicked();
  return ok;
}

SelectionEditing::Item SelectionEditing::ItemUnderMouse() const {
  if (SheetObject* object = c_.SheetObjects().ObjectUnderMouse()) return {kHitText, -1, object};
  const SheetPoint p = c_.MousePoint;
  const HitScene scene = CircuitHitScene(c_.Model());
  for (const int what : {kHitJunction, kHitWire, kHitPart}) {
    const int index = HitTest(scene, p.x, p.y, what);
    if (index >= 0) return {what, index, nullptr};
  }
  return {};
}

void SelectionEditing::SelectForContextMenu() {
  const Item item = ItemUnderMouse();
  int position = -1;
  if (item.kind == 0 || InSelection(item, position)) return;
  ClearWithPicture();
  if (item.kind == kHitText) {
    AddObjectToSelection(item.object);
  } else {
    AddToSelection(item.kind, item.index);
  }
  c_.Model().SelectionActive = true;
}

}  // namespace zb
