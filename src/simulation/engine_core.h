#pragma once
// The analysis core every engine shares: element tables, matrix and vectors,
// the build from netlist lines and one Newton iteration. The drivers (the
// continuous analysis, the transient engine, the oscilloscope run) decide when
// to build and how many iterations make a step.
#include <memory>
#include <vector>

#include "simulation/element_dispatch.h"
#include "simulation/element_table.h"
#include "simulation/engine_policy.h"
#include "simulation/kept_step_state.h"
#include "simulation/matrix_pattern.h"
#include "simulation/netlist_parser.h"
#include "simulation/newton_iteration.h"
#include "simulation/sparse_linear_solver.h"

namespace zb {

class EngineHost;

enum class BuildMode {
  kFreshStart,  // forget every state
  kCarriedOver  // keep the states of elements whose name is unchanged
};

struct IterationInputs {
  double H = kDcStep;
  // A shorter step inside the step of StepH, ending at StepFraction of it
  // (StampContext says how the elements take it).
  bool SubStep = false;
  double StepH = kDcStep;
  double StepFraction = 1.0;
  double SampleInterval = 0.0;
  double HomotopyFactor = 1.0;
  double Gmin = 0.0;         // conductance from every node to ground (gmin stepping)
  double SourceScale = 1.0;  // share of the independent sources (source stepping)
};

// A time step that does not converge at its length is taken again from its
// start in halves, each half that does not converge in halves again, down
// to 2^-kSubStepDepthLimit of the step, each shorter step with this many
// iterations; past SubStepIterationLimit iterations in one step no step is
// halved any more. A shorter step left unconverged is accepted as it stands
// and counted.
inline constexpr int kSubStepIterations = 50;
inline constexpr int kSubStepDepthLimit = 40;
// 5,000 iterations on a small circuit, fewer on a large one (down to 2,000
// at the most unknowns the analyses take): enough for the some 30 halvings
// that take a step of 0.2 s down to the nanoseconds of a transistor's
// switching, and a bounded time at any size for a step whose every shorter
// step fails.
int SubStepIterationLimit(int order);

// How the shorter steps of a hard step are judged converged: by the ladder
// of the engine's own solve.
struct TimePointRule {
  LadderKind Kind = LadderKind::kContinuous;
  const ConvergenceTable* Table = nullptr;  // the tables of LadderKind::kTable
};

// How the last time step was reached.
struct StepReport {
  int SubSteps = 0;     // shorter steps it took (0: it converged at its length)
  int Halvings = 0;     // shorter steps that did not converge and were halved
  int Unconverged = 0;  // shorter steps accepted unconverged
  int Iterations = 0;   // iterations of its shorter steps
  bool Settled() const { return Unconverged == 0; }
};

enum class SolveStatus {
  kConverged,  // a solution was reached or accepted
  kPaused,     // the call's iterations are used up: go on at the next call
  kFailed      // table ladder gave up (the solution is kept anyway)
};

// The iterations one call of the continuous analysis runs at most on a
// circuit of `order` unknowns: as many as cost what 100 iterations of the
// largest circuit it takes cost, so that a tick stays short at any size and
// a small circuit finishes a hard step, or its operating point, within its
// tick.
int ContinuousCallIterations(int order);

class EngineCore {
 public:
  // `dispatch` and `host` must outlive the engine.
  EngineCore(const EnginePolicy& policy, const ElementDispatch& dispatch, EngineHost& host);
  ~EngineCore();
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;

  // Builds the element table from `input`. A fresh start clears every state;
  // a carried-over build keeps the element states (by name) and the sampled
  // histories. Too large a circuit leaves Order() but must not be solved.
  const ParseOutcome& Build(const NetlistInput& input, BuildMode mode,
                            bool restart_request = false);

  // One Newton iteration: clear, stamp every element, solve, clamp.
  void Iterate(const IterationInputs& in);

