// The window's mouse and key messages: which mode decides, the mouse point
// with its snapping, auto-scrolling, the keys of editing and scrolling.
#include <algorithm>

#include "common/standard_messages.h"
#include "schematic/edit_controller.h"
#include "schematic/hit_test.h"
#include "schematic/sheet_coordinates.h"

namespace zb {

// The press resets the pending double-click, the undo flag and the text mark before any early
// return. Only the zoom, edit-arrow and tool paths go on to read the mouse point.
void EditController::EvLButtonDown(IntPoint client, int modifiers) {
  Modifiers = modifiers;
  PressTaken = true;
  // A double-click kind left over from an earlier press is cleared, so only a press followed by
  // EvLButtonDblClk lets the next release open a properties dialog.
  DoubleClickedKind = DoubleClickedIndex = -1;
  // While a lifted wire waits to be drawn again the circuit is half edited:
  // a click that draws nothing must not make that an undo step.
  if (WireMode != kWireModeRedraw) model_.UndoEnabled = true;
  host_.StopFindHighlight();
  // While a dialog is open the press is only marked as taken; the marks, the selection and the
  // focus stay as they are.
  if (DialogOpenFlag) return;
  objects_->ResetMarks();
  // A click that closes the context menu or the palette only restores the cursor. A part-placing
  // tool waiting to return falls back to the edit arrow instead.
  if (PopupMenuOpen || host_.PaletteOpen()) {
    Cursor(IsPartTool(ReturnTool) ? kToolEdit : ReturnTool);
    return;
  }
  objects_->DeselectTexts();
  host_.TakeFocus();
  SetTextMark({-1, -1});
  // A sheet object under the mouse takes the press only where the arrow,
  // delete or move tool could select it.
  SheetObjectTarget = nullptr;
  SheetObject* object = objects_->ObjectUnderMouse();
  if (object && EditSwitch && !HasSelection() &&
      (CurrentTool == kToolEdit || CurrentTool == kToolDelete || CurrentTool == kToolMove)) {
    SheetObjectTarget = object;
  }
  // In zoom mode the press zooms around the mouse and records an undo snapshot; the tool does not
  // act and no capture starts.
  if (ZoomMode != 0) {
    host_.ZoomAtMouse();
    model_.host().TakeUndoSnapshot();
    return;
  }
  // PressPoint keeps the snapped press position for the release, and AutoScrollLast starts the
  // auto-scroll reference at this client point.
  TrackMousePoint(client, true);
  PressPoint = MousePoint;
  AutoScrollLast = client;
  if (CurrentTool == kToolEdit || CurrentTool == kToolSystemArrow) {
    // With editing switched on and no pasted set or new object following the mouse, the selection
    // controller handles the press. Otherwise the window only captures the mouse so that the
    // release reaches it.
    if (EditSwitch && DragKind != kDragPastedSet && DragKind != kDragNewObject) {
      selection_->EditButtonDown();
    } else {
      Capture = true;
      host_.CaptureMouse(true);
    }
    return;
  }
  // The outline moves to the press point before the tool acts.
  if (IsPartTool(CurrentTool) && !GhostReinit) {
    // The outline is drawn by XOR, so erasing an outline that was already consumed would draw it
    // again instead; the flag skips that one erase.
    if (GhostConsumed) {
      GhostConsumed = false;
    } else {
      EraseGhost();
    }
    ghost_at_ = SnappedPoint;
    XorGhost();
  }
  // The mouse is captured before ToolButtonDown, so the matching release arrives here even outside
  // the window.
  host_.CaptureMouse(true);
  ToolButtonDown();
}

void EditController::EvMouseMove(IntPoint client, int modifiers, bool left_button) {
  Modifiers = modifiers;
  // Auto-scrolling happens only during a captured drag with the left button held. AutoScrollAmount
  // compares the client point with the view size and the previous point, and the scroll is added
  // to the sheet origin, computed with the zoom held at 1 or more.
  if (Capture && left_button) {
    const EditView view = host_.View();
    const IntPoint amount = AutoScrollAmount(client, view.client, AutoScrollLast);
    if (amount.x != 0 || amount.y != 0) {
      const SheetPoint origin = ScrollOriginInSheet(view.scroll, std::max(view.zoom, 1));
      host_.ScrollToSheet({origin.x + amount.x, origin.y + amount.y});
    }
  }
  // The reference point is updated on every move, captured or not, so the next drag measures from
  // the latest position.
  AutoScrollLast = client;
  if (host_.PaletteOpen()) {
    Cursor(kToolSystemArrow);
    return;
  }
  if (DialogOpenFlag) return;
  TrackMousePoint(client, true);
  objects_->ButtonHover(MousePoint);
  LeaveHoverTool();
  if ((CurrentTool == kToolDelete || CurrentTool == kToolMove || CurrentTool == kToolEdit) &&
      Capture && !SetDragActive && RubberBandShown) {
    XorRubberBand();
    RubberBand.right = MousePoint.x;
    RubberBand.bottom = MousePoint.y;
    XorRubberBand();
  }
  // Feedback is tracked only while something follows the mouse: a snapped move, a ghost waiting to
  // be drawn again, a drag, or the wire tool.
  if (SnappedDelta != SheetPoint{} || GhostReinit || DragKind != kDragNone ||
      CurrentTool == kToolWire) {
    TrackMouseFeedback();
  }
  // Hover highlighting runs only for tools numbered kToolJunction through kToolEdit, and only with
  // no capture, drag or zoom and with Ctrl not held.
  if (CurrentTool >= kToolJunction && CurrentTool <= kToolEdit && !Capture &&
      DragKind == kDragNone && ZoomMode == 0 && !Ctrl()) {
    HoverTools();
  }
}

// Every exit releases the capture and clears Capture and PressTaken. Only the final path returns
// the tool's own result; the menu, double-click and button paths return true.
bool EditController::EvLButtonUp(IntPoint client, int modifiers) {
  Modifiers = modifiers;
  if (PopupMenuOpen || host_.PaletteOpen()) {
    host_.ResetToolState();
    PopupMenuOpen = false;
    host_.CaptureMouse(false);
    Capture = false;
    PressTaken = false;
    return true;
  }
  // The release that follows a double-click opens the properties for the kind and index that
  // EvLButtonDblClk stored, then repaints everything.
  if (DoubleClickedKind >= 0) {
    const int kind = DoubleClickedKind, index = DoubleClickedIndex;
    DoubleClickedKind = DoubleClickedIndex = -1;
    Capture = false;
    PressTaken = false;
    host_.CaptureMouse(false);
    host_.EditPartProperties(kind, index, true);
    InvalidateAll();
    return true;
  }
  ButtonCommand command;
  if (objects_->ButtonCommandAt(command)) {
    host_.CaptureMouse(false);
    Capture = false;
    PressTaken = false;
    RunButtonCommand(command);
    return true;
  }
  TrackMousePoint(client, true);
  // The Ctrl highlight stays on after the release only when Ctrl is held without Shift.
  CtrlHighlight = Ctrl() && !Shift();
  const bool ok = ToolButtonUp();
  host_.CaptureMouse(false);
  Capture = false;
  PressTaken = false;
  return ok;
}

void EditController::EvLButtonDblClk(IntPoint client, int modifiers) {
  Modifiers = modifiers;
  // Outside edit mode a double-click acts as one more press.
  if (!IsEditMode()) {
    EvLButtonDown(client, modifiers);
    return;
  }
  if (ZoomMode != 0) return;
  TrackMousePoint(client, true);
  if (selection_->ToggleLogicPin(MousePoint)) return;
  // Parts first, then junctions, wires; the dialog opens at the release.
  const HitScene scene = CircuitHitScene(model_);
  const struct {
    int hit;
    int mode;
  } order[] = {{kHitPart, kDialogPart}, {kHitJunction, kDialogJunction}, {kHitWire, kDialogWire}};
  // Only the first kind hit counts. A point on both a part and a wire selects the part, and the
  // search ends there even when EditPartProperties refuses it.
  for (const auto& o : order) {
    const int index = HitTest(scene, MousePoint.x, MousePoint.y, o.hit);
    if (index < 0) continue;
    // The index is stored for the release only when EditPartProperties accepts it.
    if (host_.EditPartProperties(o.mode, index, false)) {
      DoubleClickedKind = o.mode;
      DoubleClickedIndex = index;
    }
    return;
  }
}

void EditController::EvRButtonDown(IntPoint client, int modifiers) {
  Modifiers = modifiers;
  model_.UndoEnabled = true;
  host_.StopFindHighlight();
  objects_->DeselectTexts();
  SetTextMark({-1, -1});
  TrackMousePoint(client, true);
  if (CurrentTool == kToolKnob) return;
  // When idle or in the middle of a drag, the right button opens the context menu; any other state
  // falls through to cancel.
  if ((IsIdle() && !SetDragActive) || DragKind != kDragNone) {
    host_.ResetToolState();
    bool switches = false;
    // With the edit arrow and fewer than two items selected in all (for example one part and
    // nothing else: 1 < 2), the item under the mouse is selected for the menu first.
    if (CurrentTool == kToolEdit && DragKind == kDragNone && EditSwitch &&
        model_.SelectedPartCount + model_.SelectedWireCount + model_.SelectedJunctionCount +
                static_cast<int>(SelObjects.size()) <
            2) {
      selection_->SelectForContextMenu();
    }
    // The menu gets `switches` true when any selected part copy is of the switch kind.
    for (int k = 0; k < model_.SelectedPartCount; ++k) {
      switches = switches || model_.PartCopy[k].kind == kKindSwitch;
    }
    // The menu mode is chosen in this order: zoom mode first, then the arrow with a selection,
    // else the plain menu.
    const int mode = ZoomMode != 0                                ? kContextMenuZoom
                     : CurrentTool == kToolEdit && HasSelection() ? kContextMenuSelection
                                                                  : kContextMenuPlain;
    // Open until the next left button, unless the host knows when it closed.
    PopupMenuOpen = true;
    host_.ShowContextMenu(mode, CurrentTool, switches);
    return;
  }
  if (!SetDragActive) {
    // Cancel: the wire chain ends (a lifted wire comes back), the selection
    // goes, the tool returns to the arrow.
    Capture = false;
    selection_->EndSelection();
    host_.CaptureMouse(false);
    // The chain is ended only when the wire mode is not plain or a chain is under way.
    if (WireMode != kWireModePlain || !StartNewChain) {
      EndWireChain();
      WireMode = kWireModePlain;
    }
    ResetTool();
    InvalidateAll();
    return;
  }
  // During a set drag with the move tool, the right button acts as a release of R at the snapped
  // point.
  if (CurrentTool == kToolMove) selection_->KeyUpEdit(kKeyR, SnappedPoint);
}

void EditController::EvKeyDown(int key, int repeat, int modifiers) {
  // A message with a repeat count above 1 is dropped before the modifiers are stored.
  if (repeat > 1) return;
  Modifiers = modifiers;
  switch (key) {
    case kKeyEnter:
      EnterKey();
      break;
    case kKeyControl:
      // The highlight is switched on once per Ctrl press; a repaint is needed only while a set is
      // dragged with a tool other than delete.
      if (!CtrlHighlight) {
        CtrlHighlight = true;
        if (SetDragActive && CurrentTool != kToolDelete) InvalidateAll();
      }
      break;
    case kKeyEscape:
      EscapeKey();
      break;
    case kKeyPageUp:
    case kKeyPageDown: {
      const EditView view = host_.View();
      // The page step is one client height in sheet units minus 30: a height of 600 at zoom 10
      // gives 600·10/10 − 30 = 570. Zoom is held at 1 or more.
      const int units = view.client.y * 10 / std::max(view.zoom, 1) - 30;
      ScrollBy(0, key == kKeyPageUp ? -units : units);
      break;
    }
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
      ArrowKey(key);
      break;
    case kKeyDelete:
      // A focused text is deleted first, with its own undo snapshot; the delete-selection command
      // runs either way.
      if (objects_->DeleteFocusedText()) model_.host().TakeUndoSnapshot();
      host_.RunCommand(kCmDeleteSelection);
      break;
    case kKeyM:
    case kKeyR:
      if (IsEditSelecting() && !SetDragActive) {
        selection_->BeginSelectionDrag(kSelectionDragKeyboard);
      }
      break;
    default:
      break;
  }
}

void EditController::EnterKey() {
  // Enter only commits a set drag that is not captured. A changed circuit rebuilds the netlist;
  // otherwise an undo snapshot is taken.
  if (Capture || !SetDragActive) return;
  if (!selection_->CommitMovedSet()) return;
  if (model_.CircuitChanged) {
    BuildNetlist(true);
  } else {
    model_.host().TakeUndoSnapshot();
  }
}

void EditController::EscapeKey() {
  host_.ResetToolState();
  host_.EndZoomMode();
  ZoomMode = 0;
  model_.SampleHoldRequest = false;
  // Cancelling a set drag leaves the tool as it is; the chain is still ended below.
  if (SetDragActive) {
    selection_->CancelSetDrag();
  } else if ((StartNewChain && CurrentTool != kToolOperate1 && CurrentTool != kToolOperate2 &&
              CurrentTool != kToolKnob) ||
             WireMode != kWireModePlain) {
    // With no wire chain under way every tool but the operating ones goes
    // back to the arrow, a part-placing tool included.
    EndWireChain();
    WireMode = kWireModePlain;
    ResetTool();
  }
  // A plain chain ends; its tool stays for the next one.
  EndWireChain();
  Cursor(CurrentTool);
  InvalidateAll();
}

void EditController::ArrowKey(int key) {
  const int dir_x = key == kKeyLeft ? -1 : key == kKeyRight ? 1 : 0;
  const int dir_y = key == kKeyUp ? -1 : key == kKeyDown ? 1 : 0;
  // The key first steps through found items, left and down backwards, right and up forwards; a
  // step taken there ends the key.
  if (host_.StepFoundItem(key == kKeyLeft || key == kKeyDown ? -1 : 1)) return;
  if ((Capture && SetDragActive) || IsPartTool(CurrentTool)) return;
  // With Shift the step is 5 and the scroll is 5·12 = 60; without Shift both are 10.
  const int step = Shift() ? 5 : 10;
  if (IsEditSelecting()) {
    // The keyboard drag may start here, so SetDragActive is read again before moving.
    if (!SetDragActive) selection_->BeginSelectionDrag(kSelectionDragKeyboard);
    if (SetDragActive) MoveSelectionFeedback(dir_x * step, dir_y * step, false);
  } else if (CurrentTool == kToolMove && SetDragActive) {
    // Every second entry of TesterProbeSelected is checked, and the tester window of each selected
    // one is placed again before the set moves.
    for (int s = 0; s < static_cast<int>(model_.TesterProbeSelected.size()); s += 2) {
      if (model_.TesterProbeSelected[static_cast<std::size_t>(s)] == kProbeSelected) {
        host_.PlaceTesterWindow(s, false);
      }
    }
    MoveSelectionFeedback(dir_x * step, dir_y * step, false);
  }
  const int scroll = Shift() ? step * 12 : step;
  if (SetDragActive && CurrentTool != kToolDelete) {
    // A dragged set scrolls the view only when it leaves the client area.
    const EditView view = host_.View();
    const IntRect b = SelectionBounds();
    const IntRect c = SheetRectToClient(b, ScrollOriginInSheet(view.scroll, view.zoom), view.zoom);
    // The view scrolls only when the moved bounds pass the client edge in the key's direction. The
    // left and top edges use 0; the right and bottom edges use a 20-pixel margin.
    const bool beyond = (dir_x < 0 && c.left < 0) || (dir_y < 0 && c.top < 0) ||
                        (dir_x > 0 && c.right > view.client.x - 20) ||
                        (dir_y > 0 && c.bottom > view.client.y - 20);
    if (!beyond) return;
  }
  ScrollBy(dir_x * scroll, dir_y * scroll);
}

void EditController::ScrollBy(int dx, int dy) {
  const EditView view = host_.View();
  const SheetPoint origin = ScrollOriginInSheet(view.scroll, std::max(view.zoom, 1));
  // Already at that edge: nothing.
  if ((dx < 0 && origin.x <= 0) || (dy < 0 && origin.y <= 0)) return;
  host_.ScrollToSheet({std::max(origin.x + dx, 0), std::max(origin.y + dy, 0)});
}

void EditController::EvKeyUp(int key, int modifiers) {
  Modifiers = modifiers;
  if (key == kKeyControl) CtrlHighlight = false;
  // During a capture the key acts at the snapped mouse point. Otherwise it acts at the centre of
  // the selection snapped to the wire grid: bounds 0..40 by 0..20 give (20, 10) before snapping.
  SheetPoint centre = SnappedPoint;
  if (!Capture) {
    const IntRect b = SelectionBounds();
    centre = WireGridPoint({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
  }
  selection_->KeyUpEdit(key, centre);
}

void EditController::EvChar(char32_t ch) {
  if (TextMark.x >= 0 && TextMark.y >= 0) {
    const EditView view = host_.View();
    const int zoom = std::max(view.zoom, 1);
    // TextMark holds client plus scroll; ×10/zoom with half the zoom added rounds to sheet units.
    // At zoom 10, mark x 25 gives (250+5)/10 = 25.
    const SheetPoint at{(TextMark.x * 10 + zoom / 2) / zoom, (TextMark.y * 10 + zoom / 2) / zoom};
    if (objects_->CreateTextAt(at, ch)) model_.Modified = 1;
    // The mark serves one character only; later characters go to TypeCharacter.
    SetTextMark({-1, -1});
    return;
  }
  objects_->TypeCharacter(ch);
}

void EditController::SetTextMark(IntPoint client) {
  // A negative coordinate clears the mark; otherwise the mark stores the scroll-adjusted position
  // that EvChar converts.
  if (client.x < 0 || client.y < 0) {
    TextMark = {-1, -1};
    return;
  }
  const EditView view = host_.View();
  TextMark = {client.x + view.scroll.x, client.y + view.scroll.y};
}

void EditController::CanClose() {
  // A paste still following the mouse is dropped when the window may close.
  if (DragKind != kDragNone) selection_->DropPendingPaste(false);
}

}  // namespace zb
