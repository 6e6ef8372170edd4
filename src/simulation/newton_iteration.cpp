#include "simulation/newton_iteration.h"

#include <cmath>

#include "simulation/limits.h"

namespace zb {

namespace {

bool LowerRungsMet(int c, double delta) {
  return (c > 2 && delta < 1e-7) || (c > 10 && delta < 1e-6) || (c > 20 && delta < 1e-5) ||
         (c > 30 && delta < 1e-4) || (c > 40 && delta < 1e-3) || (c > 50 && delta < 1e-2);
}

}  // namespace

double ClampSolutionEntry(double x) {
  const double m = std::fabs(x);
  if (!(m >= 1e-50)) return 0.0;  // tiny values, and NaN, which no comparison lets through
  if (m > 1e15) return std::copysign(1e15, x);
  return x;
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
}

bool OperatingPointSchedule::OnOperatingPointExhausted() {
  if (HomotopyFactor < 0.0011) {
    IterationBudget = 1000;
    return true;
  }
  HomotopyFactor *= 0.1;
  if (HomotopyFactor < 0.0011) IterationBudget = 400;
  return false;
}

void OperatingPointSchedule::OnOperatingPointConverged() {
  IterationBudget = HomotopyFactor >= 0.0011 ? kTransientBudget : 1000;
}

bool ScopeNewtonSchedule::InTransientPhase() const { return IterationBudget >= kTransientBudget; }

void ScopeNewtonSchedule::Restart() {
  RetryFactor = 1.0;
  IterationBudget = 200;
  RetriesExhausted = false;
}

ScopeNewtonSchedule::Outcome ScopeNewtonSchedule::OnOperatingPointExhausted() {
  if (RetryFactor < 0.0011) {
    IterationBudget = kTransientBudget;
    return Outcome::kAccept;
  }
  RetryFactor *= 0.1;
  if (RetryFactor < 1.0) IterationBudget = 400;
  return Outcome::kRebuild;
}

void ScopeNewtonSchedule::OnOperatingPointConverged() { IterationBudget = kTransientBudget; }

ScopeNewtonSchedule::Outcome ScopeNewtonSchedule::OnTransientExhausted(double h,
                                                                       double& retry_step) {
  if (RetriesExhausted) return Outcome::kAccept;
  if (RetryFactor > 0.0011) {
    RetryFactor *= 0.1;
  } else {
    RetriesExhausted = true;
    retry_step = h;
  }
  return Outcome::kRetryPoint;
}

}  // namespace zb
