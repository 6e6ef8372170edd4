// The node voltages of every step of the benchmark circuits in the three
// engines (the continuous analysis, the transient engine, the
// oscilloscope's run),
// for comparing two builds of the engine (or the engine with ngspice):
//
//   zb_trajectories write DIR [REGEX]       one binary file per circuit and engine
//   zb_trajectories text DIR [REGEX]        the same as text: step, iterations,
//                                           converged, node voltages
//   zb_trajectories compare BEFORE AFTER    per circuit and engine: the largest
//                                           move of a node over the circuit's
//                                           scale, and the iterations a step
//
// A run is the operating point (row 0) and then the circuit's steps, as the
// benchmark times them; the scale of a circuit is its largest node voltage.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "bench_circuits.h"
#include "bench_run.h"
#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Records one Row per solve round for each benchmark circuit matching a pattern and each benchmark
// engine: the operating point first, then each step. A row holds the solves the round took,
// whether it converged, and the node voltages. Write stores the rows as text or as binary; Read
// loads the binary form back, and Compare pairs the binary files of two directories by name and
// prints one summary line for each. The binary layout is two int32 values, the node count and the
// row count, then for each row the iterations, the converged flag and the voltages, all as
// doubles.
struct Row {
  double iterations = 0.0;
  double converged = 0.0;
  std::vector<double> v;
};

std::vector<Row> Run(const bench::BenchCircuit& c, EngineKind kind) {
  bench::BenchRun run(c, kind);
  std::vector<Row> rows;
  // A refused run yields no rows, which Write still stores as a file with a row count of 0.
  if (run.Refused()) return rows;
  // Solves() is cumulative, so a row's iterations are the solves since `since`; the voltages are
  // the c.Nodes entries of PrevStep from index 1, and entry 0 is not kept.
  auto take = [&](int64_t since, bool converged) {
    Row r;
    r.iterations = static_cast<double>(run.Solves() - since);
    r.converged = converged ? 1.0 : 0.0;
    const double* v = run.Engine().PrevStep();
    r.v.assign(v + 1, v + 1 + c.Nodes);
    rows.push_back(std::move(r));
  };
  int64_t start = run.Solves();
  take(start, run.OperatingPoint());
  for (int i = 0; i < c.Steps; ++i) {
    start = run.Solves();
    take(start, run.Step());
  }
  return rows;
}

std::string FileName(const bench::BenchCircuit& c, EngineKind kind) {
  return c.Name + "." + std::string(bench::EngineName(kind));
}

int Write(const fs::path& dir, const std::regex& only, bool text) {
  fs::create_directories(dir);
  for (const bench::BenchCircuit& c : bench::BenchCircuits()) {
    // regex_search matches anywhere in the name, so the default "." takes every circuit whose name
    // is not empty.
    if (!std::regex_search(c.Name, only)) continue;
    for (EngineKind kind : bench::kBenchEngines) {
      const std::vector<Row> rows = Run(c, kind);
      const fs::path path = dir / (FileName(c, kind) + (text ? ".txt" : ".bin"));
      // Opened in binary mode for text too, so newlines are written unchanged.
      std::ofstream out(path, std::ios::binary);
      if (text) {
        for (size_t i = 0; i < rows.size(); ++i) {
          char buf[40];
          out << i << ' ' << rows[i].iterations << ' ' << rows[i].converged;
          for (double v : rows[i].v) {
            // %.17g prints enough digits for a double to read back as the same value, so text
            // files from two builds can be compared exactly.
            std::snprintf(buf, sizeof buf, " %.17g", v);
            out << buf;
          }
          out << '\n';
        }
      } else {
        const int32_t head[2] = {c.Nodes, static_cast<int32_t>(rows.size())};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        for (const Row& r : rows) {
          out.write(reinterpret_cast<const char*>(&r.iterations), sizeof(double));
          out.write(reinterpret_cast<const char*>(&r.converged), sizeof(double));
          out.write(reinterpret_cast<const char*>(r.v.data()),
                    static_cast<std::streamsize>(r.v.size() * sizeof(double)));
        }
      }
      // The stream's fail state covers every write to this file; the first failure stops all later
      // circuits and engines and returns status 1.
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
      std::printf("%s\n", path.c_str());
    }
  }
  return 0;
}

