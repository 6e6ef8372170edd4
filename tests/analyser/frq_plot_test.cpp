// The analyser's graph: the vertical scales, the values of a point, the
// plotting and the redraw from the history at other widths, the XOR
// markers and the readouts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "analyser/frq_analyser.h"
#include "analyser/frq_levels.h"
#include "analyser/frq_readouts.h"
#include "analyser/frq_sweep.h"

namespace zb {
namespace {

// Records segments; marker lines toggle a column as XOR does.
struct GraphRecorder : FrqGraphPainter {
  void CurveSegment(int channel, int curve, const FrqSegment& s) override {
    segments.push_back({channel, curve, s});
  }
  void MarkerLine(int marker, int x, int, int) override { xor_count[x] ^= 1, colour[x] = marker; }
  std::set<int> VisibleMarkerColumns() const {
    std::set<int> out;
    for (auto [x, odd] : xor_count) {
      if (odd) out.insert(x);
    }
    return out;
  }
  struct Seg {
    int channel, curve;
    FrqSegment s;
  };
  std::vector<Seg> segments;
  std::map<int, int> xor_count;
  std::map<int, int> colour;
};

TEST(FrqLevelsTest, MapLevelOnTheThreeScales) {
  FrqSettings s;
  struct Row {
    int scale, h;
    double decades, value, expected;
  };
  const double t = s.LogTop;
  const Row rows[] = {
      {0, 80, 4, 20.0, 0.0},   // the dB top value on the top line
      {0, 80, 4, 0.0, -20.0},  // two divisions of 10 dB lower
      {1, 80, 4, 1.6, 0.0},    // the linear top value
      {1, 80, 4, 0.0, -80.0},  // 0 on the bottom line
      {2, 120, 4, t, 0.0},     // 30 pixels a decade, T on the top line
      {2, 120, 4, t / 1e4, -120.0},
      // 42 pixels a decade: T lies 126 pixels above the bottom, two below
      // the top line.
      {2, 128, 3, t, -2.0},
      {2, 128, 3, t / 1e3, -128.0},
      {2, 120, 4, 0.0, -30000.0},  // nothing to take the logarithm of
      {0, 80, 4, 1e300, 30000.0},  // cut
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "scale " << r.scale << " value " << r.value);
    s.MagnitudeScale = r.scale;
    s.LogDecades = r.decades;
    EXPECT_NEAR(MapLevel(s, r.h, r.value), r.expected, 1e-9);
  }
}

TEST(FrqLevelsTest, PhaseQuadrantsAndTheValuesOfAPoint) {
  struct Row {
    double re, im, degrees;
  };
  const Row rows[] = {{0, 1, 90},   {0, -1, -90}, {0, 0, 0},
                      {-1, 0, 180}, {1, 1, 45},   {-1, -1, -135}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.re << " + j" << r.im);
    // The program's own degrees-per-radian constant has 11 digits.
    EXPECT_NEAR(PhaseDegrees(r.re, r.im), r.degrees, 1e-6);
  }
  FrqSettings s;
  // A magnitude of 0 on the dB scale: -400 dB, far below the graph.
  const FrqPointValues zero = PointValues(s, 0, 0);
  EXPECT_TRUE(zero.Valid);
  EXPECT_DOUBLE_EQ(zero.Curve1, -400.0);
  // +180 degrees lies on the top line.
  EXPECT_EQ(PointRows(s, PointValues(s, -1, 0), 10, 80).Y2, 10);
  EXPECT_FALSE(PointValues(s, NAN, 0).Valid);
  EXPECT_FALSE(PointValues(s, 1, INFINITY).Valid);
  // The segment rule: from inside to far below, a stroke to the band edge.
  EXPECT_EQ(ClipSegment(5, 20, 4, 30000, 10, 80), (FrqSegment{5, 20, 5, 90}));
  EXPECT_FALSE(ClipSegment(5, -500, 4, 30000, 10, 80));
}

