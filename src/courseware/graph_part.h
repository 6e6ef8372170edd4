#pragma once
// Which part a graph box shows: the part-model family of a kind, the first
// part with characteristic-graph data, and the part found again after the
// netlist was rebuilt.
#include <cstdint>
#include <functional>
#include <string_view>

#include "model/circuit_model.h"
#include "schematic/part_graph_data.h"

namespace zb {
class PartsLibrary;
}

namespace zb {

// Whether the family of `kind` lists characteristic graphs: its model
// dialog's layout names a graph list that the parameter tables hold. The
// graphs are computed by the family's dialog, so this is the kind's graph
// data when no precomputed data set names it.
bool FamilyHasGraphList(const PartsLibrary& library, std::int32_t kind);

// The first part (from index 0) whose kind has graph data and a family; -1.
int PickGraphPart(const CircuitModel& model,
                  const std::function<bool(std::int32_t kind)>& has_graph_data);

// The part of `kind` with designator `number` after a rebuild; -1 when gone.
int FindGraphPart(const CircuitModel& model, std::int32_t kind, int number);

}  // namespace zb
