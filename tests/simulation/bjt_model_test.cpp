#include "simulation/bjt_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "device_test_rig.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::DeviceRig;
using test::MakeRecord;
using test::StampBench;

constexpr double kVt = 0.026;

// Transistor record; index 0 is IS, 1 knee, 3 BF, 5 VAF, 6 BR, 8 VAR, 12 CJE,
// 13 CJC, 14 fixed capacitance, 19 FC.
TransistorParamRecord Bjt(int polarity, double vaf = 0.0, double cje = 0.0, double cjc = 0.0,
                          double fc = 0.5) {
  return MakeRecord<TransistorParamRecord>(
      polarity, {1e-14, 0.0, 0.0, 180.0, 1.0,  vaf,  4.0,  1.0,  0.0, 30.0, 0.0,
                 0.0,   cje, cjc, 0.0,   0.75, 0.75, 0.33, 0.33, fc,  0.0,  0.0});
}

// Base 1, collector 2, emitter 3.
struct BjtBench {
  StampBench bench;
  int k;
  BjtBench(const char* name, const TransistorParamRecord& model) {
    k = bench.Add(name, {1, 2, 3}, 0, 0.0);
    LinkBjtModel(bench.Table().Bjt[k], model, kVt);
  }
  BjtBlock& Block() { return bench.Table().Bjt[k]; }
  StampContext Stamp(double vb, double vc, double ve, int iteration) {
    bench.X[1] = vb;
    bench.X[2] = vc;
    bench.X[3] = ve;
    return bench.Stamp(k, iteration);
  }
};

TEST(BjtModel, PnpMirrorsNpn) {
  BjtBench npn("qn1", Bjt(1, 100.0));
  BjtBench pnp("qp1", Bjt(-1, 100.0));
  const double v[3][3] = {{0.5, 5.0, 0.0}, {0.68, 3.0, 0.0}, {0.7, 0.1, 0.0}};
  for (int it = 0; it < 3; ++it) {
    SCOPED_TRACE(it);
    const StampContext a = npn.Stamp(v[it][0], v[it][1], v[it][2], it);
    const StampContext b = pnp.Stamp(-v[it][0], -v[it][1], -v[it][2], it);
    for (int r = 1; r <= 3; ++r) {
      for (int c = 1; c <= 3; ++c) EXPECT_DOUBLE_EQ(npn.bench.G(r, c), pnp.bench.G(r, c));
      EXPECT_DOUBLE_EQ(npn.bench.Rhs(r), -pnp.bench.Rhs(r));
    }
    EXPECT_DOUBLE_EQ(a.MaxChange, b.MaxChange);
    EXPECT_DOUBLE_EQ(npn.Block().CollectorEstimate, pnp.Block().CollectorEstimate);
  }
}

// A junction linearised where it carries `current`, as the last iteration
// left it.
void LinearisedAt(BjtBlock& b, double current) {
  b.VbeL = kVt * std::log(current / 1e-14 + 1.0);
  b.GF = (1e-14 + current) / kVt;
  b.IeqF = b.VbeL * b.GF - current;
}

