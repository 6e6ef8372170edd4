// The continuous analysis on the circuit model's netlist: when it runs, the
// time step and filter redesign, the operating point and the steps after it,
// rebuilds that restart or carry the states over, the too-large latch, the
// LED pass and the testers' notices.
#include "simulation/cir_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/part_param_defaults.h"
#include "model_netlist.h"
#include "never_settling_element.h"
#include "simulation/device_models.h"
#include "test_engine_host.h"

namespace zb {
namespace {

class QuietModelHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

// Records what the analysis does to the schematic; an LED's lit state is
// the variant word of its part, as the schematic keeps it.
class AnalysisHost : public test::TestEngineHost {
 public:
  struct Draw {
    int part;
    bool lit;
  };
  void DesignFilters(std::span<FilterState>, double rate, bool override_rate) override {
    if (override_rate) redesigns.push_back(rate);
  }
  int32_t PartVariant(int part) override {
    return part >= 0 && part < static_cast<int>(parts.size()) ? parts[part].variant : 0;
  }
  void DrawLedState(int part, double, bool lit) override {
    draws.push_back({part, lit});
    if (part >= 0 && part < static_cast<int>(parts.size())) parts[part].variant = lit ? 1 : 0;
  }
  void NotifyTesters() override { ++tester_notices; }

  std::vector<double> redesigns;
  std::vector<Draw> draws;
  int tester_notices = 0;
};

class CirAnalysisTest : public ::testing::Test {
 protected:
  CirAnalysisTest() : model_(model_host_), analysis_(model_, host_) {
    model_.AnalysisInterval = 200;
  }

  // A new netlist as the builder leaves it: each line's part is the host's
  // part of the line's element name.
  void SetNetlist(const std::vector<std::string>& lines) {
    test::SetModelNetlist(model_, lines, &host_);
  }
  double V(int node) const { return analysis_.NodeVoltages()[node]; }
  // An inductor's current from its first node to its second (its branch
  // unknown counts the other way).
  double InductorCurrent(std::string_view name) {
    const ElementTable& t = analysis_.Engine().Table();
    const int k = t.Find(name);
    return -V(static_cast<int>(t.State[k].Slot[ElementTable::kBranchSlot]));
  }

