#include "simulation/fet_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "device_test_rig.h"
#include "simulation/diode_model.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::DeviceRig;
using test::MakeRecord;
using test::StampBench;

// MOSFET record: BETA (KP), VTO, LAMBDA, then CGD, CGS, CGB at 6, 7, 8.
MosfetParamRecord Mos(int polarity, double cgd = 0.0, double cgs = 0.0, double cgb = 0.0) {
  return MakeRecord<MosfetParamRecord>(polarity,
                                       {4e-3, 1.5 * polarity, 0.01, 0.0, 0.0, 0.0, cgd, cgs, cgb});
}
JfetParamRecord Jfet(int polarity) {
  return MakeRecord<JfetParamRecord>(polarity, {1e-3, -2.0 * polarity, 0.01});
}

// Gate 1, drain 2, source 3, back gate 4.
struct FetBench {
  StampBench bench;
  int k;
  FetBench(const char* name, const FetModel& model) {
    k = bench.Add(name, {1, 2, 3, 4}, 0, 0.0);
    bench.Table().Fet[k].Model = model;
  }
  template <class Record>
  FetBench(const char* name, const Record& record) : FetBench(name, FetModel::From(record)) {}
  FetBlock& Block() { return bench.Table().Fet[k]; }
  StampContext Stamp(double vg, double vd, double vs, int iteration) {
    bench.X[1] = vg;
    bench.X[2] = vd;
    bench.X[3] = vs;
    return bench.Stamp(k, iteration);
  }
  // Repeats the stamp until the gate limiters have walked to the iterate.
  StampContext Settle(double vg, double vd, double vs) {
    StampContext ctx = Stamp(vg, vd, vs, 0);
    for (int it = 1; it < 20; ++it) ctx = Stamp(vg, vd, vs, it);
    return ctx;
  }
};

