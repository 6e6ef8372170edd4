#include "simulation/diode_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "device_test_rig.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::MakeRecord;
using test::StampBench;

constexpr double kVt = 0.026;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

DiodeParamRecord Diode(double is = 1e-14, double n = 1.0, double cjo = 0.0, double fc = 0.5,
                       double tt = 0.0, double bv = 49.5210623, double ibv = 1e-10) {
  return MakeRecord<DiodeParamRecord>(0, {is, n, 0.0, cjo, 1.0, 0.5, fc, tt, bv, ibv});
}

// A diode from node 1 (anode) to node 2 (cathode) with the engine's set-up.
struct DiodeBench {
  StampBench bench;
  int k;
  explicit DiodeBench(const DiodeParamRecord& model) {
    k = bench.Add("dd1", {1, 2}, 0, 0.0);
    LinkDiodeModel(bench.Table().Diode[k], model, kVt);
  }
  DiodeBlock& Block() { return bench.Table().Diode[k]; }
  StampContext Stamp(double v) {
    bench.X[1] = v;
    bench.X[2] = 0.0;
    return bench.Stamp(k);
  }
  // The linearised current from anode to cathode at junction voltage v.
  double Current(double v) { return Block().Geq * v - Block().Ieq; }
};

// The junction as the routine takes it: its current and conductance at v,
// forward or in breakdown (BV, IBV).
struct Junction {
  double is = 1e-14, bv = 49.5210623, ibv = 1e-10;
  double E() const { return std::exp(-bv / kVt); }
  bool Breakdown(double v) const { return v < -bv - kVt * std::log((is + E()) / ibv); }
  double Current(double v) const {
    return Breakdown(v) ? -ibv * (std::exp((-bv - v) / kVt) - E()) : is * (std::exp(v / kVt) - 1.0);
  }
  double Slope(double v) const {
    return Breakdown(v) ? (ibv * E() - Current(v)) / kVt : (is + Current(v)) / kVt;
  }
  // A block linearised at v, as the last iteration left it.
  void Linearise(DiodeBlock& b, double v) const {
    b.Vd = v;
    b.Geq = Slope(v);
    b.Ieq = v * b.Geq - Current(v);
  }
};

