#pragma once
// What an engine shows of a solved circuit: its element table and the arrays
// beside it, in the order the readers (testers, current tracing, the
// analyser's preparation, the part-model dialogs) take them. The view points
// into the engine: it stays valid until the engine rebuilds its table, and
// only the callers that own the engine write through it (element values,
// nodes and model copies between solves; a diode's or transistor's copy is
// linked again with LinkDiodeModel or LinkBjtModel, which derive the
// constants its routine uses).
#include <cstdint>
#include <span>

#include "simulation/device_blocks.h"
#include "simulation/element_record.h"
#include "simulation/element_table.h"
#include "simulation/source_waveform.h"

namespace zb {

struct AnalysisResultView {
  std::span<ElementRecord> Elements;
  int32_t ElementCount = 0;
  // The published solution by unknown index: node j at j, ground at 0.
  std::span<const double> NodeValues;
  std::span<ElementState> ElementStates;
  std::span<LogicBlock> Logic;
  std::span<FetBlock> Fet;
  std::span<DiodeBlock> Diode;
  std::span<OpAmpBlock> OpAmp;
  std::span<BjtBlock> Bjt;
  std::span<FilterState> Filters;  // digital filters 1..5 at 0..4
  std::span<TransformerBlock> Transformer;
  std::span<SourceBlock> Source;
  std::span<ElementResult> Results;

  // The view of an engine's table and filters with `node_values` as the
  // published solution.
  static AnalysisResultView Of(ElementTable& table, SampledHistory& history,
                               std::span<const double> node_values) {
    AnalysisResultView v;
    v.Elements = table.Records;
    v.ElementCount = table.Count;
    v.NodeValues = node_values;
    v.ElementStates = table.State;
    v.Logic = table.Logic;
    v.Fet = table.Fet;
    v.Diode = table.Diode;
    v.OpAmp = table.OpAmp;
    v.Bjt = table.Bjt;
    v.Filters = history.Filters;
    v.Transformer = table.Transformer;
    v.Source = table.Source;
    v.Results = table.Result;
    return v;
  }

  // The value of node `node` (0 for ground, a slot without terminal or a
  // node past the published solution).
  double V(int node) const {
    return node > 0 && node < static_cast<int>(NodeValues.size()) ? NodeValues[node] : 0.0;
  }
};

}  // namespace zb
