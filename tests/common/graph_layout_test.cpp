#include "common/graph_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace zb {
namespace {

GraphAxes LogAxes(int left, int width, int decades, int first_exponent = 0) {
  GraphAxes a;
  a.left = left;
  a.top = 20;
  a.right = left + width;
  a.bottom = 220;
  a.log_x = true;
  a.decades = decades;
  a.first_exponent = first_exponent;
  a.top_value = 40.0;
  a.per_division = 20.0;
  return a;
}

std::vector<int> VerticalXs(const std::vector<GraphLine>& lines, GraphLine::Pen pen) {
  std::vector<int> xs;
  for (const GraphLine& l : lines) {
    if (l.pen == pen && l.x1 == l.x2) xs.push_back(l.x1);
  }
  return xs;
}

std::vector<int> HorizontalYs(const std::vector<GraphLine>& lines, GraphLine::Pen pen) {
  std::vector<int> ys;
  for (const GraphLine& l : lines) {
    if (l.pen == pen && l.y1 == l.y2) ys.push_back(l.y1);
  }
  return ys;
}

std::vector<std::string> Texts(const std::vector<GraphLabel>& labels) {
  std::vector<std::string> t;
  for (const GraphLabel& l : labels) t.push_back(l.text);
  return t;
}

TEST(GraphLayout, RoundHalfUpTruncatesTowardZero) {
  EXPECT_EQ(RoundHalfUp(2.5), 3);
  EXPECT_EQ(RoundHalfUp(2.49), 2);
  EXPECT_EQ(RoundHalfUp(-2.4), -1);
  EXPECT_EQ(RoundHalfUp(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundHalfUp(std::nan("")), 0);
}

TEST(GraphLayout, MinorLinesOfALogFrequencyAxis) {
  struct Case {
    int width;  // over 4 decades
    std::vector<int> multipliers;
  };
  const Case cases[] = {
      {400, {2, 3, 4, 5, 6, 7, 8, 9}},  // p = 100
      {240, {2, 3, 4, 5, 6, 7, 8, 9}},  // p = 60
      {236, {2, 4, 6, 8}},              // p = 59
      {100, {2, 4, 6, 8}},              // p = 25
      {80, {2, 4, 6, 8}},               // p = 20
      {60, {5}},                        // p = 15
      {44, {5}},                        // p = 11
      {40, {}},                         // p = 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const GraphAxes a = LogAxes(50, c.width, 4);
    const int p = c.width / 4;
    std::vector<int> expected;
    for (int k = 0; k < 4; ++k) {
      for (int m : c.multipliers) {
        expected.push_back(50 + static_cast<int>(std::log10(m) * p + k * p + 0.5));
      }
    }
    const auto lines = ResponseGridLines(a, false);
    EXPECT_EQ(VerticalXs(lines, GraphLine::kMinor), expected);
    EXPECT_EQ(VerticalXs(lines, GraphLine::kMajor),
              (std::vector<int>{50, 50 + p, 50 + 2 * p, 50 + 3 * p, 50 + 4 * p}));
  }
}

TEST(GraphLayout, LinearAxesAndTheirExtents) {
  GraphAxes a;
  a.left = 10;
  a.top = 5;
  a.right = 215;  // 205 wide: steps of 20.5
  a.bottom = 105;
  a.per_division = 1.0;
  const auto lines = ResponseGridLines(a, true);
  EXPECT_EQ(VerticalXs(lines, GraphLine::kMajor),
            (std::vector<int>{10, 31, 51, 72, 92, 113, 133, 154, 174, 195, 215}));
  // 100 high: eighths of 12.5.
  EXPECT_EQ(HorizontalYs(lines, GraphLine::kMajor),
            (std::vector<int>{5, 18, 30, 43, 55, 68, 80, 93, 105}));
  for (const GraphLine& l : lines) {
    if (l.y1 == l.y2) {
      EXPECT_EQ(l.x1, 10);
      EXPECT_EQ(l.x2, 216);  // one past the right end: DrawLine stops short
    } else {
      EXPECT_EQ(l.y1, 5);
      EXPECT_EQ(l.y2, 105);
    }
  }
  // No phase lines over a linear value axis.
  EXPECT_TRUE(HorizontalYs(lines, GraphLine::kPhase).empty());
}

TEST(GraphLayout, LogValueAxisWithMinorsAndPhaseGrid) {
  GraphAxes a = LogAxes(0, 300, 3);
  a.top = 0;
  a.bottom = 150;  // 3 decades of 50: minors at 2, 4, 6, 8
  a.per_division = -3.0;
  const auto lines = ResponseGridLines(a, true);
  std::vector<int> minors;
  for (int k = 0; k < 3; ++k) {
    for (int m : {2, 4, 6, 8})
      minors.push_back(150 - static_cast<int>(std::log10(m) * 50 + k * 50 + 0.5));
  }
  // The first minor step above the top decade would lie above the top line.
  EXPECT_EQ(HorizontalYs(lines, GraphLine::kMinor), minors);
  EXPECT_EQ(HorizontalYs(lines, GraphLine::kMajor), (std::vector<int>{150, 100, 50, 0}));
  EXPECT_EQ(HorizontalYs(lines, GraphLine::kPhase), (std::vector<int>{0, 38, 75, 113, 150}));

  // The extra minor line above the top decade shows only where the
  // division leaves room: 12 decades over 143 units (p = 11, minors at 5)
  // end 11 units under the top line, and 5 x the top decade lies at 3.
  a.bottom = 143;
  a.per_division = -12.0;
  const auto extra = HorizontalYs(ResponseGridLines(a, false), GraphLine::kMinor);
  ASSERT_EQ(extra.size(), 13u);
  EXPECT_EQ(extra.back(), 3);
}

TEST(GraphLayout, ZeroDivisorsFromRecordsDrawNothingOnThatAxis) {
  GraphAxes a = LogAxes(0, 300, 0);
  EXPECT_TRUE(VerticalXs(ResponseGridLines(a, false), GraphLine::kMajor).empty());
  EXPECT_TRUE(PanelLabels(a).empty());
  a.decades = 3;
  for (double pd : {0.0, -0.5, std::nan("")}) {
    SCOPED_TRACE(pd);
    a.per_division = pd;
    const auto lines = ResponseGridLines(a, true);
    EXPECT_TRUE(HorizontalYs(lines, GraphLine::kMajor).empty());
    EXPECT_TRUE(HorizontalYs(lines, GraphLine::kMinor).empty());
    EXPECT_TRUE(ScaleLabels(a).empty());
  }
  // More decades than device units: a damaged count, not millions of lines.
  a.per_division = 20.0;
  a.decades = 100000;
  const auto lines = ResponseGridLines(a, false);
  EXPECT_TRUE(VerticalXs(lines, GraphLine::kMajor).empty());
  EXPECT_TRUE(VerticalXs(lines, GraphLine::kMinor).empty());
  EXPECT_TRUE(PanelLabels(a).empty());
  a.decades = 3;
  a.per_division = -100000.0;  // 200 units high
  EXPECT_TRUE(HorizontalYs(ResponseGridLines(a, true), GraphLine::kMajor).empty());
  EXPECT_TRUE(ScaleLabels(a).empty());
}

TEST(GraphLayout, FrequencyLabels) {
  struct Case {
    const char* name;
    int width, decades, first;
    std::vector<std::string> texts;
    std::vector<int> decade_index;
  };
  const std::vector<Case> cases = {
      {"5 decades, p 18: every other, ending on the last", 90, 5, 1, {"10", "1k", "1M"}, {0, 2, 5}},
      {"4 decades, p 15", 60, 4, 0, {"1", "100", "10k"}, {0, 2, 4}},
      {"3 decades, p 10", 30, 3, -1, {"100m", "100"}, {0, 3}},
      {"3 decades, p 19: every decade", 57, 3, 2, {"100", "1k", "10k", "100k"}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphAxes a = LogAxes(40, c.width, c.decades, c.first);
    const auto labels = PanelLabels(a);
    EXPECT_EQ(Texts(labels), c.texts);
    const int p = c.width / c.decades;
    for (std::size_t i = 0; i < labels.size() && i < c.decade_index.size(); ++i) {
      EXPECT_EQ(labels[i].x, 40 + c.decade_index[i] * p);
      EXPECT_EQ(labels[i].y, 223);
      EXPECT_EQ(labels[i].align, GraphLabel::kCentreTop);
    }
  }

  GraphAxes lin = LogAxes(0, 200, GraphAxes::kLinearThreeLabels);
  lin.log_x = false;
  lin.left_value = 0.0;
  lin.right_value = 10000.0;
  auto three = PanelLabels(lin);
  EXPECT_EQ(Texts(three), (std::vector<std::string>{"0", "5k", "10k"}));
  EXPECT_EQ(three[1].x, 100);
  EXPECT_EQ(three[2].x, 200);
  lin.decades = 0;
  auto six = PanelLabels(lin);
  EXPECT_EQ(Texts(six), (std::vector<std::string>{"0", "2k", "4k", "6k", "8k", "10k"}));
  EXPECT_EQ(six[3].x, 120);

  lin.strip_scale = 1.5;
  EXPECT_EQ(PanelStripRect(lin), (IntRect{-20, 225, 220, 236}));
}

TEST(GraphLayout, ValueAndPhaseLabels) {
  GraphAxes a = LogAxes(60, 300, 3);
  a.top = 0;
  a.bottom = 160;  // eighths of 20
  a.top_value = 40.0;
  a.per_division = 20.0;
  auto labels = ScaleLabels(a);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"40", "0", "-40", "-80", "-120"}));
  const int ys[] = {4, 44, 84, 124, 162};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(labels[i].y, ys[i]);
    EXPECT_EQ(labels[i].x, 58);
    EXPECT_EQ(labels[i].align, GraphLabel::kRightBaseline);
  }
  // A top value that is not a whole number of divisions leaves a rounding
  // rest near zero, which is written as 0.
  a.top_value = 0.3;
  a.per_division = 0.1;
  EXPECT_EQ(ScaleLabels(a)[1].text, "0.1");
  a.top_value = 0.2 + 0.1;
  a.per_division = 0.15;
  EXPECT_EQ(ScaleLabels(a)[1].text, "0");

  // Log value axis of 4 decades over 160 (p = 40): every decade.
  a.top_value = 1.0;
  a.per_division = -4.0;
  labels = ScaleLabels(a);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0.1m", "1m", "10m", "0.1", "1"}));
  EXPECT_EQ(labels[0].y, 162);
  EXPECT_EQ(labels[1].y, 124);
  // Over 32 units (p = 8): every other decade.
  a.bottom = 32;
  EXPECT_EQ(Texts(ScaleLabels(a)), (std::vector<std::string>{"0.1m", "10m", "1"}));

  a.bottom = 160;
  auto phase = PhaseLabels(a);
  EXPECT_EQ(Texts(phase), (std::vector<std::string>{"180", "90", "0", "-90", "-180"}));
  EXPECT_EQ(phase[1].x, 364);
  EXPECT_EQ(phase[1].y, 44);
  EXPECT_EQ(phase[4].y, 164);
}

