/*
 * Decides when Newton iterations have converged and how the operating-point search is retried. The
 * ladders accept a larger change the more iterations have run, and the table ladder takes its
 * rungs from the order n and a largest tolerance. OperatingPointAids first steps Gmin down by tens
 * and, on failure, steps the source factor up from zero. The schedules cut a homotopy or retry
 * factor by ten per exhausted attempt and set the iteration budget, where a budget of
 * kTransientBudget or more marks the transient phase.
 */
#include "simulation/newton_iteration.h"

#include <algorithm>
#include <cmath>

#include "simulation/limits.h"

namespace zb {

namespace {

// The first iteration count at which a ladder may find a solve converged.
constexpr int kEarliestConvergence = 3;

// Example: after 15 iterations a change of 5e-7 passes on the second rung, while a change of 5e-6
// needs more than 20.
bool LowerRungsMet(int c, double delta) {
  return (c > 2 && delta < 1e-7) || (c > 10 && delta < 1e-6) || (c > 20 && delta < 1e-5) ||
         (c > 30 && delta < 1e-4) || (c > 40 && delta < 1e-3) || (c > 50 && delta < 1e-2);
}

}  // namespace

// Symmetric in the two values, since the relative part uses the larger magnitude.
bool NodeVoltageSettled(double now, double before) {
  const double tol = kVoltageRelTol * std::max(std::fabs(now), std::fabs(before)) + kVoltageAbsTol;
  return std::fabs(now - before) <= tol;
}

void OperatingPointAids::Reset() { *this = OperatingPointAids{}; }

void OperatingPointAids::Begin() {
  Reset();
  Current = Stage::kGminStepping;
  Gmin = 1e-2;
}

// Example: Gmin goes 1e-2, 1e-3 and on to 1e-12; then 1e-13 falls under 0.5e-12 and becomes 0, and
// converging at 0 ends the aids. Source stepping from 0 with step 0.1 goes 0, 0.2, 0.6, 1.0 as the
// step doubles to at most 0.5, and converging at 1 ends it.
bool OperatingPointAids::OnStageConverged() {
  if (Current == Stage::kGminStepping) {
    if (Gmin == 0.0) {
      Current = Stage::kNone;
      return true;
    }
    Gmin *= 0.1;
    if (Gmin < 0.5e-12) Gmin = 0.0;
    return false;
  }
  if (Current == Stage::kSourceStepping) {
    good_factor_ = SourceFactor;
    if (SourceFactor >= 1.0) {
      Current = Stage::kNone;
      return true;
    }
    source_step_ = std::min(2.0 * source_step_, 0.5);
    SourceFactor = std::min(1.0, SourceFactor + source_step_);
  }
  return false;
}

// A Gmin failure restarts with source stepping from zero. A source failure halves the step and
// retries from the last converged factor. With no converged factor yet, a step under 1e-3 or no
// stage running, the aids end failed, with full sources and no Gmin.
bool OperatingPointAids::OnStageFailed(bool& from_zero) {
  from_zero = false;
  if (Current == Stage::kGminStepping) {
    Current = Stage::kSourceStepping;
    Gmin = 0.0;
    SourceFactor = 0.0;
    good_factor_ = -1.0;
    source_step_ = 0.1;
    from_zero = true;
    return false;
  }
  source_step_ *= 0.5;
  if (Current != Stage::kSourceStepping || good_factor_ < 0.0 || source_step_ < 1e-3) {
    Current = Stage::kNone;
    Gmin = 0.0;
    SourceFactor = 1.0;
    Failed = true;
    return true;
  }
  SourceFactor = std::min(1.0, good_factor_ + source_step_);
  return false;
}

bool ContinuousLadderConverged(int c, double delta) {
  return LowerRungsMet(c, delta) || (c > 100 && delta < 0.1);
}

bool OscilloscopeLadderConverged(int c, double delta) {
  return LowerRungsMet(c, delta) || (c > 200 && delta < 0.1);
}

bool LadderConverged(LadderKind kind, int c, double delta) {
  return kind == LadderKind::kOscilloscope ? OscilloscopeLadderConverged(c, delta)
                                           : ContinuousLadderConverged(c, delta);
}

// The second iteration is judged as if it were the earliest allowed one, and only with voltages
// settled.
bool ConvergedAtSecondIteration(int c, double delta, bool voltages_settled, LadderKind kind) {
  return c == 2 && voltages_settled && LadderConverged(kind, kEarliestConvergence, delta);
}

bool ConvergedAtSecondIteration(int c, double delta, bool voltages_settled,
                                const ConvergenceTable& table) {
  return c == 2 && voltages_settled &&
         TableLadder(kEarliestConvergence, delta, table) == LadderVerdict::kConverged;
}

// Example: n = 100 and jmax = 1e-4 give I = 5, 15, 30, 50, 75, 100 (integer division) and J =
// 1e-7, 1e-6, 1e-5, 1e-5, 1e-5, 1e-4; a rung repeats once the next would reach jmax.
ConvergenceTable ConvergenceTable::FromCondition(int n, double jmax) {
  ConvergenceTable t;
  t.I[0] = static_cast<int>(n * 0.05);
  for (int k = 1; k <= 4; ++k) t.I[k] = t.I[k - 1] + n * (5 * k + 5) / 100;
  t.I[5] = n;
  t.J[0] = 1e-7;
  for (int k = 1; k <= 4; ++k) {
    const double next = t.J[k - 1] * 10.0;
    t.J[k] = next < jmax ? next : t.J[k - 1];
  }
  t.J[5] = jmax;
  return t;
}

// Rungs are walked in order: below a rung's count the verdict is to iterate, otherwise a change
// under its tolerance converges. Past all rungs it keeps iterating until I[5] + FailMargin.
LadderVerdict TableLadder(int c, double delta, const ConvergenceTable& table) {
  if (c < 3) return LadderVerdict::kIterate;
  if (delta < 1e-8) return LadderVerdict::kConverged;
  for (int k = 0; k < 6; ++k) {
    if (c < table.I[k]) return LadderVerdict::kIterate;
    if (delta < table.J[k]) return LadderVerdict::kConverged;
  }
  return c < table.I[5] + table.FailMargin ? LadderVerdict::kIterate : LadderVerdict::kFailed;
}

bool OperatingPointSchedule::InTransientPhase() const {
  return IterationBudget >= kTransientBudget;
}

void OperatingPointSchedule::FreshStart() {
  HomotopyFactor = 1.0;
  IterationBudget = 100;
  Aids.Reset();
}

// Example: the factor goes 1, 0.1, 0.01, 0.001, the last with a budget of 400; exhausting that
// returns true with a budget of 1000.
bool OperatingPointSchedule::OnOperatingPointExhausted() {
  if (HomotopyFactor < 0.0011) {
    IterationBudget = 1000;
    return true;
  }
  HomotopyFactor *= 0.1;
  if (HomotopyFactor < 0.0011) IterationBudget = 400;
  return false;
}

// A converged point takes the transient budget unless the factor had reached its last step.
void OperatingPointSchedule::OnOperatingPointConverged() {
  IterationBudget = HomotopyFactor >= 0.0011 ? kTransientBudget : 1000;
}

void OperatingPointSchedule::OnOperatingPointAbandoned() { IterationBudget = 1000; }

bool ScopeNewtonSchedule::InTransientPhase() const { return IterationBudget >= kTransientBudget; }

void ScopeNewtonSchedule::Restart() {
  RetryFactor = 1.0;
  IterationBudget = 200;
}

// Unlike the operating-point schedule, the last exhausted attempt is accepted and moves to the
// transient budget; each cut below 1 sets a budget of 400.
ScopeNewtonSchedule::Outcome ScopeNewtonSchedule::OnOperatingPointExhausted() {
  if (RetryFactor < 0.0011) {
    IterationBudget = kTransientBudget;
    return Outcome::kAccept;
  }
  RetryFactor *= 0.1;
  if (RetryFactor < 1.0) IterationBudget = 400;
  return Outcome::kNextAttempt;
}

void ScopeNewtonSchedule::OnOperatingPointConverged() { IterationBudget = kTransientBudget; }

}  // namespace zb