  QuietModelHost model_host_;
  CircuitModel model_;
  AnalysisHost host_;
  TCirAnalysis analysis_;
};

// A 5 V step at the first time step into R = 1k, C = 1u.
const std::vector<std::string> kRc = {"ee1 1 0 0 5", ".pulse ee1 0 1 0 0", "rr1 1 2 0 1000",
                                      "cc1 2 0 0 1e-6"};

TEST_F(CirAnalysisTest, StoppedOrManualIntervalChangesNothing) {
  const struct {
    int32_t interval;
    int32_t automatic;
  } cases[] = {{0, 1}, {200, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    model_.AnalysisInterval = c.interval;
    model_.AutoAnalysis = c.automatic;
    SetNetlist(kRc);
    analysis_.Step();
    EXPECT_EQ(model_.AnalysisResetBits, -1);
    EXPECT_EQ(analysis_.State, kAnalysisRebuild);
    EXPECT_EQ(analysis_.GenerationCopy, -1);
    EXPECT_EQ(analysis_.RebuildRequest, 1);
    EXPECT_EQ(analysis_.TimeStep, 0.0);
    EXPECT_TRUE(host_.redesigns.empty());
    EXPECT_EQ(host_.tester_notices, 0);
  }
}

TEST_F(CirAnalysisTest, TimeStepFollowsTheIntervalAndRedesignsOnlyOnChange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    int32_t interval;
    double preset;
    double step;
    std::vector<double> redesigns;
  } cases[] = {
      // 0.2 s is the step the filters were designed for at start.
      {"first step at 200 ms", 200, 0.0, 0.2, {}},
      {"first step at 50 ms", 50, 0.0, 0.05, {20.0}},
      {"a step of its own", 200, 0.01, 0.01, {100.0}},
      // A step from a file or typed in that is no positive finite number.
      {"negative", 500, -1.0, 0.5, {2.0}},
      {"not a number", 200, nan, 0.2, {}},
      {"infinite", 1000, inf, 1.0, {1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CircuitModel model(model_host_);
    AnalysisHost host;
    TCirAnalysis analysis(model, host);
    model.AnalysisInterval = c.interval;
    analysis.SetTimeStep(c.preset);
    analysis.Step();
    EXPECT_EQ(analysis.TimeStep, c.step);
    EXPECT_EQ(host.redesigns, c.redesigns);
    analysis.Step();
    EXPECT_EQ(host.redesigns, c.redesigns);
  }
}

TEST_F(CirAnalysisTest, RcChargeFollowsBackwardEuler) {
  model_.AnalysisInterval = 50;
  const double h = 1e-4, rc = 1e-3, v = 5.0;
  analysis_.SetTimeStep(h);
  SetNetlist(kRc);
  double expected = 0.0;
  for (int step = 1; step <= 40; ++step) {
    SCOPED_TRACE(step);
    // The first call finds the operating point and takes the first step.
    analysis_.Step();
    expected = (expected + h * v / rc) / (1.0 + h / rc);
    EXPECT_NEAR(V(2), expected, 1e-9 * expected);
    EXPECT_EQ(host_.tester_notices, step);
  }
  EXPECT_EQ(analysis_.State, kAnalysisReady);
  EXPECT_EQ(analysis_.Schedule.IterationBudget, kTransientBudget);
  EXPECT_EQ(model_.AnalysisResetBits & kCirAnalysisResetBit, 0);
  EXPECT_EQ(model_.AnalysisResetBits | kCirAnalysisResetBit, -1);  // the others' bits stay
  AnalysisResultView view;
  analysis_.GetBuffers(view);
  EXPECT_EQ(view.ElementCount, 3);
  EXPECT_EQ(view.NodeValues.data(), analysis_.NodeVoltages());
  EXPECT_EQ(view.Elements[2].NameText(), "cc1");
  EXPECT_EQ(view.ElementStates.data(), analysis_.Engine().Table().State.data());
}

TEST_F(CirAnalysisTest, EditKeepsCapacitorAndInductorStatesAndRestartBitsDoNot) {
  model_.AnalysisInterval = 50;
  const double h = 1e-4, rc = 1e-3, l = 0.1, r2 = 10.0;
  analysis_.SetTimeStep(h);
  SetNetlist({"ee1 1 0 0 5", ".pulse ee1 0 1 0 0", "rr1 1 2 0 1000", "cc1 2 0 0 1e-6",
              "rr2 1 3 0 10", "ll1 3 0 0 0.1"});
  for (int i = 0; i < 10; ++i) analysis_.Step();
  const double vc = V(2);
  const double il = InductorCurrent("ll1");
  ASSERT_GT(vc, 1.0);
  ASSERT_GT(il, 0.01);

  // An edit renumbers the nodes and adds a part: the capacitor's voltage and
  // the inductor's current go on from where they were.
  SetNetlist({"ee1 1 0 0 5", ".pulse ee1 0 1 0 0", "rr9 4 0 0 1000", "rr1 1 3 0 1000",
              "cc1 3 0 0 1e-6", "rr2 1 2 0 10", "ll1 2 0 0 0.1"});
  analysis_.Step();
  EXPECT_NEAR(V(3), (vc + h * 5.0 / rc) / (1.0 + h / rc), 1e-9);
  EXPECT_NEAR(InductorCurrent("ll1"), (il + h * 5.0 / l) / (1.0 + r2 * h / l), 1e-9);
  EXPECT_EQ(analysis_.Engine().Table().State[analysis_.Engine().Table().Find("cc1")].Carried, 1);

  // Reading a file restarts: from the operating point again.
  model_.AnalysisResetBits = -1;
  SetNetlist({"ee1 1 0 0 5", ".pulse ee1 0 1 0 0", "rr1 1 2 0 1000", "cc1 2 0 0 1e-6"});
  analysis_.Step();
  EXPECT_NEAR(V(2), (h * 5.0 / rc) / (1.0 + h / rc), 1e-9);
}

// Highest node 150 and 150 inductor branches: n = 300, one unknown too many.
std::vector<std::string> Unknowns(int inductors) {
  std::vector<std::string> lines;
  for (int n = 1; n < 150; ++n) {
    lines.push_back("rr" + std::to_string(n) + " " + std::to_string(n) + " " +
                    std::to_string(n + 1) + " 0 1000");
  }
  for (int i = 1; i <= inductors; ++i) {
    lines.push_back("ll" + std::to_string(i) + " " + std::to_string(i) + " 0 0 0.001");
  }
  return lines;
}

TEST_F(CirAnalysisTest, TooLargeCircuitIsReportedOncePerLatch) {
  SetNetlist(Unknowns(150));
  analysis_.Step();
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].first, kTooLargeText);
  EXPECT_EQ(host_.messages[0].second, kTooLargeCaption);
  EXPECT_TRUE(analysis_.HasError());
  EXPECT_EQ(analysis_.State, kAnalysisRebuild);
  // The testers are told, and find no result to show.
  EXPECT_EQ(analysis_.HasResult, 0);
  EXPECT_EQ(host_.tester_notices, 1);
  analysis_.Step();
  SetNetlist(Unknowns(150));  // still too large: the latch holds the box back
  analysis_.Step();
  EXPECT_EQ(host_.messages.size(), 1u);

  SetNetlist(Unknowns(149));  // n = 299
  analysis_.Step();
  EXPECT_FALSE(analysis_.HasError());
  EXPECT_EQ(analysis_.State, kAnalysisReady);
  EXPECT_EQ(analysis_.HasResult, 1);
  SetNetlist(Unknowns(150));
  analysis_.Step();
  EXPECT_EQ(host_.messages.size(), 2u);
  analysis_.ClearError();
  EXPECT_FALSE(analysis_.HasError());
}

// A netlist not written by the schematic can number a diode past the diode
// table: the circuit is not run on a model of zeros; the box names the
// element once per latch, and a netlist within the tables runs again.
TEST_F(CirAnalysisTest, AnElementNumberPastItsModelTableIsReportedOncePerLatch) {
  const std::vector<std::string> past = {"ev1 1 0 0 5", "rr1 1 2 0 1000", "dd701 2 0 0 0"};
  SetNetlist(past);
  analysis_.Step();
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].first, NumberPastTableText("dd701"));
  EXPECT_NE(host_.messages[0].first.find("dd701"), std::string::npos);
  EXPECT_EQ(host_.messages[0].second, kTooLargeCaption);
  EXPECT_TRUE(analysis_.HasError());
  EXPECT_EQ(analysis_.State, kAnalysisRebuild);
  EXPECT_EQ(analysis_.HasResult, 0);
  SetNetlist(past);
  analysis_.Step();
  EXPECT_EQ(host_.messages.size(), 1u);

