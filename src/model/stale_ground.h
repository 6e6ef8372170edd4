#pragma once
// A circuit from outside (a file, a page's stored data) carries its nets as
// they were saved. A file may hold items on ground that nothing in its
// drawing grounds (the wire or switch that grounded them taken away with the
// nets left as they were, or lost with the end of a damaged file); such
// items are parted from ground here. A junction left joining two wires of
// one straight run where a branch was taken away the same way goes.
#include "model/circuit_model.h"

namespace zb {

// Traces the ground net anew. When every item comes back to ground exactly
// as stored, every net is left as it was, numbers included, and the result
// is false; otherwise the new trace stays and the result is true.
bool RetraceStaleGround(CircuitModel& model);

// What a circuit from outside needs before use: the ground traced anew
// where it went stale, then the junctions such a cut left on a straight wire
// dropped (DropStoredStraightJunctions), so that the circuit saved after it
// reads back as it is.
void MendStoredCut(CircuitModel& model);

}  // namespace zb
