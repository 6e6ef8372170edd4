#include "simulation/frq_analysis.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "common/standard_messages.h"
#include "platform/global_memory.h"
#include "platform/message_box_recorder.h"
#include "simulation/trn_analysis.h"
#include "support/decimal_comma_locale.h"
#include "test_engine_host.h"

namespace zb {
namespace {

using test::MakeRecord;

// An engine's result built by hand: elements and the blocks beside them.
struct FakeEngine {
  std::vector<ElementRecord> elements;
  std::vector<double> nodes = std::vector<double>(kMatrixSize, 0.0);
  std::vector<ElementState> state;
  std::vector<LogicBlock> logic;
  std::vector<FetBlock> fet;
  std::vector<DiodeBlock> diode;
  std::vector<OpAmpBlock> opamp;
  std::vector<BjtBlock> bjt;
  std::vector<TransformerBlock> transformer;
  std::vector<SourceBlock> source;
  std::vector<ElementResult> results;

  int Add(std::string_view name, std::initializer_list<int> nodes_of, double value, int param = 0) {
    ElementRecord e;
    e.SetName(name);
    int slot = 0;
    for (int n : nodes_of) e.Nodes[slot++] = n;
    e.Value = value;
    e.Param = param;
    elements.push_back(e);
    const size_t n = elements.size();
    state.resize(n);
    logic.resize(n);
    fet.resize(n);
    diode.resize(n);
    opamp.resize(n);
    bjt.resize(n);
    transformer.resize(n);
    source.resize(n);
    results.resize(n);
    return static_cast<int>(n) - 1;
  }

  AnalysisResultView View() {
    AnalysisResultView v;
    v.Elements = elements;
    v.ElementCount = static_cast<int32_t>(elements.size());
    v.NodeValues = nodes;
    v.ElementStates = state;
    v.Logic = logic;
    v.Fet = fet;
    v.Diode = diode;
    v.OpAmp = opamp;
    v.Bjt = bjt;
    v.Transformer = transformer;
    v.Source = source;
    v.Results = results;
    return v;
  }
};

class FrqAnalysisTest : public ::testing::Test {
 protected:
  // Linearizes the fake engine and loads the lines.
  bool Load(FakeEngine& engine) {
    AnalysisResultView view = engine.View();
    frq_.Linearize(view, view.ElementCount);
    return frq_.LoadNetlist("test");
  }
  AcResultView Result() const {
    AcResultView r;
    frq_.GetResult(r);
    return r;
  }

