// The selection set drawn for dragging, its end, and its lists: items added,
// found and taken out, and the drop of a pasted set that was not placed.
#include <algorithm>

#include "model/selection_block.h"
#include "model/signal_file_slots.h"
#include "schematic/edit_controller.h"
#include "schematic/hit_test.h"
#include "schematic/probe_marker_geometry.h"
#include "schematic/selection_editing.h"

namespace zb {

namespace {

// How far the band of a dragged set stands around it.
constexpr int kDragBandMargin = 15;

}  // namespace

// The band becomes the selection bounds widened by kDragBandMargin on every side, and any old band
// is erased first. For example, bounds (100,40,180,90) give the band (85,25,195,105), which is
// stored as both RubberBand and PreviousBand.
void SelectionEditing::BeginSelectionDrag(int mode) {
  CircuitModel& m = c_.Model();
  c_.XorContextHeld = true;
  if (c_.RubberBandShown) c_.XorRubberBand();
  const IntRect b = c_.SelectionBounds();
  c_.RubberBand = c_.PreviousBand = {b.left - kDragBandMargin, b.top - kDragBandMargin,
                                     b.right + kDragBandMargin, b.bottom + kDragBandMargin};
  c_.SelectionOrigin();
  c_.SetDragActive = true;
  m.SelectionActive = true;
  // Only a keyboard drag leaves the mouse uncaptured. A mouse drag and a pasted set both capture
  // it.
  c_.Capture = mode != kSelectionDragKeyboard;
  if (c_.Capture) c_.Host().CaptureMouse(true);
  if (mode == kSelectionDragPasted) {
    c_.PendingState = kPendingFloating;
    c_.DragKind = kDragPastedSet;
    // A pasted set is nowhere in the circuit yet: it shows at once.
    if (!c_.SelectionImageShown()) c_.XorSelection();
  } else {
    c_.PendingState = kPendingPlaced;
    c_.DragKind = kDragMovedSet;
    // The set's area moves with it; a press outside it drops the move.
    c_.XorRubberBand();
  }
  for (SelectedSheetObject& o : c_.SelObjects) c_.ShowObjectFrame(o, true);
  // Grey frames mark the objects left in place by a Ctrl copy; a pasted set has no originals to
  // mark.
  if (c_.DragCopy && mode != kSelectionDragPasted) ShowGreyFrames(true);
  // Probes that belong to the set are hidden while it is dragged; ShowTestersOfSet brings the
  // testers back when the picture is cleared.
  HideProbesOfSet();
  m.host().InvalidateAll(false);
}

void SelectionEditing::EraseSelectionDrawing() {
  // XOR drawing is its own undo, so the picture is drawn again only when it is on screen;
  // otherwise this would draw it back.
  if (c_.SelectionImageShown()) c_.XorSelection();
  c_.Model().SelectionActive = false;
  for (const SelectedSheetObject& o : c_.SelObjects) {
    if (o.object) o.object->EndEdit();
  }
}

void SelectionEditing::EndSelection() {
  CircuitModel& m = c_.Model();
  // A pasted set or new object that is still pending is dropped without restoring the earlier
  // tool. Its objects are deleted before the picture is cleared.
  if (c_.PendingState == kPendingFloating || c_.PendingState == kPendingNewObject) {
    DropPendingPaste(false);
  }
  if (c_.RubberBandShown) c_.XorRubberBand();
  ClearWithPicture();
  c_.Capture = false;
  c_.SetDragActive = false;
  m.SelectionActive = false;
  // All drag and pending state returns to idle, and both the delete pick and the remembered press
  // are forgotten.
  c_.PendingState = kPendingNone;
  c_.DragKind = kDragNone;
  c_.XorContextHeld = false;
  c_.RubberBand = c_.PreviousBand = {};
  picked_ = remembered_ = {};
  shift_range_ = false;
}

void SelectionEditing::InvalidateAfterChange() {
  for (const SelectedSheetObject& o : c_.SelObjects) {
    if (o.object) o.object->EndEdit();
  }
  ClearWithPicture();
}

void SelectionEditing::ClearWithPicture() {
  // The picture and frames are erased before ClearSelection empties the lists they are drawn from.
  if (c_.SelectionImageShown()) c_.XorSelection();
  for (SelectedSheetObject& o : c_.SelObjects) c_.ShowObjectFrame(o, false);
  ShowGreyFrames(false);
  ShowTestersOfSet();
  c_.ClearSelection();
  c_.Model().host().InvalidateAll(false);
}

void SelectionEditing::CancelSetDrag() {
  if (c_.PendingState == kPendingFloating || c_.PendingState == kPendingNewObject) {
    // Passing true restores the tool from before the paste. DropPendingPaste leaves PendingState
    // at kPendingNone, so EndSelection does not drop the set a second time.
    DropPendingPaste(true);
  }
  EndSelection();
}

void SelectionEditing::DropPendingPaste(bool keep_tool) {
  CircuitModel& m = c_.Model();
  // File slots from kPendingFirstGenerator up to 2 * kMaxGenerators are closed only when the host
  // provides SignalFiles. The filter slots below are freed either way.
  if (SignalFileSlots* files = m.host().SignalFiles()) {
    for (int slot = kPendingFirstGenerator; slot < 2 * kMaxGenerators; ++slot)
      files->CloseFile(slot);
  }
  for (int set = kPendingFirstFilter; set < kFilterSlots; ++set) {
    m.FilterCoefs[static_cast<std::size_t>(set)].FreeArrays();
    // Each pending filter set loses its coefficient arrays, and its name is filled with zeros.
    m.FilterNames[static_cast<std::size_t>(set)].fill(0);
  }
  // The set's sheet objects were made for it alone.
  for (SelectedSheetObject& o : c_.SelObjects) {
    c_.ShowObjectFrame(o, false);
    if (o.object) host_->DeleteSheetObject(o.object);
  }
  c_.SelObjects.clear();
  c_.PendingState = kPendingNone;
  c_.DragKind = kDragNone;
  // Without keep_tool the current tool is left as it is.
  if (keep_tool) c_.SetTool(c_.ToolAfterPaste);
}

void SelectionEditing::ShowGreyFrames(bool shown) {
  // The frames drawn last time are XORed off at their remembered rectangles, so they are erased
  // exactly even after the objects moved.
  for (const IntRect& r : grey_frames_) c_.Feedback().Xor(FeedbackItem::Frame(r, kFramePenGrey));
  grey_frames_.clear();
  if (!shown) return;
  // With Ctrl the objects stay where they are: their frames show it.
  for (const SelectedSheetObject& o : c_.SelObjects) {
    if (!o.object) continue;
    // Each frame's rectangle is stored so that the next call can erase this same frame.
    grey_frames_.push_back(o.object->SheetRect());
    c_.Feedback().Xor(FeedbackItem::Frame(grey_frames_.back(), kFramePenGrey));
  }
}

void SelectionEditing::HideProbesOfSet() {
  CircuitModel& m = c_.Model();
  for (std::size_t s = 0; s < m.ScopeProbeSelected.size(); ++s) {
    if (m.ScopeProbeSelected[s] == kProbeSelected) c_.Host().HideProbeMarker(static_cast<int>(s));
  }
  // Tester states are checked at even slots only, and the marker number is offset by
  // kFirstTesterMarker.
  for (std::size_t s = 0; s < m.TesterProbeSelected.size(); s += 2) {
    if (m.TesterProbeSelected[s] != kProbeSelected) continue;
    c_.Host().PlaceTesterWindow(static_cast<int>(s), false);
    c_.Host().HideProbeMarker(kFirstTesterMarker + static_cast<int>(s));
  }
}

void SelectionEditing::ShowTestersOfSet() {
  CircuitModel& m = c_.Model();
  for (std::size_t s = 0; s < m.TesterProbeSelected.size(); s += 2) {
    if (m.TesterProbeSelected[s] == kProbeSelected) {
      // Tester windows are placed again here; no markers are shown.
      c_.Host().PlaceTesterWindow(static_cast<int>(s), true);
    }
  }
}

// --- Lists.

int SelectionEditing::AddToSelection(int kind, int index) {
  CircuitModel& m = c_.Model();
  auto append = [](auto& records, auto& indexes, std::int32_t& count, const auto& record,
                   int source) {
    // Capacity is the smaller of the copy table's size and the index list's size. A full list
    // returns -1. Otherwise the record copy and its source index are stored at position count,
    // which is returned before count grows.
    const auto capacity = static_cast<std::int32_t>(std::min(records.size(), indexes.size()));
    if (count >= capacity) return -1;
    records[static_cast<std::size_t>(count)] = record;
    indexes[static_cast<std::size_t>(count)] = source;
    return count++;
  };
  switch (kind) {
    case kHitJunction:
      // An index outside the table, or an unknown kind, returns -1 and appends nothing. No check
      // for an entry already present is made here.
      if (index < 0 || index >= m.JunctionCount) return -1;
      return append(m.JunctionCopy, m.SelectedJunctions, m.SelectedJunctionCount,
                    m.Junctions[static_cast<std::size_t>(index)], index);
    case kHitWire:
      if (index < 0 || index >= m.WireCount) return -1;
      return append(m.WireCopy, m.SelectedWires, m.SelectedWireCount,
                    m.Wires[static_cast<std::size_t>(index)], index);
    case kHitPart:
      if (index < 0 || index >= m.PartCount) return -1;
      return append(m.PartCopy, m.SelectedParts, m.SelectedPartCount,
                    m.Parts[static_cast<std::size_t>(index)], index);
    default:
      return -1;
  }
}

int SelectionEditing::AddObjectToSelection(SheetObject* object) {
  if (!object) return -1;
  // The object's sheet rectangle is taken as it stands when it is added.
  c_.SelObjects.push_back({object, object->SheetRect()});
  c_.SheetObjects().ShowSelected(object);
  return static_cast<int>(c_.SelObjects.size()) - 1;
}

bool SelectionEditing::FindInSelection(int kind, int index, int& position) const {
  const CircuitModel& m = c_.Model();
  // Only the first count entries are searched, with count clamped as in DeleteSelection. On a
  // miss, position keeps its earlier value.
  auto find = [&](const std::vector<std::int32_t>& list, std::int32_t count) {
    const auto n = static_cast<std::ptrdiff_t>(
        std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(list.size())));
    const auto it = std::find(list.begin(), list.begin() + n, index);
    if (it == list.begin() + n) return false;
    position = static_cast<int>(it - list.begin());
    return true;
  };
  switch (kind) {
    case kHitJunction:
      return find(m.SelectedJunctions, m.SelectedJunctionCount);
    case kHitWire:
      return find(m.SelectedWires, m.SelectedWireCount);
    case kHitPart:
      return find(m.SelectedParts, m.SelectedPartCount);
    default:
      return false;
  }
}

