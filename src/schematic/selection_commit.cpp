// The release of a dragged set: the checks that may refuse it, then the
// move (new places, nets rebuilt) or the copy.
#include <algorithm>

#include "model/moved_selection.h"
#include "model/net_tracing.h"
#include "model/part_kind.h"
#include "model/wires_junctions.h"
#include "schematic/edit_controller.h"
#include "schematic/selection_editing.h"

namespace zb {

namespace {

// The placing area: the sheet less 5 units on the right and at the bottom.
bool InPlacingArea(std::int32_t x, std::int32_t y) {
  // Bounds are exclusive, so x must stay below kSheetWidth - 5.
  return x >= 0 && x < kSheetWidth - 5 && y >= 0 && y < kSheetHeight - 5;
}

bool Listed(const std::vector<std::int32_t>& list, std::int32_t count, int index) {
  // Only the first `count` entries are searched, with the count clamped to the list's size.
  const auto n = static_cast<std::ptrdiff_t>(
      std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(list.size())));
  return std::find(list.begin(), list.begin() + n, index) != list.begin() + n;
}

}  // namespace

std::string_view CommitRefusalText(CommitRefusal refusal) {
  switch (refusal) {
    case CommitRefusal::kPartOutside:
      return kCommitPartOutsideText;
    case CommitRefusal::kTerminalCrowded:
      return kCommitTerminalText;
    case CommitRefusal::kPartOverlap:
      return kCommitOverlapText;
    case CommitRefusal::kJunctionOutside:
      return kCommitJunctionOutsideText;
    case CommitRefusal::kWireOutside:
      return kCommitWireOutsideText;
    // kNone falls through to an empty text.
    case CommitRefusal::kNone:
      break;
  }
  return {};
}

// The checks stop at the first refusal, in this order: sheet objects' top-left corners, each part
// copy (place, crowded terminals, overlap), junction copies, then both ends of every wire copy. A
// junction copy landing on an existing one is not refused; it is flagged in junction_marks for
// CommitMove.
CommitRefusal CheckDragCommit(const CircuitModel& m,
                              const std::vector<SelectedSheetObject>& objects, bool copy,
                              std::vector<bool>& junction_marks) {
  // One flag per selected junction, all false, so a refusal before the junction loop leaves none
  // set.
  junction_marks.assign(static_cast<std::size_t>(std::max(m.SelectedJunctionCount, 0)), false);
  for (const SelectedSheetObject& o : objects) {
    if (!InPlacingArea(o.rect.left, o.rect.top)) return CommitRefusal::kPartOutside;
  }
  for (int k = 0; k < m.SelectedPartCount; ++k) {
    const PartRecord& part = m.PartCopy[static_cast<std::size_t>(k)];
    if (!InPlacingArea(part.x, part.y)) return CommitRefusal::kPartOutside;
    TerminalList terminals;
    const int n = PartTerminalPoints(m, part, terminals);
    for (int t = 0; t < n; ++t) {
      const SheetPoint p = terminals.points[static_cast<std::size_t>(t)];
      // Counts selection copies and unselected parts at the terminal point; more than
      // kMaxTerminalsAtPoint refuses the drag.
      if (CountPartsAtPoint(m, p.x, p.y, kCountSelectionCopies | kCountUnselectedParts) >
          kMaxTerminalsAtPoint) {
        return CommitRefusal::kTerminalCrowded;
      }
    }
    for (int p = 0; p < m.PartCount; ++p) {
      // On a move the selected originals are leaving, so they cannot overlap. On a copy or paste
      // they stay, and meeting one at the same place refuses.
      if (!copy && Listed(m.SelectedParts, m.SelectedPartCount, p)) continue;
      const PartRecord& other = m.Parts[static_cast<std::size_t>(p)];
      if (other.x == part.x && other.y == part.y) return CommitRefusal::kPartOverlap;
    }
  }
  for (int k = 0; k < m.SelectedJunctionCount; ++k) {
    const JunctionRecord& j = m.JunctionCopy[static_cast<std::size_t>(k)];
    if (!InPlacingArea(j.x, j.y)) return CommitRefusal::kJunctionOutside;
    for (int e = 0; e < m.JunctionCount; ++e) {
      if (!copy && Listed(m.SelectedJunctions, m.SelectedJunctionCount, e)) continue;
      const JunctionRecord& other = m.Junctions[static_cast<std::size_t>(e)];
      if (other.x == j.x && other.y == j.y) junction_marks[static_cast<std::size_t>(k)] = true;
    }
  }
  for (int k = 0; k < m.SelectedWireCount; ++k) {
    const WireRecord& w = m.WireCopy[static_cast<std::size_t>(k)];
    if (!InPlacingArea(w.x1, w.y1) || !InPlacingArea(w.x2, w.y2)) {
      return CommitRefusal::kWireOutside;
    }
  }
  return CommitRefusal::kNone;
}

