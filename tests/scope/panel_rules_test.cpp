#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "scope/face_window_rules.h"
#include "scope/panel_geometry.h"
#include "scope/scope_layout.h"

namespace zb {
namespace {

TEST(PanelWord, SplitsTheFramesSettingsValue) {
  const PanelWord zero = SplitPanelWord(0);
  EXPECT_EQ(zero.panel_mode, 0);
  EXPECT_FALSE(zero.attach_panels);
  EXPECT_DOUBLE_EQ(zero.size_factor, 5.0);
  // 123 is clamped to 100; the panels digit 4 attaches them; mode 5 is on.
  const PanelWord odd = SplitPanelWord(12345);
  EXPECT_EQ(odd.panel_mode, 5);
  EXPECT_TRUE(odd.attach_panels);
  EXPECT_DOUBLE_EQ(odd.size_factor, 100.0);
  EXPECT_DOUBLE_EQ(SplitPanelWord(1500).size_factor, 15.0);
  // A negative word from a hand-edited file reads as 0.
  EXPECT_DOUBLE_EQ(SplitPanelWord(-1510).size_factor, 5.0);
}

TEST(PanelWord, PackingKeepsTheFactorOutOfThePanelsDigit) {
  EXPECT_EQ(PackPanelWord(15.0, false, 0), 1500);
  EXPECT_EQ(PackPanelWord(15.0, true, 1), 1511);
  // A factor of 7.5 (scale 0.75) once gave 750 and so set the panels digit.
  EXPECT_EQ(PackPanelWord(7.5, false, 0), 700);
  EXPECT_FALSE(SplitPanelWord(PackPanelWord(7.5, false, 0)).attach_panels);
}

TEST(ScopePlacement, KeptOnTheScreen) {
  struct Case {
    IntRect in;
    IntRect out;
  };
  const Case cases[] = {
      {{-300, 10, -200, 110}, {50, 10, 150, 110}},    // right edge left of 150
      {{1000, 10, 1300, 110}, {924, 10, 1224, 110}},  // left beyond 1024 - 100
      {{10, -40, 310, 160}, {10, 0, 310, 200}},       // above the screen
      {{10, 900, 310, 1100}, {10, 668, 310, 868}},    // below 768 - 100
      {{100, 100, 400, 300}, {100, 100, 400, 300}},   // on the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.left);
    EXPECT_EQ(ClampScopePlacement(c.in, 1024, 768), c.out);
  }
}

TEST(PanelGeometry, SizesAtScalesOneAndTwo) {
  EXPECT_EQ(PanelWindowSize(PanelKind::kCheck, 1.0), (IntPoint{129, 50}));
  EXPECT_EQ(PanelWindowSize(PanelKind::kOperate, 1.0), (IntPoint{85, 172}));
  EXPECT_EQ(PanelWindowSize(PanelKind::kCheck, 2.0), (IntPoint{251, 75}));
  EXPECT_EQ(PanelWindowSize(PanelKind::kOperate, 2.0), (IntPoint{163, 319}));
  // Once the window exists its real frame replaces the assumed one.
  EXPECT_EQ(ScaledHeight(30, 50, 2.0), 30 + 75 - 24);
}

// Each panel shows its part of the owner's face, laid out at the panel's
// scale, whole: every control's frame (drawn from x to x + w) inside the
// panel's client, at every scale the settings dialog gives (two significant
// digits from 0.5 to 10).
TEST(PanelGeometry, EachPanelHoldsItsControlsWhole) {
  using Controls = std::vector<std::pair<const char*, FaceRect>>;
  std::vector<double> scales;
  for (int i = 50; i < 100; ++i) scales.push_back(i / 100.0);
  for (int i = 10; i <= 100; ++i) scales.push_back(i / 10.0);
  for (const double a : scales) {
    ScopeLayout l = ComputeScopeLayout(a, true, false);
    SetPanelValues(l, OperatePanelButtons(a));
    const Controls operate = {{"NEW", l.NewButton},
                              {"FREEZE", l.FreezeButton},
                              {"time base", l.TimeBaseBlock},
                              {"trigger mode", l.TriggerModeBlock},
                              {"trigger strip", l.TriggerStrip},
                              {"channel block 1", l.ChannelBlocks[0].block},
                              {"channel block 2", l.ChannelBlocks[1].block},
                              {"FFT", l.FftButton},
                              {"4CH", l.ChannelCountButton},
                              {"S", l.PanelButton},
                              {"S/P", l.SpButton},
                              {"MF", l.ExportButton}};
    const Controls check = {
        {"cursor panel", l.MeasurePanel},    {"readouts", l.ReadoutArea},
        {"SET", l.SoundSetButton},           {"Write", l.SoundWriteButton},
        {"source bar", l.ProgressFrames[0]}, {"sound bar", l.ProgressFrames[1]}};
    for (const auto& [kind, origin, controls] :
         {std::tuple{PanelKind::kOperate, l.ControlOrigin, operate},
          std::tuple{PanelKind::kCheck, l.MeasureOrigin, check}}) {
      const IntPoint shift = PanelAreaShift(kind, a);
      const IntPoint offset{origin.x + shift.x, origin.y + shift.y};
      const IntPoint client = PanelClientSize(kind, a);
      for (const auto& [name, r] : controls) {
        SCOPED_TRACE(testing::Message() << "scale " << a << ", " << name);
        EXPECT_GE(r.x - offset.x, 0);
        EXPECT_GE(r.y - offset.y, 0);
        EXPECT_LE(r.Right() - offset.x, client.x - 1);
        EXPECT_LE(r.Bottom() - offset.y, client.y - 1);
      }
    }
  }
}

TEST(PanelGeometry, RelativePositionsKeepZeroForNone) {
  // Exactly on the owner's corner: stored as -1, restored as 0.
  const IntPoint stored = StoreRelativePosition({100, 200}, {100, 200});
  EXPECT_EQ(stored, (IntPoint{-1, -1}));
  IntPoint back;
  ASSERT_TRUE(RestoreRelativePosition(stored, {100, 200}, back));
  EXPECT_EQ(back, (IntPoint{100, 200}));
  EXPECT_EQ(StoreRelativePosition({130, 150}, {100, 200}), (IntPoint{30, -51}));
  EXPECT_FALSE(RestoreRelativePosition({0, 5}, {100, 200}, back));
}

TEST(PanelGeometry, KeptOnTheScreenAtSetUp) {
  // Dragged so that its right edge is left of 50: back with it at 50.
  EXPECT_EQ(ClampPanelPlacement({-200, 10, -100, 60}, 1024, 768), (IntRect{-50, 10, 50, 60}));
  EXPECT_EQ(ClampPanelPlacement({1000, 800, 1100, 850}, 1024, 768), (IntRect{994, 728, 1094, 778}));
}

TEST(PanelGeometry, DefaultPlacesBesideTheOwner) {
  const IntRect owner{100, 100, 332, 234};  // 232 x 134: the plain face
  EXPECT_EQ(DefaultPanelPosition(PanelKind::kCheck, owner), (IntPoint{100, 234}));
  EXPECT_EQ(DefaultPanelPosition(PanelKind::kOperate, owner), (IntPoint{100 + 165, 80}));
}

}  // namespace
}  // namespace zb
