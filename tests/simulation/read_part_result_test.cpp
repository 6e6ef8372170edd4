// The readings a digital tester takes of a part, on a sine-driven circuit
// stepped by the continuous analysis: every reading against what the same
// step's solution gives by an independent route (the capacitor's and the
// coil's own backward-Euler currents), and the resistor's power against the
// circuit's phasor solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "model_netlist.h"
#include "simulation/cir_analysis.h"
#include "simulation/measurement_tracing.h"
#include "test_engine_host.h"

namespace zb {
namespace {

class QuietModelHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

// 1 V, 1 kHz behind 50 ohm; R1 10k and C1 0.01u in series (the tester's
// circuit) beside R2 1k and L1 10 mH.
constexpr double kRs = 50, kR1 = 1e4, kC1 = 1e-8, kR2 = 1e3, kL1 = 1e-2, kF = 1e3;
const std::vector<std::string> kSineRcRl = {
    "ee1 3 0 0 1",    ".sin ee1 0 1000 0 0 0", "rr1s 1 3 0 50", "rr1 1 2 0 10000",
    "cc1 2 0 0 1e-8", "rr2 1 4 0 1000",        "ll1 4 0 0 0.01"};

// R1's peak power in the steady state, from the phasors.
double R1PeakPower() {
  const double w = 2 * std::numbers::pi * kF;
  const std::complex<double> rc(kR1, -1 / (w * kC1)), rl(kR2, w * kL1);
  const std::complex<double> load = rc * rl / (rc + rl);
  const double i = std::abs(load / (load + kRs) / rc);
  return i * i * kR1;
}

// The circuit on its own continuous analysis, read as a tester reads it.
class Circuit {
 public:
  explicit Circuit(double time_step) : model_(model_host_), analysis_(model_, host_) {
    model_.AnalysisInterval = 200;
    analysis_.SetTimeStep(time_step);
    test::SetModelNetlist(model_, kSineRcRl);
    ctx_.View = &view_;
  }
  // One step of the analysis; false without a result.
  bool Step() {
    analysis_.Step();
    analysis_.GetBuffers(view_);
    return analysis_.HasResult == 1;
  }
  double TimeStep() const { return analysis_.TimeStep; }
  double V(int node) const { return view_.V(node); }
  double Reading(std::string_view name) {
    std::array<double, 3> out{};
    ReadPartResult(name, out, ctx_);
    return out[0];
  }
  double PinCurrent(std::string_view name) {
    PinCurrents i{};
    EXPECT_TRUE(PartCurrentFromNodes(name, i, ctx_, 0, -1));
    return i[0];
  }

 private:
  QuietModelHost model_host_;
  CircuitModel model_;
  test::TestEngineHost host_;
  TCirAnalysis analysis_;
  AnalysisResultView view_;
  MeasureContext ctx_;
};

TEST(ReadPartResultTest, ReadingsOfASineDrivenCircuitAreThoseOfTheSameStep) {
  const struct {
    const char* what;
    double h;
    int steps;
  } cases[] = {
      // A sine whose half period is shorter than the step is held at 0 (the
      // step could only alias it): at the interval's 200 ms every step finds
      // the source at 0 and, with h far beyond RC, the capacitor with it, so
      // every reading is 0 and right.
      {"step of the 200 ms interval", 0.0, 5},
      {"1 us step", 1e-6, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Circuit circuit(c.h);
    double vc = 0, il = 0;  // from the operating point: the source is 0 at t = 0
    double peak = 0, sum = 0;
    const int period = c.h > 0 ? static_cast<int>(std::lround(1 / (kF * c.h))) : 1;
    // The largest deviation of each reading over the run, and its step.
    std::map<std::string, std::pair<double, int>> worst;
    for (int step = 1; step <= c.steps; ++step) {
      ASSERT_TRUE(circuit.Step());
      const double h = circuit.TimeStep();
      const double v2 = circuit.V(2), v3 = circuit.V(3), v4 = circuit.V(4);
      if (c.h == 0.0) {
        EXPECT_EQ(v3, 0.0) << step;
      }
      // Backward Euler for C1 and L1 from their values one step before.
      const double ic = kC1 * (v2 - vc) / h;
      vc = v2;
      il += h * v4 / kL1;
      const double is = ic + il;
      const struct {
        const char* what;
        double got, want;
      } checks[] = {
          {"R1 power", circuit.Reading("rr1"), kR1 * ic * ic},
          {"R2 power", circuit.Reading("rr2"), kR2 * il * il},
          {"C1 charge in uC", 1e6 * circuit.Reading("cc1"), 1e6 * kC1 * std::abs(v2)},
          // The generator's power with its output resistance's.
          {"generator power", circuit.Reading("ee1"), std::abs(v3 * is) + kRs * is * is},
          {"R1 current", circuit.PinCurrent("rr1"), ic},
          {"C1 current", circuit.PinCurrent("cc1"), ic},
          {"L1 current", circuit.PinCurrent("ll1"), il},
      };
      for (const auto& k : checks) {
        auto& w = worst[k.what];
        if (std::abs(k.got - k.want) > w.first) w = {std::abs(k.got - k.want), step};
      }
      if (step > c.steps - period) {
        peak = std::max(peak, circuit.Reading("rr1"));
        sum += circuit.Reading("rr1");
      }
    }
    // Powers of tens of uW, currents up to 1 mA, charges of nC.
    for (const auto& [what, w] : worst) {
      EXPECT_LT(w.first, 1e-12) << what << " at step " << w.second;
    }
    if (c.h > 0) {
      // The last period swings between 0 and the phasor solution's peak
      // (25.6 uW; the plain RC on an ideal source gives 28 uW).
      EXPECT_NEAR(peak, R1PeakPower(), 0.01 * R1PeakPower());
      EXPECT_NEAR(sum / period, R1PeakPower() / 2, 0.01 * R1PeakPower());
    }
  }
}

}  // namespace
}  // namespace zb
