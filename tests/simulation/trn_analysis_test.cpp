#include "simulation/trn_analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "device_test_rig.h"
#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"
#include "simulation/stamp_context.h"
#include "test_engine_host.h"

namespace zb {
namespace {

using test::MakeRecord;

// Loads owned lines (the engine keeps views only while it reads them).
bool Load(TrnAnalysis& engine, const std::vector<std::string>& lines,
          std::string_view title = "test") {
  std::vector<std::string_view> views(lines.begin(), lines.end());
  return engine.LoadNetlist(title, views);
}

AnalysisSettings Dc(int limit = 200, double tolerance = 0.01) {
  return {kDcStep, kDcStep, limit, tolerance, 0.0};
}

TEST(TrnAnalysisTest, SolveConditionsMakeTheLadderTables) {
  test::TestEngineHost host;
  TrnAnalysis engine(host);
  EXPECT_EQ(engine.Tables().I, (std::array<int, 6>{10, 30, 60, 100, 150, 200}));
  EXPECT_EQ(engine.Tables().J, (std::array<double, 6>{1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 0.1}));
  struct Case {
    int n;
    double jmax;
    std::array<int, 6> i;
    std::array<double, 6> j;
  };
  const Case cases[] = {
      // The dialogs' and the analyser's conditions.
      {200, 0.01, {10, 30, 60, 100, 150, 200}, {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 0.01}},
      {500, 0.1, {25, 75, 150, 250, 375, 500}, {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 0.1}},
      // Integer steps truncate; a tolerance that would pass Jmax stays.
      {7, 5e-6, {0, 0, 1, 2, 3, 7}, {1e-7, 1e-6, 1e-6, 1e-6, 1e-6, 5e-6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    engine.SetCondition(Dc(c.n, c.jmax));
    EXPECT_EQ(engine.Tables().I, c.i);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(engine.Tables().J[k], c.j[k]);
  }
  engine.Reset();
  EXPECT_EQ(engine.Tables().I[5], 200);
}

// Stamps 1 S and never settles; counts its calls.
int g_stubborn_calls = 0;
void StampStubborn(StampContext& ctx, ElementTable& table, int k) {
  ++g_stubborn_calls;
  ctx.AddConductance(table.Records[k].Nodes[0], table.Records[k].Nodes[1], 1.0);
  ctx.ReportChange(0.2);
}

TEST(TrnAnalysisTest, SolveGivesUpOneHundredIterationsPastTheLastEntry) {
  ElementDispatch rows;
  RegisterAllElementRoutines(rows);
  rows.Register('x', 0, &StampStubborn);
  test::TestEngineHost host;
  TrnAnalysis engine(host, rows);
  ASSERT_TRUE(Load(engine, {"xx1 1 0 0 1", "ii1 1 0 0 2"}));
  struct Case {
    int limit;  // 0: the tables Reset sets
    int iterations;
  };
  for (const Case& c : {Case{0, 300}, Case{7, 107}}) {
    SCOPED_TRACE(c.limit);
    if (c.limit > 0) engine.SetCondition(Dc(c.limit, 0.1));
    g_stubborn_calls = 0;
    EXPECT_FALSE(engine.Solve());
    EXPECT_EQ(g_stubborn_calls, c.iterations);
    AnalysisResultView view;
    engine.GetResult(view);
    EXPECT_DOUBLE_EQ(view.V(1), 2.0);  // the solution is kept: 2 A into 1 ohm
  }
}

TEST(TrnAnalysisTest, OrdersFromThreeHundredAreRefused) {
  test::TestEngineHost host;
  TrnAnalysis engine(host);
  struct Case {
    const char* line;
    bool accepted;
  };
  // The source's branch follows the highest node.
  const Case cases[] = {{"rr1 298 0 0 1", true}, {"rr1 299 0 0 1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    engine.Reset();
    EXPECT_EQ(Load(engine, {"ev1 1 0 0 1", c.line}), c.accepted);
    engine.SetCondition(Dc());
    EXPECT_EQ(engine.Solve(), c.accepted);
    EXPECT_EQ(engine.Order(), c.accepted ? 299 : 0);
  }
}

// An element that takes its model from a parameter table refuses the load
// when its designator number lies outside the tables' 1..700: it would
// run on a model of zeros. The first such element is named.
TEST(TrnAnalysisTest, AnElementNumberPastItsModelTableIsRefused) {
  test::TestEngineHost host;
  TrnAnalysis engine(host);
  const struct {
    const char* line;
    bool accepted;
  } cases[] = {
      {"dd700 1 2 0 0", true},      {"dd701 1 2 0 0", false},     {"dd0 1 2 0 0", false},
      {"dz701 1 2 0 0", false},     {"dh701 1 2 0 1", false},     {"qn701 1 2 0 0 0", false},
      {"fmn3701 1 2 0 0 0", false}, {"fjp3701 1 2 0 0 0", false}, {"bb701 1 2 0 -5 -5 0 0", false},
      {"ma701 1 2 0 0 0", false},   {"t1701 1 0 2 0 0 0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    engine.Reset();
    EXPECT_EQ(Load(engine, {"ev1 1 0 0 5", "rr1 2 0 0 1000", c.line}), c.accepted);
    engine.SetCondition(Dc());
    EXPECT_EQ(engine.Solve(), c.accepted);
  }

  test::TestEngineHost schematic;
  EngineCore core(EnginePolicy::Transient(), test::DeviceDispatch(), schematic);
  const std::vector<std::string> lines = {"ev1 1 0 0 5", "dd3 1 2 0 0", "dd702 2 3 0 0",
                                          "dd703 3 0 0 0"};
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  const ParseOutcome& built = core.Build({views, {}}, BuildMode::kFreshStart);
  EXPECT_EQ(built.NumberPastTable, "dd702");
  EXPECT_TRUE(built.Refused());
}

// A number that is not finite is refused where it enters: a line or a
// directive carrying one refuses the load. A resistance whose conductance
// would overflow the solve is the short it stands for. A value made infinite
// between solves gives no converged solution.
TEST(TrnAnalysisTest, NumbersThatAreNotFiniteAreRefusedAndNeverConverge) {
  test::TestEngineHost host;
  TrnAnalysis engine(host);
  const std::vector<std::string> refused[] = {
      {"ev1 1 0 0 inf", "rr1 1 0 0 1000"},
      {"ev1 1 0 0 5", "rr1 1 0 0 nan"},
      {"ev1 1 0 0 5", "rr1 1 0 0 -inf"},
      {"ee1 1 0 0 1", ".sin ee1 0 inf 0 0", "rr1 1 0 0 1000"},
      {"ee1 1 0 0 1", ".pulse ee1 nan 1e-3 2e-3 0", "rr1 1 0 0 1000"},
  };
  for (const auto& lines : refused) {
    SCOPED_TRACE(lines[0] + " / " + lines[1]);
    engine.Reset();
    EXPECT_FALSE(Load(engine, lines));
    engine.SetCondition(Dc());
    EXPECT_FALSE(engine.Solve());
  }

  engine.Reset();
  ASSERT_TRUE(
      Load(engine, {"ev1 1 0 0 5", "rr1 1 0 0 1e-300", "rr2 1 2 0 1e-300", "rr3 2 0 0 1000"}));
  engine.SetCondition(Dc());
  engine.ClearSolution();
  ASSERT_TRUE(engine.Solve());
  AnalysisResultView view;
  engine.GetResult(view);
  EXPECT_EQ(view.Elements[1].Value, 1e24);
  EXPECT_NEAR(view.V(1), 5.0, 1e-12);
  EXPECT_NEAR(view.V(2), 5.0, 1e-12);

  ASSERT_TRUE(Load(engine, {"ev1 1 0 0 5", "rr1 1 0 0 1000"}));
  engine.GetResult(view);
  view.Elements[0].Value = std::numeric_limits<double>::infinity();
  engine.ClearSolution();
  EXPECT_FALSE(engine.Solve());
}

TEST(TrnAnalysisTest, ResultShowsTheLoadedCircuitAndItsSolution) {
  test::TestEngineHost host;
  TrnAnalysis engine(host);
  ASSERT_TRUE(
      Load(engine, {"* divider", "ev1 1 0 0 9", "rr1 1 2 0 2000", "rr2 2 0 0 1000"}, "divider"));
  EXPECT_EQ(engine.Title(), "divider");
  engine.SetCondition(Dc());
  engine.ClearSolution();
  ASSERT_TRUE(engine.Solve());
  AnalysisResultView view;
  engine.GetResult(view);
  ASSERT_EQ(view.ElementCount, 3);
  EXPECT_EQ(view.Elements[1].NameText(), "rr1");
  EXPECT_DOUBLE_EQ(view.Elements[1].Value, 1.0 / 2000.0);
  EXPECT_NEAR(view.V(2), 3.0, 1e-12);
  // A caller changes an element through the view and solves again.
  view.Elements[0].Value = 3.0;
  engine.ClearSolution();
  ASSERT_TRUE(engine.Solve());
  EXPECT_NEAR(view.V(2), 1.0, 1e-12);
  engine.Reset();
  EXPECT_EQ(engine.Title(), "");
  EXPECT_FALSE(engine.Solve());
}

// The part-model dialogs rewire, rename and switch elements of a loaded test
// circuit between solves; each solve follows the records as they are then.
TEST(TrnAnalysisTest, SolveFollowsRewiredRenamedAndSwitchedElements) {
  test::TestEngineHost host;
  TrnAnalysis engine(host);
  ASSERT_TRUE(Load(engine, {"ev1 1 0 0 9", "rr1 1 2 0 2000", "rr2 2 0 0 1000", "rr3 3 0 0 1000",
                            "dd1 2 3 0 1"}));
  AnalysisResultView view;
  engine.GetResult(view);
  engine.SetCondition(Dc());

  // rr1 moved onto node 3, which only rr3 and the diode reach: 9 V over
  // 2k + 1k.
  view.Elements[1].Nodes[1] = 3;
  view.Elements[2].Nodes[0] = 0;  // rr2 out of the circuit
  engine.ClearSolution();
  ASSERT_TRUE(engine.Solve());
  EXPECT_NEAR(view.V(3), 3.0, 1e-9);

  // The diode named as a resistor is solved as one: a conductance of 1 S.
  view.Elements[1].Nodes[1] = 2;
  view.Elements[2].Nodes[0] = 2;
  view.Elements[4].SetName("rr4");
  view.Elements[4].Value = 1.0 / 1000.0;
  engine.ClearSolution();
  ASSERT_TRUE(engine.Solve());
  // Node 2 sees 1k parallel to 1k + 1k through node 3.
  EXPECT_NEAR(view.V(2), 9.0 * (2000.0 / 3.0) / (2000.0 + 2000.0 / 3.0), 1e-9);

  // The source made a current source drops its branch: 1 mA into node 1.
  view.Elements[0].Param = 1;
  view.Elements[0].Value = -1e-3;
  engine.ClearSolution();
  ASSERT_TRUE(engine.Solve());
  EXPECT_NEAR(std::abs(view.V(1)), 1e-3 * (2000.0 + 2000.0 / 3.0), 1e-9);

  // A node past what the matrix holds is refused, not stamped.
  view.Elements[1].Nodes[1] = kMaxUnknowns;
  EXPECT_FALSE(engine.Solve());
}

TEST(TrnAnalysisTest, UpperCaseDirectiveIsNotRead) {
  test::TestEngineHost host;
  TrnAnalysis engine(host);
  for (const char* directive : {".sin ee1 0 50 0 0", ".SIN ee1 0 50 0 0"}) {
    SCOPED_TRACE(directive);
    engine.Reset();
    ASSERT_TRUE(Load(engine, {"ee1 1 0 0 2", directive, "rr1 1 0 0 1000"}));
    AnalysisResultView view;
    engine.GetResult(view);
    ASSERT_EQ(view.ElementCount, 2);  // the directive is no element either way
    const bool read = directive[1] == 's';
    EXPECT_EQ(view.Source[0].WaveCode, read ? kWaveSine : kWaveNone);
    // A step 5 ms into the run: the sine is at its peak, the plain source at
    // its value.
    engine.SetCondition({1e-4, 1e-4, 200, 0.01, -1.0});
    ASSERT_TRUE(engine.Solve());
    engine.SetCondition({5e-3, 5e-3, 200, 0.01, 0.0});
    ASSERT_TRUE(engine.Solve());
    EXPECT_NEAR(view.V(1), read ? 2.0 * std::sin(2 * M_PI * 50 * 5e-3) : 2.0, 1e-9);
  }
}

TEST(TrnAnalysisTest, ReloadKeepsStatesAndPhasesAndAChangedGeneratorRestarts) {
  test::TestEngineHost host;
  TrnAnalysis engine(host);
  std::vector<std::string> lines = {"ee1 1 0 0 1",        ".sin ee1 0 50 0 0", "ee2 3 0 0 1",
                                    ".sin ee2 0 100 0 0", "rr1 1 2 0 1000",    "cc1 2 0 0 1e-6",
                                    "rr2 3 0 0 1000"};
  ASSERT_TRUE(Load(engine, lines));
  engine.SetCondition(Dc());
  ASSERT_TRUE(engine.Solve());
  engine.SetCondition({1e-4, 1e-4, 200, 0.01, -1.0});
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(engine.Solve());
  AnalysisResultView view;
  engine.GetResult(view);
  const double clock1 = view.Source[0].RunTime;
  const double clock2 = view.Source[1].RunTime;
  const ElementState capacitor = view.ElementStates[3];
  ASSERT_GT(clock1, 0.0);
  ASSERT_NE(capacitor.Slot[2], 0.0);

  ASSERT_TRUE(Load(engine, lines));
  engine.GetResult(view);
  EXPECT_EQ(view.Source[0].RunTime, clock1);
  EXPECT_EQ(view.Source[1].RunTime, clock2);
  EXPECT_EQ(view.ElementStates[3].Slot, capacitor.Slot);
  EXPECT_EQ(view.ElementStates[3].Carried, 1);

  lines[3] = ".sin ee2 0 200 0 0";
  ASSERT_TRUE(Load(engine, lines));
  engine.GetResult(view);
  EXPECT_EQ(view.Source[0].RunTime, clock1);
  EXPECT_EQ(view.Source[1].RunTime, 0.0);
  EXPECT_EQ(view.Source[1].CycleTime, 0.0);
}

TEST(TrnAnalysisTest, EveryOpAmpOfMoreThanTwentyKeepsItsOwnModel) {
  // Each op-amp amplifies 1 mV open loop with a gain of its own.
  test::TestEngineHost host;
  std::vector<std::string> lines = {"ev1 1 0 0 0.001"};
  for (int d = 1; d <= 21; ++d) {
    host.params.Set(d, MakeRecord<OpAmpParamRecord>(
                           3, {1000.0 + 10 * d, 0, 0, 0, -1, 0, 1.5, 1.5, -1, -1, -1, -1}));
    lines.push_back("bb" + std::to_string(d) + " 0 1 " + std::to_string(d + 1) + " -5 -5 0 1");
  }
  TrnAnalysis engine(host);
  ASSERT_TRUE(Load(engine, lines));
  engine.SetCondition(Dc());
  ASSERT_TRUE(engine.Solve());
  AnalysisResultView view;
  engine.GetResult(view);
  for (int d = 1; d <= 21; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(view.OpAmp[d].Model[OpAmpParam::GAIN], 1000.0 + 10 * d);
    EXPECT_NEAR(view.V(d + 1), (1000.0 + 10 * d) * 0.001, 1e-6);
  }
}

}  // namespace
}  // namespace zb
