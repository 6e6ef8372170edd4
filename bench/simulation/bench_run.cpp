#include "bench_run.h"

#include "simulation/device_models.h"

namespace zb::bench {

namespace {

ElementDispatch AllRoutines() {
  ElementDispatch dispatch;
  RegisterAllElementRoutines(dispatch);
  return dispatch;
}

}  // namespace

BenchRun::BenchRun(const BenchCircuit& circuit, bool continuous)
    : circuit_(circuit),
      continuous_(continuous),
      dispatch_(AllRoutines()),
      engine_(continuous ? EnginePolicy::Continuous() : EnginePolicy::Transient(), dispatch_,
              host_),
      views_(circuit.Lines.begin(), circuit.Lines.end()) {
  refused_ = engine_.Build({views_, {}}, BuildMode::kFreshStart).Refused();
  schedule_.FreshStart();
}

bool BenchRun::OperatingPoint() {
  if (!continuous_) {
    const bool converged = engine_.SolveWithTable(kDcStep, kDcStep, table_);
    engine_.SourceMarker = -1.0;
    return converged;
  }
  while (!schedule_.InTransientPhase()) {
    if (engine_.SolveContinuous(kDcStep, circuit_.Step, schedule_) == SolveStatus::kRetry) {
      engine_.Build({views_, {}}, BuildMode::kFreshStart);
    }
  }
  return schedule_.HomotopyFactor == 1.0 && !schedule_.Aids.Failed;
}

bool BenchRun::Step() {
  if (!continuous_) return engine_.SolveWithTable(circuit_.Step, circuit_.Step, table_);
  const std::int64_t start = Solves();
  while (engine_.SolveContinuous(circuit_.Step, circuit_.Step, schedule_) == SolveStatus::kPaused) {
  }
  return Solves() - start < schedule_.IterationBudget;
}

std::int64_t BenchRun::Solves() const {
  const auto& stats = engine_.Solver().Stats();
  return stats.Factorisations + stats.Reuses;
}

}  // namespace zb::bench
