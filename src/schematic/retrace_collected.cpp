/*
 * Finishes an edit by merging junctions left on straight runs, then re-tracing each distinct
 * collected point once and clearing the list.
 */
#include "schematic/retrace_collected.h"

#include <vector>

#include "model/net_tracing.h"
#include "model/wires_junctions.h"

namespace zb {

void RetraceCollected(CircuitModel& model) {
  DropJunctionsLeftStraight(model);
  std::vector<SheetPoint> points;
  UniquePoints(model.ChangedPoints, points);
  model.ChangedPoints.clear();
  CheckConnections(model, points);
}

}  // namespace zb
