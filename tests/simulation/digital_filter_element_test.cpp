#include "simulation/digital_filter_element.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "device_test_rig.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::DeviceRig;

// A filter "mf1" from node 1 to node 2 with a DC gain of 2 on the line, fed
// 1 V. After the build the filter state becomes a three-tap moving average at
// 1 kHz (the designer's job in the program).
class FilterBench {
 public:
  explicit FilterBench(bool designed = true, bool ramp = false, double rate = 1000.0) {
    std::vector<std::string> lines = {"ev1 1 0 0 1", "mf1 1 2 0 2", "rr1 2 0 0 1e9"};
    if (ramp) lines = {"ee1 1 0 0 1", ".rmpu ee1 0 1 0 0", "mf1 1 2 0 2", "rr1 2 0 0 1e9"};
    EXPECT_TRUE(rig_.Build(lines));
    if (designed) {
      FilterState& f = rig_.Core().History().Filters[0];
      f.Taps = 3;
      f.DelayLine.assign(3, 0.0);
      f.Coefficients.assign(3, 1.0 / 3.0);
      f.SampleRate = rate;
    }
    EXPECT_TRUE(rig_.SolveDc());
  }
  double Out() const { return rig_.V(2); }
  const FilterState& Filter() { return rig_.Core().History().Filters[0]; }
  std::vector<double> Run(double h, int steps) {
    std::vector<double> out;
    for (int i = 0; i < steps; ++i) {
      EXPECT_TRUE(rig_.Step(h));
      out.push_back(Out());
    }
    return out;
  }

 private:
  DeviceRig rig_;
};

TEST(DigitalFilter, DcPointAppliesTheGainAtDc) {
  FilterBench f;
  EXPECT_NEAR(f.Out(), 2.0, 1e-12);
}

TEST(DigitalFilter, MovingAverageOfAStep) {
  // The first sample after the operating point falls at the end of the first
  // step; the delay line starts empty.
  const struct {
    double h;
    std::vector<double> expected;
  } cases[] = {
      {1e-3, {1.0 / 3, 2.0 / 3, 1.0, 1.0}},
      // Steps shorter than the sampling period keep the output between
      // samples (every fourth step takes one).
      {0.25e-3, {1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 2.0 / 3, 2.0 / 3, 1.0}},
      // A step of two periods takes an interpolated sample and the step's own.
      {2e-3, {1.0 / 3, 1.0, 1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    FilterBench f;
    const std::vector<double> out = f.Run(c.h, static_cast<int>(c.expected.size()));
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-12) << i;
  }
}

TEST(DigitalFilter, LongStepsInterpolateTheSkippedSamples) {
  // A 1 V/s ramp in 2 ms steps: each step writes the sample 1 ms back on the
  // straight line and its own, once however many iterations the step takes,
  // so the three-sample average lags the ramp by 1 ms.
  FilterBench f(true, true);
  const std::vector<double> out = f.Run(2e-3, 5);
  EXPECT_NEAR(out[0], 0.0, 1e-12);  // the first step solves t = 0
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(out[i], 2e-3 * i - 1e-3, 1e-12) << i;
}

TEST(DigitalFilter, UndesignedFilterHoldsInsteadOfDividingByZero) {
  // No taps and no sampling rate: at rest the line's gain, then a steady 0.
  FilterBench f(false);
  EXPECT_NEAR(f.Out(), 2.0, 1e-12);
  for (double v : f.Run(1e-3, 3)) EXPECT_EQ(v, 0.0);
}

TEST(DigitalFilter, RateThatIsNoFiniteNumberHolds) {
  // Rates a damaged record may hold: the designed filter holds its output as
  // one without a rate does, instead of sampling NaN.
  for (double rate :
       {0.0, -1000.0, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()}) {
    SCOPED_TRACE(rate);
    FilterBench f(true, false, rate);
    for (double v : f.Run(1e-3, 3)) EXPECT_EQ(v, 0.0);
    // Nothing was sampled.
    EXPECT_EQ(f.Filter().DelayLine, std::vector<double>(3, 0.0));
  }
}

}  // namespace
}  // namespace zb
