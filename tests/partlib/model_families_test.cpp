// The four part-model families computed through the transient and AC
// engines on the shipped test circuits: each shipped library model against
// the datasheet figures it was fitted to, and the rules of each family's
// transfer, ranges, checks and kind changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "common/si_value.h"
#include "model_dialog_rig.h"
#include "partlib/diod_set_pro_core.h"
#include "partlib/fet_set_pro_core.h"
#include "partlib/model_library.h"
#include "partlib/op_amp_set_pro_core.h"
#include "partlib/tr_set_pro_core.h"
#include "support/ngspice_deck.h"

namespace zb {
namespace {

using test::Family;
using test::RigDialogHost;

struct Figure {
  const char* model;
  const char* row;
  std::vector<std::string> conditions;
  double expected;
  double tolerance;  // relative, or absolute for dB rows
};

// --- Shipped library models against their datasheet figures.

TEST(LibraryModels, DiodeFamilyMeetsItsFigures) {
  const Figure figures[] = {
      {"GP100", "VF1", {"1m"}, 0.62, 0.02},         {"GP100", "VF1", {"10m"}, 0.73, 0.02},
      {"GP100", "VF1", {"100m"}, 0.88, 0.02},       {"GP100", "C1", {"0"}, 3e-12, 0.05},
      {"GP100", "trr", {"10m", "1m"}, 10e-9, 0.35}, {"SW4N", "VF1", {"100m"}, 0.93, 0.02},
      {"SW4N", "trr", {"10m", "1m"}, 4e-9, 0.35},   {"RECT1A", "VF1", {"1"}, 0.93, 0.02},
      {"RECT1A", "C1", {"4"}, 15e-12, 0.05},        {"RECT10A", "VF1", {"10"}, 1.0, 0.02},
  };
  for (const Figure& f : figures) {
    SCOPED_TRACE(std::string(f.model) + " " + f.row + " " + f.conditions[0]);
    Family<DiodSetProCore> d(kKindDiode);
    ASSERT_TRUE(d.Take(ModelFamily::kDiode, f.model));
    EXPECT_NEAR(d.Compute("DiodTst", f.row, f.conditions), f.expected,
                std::abs(f.expected) * f.tolerance);
  }
  const Figure zeners[] = {
      {"ZD5V1S", "VZ", {"5m"}, 5.1, 0.02},    {"ZD9V1", "VZ", {"5m"}, 9.1, 0.02},
      {"ZD12W1", "VZ", {"21m"}, 12.0, 0.02},  {"ZD24W5", "VZ", {"50m"}, 24.0, 0.02},
      {"ZD5V1S", "VF1", {"10m"}, 0.90, 0.02}, {"ZD24W5", "C1", {"0"}, 400e-12, 0.05},
  };
  for (const Figure& f : zeners) {
    SCOPED_TRACE(std::string(f.model) + " " + f.row);
    Family<DiodSetProCore> d(kKindZener);
    ASSERT_TRUE(d.Take(ModelFamily::kZener, f.model));
    EXPECT_NEAR(d.Compute("DiodTst", f.row, f.conditions), f.expected,
                std::abs(f.expected) * f.tolerance);
  }
  const Figure leds[] = {
      {"LED-RED", "VF1", {"20m"}, 2.00, 0.02},  {"LED-YELLOW", "VF1", {"10m"}, 1.96, 0.02},
      {"LED-GREEN", "VF1", {"1m"}, 1.85, 0.02}, {"LED-BLUE", "VF1", {"20m"}, 3.15, 0.02},
      {"LED-BLUE", "C1", {"0"}, 40e-12, 0.05},
  };
  for (const Figure& f : leds) {
    SCOPED_TRACE(std::string(f.model) + " " + f.row);
    Family<DiodSetProCore> d(kKindLed);
    ASSERT_TRUE(d.Take(ModelFamily::kLed, f.model));
    EXPECT_NEAR(d.Compute("DiodTst", f.row, f.conditions), f.expected,
                std::abs(f.expected) * f.tolerance);
  }
}

// The recovery time rows against ngspice at a step far below the row's: the
// test circuit switched from 10 mA forward to the reverse drive, until the
// reverse current falls to 1 mA. The row's step is a 300th of its first
// guess, with the junction capacitance frozen over each step where the step
// was predicted to end; that costs it up to 1.3 % here (frozen where the
// step began it would cost 5 %), and the count of whole steps a third of a
// percent more.
class DiodeRecovery : public testing_support::NgspiceTest {};

TEST_F(DiodeRecovery, RowsMeetAFineStepReference) {
  using testing_support::Num;
  for (const char* model : {"GP100", "SW4N", "RECT1A", "RECT10A"}) {
    SCOPED_TRACE(model);
    Family<DiodSetProCore> d(kKindDiode);
    ASSERT_TRUE(d.Take(ModelFamily::kDiode, model));
    const double trr = d.Compute("DiodTst", "trr", {"10m", "1m"});
    using DP = DiodeParam;
    const DiodeParamRecord& m = d.dialog->Edit();
    // The circuit as the row wires it: 10 mA into the series resistance,
    // the diode onto 10 ohm, and the step of -(330 + 2 RS + 20) x 10 mA
    // through 330 ohm and 1 mF onto the anode side.
    const double step = -(330.0 + 2.0 * m[DP::RS] + 20.0) * 10e-3;
    const double span = 3.0 * trr;
    const std::string body =
        "I2 0 1 PWL(0 10m 1p 0)\nR3 1 2 " + Num(m[DP::RS]) +
        "\nD1 2 3 DM\nRG 2 0 1e12\nR2 3 0 10\nR1 4 5 330\nC1 5 1 1e-3\nV1 4 0 PWL(0 0 1p " +
        Num(step) + ")\n.model DM D(IS=" + Num(m[DP::IS]) + " N=" + Num(m[DP::N]) +
        " CJO=" + Num(m[DP::CJO]) + " VJ=" + Num(m[DP::VJ]) + " M=" + Num(m[DP::M]) +
        " FC=" + Num(m[DP::FC]) + " TT=" + Num(m[DP::TT]) + " BV=" + Num(m[DP::BV]) +
        " IBV=" + Num(m[DP::IBV]) + ")";
    const auto spice =
        testing_support::RunNgspice(body, "tran " + Num(span / 2e4) + " " + Num(span) + " 0 " +
                                              Num(span / 2e4) + "\nwrdata OUT v(3)");
    ASSERT_TRUE(spice.has_value());
    // The reverse current -v(3) / 10 ohm falls back through 1 mA.
    double reference = 0.0;
    bool reverse = false;
    for (std::size_t i = 1; i < spice->Rows.size() && reference == 0.0; ++i) {
      const double v0 = spice->Rows[i - 1][1], v1 = spice->Rows[i][1];
      reverse = reverse || v1 < -0.05;
      if (reverse && v0 < -0.01 && v1 >= -0.01) {
        const double t0 = spice->Rows[i - 1][0], t1 = spice->Rows[i][0];
        reference = t0 + (t1 - t0) * (-0.01 - v0) / (v1 - v0);
      }
    }
    ASSERT_GT(reference, 0.0);
    EXPECT_NEAR(trr, reference, 0.02 * reference);
  }
}

TEST(LibraryModels, TransistorsMeetTheirFigures) {
  const Figure figures[] = {
      {"NPN-GP", "hFE", {"1", "10m"}, 200, 0.05},   {"NPN-GP", "hFE", {"1", "100m"}, 100, 0.10},
      {"NPN-GP", "Vbe", {"1", "10m"}, 0.70, 0.02},  {"NPN-GP", "fT", {"20", "10m"}, 300e6, 0.15},
      {"NPN-GP", "Cob", {"5"}, 2.5e-12, 0.05},      {"NPN-SW", "hFE", {"10", "150m"}, 150, 0.05},
      {"NPN-SW", "fT", {"20", "20m"}, 300e6, 0.15}, {"NPN-1A", "hFE", {"2", "150m"}, 100, 0.05},
      {"NPN-1A", "Vbe", {"2", "150m"}, 0.75, 0.02}, {"NPN-10A", "hFE", {"4", "3"}, 50, 0.05},
      {"NPN-10A", "fT", {"10", "500m"}, 3e6, 0.15}, {"PNP-GP", "hFE", {"1", "10m"}, 180, 0.05},
      {"PNP-GP", "Vbe", {"1", "10m"}, -0.72, 0.02}, {"PNP-GP", "fT", {"20", "10m"}, 250e6, 0.15},
      {"PNP-1A", "hFE", {"2", "150m"}, 100, 0.05},
  };
  for (const Figure& f : figures) {
    SCOPED_TRACE(std::string(f.model) + " " + f.row + " " + f.conditions.back());
    const bool pnp = std::string_view(f.model).starts_with("PNP");
    Family<TrSetProCore> d(pnp ? kKindPnp : kKindNpn);
    ASSERT_TRUE(d.Take(ModelFamily::kTransistor, f.model));
    EXPECT_NEAR(d.Compute("TrTst", f.row, f.conditions), f.expected,
                std::abs(f.expected) * f.tolerance);
  }
}

TEST(LibraryModels, FetsMeetTheirFigures) {
  const Figure jfets[] = {
      {"NJF-GP", "Idss", {"10", "0"}, 6e-3, 0.03},
      {"NJF-GP", "Vgs(off)", {"10", "10n"}, -2.0, 0.02},
      {"NJF-GP", "Ciss", {"10", "0"}, 9e-12, 0.10},
      {"NJF-GP", "Crss", {"10", "0"}, 3e-12, 0.10},
      {"PJF-GP", "Idss", {"10", "0"}, -10e-3, 0.03},
      {"PJF-GP", "Vgs(off)", {"10", "10n"}, 3.0, 0.02},
  };
  for (const Figure& f : jfets) {
    SCOPED_TRACE(std::string(f.model) + " " + f.row);
    const bool p = std::string_view(f.model).starts_with("P");
    Family<FetSetProCore> d(p ? kKindPJfet : kKindNJfet);
    ASSERT_TRUE(d.Take(ModelFamily::kJfet, f.model));
    EXPECT_NEAR(d.Compute("JFetTst", f.row, f.conditions), f.expected,
                std::abs(f.expected) * f.tolerance);
  }
  const Figure mosfets[] = {
      {"NMOS-SS", "Vgs(off)", {"10", "1m"}, 2.1, 0.03},
      {"NMOS-SS", "Rds(on)", {"10", "500m"}, 1.8, 0.05},
      {"NMOS-SS", "Ciss", {"25", "0"}, 25e-12, 0.10},
      {"NMOS-SS", "Coss", {"25", "0"}, 12e-12, 0.10},
      {"NMOS-SS", "Crss", {"25", "0"}, 4e-12, 0.10},
      {"PMOS-SS", "Vgs(off)", {"10", "1m"}, -1.6, 0.03},
      {"PMOS-SS", "Rds(on)", {"-5", "100m"}, 6.0, 0.05},
      {"NMOS-PWR", "Vgs(off)", {"10", "250u"}, 3.0, 0.03},
      {"NMOS-PWR", "Rds(on)", {"10", "15"}, 0.04, 0.05},
      {"PMOS-PWR", "Rds(on)", {"-10", "10"}, 0.12, 0.05},
  };
  for (const Figure& f : mosfets) {
    SCOPED_TRACE(std::string(f.model) + " " + f.row);
    const bool p = std::string_view(f.model).starts_with("P");
    Family<FetSetProCore> d(p ? kKindPMos : kKindNMos);
    ASSERT_TRUE(d.Take(ModelFamily::kMosfet, f.model));
    EXPECT_NEAR(d.Compute("MFetTst", f.row, f.conditions), f.expected,
                std::abs(f.expected) * f.tolerance);
  }
}

TEST(LibraryModels, OpAmpsMeetTheirFigures) {
  const Figure figures[] = {
      {"AMP-BIP", "AVO", {"10k", "20", "dB"}, 100.0, 0.0},
      {"AMP-BIP", "GBW", {"100k"}, 3e6, 0.05},
      {"AMP-BIP", "SR", {"1"}, 1.0, 0.05},
      {"AMP-BIP", "VO", {"50"}, 0.5e-3, 0.05},
      {"AMP-BIP", "IB", {"10k"}, 25e-9, 0.10},
      {"AMP-BIP", "IO", {"10k"}, 5e-9, 0.20},
      {"AMP-BIP", "VOM", {"10k"}, 26.0, 0.02},
      {"AMP-JFET", "AVO", {"10k", "20", "dB"}, 106.0, 0.0},
      {"AMP-JFET", "GBW", {"100k"}, 3e6, 0.05},
      // The window of the slew measurement ends while a fast amplifier's
      // output still rounds off into its last volt.
      {"AMP-JFET", "SR", {"1"}, 13.0, 0.12},
      {"AMP-JFET", "VO", {"50"}, 3e-3, 0.05},
      {"AMP-CMOS", "AVO", {"10k", "20", "dB"}, 120.0, 0.0},
      {"AMP-CMOS", "GBW", {"100k"}, 1.5e6, 0.05},
      {"AMP-CMOS", "VOM", {"100k"}, 29.9, 0.02},
  };
  for (const Figure& f : figures) {
    SCOPED_TRACE(std::string(f.model) + " " + f.row);
    Family<OpAmpSetProCore> d(kKindOpAmpSupply);
    ASSERT_TRUE(d.Take(ModelFamily::kOpAmp, f.model));
    const double got = d.Compute("OpAmpTst", f.row, f.conditions);
    // Gains in dB within 1 dB.
    const double tolerance = f.tolerance == 0.0 ? 1.0 : std::abs(f.expected) * f.tolerance;
    EXPECT_NEAR(got, f.expected, tolerance);
  }
}

// The table's input rows at the conditions it ships with (the source
// resistance of 50 ohm for the offset voltage, 1 Mohm for the two currents)
// show every shipped op-amp's own offset voltage, offset current and bias
// current: a JFET input draws its model's bias current, 30 pA, not that
// plus what a conductance across its junctions would carry at their 15 V of
// reverse bias.
TEST(LibraryModels, OpAmpTableShowsEveryModelsInputFigures) {
  RigDialogHost host;
  const ModelLibrary& lib = host.lib.Library(ModelFamily::kOpAmp);
  ASSERT_GE(lib.Count(), 3);
  for (int i = 0; i < lib.Count(); ++i) {
    const std::string name = lib.Model(i).name;
    const struct {
      const char* row;
      const char* condition;
      OpAmpParam figure;
    } rows[] = {
        {"VO", "50", OpAmpParam::VOS}, {"IO", "1M", OpAmpParam::IOS}, {"IB", "1M", OpAmpParam::IB}};
    for (const auto& r : rows) {
      SCOPED_TRACE(name + " " + r.row);
      Family<OpAmpSetProCore> d(kKindOpAmpSupply);
      ASSERT_TRUE(d.Take(ModelFamily::kOpAmp, name));
      const double model = d.dialog->Edit()[r.figure];
      EXPECT_NEAR(d.Compute("OpAmpTst", r.row, {r.condition}), model, 0.1 * std::abs(model));
    }
  }
}

// The dialogs' tables ask a change below 1e-8 before a solve may end: a time
// step that ends at its second iteration must read as the whole ladder of
// those tables reads it, here on an op-amp slewing through twenty steps and
// one stepping 5 V and back.
TEST(LibraryModels, OpAmpTransientsMeetTheDialogsLadder) {
  for (const char* model : {"AMP-CMOS", "AMP-JFET", "AMP-BIP"}) {
    SCOPED_TRACE(model);
    double slew[2] = {};
    std::vector<double> ramp[2];
    for (bool early : {false, true}) {
      Family<OpAmpSetProCore> d(kKindOpAmpSupply);
      ASSERT_TRUE(d.Take(ModelFamily::kOpAmp, model));
      d.dialog->Circuit().Trn().SetEarlyEnd(early);
      slew[early] = d.Compute("OpAmpTst", "SR", {"1"});
      bool ok = false;
      const GraphRecord g = d.Graph("OpAmp_g", 55, &ok);
      ASSERT_TRUE(ok);
      const std::span<const double> points = d.dialog->CurveBuffer(0);
      ramp[early].assign(points.begin(), points.begin() + g.x_axis.divisions + 1);
    }
    EXPECT_NEAR(slew[1], slew[0], 1e-4 * std::abs(slew[0]));
    // Each point against the 10 V swing of the curve.
    double swing = 0.0;
    for (double v : ramp[0]) swing = std::max(swing, std::abs(v));
    ASSERT_GT(swing, 1.0);
    for (std::size_t i = 0; i < ramp[0].size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(ramp[1][i], ramp[0][i], 1e-4 * swing);
    }
  }
}

TEST(LibraryModels, JfetOnStateGraphsKeepTheGateJunctionOff) {
  // Graph 57 walks the gate voltage along its x axis and graph 58 draws a
  // curve per gate voltage. By default every gate voltage lies between the
  // threshold and 0, where the gate junction does not conduct (mirrored for
  // a P channel); near zero current a curve of graph 58 then shows the
  // channel's own resistance, 1 / (2 BETA |Vgs - VTO|) with RD and RS.
  using JP = JfetParam;
  for (const char* name : {"NJF-GP", "PJF-GP"}) {
    SCOPED_TRACE(name);
    const bool p = name[0] == 'P';
    Family<FetSetProCore> d(p ? kKindPJfet : kKindNJfet);
    ASSERT_TRUE(d.Take(ModelFamily::kJfet, name));
    const JfetParamRecord m = d.dialog->JfetModel();
    const double s = p ? -1.0 : 1.0;
    const auto gate_off = [&](double vgs) {
      return s * vgs <= 1e-12 && s * vgs >= s * m[JP::VTO] - 1e-12;
    };
    bool ok = false;
    const GraphRecord vds = d.Graph("JFet_g", 57, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(gate_off(vds.x_axis.min)) << vds.x_axis.min;
    EXPECT_TRUE(gate_off(vds.x_axis.max)) << vds.x_axis.max;

    const GraphRecord rds = d.Graph("JFet_g", 58, &ok);
    ASSERT_TRUE(ok);
    const AxisRecord& gates = rds.param_axis;
    EXPECT_TRUE(gate_off(gates.min)) << gates.min;
    EXPECT_TRUE(gate_off(gates.max)) << gates.max;
    // The first current above zero: a few percent of the curves' range.
    const int curves = gates.divisions;
    ASSERT_GT(curves, 1);
    for (int k = 0; k < curves; ++k) {
      const double vgs = gates.min + k * (gates.max - gates.min) / (curves - 1);
      const double channel = 1.0 / (2.0 * m[JP::BETA] * std::abs(vgs - m[JP::VTO]));
      SCOPED_TRACE(vgs);
      EXPECT_NEAR(d.dialog->CurveBuffer(k)[1], channel + m[JP::RD] + m[JP::RS], 0.1 * channel);
    }
  }
}

// The dialog computes its table and then its graphs one after another in one
// engine, loading a circuit only when the next row names another. Each
// computation starts afresh from the model, so each graph and row comes out
// as it does on a freshly loaded circuit, whatever was computed before it.
template <class Core>
void ExpectOrderFree(PartKind kind, ModelFamily family, std::string_view model,
                     std::string_view list, int graphs, std::string_view circuit,
                     std::span<const Figure> rows = {}) {
  auto points = [&](Family<Core>& d, const GraphRecord& r) {
    std::vector<std::vector<double>> curves;
    for (int k = 0; k < kMaxCurves; ++k) {
      const std::span<const double> c = d.dialog->CurveBuffer(k);
      curves.emplace_back(c.begin(),
                          c.begin() + std::min<std::size_t>(c.size(), r.x_axis.divisions + 1));
    }
    return curves;
  };
  for (int id = kGraphIdBase; id < kGraphIdBase + graphs; ++id) {
    SCOPED_TRACE(std::string(model) + " graph " + std::to_string(id));
    Family<Core> fresh(kind), busy(kind);
    ASSERT_TRUE(fresh.Take(family, model));
    ASSERT_TRUE(busy.Take(family, model));
    bool computed = false;
    const auto alone = points(fresh, fresh.Graph(list, id, &computed));
    ASSERT_TRUE(computed);
    for (const Figure& f : rows) busy.Compute(circuit, f.row, f.conditions, nullptr, false);
    for (int other = kGraphIdBase; other < kGraphIdBase + graphs; ++other) {
      busy.Graph(list, other, nullptr, false);
    }
    const auto after = points(busy, busy.Graph(list, id, nullptr, false));
    // The first point that differs tells enough.
    bool same = true;
    for (std::size_t k = 0; same && k < alone.size(); ++k) {
      for (std::size_t i = 0; same && i < alone[k].size(); ++i) {
        same = std::abs(after[k][i] - alone[k][i]) <= 1e-9 * std::abs(alone[k][i]);
        EXPECT_TRUE(same) << "curve " << k << ", point " << i << ": " << after[k][i]
                          << " after the others, " << alone[k][i] << " alone";
      }
    }
  }
  for (const Figure& row : rows) {
    SCOPED_TRACE(std::string(model) + " " + row.row);
    Family<Core> fresh(kind), busy(kind);
    ASSERT_TRUE(fresh.Take(family, model));
    ASSERT_TRUE(busy.Take(family, model));
    const double alone = fresh.Compute(circuit, row.row, row.conditions);
    for (int id = kGraphIdBase; id < kGraphIdBase + graphs; ++id) {
      busy.Graph(list, id, nullptr, false);
    }
    for (const Figure& f : rows) busy.Compute(circuit, f.row, f.conditions, nullptr, false);
    EXPECT_NEAR(busy.Compute(circuit, row.row, row.conditions, nullptr, false), alone,
                1e-9 * std::abs(alone));
  }
}

TEST(LibraryModels, ComputationsDoNotDependOnWhatCameBefore) {
  // The transistor table's rows with the shipped conditions.
  const Figure rows[] = {
      {"", "Icbo", {"30"}, 0, 0},
      {"", "Iebo", {"5"}, 0, 0},
      {"", "hFE", {"1", "10m"}, 0, 0},
      {"", "Vbe", {"1", "10m"}, 0, 0},
      {"", "Vbe(sat)", {"10m", "1m"}, 0, 0},
      {"", "Vce(sat)", {"10m", "1m"}, 0, 0},
      {"", "Cob", {"5"}, 0, 0},
      {"", "fT", {"20", "10m"}, 0, 0},
  };
  ExpectOrderFree<TrSetProCore>(kKindNpn, ModelFamily::kTransistor, "NPN-GP", "Tr_g", 9, "TrTst",
                                rows);
  ExpectOrderFree<TrSetProCore>(kKindPnp, ModelFamily::kTransistor, "PNP-1A", "Tr_g", 9, "TrTst",
                                rows);
  ExpectOrderFree<FetSetProCore>(kKindNJfet, ModelFamily::kJfet, "NJF-GP", "JFet_g", 10, "JFetTst");
  ExpectOrderFree<FetSetProCore>(kKindNMos, ModelFamily::kMosfet, "NMOS-SS", "MFet_g", 10,
                                 "MFetTst");
  ExpectOrderFree<DiodSetProCore>(kKindZener, ModelFamily::kZener, "ZD5V1S", "Zd_g", 3, "DiodTst");
  ExpectOrderFree<OpAmpSetProCore>(kKindOpAmpSupply, ModelFamily::kOpAmp, "AMP-BIP", "OpAmp_g", 6,
                                   "OpAmpTst");
}

TEST(LibraryModels, OpAmpOffsetCurrentRowShowsTheModelsOwn) {
  // The two input currents are measured with the inputs balanced, as a
  // closed loop holds them: their difference is the model's own offset
  // current, also at the row's 1 MOhm, where the currents alone would leave
  // a bipolar input's junctions 5 mV apart.
  for (const char* model : {"AMP-BIP", "AMP-JFET", "AMP-CMOS"}) {
    for (const char* rs : {"1k", "100k", "1M"}) {
      SCOPED_TRACE(std::string(model) + " RS=" + rs);
      Family<OpAmpSetProCore> d(kKindOpAmpSupply);
      ASSERT_TRUE(d.Take(ModelFamily::kOpAmp, model));
      const double ios = d.dialog->Edit()[OpAmpParam::IOS];
      EXPECT_NEAR(d.Compute("OpAmpTst", "IO", {rs}), ios, 0.01 * std::abs(ios));
    }
  }
}

}  // namespace
}  // namespace zb