bool SelectionEditing::CommitDrag() {
  CircuitModel& m = c_.Model();
  host_->SetWaitCursor(true);
  const bool floating = c_.PendingState == kPendingFloating;
  const bool new_object = c_.PendingState == kPendingNewObject;
  std::vector<bool> marks;
  // A floating paste is checked as a copy, because no original moves away.
  const CommitRefusal refusal = CheckDragCommit(m, c_.SelObjects, c_.DragCopy || floating, marks);
  // On refusal every object's edit is ended, a pending paste or new object is dropped, and the
  // selection ends. The wait cursor is cleared on this path too before returning false.
  if (refusal != CommitRefusal::kNone) {
    m.host().ShowMessage(CommitRefusalText(refusal), kCommitCaption);
    for (const SelectedSheetObject& o : c_.SelObjects) {
      if (o.object) o.object->EndEdit();
    }
    if (floating || new_object) DropPendingPaste(true);
    EndSelection();
    host_->SetWaitCursor(false);
    return false;
  }
  // Only parts, wires or junctions set CircuitChanged; sheet objects alone set Modified only.
  const bool items = m.SelectedPartCount + m.SelectedWireCount + m.SelectedJunctionCount > 0;
  SheetObject* placed = nullptr;
  if (new_object) {
    // The object made for the placing is the one placed, not a copy of it,
    // so that it does not count twice against its kind's limit.
    MoveSheetObjects();
    if (!c_.SelObjects.empty()) placed = c_.SelObjects.front().object;
    // A graph box picks its part once it stands on the sheet.
    for (const SelectedSheetObject& o : c_.SelObjects) {
      if (o.object && o.object->WindowId() == kKindGraph) o.object->Relayout();
    }
    c_.SelObjects.clear();
    c_.PendingState = kPendingNone;
  } else if (floating) {
    CommitPastedSet(kCommitPasted);
    DropPendingPaste(true);
  } else {
    // Moves and copies of existing items write the copy buffer with kCopyBufferMoved before
    // committing.
    host_->WriteCopyBuffer(kCopyBufferMoved);
    if (c_.DragCopy) {
      CommitPastedSet(kCommitCopy);
    } else {
      // Objects are placed first, then parts, wires and junctions with their nets, then the
      // probes.
      MoveSheetObjects();
      CommitMove(marks);
      MoveProbes();
    }
  }
  m.Modified = 1;
  if (items) m.CircuitChanged = 1;
  EndSelection();
  // Nothing of the netlist changed: the new object is its own undo step.
  if (new_object) m.host().TakeUndoSnapshot();
  host_->SetWaitCursor(false);
  // Typing into the placed object starts only after the selection ends, the undo snapshot is taken
  // and the wait cursor is cleared.
  if (placed) placed->BeginTyping();
  return true;
}

void SelectionEditing::MoveSheetObjects() {
  for (SelectedSheetObject& o : c_.SelObjects) {
    // Every frame is hidden, including entries without an object.
    c_.ShowObjectFrame(o, false);
    if (!o.object) continue;
    o.object->SetSheetRect(o.rect);
    o.object->EndEdit();
  }
}

void SelectionEditing::CommitMove(const std::vector<bool>& junction_marks) {
  CircuitModel& m = c_.Model();
  MoveBuffers moved;
  for (int k = 0; k < m.SelectedPartCount; ++k) {
    moved.parts.push_back(m.SelectedParts[static_cast<std::size_t>(k)]);
    moved.part_records.push_back(m.PartCopy[static_cast<std::size_t>(k)]);
  }
  for (int k = 0; k < m.SelectedWireCount; ++k) {
    moved.wires.push_back(m.SelectedWires[static_cast<std::size_t>(k)]);
    moved.wire_records.push_back(m.WireCopy[static_cast<std::size_t>(k)]);
  }
  for (int k = 0; k < m.SelectedJunctionCount; ++k) {
    const std::int32_t index = m.SelectedJunctions[static_cast<std::size_t>(k)];
    // The size check keeps a marks vector shorter than the junction count from being read past its
    // end.
    const bool drop = static_cast<std::size_t>(k) < junction_marks.size() &&
                      junction_marks[static_cast<std::size_t>(k)];
    // A junction landing on an unselected one is passed with kDeleteJunctionMark added to its
    // index.
    moved.junctions.push_back(drop ? index + kDeleteJunctionMark : index);
    moved.junction_records.push_back(m.JunctionCopy[static_cast<std::size_t>(k)]);
  }
  std::vector<SheetPoint> points;
  // When everything is selected, CommitMovedParts stores the records and every part's terminals
  // are checked. Otherwise RebuildNets supplies the changed points to check.
  if (m.SelectedPartCount == m.PartCount && m.SelectedWireCount == m.WireCount &&
      m.SelectedJunctionCount == m.JunctionCount) {
    // Everything moves together: only turned or mirrored parts can meet
    // something new, at their terminals.
    CommitMovedParts(m, moved);
    for (int p = 0; p < m.PartCount; ++p) {
      TerminalList terminals;
      const int n = PartTerminalPoints(m, m.Parts[static_cast<std::size_t>(p)], terminals);
      points.insert(points.end(), terminals.points.begin(), terminals.points.begin() + n);
    }
  } else {
    RebuildNets(m, moved);
    points = m.ChangedPoints;
  }
  // Cleared after its points were taken, so the next edit starts with an empty list.
  m.ChangedPoints.clear();
  CheckConnections(m, points);
}

void SelectionEditing::MoveProbes() {
  CircuitModel& m = c_.Model();
  auto take = [](std::span<ProbeSlot> slots, std::span<const ProbeSlot> copies,
                 std::span<const std::int32_t> states) {
    // Each position is copied only for slots marked kProbeSelected, up to the shortest of the
    // three spans.
    for (std::size_t s = 0; s < slots.size() && s < copies.size() && s < states.size(); ++s) {
      if (states[s] != kProbeSelected) continue;
      slots[s].x = copies[s].x;
      slots[s].y = copies[s].y;
    }
  };
  take(m.ScopeProbes, m.ScopeProbesCopy, m.ScopeProbeSelected);
  take(m.AnalyzerProbes, m.AnalyzerProbesCopy, m.AnalyzerProbeSelected);
  take(m.TesterProbes, m.TesterProbesCopy, m.TesterProbeSelected);
  // A tester's window stands beside its plus probe (EndSelection shows it).
}

}  // namespace zb
