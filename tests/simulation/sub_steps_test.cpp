// A time step that does not converge at its length, taken again from its
// start in shorter steps: what each shorter step starts from, the times its
// sources take, the clocks of the sampled parts, and the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine_steps.h"
#include "model/part_param_defaults.h"
#include "simulation/device_models.h"
#include "simulation/engine_core.h"
#include "simulation/stamp_context.h"
#include "test_engine_host.h"

namespace zb {
namespace {

// A 1 kohm conductance that reports a change its solve cannot settle while
// told to: at a whole step, or at every step.
bool g_refuse_whole_steps = false;
bool g_refuse_every_step = false;
void StampRefusing(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  ctx.AddConductance(e.Nodes[0], e.Nodes[1], 1e-3);
  if (g_refuse_every_step || (g_refuse_whole_steps && !ctx.SubStep)) ctx.ForceIteration();
}

// Each time point as its first iteration saw it: its step, how far into the
// whole step it ends, and the value of the source stamped before it.
struct TimePoint {
  double h;
  double fraction;
  bool sub_step;
  double source;
};
std::vector<TimePoint> g_time_points;
void StampRecordingTimePoints(StampContext& ctx, ElementTable& table, int) {
  if (ctx.Iteration == 0 && !ctx.IsDcPoint()) {
    g_time_points.push_back({ctx.H, ctx.StepFraction, ctx.SubStep, table.Source[0].SourceValue});
  }
}

class SubStepsTest : public ::testing::Test {
 protected:
  SubStepsTest() {
    RegisterAllElementRoutines(dispatch_);
    dispatch_.Register('x', 0, &StampRefusing);
    dispatch_.Register('v', 0, &StampRecordingTimePoints);
    host_.AddPart("ml1", "1k", 1);
    OpAmpParamRecord op_amp = NewOpAmpParams();
    op_amp[OpAmpParam::F2] = 1e5;
    op_amp[OpAmpParam::F3] = 1e6;
    host_.params.Set(1, op_amp);
    g_refuse_whole_steps = false;
    g_refuse_every_step = false;
    g_time_points.clear();
  }

  // A 1 kHz sine into an RC, the refusing conductance across the
  // capacitor, a sample-and-hold of 1 kHz on the sine, an op-amp following
  // the sine behind poles at 100 Hz, 100 kHz and 1 MHz, and the recorder.
  void Build(EngineCore& engine) {
    static const std::vector<std::string> lines = {
        "ee1 1 0 0 1",    ".sin ee1 0 1000 0 0", "rr1 1 2 0 1000", "cc1 2 0 0 1e-6",
        "xx1 2 0 0 1",    "ml1 1 3 1 1000",      "rr2 3 0 0 1000", "ba1 4 1 4 -5 -5 0 1e4",
        "rr3 4 0 0 1000", "vv1 1 0 0 0"};
    views_.assign(lines.begin(), lines.end());
    engine.Build({views_, {}}, BuildMode::kFreshStart);
  }
  void OperatingPoint(EngineCore& engine, OperatingPointSchedule& schedule) {
    schedule.FreshStart();
    while (!schedule.InTransientPhase()) engine.SolveContinuous(kDcStep, kStep, schedule);
  }
  static void Step(EngineCore& engine, OperatingPointSchedule& schedule, double h = kStep) {
    while (engine.SolveContinuous(h, h, schedule) == SolveStatus::kPaused) {
    }
  }

