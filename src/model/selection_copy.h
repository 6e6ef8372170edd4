#pragma once
// The selection is drawn, turned and moved from the copy tables. An edit of a
// selected part in the table (a dialog's value or label, a model dialog's
// part type) is taken into its copy, or the selection would go on showing
// the part as it was before the edit.
#include "model/circuit_model.h"

namespace zb {

// The selection copy of `part`, when the part is selected, takes the part's
// record again.
void RefreshPartCopy(CircuitModel& model, int part);

}  // namespace zb
