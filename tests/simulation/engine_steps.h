#pragma once
// Netlist lines run as the program's engines run them: the continuous
// analysis' solve, the transient engine's or the oscilloscope's, the
// operating point as each one's driver finds it, then one solve per fixed
// step.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device_test_rig.h"
#include "simulation/engine_core.h"

namespace zb::test {

// The three solves a circuit runs in.
inline constexpr EngineKind kEngineKinds[] = {EngineKind::kContinuous, EngineKind::kTransient,
                                              EngineKind::kOscilloscope};

inline const char* EngineKindName(EngineKind kind) {
  return kind == EngineKind::kContinuous  ? "continuous analysis"
         : kind == EngineKind::kTransient ? "transient engine"
                                          : "oscilloscope";
}

class EngineSteps {
 public:
  EngineSteps(EngineHost& host, std::vector<std::string> lines, EngineKind kind)
      : kind_(kind),
        lines_(std::move(lines)),
        views_(lines_.begin(), lines_.end()),
        core_(EnginePolicy::Of(kind), DeviceDispatch(), host) {
    core_.Build({views_, {}}, BuildMode::kFreshStart);
    schedule_.FreshStart();
    scope_schedule_.Restart();
  }

  // The operating point; true when it converged at the first attempt (in
  // the continuous analysis: at the full homotopy factor, without aids).
  // The steps after it restart the waveforms from 0.
  bool OperatingPoint() {
    switch (kind_) {
      case EngineKind::kTransient: {
        const bool converged = core_.SolveWithTable(kDcStep, kDcStep, table_);
        core_.SourceMarker = -1.0;
        return converged;
      }
      case EngineKind::kOscilloscope: {
        const bool accepted = core_.SolveOscilloscope(kDcStep, kDcStep, scope_schedule_);
        core_.IterationCount = 0;
        core_.AcceptSolution();
        const bool first = scope_schedule_.RetryFactor == 1.0;
        if (!accepted) scope_schedule_.OnOperatingPointConverged();
        core_.SourceMarker = -1.0;
        return first;
      }
      case EngineKind::kContinuous:
        break;
    }
    for (int calls = 0; !schedule_.InTransientPhase() && calls < 100; ++calls) {
      core_.SolveContinuous(kDcStep, kDcStep, schedule_);
    }
    return schedule_.InTransientPhase() && schedule_.HomotopyFactor == 1.0 &&
           !schedule_.Aids.Failed;
  }

  // One step of h; false when it ended unconverged: the transient engine
  // gave up, or a shorter step of a hard step was accepted unconverged.
  bool Step(double h) {
    switch (kind_) {
      case EngineKind::kTransient:
        return core_.SolveWithTable(h, h, table_);
      case EngineKind::kOscilloscope:
        core_.SolveOscilloscope(h, h, scope_schedule_);
        core_.IterationCount = 0;
        core_.AcceptSolution();
        return core_.LastStep.Settled();
      case EngineKind::kContinuous:
        break;
    }
    while (core_.SolveContinuous(h, h, schedule_) == SolveStatus::kPaused) {
    }
    return core_.LastStep.Settled();
  }

  // Solves so far: factorisations and reuses of factors.
  int64_t Solves() const {
    const auto& stats = core_.Solver().Stats();
    return stats.Factorisations + stats.Reuses;
  }
  double V(int unknown) const { return core_.PrevStep()[unknown]; }
  const EngineCore& Core() const { return core_; }

 private:
  const EngineKind kind_;
  std::vector<std::string> lines_;
  std::vector<std::string_view> views_;
  EngineCore core_;
  OperatingPointSchedule schedule_;
  ScopeNewtonSchedule scope_schedule_;
  const ConvergenceTable table_ = ConvergenceTable::Defaults();
};

}  // namespace zb::test
