#include "scope/face_paint_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/si_value.h"

namespace zb {
namespace {

TEST(FacePaintRules, TicksSubdivideDivisionsIntoStepsOfMoreThanThreePixels) {
  struct Case {
    int pixels, steps;
  };
  // 40: ten of 4; 30: five of 6 (ten would be 3); 14: two of 7; 9: none.
  for (const Case& c :
       {Case{40, 10}, Case{30, 5}, Case{14, 2}, Case{9, 0}, Case{16, 4}, Case{12, 3}}) {
    SCOPED_TRACE(c.pixels);
    EXPECT_EQ(TickSubdivision(c.pixels), c.steps);
  }
}

TEST(FacePaintRules, TheMiddleTickOfAnEvenSubdivisionIsLonger) {
  // A 400 x 320 screen: divisions of 40 pixels both ways, ten steps each.
  const GraticulePlan plan = PlanGraticule(0, 0, 400, 320, 1.0);
  const int a = TickHalfLength(1.0);
  // Ticks on the first inner vertical line, first division: nine strokes.
  std::vector<GraticuleTick> first;
  for (const GraticuleTick& t : plan.ticks) {
    if (t.from.y == t.to.y && t.from.x + t.to.x == 2 * 40 && t.from.y > 0 && t.from.y < 40) {
      first.push_back(t);
    }
  }
  ASSERT_EQ(first.size(), 9u);
  for (const GraticuleTick& t : first) {
    const int half = (t.to.x - t.from.x) / 2;
    EXPECT_EQ(half, t.from.y == 20 ? 2 * a : a) << t.from.y;
  }
  // Thirty pixels: five steps of 6, none doubled.
  const GraticulePlan thirty = PlanGraticule(0, 0, 300, 240, 1.0);
  const long doubled = std::count_if(
      thirty.ticks.begin(), thirty.ticks.end(),
      [&](const GraticuleTick& t) { return t.from.y == t.to.y && t.to.x - t.from.x > 2 * a; });
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(plan.lines.size(), 11u + 9u);
}

TEST(FacePaintRules, BevelWidthFollowsTheScale) {
  struct Case {
    double zoom;
    int width;
  };
  for (const Case& c :
       {Case{0.8, 0}, Case{1.0, 1}, Case{1.9, 1}, Case{2.0, 2}, Case{3.0, 3}, Case{6.0, 3}}) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(BevelWidth(c.zoom, false), c.width);
    EXPECT_EQ(BevelWidth(c.zoom, true), 0);
  }
}

TEST(FacePaintRules, ZeroMarkersTurnAtTheScreenEdges) {
  // Small font 10: D 8, e 4, F 12.
  const ZeroMarkerPlan inside = PlanZeroMarker(100, 50, 80, 70, 10);
  EXPECT_EQ(inside.turned, 0);
  EXPECT_EQ(inside.outline[0], (IntPoint{97, 70}));
  EXPECT_EQ(inside.outline[2], (IntPoint{85, 66}));
  const ZeroMarkerPlan above = PlanZeroMarker(100, 50, 80, 10, 10);
  EXPECT_EQ(above.turned, -1);
  EXPECT_EQ(above.outline[0], (IntPoint{93, 50}));
  EXPECT_GT(above.outline[2].y, 50);
  const ZeroMarkerPlan below = PlanZeroMarker(100, 50, 80, 200, 10);
  EXPECT_EQ(below.turned, 1);
  EXPECT_EQ(below.outline[0], (IntPoint{93, 130}));
  EXPECT_LT(below.outline[2].y, 130);
}

TEST(FacePaintRules, ZeroLineOfARange) {
  EXPECT_EQ(ZeroLineY(4, -4, 22, 80), 62);
  EXPECT_EQ(ZeroLineY(1, -7, 22, 80), 32);
  // A degenerate range stays in the middle.
  EXPECT_EQ(ZeroLineY(1, 1, 22, 80), 62);
}

TEST(FacePaintRules, TraceRowsRoundHalfAwayFromZero) {
  bool in_range = false;
  // Ten pixels per unit, zero line 40 below the top.
  EXPECT_EQ(TraceScreenY(0.25, 4, 10, 0, 80, in_range), 37);
  EXPECT_TRUE(in_range);
  EXPECT_EQ(TraceScreenY(-0.25, 4, 10, 0, 80, in_range), 43);
  EXPECT_EQ(TraceScreenY(1e9, 4, 10, 0, 80, in_range), 0);
  EXPECT_FALSE(in_range);
}

TEST(FacePaintRules, ArrowsPointTheirWay) {
  const auto up = ArrowGlyph(1, 0, 0, 14, 7, 1.0);
  const auto down = ArrowGlyph(3, 0, 0, 14, 7, 1.0);
  EXPECT_LT(up[0].y, up[3].y);
  EXPECT_GT(down[0].y, down[3].y);
  const auto left = ArrowGlyph(2, 0, 0, 14, 7, 1.0);
  EXPECT_LT(left[0].x, left[3].x);
}

TEST(FacePaintRules, TimeBaseAndScaleTexts) {
  // T/DIV in the time-part style with its unit; the rate view has none.
  EXPECT_EQ(TimeBaseText(0.005, 0, 0, false, 0, 1.0, false), FormatSiValue(0.0005, 31, 3) + "s");
  EXPECT_EQ(TimeBaseText(0.005, 1, 1e-3, false, 0, 1.0, false), FormatSiValue(1000.0, 31, 3));
  EXPECT_EQ(ScaleText(4, -4, 1), "1V");
  EXPECT_EQ(ScaleText(0.004, -0.004, 2), "1mA");
  // "Hz" only on a large face or after a short number.
  EXPECT_EQ(FrqMaxText(20000, 1.0), "10kHz");
  EXPECT_EQ(FrqMaxText(200000, 1.0), "100k");
  EXPECT_EQ(FrqMaxText(200000, 2.0), "100kHz");
}

}  // namespace
}  // namespace zb
