#pragma once
// What a part-model dialog needs of the schematic window that owns it: the
// circuit (its parts and parameter tables, whose host redraws, rebuilds the
// netlist and tells the graph objects), the parts library, and the one edit
// that needs the schematic's symbols, changing a part's kind.
#include "model/circuit_model.h"
#include "model/part_kind.h"

namespace zb {

class PartsLibrary;

class ModelDialogHost {
 public:
  virtual ~ModelDialogHost() = default;
  virtual CircuitModel& Model() = 0;
  virtual PartsLibrary& Library() = 0;
  // Stores the new kind; an op-amp gains or loses its supply terminals, and
  // the nets follow (a change that would crowd a point is refused).
  virtual void ChangePartType(int part_index, PartKind kind) = 0;
};

}  // namespace zb
