#pragma once
// What a digital tester's measurement needs of the schematic window: the
// circuit model (probes, parts and wires, switched to the netlist's tables
// while it measures), the continuous analysis' results, and the other
// testers whose ammeter resistor is in the circuit.
#include "model/circuit_model.h"
#include "simulation/analysis_result_view.h"

namespace zb {

class TesterHost {
 public:
  virtual ~TesterHost() = default;
  virtual CircuitModel& Model() = 0;
  // The continuous analysis has a valid result.
  virtual bool HasResult() = 0;
  virtual void GetBuffers(AnalysisResultView& view) = 0;
  // Tester `tester` (0..7) is open and its ammeter resistor is in the
  // circuit; its resistance.
  virtual bool AmmeterInCircuit(int tester, double& resistance) = 0;
};

}  // namespace zb
