#pragma once
// The element table of one engine and every per-element array beside it, all
// indexed by the element index k. Sized once, at construction.
#include <array>
#include <cstdint>
#include <vector>

#include "simulation/device_blocks.h"
#include "simulation/element_record.h"
#include "simulation/limits.h"
#include "simulation/source_waveform.h"

namespace zb {

// Eight doubles and one int per element; the element routines' running state.
// The int tells whether the row was carried over from the previous table.
// Aligned, so the doubles a routine reads share one cache line.
struct alignas(64) ElementState {
  std::array<double, 8> Slot{};
  int32_t Carried = 0;
};

// Three doubles copied from the pending-capacitance scratch after each routine.
using ElementResult = std::array<double, 3>;

// A delay element's ring of samples (designator number - 1 selects it).
using DelayRing = std::vector<double>;

struct ElementTable {
  ElementTable();

  std::vector<ElementRecord> Records;
  int Count = 0;
  std::vector<ElementState> State;
  std::vector<int32_t> ElementPart;  // part index of the line; -1 for none

  std::vector<DiodeBlock> Diode;
  std::vector<BjtBlock> Bjt;
  std::vector<FetBlock> Fet;
  std::vector<OpAmpBlock> OpAmp;
  std::vector<LogicBlock> Logic;
  std::vector<TransformerBlock> Transformer;
  std::vector<SourceBlock> Source;
  std::vector<ElementResult> Result;

  // The index of the element's branch unknown in its state row: inductors,
  // op-amps and transformers keep it in slot 3, the math blocks in slot 2
  // (their slot 3 is the sampling clock). Current measurement reads it there.
  static constexpr int kBranchSlot = 3;
  static constexpr int kMathBranchSlot = 2;
  // Sampled-block state lives in the element state row.
  static constexpr int kQuantStepSlot = 4;
  static constexpr int kCodeMaxSlot = 5;
  static constexpr int kCodeMinSlot = 6;

  // Index of the element whose Name equals `name`, or -1.
  int Find(std::string_view name) const;
  // Zeroes the per-kind blocks, sources and results (ClearStates the state rows).
  void ClearBlocks();
  void ClearStates();
  void ClearNames();
  // Exchanges two whole elements: record, state row and every block.
  void SwapElements(int i, int j);
};

// The rings and filters that belong to the engine rather than to one table.
struct SampledHistory {
  std::array<DelayRing, kDelayRingCount> Rings;
  std::array<bool, kDelayRingCount> HasRing{};
  std::array<FilterState, kMaxFilters> Filters;
};

}  // namespace zb