bool SelectionEditing::InSelection(const Item& item, int& position) const {
  // Circuit items are found by table index, while sheet objects are matched by pointer.
  if (item.kind != kHitText) return FindInSelection(item.kind, item.index, position);
  const auto& objects = c_.SelObjects;
  const auto it = std::find_if(objects.begin(), objects.end(), [&](const SelectedSheetObject& o) {
    return o.object == item.object;
  });
  if (it == objects.end()) return false;
  position = static_cast<int>(it - objects.begin());
  return true;
}

void SelectionEditing::RemoveFromSelection(int kind, int position) {
  CircuitModel& m = c_.Model();
  // Later entries move down by one in both the copy array and the index array, so the two stay
  // parallel. For example, with count 4 and position 1, entries 2 and 3 move to 1 and 2, and count
  // becomes 3. An out-of-range position changes nothing.
  auto remove = [position](auto& records, auto& indexes, std::int32_t& count) {
    if (position < 0 || position >= count) return;
    const auto p = static_cast<std::ptrdiff_t>(position);
    std::copy(records.begin() + p + 1, records.begin() + count, records.begin() + p);
    std::copy(indexes.begin() + p + 1, indexes.begin() + count, indexes.begin() + p);
    --count;
  };
  switch (kind) {
    case kHitJunction:
      remove(m.JunctionCopy, m.SelectedJunctions, m.SelectedJunctionCount);
      break;
    case kHitWire:
      remove(m.WireCopy, m.SelectedWires, m.SelectedWireCount);
      break;
    case kHitPart:
      remove(m.PartCopy, m.SelectedParts, m.SelectedPartCount);
      break;
    case kHitText:
      if (position >= 0 && position < static_cast<int>(c_.SelObjects.size())) {
        SelectedSheetObject& o = c_.SelObjects[static_cast<std::size_t>(position)];
        c_.ShowObjectFrame(o, false);
        if (o.object) o.object->EndEdit();
        c_.SelObjects.erase(c_.SelObjects.begin() + position);
      }
      break;
    default:
      break;
  }
  // The window is repainted even when nothing was removed.
  m.host().InvalidateAll(false);
}

}  // namespace zb