// As SPICE limits a junction: only a rise of more than 2 nVt that ends past
// the critical voltage nVt ln(nVt / (sqrt 2 IS)) (0.7343 V here) is
// current-driven, taking the voltage of the current the last linearisation
// predicts, which moves the junction on from its last point by
// nVt ln(1 + step / nVt); every other iterate, a fall among them, is taken
// as it stands. Breakdown mirrors it about -BV: a fall of more than 2 nVt
// past -BV - nVt ln(nVt / (sqrt 2 IBV)) (-5.0758 V with BV 5 V, IBV 1 mA).
// A fresh block predicts no current; a jump beyond 3 N volts is clamped
// first. A step taken as it stands reports how far the linearisation's
// prediction strays: in amperes, over the conductance once that passes
// 1 S, so a junction held far past conduction settles in volts.
TEST(DiodeModel, OnlyALargeRiseOrFallIntoBreakdownIsCurrentDriven) {
  const Junction fwd;
  const Junction zener{1e-14, 5.0, 1e-3};
  const struct {
    const Junction* j;
    double from;  // where the block was linearised; NaN: a fresh block
    double v;
    double limited_to;  // NaN: taken as it stands
  } cases[] = {
      {&fwd, kNone, 0.5, kNone},
      {&fwd, kNone, 0.9, 0.0},   // no current predicted: no move
      {&fwd, kNone, 10.0, 0.0},  // clamped to 3 V first
      {&fwd, 0.75, 0.78, kNone},
      {&fwd, 0.75, 0.85, 0.75 + kVt * std::log1p(0.10 / kVt)},
      {&fwd, 0.6, 0.72, kNone},   // ends below the critical voltage
      {&fwd, 0.75, 0.70, kNone},  // falls below it
      {&fwd, 0.9, 0.76, kNone},   // a fall above it
      {&fwd, 2.0, 12.0, 2.0 + kVt * std::log1p(1.0 / kVt)},
      {&zener, -5.19, -5.2, kNone},
      {&zener, -5.1, -6.0, -5.1 - kVt * std::log1p(0.9 / kVt)},
      {&zener, -5.0, -5.06, kNone},  // ends short of the breakdown's critical voltage
      {&zener, -6.0, -5.2, kNone},   // a rise out of it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    SCOPED_TRACE(c.v);
    const Junction& j = *c.j;
    DiodeBench d(Diode(j.is, 1.0, 0.0, 0.5, 0.0, j.bv, j.ibv));
    if (!std::isnan(c.from)) j.Linearise(d.Block(), c.from);
    const double v = std::min(c.v, 3.0);
    const double predicted = d.Current(v);
    const StampContext ctx = d.Stamp(c.v);
    if (!std::isnan(c.limited_to)) {
      EXPECT_NEAR(d.Block().Vd, c.limited_to, 1e-12);
      EXPECT_NEAR(ctx.MaxChange, std::abs(c.limited_to - v), 1e-12);
    } else {
      EXPECT_DOUBLE_EQ(d.Block().Vd, v);
      // The prediction is kept on the junction's side of its current's
      // bound: above -IS forward, below IBV exp(-BV / nVt) in breakdown.
      const double bounded = j.Breakdown(v) ? std::min(predicted, j.ibv * j.E() * 0.99999999999999)
                                            : std::max(predicted, -j.is * 0.99999999999999);
      const double strays = std::abs(j.Current(v) - bounded);
      EXPECT_NEAR(ctx.MaxChange, strays / std::max(j.Slope(v), 1.0), 1e-9 * ctx.MaxChange);
    }
    // The companion carries the junction's current where it was taken.
    const double vd = d.Block().Vd;
    EXPECT_NEAR(d.Current(vd), j.Current(vd), 1e-9 * std::abs(j.Current(vd)));
  }
}

TEST(DiodeModel, CompanionReproducesTheJunctionCurrent) {
  // Voltage-driven below the critical voltage: the companion passes through
  // the exponential at the iterate and is its tangent there.
  DiodeBench d(Diode());
  d.Stamp(0.2);
  const double id = 1e-14 * (std::exp(0.2 / kVt) - 1.0);
  EXPECT_NEAR(d.Current(0.2), id, 1e-12 * id);
  EXPECT_NEAR(d.Block().Geq, (1e-14 + id) / kVt, 1e-12);
  // Beside it, the conductance across the junction.
  EXPECT_DOUBLE_EQ(d.bench.G(1, 1), d.Block().Geq + kJunctionMinConductance);
  EXPECT_DOUBLE_EQ(d.bench.G(1, 2), -(d.Block().Geq + kJunctionMinConductance));
  EXPECT_DOUBLE_EQ(d.bench.Rhs(1), d.Block().Ieq);
  EXPECT_DOUBLE_EQ(d.bench.Rhs(2), -d.Block().Ieq);

  // Off, with a slope below a thousandth of that conductance: the block
  // keeps it, the matrix leaves it out and still carries the junction's
  // current.
  d.Stamp(-0.3);
  const double off = 1e-14 * (std::exp(-0.3 / kVt) - 1.0);
  EXPECT_DOUBLE_EQ(d.Current(-0.3), off);
  EXPECT_GT(d.Block().Geq, 0.0);
  EXPECT_EQ(d.bench.G(1, 1), kJunctionMinConductance);
  EXPECT_EQ(d.bench.Rhs(1), -off);

  // Current-driven on a large step past it: the voltage that carries the
  // predicted 1 mA.
  d.Block().Geq = 0.0;
  d.Block().Ieq = -1e-3;  // predicts 1 mA at any voltage
  d.Stamp(0.9);
  const double vn = kVt * std::log(1e-3 / 1e-14 + 1.0);
  EXPECT_NEAR(d.Block().Vd, vn, 1e-12);
  EXPECT_NEAR(d.Current(vn), 1e-3, 1e-12);
}

