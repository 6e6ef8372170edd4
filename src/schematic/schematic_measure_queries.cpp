/*
 * Answers the current-measurement tracer's questions about the schematic. Part and pin look-ups
 * forward to the schematic_queries functions. The point look-ups also pass MeasuringTesterFlags,
 * recomputed on every call from the host's tester states and the tester probe nets, so a tester
 * counts as carrying current only while its probes lie on two distinct nets. Probe nets and tester
 * resistances are read behind bounds checks that return kNetProbeUnused or 0.
 */
#include "schematic/schematic_measure_queries.h"

#include "schematic/schematic_queries.h"

namespace zb {

int SchematicMeasureQueries::FindPartByName(std::string_view element_name, PartRecord& copy) {
  return zb::FindPartByName(model_, element_name, &copy);
}

bool SchematicMeasureQueries::GetPinPosition(int part, int pin, SheetPoint& point) {
  return zb::GetPinPosition(model_, part, pin, point);
}

// Bit t of each mask stands for tester t. The host numbers its testers from 1, hence the t + 1.
TesterFlags MeasuringTesterFlags(const CircuitModel& model) {
  TesterFlags flags;
  for (int t = 0; t < kTesters; ++t) {
    const ModelHost::TesterState state = model.host().Tester(t + 1);
    if (!state.exists) continue;
    flags.open |= 1u << t;
    // Probe slots come in pairs, plus at 2t and minus at 2t+1; tester 2, for example, uses slots 4
    // and 5. A tester whose pair lies past the probe vector stays marked open but never
    // current-carrying.
    const std::size_t plus = static_cast<std::size_t>(2 * t);
    if (plus + 1 >= model.TesterProbes.size()) continue;
    const std::int32_t p = model.TesterProbes[plus].net;
    const std::int32_t n = model.TesterProbes[plus + 1].net;
    // As the netlist builder decides whether the resistor goes in.
    if (state.mode == ModelHost::kTesterCurrentMode && p >= 0 && n >= 0 && p != n) {
      flags.current_mode |= 1u << t;
    }
  }
  return flags;
}

int SchematicMeasureQueries::NextElementAtPoint(const TraceElementQuery& query, int& pin,
                                                std::string& name) {
  ElementQuery q;
  q.point = query.point;
  q.net = query.net;
  q.start = query.start;
  q.skip_part = query.skip_part;
  // Only an ammeter's probes carry a current; a voltmeter's read nothing.
  q.current_only = true;
  q.testers = MeasuringTesterFlags(model_);
  // Copied because the callee takes the direction by reference while the query is const.
  int direction = query.direction;
  return zb::NextElementAtPoint(model_, q, pin, direction, name);
}

std::vector<TracePoint> SchematicMeasureQueries::FindWiresAtPoint(SheetPoint point,
                                                                  std::int32_t net, int skip_wire) {
  std::vector<TracePoint> out;
  for (const WirePointHit& hit :
       zb::FindWiresAtPoint(model_, point, net, skip_wire, MeasuringTesterFlags(model_))) {
    out.push_back({hit.point, hit.orientation});
  }
  return out;
}

std::int32_t SchematicMeasureQueries::TesterProbeNet(int slot) {
  // `slot` is a probe slot (two per tester), not a tester number.
  if (slot < 0 || slot >= static_cast<int>(model_.TesterProbes.size())) return kNetProbeUnused;
  return model_.TesterProbes[slot].net;
}

double SchematicMeasureQueries::TesterResistance(int tester) {
  if (tester < 0 || tester >= kTesters) return 0.0;
  return model_.host().Tester(tester + 1).resistance;
}

}  // namespace zb
