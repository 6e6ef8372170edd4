#pragma once
// A stand-in element for the tests of what a step left unconverged does: a
// 1 kohm conductance whose solve never settles while NeverSettles is set.
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb::test {

inline bool NeverSettles = false;

inline void StampNeverSettling(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  ctx.AddConductance(e.Nodes[0], e.Nodes[1], 1e-3);
  if (NeverSettles) ctx.ForceIteration();
}

}  // namespace zb::test