// A curve with the same complex value everywhere, on a linear grid.
struct FlatCurve {
  FlatCurve(std::complex<double> z, int n = 12) : re(n, z.real()), im(n, z.imag()) {
    curve.point_count = n;
    curve.start = 100.0;
    curve.end = 1100.0;
    curve.per_decade = 0;
    curve.re = re;
    curve.im = im;
  }
  std::vector<double> re, im;
  ResponseCurve curve;
};

GraphAxes PlotAxes() {
  GraphAxes a;
  a.left = 10;
  a.top = 10;
  a.right = 110;   // 100 points plotted: pixel curve of 102
  a.bottom = 170;  // eighths of 20
  a.log_x = false;
  a.per_division = 1.0;
  return a;
}

TEST(GraphLayout, GainAxisTopFollowsTheLargestGain) {
  struct Case {
    double gain_db;
    double top;
  };
  const Case cases[] = {{35.0, 80.0}, {-35.0, 0.0}, {0.0, 40.0}, {29.0, 40.0}, {61.0, 120.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain_db);
    FlatCurve fc(std::polar(std::pow(10.0, c.gain_db / 20.0), 0.5));
    const LogGridPlot plot = ComputeLogGridPlot(PlotAxes(), fc.curve, 0, true);
    ASSERT_TRUE(plot.drawn);
    EXPECT_DOUBLE_EQ(plot.top_value, c.top);
    EXPECT_DOUBLE_EQ(plot.per_division, 20.0);
  }
}