  static constexpr double kStep = 1e-4;
  ElementDispatch dispatch_;
  test::TestEngineHost host_;
  std::vector<std::string_view> views_;
};

TEST_F(SubStepsTest, AHardStepIsTakenAgainInHalvesFromItsStart) {
  // The same circuit three times: one that will refuse its fourth step at
  // its length, one that takes that step in two halves of its own, one that
  // takes it whole.
  EngineCore engine(EnginePolicy::Continuous(), dispatch_, host_);
  EngineCore halves(EnginePolicy::Continuous(), dispatch_, host_);
  EngineCore whole(EnginePolicy::Continuous(), dispatch_, host_);
  OperatingPointSchedule schedules[3];
  EngineCore* engines[3] = {&engine, &halves, &whole};
  for (int e = 0; e < 3; ++e) {
    Build(*engines[e]);
    OperatingPoint(*engines[e], schedules[e]);
    for (int i = 0; i < 3; ++i) Step(*engines[e], schedules[e], kStep);
  }
  EXPECT_EQ(engine.LastStep.SubSteps, 0);

  g_time_points.clear();
  g_refuse_whole_steps = true;
  Step(engine, schedules[0], kStep);
  g_refuse_whole_steps = false;
  EXPECT_EQ(engine.LastStep.SubSteps, 2);
  EXPECT_EQ(engine.LastStep.Halvings, 0);
  EXPECT_TRUE(engine.LastStep.Settled());
  // The whole step's attempt, then its two halves from its start: the
  // sources at the halves' ends, the last one the whole step's end.
  ASSERT_EQ(g_time_points.size(), 3u);
  EXPECT_FALSE(g_time_points[0].sub_step);
  const double t_start = 2 * kStep;  // the fourth step solves the source time 3h
  for (int half = 1; half <= 2; ++half) {
    const TimePoint& p = g_time_points[half];
    SCOPED_TRACE(half);
    EXPECT_TRUE(p.sub_step);
    EXPECT_EQ(p.h, kStep / 2);
    EXPECT_EQ(p.fraction, 0.5 * half);
    EXPECT_NEAR(p.source, std::sin(2 * std::numbers::pi * 1000 * (t_start + 0.5 * half * kStep)),
                1e-12);
  }
  EXPECT_EQ(g_time_points[2].source, g_time_points[0].source);

  // Where two plain half steps from the same point end.
  Step(halves, schedules[1], kStep / 2);
  Step(halves, schedules[1], kStep / 2);
  for (int node = 1; node <= 4; ++node) {
    EXPECT_NEAR(engine.PrevStep()[node], halves.PrevStep()[node], 1e-9) << node;
  }
  // The clocks went on by the whole step, once: the sampled part's and the
  // source's, which the next step finds as a whole step leaves them.
  Step(whole, schedules[2], kStep);
  const int hold = engine.Table().Find("ml1");
  EXPECT_EQ(engine.Table().State[hold].Slot[3], whole.Table().State[hold].Slot[3]);
  EXPECT_EQ(engine.Table().Source[0].RunTime, whole.Table().Source[0].RunTime);
  EXPECT_EQ(engine.Table().Source[0].CycleTime, whole.Table().Source[0].CycleTime);
  g_time_points.clear();
  Step(engine, schedules[0], kStep);
  Step(whole, schedules[2], kStep);
  ASSERT_EQ(g_time_points.size(), 2u);
  EXPECT_EQ(g_time_points[0].source, g_time_points[1].source);
}

// A step whose every shorter step fails is halved down to its floor and no
// further, in a bounded number of iterations, and is counted unconverged.
TEST_F(SubStepsTest, AStepThatNeverConvergesEndsAtTheFloorAndIsCounted) {
  for (const EngineKind kind : test::kEngineKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    EngineCore engine(EnginePolicy::Of(kind), dispatch_, host_);
    Build(engine);
    OperatingPointSchedule schedule;
    OperatingPoint(engine, schedule);
    g_refuse_every_step = true;
    const auto& stats = engine.Solver().Stats();
    const long long before = stats.Factorisations + stats.Reuses;
    const ConvergenceTable table = ConvergenceTable::Defaults();
    ScopeNewtonSchedule scope;
    scope.OnOperatingPointConverged();
    bool converged = true;
    switch (kind) {
      case EngineKind::kContinuous:
        Step(engine, schedule);
        converged = engine.LastStep.Settled();
        break;
      case EngineKind::kTransient:
        converged = engine.SolveWithTable(kStep, kStep, table);
        break;
      case EngineKind::kOscilloscope:
        engine.SolveOscilloscope(kStep, kStep, scope);
        converged = engine.LastStep.Settled();
        break;
    }
    g_refuse_every_step = false;
    EXPECT_FALSE(converged);
    const StepReport& r = engine.LastStep;
    EXPECT_GT(r.Unconverged, 0);
    EXPECT_LE(r.Iterations, SubStepIterationLimit(engine.Order()) + kSubStepIterations);
    EXPECT_EQ(r.Iterations, stats.Factorisations + stats.Reuses - before -
                                (kind == EngineKind::kTransient ? 300 : 500));
  }
}

}  // namespace
}  // namespace zb
