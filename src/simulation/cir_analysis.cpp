/*
 * Drives the continuous analysis. Step checks the interval and the time step, marks a rebuild when
 * the netlist generation moves or a restart is asked for, and then solves once. Rebuild views the
 * netlist lines, builds the engine's table either fresh or carried over through CarriedSolution,
 * and shows its message once when the build fails. Solve advances by the operating-point step or
 * the time step, copies the node voltages out and, on a time step, lights the LEDs and tells the
 * testers.
 */
#include "simulation/cir_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "common/standard_messages.h"
#include "model/contract_limits.h"
#include "platform/message_box.h"
#include "simulation/carried_solution.h"
#include "simulation/device_models.h"
#include "simulation/diode_model.h"
#include "simulation/engine_host.h"

namespace zb {

namespace {

bool IsLed(const ElementRecord& e) { return e.Letter() == 'd' && e.SubLetter() == 'h'; }

}  // namespace

std::string NumberPastTableText(std::string_view element) {
  return "素子 " + std::string(element) + " の番号が1～" + std::to_string(kParamRecordsPerTable) +
         "の範囲にないため、解析できません。\nﾈｯﾄﾘｽﾄを確かめて下さい。";
}

double LedLitThreshold(double colour_code) {
  // Codes are compared exactly, so a value such as 1.5 falls through to 0.002.
  if (colour_code == 1.0) return 0.003;
  if (colour_code == 2.0) return 0.004;
  if (colour_code == 3.0) return 0.005;
  return 0.002;
}

TCirAnalysis::TCirAnalysis(CircuitModel& model, EngineHost& host)
    : TCirAnalysis(model, host, ProgramElementRows()) {}

TCirAnalysis::TCirAnalysis(CircuitModel& model, EngineHost& host, const ElementDispatch& rows)
    : model_(model), host_(host), dispatch_(rows) {
  // If this fails, engine_ stays empty; Step and GetBuffers check for that before they touch it.
  try {
    engine_ = std::make_unique<EngineCore>(EnginePolicy::Continuous(), dispatch_, host_);
    node_voltages_.assign(kMatrixSize, 0.0);
    lines_.reserve(kNetlistLines);
  } catch (const std::bad_alloc&) {
    // The engine takes all its tables at once: its failure is reported
    // under the code of the first of them.
    engine_.reset();
    ShowOutOfMemoryAndQuit(model_.host().OwnerWindow(), kMemAnalysisTables);
  }
}

TCirAnalysis::~TCirAnalysis() = default;

void TCirAnalysis::GetBuffers(AnalysisResultView& view) {
  view = engine_ ? AnalysisResultView::Of(engine_->Table(), engine_->History(), node_voltages_)
                 : AnalysisResultView{};
}

void TCirAnalysis::RedesignFilters() {
  host_.DesignFilters(std::span<FilterState>(engine_->History().Filters), 1.0 / TimeStep, true);
}

void TCirAnalysis::Step() {
  CircuitModel& m = model_;
  // Nothing runs while the interval or the automatic analysis is 0, or when the engine could not
  // be allocated.
  if (m.AnalysisInterval == 0 || m.AutoAnalysis == 0 || !engine_) return;
  // A step from a file or typed in that is no positive finite number follows
  // the interval, as 0 does.
  if (!(std::isfinite(TimeStep) && TimeStep > 0.0)) TimeStep = m.AnalysisInterval * 0.001;
  // The filters run at 1 / TimeStep, so they are designed again only when the step has changed.
  if (TimeStep != LastDesignStep) {
    LastDesignStep = TimeStep;
    RedesignFilters();
  }
  if ((m.NetlistGeneration > GenerationCopy && State == kAnalysisReady) || RebuildRequest) {
    State = kAnalysisRebuild;
  }
  if (m.NetlistReady == 1 && State == kAnalysisRebuild &&
      (m.NetlistGeneration != GenerationCopy || RebuildRequest)) {
    // A failed rebuild returns before the reset bit is cleared and before any solve.
    if (!Rebuild()) return;
  }
  m.AnalysisResetBits &= ~kCirAnalysisResetBit;
  if (m.NetlistReady == 1 && State == kAnalysisReady) Solve();
}

bool TCirAnalysis::Rebuild() {
  CircuitModel& m = model_;
  GenerationCopy = m.NetlistGeneration;
  SampleStep = -1.0;
  FirstResult = true;
  // The build is fresh on a reset bit or a request, and also while the operating point is still
  // being sought, since there is then no accepted state to carry.
  const bool restart = (m.AnalysisResetBits & kCirAnalysisResetBit) != 0 || RebuildRequest;
  const bool seeking_operating_point = !Schedule.InTransientPhase();
  const bool fresh = restart || seeking_operating_point;
  if (fresh) Schedule.FreshStart();
  std::fill(node_voltages_.begin(), node_voltages_.end(), 0.0);
  // The zeroed voltages are no reading: testers show their dashes until the
  // new circuit has converged.
  HasResult = 0;

  // A negative count gives no lines, and a count past the array is cut to its size.
  const int count = std::clamp<int>(m.NetlistLineCount, 0, static_cast<int>(m.NetlistLines.size()));
  lines_.clear();
  for (int i = 0; i < count; ++i) {
    const NetlistLine& line = m.NetlistLines[i];
    // strnlen keeps each view inside its fixed buffer when a line has no terminating NUL. The
    // views point into the model's lines.
    lines_.emplace_back(line.data(), strnlen(line.data(), line.size()));
  }
  NetlistInput input;
  input.Lines = lines_;
  input.LineParts = std::span<const std::int32_t>(m.NetlistLinePart)
                        .first(std::min<std::size_t>(m.NetlistLinePart.size(), lines_.size()));
  CarriedSolution carried;
  // The capture must come before Build, which replaces the table that Capture reads.
  if (!fresh) carried.Capture(*engine_, dispatch_);
  const ParseOutcome& built =
      engine_->Build(input, fresh ? BuildMode::kFreshStart : BuildMode::kCarriedOver);
  SampleStep = built.SampleStep;
  if (!fresh && !built.TooLarge) carried.Restore(*engine_, dispatch_);

  if (fresh) {
    RebuildRequest = 0;
    const ElementTable& t = engine_->Table();
    // A fresh start draws every LED unlit with zero current.
    for (int k = 0; k < t.Count; ++k) {
      if (IsLed(t.Records[k])) host_.DrawLedState(t.ElementPart[k], 0.0, false);
    }
  }
  // GenerationCopy already holds the new generation, so the state stays at rebuild, but Step
  // rebuilds again only when the netlist changes or a request is set.
  if (built.TooLarge || !built.NumberPastTable.empty()) {
    State = kAnalysisRebuild;
    if (TooLargeLatch == 0) {
      // Latched before the box: its message loop runs the tick again.
      TooLargeLatch = 1;
      if (built.TooLarge) {
        host_.ShowMessage(kTooLargeText, kTooLargeCaption, platform::kMbOk);
      } else {
        host_.ShowMessage(NumberPastTableText(built.NumberPastTable), kTooLargeCaption,
                          platform::kMbOk);
      }
    }
    host_.NotifyTesters();
    return false;
  }
  TooLargeLatch = 0;
  State = kAnalysisReady;
  return true;
}

void TCirAnalysis::Solve() {
  const bool operating_point = !Schedule.InTransientPhase();
  double h = kDcStep;
  if (!operating_point) {
    // A sample-and-hold period replaces the time step, and the filters are designed again for it.
    if (SampleStep > 0.0 && SampleStep != TimeStep) {
      TimeStep = SampleStep;
      RedesignFilters();
    }
    h = TimeStep;
  }
  const double second = SampleStep > 0.0 ? SampleStep : TimeStep;
  State = kAnalysisIterating;
  const SolveStatus status = engine_->SolveContinuous(h, second, Schedule);
  if ((status == SolveStatus::kConverged || status == SolveStatus::kFailed) &&
      !engine_->LastStep.Settled()) {
    // A hard step left a shorter step unconverged: what the LEDs and the
    // testers show stays the last converged point's.
    State = kAnalysisReady;
    FirstResult = false;
    return;
  }
  if (status == SolveStatus::kConverged || status == SolveStatus::kFailed) {
    // The copy is held within the matrix; index 0, ground, is forced to 0.
    const int n = std::min(engine_->Order(), kMatrixSize - 1);
    std::copy(engine_->PrevStep() + 1, engine_->PrevStep() + n + 1, node_voltages_.begin() + 1);
    node_voltages_[0] = 0.0;
    if (operating_point) {
      State = kAnalysisReady;
      HasResult = 1;
      // Re-entering Step repeats the interval and rebuild checks before the next solve.
      Step();  // the first time step follows at once
      return;
    }
    LedPass();
    State = kAnalysisReady;
    HasResult = 1;
    host_.NotifyTesters();
  } else {
    State = kAnalysisReady;  // paused: the solve goes on at the next call
  }
  // LedPass therefore redraws every LED without condition only on the first result after a
  // rebuild.
  FirstResult = false;
}

void TCirAnalysis::LedPass() {
  const ElementTable& t = engine_->Table();
  const double* v = node_voltages_.data();
  for (int k = 0; k < t.Count; ++k) {
    const ElementRecord& e = t.Records[k];
    if (!IsLed(e)) continue;
    const int a = e.Nodes[0];
    const int b = e.Nodes[1];
    // Node 0 is accepted here: its voltage is the ground's 0.
    if (a < 0 || b < 0 || a >= kMatrixSize || b >= kMatrixSize) continue;
    // The part's current: its junction's and the conductance's across it.
    const DiodeBlock& d = t.Diode[k];
    // With 2 V across, Geq 0.01 S, Conductance 1e-12 S and Ieq 0.005 A, the current is about 0.015
    // A, which is above every threshold, so the LED is lit.
    const double current = (v[a] - v[b]) * (d.Geq + d.Conductance) - d.Ieq;
    const bool lit = current >= LedLitThreshold(e.Value);
    const int part = t.ElementPart[k];
    const std::int32_t stored = host_.PartVariant(part);
    // The LED is redrawn only when its stored variant, 0 or 1, disagrees with the new state, or on
    // a first result; any other stored value is left as it is.
    if (FirstResult || (stored == 0 && lit) || (stored == 1 && !lit)) {
      host_.DrawLedState(part, current, lit);
    }
  }
}

}  // namespace zb
