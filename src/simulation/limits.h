#pragma once
// Fixed capacities and marker values of the analysis engines.
#include <cstdint>

namespace zb {

// Element tables hold one record per netlist line.
inline constexpr int kMaxElements = 2650;
inline constexpr int kElementNameLength = 80;
inline constexpr int kNodeSlots = 10;

// Node slot markers.
inline constexpr int32_t kUnusedNode = -2;
inline constexpr int32_t kAbsentSupplyNode = -5;

// The matrix is 350 x 350 (row and column 0 are ground); circuits whose order
// reaches kMaxUnknowns are refused as too large.
inline constexpr int kMatrixSize = 350;
inline constexpr int kMaxUnknowns = 300;

// A time step of exactly this value marks the DC operating point.
inline constexpr double kDcStep = 1e15;

// Per-engine tables indexed by designator number - 1 or filter number - 1.
inline constexpr int kDelayRingCount = 200;
inline constexpr int kFilterCount = 5;
inline constexpr int kGeneratorCount = 8;
inline constexpr int kParamTableSize = 700;

// SourceOwner of a source without waveform directive.
inline constexpr int32_t kNoWaveOwner = 2650;

// Doubles that follow the leading int of the largest parameter record (the
// 180-byte transistor record).
inline constexpr int kMaxParamDoubles = 22;

// Iteration budgets of the operating-point schedule; 500 and above mark the
// transient phase.
inline constexpr int kTransientBudget = 500;

}  // namespace zb
