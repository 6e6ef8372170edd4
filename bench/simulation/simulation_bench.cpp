// Speed of the shared solver and of one transient step, each beside a plain
// textbook dense LU (no zero skipping) on the same system so the ratio shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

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

// An RC ladder of `nodes` nodes driven by a pulse generator.
std::vector<std::string> RcLadder(int nodes) {
  std::vector<std::string> lines = {"ee1 1 0 0 5", ".pulse ee1 0 1 0 0 0"};
  for (int i = 1; i < nodes; ++i) {
    lines.push_back("rr" + std::to_string(i) + " " + std::to_string(i) + " " +
                    std::to_string(i + 1) + " 0 1000");
  }
  for (int i = 1; i <= nodes; ++i) {
    lines.push_back("cc" + std::to_string(i) + " " + std::to_string(i) + " 0 0 1e-9");
  }
  return lines;
}

// One converged time step: three Newton iterations of stamping and solving.
void BM_TransientStepRcLadder(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  EngineHost host;
  ElementDispatch dispatch;
  RegisterPassiveRoutines(dispatch);
  EngineCore engine(EnginePolicy::Continuous(), dispatch, host);
  const auto lines = RcLadder(nodes);
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  engine.Build({views, {}}, BuildMode::kFreshStart);
  OperatingPointSchedule schedule;
  engine.SolveContinuous(kDcStep, 1e-6, schedule);
  for (auto _ : state) {
    engine.SolveContinuous(1e-6, 1e-6, schedule);
    benchmark::DoNotOptimize(engine.PrevStep());
  }
  state.counters["order"] = engine.Order();
}
BENCHMARK(BM_TransientStepRcLadder)->Arg(20)->Arg(100);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
