// The analyser's step: a new netlist rebuilds the model and sweeps it point
// by point onto the graph; a circuit too large is reported once per change.
#include "analyser/frq_analyser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frq_bench.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

using test::FrqBench;

// Counts each view and painter callback; Graph() returns this same object, so curve segments the
// analyser draws are counted here too, while marker lines are ignored.
struct ViewRecorder : FrqAnalyserView, FrqGraphPainter {
  FrqGraphPainter& Graph() override { return *this; }
  void DrawGraphFrame() override { ++frames; }
  void DrawReadouts() override { ++readouts; }
  void ShowTooLarge() override { ++too_large; }
  void ClearModelChanged() override { ++cleared; }
  void CurveSegment(int, int, const FrqSegment&) override { ++segments; }
  void MarkerLine(int, int, int, int) override {}
  int frames = 0, readouts = 0, too_large = 0, cleared = 0, segments = 0;
};

// The generator drives net 1, the 1k resistor joins nets 1 and 2, and the 1u capacitor ties net 2
// to ground; the input probe sits on the generator and channel 1 on the capacitor, across the
// output.
void DrawRcLowPass(FrqBench& f) {
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  const int c = f.b.AddPart(kKindCapacitor, 1, {2, 0}, "1u");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, c, 0);
}

// The build must run before Circuit(), because the circuit's span covers the model's netlist lines
// only up to the count the build leaves.
FrqCircuitState Valid(FrqBench& f, int generation) {
  f.lines = f.b.Build();
  FrqCircuitState c;
  c.Circuit = f.Circuit();
  c.NetlistGeneration = generation;
  c.NetlistValid = true;
  return c;
}

TEST(FrqAnalyserTest, ANewNetlistIsSweptToTheEndAndTheMarkersComeBack) {
  FrqBench f;
  DrawRcLowPass(f);
  FrqAnalyser a;
  ASSERT_TRUE(a.Ready());
  a.SetZoom(1.0, false, true);
  ViewRecorder view;
  const FrqCircuitState c = Valid(f, 7);
  a.Step(c, view);
  EXPECT_EQ(a.SweepState(), FrqSweepState::kSweeping);
  EXPECT_EQ(a.NetlistCopy(), 7);
  EXPECT_EQ(view.cleared, 1);
  EXPECT_FALSE(a.Settings().MarkersShown);
  // The first Step already counts as tick 1; the cap of 100 ends the loop if the sweep never
  // leaves kSweeping.
  int ticks = 1;
  while (a.SweepState() == FrqSweepState::kSweeping && ticks < 100) {
    a.Step(c, view);
    ++ticks;
  }
  // 121 points, 10 a tick below 60 nodes.
  EXPECT_EQ(ticks, 13);
  EXPECT_EQ(a.Plot().WriteIndex(), 121);
  EXPECT_TRUE(a.Settings().MarkersShown);
  EXPECT_GT(view.segments, 100);
  EXPECT_EQ(view.readouts, 1);
  // Half way along the 4 decades lies 10^3 Hz, where wRC = 2 pi.
  const double wrc = 2 * std::numbers::pi;
  // Point 60 is the middle of points 0 to 120; |1/(1+j2π)| in dB is -10·log10(1+39.48), about
  // -16.07.
  EXPECT_NEAR(test::Db(a.Plot().Value(0, 60)), -10 * std::log10(1 + wrc * wrc), 1e-6);

  // A panel action restarts: the next step rebuilds and sweeps anew.
  a.RestartSweep();
  a.Step(c, view);
  EXPECT_EQ(a.SweepState(), FrqSweepState::kSweeping);
  // After the restart, a single step has written only the first 10 points again.
  EXPECT_EQ(a.Plot().WriteIndex(), 10);

  // The netlist goes: the graph is cleared once.
  FrqCircuitState gone = c;
  gone.NetlistValid = false;
  const int frames = view.frames;
  a.Step(gone, view);
  // A second step without a valid netlist must not draw the frame again.
  a.Step(gone, view);
  EXPECT_EQ(a.SweepState(), FrqSweepState::kRedrawPending);
  EXPECT_EQ(view.frames, frames + 1);
}

TEST(FrqAnalyserTest, TooLargeACircuitIsReportedOncePerChangeAndClearsBelowTheLimit) {
  platform::MessageBoxRecorder boxes;
  FrqBench big;
  const int gen = big.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  // The 320 resistors chain nets 1 to 321, far past the 60 nodes that set the 10-point step.
  for (int i = 1; i <= 320; ++i) big.b.AddPart(kKindResistor, i, {i, i + 1}, "1k");
  big.b.AddGround();
  big.Probe(0, gen, 0);
  big.Probe(1, gen, 0);
  FrqAnalyser a;
  a.SetZoom(1.0, false, true);
  ViewRecorder view;
  a.Step(Valid(big, 1), view);
  EXPECT_TRUE(a.HasError());
  EXPECT_EQ(a.SweepState(), FrqSweepState::kIdle);
  EXPECT_EQ(view.too_large, 1);
  // A new generation that is still too large is not reported again.
  a.Step(Valid(big, 2), view);
  EXPECT_EQ(view.too_large, 1);

  FrqBench small;
  DrawRcLowPass(small);
  a.Step(Valid(small, 3), view);
  EXPECT_FALSE(a.HasError());
  EXPECT_EQ(a.SweepState(), FrqSweepState::kSweeping);
  // Only after a circuit that fits has cleared the error is the too-large report shown again.
  a.Step(Valid(big, 4), view);
  EXPECT_EQ(view.too_large, 2);
}

}  // namespace
}  // namespace zb
