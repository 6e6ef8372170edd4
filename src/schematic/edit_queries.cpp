// In which editing state the window is: the queries the mouse, key and
// command handlers, the sheet objects and the testers ask before they act.
#include <algorithm>

#include "schematic/edit_controller.h"

namespace zb {

bool EditController::HasSelection() const {
  return model_.SelectedPartCount > 0 || model_.SelectedWireCount > 0 ||
         model_.SelectedJunctionCount > 0 || !SelObjects.empty();
}

// The count is clamped to the list's size, so only the first SelectedPartCount entries are
// searched and none beyond the vector's end; a count of zero or below searches nothing and gives
// false.
bool EditController::IsPartSelected(int index) const {
  const int n =
      std::clamp(model_.SelectedPartCount, 0, static_cast<int>(model_.SelectedParts.size()));
  return std::find(model_.SelectedParts.begin(), model_.SelectedParts.begin() + n, index) !=
         model_.SelectedParts.begin() + n;
}

bool EditController::IsEditMode() const { return CurrentTool == kToolEdit && EditSwitch; }

// Edit mode counts as selecting while anything is selected, or while Ctrl is held without Shift.
bool EditController::IsEditSelecting() const {
  return IsEditMode() && (HasSelection() || (Ctrl() && !Shift()));
}

// Armed by the move tool with the rubber band shown, or by Shift alone in edit mode; still false
// while any kind is active.
bool EditController::IsMoveReady() const {
  const bool armed =
      (CurrentTool == kToolMove && RubberBandShown) || (IsEditMode() && Shift() && !Ctrl());
  return armed && GetActiveKind() == -1;
}

// A part or sheet-object tool answers with its own number. During a drag the answer comes from the
// selection: the first sheet object's window id (-1 if its pointer is null), otherwise the first
// part copy's kind, then the wire or junction tool. A wire chain being drawn gives 0, which
// differs from -1, so IsIdle is false.
int EditController::GetActiveKind() const {
  if (IsPartTool(CurrentTool) ||
      (CurrentTool >= kToolFirstSheetObject && CurrentTool <= kToolLastSheetObject)) {
    return CurrentTool;
  }
  if (DragKind != kDragNone) {
    if (!SelObjects.empty()) {
      return SelObjects.front().object ? SelObjects.front().object->WindowId() : -1;
    }
    if (model_.SelectedPartCount > 0) return model_.PartCopy[0].kind;
    if (model_.SelectedWireCount > 0) return kToolWire;
    if (model_.SelectedJunctionCount > 0) return kToolJunction;
    return -1;
  }
  if (CurrentTool == kToolWire && !StartNewChain) return 0;
  return -1;
}

bool EditController::IsIdle() const {
  return !IsEditSelecting() && ZoomMode == 0 && !IsMoveReady() && GetActiveKind() == -1;
}

bool EditController::CanEditTextObject(const SheetObject* object, bool strict) const {
  if (!IsIdle()) return false;
  if (!strict) return true;
  return CurrentTool != kToolDelete && CurrentTool != kToolMove && CurrentTool != kToolSettings &&
         TextSelectState(object) == 0;
}

// 0 when the object is not selected, 2 under the delete tool, 3 otherwise. While the set is
// dragged, the code is negative and carries the object's place and the copy flag: the second
// object (i = 1) in a copy drag gives -(10 * 2 + 4) = -24.
int EditController::TextSelectState(const SheetObject* object) const {
  const auto it =
      std::find_if(SelObjects.begin(), SelObjects.end(),
                   [object](const SelectedSheetObject& o) { return o.object == object; });
  if (it == SelObjects.end()) return 0;
  if (CurrentTool == kToolDelete) return 2;
  if (SetDragActive) {
    const int i = static_cast<int>(it - SelObjects.begin());
    return -(10 * (i + 1) + (DragCopy ? 4 : 0));
  }
  return 3;
}

void EditController::RemoveFromList(SheetObject* object, bool from_selection) {
  if (!from_selection) {
    objects_->RemoveFromSheet(object);
    return;
  }
  // The frame comes off the screen before the entry is erased; otherwise it would stay in the
  // ledger and be drawn again at every paint.
  for (SelectedSheetObject& o : SelObjects) {
    if (o.object == object) ShowObjectFrame(o, false);
  }
  std::erase_if(SelObjects, [object](const SelectedSheetObject& o) { return o.object == object; });
}

// Exactly one item across parts, wires, junctions and sheet objects; with open false the host only
// says whether that item has a dialog.
bool EditController::CanEditSingleSelection() const {
  const int total = model_.SelectedPartCount + model_.SelectedWireCount +
                    model_.SelectedJunctionCount + static_cast<int>(SelObjects.size());
  if (total != 1) return false;
  if (model_.SelectedPartCount == 1) {
    return host_.EditPartProperties(kDialogPart, model_.SelectedParts[0], false);
  }
  if (!SelObjects.empty()) {
    return host_.EditPartProperties(kDialogSheetObject,
                                    objects_->IndexOf(SelObjects.front().object), false);
  }
  if (model_.SelectedWireCount == 1) {
    return host_.EditPartProperties(kDialogWire, model_.SelectedWires[0], false);
  }
  return host_.EditPartProperties(kDialogJunction, model_.SelectedJunctions[0], false);
}

void EditController::RestoreEditMode() {
  // Tools numbered from kToolWire to kToolEdit stay current; any other gives way to ReturnTool,
  // whose cursor is then set.
  if (CurrentTool >= kToolWire && CurrentTool <= kToolEdit) return;
  CurrentTool = ReturnTool;
  Cursor(CurrentTool);
}

}  // namespace zb
