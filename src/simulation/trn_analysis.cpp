/*
 * Wraps one EngineCore built with the transient policy and keeps beside it the title, the solve
 * conditions and a flag for whether the last load was accepted. LoadNetlist builds the core's
 * table in carried-over mode and sets that flag. SetCondition stores the step, source step, marker
 * and convergence tables, and Solve hands them to the core. Solve refuses until a load has
 * succeeded, then lets the core take up edits made through the result view before solving.
 */
#include "simulation/trn_analysis.h"

#include <new>
#include <vector>

#include "common/standard_messages.h"
#include "simulation/device_models.h"
#include "simulation/engine_host.h"

namespace zb {

namespace {

constexpr size_t kTitleSize = 255;

}  // namespace

TrnAnalysis::TrnAnalysis(EngineHost& host, const void* owner_window)
    : TrnAnalysis(host, ProgramElementRows(), owner_window) {}

TrnAnalysis::TrnAnalysis(EngineHost& host, const ElementDispatch& dispatch,
                         const void* owner_window)
    : host_(host), dispatch_(dispatch) {
  // The core takes every table at once; without them the engine refuses
  // every load, and the box ends the program.
  try {
    core_ = std::make_unique<EngineCore>(EnginePolicy::Transient(), dispatch_, host_);
  } catch (const std::bad_alloc&) {
    core_.reset();
    // From here core_ stays null: every later method checks it and does nothing or returns false,
    // and loaded_ stays false, so Order gives 0.
    ShowOutOfMemoryAndQuit(owner_window, kMemTrnTables);
  }
  Reset();
}

TrnAnalysis::~TrnAnalysis() = default;

void TrnAnalysis::Reset() {
  title_.clear();
  table_ = ConvergenceTable::Defaults();
  step_ = kDcStep;
  source_step_ = kDcStep;
  source_marker_ = 0.0;
  loaded_ = false;
  if (core_) core_->Reset();
}

bool TrnAnalysis::LoadNetlist(std::string_view title, std::span<const std::string_view> lines) {
  // substr clamps to the title's length, so a 300-character title keeps its first 255 characters
  // and a shorter one is kept whole.
  title_.assign(title.substr(0, kTitleSize));
  // Cleared before the build, so a refused load, or one made without a core, leaves nothing for
  // Solve.
  loaded_ = false;
  if (!core_) return false;
  NetlistInput input;
  input.Lines = lines;
  const ParseOutcome& outcome = core_->Build(input, BuildMode::kCarriedOver);
  loaded_ = !outcome.Refused();
  return loaded_;
}

bool TrnAnalysis::LoadNetlist(std::string_view title,
                              std::span<const std::array<char, kNetlistLineSize>> lines) {
  std::vector<std::string_view> views;
  views.reserve(lines.size());
  for (const auto& line : lines) {
    const std::string_view text(line.data(), line.size());
    // With no NUL, find gives npos and substr keeps the whole buffer.
    views.push_back(text.substr(0, text.find('\0')));
  }
  return LoadNetlist(title, views);
}

void TrnAnalysis::GetResult(AnalysisResultView& view) {
  // The node values are kMatrixSize entries read from the core's previous-step solution; without a
  // core the view is empty.
  view = core_ ? AnalysisResultView::Of(core_->Table(), core_->History(),
                                        std::span<const double>(core_->PrevStep(), kMatrixSize))
               : AnalysisResultView{};
}

void TrnAnalysis::SetCondition(const AnalysisSettings& settings) {
  step_ = settings.Step;
  source_step_ = settings.SourceStep;
  source_marker_ = settings.SourceMarker;
  table_ = ConvergenceTable::FromCondition(settings.IterationLimit, settings.FinalTolerance);
}

void TrnAnalysis::ClearSolution() {
  if (core_) core_->ClearSolution();
}

bool TrnAnalysis::Solve() {
  if (!core_ || !loaded_) return false;
  // The owner edits the table between solves through the result view.
  if (!core_->FollowRecordEdits()) return false;
  core_->SourceMarker = source_marker_;
  // The marker belongs to the first iteration of this solve only.
  source_marker_ = 0.0;
  return core_->SolveWithTable(step_, source_step_, table_);
}

void TrnAnalysis::SetEarlyEnd(bool on) {
  if (core_) core_->EarlyEnd = on;
}

void TrnAnalysis::FreeHistory() {
  if (core_) core_->FreeDelayRings();
}

}  // namespace zb
