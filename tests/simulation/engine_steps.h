#pragma once
// Netlist lines run as the program's engines run them: the continuous
// analysis' solve or the transient engine's, the operating point as each
// one's driver finds it, then one solve per fixed step.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device_test_rig.h"
#include "simulation/engine_core.h"

namespace zb::test {

class EngineSteps {
 public:
  EngineSteps(EngineHost& host, std::vector<std::string> lines, bool continuous)
      : continuous_(continuous),
        lines_(std::move(lines)),
        views_(lines_.begin(), lines_.end()),
        core_(continuous ? EnginePolicy::Continuous() : EnginePolicy::Transient(), DeviceDispatch(),
              host) {
    core_.Build({views_, {}}, BuildMode::kFreshStart);
    schedule_.FreshStart();
  }

  // The operating point; true when it converged at the first attempt (in
  // the continuous analysis: at the full homotopy factor, without aids).
  // The steps after it restart the waveforms from 0.
  bool OperatingPoint() {
    if (!continuous_) {
      const bool converged = core_.SolveWithTable(kDcStep, kDcStep, table_);
      core_.SourceMarker = -1.0;
      return converged;
    }
    for (int calls = 0; !schedule_.InTransientPhase() && calls < 100; ++calls) {
      if (core_.SolveContinuous(kDcStep, kDcStep, schedule_) == SolveStatus::kRetry) {
        core_.Build({views_, {}}, BuildMode::kFreshStart);
      }
    }
    return schedule_.InTransientPhase() && schedule_.HomotopyFactor == 1.0 &&
           !schedule_.Aids.Failed;
  }

  // One step of h; false when it ended unconverged: the transient engine
  // gave up, or the continuous analysis took the step at the end of its
  // budget.
  bool Step(double h) {
    if (!continuous_) return core_.SolveWithTable(h, h, table_);
    const int64_t start = Solves();
    while (core_.SolveContinuous(h, h, schedule_) == SolveStatus::kPaused) {
    }
    return Solves() - start < schedule_.IterationBudget;
  }

  // Solves so far: factorisations and reuses of factors.
  int64_t Solves() const {
    const auto& stats = core_.Solver().Stats();
    return stats.Factorisations + stats.Reuses;
  }
  double V(int unknown) const { return core_.PrevStep()[unknown]; }
  const EngineCore& Core() const { return core_; }

 private:
  const bool continuous_;
  std::vector<std::string> lines_;
  std::vector<std::string_view> views_;
  EngineCore core_;
  OperatingPointSchedule schedule_;
  const ConvergenceTable table_ = ConvergenceTable::Defaults();
};

}  // namespace zb::test
