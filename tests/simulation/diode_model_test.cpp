#include "simulation/diode_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "device_test_rig.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::MakeRecord;
using test::StampBench;

constexpr double kVt = 0.026;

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

// As SPICE limits a junction: only a step of more than 2 nVt that ends past
// the critical voltage nVt ln(nVt / (sqrt 2 IS)) (0.7343 V here) is
// current-driven, taking the voltage of the current the last linearisation
// predicts; every other iterate is taken as it stands. A fresh block
// predicts no current; a jump beyond 3 N volts is clamped first.
TEST(DiodeModel, OnlyALargeStepPastTheCriticalVoltageIsCurrentDriven) {
  const double is = 1e-14;
  auto current = [&](double v) { return is * (std::exp(v / kVt) - 1.0); };
  const struct {
    double from;  // where the block was linearised; < 0: a fresh block
    double v;
    bool current_driven;
  } cases[] = {
      {-1.0, 0.5, false}, {-1.0, 0.9, true},  {-1.0, 10.0, true},  {0.75, 0.78, false},
      {0.75, 0.85, true}, {0.6, 0.72, false}, {0.75, 0.70, false},  // falling below the critical
                                                                    // voltage
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    SCOPED_TRACE(c.v);
    DiodeBench d(Diode());
    if (c.from >= 0.0) {
      d.Block().Vd = c.from;
      d.Block().Geq = (is + current(c.from)) / kVt;
      d.Block().Ieq = c.from * d.Block().Geq - current(c.from);
    }
    const double v = std::min(c.v, 3.0);
    const double predicted = std::max(d.Current(v), -is * 0.99999999999999);
    const StampContext ctx = d.Stamp(c.v);
    if (c.current_driven) {
      const double vn = kVt * std::log(predicted / is + 1.0);
      EXPECT_NEAR(d.Block().Vd, vn, 1e-12);
      EXPECT_NEAR(ctx.MaxChange, std::abs(vn - v), 1e-12);
    } else {
      EXPECT_DOUBLE_EQ(d.Block().Vd, v);
      EXPECT_NEAR(ctx.MaxChange, std::abs(current(v) - predicted), 1e-9 * current(v));
    }
    // The companion carries the junction's current where it was taken.
    EXPECT_NEAR(d.Current(d.Block().Vd), current(d.Block().Vd), 1e-9 * current(d.Block().Vd));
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
  EXPECT_DOUBLE_EQ(d.bench.G(1, 1), d.Block().Geq);
  EXPECT_DOUBLE_EQ(d.bench.G(1, 2), -d.Block().Geq);
  EXPECT_DOUBLE_EQ(d.bench.Rhs(1), d.Block().Ieq);
  EXPECT_DOUBLE_EQ(d.bench.Rhs(2), -d.Block().Ieq);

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
  // BV 5 V at IBV 1 mA: at 5.2 V reverse the current is IBV exp(0.2 / Vt).
  DiodeBench d(Diode(1e-14, 1.0, 0.0, 0.5, 0.0, 5.0, 1e-3));
  d.Stamp(-5.2);
  const double ib = -1e-3 * (std::exp(0.2 / kVt) - std::exp(-5.0 / kVt));
  EXPECT_NEAR(d.Current(-5.2), ib, 1e-9 * std::abs(ib));
  // A smaller reverse voltage stays on the saturation current.
  DiodeBench r(Diode(1e-14, 1.0, 0.0, 0.5, 0.0, 5.0, 1e-3));
  r.Stamp(-2.0);
  EXPECT_NEAR(r.Current(-2.0), -1e-14, 1e-16);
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
