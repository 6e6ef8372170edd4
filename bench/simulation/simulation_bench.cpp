// Speed of the dense solver beside a plain textbook LU, and of one time step
// of the engine on the benchmark circuits (ngspice_ratio.py beside this file
// compares those with ngspice). `--write-spice-decks=DIR` writes the ngspice
// decks of the circuits instead of running anything.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench_circuits.h"
#include "bench_run.h"
#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"
#include "simulation/engine_host.h"
#include "simulation/linear_solver.h"

namespace zb {
namespace {

// The matrix of a circuit as the engines see it: a resistor ladder with a
// capacitor at every node and a voltage source branch at the end, stamped
// in the solver's layout (row and column 0 ground).
struct CircuitMatrix {
  explicit CircuitMatrix(int order) : n(order), a((order + 1) * (order + 1), 0.0), b(order + 1) {
    auto g = [&](int i, int j, double v) {
      a[i * (n + 1) + i] += v;
      a[j * (n + 1) + j] += v;
      a[i * (n + 1) + j] -= v;
      a[j * (n + 1) + i] -= v;
    };
    const int nodes = n - 1;
    for (int i = 1; i < nodes; ++i) g(i, i + 1, 1e-3);
    for (int i = 1; i <= nodes; ++i) g(i, 0, 1e-2);                        // C/h companions
    for (int i = 1; i <= nodes; i += 7) g(i, (i * 13) % nodes + 1, 2e-4);  // cross links
    const int j = n;  // source branch at node 1
    a[1 * (n + 1) + j] += 1.0;
    a[j * (n + 1) + 1] += 1.0;
    for (int i = 1; i <= n; ++i) b[i] = std::sin(i * 0.37);
  }
  int n;
  std::vector<double> a;
  std::vector<double> b;
};

// Textbook LU with partial pivoting on the same layout, touching every entry.
void TextbookLu(std::vector<double>& a, std::vector<double>& b, int n) {
  const int w = n + 1;
  for (int i = 1; i <= n; ++i) {
    int p = i;
    for (int r = i + 1; r <= n; ++r)
      if (std::fabs(a[r * w + i]) > std::fabs(a[p * w + i])) p = r;
    if (p != i) {
      for (int c = 1; c <= n; ++c) std::swap(a[i * w + c], a[p * w + c]);
      std::swap(b[i], b[p]);
    }
    for (int r = i + 1; r <= n; ++r) {
      const double m = a[r * w + i] / a[i * w + i];
      a[r * w + i] = m;
      for (int c = i + 1; c <= n; ++c) a[r * w + c] -= m * a[i * w + c];
      b[r] -= m * b[i];
    }
  }
  for (int i = n; i >= 1; --i) {
    double s = b[i];
    for (int c = i + 1; c <= n; ++c) s -= a[i * w + c] * b[c];
    b[i] = s / a[i * w + i];
  }
}

void BM_SolveLinearSystem(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const CircuitMatrix m(n);
  std::vector<double> a(m.a.size()), b(m.b.size()), recip(n + 1);
  std::vector<double*> rows(n + 1);
  for (auto _ : state) {
    a = m.a;
    b = m.b;
    for (int i = 0; i <= n; ++i) rows[i] = &a[i * (n + 1)];
    SolveLinearSystem(recip.data(), rows.data(), b.data(), n);
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_SolveLinearSystem)->Arg(20)->Arg(60)->Arg(150)->Arg(299);

void BM_TextbookLu(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const CircuitMatrix m(n);
  std::vector<double> a(m.a.size()), b(m.b.size());
  for (auto _ : state) {
    a = m.a;
    b = m.b;
    TextbookLu(a, b, n);
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_TextbookLu)->Arg(20)->Arg(60)->Arg(150)->Arg(299)->Arg(21)->Arg(101);  // orders of the
                                                                                    // two ladders

// One accepted time step of each benchmark circuit, after its operating
// point: the continuous analysis' solve (fixed ladder; one step stands in for
// the analysis' tick), the transient engine's (table ladder) and the
// oscilloscope's (its ladder; one step stands in for one point of a dot).
void CircuitStep(benchmark::State& state, const bench::BenchCircuit& c, EngineKind kind) {
  bench::BenchRun run(c, kind);
  // A circuit the engines would refuse (past a table, too large) is no
  // figure at all.
  if (run.Refused()) {
    state.SkipWithError("the engine refuses this circuit");
    return;
  }
  const bool operating_point = run.OperatingPoint();
  const int64_t solves_before = run.Solves();
  int64_t unconverged = 0;
  for (auto _ : state) {
    if (!run.Step()) ++unconverged;
    benchmark::DoNotOptimize(run.Engine().PrevStep());
  }
  const EngineCore& engine = run.Engine();
  state.counters["nodes"] = c.Nodes;
  state.counters["order"] = engine.Order();
  state.counters["factor_entries"] = engine.Solver().FactorEntries();
  state.counters["iterations_per_step"] = benchmark::Counter(
      static_cast<double>(run.Solves() - solves_before), benchmark::Counter::kAvgIterations);
  state.counters["unconverged_steps"] = static_cast<double>(unconverged);
  state.counters["operating_point_converged"] = operating_point ? 1.0 : 0.0;
  state.counters["factorisations_per_step"] =
      benchmark::Counter(static_cast<double>(engine.Solver().Stats().Factorisations),
                         benchmark::Counter::kAvgIterations);
}

void RegisterCircuitBenchmarks() {
  static const std::vector<bench::BenchCircuit> circuits = bench::BenchCircuits();
  for (const bench::BenchCircuit& c : circuits) {
    for (EngineKind kind : bench::kBenchEngines) {
      const std::string name = std::string(kind == EngineKind::kContinuous  ? "BM_ContinuousStep/"
                                           : kind == EngineKind::kTransient ? "BM_TransientStep/"
                                                                            : "BM_ScopeStep/") +
                               c.Name;
      benchmark::RegisterBenchmark(name.c_str(),
                                   [&c, kind](benchmark::State& s) { CircuitStep(s, c, kind); })
          ->Iterations(c.Steps)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

// kT/q = 0.026 V with ngspice's constants, the engine's thermal voltage.
constexpr double kMatchedCelsius = 0.026 * 1.6021766208e-19 / 1.38064852e-23 - 273.15;

// Writes one ngspice deck per benchmark circuit into `dir`.
int WriteSpiceDecks(const std::string& dir) {
  for (const bench::BenchCircuit& c : bench::BenchCircuits()) {
    const std::string path = dir + "/" + c.Name + ".cir";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    const std::string deck = bench::SpiceDeck(c, kMatchedCelsius);
    const bool ok = std::fwrite(deck.data(), 1, deck.size(), f) == deck.size();
    if (std::fclose(f) != 0 || !ok) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s %d %.12g %d\n", c.Name.c_str(), c.Nodes, c.Step, c.Steps);
  }
  return 0;
}

}  // namespace
}  // namespace zb

int main(int argc, char** argv) {
  const std::string_view decks_flag = "--write-spice-decks=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, decks_flag.size()) == decks_flag) {
      return zb::WriteSpiceDecks(std::string(arg.substr(decks_flag.size())));
    }
  }
  zb::RegisterCircuitBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
