// The analyser's panel: its layout at two scales, the one-digit and 1-2-5
// steps with their limits, the hit test, the floating panels' geometry and
// the control painter's shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "analyser/frq_control_shapes.h"
#include "analyser/frq_layout.h"
#include "analyser/frq_panel_elements.h"
#include "analyser/frq_panel_input.h"
#include "analyser/frq_steps.h"
#include "analyser/frq_window_rules.h"

namespace zb {
namespace {

namespace fc = frq_control;

TEST(FrqLayoutTest, InlineAndFloatingAtScalesOneAndTwo) {
  struct Row {
    double s;
    bool floating;
    int ob1, w, h, left, top, right, bottom, graph_left, graph_top, width, height;
  };
  // Floating at S = 2: the margins 52 and 42 come down by 10 toward
  // round(26 x 2^0.7) = 42 and round(21 x 2^0.6) = 32; the graph takes both.
  // At S = 1 the right area keeps the 22 pixels the phase labels need and
  // the bottom margin the 15 the frequency labels need.
  const Row rows[] = {
      {1, false, 2, 120, 80, 21, 17, 81, 27, 26, 22, 222, 124},
      {2, false, 4, 240, 160, 42, 34, 162, 54, 51, 43, 444, 248},
      {1, true, 1, 150, 120, 26, 7, 22, 15, 30, 11, 198, 142},
      {2, true, 2, 320, 240, 42, 14, 32, 26, 49, 21, 394, 280},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "S " << r.s << " floating " << r.floating);
    const FrqLayout l = ComputeFrqLayout(r.s, r.floating);
    EXPECT_EQ(l.OuterBorder1, r.ob1);
    EXPECT_EQ(l.GraphWidth, r.w);
    EXPECT_EQ(l.GraphHeight, r.h);
    EXPECT_EQ(l.LeftMargin, r.left);
    EXPECT_EQ(l.TopMargin, r.top);
    EXPECT_EQ(l.RightArea, r.right);
    EXPECT_EQ(l.BottomMargin, r.bottom);
    EXPECT_EQ(l.GraphLeft, r.graph_left);
    EXPECT_EQ(l.GraphTop, r.graph_top);
    EXPECT_EQ(l.LayoutWidth, r.width);
    EXPECT_EQ(l.LayoutHeight, r.height);
    EXPECT_EQ(l.Origin, (IntPoint{r.graph_left + r.w, l.InnerY}));
  }
  // The inline panel at S = 1 fills the normal 232 x 134 client exactly.
  EXPECT_EQ(FittedClientSize(ComputeFrqLayout(1, false), 0), (IntPoint{232, 134}));
  // A negative design number rounds toward zero: -140 is -139.
  EXPECT_EQ(ComputeFrqLayout(1, true).MarkerGroup, (FrqRect{-139, 111, 153, 23}));
}

// The floating layout is reduced (scale 110/150 from the default window):
// from there up its right area keeps the 22 pixels that hold the phase
// labels at the legible size right of the graph; below it, and where 21
// units are more, the area is the layout's. Its bottom margin holds the
// frequency labels, 3 pixels under the graph and a cell of the small panel
// font high, clear of the border.
TEST(FrqLayoutTest, FloatingMarginsHoldTheirLabels) {
  struct Case {
    int steps;  // ten-pixel steps of graph width: S = 10 steps / 150
    int right, small_font, bottom;
  };
  const Case cases[] = {{10, 14, 10, 13}, {11, 22, 11, 14}, {14, 22, 12, 15}, {15, 22, 12, 15},
                        {16, 22, 12, 15}, {20, 28, 14, 17}, {30, 32, 17, 26}};
  for (const Case& c : cases) {
    const double s = 10.0 * c.steps / 150.0;
    SCOPED_TRACE(s);
    const FrqLayout l = ComputeFrqLayout(s, true);
    EXPECT_EQ(l.RightArea, c.right);
    EXPECT_EQ(l.LayoutWidth, l.LeftMargin + l.GraphWidth + c.right);
    EXPECT_EQ(l.Origin.x, l.GraphLeft + l.GraphWidth);
    EXPECT_EQ(l.Font2Height, c.small_font);
    EXPECT_EQ(l.BottomMargin, c.bottom);
    EXPECT_EQ(l.LayoutHeight, l.TopMargin + l.GraphHeight + c.bottom);
  }
}

// A window fitted to the panel gives back the panel's scale, so that
// fitting it does not lay the panel out anew, with the floating panels too
// (whose right area adds pixels the scale does not follow); a wider window
// never gives a smaller scale; and sizing the window with the panels open
// to the size that fits it keeps the normal width it came from. (The
// compact view with the panels open gives back no scale above about 1.9 by
// the rule's own factors; the steps stop short of that.)
TEST(FrqWindowRulesTest, FittedWindowGivesBackItsScale) {
  for (const bool open : {false, true}) {
    for (const int panel_mode : {0, 1}) {
      for (int steps = 1; steps <= 25; ++steps) {
        const double s = 10.0 * steps / (open ? 150.0 : 120.0);
        SCOPED_TRACE(testing::Message()
                     << "open " << open << ", panel mode " << panel_mode << ", S " << s);
        const IntPoint fitted = FittedClientSize(ComputeFrqLayout(s, open), panel_mode);
        FrqWindowSizing sizing;
        sizing.SizeAdjusting = false;
        const std::optional<double> back =
            RelayoutScale(sizing, FrqSizeType::kRestored, fitted.x, fitted.y, open, panel_mode);
        ASSERT_TRUE(back);
        EXPECT_DOUBLE_EQ(*back, s);
      }
      double previous = 0;
      for (int width = 11; width < 1000; ++width) {
        FrqWindowSizing sizing;
        const double s =
            *RelayoutScale(sizing, FrqSizeType::kRestored, width, 100, open, panel_mode);
        EXPECT_GE(s, previous) << width;
        previous = s;
      }
    }
  }
  // The default window, 232 wide, with the panels open.
  FrqWindowSizing sizing;
  const double s = *RelayoutScale(sizing, FrqSizeType::kRestored, 151, 100, true, 0,
                                  FrqWidthSource::kNormalSize);
  EXPECT_DOUBLE_EQ(s, kFrqFloatingDefaultScale);
  EXPECT_EQ(sizing.NormalClientWidth, 232);
  const IntPoint fitted = FittedClientSize(ComputeFrqLayout(s, true), 0);
  RelayoutScale(sizing, FrqSizeType::kRestored, fitted.x, fitted.y, true, 0);
  EXPECT_EQ(sizing.NormalClientWidth, 230);
}

// Opening and closing the panels asks for the normal size's width: the
// normal size stays whole through both, so the face comes back at the scale
// it had (the floating layout's extra right area is no part of that width).
TEST(FrqWindowRulesTest, ThePanelToggleKeepsTheNormalSize) {
  for (const int panel_mode : {0, 1}) {
    for (int normal = 120; normal <= 900; ++normal) {
      SCOPED_TRACE(testing::Message() << "panel mode " << panel_mode << ", normal " << normal);
      FrqWindowSizing sizing;
      const double closed =
          *RelayoutScale(sizing, FrqSizeType::kRestored, normal, 100, false, panel_mode);
      ASSERT_EQ(sizing.NormalClientWidth, normal);
      const int open_width = static_cast<int>(std::lround(normal * kFrqAspect));
      RelayoutScale(sizing, FrqSizeType::kRestored, open_width, 100, true, panel_mode,
                    FrqWidthSource::kNormalSize);
      EXPECT_EQ(sizing.NormalClientWidth, normal);
      EXPECT_DOUBLE_EQ(*RelayoutScale(sizing, FrqSizeType::kRestored, normal, 100, false,
                                      panel_mode, FrqWidthSource::kNormalSize),
                       closed);
      EXPECT_EQ(sizing.NormalClientWidth, normal);
    }
  }
}

TEST(FrqStepsTest, OneDigitSteps) {
  struct Row {
    double value;
    bool up;
    double expected;
  };
  const Row rows[] = {
      {150, true, 200},
      {960, true, 1000},
      {150, false, 100},
      {100, false, 90},
      {200, false, 100},
      {0.0015, true, 0.002},
      // Nothing to step: 0, negative and non-finite values stay.
      {0, false, 0},
      {-5, true, -5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.value << (r.up ? " up" : " down"));
    EXPECT_DOUBLE_EQ(StepOneDigit(r.value, r.up), r.expected);
  }
  EXPECT_TRUE(std::isinf(StepOneDigit(INFINITY, true)));
}

TEST(FrqStepsTest, ScaleStepsStopAtTheirLimits) {
  FrqSettings s;
  std::vector<double> up;
  s.DbPerDivision = 1;
  for (int i = 0; i < 8; ++i) {
    StepScale(s, fc::kRangeUp);
    up.push_back(s.DbPerDivision);
  }
  EXPECT_EQ(up, (std::vector<double>{2, 5, 10, 20, 50, 50, 50, 50}));
  for (int i = 0; i < 20; ++i) StepScale(s, fc::kRangeDown);
  EXPECT_DOUBLE_EQ(s.DbPerDivision, 0.1);

  s.MagnitudeScale = 2;
  for (int i = 0; i < 20; ++i) StepScale(s, fc::kRangeUp);
  EXPECT_EQ(s.LogDecades, 12);
  for (int i = 0; i < 20; ++i) StepScale(s, fc::kRangeDown);
  EXPECT_EQ(s.LogDecades, 1);
}

TEST(FrqStepsTest, SweepLimits) {
  FrqSettings s;
  for (int i = 0; i < 10; ++i) StepSweep(s, fc::kStartDown);
  EXPECT_EQ(s.StartExponent, -3);
  for (int i = 0; i < 10; ++i) StepSweep(s, fc::kStopUp);
  EXPECT_EQ(s.StopExponent, 11);
  s.StartExponent = 4;
  s.StopExponent = 5;
  EXPECT_FALSE(StepSweep(s, fc::kStartUp));
  EXPECT_FALSE(StepSweep(s, fc::kStopDown));

  s.LogSweep = false;
  // Centred at 0.001 Hz: no lower; at 1e11 Hz: no higher.
  s.LinearStart = 0.0005;
  s.LinearStop = 0.0015;
  EXPECT_FALSE(StepSweep(s, fc::kCenterCoarseDown));
  EXPECT_FALSE(StepSweep(s, fc::kCenterFineDown));
  s.LinearStart = 1e11 - 1e9;
  s.LinearStop = 1e11 + 1e9;
  EXPECT_FALSE(StepSweep(s, fc::kCenterCoarseUp));
  EXPECT_FALSE(StepSweep(s, fc::kCenterFineUp));
  // A sweep from 0 Hz has its half span equal to its centre: no wider.
  s.LinearStart = 0;
  s.LinearStop = 100000;
  EXPECT_FALSE(StepSweep(s, fc::kStopUp));
  EXPECT_TRUE(StepSweep(s, fc::kStopDown));
  EXPECT_DOUBLE_EQ(s.LinearStart, 50000 - 40000);
  EXPECT_DOUBLE_EQ(s.LinearStop, 50000 + 40000);
}

TEST(FrqPanelInputTest, PanelModeAnswersOnlyTheMarkersAndTheToggles) {
  FrqAnalyser a;
  a.SetZoom(1.0, false, true);
  FrqPanelInput input(a);
  const IntPoint o = a.Layout().Origin;
  const FrqRect start = a.Layout().ControlRect(fc::kStartUp, true);
  const IntPoint on_start{o.x + start.x + 2, o.y + start.y + 2};
  const FrqRect curve = a.Layout().ControlRect(fc::kCurve1Toggle, true);
  const IntPoint on_curve{o.x + curve.x + 2, o.y + curve.y + 2};
  const FrqRect make = a.Layout().ControlRect(fc::kMakeFile, true);
  const IntPoint on_make{o.x + make.x + 2, o.y + make.y + 2};
  EXPECT_EQ(input.HitTest(on_start), fc::kStartUp);
  EXPECT_EQ(input.HitTest(on_make), fc::kMakeFile);
  // The rectangle's own edge is outside.
  EXPECT_EQ(input.HitTest({o.x + start.x, o.y + start.y + 2}), fc::kNone);
  a.Settings().PanelMode = 1;
  EXPECT_EQ(input.HitTest(on_start), fc::kNone);
  EXPECT_EQ(input.HitTest(on_make), fc::kNone);
  EXPECT_EQ(input.HitTest(on_curve), fc::kCurve1Toggle);
}

TEST(FrqPanelInputTest, MarkerRepeatStepDoublesUpToThePointCount) {
  FrqAnalyser a;
  a.SetZoom(1.0, false, true);
  a.GraphFrameDrawn();  // 4 decades x 30 columns = 120 points
  struct NoGraph : FrqGraphPainter {
    void CurveSegment(int, int, const FrqSegment&) override {}
    void MarkerLine(int, int, int, int) override {}
  } graph;
  FrqPanelInput input(a);
  const FrqRect right = a.Layout().ControlRect(fc::kMarkerRight, true);
  const IntPoint o = a.Layout().Origin;
  const FrqPanelResult press = input.MouseDown({o.x + right.x + 2, o.y + right.y + 2}, {}, graph);
  EXPECT_TRUE(press.StartRepeat);
  EXPECT_EQ(input.RepeatFirst(), 1);
  for (int i = 0; i < 40; ++i) input.RepeatDouble();
  EXPECT_EQ(input.RepeatStep(), 120);
  EXPECT_TRUE(input.MouseUp({}).StopRepeat);
  EXPECT_EQ(input.RepeatStep(), 0);
  // A dialog open: nothing happens.
  FrqPanelContext dialog;
  dialog.DialogOpen = true;
  EXPECT_FALSE(input.MouseDown({o.x + right.x + 2, o.y + right.y + 2}, dialog, graph).Redraw);
}

TEST(FrqWindowRulesTest, RelayoutIgnoresNarrowWidthsAndCapsTheScale) {
  FrqWindowSizing sizing;
  EXPECT_FALSE(RelayoutScale(sizing, FrqSizeType::kRestored, 10, 100, false, 0));
  EXPECT_DOUBLE_EQ(*RelayoutScale(sizing, FrqSizeType::kRestored, 232, 134, false, 0), 1.0);
  EXPECT_DOUBLE_EQ(*RelayoutScale(sizing, FrqSizeType::kRestored, 20000, 9000, false, 0), 13.25);
  EXPECT_EQ(ClampFrqPlacement({-500, -40, -300, 100}, 1024, 768), (IntRect{-30, 0, 170, 140}));
  EXPECT_EQ(ClampFrqPlacement({5000, 5000, 5200, 5100}, 1024, 768), (IntRect{923, 737, 1123, 837}));
}

TEST(FrqPanelElementsTest, FloatingPanelsSizesPlacesAndWord) {
  EXPECT_EQ(FrqPanelSize(FrqPanel::kCheck, 1), (IntPoint{164, 52}));
  EXPECT_EQ(FrqPanelSize(FrqPanel::kOperate, 1), (IntPoint{95, 122}));
  EXPECT_EQ(FrqPanelSize(FrqPanel::kCheck, 2), (IntPoint{321, 79}));
  EXPECT_EQ(FrqPanelSize(FrqPanel::kOperate, 2), (IntPoint{183, 219}));
  // The painted area leaves the frame and caption to the window system.
  EXPECT_EQ(FrqPanelClientSize(FrqPanel::kCheck, 1), (IntPoint{157, 27}));
  EXPECT_EQ(FrqPanelClientSize(FrqPanel::kOperate, 1.5), (IntPoint{132, 146}));

  const IntRect owner{100, 200, 332, 334};  // 232 x 134
  EXPECT_EQ(FrqDefaultPanelPosition(FrqPanel::kCheck, owner), (IntPoint{84, 341}));
  EXPECT_EQ(FrqDefaultPanelPosition(FrqPanel::kOperate, owner), (IntPoint{275, 178}));

  // At Sp = 1 the operate panel shows ModeToggle at (2, 3) and the check
  // panel the marker group at (2, 2).
  const FrqLayout l = ComputeFrqLayout(1, true);
  const IntPoint op = FrqPanelViewOrigin(FrqPanel::kOperate, l.Origin, 1);
  EXPECT_EQ((IntPoint{l.Origin.x + l.ModeToggle.x - op.x, l.Origin.y + l.ModeToggle.y - op.y}),
            (IntPoint{2, 3}));
  EXPECT_EQ((IntPoint{l.Origin.x + l.MakeFile.x - op.x, l.Origin.y + l.MakeFile.y - op.y}),
            (IntPoint{1, 85}));
  const IntPoint ck = FrqPanelViewOrigin(FrqPanel::kCheck, l.Origin, 1);
  EXPECT_EQ((IntPoint{l.Origin.x + l.MarkerGroup.x - ck.x, l.Origin.y + l.MarkerGroup.y - ck.y}),
            (IntPoint{2, 2}));

  EXPECT_EQ(FrqPanelWord(15, true, 1), 1511);
  const FrqPanelWordParts parts = SplitFrqPanelWord(20010);
  EXPECT_EQ(parts.ScaleTenths, 100);
  EXPECT_TRUE(parts.OpenPanels);
  EXPECT_EQ(parts.PanelMode, 0);
  EXPECT_EQ(SplitFrqPanelWord(300).ScaleTenths, 5);
}

TEST(FrqPanelElementsTest, ImpedanceWithRealImagShowsZPressedAndReal) {
  FrqSettings s;
  s.ImpedanceMode = true;
  s.RealImagDisplay = true;
  EXPECT_EQ(ElementLook(FrqElement::kDisplayToggle, s, {}), (FrqElementLook{"Z", 0x45, true}));
  EXPECT_EQ(ElementLook(FrqElement::kCurve1Toggle, s, {}).Label, "Real");
  FrqElementState open;
  open.PanelsOpen = true;
  EXPECT_EQ(ElementLook(FrqElement::kModeToggle, s, open).Label, "Impedance");
}

TEST(FrqControlShapesTest, ArrowsBevelsAndBaselines) {
  // The left arrow of a 16 x 7 button at S = 1.
  const FrqArrow left = ArrowShape(frq_shape::kLeft, 0, 0, 16, 7, 1.0);
  ASSERT_EQ(left.Lines.size(), 1u);
  EXPECT_TRUE(left.Filled);
  EXPECT_EQ(left.Lines[0],
            (std::vector<IntPoint>{{5, 4}, {8, 5}, {8, 4}, {11, 4}, {11, 3}, {8, 3}, {8, 2}}));
  const FrqArrow twice =
      ArrowShape(frq_shape::kLeft | frq_shape::kChevron | frq_shape::kDouble, 0, 0, 9, 8, 1.0);
  EXPECT_FALSE(twice.Filled);
  EXPECT_EQ(twice.Lines.size(), 2u);
  EXPECT_EQ(BevelChamfer(1.0), 2);
  EXPECT_EQ(BevelChamfer(2.0), 3);
  EXPECT_EQ(BevelChamfer(3.0), 4);
  // Pressed labels sit one pixel lower; a raised one one pixel higher.
  EXPECT_EQ(LabelBaseline(20, 1.0, true, false) - LabelBaseline(20, 1.0, false, false), 1);
  EXPECT_EQ(LabelBaseline(20, 1.0, false, false) - LabelBaseline(20, 1.0, false, true), 1);
}

}  // namespace
}  // namespace zb