  // The continuous analysis' solve: iterations until the fixed ladder is met,
  // the budget of `schedule` is used up (a time step is then taken in
  // shorter steps, an operating point goes on with the next attempt), or
  // the call's iterations (ContinuousCallIterations) are used up.
  SolveStatus SolveContinuous(double h, double sample_interval, OperatingPointSchedule& schedule);
  // The transient engine's solve: a fresh iteration count, the table ladder,
  // and PrevStep takes the solution whatever the outcome.
  bool SolveWithTable(double h, double sample_interval, const ConvergenceTable& table);
  // The oscilloscope's solve of one point: its ladder and the budgets of
  // `schedule`; an operating point's attempts go on one after another from
  // the last iterate until one converges or the last is accepted, a time
  // step that runs out of its budget is taken in shorter steps. Leaves the
  // point in Solution for AcceptSolution; true when the operating point was
  // accepted unconverged.
  bool SolveOscilloscope(double h, double sample_interval, ScopeNewtonSchedule& schedule);

  // Forgets everything: tables, rings, filters, generator memory, vectors.
  void Reset();
  // Frees the delay rings of this build and of the last one.
  void FreeDelayRings();

  // The caller may have renamed, rewired or switched elements of the built
  // table since the build (a diode named as a resistor, a node moved, a
  // voltage source made a current source): rows, extra unknowns, order and
  // matrix structure follow the records again. False when a node lies
  // outside the unknowns the matrix can hold.
  bool FollowRecordEdits();

  // The time step of `step` (its H the whole step) did not converge: takes
  // it again from its start in shorter steps, as kSubStepIterations says.
  // The sources take their times inside the step, the sampled parts keep
  // their clocks on the whole step. Leaves the step's end point in Solution
  // for AcceptSolution, which takes it as one step from where the step
  // started; true when every shorter step converged (see LastStep).
  bool SolveInSubSteps(const IterationInputs& step, const TimePointRule& rule);
  StepReport LastStep;

  // PrevStep[1..n] = Solution[1..n]. After two accepted points in a row the
  // next time step's first iteration linearises its nonlinear elements at
  // the extrapolation of the last points (the first iterate), not at the
  // last point: a straight line, or a parabola where four points at one
  // step show a node bending evenly.
  void AcceptSolution();
  // PrevStep and LastIterate to 0.
  void ClearSolution();

  // No element of the built table stamps anything that depends on the
  // iterate: a step's first solve is its solution, and a second one could
  // only repeat it bit for bit.
  bool IsLinear() const { return linear_; }

  const EnginePolicy& Policy() const { return policy_; }
  const ParseOutcome& LastBuild() const { return outcome_; }
  int Order() const { return outcome_.Order; }
  int NodeCount() const { return outcome_.HighestNode + 1; }

  ElementTable& Table() { return *current_; }
  const ElementTable& Table() const { return *current_; }
  SampledHistory& History() { return *history_; }
  GeneratorCache& Generators() { return generators_; }

  double* Solution() { return solution_.data(); }
  const double* LastIterate() const { return last_iterate_.data(); }
  const double* PrevStep() const { return prev_step_.data(); }
  double* PrevStepMutable() { return prev_step_.data(); }
  double** MatrixRows() { return matrix_rows_.data(); }
  double* PivotRecip() { return pivot_recip_.data(); }

  // Solves with the dense elimination of SolveLinearSystem instead of the
  // sparse solve; for comparing the two.
  void UseDenseSolve(bool dense);
  const SparseLinearSolver& Solver() const { return solver_; }

  int IterationCount = 0;
  double SourceMarker = 0.0;
  double MaxChange = 0.0;
  // Every node voltage of the last iteration passed the SPICE voltage test.
  bool VoltagesSettled = true;
  // So did every node the reports cannot vouch for: one whose conductances,
  // summed on its diagonal, came to less than kLooseNodeConductance in the
  // last stamp, and every terminal of a transistor. The reports are
  // currents: at a loose node a current the ladders take as settled still
  // moves its voltage by volts; a transistor reports where the last
  // iterate left it, so a solve that carries a switching stage's change on
  // to the next moves that one's terminals by volts while the reports are
  // quiet. A solve is converged only when these stand too.
  bool GuardedNodesSettled = true;
  // A time step may end at its second iteration (ConvergedAtSecondIteration).
  // Off, every step runs the ladder of its solve: the reference an early end
  // must agree with.
  bool EarlyEnd = true;
  // After a time step's second iteration, the change the early end judges:
  // the largest report, or the move a watched output made in the solve (what
  // its report would say next) where that is larger.
  double EarlyEndChange() const { return early_end_change_; }
  // Every unknown of the last solve was a number below the solvers' bound of
  // 1e50 before the clamp; a solution that overflowed is never taken as
  // converged.
  bool SolutionFinite = true;

