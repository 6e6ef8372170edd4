// The AC element routines and the complex solve, one routine at a time on a
// small pair of planes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <numbers>
#include <string_view>
#include <tuple>
#include <vector>

#include "device_test_rig.h"
#include "simulation/ac_dispatch.h"
#include "simulation/ac_matrix.h"
#include "simulation/bjt_model.h"
#include "simulation/diode_model.h"
#include "simulation/fet_model.h"
#include "simulation/logic_gates.h"
#include "simulation/math_part.h"
#include "simulation/opamp_model.h"
#include "simulation/passive_elements.h"
#include "simulation/transformer_model.h"

namespace zb {
namespace {

using cd = std::complex<double>;

class AcBench {
 public:
  static constexpr int kSize = 12;

  AcBench() {
    for (int i = 0; i < kSize; ++i) {
      re_rows_[i] = re_[i].data();
      im_rows_[i] = im_[i].data();
    }
  }

  int Add(std::string_view name, std::initializer_list<int> nodes, double value, int param = 0) {
    ElementRecord e;
    e.SetName(name);
    int slot = 0;
    for (int n : nodes) e.Nodes[slot++] = n;
    e.Value = value;
    e.Param = param;
    list.push_back(e);
    return static_cast<int>(list.size()) - 1;
  }

  AcPlane Re() { return re_rows_.data(); }
  AcPlane Im() { return im_rows_.data(); }
  cd At(int r, int c) const { return {re_[r][c], im_[r][c]}; }
  void Set(int r, int c, cd v) {
    re_[r][c] = v.real();
    im_[r][c] = v.imag();
  }

  std::vector<ElementRecord> list;
  std::array<double, kSize> rhs_re{};
  std::array<double, kSize> rhs_im{};

