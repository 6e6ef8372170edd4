// One tick's batch of the analyser's sweep: 10 points on a model of 59
// nodes, 5 on one of 99, 2 on one of 150, each a common-emitter chain with a
// capacitance at every junction, as the netlist builder writes it. A batch
// must stay well inside the 50 ms tick, which also carries the other
// instruments: under 10 ms in a release build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analyser/frq_computation.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"

namespace zb {
namespace {

class ChainHost : public EngineHost {
 public:
  ChainHost() : transistors_(kParamRecordsPerTable, NewTransistorParams(kKindNpn)) {}
  ParamTables GetParamTables() override { return {{}, {}, transistors_, {}, {}, {}, {}}; }

 private:
  std::vector<TransistorParamRecord> transistors_;
};

// Common-emitter stages from the generator at node 1, each with its bias
// divider, collector and emitter resistors, emitter and coupling capacitors
// and the transistor's junction capacitances; the supply is node 2, merged
// into ground by the preparation. Resistors to ground pad the node count.
std::vector<std::string> Chain(int nodes) {
  std::vector<std::string> lines = {"ee1 1 0 0 0.01", "ev1 2 0 0 12"};
  int next = 3;
  int in = 1;
  int k = 1;
  auto add = [&](const std::string& line) { lines.push_back(line); };
  // The supply leaves the model, so the highest node is `nodes`.
  while (next + 4 <= nodes) {
    const std::string n = std::to_string(k);
    const int b = next, c = next + 1, e = next + 2, x = next + 3;
    next += 4;
    add("rr" + n + "s " + std::to_string(in) + " " + std::to_string(x) + " 0 100");
    add("cc" + n + "k " + std::to_string(x) + " " + std::to_string(b) + " 0 1e-05");
    add("rr" + n + "a 2 " + std::to_string(b) + " 0 47000");
    add("rr" + n + "b " + std::to_string(b) + " 0 0 10000");
    add("rr" + n + "c 2 " + std::to_string(c) + " 0 4700");
    add("rr" + n + "e " + std::to_string(e) + " 0 0 1000");
    add("cc" + n + "e " + std::to_string(e) + " 0 0 0.0001");
    add("qn" + n + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(e) +
        " 0 180");
    add("cc" + n + "b " + std::to_string(b) + " " + std::to_string(c) + " 0 0");
    add("cc" + n + "j " + std::to_string(b) + " " + std::to_string(e) + " 0 0");
    in = c;
    ++k;
  }
  for (; next <= nodes; ++next) {
    add("rr" + std::to_string(k++) + "p " + std::to_string(in) + " " + std::to_string(next) +
        " 0 1000");
  }
  add(".fout 1 0");
  add(".fout " + std::to_string(in) + " 1");
  return lines;
}

void BM_SweepBatch(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  const std::vector<std::string> text = Chain(nodes);
  std::vector<NetlistLine> lines(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) SetRecordText(lines[i], text[i]);
  std::vector<FilterCoefRecord> filters(kMaxFilters);
  ChainHost host;
  FrqComputation frq;
  FrqSettings settings;
  settings.StartExponent = -3;
  settings.StopExponent = 11;
  const FrqCircuit circuit{&host, lines, filters};
  if (!frq.Rebuild(circuit, settings, true) || frq.TooLarge() || frq.NodeCount() != nodes) {
    state.SkipWithError("the chain did not prepare to its node count");
    return;
  }
  struct : FrqPlotSink {
    void PlotPoint(const FrqSolvedPoint& p) override { benchmark::DoNotOptimize(p.Re[1]); }
  } sink;
  frq.StartSweep(settings, 1400);
  for (auto _ : state) {
    if (!frq.SweepBatch(settings, sink)) frq.StartSweep(settings, 1400);
  }
  state.counters["nodes"] = frq.NodeCount();
}
BENCHMARK(BM_SweepBatch)->Arg(59)->Arg(99)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
