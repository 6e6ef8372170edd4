#pragma once
// Filter coefficients handed to the circuit as DC supply voltages: value i
// goes into the value text of the i-th supply in ascending designator order,
// from the lowest number at or above `first_number`.
#include <span>

#include "model/circuit_model.h"

namespace zb {

// True when any supply was written (the window is then repainted).
bool SetSupplyValues(CircuitModel& model, std::span<const double> values, int first_number);

}  // namespace zb
