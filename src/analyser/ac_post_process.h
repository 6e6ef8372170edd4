#pragma once
// The steps after parsing the line copy, on the element tables: gate
// outputs, sources, the input node, then the frequency-response or the
// impedance helpers, and the node count.
#include "analyser/ac_model.h"
#include "simulation/engine_host.h"

namespace zb {

void PostProcessAcModel(AcModel& model, EngineHost* host, bool impedance);

}  // namespace zb
