#pragma once
// Giving net numbers out and back (the model's NetAllocator keeps the
// numbers; this decides whether a number is still in use), and the merge of
// two straight wires that meet end to end once the junction between them is
// gone.
#include <cstdint>

#include "model/circuit_model.h"

namespace zb {

// Request code of AllocNet.
inline constexpr std::int32_t kNetRequestNew = 30001;
// Owner codes: part index + 3, wire index + 10000.
inline constexpr std::int32_t kNetOwnerPartBase = 3;
inline constexpr std::int32_t kNetOwnerWireBase = 10000;

// Request (30001): a new number from model.NetAlloc. A value in 1..29999:
// gives it back unless a part other than the owner or a wire other than the
// owner still carries it (then -2, nothing changed); the number is returned.
// Other values come back unchanged.
std::int32_t AllocNet(CircuitModel& model, std::int32_t owner, std::int32_t net);

// Replaces `from` by `to` on every part terminal (up to each list's end) and
// every wire of the current tables.
void RenameNetInModel(CircuitModel& model, std::int32_t from, std::int32_t to);

// Where a junction at (x, y) was removed: joins the first two vertical wires
// that end there into the first one, then the first two horizontal ones. The
// second wire's net is cleared everywhere (-1) and given back, and the wire
// is removed. Returns the index of the wire kept (the horizontal pass's
// first), -1 when no wire ends at the point. The caller traces the nets
// again.
int MergeWires(CircuitModel& model, std::int32_t x, std::int32_t y);

}  // namespace zb
