// Every element routine with two of its terminals on one net: the stamp must
// equal the stamp of the same element with the terminals apart, the rows and
// columns of the two nets added together. A routine that sets a shared entry
// instead of adding to it loses the other terminal's term (a voltage
// follower whose output is its inverting input, a squarer whose two inputs
// share a net).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "crosscheck_models.h"
#include "device_test_rig.h"
#include "simulation/ac_dispatch.h"
#include "simulation/bjt_model.h"
#include "simulation/device_blocks.h"
#include "simulation/digital_filter_element.h"
#include "simulation/diode_model.h"
#include "simulation/opamp_model.h"

namespace zb {
namespace {

using test::MakeRecord;
using test::StampBench;

// A terminal pair to tie: slot `to` takes the node of slot `from`.
struct Tie {
  // Slot indices into a case's node list, not node numbers.
  int from;
  int to;
};

// Every pair of an element's terminal slots (those holding a node).
std::vector<Tie> TerminalPairs(const std::vector<int>& nodes) {
  // Slots holding a negative entry are skipped, so {1, 2, 3, -5, -5} yields only (0,1), (0,2) and
  // (1,2); because j starts after i, to is always the later slot and each unordered pair appears
  // once.
  std::vector<Tie> pairs;
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (size_t j = i + 1; j < nodes.size(); ++j) {
      if (nodes[i] >= 0 && nodes[j] >= 0) {
        pairs.push_back({static_cast<int>(i), static_cast<int>(j)});
      }
    }
  }
  return pairs;
}

// The matrix of `apart` with node `gone`'s row and column added into those
// of `kept`: what the element stamps when the two are one net.
template <size_t N>
std::array<std::array<double, N>, N> Merged(const std::array<std::array<double, N>, N>& apart,
                                            int gone, int kept) {
  std::array<std::array<double, N>, N> out{};
  // Node numbers double as matrix indices, so gone and kept must lie in 0..N-1; every index other
  // than gone maps to itself.
  auto at = [&](size_t i) { return static_cast<int>(i) == gone ? static_cast<size_t>(kept) : i; };
  for (size_t r = 0; r < N; ++r) {
    // Accumulating rather than assigning folds cross terms into the diagonal: a conductance G
    // between nodes 2 and 3 puts +G at (2,2) and (3,3) and -G at (2,3) and (3,2), and merging 3
    // into 2 sums all four to 0 at (2,2), leaving row and column 3 empty.
    for (size_t c = 0; c < N; ++c) out[at(r)][at(c)] += apart[r][c];
  }
  return out;
}

template <size_t N>
bool AnyNonZero(const std::array<std::array<double, N>, N>& m) {
  for (const auto& row : m) {
    for (double v : row) {
      // Exact comparison: any entry other than 0.0 counts, however small.
      if (v != 0.0) return true;
    }
  }
  return false;
}

std::string Label(const std::string& name, Tie t) {
  // For example "t21 slot 3 on slot 0" when t21's fourth terminal takes the node of its first.
  return name + " slot " + std::to_string(t.to) + " on slot " + std::to_string(t.from);
}

// The AC routines on one pair of planes.
constexpr int kAcSize = 14;
// The routines are told an order of 12 while the planes hold 14 rows, and every row and column of
// all 14 is compared.
constexpr int kAcOrder = 12;
// The case nodes reach at most 7, so branch rows from 9 on never share an index with a node row.
constexpr int kAcBranch = 9;  // first extra row of a transformer

using AcMatrix = std::array<std::array<double, kAcSize>, kAcSize>;

struct AcPlanes {
  AcMatrix re{};
  AcMatrix im{};
  // Row pointers into re and im, the form the stamping routines take; they point into this
  // object's own arrays, so an AcPlanes must not be copied while they are in use.
  std::array<double*, kAcSize> re_rows{};
  std::array<double*, kAcSize> im_rows{};
  AcPlanes() {
    for (int i = 0; i < kAcSize; ++i) {
      re_rows[i] = re[i].data();
      im_rows[i] = im[i].data();
    }
  }
};

struct AcElementCase {
  const char* name;
  std::vector<int> nodes;
  // Goes into the record's Value, and param into its Param; the two ml1 cases differ only by
  // param.
  double value;
  int param = 0;
};

class AcTieBench {
 public:
  // Nonzero entries go at index 1 of the device tables and into the single op-amp and transformer
  // record; every other entry stays zero.
  AcTieBench() {
    tables_.Block[1] = {0.5, 2.0, 0.5, 2.0};
    tables_.Bjt[1] = {0.04, 0.0, 0.65, 0.002, 0.0, -4.0, 0.99, 0.5, 1e-5};
    tables_.Gate[1].Divisor = -0.5;
    tables_.Gate[1].Weight = {2, 3, 0, 4, 0, 0, 0, 0, 0, 0};
    opamp_[0][OpAmpParam::BW] = 10.0;
    opamp_[0][OpAmpParam::F2] = 1e5;
    opamp_[0][OpAmpParam::F3] = 2e6;
    transformer_[0][TransformerParam::N1] = 10.0;
    transformer_[0][TransformerParam::N2] = 2.0;
    transformer_[0][TransformerParam::N3] = 4.0;
  }

