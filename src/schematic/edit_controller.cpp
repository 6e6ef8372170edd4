// The controller's set-up, the mouse point and the tool change.
#include "schematic/edit_controller.h"

#include <algorithm>

#include "model/net_tracing.h"
#include "model/netlist_builder.h"
#include "model/wires_junctions.h"
#include "schematic/hit_test.h"
#include "schematic/point_lookup.h"
#include "schematic/selection_editing.h"
#include "schematic/sheet_coordinates.h"

namespace zb {

EditController::EditController(CircuitModel& model, SelectionSet& selection,
                               const SymbolStore& symbols, EditHost& host, EditFeedback& feedback)
    : SelObjects(selection.objects),
      model_(model),
      set_(selection),
      symbols_(symbols),
      host_(host),
      feedback_(feedback) {
  // The controller's own editor is the default, and SetSelectionEditor(nullptr) returns to it.
  own_selection_ = std::make_unique<SelectionEditing>(*this);
  selection_ = own_selection_.get();
  netlist_builder_ = std::make_unique<NetlistBuilder>(model);
}

EditController::~EditController() = default;

void EditController::SetSelectionEditor(SelectionEditor* editor) {
  selection_ = editor ? editor : own_selection_.get();
}

void EditController::SetSheetObjects(SheetObjectInput* objects) {
  objects_ = objects ? objects : &no_objects_;
}

void EditController::SetPageCommands(PageCommandHost* pages) {
  pages_ = pages ? pages : &no_pages_;
}

void EditController::BuildNetlist(bool snapshot) {
  netlist_builder_->BuildNetlist(snapshot);
  // The host is told only after the build has finished.
  host_.NetlistBuilt(snapshot);
}

// --- Mouse point.

SheetPoint EditController::WireGridPoint(SheetPoint p) { return SnapToFive(p); }

bool EditController::PointMeetsItem(SheetPoint point) const {
  // The spans are cut to the live counts, so spare table entries are never hit-tested.
  if (JunctionAt(model_.Junctions.first(static_cast<std::size_t>(model_.JunctionCount)), point.x,
                 point.y) >= 0) {
    return true;
  }
  return IsOnConnection(model_.Parts.first(static_cast<std::size_t>(model_.PartCount)),
                        model_.Wires.first(static_cast<std::size_t>(model_.WireCount)),
                        model_.host().Geometry(), point);
}

void EditController::TrackMousePoint(IntPoint point, bool client) {
  const EditView view = host_.View();
  const int zoom = std::max(view.zoom, 1);
  SheetPoint p = point;
  if (client) {
    ViewOrigin = ScrollOriginInSheet(view.scroll, zoom);
    // Client pixels become sheet units with rounding. For example, at zoom 20, x = 7 gives (70 +
    // 10) / 20 = 4.
    p = {(point.x * 10 + zoom / 2) / zoom, (point.y * 10 + zoom / 2) / zoom};
  } else {
    ViewOrigin = view.scroll;
  }
  const SheetPoint old = MousePoint;
  MousePoint = {p.x + ViewOrigin.x, p.y + ViewOrigin.y};
  MouseDelta = {MousePoint.x - old.x, MousePoint.y - old.y};
  SnapStep = 10;
  // The finer 5-unit step applies while Shift is held, or when a wire or junction tool's 5-unit
  // point lies on a junction or connection.
  if (Shift() || ((CurrentTool == kToolWire || CurrentTool == kToolJunction) &&
                  PointMeetsItem(WireGridPoint(MousePoint)))) {
    SnapStep = 5;
  }
  const int s = SnapStep;
  // This rounds to the nearest step. With s = 10, x = 123 gives 120 and x = 125 gives 130.
  const SheetPoint snapped{s * ((s / 2 + MousePoint.x) / s), s * ((s / 2 + MousePoint.y) / s)};
  // A 5-unit step moves from the last 5-unit point, a 10-unit step from the
  // last snapped point.
  const SheetPoint from = s == 5 ? GridPoint : SnappedPoint;
  SnappedDelta = {snapped.x - from.x, snapped.y - from.y};
  SnappedPoint = snapped;
  GridPoint = WireGridPoint(MousePoint);
  // The step goes back to 10, so a 5-unit step lasts only for this one computation.
  SnapStep = 10;
}

IntPoint AutoScrollAmount(IntPoint p, IntPoint size, IntPoint last) {
  const int left = 2, top = 2, right = size.x - 2, bottom = size.y - 2;
  const int dx = p.x - last.x, dy = p.y - last.y;
  IntPoint amount{};
  // The view follows only a mouse that keeps going outward (or along the
  // edge), not one that comes back.
  if (p.x >= right && (dx > 0 || (dx == 0 && dy != 0))) amount.x = (p.x - right) / 20 * 10 + 10;
  if (p.x <= left && (dx < 0 || (dx == 0 && dy != 0))) amount.x = -((left - p.x) / 20 * 10 + 10);
  if (p.y >= bottom && (dy > 0 || (dy == 0 && dx != 0))) amount.y = (p.y - bottom) / 20 * 10 + 10;
  if (p.y <= top && (dy < 0 || (dy == 0 && dx != 0))) amount.y = -((top - p.y) / 20 * 10 + 10);
  return amount;
}

// --- Tools.

void EditController::SetTool(int tool, bool keep_tool) {
  // The XOR-drawn drag frame is drawn over itself to erase it before the tool changes.
  if (drag_frame_shown_) {
    feedback_.Xor(FeedbackItem::DragFrame(drag_frame_at_));
    drag_frame_shown_ = false;
  }
  if (CurrentTool == kToolScopeProbe || CurrentTool == kToolTesterProbe) {
    // A hovered probe keeps its tool: only the tool it returns to changes,
    // and only to a tool that can act on the probe's place.
    if (tool >= kToolJunction && tool <= kToolSettings) ReturnTool = tool;
  } else {
    EraseGhost();
    CurrentTool = tool;
    Cursor(tool);
    ToolSetMark = 1;
  }
  GhostReinit = true;
  EndWireChain();
  Capture = false;
  // A pasted set that floats goes first: `keep_tool` may bring back the
  // tool before the paste.
  if (DragKind != kDragNone || PendingState != kPendingNone) {
    // A set that is already placed is kept, and only one still floating is dropped.
    if (PendingState != kPendingPlaced) selection_->DropPendingPaste(keep_tool);
    PendingState = kPendingNone;
    DragKind = kDragNone;
  }
  for (const SelectedSheetObject& o : SelObjects) {
    if (o.object) o.object->EndEdit();
  }
  // A mark of 2 records that the model's selection was active when the tool changed.
  if (model_.SelectionActive) ToolSetMark = 2;
  if (model_.SelectionActive || HasSelection() || selection_shown_ || RubberBandShown) {
    selection_->EndSelection();
    InvalidateAll();
  }
  // The selection is cleared after EndSelection, so the editor still sees the set while ending it.
  ClearSelection();
  host_.CaptureMouse(false);
  XorContextHeld = false;
  host_.TakeFocus();
}

void EditController::SetZoomMode(int direction) {
  // Asking for the current direction again does nothing. Direction 0 restores the tool's own
  // cursor.
  if (direction == ZoomMode) return;
  ZoomMode = direction;
  if (direction == 0) {
    Cursor(CurrentTool);
  } else {
    Cursor(direction > 0 ? kZoomInCursor : kZoomOutCursor);
  }
}

void EditController::ClearSelection() {
  // Object frames are hidden first, while the selected objects are still listed.
  DropSelectedObjects();
  ClearSelectionSet(model_, set_);
  model_.ScopeProbeSelected.fill(0);
  model_.AnalyzerProbeSelected.fill(0);
  model_.TesterProbeSelected.fill(0);
}

void EditController::DropSelectedObjects() {
  for (SelectedSheetObject& o : SelObjects) ShowObjectFrame(o, false);
  SelObjects.clear();
}

void EditController::Invalidate(const IntRect& r, int grow) {
  // The rectangle grows by `grow` on every side before it is invalidated.
  model_.host().InvalidateSheetRect(r.left - grow, r.top - grow, r.right + grow, r.bottom + grow,
                                    true);
}

void EditController::CheckCollectedPoints() {
  std::vector<SheetPoint> points;
  UniquePoints(model_.ChangedPoints, points);
  // The changed points are cleared before the check, so the check starts from a fresh list.
  model_.ChangedPoints.clear();
  CheckConnections(model_, points);
}

// --- Wire chain.

void EditController::XorWireSegment() {
  // A segment without length shows nothing, both when drawn and erased.
  if (WirePrev == WireMoving) return;
  feedback_.Xor(FeedbackItem::Wire(WirePrev, WireMoving));
  // XOR drawing erases itself when repeated, so this flag tracks whether the segment is currently
  // on screen.
  wire_shown_ = !wire_shown_;
}

void EditController::EndWireChain() {
  if (wire_shown_) XorWireSegment();
  wire_shown_ = false;
  // Ending a re-route puts the lifted wire back before the modes are reset.
  if (WireMode == kWireModeRedraw) RestoreLiftedWire();
  if (WireMode == kWireModeFromArrow || WireMode == kWireModeRedraw) WireMode = kWireModePlain;
  StartNewChain = true;
  WirePrev = WireMoving = ChainStart;
}

void EditController::RestoreLiftedWire() {
  // The lifted wire comes back as it was: cancelling a re-route loses nothing.
  WireMode = kWireModePlain;
  model_.UndoEnabled = true;
  // The wire is re-added with its saved record, and junctions are placed at both ends if it goes
  // in. The area is repainted even if the add fails.
  if (AddWire(model_, SavedWireEnds[0], SavedWireEnds[1], &SavedWire)) {
    AddJunctionAtPoint(SavedWireEnds[0]);
    AddJunctionAtPoint(SavedWireEnds[1]);
    CheckCollectedPoints();
    model_.CircuitChanged = 1;
    BuildNetlist(true);
  }
  Invalidate({std::min(SavedWireEnds[0].x, SavedWireEnds[1].x),
              std::min(SavedWireEnds[0].y, SavedWireEnds[1].y),
              std::max(SavedWireEnds[0].x, SavedWireEnds[1].x),
              std::max(SavedWireEnds[0].y, SavedWireEnds[1].y)},
             10);
}

void EditController::SnapWireEnd() {
  if (model_.RubberBandStopped || StartNewChain) return;
  XorWireSegment();
  // A start off the 10-unit grid follows the 5-unit point.
  const SheetPoint candidate{WirePrev.x % 10 == 0 ? SnappedPoint.x : GridPoint.x,
                             WirePrev.y % 10 == 0 ? SnappedPoint.y : GridPoint.y};
  // A zero-length segment takes the axis of the larger movement. For example, from (100,100)
  // toward (130,110) it becomes (130,100).
  if (WirePrev == WireMoving) {
    if (std::abs(WirePrev.x - candidate.x) < std::abs(WirePrev.y - candidate.y)) {
      WireMoving = {WirePrev.x, candidate.y};
    } else {
      WireMoving = {candidate.x, WirePrev.y};
    }
  } else if (WirePrev.x == WireMoving.x) {
    WireMoving.y = candidate.y;
  } else {
    WireMoving.x = candidate.x;
  }
  XorWireSegment();
}

}  // namespace zb
