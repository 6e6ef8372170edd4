#pragma once
// The parameter record a constant dialog edits: the part's family table at
// designator number - 1. A number that cannot index the 700-record tables
// (possible only from stored data) opens no dialog; a box says why.
#include <span>

#include "model/circuit_model.h"
#include "model/param_tables.h"

namespace zb {

// The part at `part_index`, or null outside the part table.
PartRecord* PartAt(CircuitModel& model, int part_index);

// Whether the part's number indexes the parameter tables; a box says why not.
bool DesignatorFitsTables(const PartRecord& part, const void* owner);

// The record of the part in the table of `Record`, or null (after the box).
template <class Record>
Record* PartParams(CircuitModel& model, int part_index, const void* owner) {
  PartRecord* part = PartAt(model, part_index);
  if (!part || !DesignatorFitsTables(*part, owner)) return nullptr;
  const std::span<Record> table = ParamTableOf<Record>(model);
  const auto index = static_cast<std::size_t>(part->DesignatorNumber() - 1);
  return index < table.size() ? &table[index] : nullptr;
}

}  // namespace zb