  test::TestEngineHost host_;
  FrqAnalysis frq_{host_};
};

TEST_F(FrqAnalysisTest, ElementLinesAreWrittenAndReadInTheCLocale) {
  std::vector<ElementRecord> table(2);
  table[0].SetName("rr12");
  table[0].Nodes[0] = 3;
  table[0].Nodes[1] = 0;
  table[0].Value = 1.0 / 4700.0;  // a conductance, written as its resistance
  table[1].SetName("cc1");
  table[1].Nodes[0] = 2;
  table[1].Nodes[1] = 1;
  table[1].Value = 1.5e-6;
  // Where a decimal-comma locale can be had, the lines must still use points.
  testing_support::UseDecimalCommaLocale(LC_NUMERIC);
  FakeEngine engine;
  engine.elements = table;
  engine.Add("ee1", {1, 0}, 2.5);
  Load(engine);
  EXPECT_EQ(frq_.Line(0), "rr12 3 0 -2 -2 -2 -2 -2 -2 -2 -2 0 4700");
  EXPECT_EQ(frq_.Line(1), "cc1 2 1 -2 -2 -2 -2 -2 -2 -2 -2 0 1.5e-06");

  ElementRecord slot;
  ASSERT_TRUE(frq_.ParseElement(slot, "cc7 4 -3 2.9 x 3 1.25e-3"));
  testing_support::RestoreCLocale();
  EXPECT_EQ(slot.NameText(), "cc7");
  EXPECT_EQ(slot.Nodes[0], 4);
  EXPECT_EQ(slot.Nodes[1], 0);  // negative numbers read as ground
  EXPECT_EQ(slot.Nodes[2], 2);  // truncated
  EXPECT_EQ(slot.Nodes[3], 0);  // no number
  EXPECT_EQ(slot.Nodes[4], -2);
  EXPECT_EQ(slot.Param, 3);
  EXPECT_EQ(slot.Value, 1.25e-3);
  EXPECT_FALSE(frq_.ParseElement(slot, "cc7 4 1e-9"));  // no parameter

  FrqAnalysis::MakeElement(slot, "rr", 5, 0);
  EXPECT_EQ(slot.NameText(), "rr");
  EXPECT_EQ(slot.Nodes[0], 5);
  EXPECT_EQ(slot.Nodes[1], 0);
  EXPECT_EQ(slot.Nodes[9], 0);
  EXPECT_EQ(slot.Value, 1e24);
}

// Every field of an element survives its line: written and read back, the
// element is the one the engine held (a resistor's conductance passing as
// its resistance). A current source keeps its Param and stays an open; a
// multiplier by a constant keeps its missing third pin and drives pin 1.
TEST_F(FrqAnalysisTest, AnElementsLineCarriesEveryField) {
  FakeEngine e;
  e.Add("ev1", {2, 0}, 5e-3, 1);
  e.Add("rr1", {1, 2}, 1.0 / 4700.0);
  e.Add("mm1", {2, 3, -2}, 3.0);
  e.Add("bb1", {0, 2, 4, -5, -5}, 1e5);
  e.Add("mi1", {3, 5, -2, -2, -2, -2, -2, -2, -2, 0}, 0.0);  // tied to element 0
  ASSERT_TRUE(Load(e));
  for (int i = 0; i < static_cast<int>(e.elements.size()); ++i) {
    const ElementRecord& held = e.elements[i];
    SCOPED_TRACE(held.NameText());
    ElementRecord back;
    ASSERT_TRUE(frq_.ParseElement(back, frq_.Line(i)));
    EXPECT_EQ(back.NameText(), held.NameText());
    EXPECT_EQ(back.Nodes, held.Nodes);
    EXPECT_EQ(back.Param, held.Param);
    EXPECT_DOUBLE_EQ(held.Letter() == 'r' ? 1.0 / back.Value : back.Value, held.Value);
  }
  const AcResultView r = Result();
  ASSERT_GE(r.PassiveCount, 1);
  EXPECT_EQ(r.Passive[0].NameText(), "rv");
  EXPECT_EQ(r.Passive[0].Value, 1e-12);
  ASSERT_GE(r.ActiveCount, 1);
  EXPECT_EQ(r.Active[0].Nodes[2], kNetNoTerminal);
  // Node 2 follows the input through 4.7 kOhm; the multiplier triples it.
  ASSERT_TRUE(frq_.SolveAtFrequency(1000.0));
  EXPECT_NEAR(r.RhsRe[2], 1.0, 1e-8);  // the open source leaks 1e-12 S
  EXPECT_DOUBLE_EQ(r.RhsRe[3], 3.0 * r.RhsRe[2]);
}

TEST_F(FrqAnalysisTest, LoadTurnsElementsIntoSmallSignalValues) {
  FakeEngine e;
  e.Add("ev1", {1, 0}, 5.0);                                      // Param 0: a short
  e.Add("ee2", {2, 0}, 1.0, 1);                                   // Param 1: an open
  e.Add("rr1", {2, 3}, std::numeric_limits<double>::infinity());  // a line value of 0
  e.Add("ll1", {3, 0}, 0.0);
  e.Add("rr2", {3, 0}, 1.0 / 50.0);
  e.Add("bb1", {0, 2, 4, -5, -5}, 0.0);  // gain 0 and below act as 10000
  e.Add("bb2", {0, 2, 5, -5, -5}, -3.0);
  e.Add("bb3", {0, 2, 6, -5, -5}, 200.0);
  e.Add("ss1", {2, 3}, 7.0);  // listed, not stamped
  ASSERT_TRUE(Load(e));
  const AcResultView r = Result();
  ASSERT_EQ(r.PassiveCount, 6);
  struct Expect {
    const char* name;
    int a, b;
    double value;
  };
  const Expect passive[] = {{"rv", 1, 0, 1e24},  {"rv", 2, 0, 1e-12},       {"rr1", 2, 3, 1e12},
                            {"ll1", 3, 0, 1e12}, {"rr2", 3, 0, 1.0 / 50.0}, {"ss1", 2, 3, 7.0}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.Passive[i].NameText(), passive[i].name);
    EXPECT_EQ(r.Passive[i].Nodes[0], passive[i].a);
    EXPECT_EQ(r.Passive[i].Nodes[1], passive[i].b);
    EXPECT_DOUBLE_EQ(r.Passive[i].Value, passive[i].value);
  }
  EXPECT_EQ(r.SourceCount, 0);
  ASSERT_EQ(r.ActiveCount, 3);
  EXPECT_EQ(r.Active[0].Value, 1e-4);
  EXPECT_EQ(r.Active[1].Value, 1e-4);
  EXPECT_DOUBLE_EQ(r.Active[2].Value, 1.0 / 200.0);
  EXPECT_EQ(frq_.Order(), 7);  // nodes 0..6
}

TEST_F(FrqAnalysisTest, ZeroCapacitorsBehindADiodeTakeItsCapacitancesInOrder) {
  FakeEngine e;
  const int d = e.Add("dd3", {2, 0}, 1e-1);
  e.diode[d].Geq = 0.02;
  e.diode[d].Vd = 0.7;
  e.diode[d].Ieq = 0.01;
  e.results[d] = {0.0, 2e-12, 3e-12};
  e.Add("cc1", {2, 0}, 0.0);
  e.Add("cc2", {2, 0}, 5e-12);  // a value of its own: left alone
  e.Add("cc3", {2, 0}, 0.0);
  ASSERT_TRUE(Load(e));
  EXPECT_EQ(frq_.LineCapacitance(1), 2e-12);
  EXPECT_EQ(frq_.LineCapacitance(3), 3e-12);
  EXPECT_DOUBLE_EQ(frq_.Tables().Diode[3].Id, 0.02 * 0.7 - 0.01);
  const AcResultView r = Result();
  ASSERT_EQ(r.PassiveCount, 4);
  EXPECT_EQ(r.Passive[0].Value, 0.02);  // the diode's conductance
  EXPECT_EQ(r.Passive[1].Value, 2e-12);
  EXPECT_EQ(r.Passive[2].Value, 5e-12);
  EXPECT_EQ(r.Passive[3].Value, 3e-12);
}

TEST_F(FrqAnalysisTest, DesignatorsOutsideTheTablesRefuseTheLine) {
  FakeEngine e;
  for (const char* name : {"dd700", "dd701", "dd0", "dd", "qn999999999999", "ma800", "t1701"}) {
    e.Add(name, {2, 0, 3}, 1.0);
  }
  ASSERT_TRUE(Load(e));
  const AcResultView r = Result();
  ASSERT_EQ(r.PassiveCount, 1);
  EXPECT_EQ(r.Passive[0].NameText(), "dd700");
  EXPECT_EQ(r.DeviceCount, 0);
  EXPECT_EQ(r.ActiveCount, 0);
  EXPECT_EQ(frq_.TransformerRecords().Count(), 0);
}

// Only the elements whose values sit in a table by designator need one
// inside it, the same rule as the analyser's: a subtractor, an adder or a
// flip-flop keeps its line whatever its number.
TEST_F(FrqAnalysisTest, BlocksWithoutTablesKeepTheirLineWhateverTheirDesignator) {
  FakeEngine e;
  e.Add("ms900", {2, 3, 4}, 1.0);
  e.Add("mb0", {2, 3, 5}, 1.0);
  e.Add("mv900", {2, 3, 6}, 1.0);
  e.Add("mt900", {2, 3, 7, 8, 9, 10}, 1.0);
  ASSERT_TRUE(Load(e));
  const AcResultView r = Result();
  ASSERT_EQ(r.ActiveCount, 2);
  EXPECT_EQ(r.Active[0].NameText(), "ms900");
  EXPECT_EQ(r.Active[1].NameText(), "mb0");
  // The flip-flop's two outputs are held by shorts to ground.
  ASSERT_EQ(r.PassiveCount, 2);
  EXPECT_EQ(r.Passive[0].Nodes[0], 9);
  EXPECT_EQ(r.Passive[1].Nodes[0], 10);
}

TEST_F(FrqAnalysisTest, OrdersThatDoNotFitTheMatrixAreRefusedAndSolveNothing) {
  FakeEngine small;
  small.Add("rr1", {1, 2}, 1.0);
  small.Add("rr2", {2, 0}, 1.0);
  ASSERT_TRUE(Load(small));
  ASSERT_TRUE(frq_.SolveAtFrequency(100.0));
  const AcResultView before = Result();
  ASSERT_DOUBLE_EQ(before.RhsRe[2], 0.5);

  struct Case {
    int node;
    bool accepted;
  };
  // The order is the largest node + 1; a solve clears 10 rows beyond it.
  for (const Case& c : {Case{339, true}, Case{340, false}, Case{1 << 30, false}}) {
    SCOPED_TRACE(c.node);
    FakeEngine big;
    big.Add("rr1", {c.node, 0}, 1.0);
    EXPECT_EQ(Load(big), c.accepted);
    if (c.accepted) continue;
    EXPECT_EQ(frq_.Order(), 0);
    EXPECT_FALSE(frq_.SolveAtFrequency(100.0));
    EXPECT_DOUBLE_EQ(Result().RhsRe[2], 0.5);  // nothing written
  }
}

TEST_F(FrqAnalysisTest, OpAmpRecordsGrowByTwentyAndEachKeepsItsOwn) {
  FakeEngine e;
  for (int d = 1; d <= 21; ++d) {
    host_.params.Set(d, MakeRecord<OpAmpParamRecord>(3, {1e5, 0, 0, 0, 0, 0, 0, 0, 0, 10.0 * d}));
    e.Add("bb" + std::to_string(d), {0, 2, 2 + d, -5, -5}, 1e5);
  }
  EXPECT_EQ(frq_.OpAmpRecords().Capacity(), 20);
  ASSERT_TRUE(Load(e));
  EXPECT_EQ(frq_.OpAmpRecords().Count(), 21);
  EXPECT_EQ(frq_.OpAmpRecords().Capacity(), 40);
  const AcResultView r = Result();
  ASSERT_EQ(r.OpAmpRecords.size(), 21u);
  for (int d = 1; d <= 21; ++d) EXPECT_EQ(r.OpAmpRecords[d - 1][OpAmpParam::BW], 10.0 * d);
}

TEST_F(FrqAnalysisTest, OpAmpHelpersTakeTheInputNetworkValues) {
  // The bias diodes behind bb4 take the op-amp's companion values (their
  // element values), not their own junction conductance.
  FakeEngine e;
  e.Add("bb4", {2, 3, 5, -5, -5}, 1e5);
  const int m = e.Add("dd9m", {2, 4}, 1e-3);
  const int p = e.Add("dd10p", {3, 4}, 2e-3);
  e.diode[m].Geq = 0.5;
  e.diode[p].Geq = 0.7;
  ASSERT_TRUE(Load(e));
  EXPECT_EQ(frq_.Tables().OpAmp[4].First, 1e-3);
  EXPECT_EQ(frq_.Tables().OpAmp[4].Second, 2e-3);
  EXPECT_EQ(frq_.Tables().Diode[9].Geq, 0.5);
  const AcResultView r = Result();
  ASSERT_EQ(r.PassiveCount, 2);
  EXPECT_EQ(r.Passive[0].Value, 1e-3);
  EXPECT_EQ(r.Passive[1].Value, 2e-3);
}

TEST_F(FrqAnalysisTest, AFetConductingBackwardsIsWrittenWithDrainAndSourceExchanged) {
  FakeEngine e;
  const int f = e.Add("fmn32", {2, 3, 4}, 1.0);
  e.fet[f].Swap = 1;
  e.fet[f].Gm = 3e-3;
  e.fet[f].Gmr = 1e-3;
  e.fet[f].Gds = 1e-5;
  for (const char* aux : {"cc1d", "cc1s", "dd1d", "cc2a", "dd1s", "cc3a"}) e.Add(aux, {2, 3}, 0.0);
  e.Add("rr1d", {5, 3}, 0.01);
  e.Add("rr1s", {6, 4}, 0.01);
  ASSERT_TRUE(Load(e));
  EXPECT_EQ(e.elements[f].Nodes[1], 4);  // in the engine's table as well
  EXPECT_EQ(frq_.Line(0), "fmn32 2 4 3 -2 -2 -2 -2 -2 -2 -2 0 1");
  EXPECT_EQ(frq_.Tables().Fet[2].Swapped, 1);
  EXPECT_DOUBLE_EQ(frq_.Tables().Fet[2].Gm, 2e-3);
  const AcResultView r = Result();
  ASSERT_EQ(r.DeviceCount, 1);
  EXPECT_DOUBLE_EQ(r.Device[0].Value, 2e-3);
  // The channel conductance joins the exchanged drain and source.
  EXPECT_EQ(r.Passive[0].NameText(), "rf");
  EXPECT_EQ(r.Passive[0].Nodes[0], 4);
  EXPECT_EQ(r.Passive[0].Nodes[1], 3);
  EXPECT_EQ(r.Passive[0].Value, 1e-5);
}

TEST_F(FrqAnalysisTest, MissingMemoryIsReportedWithTheBlocksCode) {
  platform::MessageBoxRecorder boxes;
  platform::FailNextGlobalAlloc("FA-20");
  FrqAnalysis frq(host_);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, std::string(kOutOfMemoryText) + "FA-20");
  FakeEngine e;
  e.Add("rr1", {1, 0}, 1.0);
  AnalysisResultView view = e.View();
  frq.Linearize(view, 1);
  EXPECT_FALSE(frq.LoadNetlist(""));
  EXPECT_FALSE(frq.SolveAtFrequency(1.0));
  platform::ClearGlobalAllocFailures();
  StartupStatus = 0;
}