  // Each call builds a one-element list and fresh zero planes, so nothing carries over between the
  // apart and the tied stamp. nodes overrides c.nodes so one case can be stamped both ways, and a
  // copy of one plane is returned.
  AcMatrix Stamp(const AcElementCase& c, const std::vector<int>& nodes, bool imaginary) {
    ElementRecord e;
    e.SetName(c.name);
    for (size_t i = 0; i < nodes.size(); ++i) e.Nodes[i] = nodes[i];
    e.Value = c.value;
    e.Param = c.param;
    const std::vector<ElementRecord> list{e};
    AcPlanes p;
    // Elements lettered m with sub-letter f go to the digital filter routine alone; every other
    // element goes through the list dispatch.
    if (e.Letter() == 'm' && e.SubLetter() == 'f') {
      StampDigitalFilterAc(p.re_rows.data(), p.im_rows.data(), list, 0, kAcOrder, 0.25, -0.75);
    } else {
      AcStampContext ctx;
      ctx.Re = p.re_rows.data();
      ctx.Im = p.im_rows.data();
      ctx.N = kAcOrder;
      ctx.SetFrequency(3000.0);
      ctx.Tables = &tables_;
      ctx.OpAmpRecords = opamp_;
      ctx.TransformerRecords = transformer_;
      ctx.NextBranch = kAcBranch;
      // The element is offered to the passive, device and active lists in that order, all sharing
      // one context and so one NextBranch.
      for (AcList kind : {AcList::kPassive, AcList::kDevice, AcList::kActive}) {
        StampAcList(ctx, kind, list, 1);
      }
    }
    return imaginary ? p.im : p.re;
  }

