#include "scope/scope_layout.h"

#include <gtest/gtest.h>

#include "scope/face_window_rules.h"

namespace zb {
namespace {

TEST(ScopeLayout, ScreenAtZoomOneAloneAndWithPanels) {
  const ScopeLayout alone = ComputeScopeLayout(1.0, false, false);
  EXPECT_EQ(alone.ScreenWidth, 120);
  EXPECT_EQ(alone.ScreenHeight, 80);
  EXPECT_EQ(alone.ScreenOriginX, 22);
  EXPECT_EQ(alone.ScreenOriginY, 22);
  EXPECT_EQ(ComputeScopeLayout(1.0, false, true).ScreenHeight, 40);

  const ScopeLayout panels = ComputeScopeLayout(1.0, true, false);
  EXPECT_EQ(panels.ScreenWidth, 180);
  EXPECT_EQ(panels.ScreenHeight, 128);
  EXPECT_EQ(ComputeScopeLayout(1.0, true, true).ScreenHeight, 64);
}

TEST(ScopeLayout, ScreenHeightIsAWholeNumberOfDivisionPixels) {
  struct Case {
    double zoom;
    int height;
  };
  // 1.25 gives round(100) = 100, cut to the multiple of 8 below.
  for (const Case& c : {Case{1.2, 96}, Case{1.25, 96}, Case{1.3, 104}, Case{2.0, 160}}) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(ComputeScopeLayout(c.zoom, false, false).ScreenHeight, c.height);
  }
}

TEST(ScopeLayout, NegativeOffsetsTruncateTowardZero) {
  const ScopeLayout l = ComputeScopeLayout(1.0, false, false);
  // trunc(-117 + 0.5) and trunc(-119 + 0.5) from the screen's right edge.
  EXPECT_EQ(l.SoundSetButton.x - l.ScreenRight(), -116);
  EXPECT_EQ(l.FftButton.x - l.ScreenRight(), -118);
  EXPECT_EQ(l.SoundSetButton.y - l.BlockY, 102);
}

TEST(ScopeLayout, SmallFontNeverExceedsEighteenPixels) {
  for (double zoom : {0.5, 1.0, 2.0, 5.0, 13.25}) {
    for (bool panels : {false, true}) {
      SCOPED_TRACE(zoom);
      const ScopeLayout l = ComputeScopeLayout(zoom, panels, false);
      EXPECT_LE(l.FontSmall, 18);
      EXPECT_EQ(l.FontLarge, static_cast<int>(7 * zoom + 5));
    }
  }
  EXPECT_EQ(ComputeScopeLayout(1.0, false, false).FontSmall, 7);
}

TEST(ScopeLayout, ControlsHitStrictlyInside) {
  const ScopeLayout l = ComputeScopeLayout(1.0, false, false);
  const FaceRect& r = l.NewButton;
  EXPECT_FALSE(r.Contains({r.x, r.y + 1}));
  EXPECT_FALSE(r.Contains({r.Right(), r.y + 1}));
  EXPECT_TRUE(r.Contains({r.x + 1, r.y + 1}));
}

TEST(ScopeLayout, FittedWindowHoldsTheFace) {
  const ScopeLayout l = ComputeScopeLayout(1.0, false, false);
  const IntPoint face = FittedClientSize(l, false);
  EXPECT_EQ(face.x, 2 * 5 + 17 + 120 + 85 + 1);
  EXPECT_EQ(face.y, 2 * 5 + 17 + 80 + 27 + 1);
  const IntPoint panel_mode = FittedClientSize(l, true);
  EXPECT_EQ(panel_mode.x, 17 + 120 + 9);
  EXPECT_EQ(panel_mode.y, l.BlockHeight - 1);
  // The face's own width gives back its scale.
  EXPECT_DOUBLE_EQ(FaceZoomForWidth(face.x, false, false, false), 1.0);
}

// Beside the floating panels the face is reduced (scale 130/180 from the
// default window): from there up its left pad keeps the plain face's 17
// pixels, which hold the zero-marker flags and the dB labels at the
// legible size; below it, and where 15 units are more, the pad is the
// layout's.
TEST(ScopeLayout, FaceBesideThePanelsKeepsALegibleLeftPad) {
  struct Case {
    int steps;  // ten-pixel steps of screen width: zoom = 10 steps / 180
    int pad;
  };
  const Case cases[] = {{12, 10}, {13, 17}, {18, 17}, {19, 17}, {20, 17}, {24, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    const double zoom = 10.0 * c.steps / 180.0;
    for (const bool fft : {false, true}) {
      const ScopeLayout l = ComputeScopeLayout(zoom, true, fft);
      EXPECT_EQ(l.ScreenLeftPad, c.pad);
      EXPECT_EQ(l.ScreenOriginX, l.BlockX + c.pad);
    }
    // The plain face keeps its 17 units.
    EXPECT_EQ(ComputeScopeLayout(zoom, false, false).ScreenLeftPad, LayoutUnits(17, zoom));
  }
}

// A window fitted to the face gives back the face's scale, so that fitting
// it does not lay the face out anew, beside the panels too (whose pad adds
// pixels the scale does not follow); a wider window never gives a smaller
// scale.
TEST(ScopeLayout, FittedWindowGivesBackItsScale) {
  for (const bool panels : {false, true}) {
    for (const bool panel_mode : {false, true}) {
      for (int steps = 1; steps <= 60; ++steps) {
        const double zoom = 10.0 * steps / (panels ? 180.0 : 120.0);
        SCOPED_TRACE(testing::Message()
                     << "panels " << panels << ", panel mode " << panel_mode << ", zoom " << zoom);
        const IntPoint fitted =
            FittedClientSize(ComputeScopeLayout(zoom, panels, false), panel_mode);
        EXPECT_DOUBLE_EQ(FaceZoomForWidth(fitted.x, panels, panel_mode, false), zoom);
      }
      double previous = 0;
      for (int width = 11; width < 1000; ++width) {
        const double zoom = FaceZoomForWidth(width, panels, panel_mode, false);
        EXPECT_GE(zoom, previous) << width;
        previous = zoom;
      }
    }
  }
}

// The face size kept for closing the panels comes from the window beside
// them less the pad's added pixels: the window fitted to the default face
// beside its panels stands for the plain width it stood for before the pad
// was widened (149 / 0.651 rounds to 229).
TEST(ScopeLayout, WindowBesideThePanelsStandsForThePlainWidth) {
  const ScopeLayout l = ComputeScopeLayout(kPanelFaceDefaultZoom, true, false);
  EXPECT_EQ(FittedClientSize(l, false).x, 149 + 6);
  EXPECT_EQ(PlainFaceWidthBesidePanels(FittedClientSize(l, false).x, false), 229);
  // Below the default scale nothing is taken off.
  EXPECT_EQ(PlainFaceWidthBesidePanels(140, false), 215);
}

TEST(ScopeLayout, WidthsGiveScalesInTenPixelSteps) {
  EXPECT_DOUBLE_EQ(FaceZoomForWidth(232, false, false, false), 1.0);
  EXPECT_DOUBLE_EQ(FaceZoomForWidth(464, false, false, false), 2.0);
  // Far too wide: at most 13.25.
  EXPECT_DOUBLE_EQ(FaceZoomForWidth(100000, false, false, false), 13.25);
  EXPECT_DOUBLE_EQ(FaceZoomForWidth(100000, true, false, false), 13.25);
}

}  // namespace
}  // namespace zb
