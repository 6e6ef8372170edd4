// The families' own rules: channel, polarity and kind changes, the "*N"
// texts, default ranges of their graphs, the transfer's bypasses, the
// parameter checks and what Apply writes into the part.
#include <gtest/gtest.h>

#include <cmath>

#include "model_dialog_rig.h"
#include "partlib/diod_set_pro_core.h"
#include "partlib/fet_set_pro_core.h"
#include "partlib/op_amp_set_pro_core.h"
#include "partlib/tr_set_pro_core.h"

namespace zb {
namespace {

using test::Family;
using test::LoadCircuit;
using test::RecordedBoxes;

using JP = JfetParam;
using MP = MosfetParam;
using TP = TransistorParam;
using OP = OpAmpParam;
using DP = DiodeParam;

// Fills a JFET record with fixed values in which only the type word and VTO (the second value)
// vary, so each case differs just in polarity and threshold. The sign of the word carries the
// channel: callers pass a positive word for N and a negative one for P.
void DefaultJfet(JfetParamRecord& r, int word, double vto) {
  r.word = word;
  r.values = {1e-3, vto, 0.01, 1e-14, 1, 0, 0, 2e-12, 3e-12, 1, 0.5, 0.5, 0};
}

// Fills a MOSFET record with seventeen fixed values, with VTO again second, so one helper serves
// enhancement and depletion cases.
void DefaultMosfet(MosfetParamRecord& r, int word, double vto) {
  r.word = word;
  r.values = {4e-3,  vto, 0.01, 0,     0, 0,   1.5e-12, 1.5e-12, 3e-12,
              1e-13, 1,   0,    2e-12, 1, 0.5, 0.5,     0};
}

// Fills a diode record with word 0 and ten values; the tests then override single fields such as
// BV, RS, CJO or TT.
void DefaultDiode(DiodeParamRecord& r) {
  r.word = 0;
  r.values = {1e-14, 1, 0, 3e-12, 1, 0.5, 0.5, 0, 49.52, 1e-10};
}

// Fills a transistor record with twenty-two values, where hFE is the fourth and is the only one
// varied.
void DefaultTransistor(TransistorParamRecord& r, int word, double hfe) {
  r.word = word;
  r.values = {1e-14, 0,     0,     hfe, 1,    150,  4,    1,    30,  30,    0,
              0,     5e-12, 3e-12, 0,   0.75, 0.75, 0.33, 0.33, 0.5, 4e-10, 0};
}

// Fills an op-amp record with word 0; the check test sets F2 and F3 itself before each case.
void DefaultOpAmp(OpAmpParamRecord& r) {
  r.word = 0;
  r.values = {1e5, 1e-3, 10e-9, 100e-9, 1e6, 100, 1, 1, 0.5, 10, -1, -1};
}

// --- FET.

TEST(FetFamily, ChannelChangeTurnsVtoAndTheTypeWord) {
  // Each case gives the VTO a part starts with, the VTO expected after switching to P, and the VTO
  // expected after switching back to N.
  struct Case {
    PartKind kind;
    double vto;
    double to_p, back_to_n;
  };
  // A JFET keeps VTO negative on N and positive on P; a MOSFET's VTO just
  // changes sign.
  const Case cases[] = {
      {kKindNJfet, -2, 2, -2}, {kKindNMos, 1.5, -1.5, 1.5}, {kKindNMosBackGate, -0.5, 0.5, -0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Family<FetSetProCore> f(c.kind);
    // JFET kinds keep their parameters in JfetParams and MOS kinds in MosfetParams, so the record
    // to fill depends on the kind.
    if (c.kind == kKindNJfet) {
      DefaultJfet(f.host.model.JfetParams[0], 2, c.vto);
    } else {
      DefaultMosfet(f.host.model.MosfetParams[0], 2, c.vto);
    }
    // SetupWindow must run first so the dialog holds the part's record before a button choice is
    // polled.
    f.dialog->SetupWindow();
    f.view.choice = kPchButton;
    EXPECT_FALSE(f.dialog->PollKindChoice());
    // The P kind is expected at the N kind plus one. EditWord goes from 2 to -2, so the magnitude
    // is kept and only the sign flips.
    EXPECT_EQ(f.dialog->Kind(), c.kind + 1);
    EXPECT_EQ(f.dialog->EditWord(), -2);
    EXPECT_EQ(f.dialog->Vto(), c.to_p);
    // The part keeps its kind until Apply; the question names the choice.
    EXPECT_EQ(f.host.model.Parts[0].kind, c.kind);
    EXPECT_EQ(f.dialog->DescribeOtherChanges(), "Nch,Pch指定");
    EXPECT_TRUE(f.dialog->IsUnchanged(1));  // a sign alone is no change of type
    // Switching back restores the N kind, the positive word and the starting VTO, so the change is
    // reversible before Apply.
    f.view.choice = kNchButton;
    f.dialog->PollKindChoice();
    EXPECT_EQ(f.dialog->Kind(), c.kind);
    EXPECT_EQ(f.dialog->EditWord(), 2);
    EXPECT_EQ(f.dialog->Vto(), c.back_to_n);
  }
}

TEST(FetFamily, VariantTextsAndPictures) {
  struct Case {
    PartKind kind;
    double beta, vto;
    std::string_view text;
    std::string expanded;
    int picture;
  };
  // Each case feeds a text to ExpandTestCell with a chosen BETA and VTO. A "*N" text becomes a
  // value computed from the model, and a plain text such as "VDS" comes back unchanged. The
  // picture id depends on kind and VTO.
  const Case cases[] = {
      {kKindNMos, 4e-3, 1.5, "*1", "3", 5097},    // enhancement: 2 x VTO
      {kKindNMos, 4e-3, 0.0, "*5", "0", 5097},    // VTO 0 is still enhancement
      {kKindNMos, 4e-3, -0.5, "*5", "-1", 5099},  // depletion
      {kKindNJfet, 1e-3, -2, "*1", "0", 5095},
      {kKindNJfet, 1e-3, -2, "*4", "8m", 5095},  // 2 x 1m x 4, two digits below 1
      {kKindNJfet, 1.0, -2, "*4", "8", 5095},    // floor(8), three digits
      {kKindPMosBackGate, 4e-3, -1.5, "*1", "-3", 5102},
      {kKindNJfet, 1e-3, -2, "VDS", "VDS", 5095},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.kind));
    Family<FetSetProCore> f(c.kind);
    if (c.kind == kKindNJfet) {
      DefaultJfet(f.host.model.JfetParams[0], 1, c.vto);
      f.host.model.JfetParams[0][JP::BETA] = c.beta;
    } else {
      // Odd-valued kinds get word 1 and the others -1.
      DefaultMosfet(f.host.model.MosfetParams[0], c.kind % 2 ? 1 : -1, c.vto);
    }
    // SelectPart(0) copies the part's record into the dialog, which is what expansion and
    // PictureId read.
    f.dialog->SelectPart(0);
    EXPECT_EQ(f.dialog->ExpandTestCell(c.text), c.expanded);
    EXPECT_EQ(f.dialog->PictureId(), c.picture);
  }
}

TEST(FetFamily, GraphRangesFollowTheThresholdAndChannel) {
  struct Case {
    PartKind kind;
    double vto;
    int id;
    double min, max;  // x range after the computation
  };
  // For N JFETs the x range follows |VTO|: -1.5 gives 0 to 4 and -0.4 gives 0 to 1. The P JFET
  // with +1.5 mirrors the first case to 0 to -4.
  const Case cases[] = {
      {kKindNJfet, -1.5, 50, 0, 4},     {kKindNJfet, -0.4, 50, 0, 1},
      {kKindNJfet, -1.5, 51, 0, 60},    {kKindPJfet, 1.5, 50, 0, -4},  // P channel: negative axes
      {kKindPJfet, 2.0, 52, -2.5, 2.5},  // from +2.5 (written times -1) to -2.5, flipped
      {kKindNMos, 1.5, 52, 1, 5},        // enhancement: around 2 |VTO|
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " graph " + std::to_string(c.id));
    Family<FetSetProCore> f(c.kind);
    if (c.kind == kKindNJfet || c.kind == kKindPJfet) {
      DefaultJfet(f.host.model.JfetParams[0], c.kind == kKindNJfet ? 1 : -1, c.vto);
    } else {
      DefaultMosfet(f.host.model.MosfetParams[0], 1, c.vto);
    }
    f.dialog->SelectPart(0);
    bool ok = false;
    // Kinds up to kKindPJfet read the "JFet_g" list and the rest read "MFet_g". ok reports whether
    // the graph was computed.
    const GraphRecord r = f.Graph(c.kind <= kKindPJfet ? "JFet_g" : "MFet_g", c.id, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(r.x_axis.min, c.min, 1e-12);
    EXPECT_NEAR(r.x_axis.max, c.max, 1e-12);
  }
  // A P-channel curve runs below zero, as its axes.
  Family<FetSetProCore> p(kKindPJfet);
  // A P JFET with VTO +2: both the parameter axis and the fifth curve's sample 60 must lie at or
  // below zero.
  DefaultJfet(p.host.model.JfetParams[0], -1, 2);
  p.dialog->SelectPart(0);
  const GraphRecord r = p.Graph("JFet_g", 50);
  EXPECT_LT(r.param_axis.max, 0.0 + 1e-12);
  EXPECT_LT(p.dialog->CurveBuffer(4)[60], 0.0);
}

TEST(FetFamily, RowsThatCannotBeComputedShowDashes) {
  Family<FetSetProCore> m(kKindNMos);
  DefaultMosfet(m.host.model.MosfetParams[0], 1, 1.5);
  m.dialog->SelectPart(0);
  bool ok = true;
  // With these inputs the Rds(on) row cannot be computed, and ok comes back false rather than
  // holding a value.
  m.Compute("MFetTst", "Rds(on)", {"10", "0"}, &ok);
  EXPECT_FALSE(ok);
  // No threshold: no transconductance step.
  m.dialog->MosfetModel()[MP::VTO] = 0.0;
  m.Compute("MFetTst", "|Yfs|", {"10", "10m"}, &ok);
  EXPECT_FALSE(ok);
  // A test circuit without its drain source fails instead of writing into
  // the device.
  ParamSections bare;
  // This circuit has no "ev2" element, which the next test shows to be the drain source.
  // ComputeParameter must then return false.
  bare.Parse(".T\n[contents]\nfmn41 2 4 5 6 0 0.006\nev1 1 0 0 0\nrr3g 1 2 0 1\n");
  m.dialog->LoadTestCircuit("T", bare.Section(0), 0);
  double result = 0.0;
  EXPECT_FALSE(m.dialog->ComputeParameter(result, std::vector<std::string>{"10", "0"}, "Idss"));
}

TEST(FetFamily, MosfetWithoutResistancesSitsOnTheSources) {
  Family<FetSetProCore> m(kKindNMos);
  DefaultMosfet(m.host.model.MosfetParams[0], 1, 1.5);
  m.dialog->SelectPart(0);
  // Computes the Idss row with the inputs 10 and 5, then inspects how the test circuit wired the
  // device.
  m.Compute("MFetTst", "Idss", {"10", "5"});
  TestCircuit& t = m.dialog->Circuit();
  const ElementRecord& fet = t.Dut();
  // Drain on the drain source, gate on the gate source, source and body
  // (no back gate: the source) on ground.
  EXPECT_EQ(fet.Name[3], '3');
  EXPECT_EQ(t.El("ev2").Nodes[0], fet.Nodes[1]);
  EXPECT_EQ(t.El("ev1").Nodes[0], fet.Nodes[0]);
  EXPECT_EQ(fet.Nodes[2], 0);
  EXPECT_EQ(fet.Nodes[3], 0);
  // The drain node carries the first input, 10 V.
  EXPECT_NEAR(t.V(fet.Nodes[1]), 10.0, 1e-9);
}

TEST(FetFamily, VtoChecks) {
  Family<FetSetProCore> j(kKindNJfet);
  DefaultJfet(j.host.model.JfetParams[0], 1, -2);
  j.dialog->SelectPart(0);
  // The column index of VTO in the JFET record, as CheckParameter expects it.
  const int vto = JfetParamRecord::IndexOf(JP::VTO);
  // Pairs of (typed, stored) for an N JFET: 0 becomes -1, 3 becomes -3 and -1 is kept. Every case
  // returns 0, so no other field needs a refresh.
  const std::pair<double, double> jfet[] = {{0, -1}, {3, -3}, {-1, -1}};
  for (auto [typed, stored] : jfet) {
    EXPECT_EQ(j.dialog->CheckParameter(typed, vto), 0);
    EXPECT_EQ(j.dialog->JfetModel()[JP::VTO], stored) << typed;
  }
}

TEST(FetFamily, ApplyWritesTheRecordKindAndValueText) {
  Family<FetSetProCore> f(kKindNJfet);
  DefaultJfet(f.host.model.JfetParams[0], 1, -2);
  // The part is selected: the selection shows its copy.
  f.host.model.SelectionActive = true;
  f.host.model.SelectedParts = {0};
  f.host.model.SelectedPartCount = 1;
  f.host.model.PartCopy[0] = f.host.model.Parts[0];
  f.dialog->SetupWindow();
  f.view.choice = kPchButton;
  f.dialog->PollKindChoice();
  f.dialog->ApplyToPart();
  EXPECT_EQ(f.host.model.Parts[0].kind, kKindPJfet);
  EXPECT_EQ(f.host.model.PartCopy[0].kind, kKindPJfet);
  // BETA 1m times 2 times |VTO| 2 gives the value text "4m".
  EXPECT_EQ(RecordText(f.host.model.PartCopy[0].value_text), "4m");
  EXPECT_EQ(f.host.model.PartCopy[0].label_text, f.host.model.Parts[0].label_text);
  EXPECT_EQ(f.host.model.JfetParams[0][JP::VTO], 2.0);
  EXPECT_EQ(f.host.model.JfetParams[0].word, -1);
  // BETA scaled for the JFET: x 2 |VTO|.
  EXPECT_EQ(RecordText(f.host.model.Parts[0].value_text), "4m");
  // Apply triggers exactly one model build. NetlistGeneration and Modified each end at 1.
  EXPECT_EQ(f.host.model_host.builds, std::vector<int>{1});
  EXPECT_EQ(f.host.model.NetlistGeneration, 1);
  EXPECT_EQ(f.host.model.Modified, 1);
}

// --- Diode family.

TEST(DiodeFamily, SeriesResistanceAndRecovery) {
  Family<DiodSetProCore> d(kKindDiode);
  DefaultDiode(d.host.model.DiodeParams[0]);
  d.dialog->SelectPart(0);
  // First run with RS 0 to check the direct wiring.
  d.Compute("DiodTst", "VF1", {"10m"});
  TestCircuit& t = d.dialog->Circuit();
  // RS 0: the diode and its capacitor sit on the source's node.
  EXPECT_EQ(t.Dut().Nodes[0], t.El("rr3a").Nodes[0]);
  // With RS 10, element rr3a takes 0.1. VF rises by about 0.1 V over the 0.718 V base, which
  // matches 10 Ω at the 10m input.
  d.dialog->Edit()[DP::RS] = 10;
  const double vf = d.Compute("DiodTst", "VF1", {"10m"});
  EXPECT_DOUBLE_EQ(t.El("rr3a").Value, 0.1);
  EXPECT_NEAR(vf, 0.718 + 0.1, 0.005);
  // Without junction capacitance and transit time there is nothing to
  // recover.
  d.dialog->Edit()[DP::CJO] = 0;
  d.dialog->Edit()[DP::TT] = 0;
  bool ok = false;
  // trr reports 0 with ok true, while the RZ row with a second input of 0 fails.
  EXPECT_EQ(d.Compute("DiodTst", "trr", {"10m", "1m"}, &ok), 0.0);
  EXPECT_TRUE(ok);
  d.Compute("DiodTst", "RZ", {"5m", "0"}, &ok);
  EXPECT_FALSE(ok);
}

TEST(DiodeFamily, GraphRanges) {
  Family<DiodSetProCore> z(kKindZener);
  DefaultDiode(z.host.model.DiodeParams[0]);
  // BV 5.1 gives the breakdown graph 52 an x range of 4 to 6 around it.
  z.host.model.DiodeParams[0][DP::BV] = 5.1;
  z.dialog->SelectPart(0);
  GraphRecord r = z.Graph("Zd_g", 52);
  EXPECT_EQ(r.x_axis.min, 4.0);
  EXPECT_EQ(r.x_axis.max, 6.0);
  // C-VR on its logarithmic axis, cut at the breakdown.
  r = z.Graph("Zd_g", 51);
  EXPECT_EQ(r.x_axis.min, 1.0);
  EXPECT_EQ(r.x_axis.max, 100.0);
  const auto c = z.dialog->CurveBuffer(0);
  // Sample 0 holds a point and sample 100 holds kNoPoint, because the curve stops at the
  // breakdown.
  EXPECT_NE(c[0], kNoPoint);
  EXPECT_EQ(c[100], kNoPoint);
}

TEST(DiodeFamily, KindChoiceSectionsAndApply) {
  Family<DiodSetProCore> d(kKindDiode);
  DefaultDiode(d.host.model.DiodeParams[0]);
  d.dialog->SetupWindow();
  std::string table = "Diod";
  // A plain diode keeps the "Diod" table. After the LED choice, any name is replaced with "Led".
  d.dialog->AdjustTableSection(table);
  EXPECT_EQ(table, "Diod");
  d.view.choice = kLedButton;
  d.dialog->PollKindChoice();
  EXPECT_EQ(d.dialog->Kind(), kKindLed);
  table = "anything";
  d.dialog->AdjustTableSection(table);
  EXPECT_EQ(table, "Led");
  EXPECT_EQ(d.dialog->DescribeOtherChanges(), "部品の種類");
  EXPECT_EQ(d.dialog->PictureId(), 5088);
  // Word 2 is set in the edit record, and Apply then writes the new kind and the value text "G".
  d.dialog->Edit().word = 2;
  d.dialog->ApplyToPart();
  EXPECT_EQ(d.host.model.Parts[0].kind, kKindLed);
  EXPECT_EQ(RecordText(d.host.model.Parts[0].value_text), "G");
}

TEST(DiodeFamily, KindsWithoutALibraryRefuseRegisterAndDelete) {
  Family<DiodSetProCore> d(kKindDiodeStack);
  DefaultDiode(d.host.model.DiodeParams[0]);
  d.dialog->SelectPart(0);
  d.view.model_text = "X";
  // RecordedBoxes collects the message boxes raised while it lives. Register and Delete each raise
  // one, and this kind has no library family.
  RecordedBoxes boxes;
  d.dialog->CmRegister();
  d.dialog->CmDelete();
  EXPECT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(d.dialog->LibraryFamily(), std::nullopt);
}

// --- Transistor.

TEST(TransistorFamily, DefaultRangesOfTheGainAndCurrentGraphs) {
  struct Case {
    double hfe;
    double y_min, y_max;
  };
  // Each hFE has its own expected y range for graph 52. 2000 falls outside every band and leaves 0
  // to 0.
  const Case cases[] = {{100, 50, 150}, {300, 100, 600}, {700, 200, 1200}, {2000, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hfe);
    Family<TrSetProCore> t(kKindNpn);
    DefaultTransistor(t.host.model.TransistorParams[0], 1, c.hfe);
    t.dialog->SelectPart(0);
    const GraphRecord r = t.Graph("Tr_g", 52);
    EXPECT_EQ(r.y_axis.min, c.y_min);
    EXPECT_EQ(r.y_axis.max, c.y_max);
  }
  // Five base currents: 0.1 / 1.1 / (5 x 100) = 1.818e-4, cut to 1e-4.
  Family<TrSetProCore> t(kKindNpn);
  DefaultTransistor(t.host.model.TransistorParams[0], 1, 100);
  t.dialog->SelectPart(0);
  // Graph 50's parameter axis runs in five steps of 1e-4, from 1e-4 to 5e-4.
  const GraphRecord r = t.Graph("Tr_g", 50);
  EXPECT_NEAR(r.param_axis.min, 1e-4, 1e-16);
  EXPECT_NEAR(r.param_axis.max, 5e-4, 1e-16);
}

TEST(TransistorFamily, PnpShowsNegativeAxesAndValues) {
  Family<TrSetProCore> t(kKindNpn);
  DefaultTransistor(t.host.model.TransistorParams[0], 1, 180);
  t.dialog->SetupWindow();
  t.view.choice = kPnpButton;
  // Choosing PNP makes the word negative. The x axis then ends at -2 V, and Vbe comes out near
  // -0.72 V.
  t.dialog->PollKindChoice();
  EXPECT_LT(t.dialog->EditWord(), 0);
  const GraphRecord r = t.Graph("Tr_g", 50);
  EXPECT_EQ(r.x_axis.max, -2.0);
  EXPECT_LT(t.dialog->CurveBuffer(2)[100], 0.0);
  EXPECT_NEAR(t.Compute("TrTst", "Vbe", {"1", "10m"}), -0.72, 0.02);
}

TEST(TransistorFamily, EmissionChecksHoldTheLimit) {
  Family<TrSetProCore> t(kKindNpn);
  DefaultTransistor(t.host.model.TransistorParams[0], 1, 180);
  t.dialog->SelectPart(0);
  // a(x) = ln(0.01 / x + 1), the same function the limit formula below uses.
  auto a = [](double x) { return std::log(0.01 / x + 1.0); };
  const int nf = TransistorParamRecord::IndexOf(TP::NF);
  // N1 below A(IS hFE / R) N2 / A(IS) takes that limit.
  const double limit = a(1e-14 * 180 / 4) / a(1e-14);
  // A typed 0.5 is below the limit, so it is replaced and the return of 1 asks for a refresh. A
  // typed 1.2 is above it, so it is stored and 0 is returned.
  EXPECT_EQ(t.dialog->CheckParameter(0.5, nf), 1);
  EXPECT_NEAR(t.dialog->Edit()[TP::NF], limit, 1e-12);
  EXPECT_EQ(t.dialog->CheckParameter(1.2, nf), 0);
  EXPECT_EQ(t.dialog->Edit()[TP::NF], 1.2);
  // A ratio of 0 has no check: stored as given.
  t.dialog->Edit()[TP::BR] = 0.0;
  EXPECT_EQ(t.dialog->CheckParameter(0.1, nf), 0);
  EXPECT_EQ(t.dialog->Edit()[TP::NF], 0.1);
}

// --- Op-amp.

TEST(OpAmpFamily, InputStageByBiasCurrent) {
  Family<OpAmpSetProCore> o(kKindOpAmpSupply);
  DefaultOpAmp(o.host.model.OpAmpParams[0]);
  o.dialog->SelectPart(0);
  // With IB 100n, the input diode dd2p gets IS of 105/95 times 1e-16.
  o.Compute("OpAmpTst", "IB", {"10k"});
  TestCircuit& t = o.dialog->Circuit();
  const int p = t.IndexOf("dd2p");
  EXPECT_NEAR(t.View().Diode[p].Params.IS, 105.0 / 95.0 * 1e-16, 1e-30);
  EXPECT_EQ(o.dialog->PictureId(), 5069);
  // IB 0 replaces the input diodes with resistors: dd1m becomes rr7m and dd2p becomes rr8p, and
  // the picture changes too.
  o.dialog->Edit()[OP::IB] = 0.0;
  o.Compute("OpAmpTst", "IB", {"10k"});
  EXPECT_EQ(t.View().Elements[t.IndexOf("dd1m")].NameText(), "rr7m");
  EXPECT_EQ(t.View().Elements[p].NameText(), "rr8p");
  EXPECT_EQ(o.dialog->PictureId(), 5075);
}

TEST(OpAmpFamily, CurrentAndPoleChecks) {
  struct Case {
    const char* what;
    OpAmpParam field;
    double typed;
    int refresh;
    // A refresh of 1 means the check changed fields other than the typed one.
    double ib, ios, f1, f2, f3;  // the model after the check
  };
  // Start: Ib 100n, Ios 10n, poles 10, 1k, 100k.
  const Case cases[] = {
      {"Ios raises Ib", OP::IOS, 60e-9, 1, 120e-9, 60e-9, 10, 1e3, 1e5},
      {"Ib lowers Ios", OP::IB, 10e-9, 1, 10e-9, 5e-9, 10, 1e3, 1e5},
      {"second below first", OP::F2, 5, 0, 100e-9, 10e-9, 10, 10, 1e5},
      {"second above third", OP::F2, 1e6, 0, 100e-9, 10e-9, 10, 1e5, 1e5},
      {"first above second", OP::BW, 2e3, 0, 100e-9, 10e-9, 1e3, 1e3, 1e5},
      {"first off, all off", OP::BW, -1, 1, 100e-9, 10e-9, -1, -1, -1},
      {"third below second", OP::F3, 100, 0, 100e-9, 10e-9, 10, 1e3, 1e3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh family so the checks do not carry over; CheckParameter works
    // on the dialog's Edit record.
    Family<OpAmpSetProCore> o(kKindOpAmp);
    OpAmpParamRecord& r = o.dialog->Edit();
    DefaultOpAmp(r);
    r[OP::F2] = 1e3;
    r[OP::F3] = 1e5;
    // Ios 60n exceeds half of Ib 100n, so Ib becomes 120n. Ib 10n halves Ios to 5n. A pole typed
    // out of order is pulled to its neighbour, and BW -1 switches all three poles off.
    EXPECT_EQ(o.dialog->CheckParameter(c.typed, OpAmpParamRecord::IndexOf(c.field)), c.refresh);
    EXPECT_NEAR(r[OP::IB], c.ib, 1e-20);
    EXPECT_NEAR(r[OP::IOS], c.ios, 1e-20);
    EXPECT_EQ(r[OP::BW], c.f1);
    EXPECT_EQ(r[OP::F2], c.f2);
    EXPECT_EQ(r[OP::F3], c.f3);
  }
}

TEST(OpAmpFamily, ModelGraphs) {
  Family<OpAmpSetProCore> o(kKindOpAmp);
  DefaultOpAmp(o.host.model.OpAmpParams[0]);
  // Headroom of 1.5 V on each rail: graph 52 starts at 27 and never rises above it.
  o.host.model.OpAmpParams[0][OP::HEAD_POS] = 1.5;
  o.host.model.OpAmpParams[0][OP::HEAD_NEG] = 1.5;
  o.dialog->SelectPart(0);
  o.Graph("OpAmp_g", 52);
  for (int i = 0; i <= 120; ++i) EXPECT_LE(o.dialog->CurveBuffer(0)[i], 27.0);
  EXPECT_EQ(o.dialog->CurveBuffer(0)[0], 27.0);
  o.dialog->Edit()[OP::HEAD_POS] = 1;
  o.dialog->Edit()[OP::HEAD_NEG] = 1;
  // Vom-Vcc from 0 to 36 total: 120 steps of 0.3; 30 V total at sample 100.
  o.Graph("OpAmp_g", 54);
  // At 30 V total each rail is ±15 V less 1 V of headroom, giving ±14 V.
  EXPECT_NEAR(o.dialog->CurveBuffer(0)[100], 14.0, 1e-9);
  EXPECT_NEAR(o.dialog->CurveBuffer(1)[100], -14.0, 1e-9);
  // 1.2 V total: both rails within the saturation voltage.
  EXPECT_EQ(o.dialog->CurveBuffer(0)[4], 0.0);
  EXPECT_EQ(o.dialog->CurveBuffer(1)[4], 0.0);
}

TEST(OpAmpFamily, SupplyTextAndPinsChoice) {
  // The second tab field of the label text, "11", is read as the supply.
  Family<OpAmpSetProCore> o(kKindOpAmp, "{---}\t11");
  DefaultOpAmp(o.host.model.OpAmpParams[0]);
  o.dialog->SetupWindow();
  o.dialog->SetupSupply();
  // A placed op-amp's second text is its supply.
  EXPECT_EQ(o.view.supply, "11");
  EXPECT_EQ(o.dialog->Labels()[1], "");
  // A typed -12 with the modified flag makes PollKindChoice return true. DelayedUpdate then shows
  // it as 12.
  o.view.supply = "-12";
  o.view.supply_modified = true;
  EXPECT_TRUE(o.dialog->PollKindChoice());
  o.dialog->DelayedUpdate();
  EXPECT_EQ(o.view.supply, "12");
  o.view.choice = kSupplyPinsButton;
  // The supply-pins choice leaves the part's kind alone until Apply. Apply asks the host for the
  // kind change and writes the model text and supply into the label.
  o.dialog->PollKindChoice();
  EXPECT_EQ(o.host.model.Parts[0].kind, kKindOpAmp);
  EXPECT_EQ(o.dialog->DescribeOtherChanges(), "電源端子表示 , 電源電圧値");
  o.view.model_text = "AMP-BIP";
  o.dialog->ApplyToPart();
  EXPECT_EQ(o.host.kind_changes, (std::vector<std::pair<int, PartKind>>{{0, kKindOpAmpSupply}}));
  EXPECT_EQ(RecordText(o.host.model.Parts[0].label_text), "{---}\tAMP-BIP\t12");
  EXPECT_EQ(RecordText(o.host.model.Parts[0].value_text), "100k");
}

}  // namespace
}  // namespace zb
