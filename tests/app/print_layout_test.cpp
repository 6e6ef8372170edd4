// The printed page's arithmetic: the extent at a ratio, the instrument row's
// positions and enlargements, the preview's steps and its page fit.
#include "app/print_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zb {
namespace {

InstrumentSlots Slots(bool a, bool b, bool show_a = true, bool show_b = true) {
  InstrumentSlots s;
  s.exists = {a, b};
  s.visible = {a && show_a, b && show_b};
  return s;
}

std::vector<InstrumentRowItem> Items(std::initializer_list<InstrumentRowItem> items) {
  return items;
}

TEST(PrintLayoutTest, ExtentHalvesWhenTheRatioDoubles) {
  // An A4 page at 600 dpi: 4960 x 7016 pixels.
  const PrintExtent at10 = PrintWindowExtent(4960, 7016, 600, 600, 10);
  EXPECT_EQ(at10, (PrintExtent{794, 1123}));  // 4960 x 96 / 600 = 793.6 rounds to 794
  EXPECT_EQ(PrintWindowExtent(4960, 7016, 600, 600, 20), (PrintExtent{397, 561}));
  // Ratios outside 1..30 (an edited settings file) are held, never divided by.
  EXPECT_EQ(PrintWindowExtent(4960, 7016, 600, 600, 0), PrintWindowExtent(4960, 7016, 600, 600, 1));
  EXPECT_EQ(PrintWindowExtent(4960, 7016, 600, 600, -5),
            PrintWindowExtent(4960, 7016, 600, 600, 1));
  EXPECT_EQ(PrintWindowExtent(4960, 7016, 600, 600, 99),
            PrintWindowExtent(4960, 7016, 600, 600, 30));
  EXPECT_EQ(PrintWindowExtent(4960, 7016, 600, 600, std::numeric_limits<double>::quiet_NaN()),
            at10);
  EXPECT_EQ(PrintWindowExtent(4960, 7016, 0, 0, 10), (PrintExtent{0, 0}));
  EXPECT_NEAR(PrintLayoutUnit(7016, 600), 7016.0 / 3388.0 * 0.5, 1e-12);
  EXPECT_EQ(PrintLayoutUnit(7016, 0), 0.0);
}

TEST(PrintLayoutTest, RowPositionsWithoutEnlargement) {
  const InstrumentSlots both = Slots(true, true);
  EXPECT_EQ(PlanInstrumentRow(false, both, both, 0, 0).items, Items({{false, 0, 80, 1720, 1.0},
                                                                     {false, 1, 820, 1720, 1.0},
                                                                     {true, 0, 1560, 1720, 1.0},
                                                                     {true, 1, 2300, 1720, 1.0}}));
  EXPECT_EQ(PlanInstrumentRow(true, both, both, 0, 0).items, Items({{false, 0, 80, 1280, 1.0},
                                                                    {false, 1, 80, 1720, 1.0},
                                                                    {true, 0, 768, 1280, 1.0},
                                                                    {true, 1, 768, 1720, 1.0}}));
  // The portrait counter starts from the windows that exist: a hidden first
  // oscilloscope leaves the second one in the upper place.
  EXPECT_EQ(
      PlanInstrumentRow(true, Slots(true, true, false, true), Slots(false, false), 0, 0).items,
      Items({{false, 1, 80, 1280, 1.0}}));
}

TEST(PrintLayoutTest, EnlargedInstruments) {
  const InstrumentSlots both = Slots(true, true);
  // Portrait, oscilloscope 1 enlarged: only it, and the analyser's value ends.
  InstrumentRowPlan p = PlanInstrumentRow(true, both, both, 17, 2);
  EXPECT_EQ(p.items, Items({{false, 0, 80, 1280, 2.0}}));
  EXPECT_EQ(p.osc_enlarge, 17);
  EXPECT_EQ(p.frq_enlarge, 0);
  // Portrait, analyser 2 enlarged alone: the oscilloscope pass is left out.
  p = PlanInstrumentRow(true, both, both, 0, 18);
  EXPECT_EQ(p.items, Items({{true, 1, 80, 1280, 2.0}}));
  EXPECT_EQ(p.osc_enlarge, 0);
  // Landscape keeps both values and puts the others beside the big one.
  p = PlanInstrumentRow(false, both, both, 18, 0);
  EXPECT_EQ(
      p.items,
      Items({{false, 1, 180, 1410, 1.8}, {true, 0, 1560, 1720, 1.0}, {true, 1, 2300, 1720, 1.0}}));
  p = PlanInstrumentRow(false, both, both, 0, 17);
  EXPECT_EQ(
      p.items,
      Items({{false, 0, 80, 1720, 1.0}, {false, 1, 820, 1720, 1.0}, {true, 0, 1680, 1410, 1.8}}));
  // A value the program never writes prints as no enlargement.
  p = PlanInstrumentRow(false, both, Slots(false, false), 5, 0);
  EXPECT_EQ(p.items.size(), 2u);
  EXPECT_EQ(p.osc_enlarge, 0);
}

TEST(PrintLayoutTest, RatioSteps) {
  struct Case {
    double r, shrink, enlarge;
    bool can_shrink, can_enlarge;
  };
  const Case cases[] = {
      {20, 19, 22, true, true},  {21, 19, 23, true, true},  {29, 27, 30, true, true},
      {30, 28, 30, true, false}, {35, 30, 30, true, false},  // from an edited file
      {1, 1, 2, false, true},    {0, 1, 1, false, true},    {10, 9, 11, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(ShrinkPrintRatio(c.r), c.shrink);
    EXPECT_EQ(EnlargePrintRatio(c.r), c.enlarge);
    EXPECT_EQ(CanShrinkPrintRatio(c.r), c.can_shrink);
    EXPECT_EQ(CanEnlargePrintRatio(c.r), c.can_enlarge);
  }
  EXPECT_EQ(PrintRatioText(10), "倍率  1.0");
  EXPECT_EQ(PrintRatioText(22), "倍率  2.2");
}

TEST(PrintLayoutTest, NormalisationWhenThePreviewOpens) {
  struct Case {
    int osc, frq;
    std::array<bool, 2> scopes, analysers;
    int want_osc, want_frq;
  };
  const Case cases[] = {
      {1, 0, {false, true}, {false, false}, 2, 0},
      {2, 0, {true, false}, {false, false}, 1, 0},
      {17, 0, {false, false}, {false, false}, 0, 0},
      {17, 2, {true, true}, {true, true}, 17, 2},  // one keeps the other beside it
      {1, 2, {true, true}, {true, true}, 1, 0},    // both would fill the page
      {40, 3, {true, true}, {true, true}, 0, 0},   // values the program never writes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.osc << "/" << c.frq);
    int osc = c.osc, frq = c.frq;
    NormalisePrintEnlarge(osc, frq, c.scopes, c.analysers);
    EXPECT_EQ(osc, c.want_osc);
    EXPECT_EQ(frq, c.want_frq);
  }
}

TEST(PrintLayoutTest, EnlargementButtonSteps) {
  // Both oscilloscopes: 17, 18, off.
  int osc = 0, frq = 0;
  const std::array<bool, 2> both{true, true};
  StepPrintEnlarge(osc, frq, both);
  EXPECT_EQ(osc, 17);
  StepPrintEnlarge(osc, frq, both);
  EXPECT_EQ(osc, 18);
  StepPrintEnlarge(osc, frq, both);
  EXPECT_EQ(osc, 0);
  // Only the second slot: 18, then off.
  StepPrintEnlarge(osc, frq, {false, true});
  EXPECT_EQ(osc, 18);
  // The analyser button while oscilloscope 1 is enlarged: the analyser takes
  // the page beside it, the oscilloscope no longer keeps the analysers.
  osc = 17;
  frq = 0;
  StepPrintEnlarge(frq, osc, {true, false});
  EXPECT_EQ(frq, 17);
  EXPECT_EQ(osc, 1);
  // With the other kind keeping this one, a step past the last slot starts over.
  osc = 2;
  frq = 17;
  StepPrintEnlarge(osc, frq, both);
  EXPECT_EQ(osc, 17);
  EXPECT_EQ(frq, 1);
  // No window of the kind: off.
  osc = 0;
  StepPrintEnlarge(osc, frq, {false, false});
  EXPECT_EQ(osc, 0);
}

TEST(PrintLayoutTest, PreviewPageFitsTheClient) {
  // A4 portrait in a wide client: the height binds, 67 % of it wide.
  EXPECT_EQ(PreviewPageRect(1000, 700, 4960, 7016), (IntRect{15, 15, 15 + 670 * 67 / 100, 685}));
  // A4 landscape in a tall client: the width binds.
  EXPECT_EQ(PreviewPageRect(600, 900, 7016, 4960), (IntRect{15, 15, 585, 15 + 570 * 67 / 100}));
  // No page yet: nothing to show, and nothing divided by zero.
  EXPECT_EQ(PreviewPageRect(600, 900, 0, 0), (IntRect{15, 15, 15, 15}));
  EXPECT_EQ(PreviewPageRect(600, 900, 1, 1000).left, 15);
}

}  // namespace
}  // namespace zb
