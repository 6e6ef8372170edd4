#pragma once
// The sampling time of the circuit's first sample-and-hold, which the
// oscilloscope's time base shows as a rate while the circuit samples.
#include "model/circuit_model.h"

namespace zb {

// The first token of the first sample-and-hold's value text (SI letters
// allowed); 0 when the circuit has none.
double SamplingPartValue(const CircuitModel& model);

}  // namespace zb
