#pragma once
// Runs a circuit deck through ngspice in batch mode and reads back the table
// it wrote, for the tests that take their expected values from an
// independent simulator. The decks match our engines' conventions:
// - Our junctions use Vt = 0.026 V. ngspice runs at TEMP = TNOM = the
//   temperature where kT/q is 0.026 V with its own constants, so nothing is
//   scaled by temperature.
// - gmin is 1e-15 S and the tolerances tight, so what is left of a
//   difference is the models' own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ascii_case.h"

namespace zb::testing_support {

// kT/q = 0.026 V with ngspice's constants.
inline constexpr double kMatchedCelsius = 0.026 * 1.6021766208e-19 / 1.38064852e-23 - 273.15;

// Columns that ngspice wrote with wrdata, by vector name; the first column is
// the scale (time, frequency or the swept source).
struct SpiceTable {
  std::vector<std::string> Names;
  std::vector<std::vector<double>> Rows;
  // A transient analysis' Newton iterations and accepted time points, when
  // the control block asked for them with "rusage all"; 0 otherwise.
  int TransientIterations = 0;
  int AcceptedPoints = 0;

  int Column(const std::string& name) const {
    for (size_t i = 0; i < Names.size(); ++i) {
      if (EqualsAsciiNoCase(Names[i], name)) return static_cast<int>(i);
    }
    return -1;
  }
  double At(const std::string& name, size_t row = 0) const {
    const int c = Column(name);
    return c >= 0 && row < Rows.size() ? Rows[row][c] : NAN;
  }
  // Linear interpolation of column `name` over the first column (time).
  double Interpolate(const std::string& name, double t) const {
    const int c = Column(name);
    if (c < 0 || Rows.empty()) return NAN;
    for (size_t i = 1; i < Rows.size(); ++i) {
      if (Rows[i][0] >= t) {
        const double t0 = Rows[i - 1][0], t1 = Rows[i][0];
        const double w = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
        return Rows[i - 1][c] + w * (Rows[i][c] - Rows[i - 1][c]);
      }
    }
    return Rows.back()[c];
  }
};

inline bool NgspiceAvailable() { return std::system("command -v ngspice >/dev/null 2>&1") == 0; }

// A number as deck text, with enough digits to carry a double's value.
inline std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

// Runs `body` (devices, models, options) with `control` (analysis and one
// wrdata line whose file name is the word OUT) and reads the written table.
inline std::optional<SpiceTable> RunNgspice(const std::string& body, const std::string& control) {
  char dir_template[] = "/tmp/zb_ngspice_XXXXXX";
  if (mkdtemp(dir_template) == nullptr) return std::nullopt;
  const std::filesystem::path dir(dir_template);
  const std::string out = (dir / "out.txt").string();
  std::string ctl = control;
  for (size_t at; (at = ctl.find("OUT")) != std::string::npos;) ctl.replace(at, 3, out);
  {
    std::ofstream deck(dir / "deck.cir");
    char temp[64];
    std::snprintf(temp, sizeof temp, "%.6f", kMatchedCelsius);
    deck << "* cross-check\n"
         << ".options TEMP=" << temp << " TNOM=" << temp
         << " gmin=1e-15 reltol=1e-7 abstol=1e-15 vntol=1e-9\n"
         << body << "\n.control\nset wr_singlescale\nset wr_vecnames\noption numdgt=15\n"
         << ctl << "\n.endc\n.end\n";
  }
  const std::string cmd = "cd '" + dir.string() + "' && ngspice -b deck.cir >log.txt 2>&1";
  std::optional<SpiceTable> result;
  // Batch mode exits with 1 when the deck has no analysis lines of its own,
  // so success is judged by the table it wrote.
  if (std::system(cmd.c_str()) != -1) {
    std::ifstream in(out);
    std::string line;
    SpiceTable t;
    if (std::getline(in, line)) {
      std::istringstream header(line);
      for (std::string name; header >> name;) t.Names.push_back(name);
      while (std::getline(in, line)) {
        std::istringstream row(line);
        std::vector<double> values;
        for (double v; row >> v;) values.push_back(v);
        if (values.size() == t.Names.size()) t.Rows.push_back(values);
      }
      if (!t.Rows.empty()) result = t;
    }
    std::ifstream log(dir / "log.txt");
    for (std::string line; result && std::getline(log, line);) {
      auto figure = [&line](const char* name, int& to) {
        const size_t at = line.find(name);
        if (at == std::string::npos) return;
        const size_t eq = line.find('=', at);
        if (eq != std::string::npos) to = std::atoi(line.c_str() + eq + 1);
      };
      figure("Transient iterations =", result->TransientIterations);
      figure("Accepted timepoints =", result->AcceptedPoints);
    }
  }
  std::filesystem::remove_all(dir);
  return result;
}

// A fixture whose tests are skipped where ngspice is missing.
class NgspiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed (./test.sh installs it)";
  }
};

}  // namespace zb::testing_support
