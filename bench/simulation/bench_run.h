#pragma once
// One benchmark circuit in one engine as the program runs it: built afresh,
// its operating point found, then stepped at the circuit's own step. The
// benchmark and the trajectory writer share it, so both measure one run.
#include <cstdint>
#include <string_view>
#include <vector>

#include "bench_circuits.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"

namespace zb::bench {

class BenchRun {
 public:
  BenchRun(const BenchCircuit& circuit, bool continuous);
  BenchRun(const BenchRun&) = delete;
  BenchRun& operator=(const BenchRun&) = delete;

  // The engines refuse the circuit (past a table, too large).
  bool Refused() const { return refused_; }
  // Finds the operating point; true when it converged without help (the
  // continuous analysis: at the full homotopy factor, without aids).
  bool OperatingPoint();
  // One accepted time step; false when it ended unconverged (the transient
  // engine's failure, or the continuous analysis' step accepted at the end
  // of its budget).
  bool Step();
  // Solves so far: factorisations and reuses of factors.
  std::int64_t Solves() const;
  EngineCore& Engine() { return engine_; }

 private:
  const BenchCircuit& circuit_;
  const bool continuous_;
  BenchHost host_;
  ElementDispatch dispatch_;
  EngineCore engine_;
  std::vector<std::string_view> views_;
  OperatingPointSchedule schedule_;
  const ConvergenceTable table_ = ConvergenceTable::Defaults();
  bool refused_ = false;
};

}  // namespace zb::bench
