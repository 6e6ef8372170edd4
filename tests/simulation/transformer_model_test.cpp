#include "simulation/transformer_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "device_test_rig.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::DeviceRig;
using test::MakeRecord;
using test::StampBench;

// Ratios n1 (primary : secondary), n2 (first : second primary section),
// n3 (primary : second secondary section).
TransformerParamRecord Transformer(double n1, double n2, double n3) {
  return MakeRecord<TransformerParamRecord>(0, {0.0, n1, n2, n3});
}

TEST(TransformerModel, WindingRatiosWithCentreTaps) {
  // Primary 1-0 driven by a 50 Hz sine, each section loaded. t2: second
  // primary section from the tap 0 to node 3; t3 also a second secondary
  // section from node 0 to node 4.
  const struct {
    const char* line;
    bool second_primary, second_secondary;
  } cases[] = {{"t11 1 0 2 0 0 100", false, false},
               {"t21 1 0 2 0 3 0 100", true, false},
               {"t31 1 0 2 0 3 4 0 100", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    DeviceRig rig;
    rig.Model(1, Transformer(10.0, 2.0, 4.0));
    ASSERT_TRUE(rig.Build({"ee1 1 0 0 10", ".sin ee1 0 50 0 0", c.line, "rr1 2 0 0 100",
                           "rr2 3 0 0 100", "rr3 4 0 0 100"}));
    ASSERT_TRUE(rig.SolveDc());
    double peak = 0.0;
    for (int i = 0; i < 100; ++i) {
      ASSERT_TRUE(rig.Step(1e-4));
      const double vp = rig.V(1);
      peak = std::max(peak, std::abs(vp));
      EXPECT_NEAR(rig.V(2), vp / 10.0, 1e-9);
      // v(a) - v(tap) = n2 (v(tap) - v(e)); v(a) - v(b) = n3 (v(d) - v(f)).
      if (c.second_primary) {
        EXPECT_NEAR(rig.V(3), -vp / 2.0, 1e-9);
      }
      if (c.second_secondary) {
        EXPECT_NEAR(rig.V(4), -vp / 4.0, 1e-9);
      }
    }
    EXPECT_GT(peak, 9.9);
  }
}

TEST(TransformerModel, SecondaryPowerIsDrawnFromThePrimary) {
  // 100 ohm on a 10:1 secondary loads the primary like 10 kohm; with 100 H of
  // magnetising inductance at 50 Hz (31.4 kohm) in parallel.
  DeviceRig rig;
  rig.Model(1, Transformer(10.0, 1.0, 1.0));
  ASSERT_TRUE(
      rig.Build({"ee1 1 0 0 10", ".sin ee1 0 50 0 0", "t11 1 0 2 0 0 100", "rr1 2 0 0 100"}));
  ASSERT_TRUE(rig.SolveDc());
  // Unknowns: nodes 1, 2; source branch 3; magnetising 4; secondary 5.
  double im_prev = 0.0;
  const double h = 1e-5;
  for (int i = 0; i < 400; ++i) {
    ASSERT_TRUE(rig.Step(h));
    const double vp = rig.V(1);
    const double im = rig.V(4);
    // Backward Euler on the magnetising branch: L (i - i0) / h = v.
    if (i > 0) {
      EXPECT_NEAR(-(im - im_prev) * 100.0 / h, vp, 1e-6);
    }
    im_prev = im;
    // The source delivers the reflected load current plus the magnetising one.
    EXPECT_NEAR(rig.V(3), vp / 10000.0 - im, 1e-9);
  }
}

TEST(TransformerModel, DcPointShortsThePrimary) {
  DeviceRig rig;
  rig.Model(1, Transformer(10.0, 1.0, 1.0));
  ASSERT_TRUE(rig.Build({"ev1 3 0 0 5", "rr1 3 1 0 1", "t11 1 0 2 0 0 100", "rr2 2 0 0 100"}));
  ASSERT_TRUE(rig.SolveDc());
  EXPECT_NEAR(rig.V(1), 0.0, 1e-9);
  EXPECT_NEAR(rig.V(2), 0.0, 1e-9);
}

TEST(TransformerModel, MagnetisingRowAddsToTheBranchRow) {
  // Another entry on the branch row stays, for the transformer as for a
  // coil: every stamp adds.
  for (const char* name : {"t11", "ll1"}) {
    SCOPED_TRACE(name);
    StampBench b;
    const int k = b.Add(name, {1, 0, 2, 0}, 0, 0.1);
    b.Table().Transformer[k].Model = Transformer(10.0, 1.0, 1.0);
    b.P[10] = 0.5;
    b.RhsBefore[10] = 7.0;
    b.RhsBefore[11] = 3.0;
    b.Stamp(k, 0, 1e-3, 10);
    EXPECT_DOUBLE_EQ(b.Rhs(10), 7.0 - (0.1 / 1e-3) * 0.5);
    EXPECT_DOUBLE_EQ(b.Rhs(11), 3.0);  // the coupling rows add nothing
    EXPECT_DOUBLE_EQ(b.G(10, 10), -100.0);
  }
  StampBench b;
  const int k = b.Add("t11", {1, 0, 2, 0}, 0, 0.1);
  b.Table().Transformer[k].Model = Transformer(10.0, 1.0, 1.0);
  b.Stamp(k, 0, 1e-3, 10);
  EXPECT_DOUBLE_EQ(b.G(11, 2), 10.0);
  EXPECT_DOUBLE_EQ(b.G(2, 11), 10.0);
}

}  // namespace
}  // namespace zb