TEST(GraphLayout, GainAndPhaseCurvePositions) {
  // 20 dB and +90 degrees: 20 dB is 1 division under a top of 40 dB, +90
  // degrees 2 divisions above the middle.
  FlatCurve fc(std::complex<double>(0.0, 10.0));
  const LogGridPlot plot = ComputeLogGridPlot(PlotAxes(), fc.curve, 0, true);
  ASSERT_TRUE(plot.drawn);
  ASSERT_EQ(plot.segments.size(), 2u * 99u);
  EXPECT_EQ(plot.segments[0], (GraphLine{10, 50, 11, 50, GraphLine::kSecond}));
  EXPECT_EQ(plot.segments[1], (GraphLine{10, 30, 11, 30, GraphLine::kFirst}));
  EXPECT_EQ(plot.segments.back(), (GraphLine{108, 30, 109, 30, GraphLine::kFirst}));

  // A negative real part puts the phase in the left half-plane.
  FlatCurve left(std::polar(1.0, 3.0));
  const LogGridPlot lp = ComputeLogGridPlot(PlotAxes(), left.curve, 0, true);
  const double deg = 3.0 * 180.0 / std::acos(-1.0);
  EXPECT_EQ(lp.segments[0].y1, 10 + static_cast<int>(80 - 20.0 * deg / 45.0 + 0.5));

  // Without the phase grid only the first curve is plotted.
  const LogGridPlot gain_only = ComputeLogGridPlot(PlotAxes(), fc.curve, 0, false);
  EXPECT_EQ(gain_only.segments.size(), 99u);
}

