#pragma once
// One switch of a gang turned over: its nets are taken apart and it steps
// to its other position; the caller re-traces the collected points.
#include "schematic/edit_controller.h"

namespace zb {

// Toggles switch `index` (position 0 steps to 1, any other steps back by
// one), releasing the nets that meet at its terminals and collecting their
// points in the model's ChangedPoints.
void ToggleSwitchMember(EditController& editor, int index);

}  // namespace zb
