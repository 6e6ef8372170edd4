#pragma once
// Taking one part out of the circuit: what its kind holds elsewhere (net 0
// of a ground, a generator's sound slot, a filter's coefficient set, the
// joined nets of a closed switch) is given back, its nets are released and
// its terminal points collected for re-tracing, its designator number goes
// back to the numbering and the later parts move down one slot.
#include "model/circuit_model.h"

namespace zb {

void DeletePart(CircuitModel& model, int index);

}  // namespace zb
