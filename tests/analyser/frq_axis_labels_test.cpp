// The face's axis labels: each moved the least along its axis to stand
// clear of the elements beside the graph and inside its strip, left out
// where no place near its line is, then thinned with both ends kept.
#include "analyser/frq_axis_labels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zb {
namespace {

// Glyphs 5 pixels wide and 8 high, standing on the baseline; a label
// anchored at its top starts its ink 2 pixels lower.
IntRect Ink(const GraphLabel& l) {
  const int w = 5 * static_cast<int>(l.text.size());
  switch (l.align) {
    case GraphLabel::kRightBaseline:
      return {l.x - w, l.y - 8, l.x, l.y};
    case GraphLabel::kLeftBaseline:
      return {l.x, l.y - 8, l.x + w, l.y};
    default:
      return {l.x - w / 2, l.y + 2, l.x - w / 2 + w, l.y + 10};
  }
}

struct Placed {
  std::string text;
  int x, y;
  friend bool operator==(const Placed&, const Placed&) = default;
};

std::vector<Placed> Places(const std::vector<GraphLabel>& labels) {
  std::vector<Placed> out;
  for (const GraphLabel& l : labels) out.push_back({l.text, l.x, l.y});
  return out;
}

void PrintTo(const Placed& p, std::ostream* os) {
  *os << '"' << p.text << "\" (" << p.x << ", " << p.y << ")";
}

TEST(FrqAxisLabels, MovedTheLeastClearOfTheBoxesAndInsideTheStripOrLeftOut) {
  const GraphLabel::Align right = GraphLabel::kRightBaseline;
  const GraphLabel::Align top = GraphLabel::kCentreTop;
  struct Case {
    const char* what;
    std::vector<GraphLabel> labels;
    bool across;
    IntRect strip;
    std::vector<IntRect> boxes;
    std::vector<Placed> placed;
  };
  const IntRect column{0, 0, 40, 100};
  const Case cases[] = {
      {"clear where the rule puts it",
       {{30, 50, "20", right}},
       false,
       column,
       {},
       {{"20", 30, 50}}},
      // Ink 42..50 under a box down to row 44: a pixel clear of it below.
      {"under a box: down",
       {{30, 50, "20", right}},
       false,
       column,
       {{0, 30, 40, 45}},
       {{"20", 30, 54}}},
      {"over a box: up",
       {{30, 50, "20", right}},
       false,
       column,
       {{0, 49, 40, 60}},
       {{"20", 30, 48}}},
      // A box as high as the ink's reach either way.
      {"no clear place near its line",
       {{30, 50, "20", right}},
       false,
       column,
       {{0, 35, 40, 65}},
       {}},
      {"into its strip", {{30, 5, "20", right}}, false, column, {}, {{"20", 30, 9}}},
      {"wider than its strip", {{38, 50, "-400k", right}}, false, {20, 0, 40, 100}, {}, {}},
      // Across: the last label moves left off the box right of it, onto its
      // neighbour, which gives way; the ends stay.
      {"the end moved, its neighbour gives way",
       {{10, 0, "1", top}, {22, 0, "10", top}, {32, 0, "1", top}},
       true,
       {0, 0, 60, 20},
       {{34, 0, 40, 20}},
       {{"1", 10, 0}, {"1", 30, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Places(LabelsClearOf(c.labels, c.across, c.strip, c.boxes, 2, Ink)), c.placed);
  }
}

// The default face (scale 1): the top level label under the toggles row
// and the bottom phase label above the Log button move onto the graph, a
// wide stop frequency moves off the Log button; beside the floating panels
// the window draws no element and every label stands where the rule puts
// it (beside the narrow right area, this measure's phase labels are too
// wide to stand).
TEST(FrqAxisLabels, TheDefaultFaceKeepsItsLabelsOffItsButtons) {
  FrqSettings s;
  const FrqLayout face = ComputeFrqLayout(1.0, false);
  ASSERT_EQ(face.GraphTop, 22);
  ASSERT_EQ(face.Origin.x, 146);
  // "G/P" fills rows 9 to 18; "20" on its line at 26 would reach up to 18.
  const std::vector<GraphLabel> level = FrqLevelLabels(face, s, Ink);
  ASSERT_EQ(level.size(), 5u);
  EXPECT_EQ(Places({level.front()}), (std::vector<Placed>{{"20", 24, 28}}));
  EXPECT_EQ(Places({level.back()}), (std::vector<Placed>{{"-60", 24, 104}}));
  // "Log" fills rows 105 to 114 from column 161.
  const std::vector<GraphLabel> phase = FrqPhaseLabels(face, s, Ink);
  ASSERT_EQ(phase.size(), 5u);
  EXPECT_EQ(Places({phase.front()}), (std::vector<Placed>{{"180", 150, 26}}));
  EXPECT_EQ(Places({phase.back()}), (std::vector<Placed>{{"-180", 150, 104}}));
  s.LogSweep = false;
  s.LinearStart = 0;
  s.LinearStop = 1234567;
  EXPECT_EQ(Places(FrqFrequencyLabels(face, s, Ink)),
            (std::vector<Placed>{{"0", 26, 105}, {"617.3k", 86, 105}, {"1.235M", 145, 105}}));

  const FrqLayout floating = ComputeFrqLayout(1.0, true);
  EXPECT_TRUE(FrqFaceElementBoxes(floating).empty());
  EXPECT_EQ(FrqFaceElementBoxes(face).size(), 11u);
  const GraphAxes axes = FrqGraphAxes(floating, s);
  EXPECT_EQ(Places(FrqFrequencyLabels(floating, s, Ink)), Places(PanelLabels(axes)));
  EXPECT_EQ(Places(FrqLevelLabels(floating, s, Ink)), Places(ScaleLabels(axes)));
}

}  // namespace
}  // namespace zb