TEST(DiodeModel, ReverseBreakdownCurrent) {
  // BV 5 V at IBV 1 mA: at 5.2 V reverse the current is IBV exp(0.2 / Vt),
  // reached from a point close by.
  DiodeBench d(Diode(1e-14, 1.0, 0.0, 0.5, 0.0, 5.0, 1e-3));
  Junction{1e-14, 5.0, 1e-3}.Linearise(d.Block(), -5.19);
  d.Stamp(-5.2);
  const double ib = -1e-3 * (std::exp(0.2 / kVt) - std::exp(-5.0 / kVt));
  EXPECT_NEAR(d.Current(-5.2), ib, 1e-9 * std::abs(ib));
  // A smaller reverse voltage stays on the saturation current, flat; across
  // the junction only the conductance beside it.
  DiodeBench r(Diode(1e-14, 1.0, 0.0, 0.5, 0.0, 5.0, 1e-3));
  r.Stamp(-2.0);
  EXPECT_NEAR(r.Current(-2.0), -1e-14, 1e-16);
  EXPECT_EQ(r.Block().Geq, 0.0);
  EXPECT_EQ(r.bench.G(1, 1), kJunctionMinConductance);
  EXPECT_EQ(r.bench.G(1, 2), -kJunctionMinConductance);
}

TEST(DiodeModel, JunctionCapacitance) {
  const double cjo = 3e-12;
  const struct {
    const char* what;
    double fc, tt, v, expected;
  } cases[] = {
      {"none", 0.5, 0.0, 0.3, -1e-50},  // checked with CJO 0 below
      {"reverse", 0.5, 0.0, -1.0, cjo / std::sqrt(2.0)},
      {"forward linear part", 0.5, 0.0, 0.6, 0.55 * cjo / std::pow(0.5, 1.5)},
      {"diffusion", 0.5, 1e-9, -1.0,
       cjo / std::sqrt(2.0) + 1e-9 * 1e-14 * std::exp(-1.0 / kVt) / kVt},
      {"pole at VJ", 1.0, 0.0, 1.0, cjo * 1e6},
      {"past the pole", 1.0, 0.0, 1.5, 0.25 * cjo * 1e6},
      // FC above 1 puts the pole inside the depletion branch; it must not
      // give the power of a negative number.
      {"FC above 1", 1.2, 0.0, 1.1, cjo * 1e6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool none = std::string_view(c.what) == "none";
    DiodeBench d(Diode(1e-14, 1.0, none ? 0.0 : cjo, c.fc, c.tt));
    const StampContext ctx = d.Stamp(c.v);
    EXPECT_NEAR(ctx.PendingCaps[0], c.expected, std::abs(c.expected) * 1e-12);
    EXPECT_TRUE(std::isfinite(ctx.PendingCaps[0]));
  }
}

TEST(DiodeModel, ZeroParametersFromFilesTakeTheDefaults) {
  // IS, N and IBV of 0 would divide by zero; they behave as the defaults.
  DiodeBench zero(Diode(0.0, 0.0, 0.0, 0.5, 0.0, 5.0, 0.0));
  DiodeBench dflt(Diode(1e-14, 1.0, 0.0, 0.5, 0.0, 5.0, 1e-10));
  for (double v : {0.2, 0.7, -3.0, -5.1}) {
    SCOPED_TRACE(v);
    const StampContext a = zero.Stamp(v);
    const StampContext b = dflt.Stamp(v);
    EXPECT_TRUE(std::isfinite(zero.Block().Geq));
    EXPECT_TRUE(std::isfinite(zero.Block().Ieq));
    EXPECT_DOUBLE_EQ(zero.Block().Geq, dflt.Block().Geq);
    EXPECT_DOUBLE_EQ(zero.Block().Ieq, dflt.Block().Ieq);
    EXPECT_DOUBLE_EQ(a.MaxChange, b.MaxChange);
  }
}

}  // namespace
}  // namespace zb
