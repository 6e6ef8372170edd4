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

// The engines a circuit runs in, and their names in files and tables.
inline constexpr EngineKind kBenchEngines[] = {EngineKind::kContinuous, EngineKind::kTransient,
                                               EngineKind::kOscilloscope};
std::string_view EngineName(EngineKind kind);

class BenchRun {
 public:
  BenchRun(const BenchCircuit& circuit, EngineKind kind);
  BenchRun(const BenchRun&) = delete;
  BenchRun& operator=(const BenchRun&) = delete;

  // The engines refuse the circuit (past a table, too large).
  bool Refused() const { return refused_; }
  // Finds the operating point; true when it converged without help (the
  // continuous analysis: at the full homotopy factor, without aids; the
  // oscilloscope: at its first attempt).
  bool OperatingPoint();
  // One accepted time step; false when it ended unconverged (a shorter
  // step of a hard one accepted unconverged).
  bool Step();
  // Solves so far: factorisations and reuses of factors.
  std::int64_t Solves() const;
  EngineCore& Engine() { return engine_; }

 private:
  const BenchCircuit& circuit_;
  const EngineKind kind_;
  BenchHost host_;
  ElementDispatch dispatch_;
  EngineCore engine_;
  std::vector<std::string_view> views_;
  OperatingPointSchedule schedule_;
  ScopeNewtonSchedule scope_schedule_;
  const ConvergenceTable table_ = ConvergenceTable::Defaults();
  bool refused_ = false;
};

}  // namespace zb::bench
