#pragma once
// Making the nets met at some points follow the drawing after an edit.
#include <span>

#include "model/circuit_model.h"
#include "model/part_geometry.h"

namespace zb {

// The re-trace of an edit's points only ever joins: an item keeps the number
// it had when nothing it meets tells it otherwise, so an item the edit parted
// from its net (a ground moved away, a junction gone from a three-item point,
// items brought together so that two are left over) would go on sharing it.
// This takes every net met at `points`, with every net its items are joined
// to, and gives each group of items the drawing joins one net of its own:
// ground for a group with a ground terminal, else the number most of its
// items carry when no earlier group took it, else a new one. A net that
// follows the drawing keeps its number.
void SettleNetsAt(CircuitModel& model, std::span<const SheetPoint> points);

}  // namespace zb
