#pragma once
// What an element's set-up receives while the parse reads its line: the
// table it is stored in, the previous table of a carried-over build, the
// engine's sampled histories, its policy and host, and the schematic's
// parameter tables. A device's set-up lives in the device's own file.
#include <array>
#include <span>

#include "simulation/element_table.h"
#include "simulation/engine_host.h"
#include "simulation/engine_policy.h"
#include "simulation/limits.h"

namespace zb {

struct SetUpContext {
  ElementTable* Table = nullptr;
  // The previous table on a carried-over build, null on a fresh start, and
  // the index there of the element's same-named predecessor (-1: none).
  const ElementTable* Previous = nullptr;
  int PreviousIndex = -1;
  SampledHistory* History = nullptr;          // rings and filters of this build
  SampledHistory* PreviousHistory = nullptr;  // rings of the last build
  // Rings of the last build a delay of this build took over.
  std::array<bool, kDelayRingCount>* RingsTakenOver = nullptr;
  const EnginePolicy* Policy = nullptr;
  EngineHost* Host = nullptr;
  ParamTables Models;
  bool FreshStart = true;
  // Sampling period a sample-and-hold part sets for the engine; -1 none.
  double SampleStep = -1.0;

  ElementRecord& Record(int k) { return Table->Records[k]; }

  // Set by LinkModel: the element's designator number lies outside the
  // parameter tables' 1..700, so it has no model.
  bool NumberPastTable = false;

  // The record of element k's designator number in `table`. A number past
  // the tables' 1..700 is marked (the circuit is refused); one that the
  // host's table does not reach (a test circuit's, whose models are set
  // afterwards) reads zeros.
  template <class Record>
  Record LinkModel(int k, std::span<const Record> table) {
    const int index = Table->Records[k].TableIndex(kParamRecordsPerTable);
    if (index < 0) NumberPastTable = true;
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : Record{};
  }
};

}  // namespace zb