  SetNetlist({"ev1 1 0 0 5", "rr1 1 2 0 1000", "dd700 2 0 0 0"});
  analysis_.Step();
  EXPECT_FALSE(analysis_.HasError());
  EXPECT_EQ(analysis_.HasResult, 1);
}

TEST_F(CirAnalysisTest, LedLightsAtItsColoursCurrentAndIsRedrawnOnlyOnChange) {
  const struct {
    double code;
    double threshold;
  } thresholds[] = {{0, 0.002}, {1, 0.003}, {2, 0.004}, {3, 0.005}, {7, 0.002}};
  for (const auto& t : thresholds) EXPECT_EQ(LedLitThreshold(t.code), t.threshold) << t.code;

  host_.AddPart("ii1", "3.9m");
  const int led = host_.AddPart("dh1", "G", 1);  // lit from before
  host_.params.Set(1, NewDiodeParams(kKindLed));
  SetNetlist({"ii1 1 0 0 0.0039", "dh1 1 0 0 2"});
  analysis_.Step();
  // The restart draws it dark; the first result draws it whatever it is.
  ASSERT_EQ(host_.draws.size(), 2u);
  EXPECT_FALSE(host_.draws[0].lit);
  EXPECT_EQ(host_.draws[1].part, led);
  EXPECT_FALSE(host_.draws[1].lit);
  analysis_.Step();
  EXPECT_EQ(host_.draws.size(), 2u);

  ElementRecord& source = analysis_.Engine().Table().Records[0];
  source.Value = 0.004;
  analysis_.Step();
  ASSERT_EQ(host_.draws.size(), 3u);
  EXPECT_TRUE(host_.draws[2].lit);
  analysis_.Step();
  EXPECT_EQ(host_.draws.size(), 3u);
  source.Value = 0.0039;
  analysis_.Step();
  ASSERT_EQ(host_.draws.size(), 4u);
  EXPECT_FALSE(host_.draws[3].lit);
}

TEST_F(CirAnalysisTest, SampleHoldSetsTheTimeStepAtTheNextTransientStep) {
  host_.AddPart("ml1", "32k", 1);
  SetNetlist({"ee1 1 0 0 1", "rr1 1 0 0 1000", "ml1 1 2 1 32000"});
  analysis_.Step();
  EXPECT_DOUBLE_EQ(analysis_.SampleStep, 1.0 / 32000);
  EXPECT_DOUBLE_EQ(analysis_.TimeStep, 1.0 / 32000);
  ASSERT_EQ(host_.redesigns.size(), 1u);
  EXPECT_DOUBLE_EQ(host_.redesigns[0], 32000.0);
  // The next call designs once more, for the step it now takes.
  analysis_.Step();
  EXPECT_EQ(host_.redesigns.size(), 2u);
  analysis_.Step();
  EXPECT_EQ(host_.redesigns.size(), 2u);
}

// A step that its shorter steps leave unconverged is not shown: the testers
// are not told and the voltages they read stay the last converged step's.
TEST(CirAnalysisUnsettledTest, AStepLeftUnconvergedIsNotShown) {
  QuietModelHost model_host;
  CircuitModel model(model_host);
  AnalysisHost host;
  ElementDispatch rows;
  RegisterAllElementRoutines(rows);
  rows.Register('x', 0, &test::StampNeverSettling);
  TCirAnalysis analysis(model, host, rows);
  model.AnalysisInterval = 200;
  test::SetModelNetlist(
      model,
      {"ee1 1 0 0 5", ".pulse ee1 0 1 0 0", "rr1 1 2 0 1000", "cc1 2 0 0 1e-4", "xx1 2 0 0 1"},
      &host);
  analysis.Step();
  analysis.Step();
  const double shown = analysis.NodeVoltages()[2];
  const int notices = host.tester_notices;
  test::NeverSettles = true;
  analysis.Step();
  test::NeverSettles = false;
  EXPECT_FALSE(analysis.Engine().LastStep.Settled());
  EXPECT_EQ(analysis.NodeVoltages()[2], shown);
  EXPECT_EQ(host.tester_notices, notices);
  EXPECT_NE(analysis.Engine().PrevStep()[2], shown);  // the analysis itself went on
  analysis.Step();
  EXPECT_EQ(analysis.NodeVoltages()[2], analysis.Engine().PrevStep()[2]);
  EXPECT_EQ(host.tester_notices, notices + 1);
}

}  // namespace
}  // namespace zb