// As SPICE limits a junction: only a rise of more than 2 nVt that ends past
// the critical voltage nVt ln(nVt / (sqrt(2) IS)) is limited: from off
// (below 0.1 uA) to that voltage, from a conducting junction or from above
// it to the voltage that carries the current the last linearisation
// predicts (from below, no further than the critical voltage). A fall whose
// predicted current is still positive is taken where it carries that
// current; any other, a fall from far forward among them, as it stands.
TEST(BjtModel, JunctionLimitedAsSpiceLimitsIt) {
  const double v_crit = kVt * std::log(kVt / (std::sqrt(2.0) * 1e-14));
  auto predicted = [](double from, double v) {
    const double v_old = kVt * std::log(from / 1e-14 + 1.0);
    const double current = from + (1e-14 + from) / kVt * (v - v_old);
    return kVt * std::log(current / 1e-14 + 1.0);
  };
  const double at_50ma = kVt * std::log(50e-3 / 1e-14 + 1.0);
  const struct {
    const char* what;
    double from, v, expected;
  } cases[] = {
      {"off, far past the critical voltage", 1e-9, 2.0, v_crit},
      {"from 1 uA, past it", 1e-6, 0.9, predicted(1e-6, 0.9)},
      {"from 1 mA, past it: no further than it", 1e-3, 1.5, v_crit},
      {"from 50 mA, a rise of a volt", 50e-3, at_50ma + 1.0, predicted(50e-3, at_50ma + 1.0)},
      {"from 50 mA, a rise of less than 2 nVt", 50e-3, at_50ma + 0.05, at_50ma + 0.05},
      {"from 1 uA, a rise that ends short of it", 1e-6, 0.7, 0.7},
      {"from 50 mA, a fall of half nVt", 50e-3, at_50ma - 0.5 * kVt,
       predicted(50e-3, at_50ma - 0.5 * kVt)},
      {"from 1 A, a fall to 0.2 V", 1.0, 0.2, 0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BjtBench q("qn1", Bjt(1));
    BjtBlock& b = q.Block();
    LinearisedAt(b, c.from);
    ASSERT_LT(c.v, 3.0);
    q.Stamp(c.v, 5.0, 0.0, 1);
    EXPECT_NEAR(b.VbeL, c.expected, 1e-12);
    const double current = 1e-14 * (std::exp(c.expected / kVt) - 1.0);
    EXPECT_NEAR(b.GF, (1e-14 + current) / kVt, 1e-9 * b.GF);
  }
}

// A base thrown far up in one solve, with the transistor off: both
// junctions rise past their critical voltages at once. The higher one
// (base-emitter drawn the right way, base-collector drawn reversed) is
// taken at its critical voltage; the lower one follows SPICE's step from
// reverse bias, nVt ln(v / nVt), instead of putting the transistor at once
// deep into saturation.
TEST(BjtModel, OfBothJunctionsSwitchingOnAtOnceTheLowerFollows) {
  const double isr = 1e-14 * (180.0 / 181.0) / 0.8;
  const double crit_f = kVt * std::log(kVt / (std::sqrt(2.0) * 1e-14));
  const double crit_r = kVt * std::log(kVt / (std::sqrt(2.0) * isr));
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "drawn reversed" : "drawn the right way");
    BjtBench q("qn1", Bjt(1, 100.0));
    BjtBlock& b = q.Block();
    // Off: the near junction at 0.3 V, the far one 10 V in reverse.
    const double vc = reversed ? 0.0 : 10.3, ve = reversed ? 10.3 : 0.0;
    q.Stamp(0.3, vc, ve, 0);
    // The base 11 V above the near terminal, 1 V above the far one.
    q.Stamp(11.3, vc, ve, 1);
    const double near = reversed ? b.VbcL : b.VbeL;
    const double far = reversed ? b.VbeL : b.VbcL;
    EXPECT_NEAR(near, reversed ? crit_r : crit_f, 1e-12);
    EXPECT_NEAR(far, kVt * std::log(1.0 / kVt), 1e-12);
  }
}

// The Early current is part of the Newton linearisation: out of saturation
// (forward active, at its edge, drawn reversed, off), the collector row of
// the stamp is the slope of the model's collector current, Early current
// Vce (alphaF IF / VAF + alphaR IR / VAR) included, over each terminal
// voltage, so a solve foresees how it follows the junctions.
TEST(BjtModel, CollectorRowIsTheSlopeOfTheCollectorCurrent) {
  TransistorParamRecord model = Bjt(1, 100.0);
  model[TransistorParam::VAR] = 30.0;
  const struct {
    const char* what;
    double vb, vc, ve;
  } points[] = {
      {"forward active", 0.65, 5.0, 0.0},
      {"at the edge of saturation", 0.66, 0.35, 0.0},
      {"drawn reversed, active", 0.65, 0.0, 5.0},
      {"off", 0.2, 5.0, 0.0},
  };
  // The model's collector current at a point, from a transistor linearised
  // nowhere before (so nothing limits it).
  auto collector = [&](std::array<double, 3> v) {
    BjtBench q("qn1", model);
    q.Stamp(v[0], v[1], v[2], 0);
    return q.Block().CollectorEstimate;
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.what);
    BjtBench q("qn1", model);
    q.Stamp(p.vb, p.vc, p.ve, 0);
    ASSERT_GT(q.Block().Go, 0.0);
    for (int terminal = 0; terminal < 3; ++terminal) {
      SCOPED_TRACE(terminal);
      constexpr double kDelta = 1e-6;
      std::array<double, 3> up{p.vb, p.vc, p.ve};
      std::array<double, 3> down = up;
      up[terminal] += kDelta;
      down[terminal] -= kDelta;
      const double slope = (collector(up) - collector(down)) / (2.0 * kDelta);
      EXPECT_NEAR(q.bench.G(2, 1 + terminal), slope, 1e-6 * std::abs(slope) + 1e-15);
    }
  }
}

TEST(BjtModel, WithoutKneeTheGainsStayAtTheModel) {
  BjtBench q("qn1", Bjt(1));
  q.Stamp(0.7, 5.0, 0.0, 0);
  q.Stamp(0.7, 5.0, 0.0, 1);
  EXPECT_DOUBLE_EQ(q.Block().AlphaF, 180.0 / 181.0);
  EXPECT_DOUBLE_EQ(q.Block().AlphaR, 4.0 / 5.0);
}