// An analyser laid out at `scale` whose channel 1 measures node 1, and the
// sweep's points with H(f) = 1 / (1 + j f / 1 kHz), one of them `bad`.
struct PlotRig {
  explicit PlotRig(double scale) {
    a.SetZoom(scale, false, true);
    a.GraphFrameDrawn();
  }
  // Plots the sweep's first `count` points (all when -1).
  void Plot(int count = -1, int bad = -1) {
    FrqSweep sweep;
    sweep.Start(a.Settings(), a.Layout().GraphWidth);
    for (int i = 0; count < 0 || i < count; ++i) {
      const double f = sweep.Frequency(a.Settings());
      const std::complex<double> h = 1.0 / std::complex<double>(1.0, f / 1e3);
      re = {0, i == bad ? NAN : h.real()};
      im = {0, h.imag()};
      FrqSolvedPoint p;
      p.Frequency = f;
      p.Point = sweep.Point();
      p.Decade = sweep.Decade();
      p.Re = re;
      p.Im = im;
      p.ProbeNodes = nodes;
      a.Plot().PlotPoint(a.Settings(), a.GraphPlace(), p, false, graph);
      ++plotted;
      if (!sweep.Advance(a.Settings())) break;
    }
    position = {sweep.Decade(), sweep.Point()};
  }
  std::vector<int> Columns(int curve) const {
    std::vector<int> xs;
    for (const auto& s : graph.segments) {
      if (s.curve == curve) xs.push_back(s.s.X1);
    }
    return xs;
  }
  FrqAnalyser a;
  GraphRecorder graph;
  std::vector<double> re, im;
  std::vector<int32_t> nodes{1, 1, 0, 0, 0};
  FrqSweepPosition position;
  int plotted = 0;
};

TEST(FrqPlotTest, ARepaintMidSweepRedrawsThePointsSoFarAndNothingRightOfThem) {
  PlotRig rig(1.0);
  rig.Plot(45);
  const std::vector<int> live = rig.Columns(1);
  rig.graph.segments.clear();
  rig.a.Plot().DrawGraph(rig.a.Settings(), rig.a.GraphPlace(), rig.position, rig.graph);
  EXPECT_EQ(rig.Columns(1), live);
  EXPECT_EQ(live.back(), rig.a.Layout().GraphLeft + 44);
}

TEST(FrqPlotTest, ARedrawAtAnotherWidthSpreadsTheStoredPoints) {
  // 121 points on 120 columns, redrawn on 240 (R = 0.5): each point once,
  // straight segments across the whole width.
  PlotRig wide(1.0);
  wide.Plot();
  ASSERT_EQ(wide.plotted, 121);
  wide.a.SetZoom(2.0, false, false);
  wide.graph.segments.clear();
  wide.a.Plot().DrawGraph(wide.a.Settings(), wide.a.GraphPlace(), wide.position, wide.graph);
  const std::vector<int> xs = wide.Columns(1);
  EXPECT_EQ(xs.size(), 121u);
  // The last point maps to the column before the right edge (round(119.5)).
  EXPECT_EQ(xs.back(), wide.a.Layout().GraphLeft + wide.a.Layout().GraphWidth - 1);

  // 241 points on 240 columns, redrawn on 120 (R = 2): points on a drawn
  // column are skipped.
  PlotRig narrow(2.0);
  narrow.Plot();
  narrow.a.SetZoom(1.0, false, false);
  narrow.graph.segments.clear();
  narrow.a.Plot().DrawGraph(narrow.a.Settings(), narrow.a.GraphPlace(), narrow.position,
                            narrow.graph);
  const std::vector<int> ns = narrow.Columns(1);
  EXPECT_EQ(ns.size(), 121u);
  EXPECT_EQ(std::set<int>(ns.begin(), ns.end()).size(), ns.size());
  EXPECT_LE(ns.back(), narrow.a.Layout().GraphLeft + narrow.a.Layout().GraphWidth);
}