// A follower of gain 10 on the input node, with 1 kOhm from the input to its
// output: its output row is its own equation, which reads the input and
// keeps nothing of the resistor's current from it: 10/11.
TEST_F(FrqAnalysisTest, AnActiveRowReadsTheInputAndKeepsNothingOfTheRowItReplaced) {
  FakeEngine e;
  e.Add("bb1", {3, 1, 3, -5, -5}, 10.0);
  e.Add("rr1", {1, 3}, 1e-3);
  ASSERT_TRUE(Load(e));
  ASSERT_TRUE(frq_.SolveAtFrequency(1000.0));
  const AcResultView r = Result();
  EXPECT_NEAR(r.RhsRe[3], 10.0 / 11.0, 1e-15);
  EXPECT_EQ(r.RhsIm[3], 0.0);
}

TEST_F(FrqAnalysisTest, RcLowPassFromTheTransientEnginesOperatingPoint) {
  // Node 1 is the input; R = 1 k, C = 1 uF: fc = 1 / (2 pi R C).
  TrnAnalysis trn(host_);
  const std::vector<std::string_view> lines = {"ev1 1 0 0 1", "rr1 1 2 0 1000", "cc1 2 0 0 1e-6"};
  ASSERT_TRUE(trn.LoadNetlist("", lines));
  trn.SetCondition({kDcStep, kDcStep, 200, 0.01, 0.0});
  trn.ClearSolution();
  ASSERT_TRUE(trn.Solve());
  AnalysisResultView view;
  trn.GetResult(view);
  frq_.Linearize(view, view.ElementCount);
  ASSERT_TRUE(frq_.LoadNetlist("rc"));
  const double fc = 1.0 / (2 * std::numbers::pi * 1e-3);
  struct Case {
    double f;
    double db;
    double degrees;
  };
  for (const Case& c :
       {Case{0.0, 0.0, 0.0}, Case{fc, -3.0103, -45.0}, Case{10 * fc, -20.043, -84.29}}) {
    SCOPED_TRACE(c.f);
    ASSERT_TRUE(frq_.SolveAtFrequency(c.f));
    const AcResultView r = Result();
    const std::complex<double> v(r.RhsRe[2], r.RhsIm[2]);
    EXPECT_NEAR(20 * std::log10(std::abs(v)), c.db, 1e-3);
    EXPECT_NEAR(std::arg(v) * 180 / std::numbers::pi, c.degrees, 1e-2);
    EXPECT_EQ(r.RhsRe[1], 1.0);
    EXPECT_EQ(r.RhsIm[1], 0.0);
  }
}

}  // namespace
}  // namespace zb