TEST(BjtModel, BetaFallsAroundTheKneeCurrent) {
  // Knee 1 mA, roll-off exponent 0.5: beta / (It / K + 1), and below the knee
  // also times (It / K)^0.5, never less than a tenth.
  for (double target : {1e-9, 1e-4, 2e-3}) {
    SCOPED_TRACE(target);
    TransistorParamRecord m = Bjt(1);
    m[TransistorParam::KNEE] = 1e-3;
    m[TransistorParam::ROLLOFF] = 0.5;
    BjtBench q("qn1", m);
    BjtBlock& b = q.Block();
    // A junction already carrying `target`, asked for the same current.
    b.VbeL = kVt * std::log(target / 1e-14 + 1.0);
    b.GF = (1e-14 + target) / kVt;
    b.IeqF = b.VbeL * b.GF - target;
    q.Stamp(b.VbeL, 5.0, 0.0, 1);
    const double i_f = b.GF * kVt - 1e-14;
    EXPECT_NEAR(i_f, target, target * 1e-9);
    const double isr = 1e-14 * (180.0 / 181.0) / 0.8;
    const double i_r = isr * (std::exp((b.VbeL - 5.0) / kVt) - 1.0);
    const double ratio = std::abs(180.0 / 181.0 * i_f - i_r) / 1e-3;
    double bf = 180.0 / (ratio + 1.0);
    if (ratio < 1.0) bf *= std::max(std::sqrt(ratio), 0.1);
    EXPECT_NEAR(b.AlphaF, bf / (bf + 1.0), 1e-12);
  }
}

TEST(BjtModel, Capacitances) {
  // No capacitances: all three slots hold -1e-50 so the capacitors behind
  // stamp nothing.
  BjtBench none("qn1", Bjt(1));
  const StampContext a = none.Stamp(0.6, 5.0, 0.0, 0);
  for (double c : a.PendingCaps) EXPECT_EQ(c, -1e-50);

  // Reverse-biased collector junction: CJC / (1 - Vbc/VJC)^MJC in slot 0,
  // the emitter junction in its forward branch in slot 1.
  BjtBench q("qn1", Bjt(1, 0.0, 5e-12, 3e-12));
  const StampContext b = q.Stamp(0.6, 5.0, 0.0, 0);
  EXPECT_NEAR(b.PendingCaps[0], 3e-12 / std::pow(1.0 + 4.4 / 0.75, 0.33), 1e-24);
  EXPECT_NEAR(b.PendingCaps[1],
              5e-12 * (0.33 * 0.6 / 0.75 + 1.0 - 1.33 * 0.5) / std::pow(0.5, 1.33), 1e-24);

  // FC = 1 would divide by zero in the forward branch; it is held below 1.
  BjtBench fc1("qn1", Bjt(1, 0.0, 5e-12, 3e-12, 1.0));
  const StampContext c = fc1.Stamp(0.8, 0.5, 0.0, 0);
  EXPECT_TRUE(std::isfinite(c.PendingCaps[0]));
  EXPECT_TRUE(std::isfinite(c.PendingCaps[1]));
  EXPECT_GT(c.PendingCaps[1], 0.0);
}

TEST(BjtModel, ZeroParametersFromFilesStayFinite) {
  // VAF = VAR = 0 means no Early effect; IS, BF, BR, NF, NR of 0 take the
  // part defaults instead of dividing by zero.
  TransistorParamRecord m = Bjt(1);
  for (auto f : {TransistorParam::IS, TransistorParam::BF, TransistorParam::NF, TransistorParam::BR,
                 TransistorParam::NR, TransistorParam::VJE, TransistorParam::VJC}) {
    m[f] = 0.0;
  }
  BjtBench q("qn1", m);
  BjtBench ref("qn1", Bjt(1));
  for (int it = 0; it < 3; ++it) {
    const StampContext a = q.Stamp(0.7, 5.0, 0.0, it);
    ref.Stamp(0.7, 5.0, 0.0, it);
    EXPECT_TRUE(std::isfinite(a.MaxChange));
    for (int r = 1; r <= 3; ++r) {
      EXPECT_TRUE(std::isfinite(q.bench.Rhs(r)));
      EXPECT_DOUBLE_EQ(q.bench.Rhs(r), ref.bench.Rhs(r));
    }
  }
  EXPECT_EQ(q.Block().Go, 0.0);
}

TEST(BjtModel, EarlyEffectRaisesCollectorCurrentWithVce) {
  // With the base-emitter voltage fixed, Ic = alphaF IF (1 + Vce / VAF) plus
  // the reverse saturation current.
  double ic[2];
  const double vce[2] = {5.0, 10.0};
  for (int i = 0; i < 2; ++i) {
    DeviceRig rig;
    rig.Model(1, Bjt(1, 100.0));
    ASSERT_TRUE(
        rig.Build({"ev1 1 0 0 0.65", "ev2 2 0 0 " + std::to_string(vce[i]), "qn1 1 2 0 0 0"}));
    // One solve: it ends only once the conductance has settled.
    ASSERT_TRUE(rig.SolveDc());
    ic[i] = rig.V(4);
  }
  const double af = 180.0 / 181.0;
  const double isr = 1e-14 * af / 0.8;
  const double i_f = 1e-14 * (std::exp(0.65 / kVt) - 1.0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(vce[i]);
    const double i_r = isr * (std::exp((0.65 - vce[i]) / kVt) - 1.0);
    const double expected = af * i_f * (1.0 + vce[i] / 100.0) - i_r;
    EXPECT_NEAR(ic[i], expected, 1e-6 * expected);
  }
}

}  // namespace
}  // namespace zb
