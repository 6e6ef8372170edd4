#pragma once
// The transient engine that the part-model dialogs and the frequency analyser
// own to solve circuits of their own, one Newton solve at a time: the caller
// loads netlist lines, sets the solve conditions, solves, and reads the
// result through an AnalysisResultView. It differs from the continuous
// analysis in that every load carries the states of same-named elements
// over, keywords are compared with regard to case, a generator keeps its
// phase while its numbers are unchanged, and a solve ends by the iteration
// and tolerance tables of the solve conditions.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "simulation/analysis_result_view.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"
#include "simulation/limits.h"
#include "simulation/newton_iteration.h"

namespace zb {

class EngineHost;

// The solve conditions a caller hands to TrnAnalysis::SetCondition. The
// dialogs use {1e15, 1e15, 200, 0.01, 0}, the analyser {1e15, 1e15, 500,
// 0.1, 0}; a transient run passes its step twice and -1 as the first step's
// marker, which restarts the waveforms from time 0.
struct AnalysisSettings {
  double Step = kDcStep;         // h; kDcStep solves the operating point
  double SourceStep = kDcStep;   // the second step value the sources receive
  int32_t IterationLimit = 200;  // N, the last entry of the iteration table
  double FinalTolerance = 0.01;  // Jmax, the last entry of the tolerance table
  double SourceMarker = 0.0;     // for the next solve's first iteration
};

// Memory codes of the engine, shown when its tables cannot be had.
inline constexpr std::string_view kMemTrnTables = "TA-10";

class TrnAnalysis {
 public:
  // `host` gives the schematic's parameter tables and signal files and must
  // outlive the engine; `owner_window` owns the out-of-memory box.
  explicit TrnAnalysis(EngineHost& host, const void* owner_window = nullptr);
  // With the element rows of `dispatch` instead of the program's own.
  TrnAnalysis(EngineHost& host, const ElementDispatch& dispatch,
              const void* owner_window = nullptr);
  ~TrnAnalysis();
  TrnAnalysis(const TrnAnalysis&) = delete;
  TrnAnalysis& operator=(const TrnAnalysis&) = delete;

  // Forgets the circuit, every state, the generator memory and the solve
  // conditions.
  void Reset();

  // Builds the element table from `lines`, keeping the states of elements
  // whose name the last table also had. False (and nothing to solve) when
  // the circuit is refused: more elements than the table holds, or an order
  // of kMaxUnknowns or more.
  bool LoadNetlist(std::string_view title, std::span<const std::string_view> lines);
  // The same from fixed-size line buffers (text ends at the first NUL).
  bool LoadNetlist(std::string_view title,
                   std::span<const std::array<char, kNetlistLineSize>> lines);

  // The view of the loaded circuit; node values are the last solution. It
  // stays valid until the next LoadNetlist or Reset.
  void GetResult(AnalysisResultView& view);

  // Sets h, the sources' step, the marker and the convergence tables.
  void SetCondition(const AnalysisSettings& settings);
  // The next solve starts from zero.
  void ClearSolution();
  // One Newton solve of the table as the caller left it (names, nodes,
  // parameters and values written through the view count): true when the tables' ladder was met,
  // false when it gave up (past the last iteration entry + 100) or nothing is loaded. The solution
  // is kept either way.
  bool Solve();
  // Frees the delay rings of this load and of the last one.
  void FreeHistory();
  // Whether a time step may end at its second iteration (EngineCore::EarlyEnd).
  void SetEarlyEnd(bool on);

  std::string_view Title() const { return title_; }
  const ConvergenceTable& Tables() const { return table_; }
  // The order of the loaded circuit (0 when refused or nothing loaded).
  int Order() const { return loaded_ ? core_->Order() : 0; }

 private:
  EngineHost& host_;
  const ElementDispatch& dispatch_;
  std::unique_ptr<EngineCore> core_;
  std::string title_;
  ConvergenceTable table_;
  double step_ = kDcStep;
  double source_step_ = kDcStep;
  double source_marker_ = 0.0;
  bool loaded_ = false;
};

}  // namespace zb