 private:
  void ResolveRows();
  void FindLinearity();
  // Points the row table at a scratch of the built order and finds the
  // structure the elements stamp.
  void PrepareMatrix();
  // Marks the entries each element can stamp; true when one was new.
  bool MarkElementPattern();
  void SolveStamped(int n, bool wiring_changed);
  // At a time step's start, after element k stamped.
  void FollowSamplingMaster(ElementTable& t, int k) const;
  // The first iterate of a time step of h from the accepted points.
  void PredictFirstIterate(double h, int n);
  // The largest move of a watched output between the last iterate and the
  // solution of order n.
  double WatchedChange(int n) const;
  // Whether the last iteration of a time step (or a shorter one) met `rule`.
  bool TimePointConverged(const TimePointRule& rule) const;
  // Operating points: the start of an aid's stage, from zero or from the
  // last converged stage.
  void StartAidStage(bool from_zero);
  void KeepAidStage();

  EnginePolicy policy_;
  const ElementDispatch& dispatch_;
  EngineHost& host_;

  std::unique_ptr<ElementTable> current_;
  std::unique_ptr<ElementTable> previous_;
  std::unique_ptr<SampledHistory> history_;
  std::unique_ptr<SampledHistory> previous_history_;
  GeneratorCache generators_{};
  ParseOutcome outcome_;
  // Per element, resolved once per build: its row, stamp routine and count
  // of extra unknowns.
  std::vector<const ElementRow*> rows_;
  std::vector<ElementRoutine> routines_;
  std::vector<int> extra_;
  bool linear_ = true;
  // An element of the built table may take a sampling master's clock.
  bool sampling_followers_ = false;
  bool guarded_stood_ = false;  // the guarded nodes stood in the last iteration
  NoiseGenerator noise_;

  // The stamping scratch, (n + 1) x (n + 1) for the built order n; the
  // sparse solve clears the entries it reads, so it is all zero between
  // iterations.
  std::vector<double> matrix_;
  std::vector<double*> matrix_rows_;
  MatrixPattern pattern_;
  SparseLinearSolver solver_;
  bool dense_solve_ = false;
  std::vector<double> solution_;
  std::vector<double> pivot_recip_;
  std::vector<double> last_iterate_;
  std::vector<double> prev_step_;
  std::vector<double> aid_iterate_;  // the last converged stage of an aid
  std::vector<int> watched_;
  double early_end_change_ = 0.0;

  // The first iterate of a time step: the three points accepted before
  // PrevStep, newest first, and the steps that led from each to the next
  // (accepted_h_ to PrevStep); and whether the next step's first iteration
  // extrapolates (once per accepted point, so a step solved again goes on
  // from its last iterate).
  static constexpr int kPredictorPoints = 4;
  std::vector<double> older_step_;
  std::vector<double> older2_step_;
  std::vector<double> oldest_step_;
  double iterate_h_ = kDcStep;
  double accepted_h_ = kDcStep;
  double older_h_ = kDcStep;
  double oldest_h_ = kDcStep;
  int accepted_points_ = 0;
  bool predict_next_ = false;
  std::vector<char> transistor_node_;  // a transistor's terminal, found at the build
  std::vector<int> guarded_nodes_;     // scratch of an iteration

  // A time step's start, for taking it again in shorter steps: what the
  // elements keep, the noise generator and the sources' marker as the step
  // found them, and (while the shorter steps run) the point it started from.
  KeptStepState kept_;
  NoiseGenerator step_noise_;
  double step_marker_ = 0.0;
  std::vector<double> step_start_;
  struct SubStepSpan {
    double From, To;  // shares of the whole step
    int Depth;
  };
  std::vector<SubStepSpan> sub_steps_;
};

}  // namespace zb
