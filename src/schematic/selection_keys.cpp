// The key releases of editing: Shift ends a range, Ctrl the copy's grey
// frames, R turns and M mirrors the selection or the outline being placed.
#include "schematic/edit_controller.h"
#include "schematic/probe_marker_geometry.h"
#include "schematic/selection_editing.h"
#include "schematic/selection_transforms.h"

namespace zb {

void SelectionEditing::KeyUpEdit(int key, SheetPoint centre) {
  CircuitModel& m = c_.Model();
  // Only the move and edit tools turn or mirror the selection set. A part tool turns or mirrors
  // its ghost instead.
  const bool set_tool = c_.CurrentTool == kToolMove || c_.CurrentTool == kToolEdit;
  switch (key) {
    case kKeyShift:
      // Shift ends a range only in edit mode, with nothing pending and a selection active.
      if (c_.IsEditMode() && c_.PendingState == kPendingNone && m.SelectionActive) EndShiftRange();
      break;
    case kKeyControl:
      c_.DragCopy = false;
      // The grey frames of a Ctrl copy are erased during a set drag, except with the delete tool.
      if (c_.SetDragActive && c_.CurrentTool != kToolDelete) ShowGreyFrames(false);
      break;
    case kKeyM:
      if (m.SelectionActive && c_.HasSelection() && set_tool) {
        MirrorSet();
      } else if (IsPartTool(c_.CurrentTool)) {
        c_.GhostMirror = NextGhostMirror(c_.CurrentTool, c_.GhostMirror);
        c_.RedrawGhost();
      }
      break;
    case kKeyR:
      if (m.SelectionActive && c_.HasSelection() && set_tool) {
        TurnSet(centre);
      } else if (IsPartTool(c_.CurrentTool)) {
        c_.GhostRotation = NextGhostRotation(c_.CurrentTool, c_.GhostRotation);
        c_.RedrawGhost();
      }
      break;
    default:
      break;
  }
}

void SelectionEditing::EndShiftRange() {
  if (c_.RubberBandShown) c_.XorRubberBand();
  c_.XorContextHeld = false;
  c_.RubberBand = c_.PreviousBand = {};
  if (!c_.HasSelection()) c_.Model().SelectionActive = false;
  shift_range_ = false;
}

void SelectionEditing::MirrorSet() {
  CircuitModel& m = c_.Model();
  if (c_.SelectionImageShown()) c_.XorSelection();
  // Only the part copies are mirrored, while wires and junctions stay as they are. The circuit
  // itself changes only when the set is committed.
  for (int k = 0; k < m.SelectedPartCount; ++k) MirrorPart(m.PartCopy[static_cast<std::size_t>(k)]);
  // Redrawn whether or not the picture was shown before.
  c_.XorSelection();
}

void SelectionEditing::TurnSet(SheetPoint centre) {
  CircuitModel& m = c_.Model();
  if (c_.SelectionImageShown()) c_.XorSelection();
  // The drag offset turns too, except in sheet object mode.
  if (!sheet_object_mode_) c_.DragOffset = TurnOffset(c_.DragOffset);
  for (SelectedSheetObject& o : c_.SelObjects) {
    // A frame pen of 0 or more means the frame is drawn. The frame is erased, its rectangle turned
    // about the centre, and then shown again only if it was shown before.
    const bool shown = o.frame_pen >= 0;
    c_.ShowObjectFrame(o, false);
    o.rect = TurnRectMiddle(o.rect, centre);
    c_.ShowObjectFrame(o, shown);
  }
  auto turn_probes = [centre](std::span<ProbeSlot> copies, std::span<const std::int32_t> states) {
    // Only slots marked kProbeSelected turn, up to the shorter of the copy and state lists.
    for (std::size_t s = 0; s < copies.size() && s < states.size(); ++s) {
      if (states[s] != kProbeSelected) continue;
      const SheetPoint p = TurnPoint({copies[s].x, copies[s].y}, centre);
      copies[s].x = p.x;
      copies[s].y = p.y;
    }
  };
  turn_probes(m.ScopeProbesCopy, m.ScopeProbeSelected);
  turn_probes(m.AnalyzerProbesCopy, m.AnalyzerProbeSelected);
  turn_probes(m.TesterProbesCopy, m.TesterProbeSelected);
  for (int k = 0; k < m.SelectedPartCount; ++k) {
    PartRecord& copy = m.PartCopy[static_cast<std::size_t>(k)];
    // A switch turned half round is unturned with its ends exchanged: its
    // copy's nets follow, so that they stay at their points. The circuit
    // changes only when the set is put down.
    if (TurnPart(copy, centre)) std::swap(copy.nets[0], copy.nets[1]);
  }
  for (int k = 0; k < m.SelectedWireCount; ++k)
    TurnWire(m.WireCopy[static_cast<std::size_t>(k)], centre);
  for (int k = 0; k < m.SelectedJunctionCount; ++k) {
    JunctionRecord& j = m.JunctionCopy[static_cast<std::size_t>(k)];
    const SheetPoint p = TurnPoint({j.x, j.y}, centre);
    j.x = p.x;
    j.y = p.y;
  }
  c_.XorSelection();
  // After the turn, the tester windows of selected pairs are placed again with false, as
  // HideProbesOfSet leaves them during a drag.
  for (std::size_t s = 0; s < m.TesterProbeSelected.size(); s += 2) {
    if (m.TesterProbeSelected[s] == kProbeSelected) {
      c_.Host().PlaceTesterWindow(static_cast<int>(s), false);
    }
  }
}

}  // namespace zb