TEST(FetModel, PChannelMirrorsNChannel) {
  const struct {
    const char* n;
    const char* p;
    FetModel mn, mp;
    double vg;
  } cases[] = {{"fmn31", "fmp31", FetModel::From(Mos(1, 1e-12, 2e-12, 3e-12)),
                FetModel::From(Mos(-1, 1e-12, 2e-12, 3e-12)), 4.0},
               {"fjn31", "fjp31", FetModel::From(Jfet(1)), FetModel::From(Jfet(-1)), -0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    FetBench n(c.n, c.mn);
    FetBench p(c.p, c.mp);
    const double vds[] = {0.5, 3.0, -1.0};
    for (double vd : vds) {
      SCOPED_TRACE(vd);
      for (int it = 0; it < 12; ++it) {
        const StampContext a = n.Stamp(c.vg, vd, 0.0, it);
        const StampContext b = p.Stamp(-c.vg, -vd, 0.0, it);
        EXPECT_DOUBLE_EQ(a.MaxChange, b.MaxChange);
        for (int r = 1; r <= 3; ++r) {
          for (int col = 1; col <= 3; ++col) {
            EXPECT_DOUBLE_EQ(n.bench.G(r, col), p.bench.G(r, col));
          }
          EXPECT_DOUBLE_EQ(n.bench.Rhs(r), -p.bench.Rhs(r));
        }
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(a.PendingCaps[i], b.PendingCaps[i]);
      }
      EXPECT_EQ(n.Block().Swap, vd < 0.0 ? 1 : 0);
    }
  }
}

TEST(FetModel, ReversedChannelExchangesTheGateCapacitances) {
  // Meyer capacitances in triode: Vgs - VT = 3.5 V, |Vds| = 1 V.
  const double cgd = 1e-12, cgs = 2e-12, cgb = 3e-12;
  FetBench fwd("fmn31", Mos(1, cgd, cgs, cgb));
  FetBench rev("fmn31", Mos(1, cgd, cgs, cgb));
  const StampContext a = fwd.Settle(5.0, 1.0, 0.0);
  const StampContext b = rev.Settle(5.0, 0.0, 1.0);
  EXPECT_EQ(fwd.Block().Swap, 0);
  EXPECT_EQ(rev.Block().Swap, 1);
  const double den = 2.0 * 3.5 - 1.0;
  const double c0 = cgb * 2.0 / 3.0 * (1.0 - std::pow(3.5 / den, 2)) + cgd;
  const double c1 = cgb * 2.0 / 3.0 * (1.0 - std::pow(2.5 / den, 2)) + cgs;
  EXPECT_NEAR(a.PendingCaps[0], c0, 1e-24);
  EXPECT_NEAR(a.PendingCaps[1], c1, 1e-24);
  EXPECT_NEAR(a.PendingCaps[2], 0.0, 1e-40);
  EXPECT_DOUBLE_EQ(b.PendingCaps[0], a.PendingCaps[1]);
  EXPECT_DOUBLE_EQ(b.PendingCaps[1], a.PendingCaps[0]);
  // The triode current, flowing from source to drain when reversed.
  const double id = 0.5 * 4e-3 * (2.0 * 3.5 - 1.0) * 1.0 * (1.0 + 0.01);
  EXPECT_NEAR(fwd.Block().DrainCurrent, id + 1e-9, 1e-12);
  EXPECT_NEAR(rev.Block().DrainCurrent, id + 1e-9, 1e-12);
}

TEST(FetModel, BelowThresholdOnlyTheLeakageIsStamped) {
  FetBench f("fmn31", Mos(1, 1e-12, 2e-12, 3e-12));
  const StampContext ctx = f.Settle(1.0, 5.0, 0.0);
  EXPECT_DOUBLE_EQ(f.bench.G(2, 2), 1e-9);
  EXPECT_DOUBLE_EQ(f.bench.G(2, 3), -1e-9);
  EXPECT_DOUBLE_EQ(f.bench.G(2, 1), 0.0);
  EXPECT_DOUBLE_EQ(f.bench.Rhs(2), 0.0);
  EXPECT_DOUBLE_EQ(ctx.PendingCaps[0], 1e-12 - 1e-50);
  EXPECT_DOUBLE_EQ(ctx.PendingCaps[1], 2e-12 - 1e-50);
  EXPECT_DOUBLE_EQ(ctx.PendingCaps[2], 3e-12 - 1e-50);
  // A junction FET hands over no capacitances.
  FetBench j("fjn31", Jfet(1));
  const StampContext jc = j.Settle(-3.0, 5.0, 0.0);
  for (double c : jc.PendingCaps) EXPECT_EQ(c, 0.0);
}

// The stamp is the true derivative of the channel current: the current it
// predicts a millivolt away is the model's current there to second order. In
// the triode region a conductance counted twice misses by gmr times the step.
TEST(FetModel, LinearisationPredictsTheNeighbouringCurrent) {
  const struct {
    const char* what;
    const char* name;
    FetModel model;
    double vg, vd, vs;
  } cases[] = {
      {"triode", "fmn31", FetModel::From(Mos(1)), 5.0, 1.0, 0.0},
      {"triode, reversed", "fmn31", FetModel::From(Mos(1)), 5.0, 0.0, 1.0},
      {"saturation", "fmn31", FetModel::From(Mos(1)), 3.0, 4.0, 0.0},
      {"P channel triode", "fmp31", FetModel::From(Mos(-1)), -5.0, -1.0, 0.0},
      {"junction FET triode", "fjn31", FetModel::From(Jfet(1)), -0.5, 0.5, 0.0},
  };
  const double d = 1e-3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FetBench here(c.name, c.model);
    FetBench there(c.name, c.model);
    here.Settle(c.vg, c.vd, c.vs);
    there.Settle(c.vg + d, c.vd + 2.0 * d, c.vs - d);
    // Current out of the drain into the device, as the stamped rows carry it.
    auto drain_current = [](const FetBench& f, double vg, double vd, double vs) {
      return f.bench.G(2, 1) * vg + f.bench.G(2, 2) * vd + f.bench.G(2, 3) * vs - f.bench.Rhs(2);
    };
    const double predicted = drain_current(here, c.vg + d, c.vd + 2.0 * d, c.vs - d);
    const double actual = drain_current(there, c.vg + d, c.vd + 2.0 * d, c.vs - d);
    EXPECT_GT(std::abs(actual), 1e-5);
    EXPECT_NEAR(predicted, actual, 1e-7);
  }
}

