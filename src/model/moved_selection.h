#pragma once
// Dropping a moved selection: the moved items take their new places, the
// wires are merged and cut again, and the points to re-trace are collected.
#include <cstdint>
#include <vector>

#include "model/circuit_model.h"

namespace zb {

// A moved junction index at or above this marks a junction to delete.
inline constexpr std::int32_t kDeleteJunctionMark = 20000;

// The drag buffers of a move: the moved items' table indexes and their new
// records (a junction index + kDeleteJunctionMark deletes that junction).
struct MoveBuffers {
  std::vector<std::int32_t> parts;
  std::vector<PartRecord> part_records;
  std::vector<std::int32_t> wires;
  std::vector<WireRecord> wire_records;
  std::vector<std::int32_t> junctions;
  std::vector<JunctionRecord> junction_records;
};

// The net work after a moved selection was dropped: takes the new positions
// and leaves the points to re-trace (distinct) in ChangedPoints.
void RebuildNets(CircuitModel& model, MoveBuffers& moved);

// Copies the moved items into the tables without tracing; a switch takes the
// nets of its record too (turned half round, its ends are exchanged). Parts
// whose mirror bits changed move to the front of the moved-part list; returns
// their count.
int CommitMovedParts(CircuitModel& model, MoveBuffers& moved);

}  // namespace zb
