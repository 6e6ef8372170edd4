// What the current tool would do, drawn while the mouse moves: the placing
// outline, the rubber-band wire, the moving selection; and the edit-mode
// clicks that start a wire at a terminal, pick up a wire end or add a
// junction.
#include <algorithm>

#include "model/net_tracing.h"
#include "model/wires_junctions.h"
#include "schematic/edit_controller.h"
#include "schematic/hit_test.h"
#include "schematic/point_lookup.h"

namespace zb {

namespace {

// Half a frame's side, rounded up to a multiple of 10.
int HalfUp10(int side) { return (side / 2 + 9) / 10 * 10; }

// The first wire, drawn lines left out, passing through the point strictly
// between its ends.
bool ConductorInside(std::span<const WireRecord> wires, SheetPoint p) {
  // Each search resumes after the previous hit, so drawn lines are passed over until a conductor
  // is found.
  for (int i = WireAt(wires, p, 0, false); i >= 0; i = WireAt(wires, p, i + 1, false)) {
    if (!wires[static_cast<std::size_t>(i)].IsDrawnLine()) return true;
  }
  return false;
}

}  // namespace

// Dispatches on the current tool. After GhostReinit the first call records the tool in GhostKind
// and clears the flag, so that setup runs once per tool change.
void EditController::TrackMouseFeedback() {
  const int tool = CurrentTool;
  if (tool == kToolWire) {
    if (GhostReinit) {
      GhostReinit = false;
      GhostKind = tool;
    }
    SnapWireEnd();
    return;
  }
  if (tool == kToolJunction || tool == kToolDelete || tool == kToolSettings) {
    if (GhostReinit) {
      GhostReinit = false;
      GhostKind = tool;
    }
    return;
  }
  if (tool == kToolMove || tool == kToolEdit) {
    if (GhostReinit) {
      GhostReinit = false;
      GhostKind = tool;
      // A single pasted sheet object hangs from the mouse by its middle.
      if (SetDragActive && SelObjects.size() == 1 &&
          (DragKind == kDragPastedSet || DragKind == kDragNewObject)) {
        IntRect& frame = SelObjects.front().rect;
        // The object's middle sits on the mouse. Example: a 45 by 30 frame gives halves 30 and 20,
        // so the offset is {-30,-20}. The frame is hidden before its rect jumps to SnappedPoint
        // and shown after, so no XOR image is left behind.
        DragOffset = {-HalfUp10(frame.Width()), -HalfUp10(frame.Height())};
        ShowObjectFrame(SelObjects.front(), false);
        frame = {SnappedPoint.x, SnappedPoint.y, SnappedPoint.x + frame.Width(),
                 SnappedPoint.y + frame.Height()};
        ShowObjectFrame(SelObjects.front(), true);
      }
    }
    // The edit tool moves the selection only during a drag, and neither tool moves it without
    // SetDragActive.
    if ((tool == kToolEdit && DragKind == kDragNone) || !SetDragActive) return;
    // With DragRawPoint the selection follows the unsnapped mouse.
    const SheetPoint to = DragRawPoint ? MousePoint : SnappedPoint;
    MoveSelectionFeedback(to.x, to.y, true);
    return;
  }
  if (tool == kToolScopeProbe || tool == kToolTesterProbe) {
    // A dragged probe follows the mouse as an outline.
    if (!ScopeProbeDragged && !AnalyzerProbeDragged && !TesterProbeDragged) return;
    // The outline is erased at its old place before ghost_at_ changes, since XOR drawing removes
    // it only at the same spot.
    EraseGhost();
    ghost_at_ = SnappedPoint;
    XorGhost();
    return;
  }
  if (!IsPartTool(tool)) return;
  if (GhostReinit) {
    GhostReinit = false;
    GhostKind = tool;
    EraseGhost();
    ghost_outline_ = BuildGhostOutline();
  }
  // When the outline was already consumed, erasing it again would XOR it back on, so the erase is
  // skipped once.
  if (GhostConsumed) {
    GhostConsumed = false;
  } else {
    EraseGhost();
  }
  ghost_at_ = SnappedPoint;
  XorGhost();
}

void EditController::XorSelection() {
  feedback_.Xor(FeedbackItem::Selection());
  selection_shown_ = !selection_shown_;
}

void EditController::MoveSelectionFeedback(int x, int y, bool absolute) {
  CircuitModel& m = model_;
  // The selection image is hidden before the copies move and XORed back afterwards, so it moves by
  // one erase and one draw.
  if (selection_shown_) XorSelection();
  int dx = x, dy = y;
  // An absolute target is turned into a delta from the first selected part, else the first wire's
  // first end, then the first junction, then the first object's corner. Example: x 200, offset -30
  // and first part at 150 give dx 20. With nothing selected the delta is 0.
  if (absolute) {
    SheetPoint first{x + DragOffset.x, y + DragOffset.y};
    if (m.SelectedPartCount > 0) {
      first = {m.PartCopy[0].x, m.PartCopy[0].y};
    } else if (m.SelectedWireCount > 0) {
      first = {m.WireCopy[0].x1, m.WireCopy[0].y1};
    } else if (m.SelectedJunctionCount > 0) {
      first = {m.JunctionCopy[0].x, m.JunctionCopy[0].y};
    } else if (!SelObjects.empty()) {
      first = {SelObjects.front().rect.left, SelObjects.front().rect.top};
    }
    dx = x + DragOffset.x - first.x;
    dy = y + DragOffset.y - first.y;
  }
  for (int k = 0; k < m.SelectedPartCount; ++k) {
    m.PartCopy[k].x += dx;
    m.PartCopy[k].y += dy;
  }
  for (int k = 0; k < m.SelectedWireCount; ++k) {
    WireRecord& w = m.WireCopy[k];
    w.x1 += dx;
    w.y1 += dy;
    w.x2 += dx;
    w.y2 += dy;
  }
  for (int k = 0; k < m.SelectedJunctionCount; ++k) {
    m.JunctionCopy[k].x += dx;
    m.JunctionCopy[k].y += dy;
  }
  for (SelectedSheetObject& o : SelObjects) {
    ShowObjectFrame(o, false);
    o.rect = {o.rect.left + dx, o.rect.top + dy, o.rect.right + dx, o.rect.bottom + dy};
    ShowObjectFrame(o, true);
  }
  // Only probes in the selected state move, and the loop stops at the shorter of the copy and
  // state arrays.
  auto move_probes = [&](std::span<ProbeSlot> copies, std::span<const std::int32_t> states) {
    for (std::size_t s = 0; s < copies.size() && s < states.size(); ++s) {
      if (states[s] != kProbeSelected) continue;
      copies[s].x += dx;
      copies[s].y += dy;
    }
  };
  move_probes(m.ScopeProbesCopy, m.ScopeProbeSelected);
  move_probes(m.AnalyzerProbesCopy, m.AnalyzerProbeSelected);
  move_probes(m.TesterProbesCopy, m.TesterProbeSelected);
  XorSelection();
  if (RubberBandShown) {
    XorRubberBand();
    RubberBand = {RubberBand.left + dx, RubberBand.top + dy, RubberBand.right + dx,
                  RubberBand.bottom + dy};
    XorRubberBand();
  }
}

void EditController::XorRubberBand() {
  feedback_.Xor(FeedbackItem::RubberBand(RubberBand));
  RubberBandShown = !RubberBandShown;
}

void EditController::EndRubberBand() {
  // Nothing ends while a drag is running or the mouse is not captured.
  if (!RubberBandShown || DragKind != kDragNone || !Capture) return;
  Capture = false;
  XorRubberBand();
  XorContextHeld = false;
  RubberBand = {};
}

void EditController::DrawTextSelection(int n) {
  if (!SetDragActive || n < 0 || n >= static_cast<int>(SelObjects.size())) return;
  ShowObjectFrame(SelObjects[static_cast<std::size_t>(n)], true);
}

void EditController::ShowObjectFrame(SelectedSheetObject& o, bool shown) {
  // A frame_pen of 0 or more means the frame is shown, so repeating the same request does nothing
  // and the XOR stays balanced. The pen chosen when showing is kept for hiding, so the frame is
  // XORed off with the same pen.
  if ((o.frame_pen >= 0) == shown) return;
  if (shown) o.frame_pen = CurrentTool == kToolDelete ? kFramePenDelete : kFramePenSelection;
  feedback_.Xor(FeedbackItem::Frame(o.rect, o.frame_pen));
  if (!shown) o.frame_pen = -1;
}

bool EditController::PickWireStart(SheetPoint point) {
  if (Ctrl() || Shift() || WireMode != kWireModeOverEnd) return false;
  const SheetPoint p = WireGridPoint(point);
  const auto parts = model_.Parts.first(static_cast<std::size_t>(model_.PartCount));
  for (int i = PartNear(parts, p.x, p.y, false); i >= 0;
       i = PartNear(parts, p.x, p.y, false, i + 1)) {
    TerminalList terminals;
    const int n = PartTerminalPoints(model_, parts[static_cast<std::size_t>(i)], terminals);
    for (int k = 0; k < n; ++k) {
      // A terminal must lie exactly at SnappedPoint; the grid point p only selects the candidate
      // parts.
      if (terminals.points[k] != SnappedPoint) continue;
      WireMode = kWireModeFromArrow;
      CurrentTool = kToolWire;
      Cursor(kToolWire);
      GhostReinit = true;
      ChainStart = WirePrev = WireMoving = SnappedPoint;
      StartNewChain = false;
      model_.RubberBandStopped = false;
      return true;
    }
  }
  int index = -1;
  const int end =
      WireEndAt(model_.Wires.first(static_cast<std::size_t>(model_.WireCount)), p.x, p.y, index);
  if (end < 0) return false;
  // The wire is copied before DeleteWire, since deleting it changes the table.
  const WireRecord w = model_.Wires[static_cast<std::size_t>(index)];
  const SheetPoint first{w.x1, w.y1}, second{w.x2, w.y2};
  WireMode = kWireModeRedraw;
  CurrentTool = kToolWire;
  Cursor(kToolWire);
  GhostReinit = true;
  SavedWire = w;
  SavedWireEnds = {first, second};
  // The wire leaves the circuit while it is drawn again; no undo step is
  // taken for the half-done edit.
  model_.UndoEnabled = false;
  DeleteWire(model_, index);
  CheckCollectedPoints();
  model_.Modified = 1;
  model_.CircuitChanged = 1;
  // Grabbing end 0 anchors the chain at the second end and moves the first; grabbing end 1 does
  // the reverse.
  ChainStart = WirePrev = end == 0 ? second : first;
  WireMoving = end == 0 ? first : second;
  StartNewChain = false;
  model_.RubberBandStopped = false;
  // The old wire's bounding box is repainted with a margin of 10.
  Invalidate({std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
              std::max(first.y, second.y)},
             10);
  XorWireSegment();
  return true;
}

bool EditController::AddJunctionOnWire(SheetPoint point) {
  if (Ctrl() || Shift() || WireMode != kWireModeOverWire) return false;
  // The occupancy test uses the raw point, but the junction goes on the wire grid point.
  if (JunctionAt(model_.Junctions.first(static_cast<std::size_t>(model_.JunctionCount)), point.x,
                 point.y) >= 0) {
    return false;
  }
  if (model_.JunctionCount >= kMaxJunctions) return false;
  const SheetPoint p = WireGridPoint(point);
  if (!AddJunction(model_, p)) return false;
  CheckCollectedPoints();
  model_.Modified = 1;
  model_.CircuitChanged = 1;
  Invalidate({p.x, p.y, p.x, p.y}, 10);
  return true;
}

bool EditController::AddJunctionAtPoint(SheetPoint p) {
  PointLinks links;
  CollectPointLinks(model_, links, p.x, p.y, true);
  if (links.junction >= 0 || model_.JunctionCount >= kMaxJunctions) return false;
  const int ends = links.wire_count + links.part_count;
  const bool inside =
      ConductorInside(model_.Wires.first(static_cast<std::size_t>(model_.WireCount)), p);
  // A junction is added where a conductor passes strictly through the point and at least one end
  // meets it, or where no conductor passes and more than two ends meet. Example: three wire ends
  // at a corner get a junction, but two ends do not.
  if (!((inside && ends >= 1) || (!inside && ends > 2))) return false;
  return AddJunction(model_, p);
}

}  // namespace zb
