// The sweep and the AC solution on circuits drawn with the netlist builder.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "frq_bench.h"

namespace zb {
namespace {

using test::Db;
using test::Degrees;
using test::FrqBench;

// A generator driving R1 and C1 to ground; the input probe on the
// generator's output and channel 1 on the capacitor.
void DrawRcLowPass(FrqBench& f) {
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  const int c = f.b.AddPart(kKindCapacitor, 1, {2, 0}, "1u");
  f.b.AddGround();
  f.Probe(0, gen, 0);
  f.Probe(1, c, 0);
}

TEST(FrqSweepTest, AnRcLowPassIsThreeDecibelsDownAndFortyFiveDegreesBehindAtItsCorner) {
  FrqBench f;
  DrawRcLowPass(f);
  ASSERT_TRUE(f.Rebuild());
  const double fc = 1.0 / (2 * std::numbers::pi * 1e3 * 1e-6);
  const std::complex<double> h = f.At(fc, 1);
  EXPECT_NEAR(Db(h), -3.0103, 1e-4);
  EXPECT_NEAR(Degrees(h), -45.0, 1e-6);
}

struct Recorder : FrqPlotSink {
  void PlotPoint(const FrqSolvedPoint& p) override {
    frequencies.push_back(p.Frequency);
    points.push_back(p.Point);
  }
  std::vector<double> frequencies;
  std::vector<int> points;
};

// Runs a whole sweep; the number of points each batch solved.
std::vector<int> Sweep(FrqComputation& frq, const FrqSettings& s, int width, Recorder& r) {
  std::vector<int> batches;
  if (!frq.StartSweep(s, width)) return batches;
  for (bool more = true; more;) {
    const size_t before = r.frequencies.size();
    more = frq.SweepBatch(s, r);
    batches.push_back(static_cast<int>(r.frequencies.size() - before));
  }
  return batches;
}

TEST(FrqSweepTest, ALogSweepSolvesOnePointPerColumnFromStartToStop) {
  FrqBench f;
  DrawRcLowPass(f);
  ASSERT_TRUE(f.Rebuild());
  Recorder r;
  const std::vector<int> batches = Sweep(f.frq, f.settings, 120, r);
  ASSERT_EQ(r.frequencies.size(), 121u);
  EXPECT_EQ(f.frq.Sweep().PointsPerDecade(), 30);
  EXPECT_DOUBLE_EQ(r.frequencies.front(), 10.0);
  EXPECT_NEAR(r.frequencies.back(), 1e5, 1e-9);
  for (size_t i = 1; i < r.frequencies.size(); ++i) {
    EXPECT_NEAR(r.frequencies[i] / r.frequencies[i - 1], std::pow(10.0, 1.0 / 30), 1e-12);
  }
  // Below 60 nodes ten points a tick.
  EXPECT_EQ(batches, (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 1}));
}

TEST(FrqSweepTest, AGraphNarrowerThanItsDecadesSolvesOnePointPerDecade) {
  FrqBench f;
  DrawRcLowPass(f);
  ASSERT_TRUE(f.Rebuild());
  Recorder r;
  Sweep(f.frq, f.settings, 3, r);
  ASSERT_EQ(r.frequencies.size(), 5u);
  for (size_t i = 0; i < r.frequencies.size(); ++i) {
    EXPECT_NEAR(r.frequencies[i], std::pow(10.0, 1.0 + static_cast<double>(i)), 1e-6);
  }
}

TEST(FrqSweepTest, ALinearSweepFromZeroStartsAtAMicrohertz) {
  FrqBench f;
  DrawRcLowPass(f);
  f.settings.LogSweep = false;
  f.settings.LinearStart = 0.0;
  f.settings.LinearStop = 1000.0;
  ASSERT_TRUE(f.Rebuild());
  Recorder r;
  Sweep(f.frq, f.settings, 100, r);
  ASSERT_EQ(r.frequencies.size(), 101u);
  EXPECT_EQ(r.frequencies[0], 1e-6);
  EXPECT_DOUBLE_EQ(r.frequencies[1], 10.0);
  EXPECT_DOUBLE_EQ(r.frequencies.back(), 1000.0);
}

TEST(FrqSweepTest, WithoutProbeNothingIsSolved) {
  FrqBench f;
  f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  f.b.AddGround();
  ASSERT_TRUE(f.Rebuild());
  EXPECT_FALSE(f.frq.StartSweep(f.settings, 120));
}

// Batches shrink as the model grows: 10 points below 60 nodes, 5 below 100,
// 2 from there.
TEST(FrqSweepTest, BatchesShrinkWithTheNodeCount) {
  const struct {
    int nodes;
    int batch;
  } cases[] = {{59, 10}, {60, 5}, {99, 5}, {100, 2}, {150, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nodes);
    std::vector<std::string> lines = {"ee1 1 0 0 1", ".fout 1 0", ".fout 2 1"};
    for (int k = 1; k < c.nodes - 1; ++k) {
      lines.push_back("rr" + std::to_string(k) + " " + std::to_string(k) + " " +
                      std::to_string(k + 1) + " 0 1000");
    }
    test::RawCircuit raw(lines);
    FrqBench f;
    ASSERT_TRUE(f.frq.Rebuild(raw.Circuit(&f.host), f.settings, true));
    ASSERT_EQ(f.frq.NodeCount(), c.nodes);
    Recorder r;
    EXPECT_EQ(Sweep(f.frq, f.settings, 120, r).front(), c.batch);
  }
}

// A digital filter whose record is not designed (tap count 0) stamps
// nothing: its output node only sees its load. Designed, the flat
// characteristic passes the input through.
TEST(FrqSweepTest, AFilterWithoutTapsAddsNothing) {
  for (const int32_t taps : {0, 256}) {
    SCOPED_TRACE(taps);
    FrqBench f;
    const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
    const int filter = f.b.AddPart(kKindDigitalFilter, 1, {1, 2}, "1");
    f.b.AddPart(kKindResistor, 1, {2, 0}, "1k");
    f.b.AddGround();
    f.b.model.FilterCoefs[0] = FilterCoefRecord::NewFilter();
    f.b.model.FilterCoefs[0].tap_count = taps;
    f.Probe(0, gen, 0);
    f.Probe(1, filter, 1);
    ASSERT_TRUE(f.Rebuild());
    EXPECT_TRUE(f.frq.Model().DigitalFilter);
    f.frq.PrepareFilters(f.Circuit());
    EXPECT_NEAR(std::abs(f.At(100.0, 1)), taps == 0 ? 0.0 : 1.0, 1e-4);
  }
}

}  // namespace
}  // namespace zb