TEST(GraphLayout, RealAndImaginaryScaleRoundsTheLargestMagnitude) {
  struct Case {
    std::complex<double> z;
    double top, per_division;
  };
  const Case cases[] = {
      {{0.2, -0.372}, 0.38, 0.095},
      {{-12.5, 3.0}, 13.0, 3.25},
      {{0.0, 1.0}, 1.0, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    FlatCurve fc(c.z);
    const LogGridPlot plot = ComputeLogGridPlot(PlotAxes(), fc.curve, 1, true);
    ASSERT_TRUE(plot.drawn);
    EXPECT_NEAR(plot.top_value, c.top, 1e-12);
    EXPECT_NEAR(plot.per_division, c.per_division, 1e-12);
  }
}

TEST(GraphLayout, GainCurveLeavingThePlotIsCutAtTheEdge) {
  // 0 dB up to 600 Hz, then -200 dB: far under the bottom of a 40 dB top.
  FlatCurve fc(1.0);
  for (int i = 7; i < 12; ++i) fc.re[i] = 1e-10;
  const GraphAxes a = PlotAxes();
  const LogGridPlot plot = ComputeLogGridPlot(a, fc.curve, 0, false);
  ASSERT_TRUE(plot.drawn);
  int verticals_to_bottom = 0;
  for (const GraphLine& s : plot.segments) {
    ASSERT_EQ(s.pen, GraphLine::kFirst);
    EXPECT_GE(std::min(s.y1, s.y2), a.top - 1);
    EXPECT_LE(std::max(s.y1, s.y2), a.bottom);
    if (s.x1 == s.x2 && s.y2 == a.bottom) ++verticals_to_bottom;
  }
  EXPECT_EQ(verticals_to_bottom, 1);
  EXPECT_LT(plot.segments.size(), 99u);
}

TEST(GraphLayout, CurveValuesAtTheEndsOfTheDoubleRangeLeaveThroughTheBottom) {
  // A stored curve running from +1e308 down to -1e308: the distance of the
  // lowest points from the top value is beyond any double, but they still lie
  // under the bottom, so the curve must leave downwards.
  FlatCurve fc(1e308);
  for (int i = 7; i < 12; ++i) fc.re[i] = -1e308;
  // One unit per division keeps the products of the rule itself finite.
  GraphAxes a = PlotAxes();
  a.bottom = a.top + 8;
  const LogGridPlot plot = ComputeLogGridPlot(a, fc.curve, 1, false);
  ASSERT_TRUE(plot.drawn);
  int verticals_to_bottom = 0;
  for (const GraphLine& s : plot.segments) {
    EXPECT_GE(std::min(s.y1, s.y2), a.top - 1);
    EXPECT_LE(std::max(s.y1, s.y2), a.bottom);
    if (s.x1 == s.x2 && s.y2 == a.bottom) ++verticals_to_bottom;
  }
  EXPECT_EQ(verticals_to_bottom, 1);
}

TEST(GraphLayout, ZeroDecadesOrCurvesThatCannotBeSampledPlotNothing) {
  FlatCurve fc(1.0);
  GraphAxes a = PlotAxes();
  a.log_x = true;
  a.decades = 0;
  EXPECT_FALSE(ComputeLogGridPlot(a, fc.curve, 0, true).drawn);
  a.log_x = false;
  fc.curve.end = 50.0;  // below its start
  EXPECT_FALSE(ComputeLogGridPlot(a, fc.curve, 0, true).drawn);
}

TEST(CoefGraphLayout, AutoScaleRoundsUpToOneDigit) {
  struct Case {
    double largest, scale;
  };
  const Case cases[] = {{0.37, 0.4},   {12.5, 20.0}, {3.0, 3.0},   {0.05, 0.05},
                        {99.1, 100.0}, {0.0, 1e-30}, {1e31, 1e30}, {1e-31, 1e-30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.largest);
    EXPECT_NEAR(CoefAutoScale(c.largest) / c.scale, 1.0, 1e-12);
  }
}

TEST(CoefGraphLayout, SlotsOffsetsAndTapLabels) {
  struct Case {
    int taps;
    bool causal;
    int slots, offset, factor;
    std::vector<std::string> labels;
    std::vector<int> xs;  // relative to left = 100, right = 356
  };
  const std::vector<Case> cases = {
      {100,
       false,
       256,
       78,
       1,
       {"-128", "-100", "-50", "0", "50", "100", "127"},
       {100, 129, 179, 229, 279, 329, 356}},
      {1000,
       true,
       1024,
       0,
       4,
       {"0", "200", "400", "600", "800", "1023"},
       {100, 150, 200, 250, 300, 356}},
      {4096, false, 4096, 0, 16, {"-2048", "-1600", "-800", "0", "800", "1600", "2047"}, {}},
      {255, false, 256, 1, 1, {"-128", "-100", "-50", "0", "50", "100", "127"}, {}},
      {256, true, 256, 0, 1, {"0", "50", "100", "150", "200", "255"}, {}},
  };
  const IntRect r{100, 20, 356, 220};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.taps << (c.causal ? " causal" : " centred"));
    EXPECT_EQ(CoefSlotCount(c.taps), c.slots);
    EXPECT_EQ(CoefBufferOffset(c.taps, c.causal), c.offset);
    EXPECT_EQ(TapLabelFactor(c.taps), c.factor);
    const auto labels = CoefTapLabels(r, c.taps, c.causal);
    EXPECT_EQ(Texts(labels), c.labels);
    for (std::size_t i = 0; i < c.xs.size(); ++i) EXPECT_EQ(labels[i].x, c.xs[i]) << i;
    for (const GraphLabel& l : labels) EXPECT_EQ(l.y, 224);
  }
}

