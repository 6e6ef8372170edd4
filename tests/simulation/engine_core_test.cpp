#include "simulation/engine_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "device_test_rig.h"
#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/stamp_context.h"
#include "test_engine_host.h"

namespace zb {
namespace {

// A stand-in nonlinear element: a 1-ohm resistor that reports a fixed change
// and remembers the homotopy factor it was given.
double g_reported_change = 0.0;
double g_seen_homotopy = 0.0;
void StampFakeNonlinear(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  ctx.AddConductance(e.Nodes[0], e.Nodes[1], 1.0);
  ctx.ReportChange(g_reported_change);
  g_seen_homotopy = ctx.HomotopyFactor;
}
void StampNotANumber(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  ctx.G[e.Nodes[0]][e.Nodes[0]] += std::numeric_limits<double>::quiet_NaN();
}

// A node whose current changes sign every iteration: its voltage never
// stands, with or without gmin or scaled sources. It remembers the least
// share of the sources it was stamped with.
double g_least_source_scale = 1.0;
void StampFlipping(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  g_least_source_scale = std::min(g_least_source_scale, ctx.SourceScale);
  ctx.G[e.Nodes[0]][e.Nodes[0]] += 1.0;
  ctx.Rhs[e.Nodes[0]] += ctx.Iteration % 2 ? 1.0 : -1.0;
  ctx.ReportChange(1.0);
}

// Stamps nothing, but is not known to be linear: the engine iterates a
// circuit holding one as it would any nonlinear circuit.
void StampNothing(StampContext&, ElementTable&, int) {}

// Records the iterate its first iteration of a solve linearises at, the
// last one stamped and by node.
double g_first_iterate = 0.0;
double g_first_iterates[8] = {};
void StampRecordFirstIterate(StampContext& ctx, ElementTable& table, int k) {
  if (ctx.Iteration != 0) return;
  const int node = table.Records[k].Nodes[0];
  g_first_iterate = ctx.LastIterate[node];
  if (node >= 0 && node < 8) g_first_iterates[node] = g_first_iterate;
}

class EngineCoreTest : public ::testing::Test {
 protected:
  EngineCoreTest() {
    // The delays' rows without their routine: the core's own sequencing of
    // sampled blocks shows alone.
    RegisterAllElementRoutines(dispatch_);
    dispatch_.Register('m', 'l', nullptr);
    dispatch_.Register('x', 0, &StampFakeNonlinear);
    dispatch_.Register('y', 0, &StampNotANumber);
    dispatch_.Register('w', 0, &StampFlipping);
    dispatch_.Register('z', 0, &StampNothing);
    dispatch_.Register('v', 0, &StampRecordFirstIterate);
  }
  const ParseOutcome& Build(EngineCore& engine, std::vector<std::string> lines,
                            BuildMode mode = BuildMode::kFreshStart) {
    lines_ = std::move(lines);
    views_.assign(lines_.begin(), lines_.end());
    return engine.Build({views_, {}}, mode);
  }