// The gate and drain voltages move between iterations as SPICE limits them.
TEST(FetModel, GateAndDrainVoltagesAreLimitedPerIteration) {
  const struct {
    const char* what;
    double vgs_old, vds_old;  // the last linearisation
    double vg, vd;            // the new iterate (source on ground)
    double vgs, vds;          // where this iteration linearises
  } cases[] = {
      // The drain moves with the gate, so only the gate's limit shows.
      {"an off gate stops 0.5 V above threshold", 0.0, 5.0, 6.5, 9.5, 2.0, 5.0},
      {"a gate near threshold rises to 4 V above it", 1.6, 5.0, 20.0, 19.5, 5.5, 5.0},
      {"far above, by twice its overdrive plus 2 V", 6.0, 5.0, 30.0, 18.0, 17.0, 5.0},
      {"from far above it falls to 2 V above threshold", 6.0, 5.0, 0.0, 1.5, 3.5, 5.0},
      {"near threshold to 0.5 V below it", 3.0, 5.0, -4.0, 0.0, 1.0, 5.0},
      {"a small drain voltage rises to 4 V", 5.0, 1.0, 5.0, 10.0, 5.0, 4.0},
      {"and falls to no less than -0.5 V", 5.0, 1.0, 5.0, -3.0, 5.0, -0.5},
      {"a large one triples plus 2 V", 5.0, 4.0, 5.0, 30.0, 5.0, 14.0},
      {"moves within the limits stand", 5.0, 1.0, 5.2, 1.3, 5.2, 1.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FetBench f("fmn31", Mos(1));
    f.Block().Vt = 1.5;
    f.Block().Vgs = c.vgs_old;
    f.Block().Vgd = c.vgs_old - c.vds_old;
    const StampContext ctx = f.Stamp(c.vg, c.vd, 0.0, 1);
    EXPECT_NEAR(f.Block().Vgs, c.vgs, 1e-12);
    EXPECT_NEAR(f.Block().Vgs - f.Block().Vgd, c.vds, 1e-12);
    // A held voltage makes the iteration go on.
    const double held = std::max(std::abs(c.vg - c.vgs), std::abs(c.vd - c.vds));
    EXPECT_GE(ctx.MaxChange, held);
  }
}

TEST(FetModel, BackGateRaisesTheThreshold) {
  // VT = VTO + 0.5 sqrt(|Vbs|): 2.5 V with the back gate 4 V below the source.
  DeviceRig rig;
  rig.Model(1, Mos(1));
  ASSERT_TRUE(rig.Build({"ev1 1 0 0 5", "ev2 2 0 0 6", "ev3 3 0 0 -4", "fmn41 1 2 0 3 0 0"}));
  ASSERT_TRUE(rig.SolveDc());
  EXPECT_NEAR(rig.Table().Fet[3].Vt, 2.5, 1e-8);
  const double id = 0.5 * 4e-3 * 2.5 * 2.5 * (1.0 + 0.01 * 6.0) + 6e-9;
  EXPECT_NEAR(rig.V(5), id, 1e-9);
}

// A FET at index 0 followed by the auxiliary elements the netlist builder
// writes: JFET gate diodes at +1 and +3 (capacitors at +2, +4), the drain
// resistor at +5 and optionally the source resistor at +6.
struct PinSwapFixture {
  StampBench bench;
  explicit PinSwapFixture(bool source_resistor) {
    bench.Add("fjn31", {1, 2, 3}, 0, 0.0);
    bench.Add("dd1", {1, 2}, 0, 0.0);
    bench.Add("cc1", {1, 2}, 0, 0.0);
    bench.Add("dd2", {1, 3}, 0, 0.0);
    bench.Add("cc2", {1, 3}, 0, 0.0);
    bench.Add("rr1d", {4, 2}, 0, 0.01);
    if (source_resistor) bench.Add("rr1s", {5, 3}, 0, 0.02);
    LinkDiodeModel(bench.Table().Diode[1], MakeRecord<DiodeParamRecord>(0, {1.0}), 0.026);
    LinkDiodeModel(bench.Table().Diode[3], MakeRecord<DiodeParamRecord>(0, {2.0}), 0.026);
  }
  ElementTable& T() { return bench.Table(); }
  bool Swap(int direction) {
    T().Fet[0].Swap = direction;
    return ApplyFetPinSwap(T(), 0);
  }
  std::array<int32_t, 3> Nodes(int k) {
    return {T().Records[k].Nodes[0], T().Records[k].Nodes[1], T().Records[k].Nodes[2]};
  }
};

TEST(FetModel, PinSwapMovesTheDrainResistorAndGateDiodes) {
  PinSwapFixture f(false);
  EXPECT_FALSE(f.Swap(0));  // no change of direction, nothing moves
  ASSERT_TRUE(f.Swap(1));
  EXPECT_EQ(f.T().Fet[0].PinSwapState, 1);
  // The channel now runs from the outer drain node 4 to node 2, and the
  // resistor from node 2 to the source 3.
  EXPECT_EQ(f.Nodes(0), (std::array<int32_t, 3>{1, 4, 2}));
  EXPECT_EQ(f.Nodes(5), (std::array<int32_t, 3>{3, 2, -2}));
  EXPECT_EQ(f.T().Records[1].Nodes[1], 4);
  EXPECT_EQ(f.T().Records[2].Nodes[1], 4);
  EXPECT_EQ(f.T().Records[3].Nodes[1], 2);
  EXPECT_EQ(f.T().Records[4].Nodes[1], 2);
  // The values derived from a model move with it.
  EXPECT_EQ(f.T().Diode[1].Model[DiodeParam::IS], 2.0);
  EXPECT_EQ(f.T().Diode[1].Params.IS, 2.0);
  EXPECT_EQ(f.T().Diode[3].Model[DiodeParam::IS], 1.0);
  EXPECT_EQ(f.T().Diode[3].Params.IS, 1.0);

  // Back again: everything as the builder wrote it.
  ASSERT_TRUE(f.Swap(0));
  EXPECT_EQ(f.Nodes(0), (std::array<int32_t, 3>{1, 2, 3}));
  EXPECT_EQ(f.Nodes(5), (std::array<int32_t, 3>{4, 2, -2}));
  EXPECT_EQ(f.Nodes(1), (std::array<int32_t, 3>{1, 2, -2}));
  EXPECT_EQ(f.Nodes(3), (std::array<int32_t, 3>{1, 3, -2}));
  EXPECT_EQ(f.T().Diode[1].Model[DiodeParam::IS], 1.0);
}

TEST(FetModel, PinSwapWithBothResistorsExchangesTheirValues) {
  PinSwapFixture f(true);
  ASSERT_TRUE(f.Swap(1));
  EXPECT_EQ(f.Nodes(0), (std::array<int32_t, 3>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(f.T().Records[5].Value, 0.02);
  EXPECT_DOUBLE_EQ(f.T().Records[6].Value, 0.01);
  ASSERT_TRUE(f.Swap(0));
  EXPECT_DOUBLE_EQ(f.T().Records[5].Value, 0.01);
}

}  // namespace
}  // namespace zb
