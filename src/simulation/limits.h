#pragma once
// Fixed capacities and marker values of the analysis engines. The element
// table, node slots, parameter tables, generators and filters are sized by
// the facts the engines share with the circuit model.
#include <cstdint>
#include <string_view>

#include "model/contract_limits.h"

namespace zb {

// The matrix is 350 x 350 (row and column 0 are ground); circuits whose order
// reaches kMaxUnknowns are refused as too large.
inline constexpr int kMatrixSize = 350;
inline constexpr int kMaxUnknowns = 300;

// A time step of exactly this value marks the DC operating point.
inline constexpr double kDcStep = 1e15;

// Delay rings per engine, indexed by designator number - 1.
inline constexpr int kDelayRingCount = 200;

// SourceOwner of a source without waveform directive: one past the last
// element.
inline constexpr int32_t kNoWaveOwner = kNetlistLines;

// Iteration budgets of the operating-point schedule; 500 and above mark the
// transient phase.
inline constexpr int kTransientBudget = 500;

// Memory-failure code of the continuous analysis' tables.
inline constexpr std::string_view kMemAnalysisTables = "CA-10";

// The state of an analysing engine: its table must be rebuilt, it is ready
// for the next solve, a solve is iterating, the solve converged.
enum AnalysisState : int {
  kAnalysisRebuild = 1,
  kAnalysisReady = 3,
  kAnalysisIterating = 4,
  kAnalysisConverged = 5,
};

}  // namespace zb
