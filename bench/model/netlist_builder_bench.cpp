// The netlist build that follows every edit, on a circuit at the analysis's
// node limit.
#include <benchmark/benchmark.h>

#include "ladder_circuit.h"
#include "model/netlist_builder.h"

namespace zb {
namespace {

using bench::BenchHost;
using bench::BuildLadder;

void BM_BuildNetlist150Nodes(benchmark::State& state) {
  BenchHost host;
  CircuitModel model(host);
  model.PinAttributes.ReadFile(ZB_SOURCE_DATA_DIR "/VeZid");
  BuildLadder(model);
  NetlistBuilder builder(model);
  builder.BuildNetlist(false);
  if (model.NetlistReady != 1 || model.NodeCount != 150) {
    state.SkipWithError("the ladder did not build within the node limit");
    return;
  }
  for (auto _ : state) {
    model.CircuitChanged = 1;  // as after an edit
    builder.BuildNetlist(true);
    benchmark::DoNotOptimize(model.NetlistLineCount);
  }
  state.counters["lines"] = model.NetlistLineCount;
  state.counters["parts"] = model.PartCount;
}
BENCHMARK(BM_BuildNetlist150Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
