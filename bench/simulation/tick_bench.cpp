// The instrument tick with the continuous analysis at 50 ms on the netlist
// builder's 150-node ladder: the mean and the worst CPU time of one tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "model/ladder_circuit.h"
#include "model/netlist_builder.h"
#include "schematic/instrument_tick.h"
#include "schematic/schematic_engine_host.h"
#include "simulation/cir_analysis.h"

namespace zb {
namespace {

class TimerHost : public InstrumentTickHost {
 public:
  bool StartTimer() override { return true; }
  void StopTimer() override {}
};

double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

void BM_TickWithContinuousAnalysis150Nodes(benchmark::State& state) {
  bench::BenchHost host;
  CircuitModel model(host);
  model.PinAttributes.ReadFile(ZB_SOURCE_DATA_DIR);
  bench::BuildLadder(model);
  NetlistBuilder builder(model);
  builder.BuildNetlist(false);
  if (model.NetlistReady != 1) {
    state.SkipWithError("the ladder did not build");
    return;
  }
  SchematicEngineHost engine_host(model);
  TCirAnalysis analysis(model, engine_host);
  TimerHost timer;
  InstrumentTick tick(model, timer);
  tick.AddWindow(&analysis);
  model.AnalysisInterval = 50;
  // The first tick finds the operating point; the ones after it are the
  // running analysis.
  const double first_start = ThreadCpuMilliseconds();
  tick.Walk();
  const double first = ThreadCpuMilliseconds() - first_start;
  if (analysis.State != kAnalysisReady) {
    state.SkipWithError("the analysis did not settle");
    return;
  }
  double worst = 0.0, total = 0.0;
  int ticks = 0;
  for (auto _ : state) {
    const double start = ThreadCpuMilliseconds();
    tick.Walk();
    const double spent = ThreadCpuMilliseconds() - start;
    worst = std::max(worst, spent);
    total += spent;
    ++ticks;
  }
  state.counters["mean_ms"] = ticks ? total / ticks : 0.0;
  state.counters["worst_ms"] = worst;
  state.counters["first_ms"] = first;
  state.counters["unknowns"] = analysis.Engine().Order();
}
BENCHMARK(BM_TickWithContinuousAnalysis150Nodes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
