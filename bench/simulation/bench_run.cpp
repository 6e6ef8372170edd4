/*
 * Runs one benchmark circuit in one engine kind. The constructor builds the circuit's lines into
 * the engine and resets both schedules. `OperatingPoint` is then called once, followed by repeated
 * `Step` calls, each branching on the engine kind. The continuous kind is handled after each
 * switch.
 */
#include "bench_run.h"

#include "simulation/device_models.h"

namespace zb::bench {

// Any kind the switch does not return for, `kContinuous` included, is named "continuous".
std::string_view EngineName(EngineKind kind) {
  switch (kind) {
    case EngineKind::kTransient:
      return "transient";
    case EngineKind::kOscilloscope:
      return "oscilloscope";
    case EngineKind::kContinuous:
      break;
  }
  return "continuous";
}

// `views_` point into `circuit.Lines`, so the circuit must outlive this run. `Build` runs in the
// body, after `views_` is filled.
BenchRun::BenchRun(const BenchCircuit& circuit, EngineKind kind)
    : circuit_(circuit),
      kind_(kind),
      dispatch_(ProgramElementRows()),
      engine_(EnginePolicy::Of(kind), dispatch_, host_),
      views_(circuit.Lines.begin(), circuit.Lines.end()) {
  refused_ = engine_.Build({views_, {}}, BuildMode::kFreshStart).Refused();
  schedule_.FreshStart();
  scope_schedule_.Restart();
}

bool BenchRun::OperatingPoint() {
  switch (kind_) {
    case EngineKind::kTransient: {
      const bool converged = engine_.SolveWithTable(kDcStep, kDcStep, table_);
      engine_.SourceMarker = -1.0;
      return converged;
    }
    case EngineKind::kOscilloscope: {
      // As the oscilloscope's run takes its first point.
      const bool accepted = engine_.SolveOscilloscope(kDcStep, circuit_.Step, scope_schedule_);
      engine_.IterationCount = 0;
      engine_.AcceptSolution();
      // Convergence counts as first-attempt only while the retry factor is still 1.0.
      const bool first = scope_schedule_.RetryFactor == 1.0;
      if (!accepted) scope_schedule_.OnOperatingPointConverged();
      engine_.SourceMarker = -1.0;
      return first;
    }
    case EngineKind::kContinuous:
      break;
  }
  // The continuous analysis keeps solving until its schedule reaches the transient phase.
  while (!schedule_.InTransientPhase()) {
    engine_.SolveContinuous(kDcStep, circuit_.Step, schedule_);
  }
  return schedule_.HomotopyFactor == 1.0 && !schedule_.Aids.Failed;
}

bool BenchRun::Step() {
  switch (kind_) {
    case EngineKind::kTransient:
      return engine_.SolveWithTable(circuit_.Step, circuit_.Step, table_);
    case EngineKind::kOscilloscope:
      engine_.SolveOscilloscope(circuit_.Step, circuit_.Step, scope_schedule_);
      engine_.IterationCount = 0;
      engine_.AcceptSolution();
      return engine_.LastStep.Settled();
    case EngineKind::kContinuous:
      break;
  }
  // A paused solve is resumed at once, so one call covers a whole accepted step.
  while (engine_.SolveContinuous(circuit_.Step, circuit_.Step, schedule_) == SolveStatus::kPaused) {
  }
  return engine_.LastStep.Settled();
}

std::int64_t BenchRun::Solves() const {
  const auto& stats = engine_.Solver().Stats();
  return stats.Factorisations + stats.Reuses;
}

}  // namespace zb::bench
