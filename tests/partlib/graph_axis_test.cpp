// Characteristic graphs: axis definitions and ranges, the axis sampler's
// samples, grid lines, labels and pixels, pane geometry, the y axis that
// scales itself and the curves' runs between gaps.
#include "partlib/graph_axis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "partlib/graph_pane.h"

namespace zb {
namespace {

AxisRecord Axis(int type, int divisions, double min, double max) {
  AxisRecord a;
  a.type = type;
  a.divisions = divisions;
  a.min = min;
  a.max = max;
  return a;
}

std::vector<int> GridPixels(AxisDataMng& m, int kind = 0) {
  std::vector<int> out;
  int pixel = 0;
  for (int k; (k = m.NextGridLine(pixel)) > 0;) {
    if (kind == 0 || k == kind) out.push_back(pixel);
  }
  return out;
}

std::vector<double> LabelValues(AxisDataMng& m, int mode) {
  std::vector<double> out;
  double v = 0;
  int pixel = 0;
  while (m.NextLabel(v, pixel, mode) > 0) out.push_back(v);
  return out;
}

TEST(GraphAxis, DefinitionAndValueListAreRead) {
  const AxisRecord a = ReadAxisDef("30,0,10m,1,IC[A]", "1m,2,1,2,5", 120);
  EXPECT_EQ(a.type, 30);
  EXPECT_TRUE(a.Logarithmic());
  EXPECT_EQ(a.divisions, 120);  // 0: the default
  EXPECT_DOUBLE_EQ(a.min, 0.01);
  EXPECT_DOUBLE_EQ(a.max, 1.0);
  EXPECT_EQ(a.label, "IC[A]");
  EXPECT_DOUBLE_EQ(a.list_min, 0.001);
  EXPECT_DOUBLE_EQ(a.list_max, 2.0);
  EXPECT_EQ(a.factors[0], 1.0);
  EXPECT_EQ(a.factors[1], 2.0);
  EXPECT_EQ(a.factors[2], 5.0);
  EXPECT_EQ(a.factors[3], 1.0);
  // A single list value sets both ends; too many divisions are cut to the
  // curve buffers; a missing label is empty.
  const AxisRecord b = ReadAxisDef("13,5000,0,0", "4", 100);
  EXPECT_EQ(b.list_min, 4.0);
  EXPECT_EQ(b.list_max, 4.0);
  EXPECT_EQ(b.divisions, kMaxAxisDivisions);
  EXPECT_EQ(b.label, "");
  EXPECT_EQ(b.NumberKind(), -32);
}

TEST(GraphAxis, RangeRules) {
  struct Case {
    const char* what;
    int type;
    double min, max, list_min, list_max;
    int sub_type;
    double factor;  // factor of that sub-type
    double want_min, want_max;
  };
  const Case cases[] = {
      {"0..0 takes the list", 10, 0, 0, 1.5, 3.5, 0, 1, 1.5, 3.5},
      {"a given range keeps it", 10, 1, 2, 5, 6, 0, 1, 1, 2},
      {"the sub-type's factor scales", 10, 1, 2, 0, 0, 2, 10, 10, 20},
      // Types above 30 only.
      {"type 30 keeps its bounds", 30, 0.013, 870, 0, 0, 0, 1, 0.013, 870},
      {"log bounds to one digit", 31, 0.013, 870, 0, 0, 0, 1, 0.01, 900},
      {"log zero bound four decades down", 31, 0, 5, 0, 0, 0, 1, 0.0005, 5},
      {"log zero top four decades up", 31, 2, 0, 0, 0, 0, 1, 2, 2e4},
      {"log negative range keeps its sign", 31, -0.013, -870, 0, 0, 0, 1, -0.01, -900},
      {"log mixed signs turn positive", 31, -2, 30, 0, 0, 0, 1, 2, 30},
      {"log 0..0 stays", 31, 0, 0, 0, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AxisRecord a = Axis(c.type, 100, c.min, c.max);
    a.list_min = c.list_min;
    a.list_max = c.list_max;
    a.factors[c.sub_type] = c.factor;
    AdjustAxisRange(a, c.sub_type);
    EXPECT_NEAR(a.min, c.want_min, std::abs(c.want_min) * 1e-12);
    EXPECT_NEAR(a.max, c.want_max, std::abs(c.want_max) * 1e-12);
  }
}

TEST(GraphAxis, LinearSamplesGridAndLabels) {
  AxisDataMng m(Axis(10, 120, -1, 1));
  double v = 0;
  EXPECT_EQ(m.NextSample(v), 0);
  EXPECT_DOUBLE_EQ(v, -1);
  EXPECT_EQ(m.NextSample(v, 60), 60);
  EXPECT_EQ(v, 0.0);  // within a tenth of a step of 0
  EXPECT_EQ(m.NextSample(v), 61);
  EXPECT_EQ(m.NextSample(v, 121), -1);
  EXPECT_EQ(GridPixels(m), (std::vector<int>{0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 120}));
  EXPECT_EQ(GridPixels(m = AxisDataMng(Axis(10, 120, -1, 1)), AxisDataMng::kMainLine),
            (std::vector<int>{0, 120}));
  // 12 pixels a tenth: the x axis labels the middle, the y axis the even
  // tenths.
  AxisDataMng n(Axis(10, 120, 0, 10));
  EXPECT_EQ(LabelValues(n, 0), (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(LabelValues(n, 1), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  EXPECT_EQ(n.PixelOf(2.5), 30);
  EXPECT_EQ(n.PixelOf(1e9), 30000);
}

TEST(GraphAxis, LogarithmicAxisOfThreeDecades) {
  // 1 to 1000 over 120 pixels: 40 pixels a decade.
  AxisDataMng m(Axis(30, 120, 1, 1000));
  std::vector<int> want;
  for (double decade : {1.0, 10.0, 100.0}) {
    for (int d : {1, 2, 4, 6, 8})
      want.push_back(static_cast<int>(std::lround(std::log10(d * decade) * 40)));
  }
  want.push_back(120);
  EXPECT_EQ(GridPixels(m), want);
  EXPECT_EQ(LabelValues(m, 0), (std::vector<double>{1, 10, 100, 1000}));
  double v = 0;
  m.NextSample(v, 60);
  EXPECT_NEAR(v, std::sqrt(1000.0), 1e-9);
  EXPECT_EQ(m.PixelOf(100), 80);
  EXPECT_EQ(m.PixelOf(0), -10);
  EXPECT_EQ(m.PixelOf(-5), -10);
  // A descending axis counts from its max at the top.
  AxisDataMng d(Axis(30, 100, 100, 1));
  EXPECT_EQ(d.PixelOf(1), 100);
  EXPECT_EQ(d.PixelOf(0), 30000);
  // A bound at 0 or of the other sign has no scale: no samples, no lines.
  for (auto [lo, hi] : {std::pair{0.0, 10.0}, std::pair{-1.0, 10.0}}) {
    AxisDataMng bad(Axis(30, 100, lo, hi));
    EXPECT_TRUE(bad.Invalid());
    EXPECT_EQ(bad.NextSample(v), -1);
    EXPECT_TRUE(GridPixels(bad).empty());
  }
}

TEST(GraphPane, GeometryFromThePlotSize) {
  const PaneMargins m = PaneMarginsFor(120, 100);
  EXPECT_EQ(m.left, 26);
  EXPECT_EQ(m.right, 12);
  EXPECT_EQ(m.top, 10);
  EXPECT_EQ(m.bottom, 22);
  EXPECT_EQ(PaneOuterSize(120, 100), (IntPoint{158, 137}));
  const std::pair<int, int> heights[] = {{0, 8},    {50, 8},   {51, 10},  {249, 10},
                                         {250, 12}, {349, 12}, {350, 14}, {2000, 14}};
  for (auto [length, height] : heights) EXPECT_EQ(GraphFontHeight(length), height) << length;
  const std::pair<int, PaneGrid> grids[] = {
      {0, {0, 0}}, {4, {1, 4}}, {5, {2, 3}}, {9, {3, 3}}, {10, {3, 4}}};
  for (auto [n, g] : grids) {
    EXPECT_EQ(PaneGridFor(n).rows, g.rows) << n;
    EXPECT_EQ(PaneGridFor(n).columns, g.columns) << n;
  }
}

TEST(GraphPane, ParameterText) {
  AxisRecord p = Axis(10, 3, 0, 2);
  p.label = "VGS";
  EXPECT_EQ(ParameterText(p, 3), "VGS=0/1/2");
  EXPECT_EQ(ParameterText(p, 1), "VGS=0");
  EXPECT_EQ(ParameterText(p, 5), "VGS=0 > 2");
  EXPECT_EQ(ParameterText(p, 0), "");
  p.label.clear();
  EXPECT_EQ(ParameterText(p, 3), "");
}

TEST(GraphPane, YAxisScalesItselfToTheCurves) {
  struct Case {
    const char* what;
    int type;
    double def;  // the definition's min = max
    std::vector<double> values;
    double want_min, want_max;
  };
  const Case cases[] = {
      {"0.3 to 6.5 mA", 10, 0, {3e-4, 1e-3, kNoPoint, 6.5e-3}, 0, 7e-3},
      {"a bottom above 0.4 top stays", 10, 0, {5, 6.5}, 5, 7},
      {"near 9 rounds to ten", 10, 0, {0.1, 9.2}, 0, 10},
      {"negative curve", 10, 0, {-3e-3, -1e-3}, -3e-3, -1e-3},
      {"reversed by a negative definition", 10, -1, {-6.5e-3, -2e-3}, -2e-3, -7e-3},
      {"no points", 10, 0, {kNoPoint, kNoPoint}, -1e-15, 1e-15},
      {"a flat curve runs from 0", 10, 0, {4e-12, 4e-12}, 0, 4e-12},
      {"a flat negative curve up to 0", 10, 0, {-3, -3}, -3, 0},
      {"log", 30, 0, {4e-6, 0.05}, 2e-6, 0.1},
      // The bottom then follows the top six decades down.
      {"log minority negatives dropped", 30, 0, {-1, 1e-3, 1e-2, 0.1}, 2e-7, 0.2},
      {"log negative", 30, 0, {-0.05, -4e-6}, -2e-6, -0.1},
      {"log no points", 30, 0, {kNoPoint}, 1e-16, 1e-15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::vector<double>> curves{c.values};
    const AxisRange r = AutoscaleRange(curves, Axis(c.type, 100, c.def, c.def));
    EXPECT_NEAR(r.min, c.want_min, std::abs(c.want_min) * 1e-12 + 1e-30);
    EXPECT_NEAR(r.max, c.want_max, std::abs(c.want_max) * 1e-12 + 1e-30);
  }
}

TEST(GraphPane, CurvesRunBetweenGapsAndHoldOutsidePointsAtTheEdge) {
  const AxisDataMng y(Axis(10, 10, 0, 10));  // a pixel per unit
  const std::vector<double> values{1, 2, kNoPoint, 3, 12, 15, 4, 5};
  const auto strokes = CurveStrokes(values, 7, y);
  ASSERT_EQ(strokes.size(), 3u);
  // The run before the gap ends one pixel right of its last point.
  EXPECT_EQ(strokes[0].points, (std::vector<IntPoint>{{0, 1}, {1, 2}, {2, 2}}));
  // Up to the edge, one pixel on, then the pen jumps along the edge.
  EXPECT_EQ(strokes[1].points, (std::vector<IntPoint>{{3, 3}, {4, 10}, {4, 9}}));
  EXPECT_EQ(strokes[2].points, (std::vector<IntPoint>{{5, 10}, {6, 4}, {7, 5}, {8, 5}}));
  // A single point at the last sample starts no run.
  EXPECT_TRUE(CurveStrokes(std::vector<double>{kNoPoint, 1}, 1, y).empty());
}

// The numbers of a graph stand apart, and each axis keeps the numbers of
// both its ends: the 14 decades of a transistor's Ic-Vbe axis over 100
// pixels (every third left, the top decade "1" kept), the 7 of an op-amp's
// Avo-f axis over 120, 14 across 120.
TEST(GraphPane, TheNumbersOfAnAxisStandApartAndKeepBothEnds) {
  // Each character 6 pixels wide; a cell taller than the font, as the
  // fallback faces' are: 10 above and 3 below the line.
  const GraphTextMeasure measure = [](std::string_view text, int) {
    return GraphTextExtent{6 * static_cast<int>(text.size()), 10, 3, 8, 0};
  };
  struct Case {
    const char* what;
    AxisRecord x, y;
  };
  const Case cases[] = {
      {"Ic-Vbe", Axis(10, 120, 0, 1), Axis(30, 100, 1e-14, 1)},
      {"Avo-f", Axis(30, 120, 1, 1e7), Axis(10, 100, 0, 100)},
      {"fourteen decades across", Axis(30, 120, 1e-14, 1), Axis(30, 100, 1e-3, 1e3)},
      {"downward", Axis(30, 120, 1e7, 1), Axis(30, 100, 1, 1e-14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GraphRecord r;
    r.x_axis = c.x;
    r.y_axis = c.y;
    r.param_axis = Axis(10, 1, 0, 0);
    const std::vector<double> curve(static_cast<std::size_t>(c.x.divisions) + 1, 1e-3);
    const std::span<const double> buffers[] = {curve};
    GraphPaneCore pane;
    pane.SetData(r, buffers, c.what);
    pane.PrepareForPaint();
    const GraphPanePlan plan = pane.Plan(GraphColors{}, measure);
    std::vector<const GraphPanePlan::Text*> x, y;
    for (const GraphPanePlan::Text& t : plan.texts) {
      if (t.color != GraphColors{}.numbers) continue;
      (t.align == GraphPanePlan::Align::kCentre ? x : y).push_back(&t);
    }
    ASSERT_GE(x.size(), 2u);
    ASSERT_GE(y.size(), 2u);
    // Left to right and bottom to top, whichever way the axis runs.
    std::sort(x.begin(), x.end(), [](auto* a, auto* b) { return a->x < b->x; });
    std::sort(y.begin(), y.end(), [](auto* a, auto* b) { return a->y > b->y; });
    for (std::size_t i = 1; i < x.size(); ++i) {
      const int previous_right = x[i - 1]->x + 3 * static_cast<int>(x[i - 1]->text.size());
      const int left = x[i]->x - 3 * static_cast<int>(x[i]->text.size());
      EXPECT_GE(left - previous_right, 2) << x[i - 1]->text << " " << x[i]->text;
    }
    for (std::size_t i = 1; i < y.size(); ++i) {
      EXPECT_GE(y[i - 1]->y - y[i]->y, 13) << y[i - 1]->text << " " << y[i]->text;
    }
    // The ends: the x axis's numbers under its first and last pixel, the y
    // axis's at its bottom (a line lower) and at its top.
    const PaneMargins m = pane.Margins();
    const int bottom = m.top + 5 + c.y.divisions;
    EXPECT_EQ(x.front()->x, m.left - 1);
    EXPECT_EQ(x.back()->x, m.left + c.x.divisions - 1);
    EXPECT_EQ(y.front()->y, bottom + 1);
    EXPECT_EQ(y.back()->y, bottom - c.y.divisions + 4);
  }
}

// The caption of the curves' parameter ("VCE=5") stands under the middle of
// the x axis's numbers. On the transistor's graphs (120 x 100, numbers 10
// pixels high) a clear row parts its glyphs from the numbers above them, in
// a face whose cell is its height and in one whose cell is taller than the
// font (as the fallback faces' are), and every number stays. A caption
// whose glyphs go below the line has no room to go lower in the taller face:
// the numbers over it make way.
TEST(GraphPane, TheParameterCaptionStandsClearOfTheNumbers) {
  // Each character 0.6 of the height wide; the glyphs rise 3/4 (or 8/10) of
  // the height above the line, and a "p" goes a fifth of it below.
  const auto below = [](std::string_view text, int h) {
    return text.find('p') == std::string_view::npos ? 0 : h / 5;
  };
  const GraphTextMeasure gothic = [&](std::string_view text, int h) {
    return GraphTextExtent{static_cast<int>(text.size()) * h * 6 / 10, h - h / 8, h / 8, h * 3 / 4,
                           below(text, h)};
  };
  const GraphTextMeasure tall = [&](std::string_view text, int h) {
    return GraphTextExtent{static_cast<int>(text.size()) * h * 6 / 10, h * 11 / 10, h * 3 / 10,
                           h * 8 / 10, below(text, h)};
  };
  const auto param = [](const char* label, int curves, double min, double max) {
    AxisRecord a = Axis(10, curves, min, max);
    a.label = label;
    return a;
  };
  struct Graph {
    const char* what;
    AxisRecord x, p;
  };
  const Graph graphs[] = {
      {"hFE-Ic", Axis(30, 120, 1e-5, 0.1), param("VCE", 2, 1, 5)},
      {"Vce(sat)-Ic", Axis(30, 120, 1e-4, 0.1), param("IC/IB", 2, 10, 20)},
      {"Ic-Vbe", Axis(10, 120, 0, 1), param("VCE", 1, 5, 5)},
      {"fT-Ie", Axis(30, 120, -1e-4, -0.1), param("VCE", 1, 10, 10)},
      {"Ic-Ib", Axis(10, 120, 0, 5e-4), param("VCE", 1, 5, 5)},
  };
  struct Case {
    Graph graph;
    bool tall_face;
    bool every_number;  // else the numbers over the caption make way
  };
  std::vector<Case> cases;
  for (const bool tall_face : {false, true}) {
    for (const Graph& g : graphs) cases.push_back({g, tall_face, true});
  }
  cases.push_back(
      {{"Ic-Ib at 1p", Axis(10, 120, 0, 5e-4), param("C", 1, 1e-12, 1e-12)}, true, false});
  for (const Case& cs : cases) {
    const Graph& c = cs.graph;
    SCOPED_TRACE(testing::Message() << c.what << (cs.tall_face ? ", tall face" : ", gothic face"));
    const GraphTextMeasure& measure = cs.tall_face ? tall : gothic;
    const auto plan = [&](const AxisRecord& p) {
      GraphRecord r;
      r.x_axis = c.x;
      r.y_axis = Axis(10, 100, 0, 1);
      r.param_axis = p;
      const std::vector<double> curve(static_cast<std::size_t>(c.x.divisions) + 1, 0.5);
      const std::span<const double> buffers[] = {curve, curve};
      GraphPaneCore pane;
      pane.SetData(r, buffers, c.what);
      pane.PrepareForPaint();
      return pane.Plan(GraphColors{}, measure);
    };
    const auto x_numbers = [](const GraphPanePlan& p) {
      std::vector<GraphPanePlan::Text> out;
      for (const GraphPanePlan::Text& t : p.texts) {
        if (t.color == GraphColors{}.numbers && t.align == GraphPanePlan::Align::kCentre) {
          out.push_back(t);
        }
      }
      return out;
    };
    const GraphPanePlan with = plan(c.p);
    AxisRecord no_label = c.p;
    no_label.label.clear();
    const std::vector<GraphPanePlan::Text> alone = x_numbers(plan(no_label));
    const std::string caption = ParameterText(c.p, c.p.divisions);
    const auto found = std::find_if(with.texts.begin(), with.texts.end(),
                                    [&](const auto& t) { return t.text == caption; });
    ASSERT_NE(found, with.texts.end());
    const GraphPanePlan::Text& cap = *found;
    ASSERT_TRUE(cap.baseline);
    const GraphTextExtent ce = measure(cap.text, cap.height);
    // Where the caption's glyphs are: the rows, and across, 2 pixels aside.
    const int cap_top = cap.y - ce.ink_above;
    const int cap_left = cap.x - ce.width / 2 - 2;
    const int cap_right = cap.x - ce.width / 2 + ce.width + 2;
    EXPECT_GE(cap.y, with.height - 2);  // never higher than its place
    EXPECT_LE(cap.y + ce.ink_below - 1, with.height - 1);
    const std::vector<GraphPanePlan::Text> drawn = x_numbers(with);
    for (const GraphPanePlan::Text& n : drawn) {
      const GraphTextExtent e = measure(n.text, n.height);
      const int bottom_row = n.y + e.ascent + e.ink_below - 1;
      const int left = n.x - e.width / 2;
      if (left + e.width <= cap_left || left >= cap_right) continue;
      EXPECT_LT(bottom_row, cap_top - 1) << n.text << " over " << cap.text;
    }
    if (cs.every_number) {
      EXPECT_EQ(drawn.size(), alone.size());
    } else {
      EXPECT_LT(drawn.size(), alone.size());
      ASSERT_GE(drawn.size(), 2u);
      EXPECT_EQ(drawn.front().x, alone.front().x);
      EXPECT_EQ(drawn.back().x, alone.back().x);
    }
  }
}

TEST(GraphPane, PrintAndClipboardColours) {
  GraphColors screen;
  screen.background = 0x00FFFF;
  EXPECT_EQ(ColorsForType(screen, GraphPaintType::kScreen, true).background, 0x00FFFFu);
  EXPECT_EQ(ColorsForType(screen, GraphPaintType::kPrint, false).background, 0xFFFFFFu);
  const GraphColors grey = ColorsForType(screen, GraphPaintType::kClipboard, true);
  EXPECT_EQ(grey.curves[2], GreyOf(0x0000FF));
  EXPECT_EQ(GreyOf(0x0000FF), 0x4C4C4Cu);  // trunc(0.299 x 255) = 76
}

}  // namespace
}  // namespace zb