  test::TestEngineHost host_;
  ElementDispatch dispatch_;
  std::vector<std::string> lines_;
  std::vector<std::string_view> views_;
};

// A 5 V step from a pulse generator: 0 at the operating point, 5 V from the
// first time step on.
const char* kStepSource[] = {"ee1 1 0 0 5", ".pulse ee1 0 1 0 0"};

TEST_F(EngineCoreTest, RcChargeFollowsBackwardEuler) {
  EngineCore engine(EnginePolicy::Continuous(), dispatch_, host_);
  const double r = 1000.0, c = 1e-6, h = 1e-4, v = 5.0;
  Build(engine, {kStepSource[0], kStepSource[1], "rr1 1 2 0 1000", "cc1 2 0 0 1e-6"});
  OperatingPointSchedule schedule;
  schedule.FreshStart();
  ASSERT_EQ(engine.SolveContinuous(kDcStep, h, schedule), SolveStatus::kConverged);
  EXPECT_EQ(engine.PrevStep()[2], 0.0);
  EXPECT_EQ(schedule.IterationBudget, 500);
  EXPECT_EQ(engine.SourceMarker, -1.0);

  double expected = 0.0;
  for (int step = 1; step <= 40; ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(engine.SolveContinuous(h, h, schedule), SolveStatus::kConverged);
    // C (v' - v) / h = (V - v') / R
    expected = (expected + h * v / (r * c)) / (1.0 + h / (r * c));
    EXPECT_NEAR(engine.PrevStep()[2], expected, 1e-9 * expected);
  }
}

TEST_F(EngineCoreTest, LrCurrentFollowsBackwardEuler) {
  EngineCore engine(EnginePolicy::Continuous(), dispatch_, host_);
  const double r = 10.0, l = 1e-3, h = 2e-5, v = 5.0;
  const auto& out =
      Build(engine, {kStepSource[0], kStepSource[1], "rr1 1 2 0 10", "ll1 2 0 0 1e-3"});
  ASSERT_EQ(out.Order, 4);  // nodes 1, 2; source branch 3; coil branch 4
  OperatingPointSchedule schedule;
  schedule.FreshStart();
  ASSERT_EQ(engine.SolveContinuous(kDcStep, h, schedule), SolveStatus::kConverged);
  double expected = 0.0;  // current from node 2 through the coil to ground
  for (int step = 1; step <= 40; ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(engine.SolveContinuous(h, h, schedule), SolveStatus::kConverged);
    // L (i' - i) / h = V - R i'
    expected = (expected + h * v / l) / (1.0 + h * r / l);
    // The branch unknown is the current from the coil's second node to its first.
    EXPECT_NEAR(-engine.PrevStep()[4], expected, 1e-9 * expected);
    EXPECT_NEAR(engine.PrevStep()[2], v - r * expected, 1e-9 * v);
  }
}

// A circuit of linear elements takes one solve per step, and its solution is
// bit for bit the one the full iteration reaches: the same circuit with an
// element that only makes it count as nonlinear runs beside it. Steps of
// 1 ms / 19 land the 1 kHz sine just short of whole periods, where its time
// wraps twice.
TEST_F(EngineCoreTest, LinearCircuitsTakeOneSolvePerStepWithTheIteratedResult) {
  const std::vector<std::string> lines = {
      "ee1 1 0 0 2",    ".sin ee1 0 1000 0 0.5", "rr1 1 2 0 100", "cc1 2 0 0 1e-6",
      "ll1 2 3 0 1e-3", "rr2 3 0 0 50",          "ee2 4 0 0 1",   ".pulse ee2 1e-4 2e-4 5e-4 0",
      "rr3 4 5 0 1000", "cc2 5 0 0 1e-7",        "ii1 5 0 0 1e-4"};
  std::vector<std::string> iterated = lines;
  iterated.push_back("zz1 1 0 0 0");
  const double h = 1e-3 / 19.0;
  for (const EnginePolicy& policy : {EnginePolicy::Continuous(), EnginePolicy::Transient()}) {
    SCOPED_TRACE(static_cast<int>(policy.Kind));
    EngineCore linear(policy, dispatch_, host_);
    EngineCore reference(policy, dispatch_, host_);
    std::vector<std::string> keep_lines[2] = {lines, iterated};
    std::vector<std::string_view> views[2];
    EngineCore* engines[2] = {&linear, &reference};
    OperatingPointSchedule schedules[2];
    for (int i = 0; i < 2; ++i) {
      views[i].assign(keep_lines[i].begin(), keep_lines[i].end());
      engines[i]->Build({views[i], {}}, BuildMode::kFreshStart);
      schedules[i].FreshStart();
    }
    ASSERT_TRUE(linear.IsLinear());
    ASSERT_FALSE(reference.IsLinear());
    const ConvergenceTable table = ConvergenceTable::Defaults();
    for (int step = 0; step <= 200; ++step) {
      SCOPED_TRACE(step);
      const double step_h = step == 0 ? kDcStep : h;
      int64_t solves[2];
      for (int i = 0; i < 2; ++i) {
        const auto& stats = engines[i]->Solver().Stats();
        const int64_t before = stats.Factorisations + stats.Reuses;
        if (policy.Kind == EngineKind::kContinuous) {
          ASSERT_EQ(engines[i]->SolveContinuous(step_h, h, schedules[i]), SolveStatus::kConverged);
        } else {
          ASSERT_TRUE(engines[i]->SolveWithTable(step_h, h, table));
          if (step == 0) engines[i]->SourceMarker = -1.0;
        }
        solves[i] = stats.Factorisations + stats.Reuses - before;
      }
      EXPECT_EQ(solves[0], 1);
      EXPECT_GE(solves[1], 2);
      for (int n = 1; n <= linear.Order(); ++n) {
        ASSERT_EQ(linear.PrevStep()[n], reference.PrevStep()[n]) << "unknown " << n;
      }
    }
  }
}

// After two accepted points a time step's first iteration linearises at the
// straight line through them, scaled to its own step; a step solved again
// without an accepted point in between goes on from its last iterate.
TEST_F(EngineCoreTest, FirstIterateOfAStepExtrapolatesTheLastTwoPoints) {
  EngineCore engine(EnginePolicy::Transient(), dispatch_, host_);
  // A source that ramps by 1 V a second across a resistor.
  Build(engine, {"ee1 1 0 0 1", ".rmpu ee1 0 1 0 0", "rr1 1 0 0 1", "vv1 1 0 0 0"});
  IterationInputs in;
  in.H = 0.1;
  engine.SourceMarker = -1.0;
  auto solve_once = [&] {
    engine.IterationCount = 0;
    engine.Iterate(in);
  };
  solve_once();  // t = 0: the restart marker sets the clocks to 0
  engine.AcceptSolution();
  solve_once();  // t = 0.1, from the one point known
  EXPECT_EQ(g_first_iterate, 0.0);
  engine.AcceptSolution();
  in.H = 0.05;
  solve_once();  // t = 0.15: 0.1 + 0.05 / 0.1 * (0.1 - 0)
  EXPECT_DOUBLE_EQ(g_first_iterate, 0.15);
  const double last = engine.LastIterate()[1];
  solve_once();  // the same step again
  EXPECT_EQ(g_first_iterate, last);
  // A cleared solution forgets the line.
  engine.AcceptSolution();
  engine.ClearSolution();
  solve_once();
  EXPECT_EQ(g_first_iterate, 0.0);
}

// After four points at one step the first iterate of a node that bends
// evenly continues its parabola (3 p0 - 3 p1 + p2), a transistor's terminal
// as any other; a node whose bend changed (a corner), or a step of another
// length, continues the straight line.
TEST_F(EngineCoreTest, FirstIterateFollowsAParabolaWhereTheNodeBendsEvenly) {
  const double h = 1e-5;
  // Node 1 follows a 1 kHz sine, node 2 a triangle whose top is at 3 h.
  auto sine = [h](int step) { return std::sin(2.0 * std::numbers::pi * 1000.0 * step * h); };
  const double triangle[] = {0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0, 2.0 / 3.0};
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    double fifth_h;
    bool parabola;
  } const cases[] = {
      {"one step all along", {}, h, true},
      {"a transistor at the sine", {"qn1 1 0 3 0 0", "rr3 3 0 0 1000"}, h, true},
      {"a shorter step", {}, h / 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineCore engine(EnginePolicy::Transient(), dispatch_, host_);
    std::vector<std::string> lines = {
        "ee1 1 0 0 1", ".sin ee1 0 1000 0 0",     "rr1 1 0 0 1", "vv1 1 0 0 0",
        "ee2 2 0 0 1", ".tria ee2 3e-5 3e-5 0 0", "rr2 2 0 0 1", "vv2 2 0 0 0"};
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    Build(engine, lines);
    IterationInputs in;
    in.H = h;
    engine.SourceMarker = -1.0;
    for (int step = 0; step <= 4; ++step) {  // t = 0 (the restart) to 4 h
      engine.IterationCount = 0;
      engine.Iterate(in);
      engine.AcceptSolution();
    }
    ASSERT_NEAR(engine.PrevStep()[2], triangle[4], 1e-12);
    in.H = c.fifth_h;
    engine.IterationCount = 0;
    engine.Iterate(in);
    const double ratio = c.fifth_h / h;
    const double line = sine(4) + ratio * (sine(4) - sine(3));
    const double parabola = 3.0 * sine(4) - 3.0 * sine(3) + sine(2);
    EXPECT_NEAR(g_first_iterates[1], c.parabola ? parabola : line, 1e-12);
    // The triangle bent at its top: the line, never the parabola.
    EXPECT_NEAR(g_first_iterates[2], triangle[4] + ratio * (triangle[4] - triangle[3]), 1e-12);
  }
  // The two forecasts differ by far more than the tolerances above.
  ASSERT_GT(std::abs((3.0 * sine(4) - 3.0 * sine(3) + sine(2)) - (2.0 * sine(4) - sine(3))), 1e-4);
}

// The early end takes only a change the solve's own rule would take at its
// earliest iteration: 1e-7 on the fixed ladders, 1e-8 on the dialogs' and
// the analyser's tables, a first rung's tolerance where it falls due by the
// third iteration.
TEST_F(EngineCoreTest, SecondIterationEndsAStepOnlyWithinTheCallersTolerance) {
  const ConvergenceTable dialogs = ConvergenceTable::FromCondition(500, 0.01);
  const ConvergenceTable early_rung = ConvergenceTable::FromCondition(60, 0.01);  // I[0] = 3
  struct Case {
    int c;
    double delta;
    bool settled;
    bool ladder, table, rung;
  } const cases[] = {
      {2, 9.9e-9, true, true, true, true},  {2, 9.9e-8, true, true, false, true},
      {2, 1e-7, true, false, false, false}, {2, 0.0, false, false, false, false},
      {1, 0.0, true, false, false, false},  {3, 0.0, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    SCOPED_TRACE(c.delta);
    for (LadderKind kind : {LadderKind::kContinuous, LadderKind::kOscilloscope}) {
      EXPECT_EQ(ConvergedAtSecondIteration(c.c, c.delta, c.settled, kind), c.ladder);
    }
    EXPECT_EQ(ConvergedAtSecondIteration(c.c, c.delta, c.settled, dialogs), c.table);
    EXPECT_EQ(ConvergedAtSecondIteration(c.c, c.delta, c.settled, early_rung), c.rung);
  }
}

// Three common-emitter stages driven into saturation and cut-off in turn
// by a 2 V sine, coupled by capacitors, each collector loaded by 100 pF:
// every edge switches the chain within a step.
std::vector<std::string> SaturatingChain() {
  std::vector<std::string> lines = {"ev1 1 0 0 12", "ee1 2 0 0 2", ".sin ee1 0 1000 0 0"};
  int prev = 2;
  for (int s = 0; s < 3; ++s) {
    const std::string b = std::to_string(3 + 3 * s), c = std::to_string(4 + 3 * s),
                      e = std::to_string(5 + 3 * s), n = std::to_string(s + 1);
    for (const std::string& line :
         {"cc" + n + " " + std::to_string(prev) + " " + b + " 0 1e-6",
          "rr" + n + "1 1 " + b + " 0 100000", "rr" + n + "2 " + b + " 0 0 22000",
          "rr" + n + "3 1 " + c + " 0 4700", "rr" + n + "4 " + e + " 0 0 1000",
          "qn" + n + " " + b + " " + c + " " + e + " 0 0", "cc" + n + "b " + b + " " + c + " 0 0",
          "cc" + n + "e " + b + " " + e + " 0 0", "cc" + n + "c " + c + " 0 0 0",
          "cc" + n + "l " + c + " 0 0 1e-10"}) {
      lines.push_back(line);
    }
    prev = 4 + 3 * s;
  }
  return lines;
}

// A time step that ends at its second iteration reads as the whole ladder
// of its table reads it, also where a report lags a solve behind (the
// op-amp's: how far its output moved) or elements relax instead of being
// linearised, and at the edges of a switching chain (each edge on the same
// step at the same level). Each circuit runs with and without the early
// end. The follower rests at 5 V, where the node test lets the first
// millivolts of its slewing pass.
TEST(EarlyEnd, AgreesWithTheWholeLadder) {
  struct Circuit {
    const char* what;
    std::vector<std::string> lines;
    double h = 2e-6;
  } const circuits[] = {
      {"op-amp follower slewing after a step",
       {"ee1 1 0 0 1", ".pulse ee1 1e-4 3e-4 6e-4 5", "bb1 2 1 2 -5 -5 0 10000",
        "rr1 2 0 0 10000"}},
      {"squarer in a loop with a diode",
       {"ee1 1 0 0 2", ".sin ee1 0 5000 0 0", "rr1 1 2 0 1000", "dd1 2 0 0 1", "mm1 2 2 3 0 0",
        "rr2 3 2 0 2000", "cc1 2 0 0 1e-9"}},
      {"inverter chain on a sine",
       {"ee1 1 0 0 2.5", ".sin ee1 0 5000 0 2.5", "mn1 1 2 0 0", "mn2 2 3 0 0", "mn3 3 4 0 0",
        "mn4 4 5 0 0", "rr1 5 0 0 1000", "rr2 2 0 0 1e6", "rr3 3 0 0 1e6", "rr4 4 0 0 1e6"}},
      {"D flip-flop clocked by a sine",
       {"ee1 7 0 0 2.5", ".sin ee1 0 5000 0 2.5", "ee2 1 0 0 2.5", ".sin ee2 0 1300 0 2.5",
        "mt1 1 7 -2 -2 5 6 -2 2 0", "rr1 5 8 0 1000", "cc1 8 0 0 1e-8", "rr2 6 0 0 1e9"}},
      {"saturating common-emitter chain", SaturatingChain(), 1e-5},
  };
  for (const Circuit& c : circuits) {
    SCOPED_TRACE(c.what);
    test::DeviceRig rigs[2];
    for (int early = 0; early < 2; ++early) {
      test::DeviceRig& rig = rigs[early];
      // 0.05 V/us: at 2 us steps the op-amp nears its target 1 mV an iteration.
      rig.Model(1, test::MakeRecord<OpAmpParamRecord>(
                       3, {10000.0, 0.0, 0.0, 0.0, -1.0, 0.0, 1.5, 1.5, 0.05, -1.0, -1.0, -1.0}));
      rig.Model(1, test::MakeRecord<LogicParamRecord>(0, {0.0, 5.0, 2.5, 100.0, 0.01}));
      rig.Model(1, test::MakeRecord<DiodeParamRecord>(
                       0, {1e-14, 1.0, 0.0, 0.0, 1.0, 0.5, 0.5, 0.0, 100.0, 1e-10}));
      for (int q = 1; q <= 3; ++q) {
        rig.Model(q, test::MakeRecord<TransistorParamRecord>(
                         1, {1e-14, 0.0, 0.0, 180.0, 1.0,  0.0,  4.0,  1.0,  0.0, 0.0, 0.0,
                             0.0,   0.0, 0.0, 0.0,   0.75, 0.75, 0.33, 0.33, 0.5, 0.0, 0.0}));
      }
      rig.Core().EarlyEnd = early == 1;
      ASSERT_TRUE(rig.Build(c.lines));
      ASSERT_TRUE(rig.SolveDc());
    }
    double worst = 0.0;
    for (int step = 0; step < 400; ++step) {
      ASSERT_TRUE(rigs[0].Step(c.h));
      ASSERT_TRUE(rigs[1].Step(c.h));
      for (int n = 1; n <= rigs[0].Core().Order(); ++n) {
        worst = std::max(worst, std::abs(rigs[1].V(n) - rigs[0].V(n)));
      }
    }
    EXPECT_LT(worst, 1e-6);
  }
}

TEST_F(EngineCoreTest, FixedLaddersAtTheirEdges) {
  struct Case {
    int c;
    double delta;
    bool continuous, scope;
  };
  const Case cases[] = {
      {2, 0.0, false, false},   {3, 9.9e-8, true, true},   {3, 1e-7, false, false},
      {10, 5e-7, false, false}, {11, 5e-7, true, true},    {20, 5e-6, false, false},
      {21, 5e-6, true, true},   {31, 5e-5, true, true},    {41, 5e-4, true, true},
      {50, 5e-3, false, false}, {51, 5e-3, true, true},    {100, 0.05, false, false},
      {101, 0.05, true, false}, {101, 0.1, false, false},  {200, 0.05, true, false},
      {201, 0.05, true, true},  {1000, 0.2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    SCOPED_TRACE(c.delta);
    EXPECT_EQ(ContinuousLadderConverged(c.c, c.delta), c.continuous);
    EXPECT_EQ(OscilloscopeLadderConverged(c.c, c.delta), c.scope);
  }
}

TEST_F(EngineCoreTest, TableLadderAndSolveConditions) {
  const ConvergenceTable defaults = ConvergenceTable::Defaults();
  struct Case {
    int c;
    double delta;
    LadderVerdict verdict;
  };
  const Case cases[] = {
      {2, 0.0, LadderVerdict::kIterate},    {3, 5e-9, LadderVerdict::kConverged},
      {29, 5e-6, LadderVerdict::kIterate},  {30, 5e-6, LadderVerdict::kConverged},
      {199, 0.05, LadderVerdict::kIterate}, {200, 0.05, LadderVerdict::kConverged},
      {299, 0.2, LadderVerdict::kIterate},  {300, 0.2, LadderVerdict::kFailed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(TableLadder(c.c, c.delta, defaults), c.verdict);
  }

  struct Condition {
    int n;
    double jmax;
    std::array<int, 6> i;
    std::array<double, 6> j;
  };
  const Condition conditions[] = {
      {200, 0.01, {10, 30, 60, 100, 150, 200}, {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 0.01}},
      {500, 0.1, {25, 75, 150, 250, 375, 500}, {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 0.1}},
      {7, 5e-6, {0, 0, 1, 2, 3, 7}, {1e-7, 1e-6, 1e-6, 1e-6, 1e-6, 5e-6}},
  };
  for (const Condition& c : conditions) {
    SCOPED_TRACE(c.n);
    const ConvergenceTable t = ConvergenceTable::FromCondition(c.n, c.jmax);
    EXPECT_EQ(t.I, c.i);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(t.J[k], c.j[k]);
  }
}

TEST_F(EngineCoreTest, OperatingPointAttemptsGoOnAndACallRunsItsShareOfIterations) {
  EngineCore engine(EnginePolicy::Continuous(), dispatch_, host_);
  Build(engine, {"xx1 1 0 0 1", "rr1 1 0 0 1"});
  g_reported_change = 0.2;  // never meets the ladder
  OperatingPointSchedule schedule;
  schedule.FreshStart();
  // A small circuit's call runs every attempt: factors 1, 0.1, 0.01, 0.001
  // with budgets 100, 100, 100, 400, one after another, and the last is
  // accepted.
  const auto& stats = engine.Solver().Stats();
  EXPECT_EQ(engine.SolveContinuous(kDcStep, 0.1, schedule), SolveStatus::kConverged);
  EXPECT_EQ(stats.Factorisations + stats.Reuses, 700);
  EXPECT_DOUBLE_EQ(g_seen_homotopy, 0.001);
  EXPECT_EQ(schedule.IterationBudget, 1000);
  EXPECT_EQ(engine.SourceMarker, -1.0);

  // In the transient phase a change of 0.05 is accepted by the last rung at
  // iteration 101, in the same call.
  g_reported_change = 0.05;
  schedule.IterationBudget = 500;
  EXPECT_EQ(engine.SolveContinuous(0.1, 0.1, schedule), SolveStatus::kConverged);
  EXPECT_EQ(stats.Factorisations + stats.Reuses, 801);

  // The largest circuit the analysis takes pauses after 100 iterations and
  // goes on at the next call with the same count.
  std::vector<std::string> large = {"xx1 1 0 0 1"};
  for (int node = 1; node < kMaxUnknowns - 1; ++node) {
    large.push_back("rr" + std::to_string(node) + " " + std::to_string(node) + " " +
                    std::to_string(node + 1) + " 0 1");
  }
  Build(engine, large);
  ASSERT_EQ(engine.Order(), kMaxUnknowns - 1);
  EXPECT_EQ(ContinuousCallIterations(engine.Order()), 100);
  EXPECT_EQ(engine.SolveContinuous(0.1, 0.1, schedule), SolveStatus::kPaused);
  EXPECT_EQ(engine.IterationCount, 100);
  EXPECT_EQ(engine.SolveContinuous(0.1, 0.1, schedule), SolveStatus::kConverged);
  EXPECT_EQ(engine.IterationCount, 0);
  EXPECT_EQ(ContinuousCallIterations(9), 3000);

  // With no change at all the earliest convergence is after the third iteration.
  g_reported_change = 0.0;
  int iterations = 0;
  IterationInputs in;
  in.H = 0.1;
  do {
    engine.Iterate(in);
    ++iterations;
  } while (!ContinuousLadderConverged(engine.IterationCount, engine.MaxChange));
  EXPECT_EQ(iterations, 3);
}

TEST_F(EngineCoreTest, OperatingPointGivenUpAfterGminAndSourceSteppingStartsFromRest) {
  // The last factor's attempt ends with the voltage still moving: gmin
  // stepping, then source stepping; when both fail the transient phase begins from zero, not from
  // the last iterate.
  EngineCore engine(EnginePolicy::Continuous(), dispatch_, host_);
  Build(engine, {"ww1 1 0 0 1", "rr1 1 2 0 1", "ii1 0 2 0 1"});
  OperatingPointSchedule schedule;
  schedule.FreshStart();
  int calls = 0;
  g_least_source_scale = 1.0;
  while (!schedule.InTransientPhase() && calls < 1000) {
    ++calls;
    engine.SolveContinuous(kDcStep, 0.1, schedule);
  }
  EXPECT_LT(g_least_source_scale, 1.0);  // the sources were stepped
  EXPECT_TRUE(schedule.Aids.Failed);
  EXPECT_EQ(schedule.IterationBudget, 1000);
  EXPECT_EQ(engine.SourceMarker, -1.0);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(engine.PrevStep()[i], 0.0);
    EXPECT_EQ(engine.Solution()[i], 0.0);
  }
}

TEST(OperatingPointAidsTest, GminFallsByDecadesThenSourcesRise) {
  OperatingPointAids aids;
  aids.Begin();
  std::vector<double> gmins;
  while (aids.Current == OperatingPointAids::Stage::kGminStepping) {
    gmins.push_back(aids.Gmin);
    if (aids.OnStageConverged()) break;
  }
  ASSERT_EQ(gmins.size(), 12u);  // 1e-2 ... 1e-12, then none
  EXPECT_DOUBLE_EQ(gmins[0], 1e-2);
  EXPECT_NEAR(gmins[10], 1e-12, 1e-24);
  EXPECT_EQ(gmins[11], 0.0);
  EXPECT_FALSE(aids.Active());

  // A failed gmin stage hands over to source stepping from zero; a failed
  // source stage halves the step from the last good factor.
  aids.Begin();
  bool from_zero = false;
  EXPECT_FALSE(aids.OnStageFailed(from_zero));
  EXPECT_TRUE(from_zero);
  EXPECT_EQ(aids.SourceFactor, 0.0);
  EXPECT_FALSE(aids.OnStageConverged());
  EXPECT_DOUBLE_EQ(aids.SourceFactor, 0.2);
  EXPECT_FALSE(aids.OnStageFailed(from_zero));
  EXPECT_FALSE(from_zero);
  EXPECT_DOUBLE_EQ(aids.SourceFactor, 0.1);
  while (!aids.OnStageFailed(from_zero)) {
  }
  EXPECT_TRUE(aids.Failed);
  EXPECT_EQ(aids.SourceFactor, 1.0);
}

TEST(ScopeNewtonScheduleTest, OperatingPointBudgets) {
  ScopeNewtonSchedule s;
  s.Restart();
  using O = ScopeNewtonSchedule::Outcome;
  struct Attempt {
    int budget;
    O outcome;
  };
  // Budgets 200, 400, 400, 400; the fourth attempt is accepted.
  const Attempt attempts[] = {
      {200, O::kNextAttempt}, {400, O::kNextAttempt}, {400, O::kNextAttempt}, {400, O::kAccept}};
  for (const Attempt& a : attempts) {
    EXPECT_EQ(s.IterationBudget, a.budget);
    EXPECT_EQ(s.OnOperatingPointExhausted(), a.outcome);
  }
  EXPECT_TRUE(s.InTransientPhase());
}

TEST_F(EngineCoreTest, TableSolveReportsFailureAndKeepsTheSolution) {
  EngineCore engine(EnginePolicy::Transient(), dispatch_, host_);
  Build(engine, {"xx1 1 0 0 1", "ii1 1 0 0 2"}, BuildMode::kCarriedOver);
  g_reported_change = 0.2;
  EXPECT_FALSE(engine.SolveWithTable(kDcStep, kDcStep, ConvergenceTable::Defaults()));
  EXPECT_DOUBLE_EQ(engine.PrevStep()[1], 2.0);  // 2 A into 1 ohm
  g_reported_change = 5e-6;
  EXPECT_TRUE(engine.SolveWithTable(kDcStep, kDcStep, ConvergenceTable::Defaults()));
}

TEST_F(EngineCoreTest, NotANumberInTheSolutionBecomesZeroAndIterationGoesOn) {
  EngineCore engine(EnginePolicy::Continuous(), dispatch_, host_);
  Build(engine, {"yy1 1 0 0 1", "rr1 1 0 0 1", "rr2 1 2 0 1", "rr3 2 0 0 1"});
  IterationInputs in;
  engine.Iterate(in);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(engine.Solution()[i], 0.0);
    EXPECT_EQ(engine.LastIterate()[i], 0.0);
  }
  engine.Iterate(in);
  EXPECT_EQ(engine.IterationCount, 2);
}

TEST_F(EngineCoreTest, DelayTakesTheMastersClockAtEachStepStart) {
  host_.AddPart("ml1", "1k", 1);
  host_.AddPart("ml2", "1k 3");
  EngineCore engine(EnginePolicy::Continuous(), dispatch_, host_);
  const auto& out = Build(engine, {"ml1 1 2 1 1000", "ml2 3 4 -2 0 0 1000"});
  ASSERT_EQ(out.SamplingMaster, 0);
  ElementTable& t = engine.Table();
  ASSERT_EQ(t.Records[1].Nodes[9], 0);
  t.State[0].Slot[3] = 0.7;
  IterationInputs in;
  engine.Iterate(in);  // the operating point copies nothing
  EXPECT_EQ(t.State[1].Slot[3], 0.0);
  engine.IterationCount = 0;
  in.H = 1e-3;
  engine.Iterate(in);
  EXPECT_EQ(t.State[1].Slot[3], 0.7);
}

TEST_F(EngineCoreTest, CarriedOverBuildKeepsStatesByName) {
  EngineCore engine(EnginePolicy::Continuous(), dispatch_, host_);
  Build(engine, {"cc1 1 0 0 1e-6", "cc2 1 0 0 1e-6"});
  engine.Table().State[1].Slot[0] = 4.0;
  // cc2 moves to index 0 and a new element takes index 1.
  Build(engine, {"cc2 1 0 0 1e-6", "cc3 1 0 0 1e-6"}, BuildMode::kCarriedOver);
  EXPECT_EQ(engine.Table().State[0].Slot[0], 4.0);
  EXPECT_EQ(engine.Table().State[0].Carried, 1);
  EXPECT_EQ(engine.Table().State[1].Slot[0], 0.0);
  EXPECT_EQ(engine.Table().State[1].Carried, 0);
  Build(engine, {"cc2 1 0 0 1e-6"}, BuildMode::kFreshStart);
  EXPECT_EQ(engine.Table().State[0].Slot[0], 0.0);
}

}  // namespace
}  // namespace zb
