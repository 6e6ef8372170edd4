/*
 * Computes the bounding box of the current selection and empties a selection. SelectionBounds
 * reads each model copy table only up to its selected count, clamped to the table's size, and adds
 * both corners of each sheet-object rectangle. ClearSelectionSet zeroes those counts and empties
 * the object list, so SelectionBounds on a cleared selection returns its starting box unchanged.
 */
#include "schematic/selection_set.h"

#include <algorithm>

namespace zb {

namespace {

// Keeps a loop bound within 0..capacity, so a negative or oversized stored count never indexes
// past the table; count 7 with 5 entries gives 5, and count -1 gives 0.
int Clamped(std::int32_t count, std::size_t capacity) {
  return std::clamp(count, 0, static_cast<int>(capacity));
}

}  // namespace

IntRect SelectionBounds(const CircuitModel& model, const SelectionSet& selection,
                        std::int32_t sheet_width, std::int32_t sheet_height) {
  // The box starts inverted (left at the sheet width, right at 0), so an empty selection comes
  // back with left > right.
  IntRect box{sheet_width, sheet_height, 0, 0};
  auto widen = [&box](std::int32_t x, std::int32_t y) {
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x);
    box.bottom = std::max(box.bottom, y);
  };
  for (int i = 0; i < Clamped(model.SelectedPartCount, model.PartCopy.size()); ++i) {
    widen(model.PartCopy[i].x, model.PartCopy[i].y);
  }
  for (int i = 0; i < Clamped(model.SelectedWireCount, model.WireCopy.size()); ++i) {
    const WireRecord& w = model.WireCopy[i];
    widen(w.x1, w.y1);
    widen(w.x2, w.y2);
  }
  for (int i = 0; i < Clamped(model.SelectedJunctionCount, model.JunctionCopy.size()); ++i) {
    widen(model.JunctionCopy[i].x, model.JunctionCopy[i].y);
  }
  for (const SelectedSheetObject& o : selection.objects) {
    widen(o.rect.left, o.rect.top);
    widen(o.rect.right, o.rect.bottom);
  }
  return box;
}

void ClearSelectionSet(CircuitModel& model, SelectionSet& selection) {
  model.SelectionActive = false;
  model.SelectedPartCount = 0;
  model.SelectedWireCount = 0;
  model.SelectedJunctionCount = 0;
  selection.objects.clear();
  selection.repaint_all = false;
}

}  // namespace zb
