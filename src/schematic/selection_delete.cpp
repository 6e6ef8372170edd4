// Deleting the selection set, or the one item the delete tool picked.
#include <algorithm>

#include "model/net_tracing.h"
#include "model/part_deletion.h"
#include "model/wires_junctions.h"
#include "schematic/edit_controller.h"
#include "schematic/hit_test.h"
#include "schematic/retrace_collected.h"
#include "schematic/selection_editing.h"

namespace zb {

namespace {

// A junction goes; the two straight wires it joined become one again.
void DeleteJunctionMerging(CircuitModel& m, int index) {
  // An index outside the junction table deletes nothing and records no changed point.
  if (index < 0 || index >= m.JunctionCount) return;
  // The record is copied by value before the delete so that its coordinates can still be read once
  // the table entry is gone.
  const JunctionRecord j = m.Junctions[static_cast<std::size_t>(index)];
  DeleteJunction(m, index);
  // The point goes into ChangedPoints so that the later retrace covers the nets that met there.
  AppendChangedPoint(m, {j.x, j.y});
  MergeWires(m, j.x, j.y);
}

// Deletes the listed items one by one; an index above a deleted one moves
// down with its item.
template <class Delete>
void DeleteListed(std::vector<std::int32_t> indexes, Delete&& remove) {
  // The vector is taken by value, so the caller's list is not changed by the adjustments below.
  // Negative entries are skipped.
  for (std::size_t k = 0; k < indexes.size(); ++k) {
    const std::int32_t index = indexes[k];
    if (index < 0) continue;
    remove(index);
    // Later entries above the removed index drop by one so that they keep naming the same item.
    // For example, {2,5,3} deletes 2, leaving {_,4,2}. It then deletes 4 (the item that was 5),
    // and 2 is not above 4, so it stays 2 for the item that was 3.
    for (std::size_t l = k + 1; l < indexes.size(); ++l) {
      if (indexes[l] > index) --indexes[l];
    }
  }
}

}  // namespace

void SelectionEditing::DeleteSelection(bool save_copy) {
  CircuitModel& m = c_.Model();
  // The copy buffer is written first, while the lists and tables still hold the whole set.
  if (save_copy) host_->WriteCopyBuffer(kCopyBufferDeleted);
  // The inverted picture is erased while the lists it is drawn from are still filled.
  if (c_.SelectionImageShown()) c_.XorSelection();
  for (SelectedSheetObject& o : c_.SelObjects) {
    c_.ShowObjectFrame(o, false);
    if (o.object) host_->DeleteSheetObject(o.object);
  }
  c_.SelObjects.clear();
  // A list's count is clamped to 0 through the vector's size. A negative count gives an empty
  // list, and a count past the capacity stops at the vector's end.
  auto list = [](const std::vector<std::int32_t>& v, std::int32_t count) {
    const auto n = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(v.size()));
    return std::vector<std::int32_t>(v.begin(), v.begin() + n);
  };
  const auto parts = list(m.SelectedParts, m.SelectedPartCount);
  const auto wires = list(m.SelectedWires, m.SelectedWireCount);
  const auto junctions = list(m.SelectedJunctions, m.SelectedJunctionCount);
  // The lists would follow the tables as items go; they are done with.
  m.SelectedPartCount = m.SelectedWireCount = m.SelectedJunctionCount = 0;
  m.SelectionActive = false;
  c_.SetDragActive = false;
  m.ChangedPoints.clear();
  // Parts go only when neither keep bit is set, while wires and junctions go whenever
  // kKeepCircuitItems is clear. So kKeepParts alone keeps the parts but still deletes the wires
  // and junctions.
  const std::uint32_t keep = c_.Host().FunctionCodeWord();
  const bool parts_go = (keep & (kKeepCircuitItems | kKeepParts)) == 0;
  if (parts_go) {
    DeleteListed(parts, [&](int index) {
      // Earlier deletions shrink the part table, so an adjusted index can still lie past its end
      // and is skipped.
      if (index >= m.PartCount) return;
      // The mode 1 notice comes before DeletePart, while Parts[index] still holds this part's
      // kind.
      host_->UpdatePartSetupDlg(m.Parts[index].kind, index, 1);
      DeletePart(m, index);
    });
  }
  if ((keep & kKeepCircuitItems) == 0) {
    DeleteListed(wires, [&m](int index) { DeleteWire(m, index); });
    DeleteListed(junctions, [&m](int index) { DeleteJunctionMerging(m, index); });
    m.CircuitChanged = 1;
  }
  m.Modified = 1;
  // Nets are retraced at the points the deletions collected, and then the netlist is rebuilt from
  // the changed circuit.
  RetraceCollected(m);
  m.host().BuildNetlist(1);
  // Stale dialogs are looked for only when parts were both allowed to go and listed.
  if (parts_go && !parts.empty()) host_->DeleteStaleModelDlgs();
  m.host().InvalidateAll(true);
}

void SelectionEditing::DeletePicked() {
  CircuitModel& m = c_.Model();
  // The pick is taken and cleared first, so that EndSelection at the end finds no pick left.
  const Item item = picked_;
  picked_ = {};
  // Emptied here so that the test after the switch sees only points recorded by this deletion.
  m.ChangedPoints.clear();
  // The copy buffer takes the set, which is the picked item alone now.
  host_->WriteCopyBuffer(kCopyBufferDeleted);
  switch (item.kind) {
    // The set's frames come down and its list is emptied before the object itself is destroyed.
    // Modified is set here because this case records no changed point.
    case kHitText:
      for (SelectedSheetObject& o : c_.SelObjects) c_.ShowObjectFrame(o, false);
      c_.SelObjects.clear();
      host_->DeleteSheetObject(item.object);
      m.Modified = 1;
      break;
    case kHitPart:
      if (item.index < m.PartCount) {
        // The part's area is invalidated and the dialog notified while the index still names this
        // part.
        m.host().InvalidatePart(item.index);
        host_->UpdatePartSetupDlg(m.Parts[item.index].kind, item.index, 1);
        DeletePart(m, item.index);
        host_->DeleteStaleModelDlgs();
      }
      break;
    case kHitWire:
      if (item.index >= 0 && item.index < m.WireCount) DeleteWire(m, item.index);
      break;
    case kHitJunction:
      DeleteJunctionMerging(m, item.index);
      break;
    default:
      break;
  }
  // The retrace and the change flags follow only when the deletion recorded points.
  // DeleteJunctionMerging always records one; a text deletion or a skipped index records none.
  if (!m.ChangedPoints.empty()) {
    RetraceCollected(m);
    m.CircuitChanged = 1;
    m.Modified = 1;
    m.host().InvalidateAll(true);
  }
  // Resets the drag state, takes down the band and picture, and empties the lists.
  EndSelection();
}

}  // namespace zb
