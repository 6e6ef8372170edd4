#pragma once
// The end of an edit that removed or appended items: the points it collected
// traced again.
#include "model/circuit_model.h"

namespace zb {

// Every junction the edit left on a straight run (a branch deleted, a set
// cut without the branch a junction marked) goes first, its two wires
// becoming one; then each distinct point of the model's ChangedPoints is
// re-traced once and the list is emptied.
void RetraceCollected(CircuitModel& model);

}  // namespace zb
