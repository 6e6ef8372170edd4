#pragma once
// What an edit must leave: the nets a drawing gives when it is traced from
// nothing, compared through the shape of a circuit's nets (each part terminal
// and wire labelled by the first item of its net in table order: ground 0,
// untraced -1, the others 1, 2, ...), so that two circuits compare as groups,
// with node 0 in the same places, whatever their numbers; and no junction
// where only two straight wires meet end to end.
#include <algorithm>
#include <vector>

#include "model/circuit_model.h"
#include "model/net_tracing.h"

namespace zb::test {

inline std::vector<int> NetShape(const CircuitModel& model) {
  std::vector<std::int32_t> seen;
  auto label = [&seen](std::int32_t net) {
    if (net == kNetGround) return 0;
    if (net < 0) return -1;
    const auto at = std::find(seen.begin(), seen.end(), net);
    if (at != seen.end()) return static_cast<int>(at - seen.begin()) + 1;
    seen.push_back(net);
    return static_cast<int>(seen.size());
  };
  std::vector<int> shape;
  for (int p = 0; p < model.PartCount; ++p) {
    for (std::int32_t net : model.Parts[p].nets) {
      if (net == kNetNoTerminal) break;
      shape.push_back(label(net));
    }
  }
  for (int w = 0; w < model.WireCount; ++w) {
    if (!model.Wires[w].IsDrawnLine()) shape.push_back(label(model.Wires[w].net));
  }
  return shape;
}

// The drawing of `model` copied into `scratch` with every net untraced, then
// each terminal, wire end and junction traced in table order, as a new
// drawing of it is. Returns the shape of the result.
inline std::vector<int> FreshNetShape(const CircuitModel& model, CircuitModel& scratch) {
  std::vector<SheetPoint> points;
  scratch.NetAlloc.Restart(1);
  scratch.PartCount = model.PartCount;
  for (int p = 0; p < model.PartCount; ++p) {
    PartRecord& part = scratch.Parts[p] = model.Parts[p];
    for (std::int32_t& net : part.nets) {
      if (net != kNetNoTerminal) net = kNetNotTraced;
    }
    TerminalList t;
    const int n = PartTerminalPoints(scratch, part, t);
    points.insert(points.end(), t.points.begin(), t.points.begin() + n);
  }
  scratch.WireCount = model.WireCount;
  for (int w = 0; w < model.WireCount; ++w) {
    WireRecord& wire = scratch.Wires[w] = model.Wires[w];
    if (!wire.IsDrawnLine()) wire.net = kNetNotTraced;
    points.push_back({wire.x1, wire.y1});
    points.push_back({wire.x2, wire.y2});
  }
  scratch.JunctionCount = model.JunctionCount;
  for (int j = 0; j < model.JunctionCount; ++j) {
    scratch.Junctions[j] = model.Junctions[j];
    points.push_back({model.Junctions[j].x, model.Junctions[j].y});
  }
  for (const SheetPoint p : points) TraceNet(scratch, -2, p.x, p.y, kTraceFromWire, nullptr);
  scratch.ChangedPoints.clear();
  return NetShape(scratch);
}

// The first junction where only two straight wires meet end to end with
// nothing else there, -1 when none.
inline int StraightJunction(CircuitModel& model) {
  for (int j = 0; j < model.JunctionCount; ++j) {
    const SheetPoint p{model.Junctions[j].x, model.Junctions[j].y};
    PointLinks links;
    CollectPointLinks(model, links, p.x, p.y, true);
    if (links.part_count > 0 || links.wire_count != 2) continue;
    const WireRecord& a = model.Wires[links.wires[0]];
    const WireRecord& b = model.Wires[links.wires[1]];
    if ((a.x1 == a.x2) == (b.x1 == b.x2)) return j;
  }
  return -1;
}

}  // namespace zb::test
