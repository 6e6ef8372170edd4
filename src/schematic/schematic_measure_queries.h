#pragma once
// The current measurement's view of the schematic: parts by element name,
// their pins, the element pins and wire ends at a point, and the digital
// testers' probes and resistances (through the model's host).
#include "model/circuit_model.h"
#include "schematic/point_lookup.h"
#include "simulation/measurement_tracing.h"

namespace zb {

// Which testers are open and which carry a current: an ammeter whose probes
// lie on two nets, so that its resistor is in the netlist. An ammeter with a
// probe off every net carries nothing.
TesterFlags MeasuringTesterFlags(const CircuitModel& model);

class SchematicMeasureQueries : public MeasureQueries {
 public:
  explicit SchematicMeasureQueries(CircuitModel& model) : model_(model) {}

  int FindPartByName(std::string_view element_name, PartRecord& copy) override;
  bool GetPinPosition(int part, int pin, SheetPoint& point) override;
  int NextElementAtPoint(const TraceElementQuery& query, int& pin, std::string& name) override;
  std::vector<TracePoint> FindWiresAtPoint(SheetPoint point, std::int32_t net,
                                           int skip_wire) override;
  std::int32_t TesterProbeNet(int slot) override;
  double TesterResistance(int tester) override;

 private:
  CircuitModel& model_;
};

}  // namespace zb
