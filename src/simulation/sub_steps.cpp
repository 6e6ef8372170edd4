// A time step that does not converge at its length: taken again from its
// start in shorter steps. Where a circuit switches regeneratively (an
// astable's edge, a Schmitt trigger's), no iteration converges at the whole
// step: the switching happens within nanoseconds, and Newton's iterates
// cycle about the state before it. In halves, and halves of halves, the
// step reaches the switching point in steps short enough to follow it, and
// goes on in longer ones after it.
#include <algorithm>

#include "simulation/engine_core.h"

namespace zb {

int SubStepIterationLimit(int order) {
  return std::clamp(300000 / (std::max(order, 0) + 1), 2000, 5000);
}

bool EngineCore::TimePointConverged(const TimePointRule& rule) const {
  if (!SolutionFinite) return false;
  if (linear_) return true;
  const int c = IterationCount;
  if (rule.Kind == LadderKind::kTable) {
    const ConvergenceTable& table = *rule.Table;
    return (TableLadder(c, MaxChange, table) == LadderVerdict::kConverged && GuardedNodesSettled) ||
           (EarlyEnd && ConvergedAtSecondIteration(c, EarlyEndChange(), VoltagesSettled, table));
  }
  return (LadderConverged(rule.Kind, c, MaxChange) && GuardedNodesSettled) ||
         (EarlyEnd && ConvergedAtSecondIteration(c, EarlyEndChange(), VoltagesSettled, rule.Kind));
}

bool EngineCore::SolveInSubSteps(const IterationInputs& step, const TimePointRule& rule) {
  const int n = std::min(outcome_.Order, kMatrixSize - 1);
  std::copy(prev_step_.begin(), prev_step_.begin() + n + 1, step_start_.begin());
  // From where the step started: what its iterations changed goes back.
  kept_.Restore();
  sub_steps_.clear();
  sub_steps_.push_back({0.5, 1.0, 1});
  sub_steps_.push_back({0.0, 0.5, 1});
  StepReport report;
  const int iteration_limit = SubStepIterationLimit(n);
  IterationInputs in = step;
  in.SubStep = true;
  in.StepH = step.H;
  while (!sub_steps_.empty()) {
    const SubStepSpan span = sub_steps_.back();
    sub_steps_.pop_back();
    // Halves of halves of the step: every share is exact, and so is the
    // step h times their difference.
    in.H = step.H * (span.To - span.From);
    in.StepFraction = span.To;
    IterationCount = 0;
    // Every shorter step draws the noise the whole step drew and starts its
    // sources from the step's own marker.
    noise_ = step_noise_;
    SourceMarker = step_marker_;
    std::copy(prev_step_.begin(), prev_step_.begin() + n + 1, last_iterate_.begin());
    bool converged = false;
    while (IterationCount < kSubStepIterations) {
      Iterate(in);
      if (TimePointConverged(rule)) {
        converged = true;
        break;
      }
    }
    report.Iterations += IterationCount;
    ++report.SubSteps;
    const bool at_floor = span.Depth >= kSubStepDepthLimit || report.Iterations >= iteration_limit;
    if (!converged && !at_floor) {
      ++report.Halvings;
      kept_.Restore();
      const double middle = span.From + 0.5 * (span.To - span.From);
      sub_steps_.push_back({middle, span.To, span.Depth + 1});
      sub_steps_.push_back({span.From, middle, span.Depth + 1});
      continue;
    }
    if (!converged) ++report.Unconverged;
    std::copy(solution_.begin() + 1, solution_.begin() + n + 1, prev_step_.begin() + 1);
    kept_.Keep();
    if (report.Iterations >= iteration_limit && !sub_steps_.empty()) {
      // Out of iterations: the rest of the step is one shorter step.
      sub_steps_.clear();
      sub_steps_.push_back({span.To, 1.0, span.Depth});
    }
  }
  // The step ends where its last shorter step ended; the predictor takes it
  // as one step of the whole length from where it started.
  std::copy(step_start_.begin() + 1, step_start_.begin() + n + 1, prev_step_.begin() + 1);
  iterate_h_ = step.H;
  IterationCount = 0;
  SourceMarker = 0.0;
  LastStep = report;
  return report.Unconverged == 0;
}

}  // namespace zb
