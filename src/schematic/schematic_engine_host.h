#pragma once
// The engines' host as the schematic provides it: parameter tables, parts by
// element name, value texts and variant words of the circuit model, the
// digital filters' records and their design, and message boxes over the
// schematic window. The schematic window derives from it for the LED lamps,
// the testers and the generators' signal files.
#include "model/circuit_model.h"
#include "simulation/engine_host.h"

namespace zb {

class SchematicEngineHost : public EngineHost {
 public:
  explicit SchematicEngineHost(CircuitModel& model) : model_(model) {}

  ParamTables GetParamTables() override;
  int FindPartByName(std::string_view element_name) override;
  std::string PartValueText(int part) override;
  int32_t PartVariant(int part) override;
  double OpAmpSupplyVoltage(std::string_view element_name) override;
  // Filter number 1..5: the record's tap count (0 while its curve arrays are
  // missing), the first points of its curve, its rate and window.
  bool GetFilterRecord(int number, FilterRecordInfo& out) override;
  // FirDesign over the five records, the states' coefficients replaced.
  void DesignFilters(std::span<FilterState> states, double rate, bool override_rate) override;
  int ShowMessage(std::string_view text, std::string_view caption, unsigned flags) override;

 protected:
  // The part at `index` of the current table set, or null.
  PartRecord* PartAt(int index);

  CircuitModel& model_;
};

}  // namespace zb
