#include "simulation/engine_core.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "simulation/engine_host.h"
#include "simulation/linear_solver.h"
#include "simulation/stamp_context.h"

namespace zb {

EngineCore::EngineCore(const EnginePolicy& policy, const ElementDispatch& dispatch,
                       EngineHost& host)
    : policy_(policy),
      dispatch_(dispatch),
      host_(host),
      current_(std::make_unique<ElementTable>()),
      previous_(std::make_unique<ElementTable>()),
      history_(std::make_unique<SampledHistory>()),
      previous_history_(std::make_unique<SampledHistory>()),
      rows_(kNetlistLines, nullptr),
      routines_(kNetlistLines, nullptr),
      extra_(kNetlistLines, 0),
      matrix_(static_cast<size_t>(kMatrixSize) * kMatrixSize, 0.0),
      matrix_rows_(kMatrixSize, matrix_.data()),
      solution_(kMatrixSize, 0.0),
      pivot_recip_(kMatrixSize, 0.0),
      last_iterate_(kMatrixSize, 0.0),
      prev_step_(kMatrixSize, 0.0),
      aid_iterate_(kMatrixSize, 0.0),
      older_step_(kMatrixSize, 0.0),
      older2_step_(kMatrixSize, 0.0),
      oldest_step_(kMatrixSize, 0.0),
      transistor_node_(kMatrixSize, 0),
      guarded_nodes_(kMatrixSize, 0),
      // An op-amp keeps the most: its state row and its block's last 92 bytes.
      kept_(kNetlistLines, 192),
      step_start_(kMatrixSize, 0.0) {
  sub_steps_.reserve(kSubStepDepthLimit + 2);
  PrepareMatrix();
  noise_.Seed(host_.NoiseSeed());
}

EngineCore::~EngineCore() = default;

void EngineCore::Reset() {
  current_->ClearNames();
  current_->ClearBlocks();
  current_->ClearStates();
  current_->Count = 0;
  previous_->ClearNames();
  previous_->ClearBlocks();
  previous_->ClearStates();
  previous_->Count = 0;
  for (SampledHistory* h : {history_.get(), previous_history_.get()}) {
    for (int d = 0; d < kDelayRingCount; ++d) {
      h->Rings[d].clear();
      h->Rings[d].shrink_to_fit();
      h->HasRing[d] = false;
    }
    for (auto& f : h->Filters) {
      f.Release();
      f.ClearHistory();
      f.Position = 0;
    }
  }
  generators_ = GeneratorCache{};
  outcome_ = ParseOutcome{};
  SourceMarker = 0.0;
  IterationCount = 0;
  MaxChange = 0.0;
  ClearSolution();
  std::fill(rows_.begin(), rows_.end(), nullptr);
  std::fill(routines_.begin(), routines_.end(), nullptr);
  linear_ = true;
  sampling_followers_ = false;
  kept_.Find(*current_, rows_);
  PrepareMatrix();
}

void EngineCore::FreeDelayRings() {
  for (SampledHistory* h : {history_.get(), previous_history_.get()}) {
    for (int d = 0; d < kDelayRingCount; ++d) {
      h->Rings[d].clear();
      h->Rings[d].shrink_to_fit();
      h->HasRing[d] = false;
    }
  }
}

const ParseOutcome& EngineCore::Build(const NetlistInput& input, BuildMode mode,
                                      bool restart_request) {
  const bool fresh = mode == BuildMode::kFreshStart;
  // The rings of the last build become the previous set; the set before it
  // is dropped.
  for (int d = 0; d < kDelayRingCount; ++d) {
    previous_history_->Rings[d].clear();
    previous_history_->Rings[d].shrink_to_fit();
    previous_history_->HasRing[d] = false;
  }
  std::swap(history_->Rings, previous_history_->Rings);
  std::swap(history_->HasRing, previous_history_->HasRing);

  if (fresh) {
    for (int d = 0; d < kDelayRingCount; ++d) {
      previous_history_->Rings[d].clear();
      previous_history_->HasRing[d] = false;
    }
    previous_->Count = 0;
    current_->ClearBlocks();
    current_->ClearStates();
    for (auto& f : history_->Filters) {
      f.Release();
      f.ClearHistory();
      f.Position = 0;
    }
    IterationCount = 0;
  } else {
    std::swap(current_, previous_);
  }
  current_->ClearNames();
  current_->Count = 0;
  ClearSolution();

  ParseTarget target;
  target.Current = current_.get();
  target.Previous = fresh ? nullptr : previous_.get();
  target.History = history_.get();
  target.PreviousHistory = previous_history_.get();
  target.Generators = policy_.GeneratorCache ? &generators_ : nullptr;
  target.FreshStart = fresh;
  target.RestartRequest = restart_request;
  outcome_ = ParseNetlist(input, policy_, dispatch_, host_, target);

  if (fresh) {
    for (auto& f : history_->Filters) {
      if (f.Taps > 0) f.ResetDelayLine();
    }
  }
  ResolveRows();
  PrepareMatrix();
  return outcome_;
}

void EngineCore::ResolveRows() {
  const ElementTable& t = *current_;
  for (int k = 0; k < t.Count; ++k) {
    const ElementRow* row = dispatch_.FindRow(t.Records[k]);
    rows_[k] = row;
    routines_[k] = row ? row->Stamp : nullptr;
    extra_[k] = row ? row->UnknownsOf(t.Records[k]) : 0;
  }
  FindLinearity();
}

void EngineCore::FindLinearity() {
  linear_ = true;
  sampling_followers_ = false;
  // Taken once at construction: a build allocates nothing here.
  std::fill(transistor_node_.begin(), transistor_node_.end(), 0);
  const ElementTable& t = *current_;
  for (int k = 0; k < t.Count; ++k) {
    const ElementRow* row = rows_[k];
    linear_ = linear_ && (row == nullptr || row->Stamp == nullptr || row->Has(kLinearStamp));
    sampling_followers_ = sampling_followers_ || (row && row->Has(kSampleHoldOnParamBit0));
    // A transistor's terminals must pass the voltage test too (see
    // GuardedNodesSettled).
    const ElementRecord& e = t.Records[k];
    if (e.Letter() == 'q') {
      for (int s = 0; s < 3; ++s) {
        if (e.Nodes[s] > 0 && e.Nodes[s] < kMatrixSize) transistor_node_[e.Nodes[s]] = 1;
      }
    }
  }
  kept_.Find(*current_, rows_);
}

void EngineCore::PrepareMatrix() {
  const int n = outcome_.TooLarge ? 0 : outcome_.Order;
  const size_t stride = static_cast<size_t>(n) + 1;
  std::fill(matrix_.begin(), matrix_.begin() + stride * stride, 0.0);
  for (size_t i = 0; i < stride; ++i) matrix_rows_[i] = &matrix_[i * stride];
  pattern_.Reset(n);
  MarkElementPattern();
  solver_.Analyse(pattern_, matrix_rows_.data());
}

bool EngineCore::MarkElementPattern() {
  if (outcome_.TooLarge) return false;
  const ElementTable& t = *current_;
  const int node_count = outcome_.HighestNode + 1;
  int extra = 0;
  bool added = false;
  int unknowns[kPartTerminalSlots + 4];
  for (int k = 0; k < t.Count; ++k) {
    // Every node up to the first unused slot, and the element's own extra
    // unknowns: an element stamps nothing else.
    const ElementRecord& e = t.Records[k];
    int count = 0;
    for (int s = 0; s < kPartTerminalSlots && e.Nodes[s] != kNetNoTerminal; ++s) {
      if (e.Nodes[s] > 0) unknowns[count++] = e.Nodes[s];
    }
    for (int j = 0; j < extra_[k]; ++j) unknowns[count++] = node_count + extra + j;
    extra += extra_[k];
    added |= pattern_.MarkClique(unknowns, count);
  }
  return added;
}

bool EngineCore::FollowRecordEdits() {
  if (outcome_.TooLarge) return false;
  const ElementTable& t = *current_;
  bool order_changed = false;
  int extras = 0;
  int highest = outcome_.HighestNode;
  for (int k = 0; k < t.Count; ++k) {
    const ElementRecord& e = t.Records[k];
    const ElementRow* row = dispatch_.FindRow(e);
    rows_[k] = row;
    routines_[k] = row ? row->Stamp : nullptr;
    const int extra = row ? row->UnknownsOf(e) : 0;
    order_changed |= extra != extra_[k];
    extra_[k] = extra;
    extras += extra;
    for (int s = 0; s < kPartTerminalSlots && e.Nodes[s] != kNetNoTerminal; ++s) {
      highest = std::max(highest, static_cast<int>(e.Nodes[s]));
    }
  }
  FindLinearity();
  if (std::int64_t{highest} + extras >= kMaxUnknowns) return false;
  if (order_changed || highest != outcome_.HighestNode) {
    outcome_.HighestNode = highest;
    outcome_.ExtraUnknowns = extras;
    outcome_.Order = highest + extras;
    PrepareMatrix();
  } else if (!dense_solve_ && MarkElementPattern()) {
    solver_.Analyse(pattern_, matrix_rows_.data());
  }
  return true;
}

void EngineCore::UseDenseSolve(bool dense) {
  dense_solve_ = dense;
  PrepareMatrix();
}

void EngineCore::SolveStamped(int n, bool wiring_changed) {
  if (dense_solve_) {
    SolveLinearSystem(pivot_recip_.data(), matrix_rows_.data(), solution_.data(), n);
    for (int r = 0; r <= n; ++r) std::fill(matrix_rows_[r], matrix_rows_[r] + n + 1, 0.0);
    return;
  }
  // A rewired element stamped outside the structure: widen it (the entries
  // of the old wiring stay, this iteration's stamps used them).
  if (wiring_changed && MarkElementPattern()) solver_.Analyse(pattern_, matrix_rows_.data());
  solver_.Solve(solution_.data());
}

void EngineCore::Iterate(const IterationInputs& in) {
  const int n = outcome_.TooLarge ? 0 : outcome_.Order;
  ElementTable& t = *current_;
  // A whole time step's first iteration: what it starts from is kept, in
  // case it has to be taken again in shorter steps.
  const bool step_start = IterationCount == 0 && in.H != kDcStep && !in.SubStep;
  // A new solve (an operating point's among them) has taken no shorter step.
  if (IterationCount == 0 && !in.SubStep) LastStep = StepReport{};
  if (step_start) {
    if (!linear_) {
      kept_.Keep();
      step_noise_ = noise_;
      step_marker_ = SourceMarker;
    }
  }
  if (step_start && predict_next_ && !linear_) PredictFirstIterate(in.H, n);
  if (IterationCount == 0) predict_next_ = false;
  iterate_h_ = in.H;
  std::fill(solution_.begin(), solution_.begin() + n + 1, 0.0);

  StampContext ctx;
  ctx.G = matrix_rows_.data();
  ctx.Rhs = solution_.data();
  ctx.Iteration = IterationCount;
  ctx.H = in.H;
  ctx.SubStep = in.SubStep;
  ctx.StepH = in.StepH;
  ctx.StepFraction = in.StepFraction;
  ctx.PrevStep = prev_step_.data();
  ctx.LastIterate = last_iterate_.data();
  ctx.HomotopyFactor = in.HomotopyFactor;
  ctx.SampleInterval = in.SampleInterval;
  ctx.SourceMarker = SourceMarker;
  ctx.SourceScale = in.SourceScale;
  ctx.Host = &host_;
  ctx.History = history_.get();
  ctx.Noise = &noise_;
  // The second iteration of a time step decides whether it ends there.
  const bool deciding = IterationCount == 1 && in.H != kDcStep && !linear_;
  if (deciding) {
    watched_.clear();
    ctx.WatchedOutputs = &watched_;
  }

  if (!outcome_.TooLarge) {
    const int node_count = outcome_.HighestNode + 1;
    int extra = 0;
    const bool follow_masters = step_start && sampling_followers_;
    // Held apart from the members the routines could reach, so the loop
    // does not fetch them again after every call.
    const ElementRoutine* routines = routines_.data();
    const int* extras = extra_.data();
    ElementResult* results = t.Result.data();
    const int count = t.Count;
    for (int k = 0; k < count; ++k) {
      ctx.Branch = node_count + extra;
      if (ElementRoutine routine = routines[k]) routine(ctx, t, k);
      extra += extras[k];
      // One by one: the routine has just stored these singly, and a wide
      // load of two would wait until both stores were written out.
      ElementResult& r = results[k];
      r[0] = ctx.PendingCaps[0];
      r[1] = ctx.PendingCaps[1];
      r[2] = ctx.PendingCaps[2];
      if (follow_masters) FollowSamplingMaster(t, k);
    }
  }
  MaxChange = ctx.MaxChange;
  const int nodes = std::min(outcome_.HighestNode, n);
  if (in.Gmin > 0.0) {
    for (int i = 1; i <= nodes; ++i) matrix_rows_[i][i] += in.Gmin;
  }
  // The nodes the reports cannot vouch for, from the third iteration on:
  // the first at which a ladder may find a solve converged.
  const bool judging = IterationCount >= 2 && !linear_;
  int guarded = 0;
  if (judging) {
    double* const* rows = matrix_rows_.data();
    int* list = guarded_nodes_.data();
    for (int i = 1; i <= nodes; ++i) {
      if (transistor_node_[i] || std::fabs(rows[i][i]) < kLooseNodeConductance) {
        list[guarded++] = i;
      }
    }
  }

  SolveStamped(n, ctx.WiringChanged);
  solution_[0] = 0.0;
  last_iterate_[0] = 0.0;
  early_end_change_ = MaxChange;
  if (deciding) early_end_change_ = std::max(MaxChange, WatchedChange(n));
  bool guarded_settled = true;
  for (int k = 0; k < guarded; ++k) {
    const int i = guarded_nodes_[k];
    if (!NodeVoltageSettled(ClampSolutionEntry(solution_[i]), last_iterate_[i])) {
      guarded_settled = false;
      break;
    }
  }
  bool settled = true;
  bool finite = true;
  for (int i = 1; i <= n; ++i) {
    // The solvers hold every unknown within 1e50: one at the bound overflowed.
    finite = finite && std::fabs(solution_[i]) < 1e50;
    const double x = ClampSolutionEntry(solution_[i]);
    if (i <= nodes && settled) settled = NodeVoltageSettled(x, last_iterate_[i]);
    solution_[i] = x;
    last_iterate_[i] = x;
  }
  VoltagesSettled = settled;
  // Before the third iteration, what every node says of them.
  // Past the iterations a shorter step is given, the solve has wandered,
  // and a wandering solve can land within the test of its last iterate by
  // chance: there the guarded nodes must have stood in two iterations
  // running.
  const bool steady = guarded_settled && (IterationCount < kSubStepIterations || guarded_stood_);
  guarded_stood_ = judging && guarded_settled;
  GuardedNodesSettled = judging ? steady : settled;
  SolutionFinite = finite;
  ++IterationCount;
  SourceMarker = 0.0;
}

void EngineCore::PredictFirstIterate(double h, int n) {
  // The step's first iterate continues the last points, so the devices start
  // nearer to where this step ends: the straight line, and after four points
  // at this step the parabola of a node whose second difference held to
  // within half over the last two steps (not one that bent anew at a knee
  // or an edge). A transistor's terminal that turned back in the last step
  // keeps the line: its bend may be a junction's knee, and a parabola
  // carried on through it can turn a conducting junction off in the first
  // linearisation, from where the iterations settle on a solution of the
  // step in which the transistor switched (an astable at a long step then
  // flips back and forth for a step).
  const double ratio = h / accepted_h_;
  double* x = last_iterate_.data();
  const double* p0 = prev_step_.data();
  const double* p1 = older_step_.data();
  for (int i = 1; i <= n; ++i) x[i] = ClampSolutionEntry(p0[i] + ratio * (p0[i] - p1[i]));
  if (accepted_points_ < kPredictorPoints || h != accepted_h_ || h != older_h_ || h != oldest_h_) {
    return;
  }
  const double* p2 = older2_step_.data();
  const double* p3 = oldest_step_.data();
  for (int i = 1; i <= n; ++i) {
    const double d0 = p0[i] - p1[i];
    const double d1 = p1[i] - p2[i];
    const double c0 = d0 - d1;
    const double c1 = d1 - (p2[i] - p3[i]);
    if (transistor_node_[i] && !(d0 * d1 > 0.0)) continue;
    if (std::fabs(c0 - c1) < 0.5 * std::fabs(c0)) x[i] = ClampSolutionEntry(p0[i] + d0 + c0);
  }
}

void EngineCore::FollowSamplingMaster(ElementTable& t, int k) const {
  // A delay tied to a sampling master takes the master's sampling clock at
  // the start of every time step.
  const ElementRecord& e = t.Records[k];
  if (rows_[k] && rows_[k]->Has(kSampleHoldOnParamBit0) && (e.Param & 1) == 0) {
    const int master = e.Nodes[kPartTerminalSlots - 1];
    if (master >= 0 && master < t.Count) t.State[k].Slot[3] = t.State[master].Slot[3];
  }
}

double EngineCore::WatchedChange(int n) const {
  double change = 0.0;
  for (int node : watched_) {
    if (node <= n) {
      change =
          std::max(change, std::fabs(ClampSolutionEntry(solution_[node]) - last_iterate_[node]));
    }
  }
  return change;
}

int ContinuousCallIterations(int order) {
  return std::max(100, 100 * kMaxUnknowns / (std::max(order, 0) + 1));
}

SolveStatus EngineCore::SolveContinuous(double h, double sample_interval,
                                        OperatingPointSchedule& schedule) {
  IterationInputs in;
  in.H = h;
  in.SampleInterval = sample_interval;
  const bool operating_point = !schedule.InTransientPhase();
  OperatingPointAids& aids = schedule.Aids;
  const int call_budget = ContinuousCallIterations(Order());
  int run = 0;  // iterations in this call
  for (;;) {
    in.HomotopyFactor = schedule.HomotopyFactor;
    in.Gmin = aids.Gmin;
    in.SourceScale = aids.SourceFactor;
    Iterate(in);
    ++run;
    const int c = IterationCount;
    bool converged =
        operating_point
            ? SolutionFinite &&
                  (linear_ || (ContinuousLadderConverged(c, MaxChange) && VoltagesSettled))
            : TimePointConverged({LadderKind::kContinuous});
    if (operating_point && aids.Active()) {
      if (converged && !aids.OnStageConverged()) {
        KeepAidStage();
        converged = false;
      } else if (!converged && c >= OperatingPointAids::kStageBudget) {
        bool from_zero = false;
        if (aids.OnStageFailed(from_zero)) {
          // No operating point: the transient phase starts from rest, not
          // from the last iterate.
          IterationCount = 0;
          ClearSolution();
          std::fill(solution_.begin(), solution_.end(), 0.0);
          schedule.OnOperatingPointAbandoned();
          SourceMarker = -1.0;
          return SolveStatus::kConverged;
        }
        StartAidStage(from_zero);
      }
      if (!converged) {
        if (run >= call_budget) return SolveStatus::kPaused;
        continue;
      }
    } else if (!converged && c >= schedule.IterationBudget) {
      if (!operating_point) {
        SolveInSubSteps(in, {LadderKind::kContinuous});
        converged = true;
      } else if (schedule.HomotopyFactor < 0.0011 && !VoltagesSettled) {
        // The last factor's attempt still moves: gmin and source stepping
        // before the operating point is given up.
        aids.Begin();
        StartAidStage(true);
        if (run >= call_budget) return SolveStatus::kPaused;
        continue;
      } else if (schedule.OnOperatingPointExhausted()) {
        converged = true;
      } else {
        // The next attempt goes on from where this one ended: started again
        // from zero it would only repeat it, as no element reads the factor.
        IterationCount = 0;
        if (run >= call_budget) return SolveStatus::kPaused;
        continue;
      }
    }
    if (converged) {
      IterationCount = 0;
      AcceptSolution();
      if (operating_point) {
        schedule.OnOperatingPointConverged();
        SourceMarker = -1.0;
      }
      return SolveStatus::kConverged;
    }
    if (run >= call_budget) return SolveStatus::kPaused;
  }
}

bool EngineCore::SolveOscilloscope(double h, double sample_interval,
                                   ScopeNewtonSchedule& schedule) {
  IterationInputs in;
  in.H = h;
  in.SampleInterval = sample_interval;
  for (;;) {
    in.HomotopyFactor = schedule.RetryFactor;
    Iterate(in);
    const int c = IterationCount;
    if (linear_ ||
        (LadderConverged(LadderKind::kOscilloscope, c, MaxChange) && GuardedNodesSettled) ||
        (h != kDcStep && EarlyEnd &&
         ConvergedAtSecondIteration(c, EarlyEndChange(), VoltagesSettled,
                                    LadderKind::kOscilloscope))) {
      return false;
    }
    if (c < schedule.IterationBudget) continue;
    if (h != kDcStep) {
      SolveInSubSteps(in, {LadderKind::kOscilloscope});
      return false;
    }
    IterationCount = 0;
    // The next attempt goes on from the last iterate, at once.
    if (schedule.OnOperatingPointExhausted() == ScopeNewtonSchedule::Outcome::kAccept) return true;
  }
}

bool EngineCore::SolveWithTable(double h, double sample_interval, const ConvergenceTable& table) {
  IterationInputs in;
  in.H = h;
  in.SampleInterval = sample_interval;
  const bool operating_point = h == kDcStep;
  OperatingPointAids aids;
  IterationCount = 0;
  bool converged = false;
  for (;;) {
    in.Gmin = aids.Gmin;
    in.SourceScale = aids.SourceFactor;
    Iterate(in);
    const int c = IterationCount;
    LadderVerdict v =
        linear_ || (!operating_point && EarlyEnd &&
                    ConvergedAtSecondIteration(c, EarlyEndChange(), VoltagesSettled, table))
            ? LadderVerdict::kConverged
            : TableLadder(c, MaxChange, table);
    // An overflowed solve is never a result; a linear circuit would only repeat it.
    if (v == LadderVerdict::kConverged && !SolutionFinite) {
      v = linear_ ? LadderVerdict::kFailed : LadderVerdict::kIterate;
    }
    if (v == LadderVerdict::kIterate && c >= table.I[5] + table.FailMargin) {
      v = LadderVerdict::kFailed;
    }
    if (!linear_ && v == LadderVerdict::kConverged &&
        !(operating_point ? VoltagesSettled : GuardedNodesSettled)) {
      v = c < table.I[5] + table.FailMargin ? LadderVerdict::kIterate : LadderVerdict::kFailed;
    }
    if (v == LadderVerdict::kIterate) continue;
    if (v == LadderVerdict::kFailed && !operating_point && !linear_) {
      converged = SolveInSubSteps(in, {LadderKind::kTable, &table});
      break;
    }
    if (!aids.Active()) {
      converged = v == LadderVerdict::kConverged;
      // A failure whose voltages still move gets the aids; one whose
      // voltages stand is reported as it is.
      if (converged || !operating_point || VoltagesSettled) break;
      aids.Begin();
      StartAidStage(true);
      continue;
    }
    if (v == LadderVerdict::kConverged) {
      if (aids.OnStageConverged()) {
        converged = true;
        break;
      }
      KeepAidStage();
      continue;
    }
    bool from_zero = false;
    if (aids.OnStageFailed(from_zero)) {
      // Nothing found: no iterate of the aids is left as a solution.
      std::fill(solution_.begin(), solution_.end(), 0.0);
      break;
    }
    StartAidStage(from_zero);
  }
  IterationCount = 0;
  AcceptSolution();
  return converged;
}

void EngineCore::StartAidStage(bool from_zero) {
  IterationCount = 0;
  if (from_zero) {
    ClearSolution();
  } else {
    std::copy(aid_iterate_.begin(), aid_iterate_.end(), last_iterate_.begin());
  }
}

void EngineCore::KeepAidStage() {
  IterationCount = 0;
  std::copy(last_iterate_.begin(), last_iterate_.end(), aid_iterate_.begin());
}

void EngineCore::AcceptSolution() {
  const int n = std::min(outcome_.Order, kMatrixSize - 1);
  auto keep = [n](const std::vector<double>& from, std::vector<double>& to) {
    std::copy(from.begin() + 1, from.begin() + n + 1, to.begin() + 1);
  };
  keep(older2_step_, oldest_step_);
  keep(older_step_, older2_step_);
  keep(prev_step_, older_step_);
  keep(solution_, prev_step_);
  accepted_points_ = std::min(accepted_points_ + 1, kPredictorPoints);
  // Only a time step gives a line to extrapolate (an operating point may
  // start one).
  predict_next_ = accepted_points_ >= 2 && iterate_h_ != kDcStep;
  oldest_h_ = older_h_;
  older_h_ = accepted_h_;
  accepted_h_ = iterate_h_;
}

void EngineCore::ClearSolution() {
  std::fill(prev_step_.begin(), prev_step_.end(), 0.0);
  std::fill(last_iterate_.begin(), last_iterate_.end(), 0.0);
  accepted_points_ = 0;
  predict_next_ = false;
}

}  // namespace zb
