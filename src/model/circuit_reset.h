#pragma once
// What File New does to the circuit model: the tables and the numbering
// emptied, the filter sets freed, each generator's ext line back to its
// default with its signal file closed, and the probes at their default
// places.
#include "model/circuit_model.h"

namespace zb {

class GeneratorLines;
class SignalFileSlots;

// Probe places of a new circuit, in sheet units: oscilloscope k's probe j
// at x = 10 (even j) or 30 (odd j), y = 50k + 10(j / 2) + 40; analyser k's
// probe j at (20k + 10, 10j + 150); tester i's probe j at (10, 30i + 10j +
// 220). A slot not in use stays so; every other one lies on ground, without
// text.
void SetDefaultProbePlaces(CircuitModel& model);

// Empties the model as File New does: parts, wires, junctions, generators and
// filters counted 0, the filter sets freed with their names, the numbering
// cleared, the changed flag and the analysis interval 0. Each of the eight
// generators gets its default ext line and its input slot closed; the other
// lines stay. `lines` and `sound` may be null.
void ResetCircuitModel(CircuitModel& model, GeneratorLines* lines, SignalFileSlots* sound);

}  // namespace zb
