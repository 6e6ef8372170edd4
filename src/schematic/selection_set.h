#pragma once
// The schematic window's selection set beside the model's copy tables
// (PartCopy, WireCopy, JunctionCopy with SelectedParts, SelectedWires and
// SelectedJunctions): the selected sheet objects with their rectangles, and
// what a paste leaves for the window. After a replace the set holds the
// difference: the items whose area the caller repaints before it empties
// the set.
#include <cstdint>
#include <vector>

#include "common/int_point.h"
#include "common/int_rect.h"
#include "model/circuit_model.h"
#include "schematic/sheet_object.h"

namespace zb {

struct SelectedSheetObject {
  // Null for an entry that only marks an area to repaint.
  SheetObject* object = nullptr;
  IntRect rect{};  // sheet units
  // The pen its frame is shown in on the screen, -1 while not shown.
  int frame_pen = -1;
};

struct SelectionSet {
  std::vector<SelectedSheetObject> objects;  // at most kSheetObjectSlots
  // Block-relative position of the first item of the last paste.
  IntPoint paste_anchor{};
  // A difference too large for the set's tables: repaint everything.
  bool repaint_all = false;
};

// Bounding box of the selection: every selected part position, both ends of
// every selected wire, every selected junction and sheet-object rectangle,
// starting from (sheet width, sheet height) as the minimum and (0, 0) as the
// maximum.
IntRect SelectionBounds(const CircuitModel& model, const SelectionSet& selection,
                        std::int32_t sheet_width, std::int32_t sheet_height);

// Empties the item copies and the sheet-object entries.
void ClearSelectionSet(CircuitModel& model, SelectionSet& selection);

}  // namespace zb