 private:
  std::array<std::array<double, kSize>, kSize> re_{};
  std::array<std::array<double, kSize>, kSize> im_{};
  std::array<double*, kSize> re_rows_{};
  std::array<double*, kSize> im_rows_{};
};

TEST(SolveComplexAcTest, SolvesTheNodesFromTwoOnInPlace) {
  // A x = b for a known x on unknowns 2..4; rows 0 and 1 are left alone.
  AcBench b;
  const int n = 5;
  const cd a[3][3] = {
      {{2, 1}, {0, -1}, {1, 0}}, {{0, 3}, {4, 0}, {-1, 2}}, {{1, 1}, {2, -2}, {0.5, 0}}};
  const cd x[3] = {{1, -2}, {0.5, 0.25}, {-3, 1}};
  for (int r = 0; r < 3; ++r) {
    cd sum = 0;
    for (int c = 0; c < 3; ++c) {
      b.Set(r + 2, c + 2, a[r][c]);
      sum += a[r][c] * x[c];
    }
    b.rhs_re[r + 2] = sum.real();
    b.rhs_im[r + 2] = sum.imag();
  }
  // Row 1 lies below the first unknown and is never read or written by the solve, so the 7.0
  // placed here must come back unchanged.
  b.rhs_re[1] = 7.0;
  SolveComplexAc(b.Re(), b.Im(), b.rhs_re.data(), b.rhs_im.data(), n);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(b.rhs_re[k + 2], x[k].real(), 1e-12);
    EXPECT_NEAR(b.rhs_im[k + 2], x[k].imag(), 1e-12);
  }
  EXPECT_EQ(b.rhs_re[1], 7.0);
}

TEST(SolveComplexAcTest, EqualPivotsKeepTheUpperRowAndASingularSystemStaysFinite) {
  // Rows 2 and 3 are equal but for their right-hand sides, and column 2's
  // candidates (1 and j) are equally large: the upper row is the pivot, so
  // x2 takes its right-hand side and the singular x3 comes out 0.
  AcBench b;
  b.Set(2, 2, 1.0);
  b.Set(2, 3, 1.0);
  b.Set(3, 2, cd(0, 1));
  b.Set(3, 3, cd(0, 1));
  b.rhs_re[2] = 1.0;
  b.rhs_im[3] = 2.0;
  // Column 2 offers 1 in row 2 and j in row 3, both of size 1, so row 2 pivots. Eliminating with
  // factor j leaves row 3 as 0·x3 = 2j − j·1 = j, which has no solution; the solve must still
  // return finite values, x3 = 0 and x2 = 1 − x3 = 1.
  SolveComplexAc(b.Re(), b.Im(), b.rhs_re.data(), b.rhs_im.data(), 4);
  EXPECT_EQ(b.rhs_re[2], 1.0);
  EXPECT_EQ(b.rhs_im[2], 0.0);
  EXPECT_EQ(b.rhs_re[3], 0.0);
  EXPECT_EQ(b.rhs_im[3], 0.0);
}

TEST(AcMatrixTest, InputColumnAndFixedNodesMoveToTheRightHandSide) {
  AcBench b;
  const int n = 5;
  for (int r = 0; r < n; ++r) {
    b.Set(r, 1, cd(r, -r));
    b.Set(r, 3, cd(2 * r, 1));
    b.Set(r, 4, 9.0);
  }
  // Column 1 (r − rj) is moved to the right-hand side as a known input of 1, so rhs becomes −r +
  // rj. Columns 0 and 1 are cleared, while column 4 keeps its 9.
  MoveInputColumnAc(b.Re(), b.Im(), b.rhs_re.data(), b.rhs_im.data(), n);
  for (int r = 0; r < n; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(b.rhs_re[r], -r);
    EXPECT_EQ(b.rhs_im[r], r);
    EXPECT_EQ(b.At(r, 0), cd(0));
    EXPECT_EQ(b.At(r, 1), cd(0));
    EXPECT_EQ(b.At(r, 4), cd(9.0));
  }
  // A node 3 held at 0.5 V against node 4.
  const int k = b.Add("ev1", {3, 4}, 0.5);
  // Only node 3's column, scaled by the element's 0.5, is subtracted from the right-hand side;
  // node 4's column is cleared without being added. For r = 2: rhs_re = −2 − 0.5·4 = −4 and rhs_im
  // = 2 − 0.5·1 = 1.5.
  MoveFixedNodeAc(b.Re(), b.Im(), b.rhs_re.data(), b.rhs_im.data(), b.list, k, n);
  for (int r = 0; r < n; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(b.rhs_re[r], -r - 0.5 * 2 * r);
    EXPECT_EQ(b.rhs_im[r], r - 0.5);
    EXPECT_EQ(b.At(r, 3), cd(0));
    EXPECT_EQ(b.At(r, 4), cd(0));
  }
}

TEST(AcMatrixTest, ImpedanceTestElementReplacesItsRow) {
  struct Case {
    std::initializer_list<int> nodes;
    double minus_first;  // the entry of Nodes[0]
  };
  // In both cases the replaced row is 4, taken from Nodes[2]. In the second case Nodes[0] is also
  // 4, so no −1 is added there and only −1e-32 lands on that column.
  const Case cases[] = {{{3, 0, 4}, -1.0}, {{4, 2, 4}, 0.0}};
  for (const Case& c : cases) {
    AcBench b;
    const int k = b.Add("z0", c.nodes, 1e-32);
    // Row 4 is filled with 5+5j so that any column the stamp does not overwrite fails the check
    // against the expected 0.
    for (int col = 0; col < 6; ++col) b.Set(4, col, cd(5, 5));
    b.rhs_re[4] = 0.25;
    StampZenerAc(b.Re(), b.Im(), b.list, k, 6);
    const ElementRecord& e = b.list[k];
    SCOPED_TRACE(e.Nodes[0]);
    // The stamp replaces only the matrix row; the right-hand side entry of that row must be left
    // as it was.
    EXPECT_EQ(b.rhs_re[4], 0.25);
    for (int col = 1; col < 6; ++col) {
      SCOPED_TRACE(col);
      cd want = 0;
      if (col == 4) want = -1e-32;
      if (col == e.Nodes[1]) want += 1.0;
      if (col == e.Nodes[0] && col != 4) want += c.minus_first;
      EXPECT_EQ(b.At(4, col), want);
    }
  }
}

TEST(AcStampsTest, PassiveElementsAtAFrequencyAndAtZero) {
  AcStampContext ctx;
  // At 0 Hz the reciprocal of ω is held at 1e6 rather than becoming infinite, so admittances of
  // the form Value/ω stay finite.
  ctx.SetFrequency(0.0);
  EXPECT_EQ(ctx.W, 0.0);
  EXPECT_EQ(ctx.InvW, 1e6);
  ctx.SetFrequency(1000.0);
  EXPECT_DOUBLE_EQ(ctx.W, 2000.0 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(ctx.InvW, 1.0 / ctx.W);

  struct Case {
    const char* name;
    double value;
    double f;
    cd y;  // admittance between nodes 2 and 3
  };
  const double w = 2000.0 * std::numbers::pi;
  // An ll1 value is used as Value·InvW with a −j factor. At 1000 Hz with Value = 2 this gives
  // −2j/(2000π). At 0 Hz it gives −2e6·j, which is the case below.
  const Case cases[] = {
      {"rr1", 1e-3, 1000.0, 1e-3},
      {"dd1", 0.04, 1000.0, 0.04 + kJunctionMinConductance},  // the conductance across it
      {"cc1", 1e-6, 1000.0, cd(0, w * 1e-6)},
      {"cc1", 1e-6, 0.0, 0.0},  // a capacitor vanishes at 0 Hz
      {"ll1", 1.0 / 0.5, 1000.0, cd(0, -1.0 / (w * 0.5))},
      {"ll1", 1.0 / 0.5, 0.0, cd(0, -1e6 / 0.5)},  // ... a coil nearly shorts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.f));
    AcBench b;
    b.Add(c.name, {2, 3}, c.value);
    ctx.Re = b.Re();
    ctx.Im = b.Im();
    ctx.N = 5;
    ctx.SetFrequency(c.f);
    StampAcList(ctx, AcList::kPassive, b.list, 1);
    // The tolerance scales with |y|, so for the capacitor at 0 Hz it is 0 and both entries must be
    // exactly zero.
    EXPECT_NEAR(std::abs(b.At(2, 2) - c.y), 0.0, 1e-12 * std::abs(c.y));
    EXPECT_NEAR(std::abs(b.At(2, 3) + c.y), 0.0, 1e-12 * std::abs(c.y));
    // The passive stamp is symmetric: the diagonal entries match and the off-diagonal entries
    // match.
    EXPECT_EQ(b.At(3, 3), b.At(2, 2));
    EXPECT_EQ(b.At(3, 2), b.At(2, 3));
  }
}

TEST(AcStampsTest, BipolarStampIsTheTransientConductances) {
  // The AC stamp plus the output conductance that the AC model adds as a
  // resistor equals the conductance part of the transient stamp at the same
  // operating point, but for the Early current's slopes over the junction
  // voltages: the small-signal model's output conductance is Go alone.
  test::StampBench bench;
  const int q = bench.Add("qn1", {2, 3, 4}, 0, 0);
  // An NPN with Early effect, so the output conductance is not 0.
  LinkBjtModel(bench.Table().Bjt[q],
               test::MakeRecord<TransistorParamRecord>(
                   1, {1e-14, 0.0, 0.0, 180.0, 1.0, 100.0, 4.0, 1.0, 50.0}),
               0.026);
  // The node voltages are base 0.65 V, collector 5 V and emitter 0 V, which puts the transistor in
  // forward conduction.
  bench.X = {0, 0, 0.65, 5.0, 0.0};
  for (int it = 0; it < 30; ++it) bench.Stamp(q, it);  // let the limiting settle
  std::vector<BjtSmallSignal> tables(2);
  tables[1] = BjtSmallSignal::From(bench.Table().Bjt[q]);
  ASSERT_GT(tables[1].GF, 1e-3);  // conducting
  ASSERT_GT(tables[1].Go, 0.0);
  AcBench b;
  b.list.push_back(bench.Table().Records[q]);
  StampBjtAc(b.Re(), b.list, 0, tables);
  // StampBjtAc writes only to the real plane, and the output conductance is added separately
  // between collector (3) and emitter (4). Every imaginary entry must therefore remain exactly 0.
  AddAcConductance(b.Re(), 3, 4, tables[1].Go);
  // The slopes (element state slots 0 and 1): early_f (Vbe - VbeL) +
  // early_r (Vbc - VbcL) from collector to emitter.
  const double early_f = bench.Table().State[q].Slot[0];
  const double early_r = bench.Table().State[q].Slot[1];
  ASSERT_GT(early_f, 0.0);
  double slopes[5][5] = {};
  // Row 3 (collector) gains +(ef+er) on the base column, −ef on the emitter column and −er on the
  // collector column. Row 4 (emitter) gets the negatives of these, because the Early current flows
  // from collector to emitter.
  slopes[3][2] = early_f + early_r;
  slopes[3][4] = -early_f;
  slopes[3][3] = -early_r;
  slopes[4][2] = -(early_f + early_r);
  slopes[4][4] = early_f;
  slopes[4][3] = early_r;
  for (int r = 2; r <= 4; ++r) {
    for (int c = 2; c <= 4; ++c) {
      SCOPED_TRACE(r * 10 + c);
      const double transient = bench.G(r, c) - slopes[r][c];
      EXPECT_NEAR(b.At(r, c).real(), transient, 1e-12 * std::abs(transient));
      EXPECT_EQ(b.At(r, c).imag(), 0.0);
    }
  }
}

TEST(AcStampsTest, FetStampIsTheSaturatedTransientStamp) {
  test::StampBench bench;
  bench.Table().Fet[0].Model.Polarity = 1;
  bench.Table().Fet[0].Model.Beta = 2e-3;
  bench.Table().Fet[0].Model.Vto = 1.0;
  bench.Table().Fet[0].Model.Lambda = 0.02;
  const int f = bench.Add("fmn31", {2, 3, 4}, 0, 0);
  // Gate 3 V, drain 6 V and source 0.5 V give Vgs − Vto = 2.5 − 1 = 1.5 V, which is below Vds =
  // 5.5 V, so the channel is saturated.
  bench.X = {0, 0, 3.0, 6.0, 0.5};
  for (int it = 0; it < 30; ++it) bench.Stamp(f, it);
  const FetBlock& blk = bench.Table().Fet[f];
  ASSERT_EQ(blk.Gmr, 0.0);  // saturated: the reverse side carries nothing
  AcBench b;
  b.list.push_back(bench.Table().Records[f]);
  // The AC stamp reads its transconductance from the record's Value field, so the difference
  // between the forward and reverse transconductances is placed there before stamping.
  b.list[0].Value = std::abs(blk.Gm - blk.Gmr);
  StampFetAc(b.Re(), b.list, 0);
  AddAcConductance(b.Re(), 3, 4, blk.Gds + 1e-9);  // the channel's floor conductance
  // Only the drain and source rows are compared; the gate row is not checked against the transient
  // stamp.
  for (int r = 3; r <= 4; ++r) {
    for (int c = 2; c <= 4; ++c) {
      SCOPED_TRACE(r * 10 + c);
      EXPECT_NEAR(b.At(r, c).real(), bench.G(r, c), 1e-15);
    }
  }
}

TEST(AcStampsTest, OpAmpRowFollowsThePoles) {
  OpAmpParamRecord record;
  const OpAmpPoles none = OpAmpPoleDenominator(record, 1e6);
  // With the default record no pole is active, so the denominator is exactly 1 at any frequency.
  EXPECT_EQ(none.L, 1.0);
  EXPECT_EQ(none.M, 0.0);
  record[OpAmpParam::BW] = 10.0;
  record[OpAmpParam::F2] = 1e5;
  record[OpAmpParam::F3] = -1.0;  // no third pole
  const double f = 3000.0;
  const OpAmpPoles p = OpAmpPoleDenominator(record, f);
  // (1 + 300j)(1 + 0.03j) = 1 − 9 + 300.03j, so L = −8 and M = 300.03.
  const cd expected = cd(1, f / 10.0) * cd(1, f / 1e5);
  EXPECT_NEAR(p.L, expected.real(), 1e-9);
  EXPECT_NEAR(p.M, expected.imag(), 1e-9);

  AcBench b;
  const int k = b.Add("bb1", {2, 3, 4, -5, -5}, 1e-4);
  for (int c = 0; c < 6; ++c) b.Set(4, c, 3.0);
  // The output row comes out as v3 − v2 − 1e-4·(L + jM)·v4 = 0. That gives v4 = 1e4·(v3 − v2)/(L +
  // jM), so Value acts as the reciprocal of the gain.
  StampOpAmpAc(b.Re(), b.Im(), b.list, k, 6, p.L, p.M);
  EXPECT_EQ(b.At(4, 0), cd(3.0));  // column 0 is not part of the row's equation
  EXPECT_EQ(b.At(4, 1), cd(0));
  EXPECT_EQ(b.At(4, 2), cd(-1));
  EXPECT_EQ(b.At(4, 3), cd(1));
  EXPECT_EQ(b.At(4, 4), cd(-p.L * 1e-4, -p.M * 1e-4));
  EXPECT_EQ(b.At(4, 5), cd(0));
}

TEST(AcStampsTest, VirtualBlockRows) {
  const double w = 100.0;
  std::vector<BlockCoefficients> blocks(3);
  // The virtual-block cases that take coefficients look them up at index 2. The mm2 and mv2 rows
  // below use 0.5 and 2.0 from it.
  blocks[2] = {0.5, 2.0, 0.5, 2.0};
  struct Case {
    const char* name;
    std::initializer_list<int> nodes;
    double value;
    int param;
    int out;
    std::vector<std::pair<int, cd>> row;  // column, entry
  };
  // Here ωT = π, so the delay block's input entry is cos π = −1 and its sine part is exactly 0.
  const double pi_delay = std::numbers::pi / w;  // wT = pi
  const Case cases[] = {
      {"mb1", {2, 3}, 0, 0, 3, {{3, -1.0}, {2, cd(0, w)}}},
      {"md1", {2, 3, 4, 5}, 0, 0, 4, {{2, 1.0}, {3, 1.0}, {5, 1.0}, {4, -1.0}}},
      {"mi1", {2, 3}, 0, 0, 3, {{3, w}, {2, cd(0, 1)}}},
      {"ms1", {2, 3, 4}, 0, 0, 4, {{2, 1.0}, {3, -1.0}, {4, -1.0}}},
      {"ml1", {2, 3}, 0, 1, 3, {{3, -1.0}, {2, 1.0}}},
      // sin(pi) is about 1.2e-16, held to exactly 0.
      {"ml1", {2, 3}, pi_delay, 0, 3, {{3, -1.0}, {2, cd(-1.0, 0.0)}}},
      {"mm2", {2, 3, 4}, 0, 0, 4, {{4, -1.0}, {2, 0.5}, {3, 2.0}}},
      {"mm2", {2, 3, -2}, 0, 0, 3, {{3, -1.0}, {2, 0.5}}},  // by a constant: output at slot 1
      {"mv2", {2, 3, 4}, 0, 0, 4, {{4, -1.0}, {2, 0.5}, {3, 2.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
    AcBench b;
    const int k = b.Add(c.name, c.nodes, c.value, c.param);
    // Row `out` is preset to 7+7j so that each column absent from `row` must read back as 0 after
    // the stamp.
    for (int col = 1; col < 6; ++col) b.Set(c.out, col, cd(7, 7));
    StampVirtualBlockAc(b.Re(), b.Im(), b.list, k, 6, blocks, w);
    for (int col = 1; col < 6; ++col) {
      SCOPED_TRACE(col);
      cd want = 0;
      for (const auto& [at, v] : c.row) {
        if (at == col) want = v;
      }
      EXPECT_EQ(b.At(c.out, col), want);
    }
  }
}

TEST(AcStampsTest, GateRowsWeighTheirInputs) {
  // Both elements read entry 1 of the gains table, so the gate and the inverter share the same
  // divisor and weights.
  std::vector<GateGains> gates(2);
  gates[1].Divisor = -0.5;
  gates[1].Weight = {2, 3, 99, 4, 0, 0, 0, 0, 0, 0};
  AcBench b;
  const int gate = b.Add("ma1", {2, 3, 5, 4}, 0);
  const int inverter = b.Add("mn1", {3, 4}, 0);
  StampLogicGateAc(b.Re(), b.Im(), b.list, gate, 6, gates);
  // The diagonal is −Divisor, 0.5. The weights follow pin order: node 2 gets 2 and node 3 gets 3.
  // The 99 belongs to the output pin, node 5, and it does not show up on the diagonal.
  EXPECT_EQ(b.At(5, 5), cd(0.5));
  EXPECT_EQ(b.At(5, 2), cd(2));
  EXPECT_EQ(b.At(5, 3), cd(3));
  EXPECT_EQ(b.At(5, 4), cd(4));  // pin 3
  StampLogicGateAc(b.Re(), b.Im(), b.list, inverter, 6, gates);
  // The inverter's output is its second pin, node 4. Its one input, node 3, takes the first
  // weight, 2.
  EXPECT_EQ(b.At(4, 4), cd(0.5));
  EXPECT_EQ(b.At(4, 3), cd(2));
}

TEST(AcStampsTest, TransformerCouplesItsWindingsOnBranchRows) {
  TransformerParamRecord record;
  record[TransformerParam::N1] = 10.0;
  record[TransformerParam::N2] = 2.0;
  AcBench b;
  const int k = b.Add("t21", {2, 3, 4, 0, 5}, 1.0 / 0.1);
  // The element needs two extra unknowns, so it takes the branch rows starting at the order passed
  // in, 8 and 9.
  ASSERT_EQ(TransformerAcUnknowns(b.list[k]), 2);
  StampTransformerAc(b.Re(), b.Im(), b.list, k, record, 8, 1e-3);
  // As with the coil, the winding admittance is −j·Value·(the last argument): −j·10·1e-3.
  EXPECT_EQ(b.At(2, 2), cd(0, -1e-3 * 10.0));
  // Row 8: -v(2) + v(3) + 10 v(4) - 10 v(0); row 9: -v(2) + v(3) + 2 v(3) - 2 v(5).
  const std::pair<int, double> row8[] = {{2, -1}, {3, 1}, {4, 10}, {0, -10}};
  for (const auto& [col, v] : row8) EXPECT_EQ(b.At(8, col).real(), v);
  EXPECT_EQ(b.At(9, 2).real(), -1.0);
  EXPECT_EQ(b.At(9, 3).real(), 3.0);
  EXPECT_EQ(b.At(9, 5).real(), -2.0);
  // Node 3 appears in row 9 as both a winding node and a second-winding node, so its entries add
  // to 1 + 2 = 3. The same value is mirrored into column 9 of row 3.
  EXPECT_EQ(b.At(3, 9).real(), 3.0);  // symmetric
}

TEST(AcStampsTest, AClosedSwitchIsAShortOnARowOfItsOwn) {
  struct Case {
    std::initializer_list<int> nodes;
    int param;
    std::vector<std::tuple<int, int, double>> entries;  // row, column, value
  };
  const Case cases[] = {
      {{2, 3}, 1, {{2, 8, 1.0}, {3, 8, -1.0}, {8, 2, 1.0}, {8, 3, -1.0}}},
      {{3, 3}, 1, {{8, 8, 1.0}}},  // pins on one node: a current of 0
      {{2, 3}, 0, {}},             // open
  };
  for (const Case& c : cases) {
    AcBench b;
    b.Add("s11a1", c.nodes, 0.0, c.param);
    AcStampContext ctx;
    ctx.Re = b.Re();
    ctx.Im = b.Im();
    ctx.N = 9;
    ctx.NextBranch = 8;
    StampAcList(ctx, AcList::kPassive, b.list, 1);
    SCOPED_TRACE(testing::Message() << b.list[0].Nodes[1] << " " << c.param);
    // A closed switch (param 1) takes the next branch row, 8, and advances NextBranch by one; an
    // open switch leaves it at 8.
    EXPECT_EQ(ctx.NextBranch, 8 + c.param);
    // The whole 12 by 12 matrix is checked, so any entry outside the listed positions must be
    // zero.
    for (int r = 0; r < AcBench::kSize; ++r) {
      for (int col = 0; col < AcBench::kSize; ++col) {
        double want = 0.0;
        for (const auto& [er, ec, v] : c.entries) {
          if (er == r && ec == col) want = v;
        }
        EXPECT_EQ(b.At(r, col), cd(want)) << r << ", " << col;
      }
    }
  }
}

TEST(AcStampsTest, ElementsOutsideTheirListOrTheMatrixStampNothing) {
  AcBench b;
  // A negative node index keeps the resistor from stamping anything.
  b.Add("rr1", {2, -2}, 1.0);
  b.Add("bb1", {2, 3, 9}, 1.0);
  StampResistorAc(b.Re(), b.list, 0);
  // Index 5 is beyond the two records in the list, so this call must not stamp.
  StampResistorAc(b.Re(), b.list, 5);
  StampOpAmpAc(b.Re(), b.Im(), b.list, 1, 6, 1.0, 0.0);  // output 9 beyond the order
  // After all three calls every entry of the matrix must still be zero.
  for (int r = 0; r < AcBench::kSize; ++r) {
    for (int c = 0; c < AcBench::kSize; ++c) EXPECT_EQ(b.At(r, c), cd(0));
  }
}

}  // namespace
}  // namespace zb