 private:
  AcDeviceTables tables_;
  std::array<OpAmpParamRecord, 1> opamp_{};
  std::array<TransformerParamRecord, 1> transformer_{};
};

TEST(TiedTerminalsTest, AcStampsAddIntoSharedEntries) {
  const AcElementCase cases[] = {
      {"rr1", {2, 3}, 1e-3},
      {"cc1", {2, 3}, 1e-6},
      {"ll1", {2, 3}, 2.0},
      {"dd1", {2, 3}, 0.04},
      {"t11", {2, 3, 4, 5}, 10.0},
      {"t21", {2, 3, 4, 5, 6}, 10.0},
      {"t31", {2, 3, 4, 5, 6, 7}, 10.0},
      {"fmn31", {2, 3, 4}, 2e-3},
      {"qn1", {2, 3, 4}, 0.0},
      {"bb1", {2, 3, 4}, 1e-5},
      {"ma1", {2, 3, 4, 5}, 0.0},
      {"mn1", {2, 3}, 0.0},
      {"mb1", {2, 3}, 0.0},
      {"md1", {2, 3, 4, 5}, 0.0},
      {"mi1", {2, 3}, 0.0},
      {"ml1", {2, 3}, 1e-4},
      {"ml1", {2, 3}, 1e-4, 1},
      {"mm1", {2, 3, 4}, 0.0},
      {"mm1", {2, 3, -2}, 3.0},
      {"mp1", {2, 3, 4}, 0.0},
      {"ms1", {2, 3, 4}, 0.0},
      {"mv1", {2, 3, 4}, 0.0},
      {"mf1", {2, 3}, 1.0},
  };
  AcTieBench bench;
  for (const AcElementCase& c : cases) {
    // Each unordered pair of terminals is tried separately, on a fresh copy of the case's nodes.
    for (const Tie t : TerminalPairs(c.nodes)) {
      SCOPED_TRACE(Label(c.name, t));
      std::vector<int> tied = c.nodes;
      // The later slot takes the earlier slot's node: tying slot 2 onto slot 0 of {2, 3, 4} gives
      // {2, 3, 2}.
      tied[t.to] = tied[t.from];
      // A case whose untied stamp is zero in both planes would match any merge, so it stops the
      // test instead of passing unnoticed.
      ASSERT_TRUE(AnyNonZero(bench.Stamp(c, c.nodes, false)) ||
                  AnyNonZero(bench.Stamp(c, c.nodes, true)));
      for (bool imaginary : {false, true}) {
        SCOPED_TRACE(imaginary ? "Im" : "Re");
        const AcMatrix apart = bench.Stamp(c, c.nodes, imaginary);
        // The tied slot's old node is merged into the node it now shares: for {2, 3, 4} with slot
        // 2 on slot 0, node 4's row and column are added into node 2's.
        const AcMatrix want = Merged(apart, c.nodes[t.to], c.nodes[t.from]);
        const AcMatrix got = bench.Stamp(c, tied, imaginary);
        for (int r = 0; r < kAcSize; ++r) {
          for (int col = 0; col < kAcSize; ++col) {
            // Relative tolerance: an entry of 1e6 may differ by about 1e-6, and an entry near zero
            // by 1e-12.
            EXPECT_NEAR(got[r][col], want[r][col], 1e-12 * (1.0 + std::abs(want[r][col])))
                << "at " << r << ", " << col;
          }
        }
      }
    }
  }
}

// The transient routines, a few iterations into a time step at one iterate
// on which the tied nets agree.
constexpr size_t kTrnSize = StampBench::kSize;
using TrnMatrix = std::array<std::array<double, kTrnSize>, kTrnSize>;

struct TrnElementCase {
  const char* name;
  std::vector<int> nodes;
  double value;
  int param = 0;
  // Sets the element's model after its record exists; when null, no model is set.
  std::function<void(ElementTable&, int)> model = nullptr;
};

struct TrnStamp {
  TrnMatrix g{};
  std::array<double, kTrnSize> rhs{};
};

// Stamps one element at iterate x on a cleared bench and reads back the whole matrix and right
// side.
TrnStamp StampTransient(StampBench& b, const TrnElementCase& c, const std::vector<int>& nodes,
                        const std::array<double, kTrnSize>& x) {
  // Emptying the table, its blocks and its states first lets one bench serve every case without an
  // earlier element's records or state leaking in.
  b.Table().Count = 0;
  b.Table().ClearBlocks();
  b.Table().ClearStates();
  std::array<int, kPartTerminalSlots> slots;
  // Slots past the case's nodes hold kNetNoTerminal, and negative entries in the case, such as the
  // op-amp's -5, are copied as they stand.
  slots.fill(kNetNoTerminal);
  for (size_t i = 0; i < nodes.size(); ++i) slots[i] = nodes[i];
  // Added with no nodes and then given the full slot array, so the slot positions match the case
  // exactly.
  const int k = b.Add(c.name, {}, c.param, c.value);
  b.Table().Records[k].Nodes = slots;
  if (c.model) c.model(b.Table(), k);
  // The current and previous iterates are the same vector, so the element sees no change between
  // them.
  b.X = x;
  b.P = x;
  constexpr double kStep = 1e-6;
  // Iterations 0, 1 and 2 at a 1 µs step; only what G and Rhs hold after the third call is
  // compared.
  for (int it = 0; it < 3; ++it) b.Stamp(k, it, kStep);
  TrnStamp out;
  for (size_t r = 0; r < kTrnSize; ++r) {
    out.rhs[r] = b.Rhs(static_cast<int>(r));
    for (size_t col = 0; col < kTrnSize; ++col) {
      out.g[r][col] = b.G(static_cast<int>(r), static_cast<int>(col));
    }
  }
  return out;
}

TEST(TiedTerminalsTest, TransientStampsAddIntoSharedEntries) {
  const auto diode = [](ElementTable& t, int k) {
    LinkDiodeModel(t.Diode[k], MakeRecord<DiodeParamRecord>(0, {1e-14, 1.0}), 0.026);
  };
  const auto bjt = [](ElementTable& t, int k) {
    LinkBjtModel(
        t.Bjt[k],
        MakeRecord<TransistorParamRecord>(1, {1e-14, 0.0, 0.0, 180.0, 1.0, 100.0, 4.0, 1.0, 50.0}),
        0.026);
  };
  const auto mos = [](ElementTable& t, int k) {
    t.Fet[k].Model = FetModel::From(MakeRecord<MosfetParamRecord>(1, {4e-3, 1.5, 0.01}));
  };
  const auto jfet = [](ElementTable& t, int k) {
    t.Fet[k].Model = FetModel::From(MakeRecord<JfetParamRecord>(1, {1e-3, -2.0, 0.01}));
  };
  const auto opamp = [](ElementTable& t, int k) {
    t.OpAmp[k].Model = test::OpAmpModel(1e5, -1.0);
    t.OpAmp[k].SupplyVoltage = 11.0;
  };
  const auto transformer = [](ElementTable& t, int k) {
    t.Transformer[k].Model = MakeRecord<TransformerParamRecord>(0, {0.0, 10.0, 2.0, 4.0});
  };
  const auto logic = [](ElementTable& t, int k) {
    t.Logic[k].Model = MakeRecord<LogicParamRecord>(0, {0.0, 5.0, 2.5, 100.0, 0.01});
    t.Logic[k].Threshold = 2.5;
  };
  // TerminalPairs skips the negative slots, so bb1 with {1, 2, 3, -5, -5} and mm1 with {1, 2, -2}
  // are tied only among their node slots.
  const TrnElementCase cases[] = {
      {"rr1", {1, 2}, 1e-3},
      {"cc1", {1, 2}, 1e-6},
      {"ll1", {1, 2}, 1e-3},
      {"ii1", {1, 2}, 1e-3},
      {"ev1", {1, 2}, 5.0},
      {"dd1", {1, 2}, 0.0, 0, diode},
      {"qn1", {1, 2, 3}, 0.0, 0, bjt},
      {"fmn31", {1, 2, 3}, 0.0, 0, mos},
      {"fjn31", {1, 2, 3}, 0.0, 0, jfet},
      {"bb1", {1, 2, 3, -5, -5}, 1e5, 0, opamp},
      {"aa1", {1, 2, 3, 4, 5}, 1e5, 0, opamp},
      {"t11", {1, 2, 3, 4}, 1e-3, 0, transformer},
      {"t21", {1, 2, 3, 4, 5}, 1e-3, 0, transformer},
      {"t31", {1, 2, 3, 4, 5, 6}, 1e-3, 0, transformer},
      {"ma1", {1, 2, 3, 4}, 0.0, 0, logic},
      {"mx1", {1, 2, 3}, 0.0, 0, logic},
      {"mn1", {1, 2}, 2.0, 0, logic},
      {"md1", {1, 2, 3, 4}, 0.0},
      {"ms1", {1, 2, 3}, 0.0},
      {"mm1", {1, 2, 3}, 0.0},
      {"mm1", {1, 2, -2}, 3.0},
      {"mp1", {1, 2, 3}, 0.0},
      {"mv1", {1, 2, 3}, 0.0},
      {"mb1", {1, 2}, 0.0},
      {"mi1", {1, 2}, 0.0},
  };
  // Node voltages 1..7; the branch rows start at 10.
  const std::array<double, kTrnSize> volts{0.0, 0.7, 2.0, 0.3, 6.0, -6.0, 1.1, 3.3};
  // One bench serves all cases, because StampTransient clears it before each stamp.
  StampBench bench;
  for (const TrnElementCase& c : cases) {
    for (const Tie t : TerminalPairs(c.nodes)) {
      SCOPED_TRACE(Label(c.name, t));
      // gone and kept are node numbers, used directly as indices into x, the matrix and the right
      // side.
      const int gone = c.nodes[t.to];
      const int kept = c.nodes[t.from];
      std::array<double, kTrnSize> x = volts;
      // Both stamps are taken where the tied nets agree: tying node 2 (2.0 V) onto node 1 (0.7 V)
      // sets x[2] to 0.7, so a nonlinear element linearises at the same point apart and tied.
      x[gone] = x[kept];
      const TrnStamp apart = StampTransient(bench, c, c.nodes, x);
      ASSERT_TRUE(AnyNonZero(apart.g) || std::any_of(apart.rhs.begin(), apart.rhs.end(),
                                                     [](double v) { return v != 0.0; }));
      std::vector<int> tied = c.nodes;
      tied[t.to] = kept;
      const TrnStamp got = StampTransient(bench, c, tied, x);
      const TrnMatrix want = Merged(apart.g, gone, kept);
      std::array<double, kTrnSize> want_rhs = apart.rhs;
      // Node kept carries gone's current once the two merge: 0.3 at kept and -0.1 at gone become
      // 0.2 at kept and 0 at gone.
      want_rhs[kept] += want_rhs[gone];
      want_rhs[gone] = 0.0;
      for (size_t r = 0; r < kTrnSize; ++r) {
        EXPECT_NEAR(got.rhs[r], want_rhs[r], 1e-12 * (1.0 + std::abs(want_rhs[r]))) << "rhs " << r;
        for (size_t col = 0; col < kTrnSize; ++col) {
          EXPECT_NEAR(got.g[r][col], want[r][col], 1e-12 * (1.0 + std::abs(want[r][col])))
              << "at " << r << ", " << col;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zb