TEST(FrqPlotTest, APointThatIsNoNumberDrawsNoSegmentAndReadsNoValue) {
  PlotRig rig(1.0);
  rig.Plot(-1, 10);
  for (const auto& s : rig.graph.segments) {
    EXPECT_NE(s.s.X1, rig.a.Layout().GraphLeft + 10);
  }
  FrqSettings& s = rig.a.Settings();
  s.Marker1 = 10.0 / 120;
  rig.a.Plot().SyncMarkers(s, 3);
  const FrqReadouts r = ComputeReadouts(s, rig.a.Plot());
  EXPECT_EQ(ValueBoxText(r.Magnitude[0], 1.0), "-.--dB");
  EXPECT_EQ(ValueBoxText(r.Phase[0], 1.0), "-.--deg");
  // Channel 2 has no probe.
  EXPECT_EQ(ValueBoxText(r.Magnitude[1], 1.0), "-.--dB");
}

TEST(FrqPlotTest, MarkersOnOneColumnLeaveOneLine) {
  PlotRig rig(1.0);
  rig.Plot();
  FrqSettings& s = rig.a.Settings();
  FrqPlot& plot = rig.a.Plot();
  const FrqGraphPlace place = rig.a.GraphPlace();
  s.Marker1 = 0.0;
  s.Marker2 = 0.5;
  plot.ShowMarkers(s, place, rig.graph);
  const int x0 = place.Left;
  EXPECT_EQ(rig.graph.VisibleMarkerColumns(), (std::set<int>{x0, x0 + 60}));
  plot.MoveMarker(s, place, 60, rig.graph);  // marker 1 onto marker 2
  EXPECT_EQ(rig.graph.VisibleMarkerColumns(), (std::set<int>{x0 + 60}));
  EXPECT_EQ(rig.graph.colour[x0 + 60], 1);
  plot.HideMarkers(s, place, rig.graph);
  EXPECT_TRUE(rig.graph.VisibleMarkerColumns().empty());
  plot.ShowMarkers(s, place, rig.graph);
  plot.MoveMarker(s, place, -10, rig.graph);
  EXPECT_EQ(rig.graph.VisibleMarkerColumns(), (std::set<int>{x0 + 50, x0 + 60}));
  // Below the first point the marker stops at 0, beyond the last at P.
  plot.MoveMarker(s, place, -500, rig.graph);
  EXPECT_EQ(plot.MarkerIndex(1), 0);
  plot.MoveMarker(s, place, 5000, rig.graph);
  EXPECT_EQ(plot.MarkerIndex(1), 120);
  EXPECT_DOUBLE_EQ(s.Marker1, 1.0);
}

TEST(FrqReadoutsTest, FrequencyAndDifferenceReadouts) {
  PlotRig rig(1.0);
  rig.Plot();
  FrqSettings& s = rig.a.Settings();
  s.Marker1 = s.Marker2 = 0.5;  // 10^3 Hz: -3 dB, -45 degrees
  rig.a.Plot().SyncMarkers(s, 3);
  FrqReadouts r = ComputeReadouts(s, rig.a.Plot());
  EXPECT_NEAR(r.Frequency.Value, 1000.0, 1e-6);
  EXPECT_NEAR(r.Magnitude[0].Value, -3.0103, 1e-4);
  EXPECT_NEAR(r.Phase[0].Value, -45.0, 1e-9);
  s.MarkerMode = 2;
  r = ComputeReadouts(s, rig.a.Plot());
  EXPECT_EQ(ValueBoxText(r.Frequency, 1.0), "0Hz");
  EXPECT_EQ(ValueBoxText(r.Phase[0], 1.0), "0deg");
  FrqValueBox invalid;
  invalid.Valid = false;
  invalid.Unit = "Hz";
  EXPECT_EQ(ValueBoxText(invalid, 1.0), "-.--Hz");
}

}  // namespace
}  // namespace zb
