// Runs small circuits through our engine and through ngspice in batch mode
// and compares operating points and waveforms.
//
// Making the two simulators agree:
// - Our junctions use Vt = 0.026 V. ngspice is run at TEMP = TNOM = the
//   temperature where kT/q is 0.026 V with its own constants, so nothing is
//   scaled by temperature.
// - Our transient steps are backward Euler with a fixed h. ngspice runs with
//   first-order integration (gear, maxord 1) and the same maximum step; it may
//   still cut steps, so waveforms with stored energy get a looser tolerance.
// - Our transistor saturation current is that of the emitter junction; the
//   collector's transport current IS_spice = IS * BF / (BF + 1).
// - Terms only one side has are off on both: beta roll-off, Early effect,
//   series resistances, capacitances, gmin (1e-15 S in ngspice).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "device_test_rig.h"

namespace zb {
namespace {

using test::DeviceRig;
using test::MakeRecord;

// kT/q = 0.026 V with ngspice's constants.
constexpr double kMatchedCelsius = 0.026 * 1.6021766208e-19 / 1.38064852e-23 - 273.15;

// Columns that ngspice wrote with wrdata, by vector name.
struct SpiceTable {
  std::vector<std::string> Names;
  std::vector<std::vector<double>> Rows;

  int Column(const std::string& name) const {
    for (size_t i = 0; i < Names.size(); ++i) {
      std::string a = Names[i], b = name;
      for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (a == b) return static_cast<int>(i);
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

bool NgspiceAvailable() { return std::system("command -v ngspice >/dev/null 2>&1") == 0; }

// Runs `body` (devices, models) with `control` (analysis and one wrdata line
// whose file name is the word OUT) and reads the written table.
std::optional<SpiceTable> RunNgspice(const std::string& body, const std::string& control) {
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
  }
  std::filesystem::remove_all(dir);
  return result;
}

class NgspiceCrossCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed (./test.sh installs it)";
  }
};

// Default silicon diode without capacitances or series resistance.
ParamRecord DiodeModel(double bv, double ibv = 1e-10, double n = 1.0) {
  return MakeRecord(0, {1e-14, n, 0.0, 0.0, 1.0, 0.5, 0.5, 0.0, bv, ibv});
}

TEST_F(NgspiceCrossCheck, DiodeResistorOperatingPoint) {
  struct Case {
    double supply, ohms, n;
  };
  const Case cases[] = {{5.0, 1000.0, 1.0}, {1.0, 100.0, 1.0}, {12.0, 470.0, 2.5846}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.supply);
    DeviceRig rig;
    rig.Model(ParamTable::kDiode, 1, DiodeModel(49.5210623, 1e-10, c.n));
    ASSERT_TRUE(rig.Build({"ev1 1 0 0 " + std::to_string(c.supply),
                           "rr1 1 2 0 " + std::to_string(c.ohms), "dd1 2 0 0 0"}));
    ASSERT_TRUE(rig.SolveDc());
    char body[256];
    std::snprintf(body, sizeof body,
                  "V1 1 0 %g\nR1 1 2 %g\nD1 2 0 DM\n.model DM D(IS=1e-14 N=%g BV=49.5210623 "
                  "IBV=1e-10)",
                  c.supply, c.ohms, c.n);
    const auto spice = RunNgspice(body, "op\nwrdata OUT v(2)");
    ASSERT_TRUE(spice.has_value());
    // Same exponential law on both sides: what remains is ngspice's relative
    // tolerance (1e-7) and its gmin.
    EXPECT_NEAR(rig.V(2), spice->At("v(2)"), 1e-5);
  }
}

}  // namespace
}  // namespace zb
