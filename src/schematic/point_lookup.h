#pragma once
// Small point services of the schematic window: the 5-unit rounding and
// whether a wire end, a junction or a part terminal lies at a point. (The
// scroll origin in sheet units is ScrollOriginInSheet of the coordinate
// layer.)
#include <cstdint>
#include <span>

#include "model/circuit_model.h"
#include "model/part_geometry.h"

namespace zb {

// Each coordinate to the nearest multiple of 5: (v + 2) / 5 x 5, integer
// division.
SheetPoint SnapToFive(SheetPoint point);

// The first wire, drawn lines left out, with an end at the point: 0 for its
// first end, 1 for its second, and its index in `index`; -1 when none.
int WireEndAt(std::span<const WireRecord> wires, std::int32_t x, std::int32_t y, int& index);

// The tables ItemEndAt looks in.
struct ItemTables {
  std::span<const PartRecord> parts;
  std::span<const WireRecord> wires;
  std::span<const JunctionRecord> junctions;
  const PartGeometry* geometry = nullptr;
};
ItemTables CircuitItemTables(const CircuitModel& model, const PartGeometry* geometry);

// Item ends by kind: 1 junction `index` at the point gives 0; 2 wire `index`
// starting there gives 0, ending there 1; 3 the number (from 0) of the
// terminal of part `index` at the point. -1 otherwise, also for an index
// outside its table.
int ItemEndAt(const ItemTables& tables, std::int32_t x, std::int32_t y, int kind, int index);

}  // namespace zb
