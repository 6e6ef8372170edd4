// The current through a wire point: walk the wires from the point and add up
// the currents flowing into the pins met on the way.
#include <algorithm>

#include "simulation/measurement_tracing.h"

namespace zb {

int TraceMeasurement(MeasureContext& ctx, double& sum, std::vector<TracePoint>& points,
                     std::int32_t net, int part, bool take_part, bool accept_failures) {
  if (!ctx.Window || points.size() > static_cast<std::size_t>(kMaxTracePoints)) return 0;
  bool found = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TracePoint here = points[i];
    // A point this context entered before (a switch bridged by a wire leads
    // back to it) would count its currents twice.
    if (std::find(ctx.Visited.begin(), ctx.Visited.end(), here.point) != ctx.Visited.end()) {
      return 0;
    }
    if (ctx.Visited.size() >= static_cast<std::size_t>(kMaxVisitedPoints)) return 0;
    ctx.Visited.push_back(here.point);

    TraceElementQuery query;
    query.point = here.point;
    query.net = net;
    query.start = -1;
    query.skip_part = take_part ? -1 : part;
    query.direction = here.orientation;
    std::string name;
    int pin = -1;
    for (;;) {
      const int result = ctx.Window->NextElementAtPoint(query, pin, name);
      if (result == 0) break;
      double current = 0.0;
      if (MeasureAtPin(ctx, name, pin, current, true) || accept_failures) {
        sum += current;
        found = true;
      } else {
        return 0;
      }
      if (result > 0) {
        // The parts after this one; a tester probe (-1) goes on from its slot.
        if (result <= query.start) break;
        query.start = result;
      }
    }

    // A point already listed is not listed again (with its orientation): a
    // loop of wires is walked once.
    for (const TracePoint& end :
         ctx.Window->FindWiresAtPoint(here.point, net, take_part ? part : -1)) {
      const bool listed = std::any_of(points.begin(), points.end(),
                                      [&](const TracePoint& p) { return p.point == end.point; });
      if (listed) continue;
      if (points.size() >= static_cast<std::size_t>(kMaxTracePoints)) return 0;
      points.push_back(end);
    }
  }
  return found ? 1 : 2;
}

}  // namespace zb
