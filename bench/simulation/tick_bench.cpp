// The instrument tick with the continuous analysis at 50 ms on the netlist
// builder's 150-node ladder: the mean and the worst CPU time of one tick,
// alone and with two four-channel oscilloscopes running their own analyses
// (one channel of the second measuring a current).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "model/ladder_circuit.h"
#include "model/netlist_builder.h"
#include "schematic/instrument_tick.h"
#include "schematic/schematic_engine_host.h"
#include "scope/scope_run.h"
#include "simulation/cir_analysis.h"

namespace zb {
namespace {

// Times InstrumentTick::Walk over the ladder circuit in thread CPU milliseconds. Each benchmark
// builds the netlist and wraps the model in an engine host and a continuous analysis. It registers
// the windows with the tick and sets a 50 ms analysis interval, then times and checks the first
// Walk on its own before the measured loop. The second benchmark first points twelve scope probe
// slots at wire ends and also registers two BenchScope windows, each a ScopeRun behind a silent
// face host. Counters report the mean, worst and first tick, and the engine's order or the first
// scope run's unknowns.
class TimerHost : public InstrumentTickHost {
 public:
  // Reports the timer as started while starting nothing, so the benchmark drives the tick by
  // calling Walk itself.
  bool StartTimer() override { return true; }
  void StopTimer() override {}
};

// CPU time of the calling thread only, so time the thread spends waiting is not counted; for
// example 2 s and 500000 ns give 2000.5 ms.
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
  // Any NetlistReady other than 1 skips the benchmark before an engine or a tick is made over the
  // model.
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
  // Only a ready analysis lets the loop below time the running ticks rather than further settling.
  if (analysis.State != kAnalysisReady) {
    state.SkipWithError("the analysis did not settle");
    return;
  }
  double worst = 0.0, total = 0.0;
  int ticks = 0;
  // Each iteration times one Walk; worst and total are kept beside the library's own timing so the
  // counters give per-tick CPU milliseconds.
  for (auto _ : state) {
    const double start = ThreadCpuMilliseconds();
    tick.Walk();
    const double spent = ThreadCpuMilliseconds() - start;
    worst = std::max(worst, spent);
    total += spent;
    ++ticks;
  }
  // The ticks test guards the division for a run with no iterations.
  state.counters["mean_ms"] = ticks ? total / ticks : 0.0;
  state.counters["worst_ms"] = worst;
  state.counters["first_ms"] = first;
  state.counters["unknowns"] = analysis.Engine().Order();
}
BENCHMARK(BM_TickWithContinuousAnalysis150Nodes)->Unit(benchmark::kMillisecond);

// Face host whose drawing, timer, panel and sound calls do nothing or report success, so the
// scopes run with no window; it offers no sound file and a netlist generation of 0.
class QuietFaceHost : public ScopeFaceHost {
 public:
  void Redraw(ScopeArea, int) override {}
  void DrawTriggerCross(IntPoint) override {}
  void DrawZeroMarker(int, bool) override {}
  void DrawCursorLines(int) override {}
  bool StartTimer(int, int) override { return true; }
  void KillTimer(int) override {}
  bool InstrumentsOperable() const override { return true; }
  bool PanelsExist() const override { return false; }
  void PauseInstruments() override {}
  void ResumeInstruments() override {}
  void RunSoundSettings(WaveFormat&) override {}
  std::optional<std::filesystem::path> ChooseSoundFile() override { return std::nullopt; }
  bool BeginWaveFile(const std::filesystem::path&, int, const WaveFormat&) override { return true; }
  void FinishWaveFile(int) override {}
  void TogglePanels() override {}
  double SamplingPartValue() const override { return 0.0; }
  int NetlistGeneration() const override { return 0; }
};

// One oscilloscope as the window keeps it, without the window.
struct BenchScope : SteppedWindow {
  // The run is made last, over a face that already has its four channels, its number, its buffers
  // and its zoom.
  BenchScope(CircuitModel& model, EngineHost& engine, int number) {
    ArrangeChannels(face.State(), 4, 0, 0);
    face.State().ScopeNumber = number;
    buffers.Allocate();
    face.SetBuffers(&buffers);
    face.SetZoom(1.0, true, false);
    run = std::make_unique<ScopeRun>(model, face, host, engine);
  }
  void Step() override { run->Step(); }
  bool HasError() override { return face.State().ErrorTooLarge != 0; }
  // Scope 0 is window 700 and scope 1 is window 701.
  int SteppedWindowId() const override { return 700 + face.State().ScopeNumber; }
  QuietFaceHost host;
  ScopeBuffers buffers;
  // Declared after host and buffers, so both exist when the face is built with the host and later
  // given the buffers; run, declared last, is destroyed first.
  ScopeFace face{host};
  std::unique_ptr<ScopeRun> run;
};

void BM_TickWithTwoFourChannelScopes(benchmark::State& state) {
  bench::BenchHost host;
  CircuitModel model(host);
  model.PinAttributes.ReadFile(ZB_SOURCE_DATA_DIR);
  bench::BuildLadder(model);
  // Every probe of both scopes on a wire end along the ladder.
  for (int s = 4; s < 16; ++s) {
    const WireRecord& w = model.WiresPrimary[(s * 9) % model.WireCount];
    model.ScopeProbesPrimary[s] = ProbeSlot{};
    model.ScopeProbesPrimary[s].x = w.x1;
    model.ScopeProbesPrimary[s].y = w.y1;
    model.ScopeProbesPrimary[s].net = w.net;
  }
  NetlistBuilder builder(model);
  builder.BuildNetlist(false);
  if (model.NetlistReady != 1) {
    state.SkipWithError("the ladder did not build");
    return;
  }
  SchematicEngineHost engine_host(model);
  TCirAnalysis analysis(model, engine_host);
  BenchScope first(model, engine_host, 0);
  BenchScope second(model, engine_host, 1);
  // The second scope's fourth channel is switched to measuring a current.
  second.face.State().ChannelKind[3] = kChannelCurrent;
  TimerHost timer;
  InstrumentTick tick(model, timer);
  tick.AddWindow(&analysis);
  tick.AddWindow(&first);
  tick.AddWindow(&second);
  model.AnalysisInterval = 50;
  const double first_start = ThreadCpuMilliseconds();
  tick.Walk();
  const double first_ms = ThreadCpuMilliseconds() - first_start;
  // The first Walk must leave each scope with 8 probe lines, or the benchmark is skipped.
  if (first.run->ProbeLineCount != 8 || second.run->ProbeLineCount != 8) {
    state.SkipWithError("the scopes found no probe lines");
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
  state.counters["first_ms"] = first_ms;
  state.counters["scope_unknowns"] = first.run->Unknowns();
}
BENCHMARK(BM_TickWithTwoFourChannelScopes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