bool Read(const fs::path& path, std::vector<Row>& rows) {
  std::ifstream in(path, std::ios::binary);
  int32_t head[2];
  // A file too short for the header fails at once; a short body leaves the stream failed, and
  // false is returned after the loop.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  rows.assign(head[1], Row{});
  for (Row& r : rows) {
    r.v.resize(head[0]);
    in.read(reinterpret_cast<char*>(&r.iterations), sizeof(double));
    in.read(reinterpret_cast<char*>(&r.converged), sizeof(double));
    in.read(reinterpret_cast<char*>(r.v.data()),
            static_cast<std::streamsize>(r.v.size() * sizeof(double)));
  }
  return static_cast<bool>(in);
}

int Compare(const fs::path& before, const fs::path& after) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(before)) {
    if (e.path().extension() == ".bin") files.push_back(e.path().filename());
  }
  // Sorted so the report order does not depend on the order of the directory listing.
  std::sort(files.begin(), files.end());
  std::printf("%-48s %10s %10s %9s %9s %6s %6s %10s %6s %6s\n", "circuit.engine", "scale",
              "moved/scl", "it/step", "it/step'", "unconv", "uncv'", "nodes>1e-6", "node", "step");
  for (const fs::path& f : files) {
    std::vector<Row> a, b;
    // An earlier build may not have run an engine.
    if (!fs::exists(after / f)) continue;
    if (!Read(before / f, a) || !Read(after / f, b) || a.size() != b.size() || a.empty() ||
        a[0].v.size() != b[0].v.size()) {
      std::printf("%-48s missing or of another shape\n", f.stem().c_str());
      continue;
    }
    double scale = 0.0, it_a = 0.0, it_b = 0.0;
    int unconv_a = 0, unconv_b = 0;
    for (size_t s = 0; s < a.size(); ++s) {
      // The scale comes from the BEFORE run alone, over all of its rows and nodes.
      for (double v : a[s].v) scale = std::max(scale, std::fabs(v));
      // Row 0 is the operating point, so its solves stay out of the per-step averages, though its
      // convergence still counts below.
      if (s > 0) {
        it_a += a[s].iterations;
        it_b += b[s].iterations;
      }
      unconv_a += a[s].converged == 0.0;
      unconv_b += b[s].converged == 0.0;
    }
    // A circuit whose voltages are all zero gets a scale of 1, so the division below stays finite.
    if (scale == 0.0) scale = 1.0;
    const size_t nodes = a[0].v.size();
    std::vector<double> worst(nodes, 0.0);
    double most = 0.0;
    size_t most_node = 0, most_step = 0;
    for (size_t s = 0; s < a.size(); ++s) {
      for (size_t i = 0; i < nodes; ++i) {
        // For example, a scale of 5 V with a node at 2.000 V before and 2.001 V after gives
        // 0.0002.
        const double d = std::fabs(a[s].v[i] - b[s].v[i]) / scale;
        worst[i] = std::max(worst[i], d);
        if (d > most) {
          most = d;
          // Reported 1-based, matching the offset of 1 at which Run copied the voltages.
          most_node = i + 1;
          most_step = s;
        }
      }
    }
    // Counts the nodes whose largest relative move over all rows exceeds 1e-6.
    const int moved = static_cast<int>(
        std::count_if(worst.begin(), worst.end(), [](double d) { return d > 1e-6; }));
    const double steps = static_cast<double>(a.size() - 1);
    std::printf("%-48s %10.4g %10.3g %9.4f %9.4f %6d %6d %10d %6zu %6zu\n", f.stem().c_str(), scale,
                most, it_a / steps, it_b / steps, unconv_a, unconv_b, moved, most_node, most_step);
  }
  return 0;
}

}  // namespace
}  // namespace zb

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && (args[0] == "write" || args[0] == "text")) {
    const std::regex only(args.size() >= 3 ? args[2] : std::string("."));
    return zb::Write(args[1], only, args[0] == "text");
  }
  // compare takes exactly two directories; any other form prints the usage and returns 2.
  if (args.size() == 3 && args[0] == "compare") return zb::Compare(args[1], args[2]);
  std::fprintf(stderr,
               "usage: zb_trajectories write|text DIR [REGEX]\n"
               "       zb_trajectories compare BEFORE AFTER\n");
  return 2;
}
