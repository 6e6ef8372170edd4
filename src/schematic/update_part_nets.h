#pragma once
// A part whose terminals may have changed (a logic part given another
// function or input count) is joined to the nets again.
#include "model/circuit_model.h"

namespace zb {

// Drops the part's terminal nets and traces each of its present terminal
// points again. Nothing for an index outside the part table.
void UpdatePartNets(CircuitModel& model, int index);

}  // namespace zb
