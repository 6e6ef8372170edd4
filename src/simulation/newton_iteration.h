#pragma once
// Convergence rules of the Newton solves and the operating-point schedule.
#include <array>
#include <cmath>

#include "simulation/engine_policy.h"

namespace zb {

// The clamp applied to every solution entry after a solve: magnitudes below
// 1e-50 become 0, above 1e15 become 1e15 with their sign; a value that is not
// a number becomes 0 so the iteration goes on from a finite point. Inline:
// it runs for every unknown of every iteration.
inline double ClampSolutionEntry(double x) {
  const double m = std::fabs(x);
  if (!(m >= 1e-50)) return 0.0;  // tiny values, and NaN, which no comparison lets through
  if (m > 1e15) return std::copysign(1e15, x);
  return x;
}

// SPICE's test on a node voltage between two iterations: settled when the
// change is within reltol * max(|now|, |before|) + vntol. Operating points
// must meet it beside the ladders, so a node held only by tiny currents is
// not taken where the currents stopped changing.
inline constexpr double kVoltageRelTol = 1e-3;
inline constexpr double kVoltageAbsTol = 1e-6;
bool NodeVoltageSettled(double now, double before);

// A node whose conductances sum to less than this is held so loosely that
// the change reports, in amperes, cannot see where it goes (the ladders'
// first 1e-7 A moves it by more than the voltage test's millivolt at a
// volt): every solve must meet the voltage test there as well.
inline constexpr double kLooseNodeConductance = 1e-4;

// Fixed ladders (c = iterations done, delta = largest reported change):
// converged when c > 2 and delta < 1e-7, c > 10 and < 1e-6, ... c > 50 and
// < 1e-2, and finally c > 100 (continuous) or c > 200 (oscilloscope) and < 0.1.
bool ContinuousLadderConverged(int c, double delta);
bool OscilloscopeLadderConverged(int c, double delta);
bool LadderConverged(LadderKind kind, int c, double delta);

// The table ladder of the transient engine.
struct ConvergenceTable {
  std::array<int, 6> I{10, 30, 60, 100, 150, 200};
  std::array<double, 6> J{1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 0.1};
  int FailMargin = 100;

  // The tables an engine reset sets.
  static ConvergenceTable Defaults() { return {}; }
  // The tables of a solve condition: iteration limit N, final tolerance Jmax.
  static ConvergenceTable FromCondition(int n, double jmax);
};

enum class LadderVerdict { kIterate, kConverged, kFailed };
LadderVerdict TableLadder(int c, double delta, const ConvergenceTable& table);

// A time step is solved at its second iteration when that iteration found
// every device where the first one's linearisation had put it and every node
// voltage settled: the second solve then only refines a point that already
// meets the circuit. The ladders, which see a change one iteration late,
// would ask for a third. The change must be one the solve's own rule takes at
// its earliest, the third iteration (below 1e-7 on the fixed ladders, 1e-8
// on a table unless a rung falls due by then), so an early end never accepts
// a step that the caller's tolerances would not.
bool ConvergedAtSecondIteration(int c, double delta, bool voltages_settled, LadderKind kind);
bool ConvergedAtSecondIteration(int c, double delta, bool voltages_settled,
                                const ConvergenceTable& table);

// What follows when an operating point's own iteration gives up with its node
// voltages still moving: gmin stepping (a conductance from every node to
// ground, 1e-2 S falling by decades to 1e-12 S and then none, each solve
// starting from the last), then source stepping (the independent sources
// raised from 0 to full in steps that halve after a failure). Each stage is
// one Newton solve; a stage that fails ends gmin stepping, or halves the
// source step, down to 1e-3, after which the operating point is given up.
class OperatingPointAids {
 public:
  // Iterations one stage may take (the continuous analysis' solve).
  static constexpr int kStageBudget = 100;

  enum class Stage { kNone, kGminStepping, kSourceStepping };

  Stage Current = Stage::kNone;
  double Gmin = 0.0;
  double SourceFactor = 1.0;
  bool Failed = false;  // every aid failed: no operating point

  bool Active() const { return Current != Stage::kNone; }
  void Reset();
  void Begin();
  // The stage's solve converged; true when that was the operating point
  // itself (no gmin, full sources).
  bool OnStageConverged();
  // The stage's solve failed. Returns true when everything is given up;
  // `from_zero` tells whether the next stage starts from zero (a new aid)
  // rather than from the last converged stage.
  bool OnStageFailed(bool& from_zero);

 private:
  double good_factor_ = -1.0;
  double source_step_ = 0.1;
};

// Operating-point continuation of the continuous analysis: the homotopy
// factor falls 1.0, 0.1, 0.01, 0.001 with budgets 100, 100, 100, 400, each
// attempt going on from the last one's iterate; the last attempt is
// accepted. A budget of 500 or more marks the transient phase.
class OperatingPointSchedule {
 public:
  double HomotopyFactor = 1.0;
  int IterationBudget = 100;
  // Gmin and source stepping after the last factor's attempt.
  OperatingPointAids Aids;

  bool InTransientPhase() const;
  // A fresh start that is not a continuation retry.
  void FreshStart();
  // The budget of an operating-point attempt is used up. True: accept the
  // last iterate (budget 1000 follows); false: retry with a smaller factor.
  bool OnOperatingPointExhausted();
  // The operating point converged: the transient phase begins.
  void OnOperatingPointConverged();
  // No operating point was found: the transient phase begins (from rest).
  void OnOperatingPointAbandoned();
};

// The oscilloscope's Newton schedule. The operating point is tried with
// budgets 200, 400, 400, 400 (retry factor 1, 0.1, 0.01, 0.001), each attempt
// going on from the last one's iterate, and the last attempt is accepted. A
// transient point whose budget runs out is taken again in shorter steps
// (EngineCore::SolveOscilloscope).
class ScopeNewtonSchedule {
 public:
  double RetryFactor = 1.0;
  int IterationBudget = 200;

  enum class Outcome {
    kAccept,      // take the last iterate as the point
    kNextAttempt  // go on with the next attempt
  };

  bool InTransientPhase() const;
  // A full reset that restarts the schedule.
  void Restart();
  // The operating point's budget is used up; on kAccept the transient phase
  // begins (budget 500).
  Outcome OnOperatingPointExhausted();
  // The operating point converged: the transient phase begins.
  void OnOperatingPointConverged();
};

}  // namespace zb