TEST(CoefGraphLayout, ValueLabelsTicksAndStems) {
  const IntRect r{100, 20, 356, 220};  // 200 high: eighths of 25, middle 120
  const auto values = CoefValueLabels(r, 0.4);
  EXPECT_EQ(Texts(values), (std::vector<std::string>{"0.4", "0.2", "0", "-0.2", "-0.4"}));
  EXPECT_EQ(values[1].y, 20 + 2 * 25 + 4);
  EXPECT_EQ(values[1].x, 96);

  const auto centred = CoefMarkerLines(r, false);
  EXPECT_EQ(centred[0], (GraphLine{101, 120, 355, 120, GraphLine::kTick}));
  EXPECT_EQ(centred[9], (GraphLine{99, 220, 97, 220, GraphLine::kTick}));
  EXPECT_EQ(centred[10], (GraphLine{228, 21, 228, 220, GraphLine::kTick}));
  EXPECT_EQ(centred.size(), 1u + 9u + 1u + 11u);
  EXPECT_EQ(centred[11].x1, 101);
  EXPECT_EQ(centred[12].x1, 129);
  EXPECT_EQ(centred.back().x1, 354);
  const auto causal = CoefMarkerLines(r, true);
  EXPECT_EQ(causal.size(), 1u + 9u + 10u + 1u);
  EXPECT_EQ(causal[10], (GraphLine{101, 220, 101, 215, GraphLine::kTick}));
  EXPECT_EQ(causal[11].x1, 126);
  EXPECT_EQ(causal.back().x1, 354);

  // Scale 0.5: a coefficient of twice the scale is cut at the top line with
  // the clip pen; half the scale reaches half way; a negative one goes down.
  std::vector<double> staged(4096, 0.0);
  staged[0] = 1.0;
  staged[10] = 0.25;
  staged[20] = -0.5;
  const auto stems = CoefStems(r, staged, 256, 0.5);
  ASSERT_EQ(stems.size(), 3u);
  EXPECT_EQ(stems[0], (GraphLine{101, 120, 101, 19, GraphLine::kClip}));
  EXPECT_EQ(stems[1], (GraphLine{111, 120, 111, 120 - 50 - 1, GraphLine::kStem}));
  EXPECT_EQ(stems[2], (GraphLine{121, 120, 121, 120 + 99 + 1, GraphLine::kStem}));
  // Four slots share a unit at 1024.
  staged[1023] = 0.1;
  EXPECT_EQ(CoefStems(r, staged, 1024, 0.5).back().x1, 101 + 255);
  EXPECT_TRUE(CoefStems(r, staged, 256, 0.0).empty());
}

}  // namespace
}  // namespace zb
