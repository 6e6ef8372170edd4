/*
 * Rejoins a changed part to the nets by comparing its old and new terminal points. A new point
 * that cannot take another part is refused before anything changes. Otherwise the part's nets are
 * cleared, junctions it left on straight runs are dropped, and every affected point is checked
 * again.
 */
#include "schematic/update_part_nets.h"

#include <algorithm>
#include <vector>

#include "model/net_tracing.h"
#include "model/wires_junctions.h"

namespace zb {

bool UpdatePartNets(CircuitModel& model, int index, const PartRecord& before) {
  if (index < 0 || index >= model.PartCount) return false;
  PartRecord& part = model.Parts[static_cast<std::size_t>(index)];
  TerminalList left, came;
  const int left_count = PartTerminalPoints(model, before, left);
  const int came_count = PartTerminalPoints(model, part, came);
  const auto left_begin = left.points.begin(), left_end = left_begin + left_count;
  const auto came_begin = came.points.begin(), came_end = came_begin + came_count;
  // The same terminals at the same points: every net stays.
  if (std::equal(left_begin, left_end, came_begin, came_end)) return true;

  // Checked before anything changes, by the tracer's own count.
  for (auto p = came_begin; p != came_end; ++p) {
    PointLinks links;
    if (std::find(left_begin, left_end, *p) == left_end &&
        !CollectPointLinks(model, links, p->x, p->y, false)) {
      part.kind = before.kind;
      part.variant = before.variant;
      model.host().ShowMessage(kPartChangeTerminalsText, kPartChangeCaption);
      return false;
    }
  }

  // The filled slots end at the first kNetNoTerminal.
  for (int k = 0; k < kPartTerminalSlots && part.nets[k] != kNetNoTerminal; ++k) {
    AllocNet(model, index + kNetOwnerPart, part.nets[k]);
  }
  part.nets.fill(kNetNoTerminal);
  // The present slots wait for the trace; the rest end the terminal list.
  for (int k = 0; k < came_count; ++k) part.nets[k] = kNetNotTraced;

  // The list is emptied first so that afterwards it holds only the points
  // DropJunctionsLeftStraight recorded.
  model.ChangedPoints.clear();
  DropJunctionsLeftStraight(model,
                            std::span(left.points.data(), static_cast<std::size_t>(left_count)));
  std::vector<SheetPoint> points(left_begin, left_end);
  points.insert(points.end(), came_begin, came_end);
  points.insert(points.end(), model.ChangedPoints.begin(), model.ChangedPoints.end());
  model.ChangedPoints.clear();
  UniquePoints(points, points);
  CheckConnections(model, points);
  return true;
}

}  // namespace zb
