#pragma once
// Capacities, codes and fixed numbers of the frequency analyser's
// computation.
#include <string_view>

#include "model/contract_limits.h"
#include "simulation/limits.h"

namespace zb {

// Probes per analyser: the input probe (index 0) and four channels.
inline constexpr int kFrqProbes = 5;
inline constexpr int kFrqChannels = 4;

// A model of this many nodes or more is too large to sweep.
inline constexpr int kFrqMaxNodes = kMaxUnknowns;
// Lines of the rewritten netlist and entries of each element table.
inline constexpr int kFrqLines = kNetlistLines;

// Designators the per-model arrays hold (1..700).
inline constexpr int kFrqDesignators = kParamRecordsPerTable;

// Points solved per tick by model size: below 60 nodes, below 100, above.
inline constexpr int kFrqBatchSmall = 10;
inline constexpr int kFrqBatchMedium = 5;
inline constexpr int kFrqBatchLarge = 2;

// The operating-point conditions of the analyser.
inline constexpr int kFrqDcIterationLimit = 500;
inline constexpr double kFrqDcTolerance = 0.1;

// Memory codes of the analyser's blocks.
inline constexpr std::string_view kMemFrqLineCopy = "WFA-20";
inline constexpr std::string_view kMemFrqTables = "WFA-30";
inline constexpr std::string_view kMemFrqMatrix = "WFA-40";

}  // namespace zb
