// The schematic window's view and editing commands: zooms and zoom mode,
// the standard zoom, the instrument windows shown, hidden and drawn, undo
// and redo, tools, group codes, background colour, junction size and the
// placing of sheet objects, with their enabled states and check marks.
#include <QColorDialog>

#include "model/limits.h"
#include "model/part_kind.h"
#include "platform/message_box.h"
#include "schematic/circuit_commands.h"
#include "schematic/edit_command_rules.h"
#include "schematic/fixed_messages.h"
#include "schematic/selection_editing.h"
#include "schematic/sheet_coordinates.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/focused_text_field.h"
#include "schematic/ui/instrument_face_drawing.h"
#include "schematic/ui/qt_circuit_painter.h"

namespace zb {

namespace {

// False for a null window, for a window that is not a sheet object, and for any kind other than
// text box or answer box; FocusChanged uses it to spot typing that has just ended.
bool IsTextObject(const SheetObjectWindow* window) {
  return window && window->IsSheetObject() &&
         (window->WindowId() == kKindTextBox || window->WindowId() == kKindAnswerBox);
}

QColor StandardColorChooser(const QColor& current, QWidget* parent) {
  // The chooser's custom colours are the window's user colours.
  return QColorDialog::getColor(current, parent, QString(), QColorDialog::DontUseNativeDialog);
}

}  // namespace

// Returns true when the command was handled and false to let other handlers try it. Commands that
// name a fixed zoom are caught first by ZoomOfCommand, so they never reach the switch, and the
// zoom they ask for is clamped before use.
bool TCircuitWin::EvViewEditCommand(int command) {
  if (const std::optional<int> zoom = ZoomOfCommand(command, StandardZoom)) {
    Zoom(ClampStoredZoom(*zoom));
    return true;
  }
  switch (command) {
    case kCmZoomIn:
      // zoom_direction_ is 1 for zooming in, -1 for zooming out and 0 for no zoom mode;
      // ViewEditCommandChecked reads the same values for the check marks.
      SetZoomMode(1);
      return true;
    case kCmZoomOut:
      SetZoomMode(-1);
      return true;
    case kCmZoomEnd:
      SetZoomMode(0);
      return true;
    case kCmZoomLarger:
    case kCmZoomSmaller:
      // With a selection Ctrl and the arrow move it, as the arrow keys do.
      if (edit_->HasSelection()) {
        edit_->EvKeyDown(command == kCmZoomLarger ? kKeyUp : kKeyDown, 1, GetModifierKeys());
      } else {
        ZoomStep(command == kCmZoomLarger ? 1 : -1);
      }
      return true;
    case kCmZoomModeToggle:
      // Toggling leaves zoom mode when it is on. Otherwise it first cancels a drag in progress, or
      // falls back to the edit tool when no drag is active, and then enters zoom-in mode.
      if (zoom_direction_ != 0) {
        SetZoomMode(0);
      } else {
        if (edit_->SetDragActive) {
          edit_->Selection().CancelSetDrag();
        } else {
          edit_->SetTool(kToolEdit);
        }
        SetZoomMode(1);
      }
      return true;
    case kCmSetStandardZoom:
      // The current zoom becomes the standard zoom after clamping, and the status line is
      // refreshed so it shows the new value at once.
      StandardZoom = ClampStoredZoom(zoom_);
      ShowZoomAndNodeStatus();
      return true;
    case kCmResetStandardZoom:
      StandardZoom = kDefaultZoom;
      ShowZoomAndNodeStatus();
      return true;
    case kCmShowHideScopes:
      CmShowHideScopes();
      return true;
    case kCmToggleFlag789:
      flag_789_ = !flag_789_;
      Redraw();
      return true;
    case kCmRedraw:
      Redraw();
      return true;
    case kCmNewText:
      CmNewText();
      return true;
    case kCmTextMode:
      BeginPlaceSheetObject(kKindTextBox);
      return true;
    case kCmRotate:
    case kCmPolarity: {
      // The key pressed and released, as the keyboard would.
      const int key = command == kCmRotate ? kKeyR : kKeyM;
      edit_->EvKeyDown(key, 1, 0);
      edit_->EvKeyUp(key, 0);
      return true;
    }
    case kCmJunctionSize:
      // Any value other than 0 turns into 0, so a stray value such as 2 ends up as 0 rather than
      // 1.
      display_size_flag_ = display_size_flag_ == 0 ? 1 : 0;
      Redraw();
      return true;
    case kCmBackColor:
      CmBackColor();
      return true;
    case kCmReleaseGroupCode:
      CmGroupCode(false);
      return true;
    case kCmGroupCode:
      CmGroupCode(true);
      return true;
    case kCmUndo:
      CmUndo();
      return true;
    case kCmRedo:
      CmRedo();
      return true;
    case kCmResetTool:
      // reset_tool_state is an optional frame callback and runs only when it is set; the tool
      // becomes the edit tool either way.
      if (frame_services_.reset_tool_state) frame_services_.reset_tool_state();
      edit_->SetTool(kToolEdit);
      return true;
    case kCmAnalysisReset:
      // This only raises the rebuild request on the analysis object; nothing is rebuilt here.
      cir_analysis_->RebuildRequest = 1;
      return true;
    case kCmWireTool:
      edit_->SetTool(kToolWire);
      return true;
    case kCmJunctionTool:
      edit_->SetTool(kToolJunction);
      return true;
    // kCmNothing is consumed as handled, yet ViewEditCommandEnable reports it as disabled.
    case kCmNothing:
      return true;
    default:
      return false;
  }
}

std::optional<bool> TCircuitWin::ViewEditCommandChecked(int command) const {
  // A fixed-zoom command is checked exactly when the current zoom equals its zoom. Commands
  // without a check mark give std::nullopt.
  if (const std::optional<int> zoom = ZoomOfCommand(command, StandardZoom)) return zoom_ == *zoom;
  switch (command) {
    case kCmZoomIn:
      return zoom_direction_ == 1;
    case kCmZoomOut:
      return zoom_direction_ == -1;
    case kCmZoomModeToggle:
      return zoom_direction_ != 0;
    case kCmToggleFlag789:
      return flag_789_;
    default:
      return std::nullopt;
  }
}

std::optional<CommandState> TCircuitWin::ViewEditCommandEnable(int command) const {
  // Any command with a check mark is always enabled and carries that mark. So zoom in, zoom out,
  // the zoom mode toggle, kCmToggleFlag789 and the fixed zooms never reach the switch.
  if (const std::optional<bool> checked = ViewEditCommandChecked(command)) {
    return CommandState{true, checked};
  }
  switch (command) {
    case kCmNewText:
    case kCmTextMode:
      // Text boxes and answer boxes share one limit: if kMaxTextObjects were 20, then 12 text
      // boxes plus 8 answer boxes would disable both commands.
      return CommandState{
          editing_->CountSheetObjects(kKindTextBox) + editing_->CountSheetObjects(kKindAnswerBox) <
              kMaxTextObjects,
          {}};
    case kCmUndo:
      // While a text field has focus, undo and redo are enabled by that field's own history, not
      // by the circuit's undo stack.
      if (const QWidget* field = FocusedTextField(*this)) {
        return CommandState{CanUndoTextField(*field), {}};
      }
      return CommandState{undo_->CanUndo(), {}};
    case kCmRedo:
      if (const QWidget* field = FocusedTextField(*this)) {
        return CommandState{CanRedoTextField(*field), {}};
      }
      return CommandState{undo_->CanRedo(), {}};
    case kCmNothing:
      return CommandState{false, {}};
    case kCmZoomEnd:
    case kCmZoomLarger:
    case kCmZoomSmaller:
    case kCmSetStandardZoom:
    case kCmResetStandardZoom:
    case kCmShowHideScopes:
    case kCmRedraw:
    case kCmRotate:
    case kCmPolarity:
    case kCmJunctionSize:
    case kCmBackColor:
    case kCmReleaseGroupCode:
    case kCmGroupCode:
    case kCmResetTool:
    case kCmAnalysisReset:
    case kCmWireTool:
    case kCmJunctionTool:
      return CommandState{true, {}};
    default:
      return std::nullopt;
  }
}

// --- Zoom.

void TCircuitWin::ZoomStep(int direction) {
  // The wanted direction is set only for the call to Zoom(-1), and the saved direction is put back
  // afterwards. A single step therefore neither turns zoom mode on nor changes its direction.
  const int saved = zoom_direction_;
  zoom_direction_ = direction;
  Zoom(-1);
  zoom_direction_ = saved;
}

// --- Instruments.

void TCircuitWin::CmShowHideScopes() {
  for (InstrumentKind kind : {InstrumentKind::kScope, InstrumentKind::kAnalyzer}) {
    for (TBaseZolveryWindow* window : WindowTable(kind)) {
      // Each scope and analyzer window is flipped on its own: hidden ones are shown and shown ones
      // are hidden, so a mixed set stays mixed, only inverted. Null slots are skipped.
      if (window) window->setVisible(window->isHidden());
    }
  }
}

// For scopes and analyzers, InstrumentMaskOutcome decides each window's show or hide and its
// button state. Those states are folded into one state per kind for the frame's button. Testers
// are shown exactly when their mask bit is set. Sheet objects change only when
// SheetObjectShownByMask gives a value for their display number.
void TCircuitWin::ShowInstrumentsByMask(int mask, int keep_mask, bool keep_shown) {
  const auto set_state = [this](int command, std::optional<int> state) {
    // The frame button is updated only when some state came out and the frame supplied
    // set_instrument_button.
    if (state && frame_services_.set_instrument_button) {
      frame_services_.set_instrument_button(command, *state);
    }
  };
  for (InstrumentKind kind : {InstrumentKind::kScope, InstrumentKind::kAnalyzer}) {
    std::optional<int> state;
    const std::span<TBaseZolveryWindow*> table = WindowTable(kind);
    for (int n = 0; n < static_cast<int>(table.size()); ++n) {
      TBaseZolveryWindow* window = table[static_cast<std::size_t>(n)];
      const MaskOutcome out = InstrumentMaskOutcome(InstrumentMaskBit(kind, n), mask, keep_mask,
                                                    window != nullptr, keep_shown);
      if (window && out.visibility == MaskVisibility::kShow) window->show();
      if (window && out.visibility == MaskVisibility::kHide) window->hide();
      // The first slot's outcome starts the fold; each later slot is combined with the result so
      // far.
      state = n == 0 ? out.state : CombineInstrumentStates(state, out.state);
    }
    set_state(kind == InstrumentKind::kScope ? kCmOscilloscope : kCmAnalyzer, state);
  }
  for (int n = 0; n < kTesters; ++n) {
    if (TBaseZolveryWindow* tester = TesterWindows[static_cast<std::size_t>(n)]) {
      tester->setVisible((mask & InstrumentMaskBit(InstrumentKind::kTester, n)) != 0);
    }
  }
  for (SheetObjectWindow* object : book_.SheetObjects()) {
    if (const std::optional<bool> shown = SheetObjectShownByMask(object->DisplayNumber(), mask)) {
      object->ShowByDisplayNumber(*shown);
    }
  }
}

// Walks model_->ZOrder from the entry at GetCount() - 1 through GetPrev until it yields null,
// drawing each visible scope or analyzer face, so later faces cover earlier ones. The print
// palette is switched on only for screen pictures from a grey bitmap that has a palette callback,
// and it is switched off again at the end.
void TCircuitWin::DrawInstruments(QPainter& painter, bool print) {
  const bool print_colours = !print && bitmap_grey_ && print_palette_;
  if (print_colours) print_palette_(true);
  // The zoom is held at 1 or more, so the divisions by screen_zoom below can never divide by zero.
  const int screen_zoom = std::max(zoom_, 1);
  const IntPoint scroll = GetScrollOrigin(true);
  ZOrderMng& order = model_->ZOrder;
  for (void* key = order.GetPrev(order.GetCount() - 1); key; key = order.GetPrev(-1)) {
    InstrumentKind kind;
    int number;
    // Keys that name no instrument are skipped, and so are testers, windows that cannot draw a
    // face, and hidden windows.
    if (!IdentifyInstrument(key, kind, number) || kind == InstrumentKind::kTester) continue;
    TBaseZolveryWindow* window = InstrumentWindow(kind, number);
    auto* face = dynamic_cast<InstrumentFaceDrawing*>(window);
    if (!face || window->isHidden()) continue;
    // The client area's place in the drawing area, whether the window is a
    // child of it or a window of its own.
    const QPoint client = viewport()->mapFromGlobal(window->mapToGlobal(QPoint(0, 0)));
    const IntPoint size{window->width(), window->height()};
    const IntPoint at =
        InstrumentFaceOrigin({{client.x(), client.y()}, size, size}, scroll, screen_zoom);
    // The face's origin lies the panel offset into the window (the window
    // shows face point p at p - offset); the floating panels stand beside
    // the window's client area.
    const QPoint offset = face->PanelOffset();
    painter.save();
    painter.translate(at.x, at.y);
    if (print_colours) window->TakeDrawingObjects();
    // The face draws in printing mode for the picture, and its earlier printing flag is restored
    // once it is done.
    const bool was_printing = face->Printing();
    face->SetPrinting(true);
    const double own_zoom = face->FaceZoom();
    // The face is scaled to the sheet's scale. A face zoom of 10 at a screen zoom of 20 is set to
    // 10 * 10 / 20 = 5, which is half size.
    window->SetZoom(own_zoom * 10.0 / screen_zoom, false, false);
    painter.save();
    // The panel offset shrinks by the same factor: an offset of (40, 20) at a screen zoom of 20
    // moves the painter by (-20, -10).
    painter.translate(-offset.x() * 10.0 / screen_zoom, -offset.y() * 10.0 / screen_zoom);
    face->DrawFace(painter);
    painter.restore();
    // Distances on the screen shrink by 10 / zoom onto the sheet.
    face->DrawPanelsForPrint(painter, screen_zoom);
    // The face's own scale comes back before its printing ends.
    window->SetZoom(own_zoom, false, false);
    face->SetPrinting(was_printing);
    painter.restore();
  }
  if (print_colours) print_palette_(false);
}

QImage TCircuitWin::CircuitPicture(const IntRect& sheet_rect) {
  // The sheet is rendered at the default zoom for the clipboard, with print_grey_ passed through.
  // The instruments are then drawn over it as a screen picture, not a print.
  QImage image = RenderSheet(sheet_rect, kDefaultZoom, PaintMode::kClipboard, print_grey_);
  QPainter painter(&image);
  // At zoom 10 a pixel is a sheet unit; the picture starts one unit in.
  painter.translate(-(sheet_rect.left + 1), -(sheet_rect.top + 1));
  DrawInstruments(painter, false);
  return image;
}

// --- Sheet objects.

void TCircuitWin::BeginPlaceSheetObject(std::int32_t kind) {
  // Hitting the text limit shows a message. Any outcome other than kAllowed returns without
  // creating anything.
  const SheetObjectLimit limit = CheckSheetObjectLimit(
      kind, [this](std::int32_t k) { return editing_->CountSheetObjects(k); });
  if (limit == SheetObjectLimit::kTextLimit) ShowTextLimitMessage(OwnerWindow());
  if (limit != SheetObjectLimit::kAllowed) return;
  if (frame_services_.reset_tool_state) frame_services_.reset_tool_state();
  edit_->SetTool(kToolEdit);
  edit_->ToolAfterPaste = kToolEdit;
  // Creation may fail and return null; by then only the tool state has changed.
  SheetObject* object = undo_host_->CreateSheetObject(kind);
  if (!object) return;
  // Made out of sight at its own size; the first mouse move brings it under
  // the pointer.
  const IntRect own = object->SheetRect();
  object->SetSheetRect({0, -1000, own.Width(), -1000 + own.Height()});
  const IntRect rect = object->SheetRect();
  // The selection is replaced by the new object alone, with its parked rect and -1 as its index.
  selection_.objects.assign(1, SelectedSheetObject{object, rect, -1});
  const SheetPoint at = edit_->SnappedPoint;
  // The rubber band starts as a zero-size box at the snapped point. Together with the flags below,
  // this puts the editor into dragging a new object and marks the model's selection as active.
  edit_->RubberBand = edit_->PreviousBand = {at.x, at.y, at.x, at.y};
  edit_->SetDragActive = true;
  edit_->DragKind = kDragNewObject;
  edit_->PendingState = kPendingNewObject;
  model_->SelectionActive = true;
  edit_->GhostReinit = true;
}

void TCircuitWin::CmNewText() {
  // The same combined count as in ViewEditCommandEnable. At or above the limit, a message is shown
  // and nothing is created.
  if (editing_->CountSheetObjects(kKindTextBox) + editing_->CountSheetObjects(kKindAnswerBox) >=
      kMaxTextObjects) {
    ShowTextLimitMessage(OwnerWindow());
    return;
  }
  SheetObject* object = undo_host_->CreateSheetObject(kKindTextBox);
  if (!object) return;
  const IntRect own = object->SheetRect();
  // The box keeps its own size, with its top-left corner at MousePoint, and typing starts in it at
  // once. No undo snapshot is taken here: FocusChanged takes one when the focus leaves a text
  // object.
  object->SetSheetRect(
      {MousePoint.x, MousePoint.y, MousePoint.x + own.Width(), MousePoint.y + own.Height()});
  object->EndEdit();
  object->BeginTyping();
  model_->Modified = 1;
}

// --- Group codes and background colour.

void TCircuitWin::CmGroupCode(bool set) {
  // With no free code, a message is shown and the selection is still ended. With too many members,
  // the selection is kept. Only success marks the model as modified and takes an undo snapshot.
  switch (ApplyGroupCode(*model_, set)) {
    case GroupCodeResult::kNoFreeCode:
      platform::MessageBox(OwnerWindow(), NoFreeGroupCodeText(), kGroupCodeCaption,
                           platform::kMbOk);
      break;
    case GroupCodeResult::kTooManySwitches:
      platform::MessageBox(OwnerWindow(), TooManyGroupMembersText(), kGroupCodeCaption,
                           platform::kMbOk);
      // The selection stays for the user to make smaller.
      return;
    case GroupCodeResult::kDone:
      // The circuit's texts changed: it asks to be saved and can be undone.
      model_->Modified = 1;
      TakeUndoSnapshot();
      break;
  }
  edit_->Selection().EndSelection();
  Redraw();
}

void TCircuitWin::CmBackColor() {
  // An injected chooser is used when one is set; otherwise the standard non-native dialog is used.
  const ColorChooser& choose = color_chooser_ ? color_chooser_ : StandardColorChooser;
  const QColor chosen = choose(ToQColor(background_), this);
  // A cancelled dialog gives an invalid colour and leaves the background as it was.
  if (!chosen.isValid()) return;
  ChangeBackColor(RgbColor(chosen.red(), chosen.green(), chosen.blue()));
}

// --- Undo and redo.

// With a text focused, undo and redo are its typing's, not the circuit's.
void TCircuitWin::CmUndo() {
  if (QWidget* field = FocusedTextField(*this)) {
    RunTextFieldCommand(*field, TextFieldCommand::kUndo);
    return;
  }
  // AfterUndoStep runs even when nothing was restored, so the selected sheet objects are still
  // refreshed and cleared.
  AfterUndoStep(undo_->Undo());
}

void TCircuitWin::CmRedo() {
  if (QWidget* field = FocusedTextField(*this)) {
    RunTextFieldCommand(*field, TextFieldCommand::kRedo);
    return;
  }
  AfterUndoStep(undo_->Redo());
}

// When a state was restored, it marks the circuit as changed, asks every analysing window to reset
// and repaints what moved. It then clears the selection counts and rebuilds the netlist. In every
// case, it refreshes and clears the selected sheet objects and redraws the sheet.
void TCircuitWin::AfterUndoStep(bool restored) {
  CircuitModel& m = *model_;
  if (restored) {
    m.CircuitChanged = 1;
    // A step that moved restarts every analysing window.
    m.AnalysisResetBits = -1;
    const bool items =
        m.SelectedPartCount > 0 || m.SelectedWireCount > 0 || m.SelectedJunctionCount > 0;
    if (selection_.repaint_all) {
      Redraw();
    } else if (items) {
      const IntRect b = SelectionBounds(m, selection_, sheet_width_, sheet_height_);
      // The selection bounds are widened by 100 units on each side: bounds from (200, 300) to
      // (400, 500) repaint from (100, 200) to (500, 600).
      InvalidateSheetRect(b.left - 100, b.top - 100, b.right + 100, b.bottom + 100, true);
    }
    if (m.SelectedPartCount > 0) {
      // Graphs show the parts that came back; they are not part of the set.
      // A box whose record came back shows what the record names: an emptied
      // box has nothing else to find its part by.
      for (SheetObject* object : undo_host_->CollectSheetObjects()) {
        if (object->WindowId() != kKindGraph) continue;
        // erase_if returns how many entries it removed. A graph that was in the selection is
        // dropped from it and refreshed; any other graph redraws its traces through
        // RefreshGraph(-1).
        if (std::erase_if(selection_.objects,
                          [object](const SelectedSheetObject& o) { return o.object == object; })) {
          object->Refresh();
        } else if (auto* graph = dynamic_cast<SheetObjectWindow*>(object)) {
          graph->RefreshGraph(-1);
        }
      }
    }
    // The counts are cleared before BuildNetlist(1), so the netlist build sees no selected items.
    m.SelectedPartCount = m.SelectedWireCount = m.SelectedJunctionCount = 0;
    BuildNetlist(1);
  }
  // Live objects refresh themselves. For an entry whose object is gone, its rect plus 1 unit on
  // each side is repainted, but only when the rect has positive width and height.
  for (const SelectedSheetObject& o : selection_.objects) {
    if (o.object) {
      o.object->Refresh();
    } else if (o.rect.right > o.rect.left && o.rect.bottom > o.rect.top) {
      InvalidateSheetRect(o.rect.left - 1, o.rect.top - 1, o.rect.right + 1, o.rect.bottom + 1,
                          true);
    }
  }
  selection_.objects.clear();
  selection_.repaint_all = false;
  Redraw();
}

// Acts only when the focus arrives at the window or its viewport. It climbs from the widget that
// lost focus up to this window, and if any widget on the way is a text object, it takes one undo
// snapshot for the text typed there.
void TCircuitWin::FocusChanged(QWidget* old_focus, QWidget* new_focus) {
  if (new_focus != this && new_focus != viewport()) return;
  for (QWidget* w = old_focus; w && w != this; w = w->parentWidget()) {
    if (IsTextObject(dynamic_cast<SheetObjectWindow*>(w))) {
      TakeUndoSnapshot();
      return;
    }
  }
}

}  // namespace zb
