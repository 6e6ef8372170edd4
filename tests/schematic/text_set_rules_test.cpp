// The text settings dialog's rules on fake controls: colour texts read into
// the two colours, "標準に戻す" in both states, the rebuilt colour text and
// typed values that are no numbers or beyond 255.
#include "schematic/text_set_rules.h"

#include <gtest/gtest.h>

#include "schematic/schematic_dialog_ids.h"
#include "support/fake_controls.h"

namespace zb {
namespace {

namespace id = text_set;

// The schematic's background: red 200, green 210, blue 220.
constexpr ColorRef kBack = 200 | (210 << 8) | (220 << 16);
const IntRect kBox{100, 200, 180, 230};

class TextSetRulesTest : public ::testing::Test {
 protected:
  std::string Shown() const {
    return controls_.Text(id::kRed) + "," + controls_.Text(id::kGreen) + "," +
           controls_.Text(id::kBlue);
  }
  void Show(const char* r, const char* g, const char* b) {
    controls_.SetText(id::kRed, r);
    controls_.SetText(id::kGreen, g);
    controls_.SetText(id::kBlue, b);
  }

  test::FakeControls controls_;
  TextSetRules rules_{controls_, kBack};
};

TEST_F(TextSetRulesTest, ColourTextsFillBothColours) {
  struct Case {
    const char* colour_text;
    const char* text;
    const char* back;
  };
  const Case cases[] = {
      {"1,2,3,4,5,6", "1,2,3", "4,5,6"},
      {"1,2,3", "1,2,3", "200,210,220"},  // the schematic's background
      {"", "0,0,0", "200,210,220"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour_text);
    rules_.SetupWindow(kBox, c.colour_text);
    EXPECT_TRUE(controls_.Checked(id::kTextColour));
    EXPECT_EQ(Shown(), c.text);
    rules_.ShowBackColour();
    EXPECT_EQ(Shown(), c.back);
    rules_.ShowBackColour();  // already shown: no swap
    EXPECT_EQ(Shown(), c.back);
    rules_.ShowTextColour();
    EXPECT_EQ(Shown(), c.text);
  }
  EXPECT_EQ(controls_.Text(id::kLeft), "100");
  EXPECT_EQ(controls_.Text(id::kTop), "200");
}

TEST_F(TextSetRulesTest, StandardResetsOnlyTheShownColour) {
  rules_.SetupWindow(kBox, "1,2,3,4,5,6");
  rules_.Standard();
  EXPECT_EQ(Shown(), "0,0,0");
  rules_.ShowBackColour();
  EXPECT_EQ(Shown(), "4,5,6");
  rules_.Standard();
  EXPECT_EQ(Shown(), "200,210,220");
  // Black text on the schematic's background needs only three numbers.
  EXPECT_EQ(rules_.CmOk(kBox).colour_text, "0,0,0");
}

TEST_F(TextSetRulesTest, OkMovesTheBoxAndRebuildsTheColourText) {
  rules_.SetupWindow(kBox, "1,2,3,4,5,6");
  controls_.SetText(id::kLeft, "30");
  controls_.SetText(id::kTop, "40");
  Show("7", "8", "9");
  TextSetRules::Accepted ok = rules_.CmOk(kBox);
  EXPECT_EQ(ok.rect, (IntRect{30, 40, 110, 70}));
  EXPECT_EQ(ok.colour_text, "7,8,9,4,5,6");

  // The background chosen equal to the schematic's is left out.
  rules_.ShowBackColour();
  Show("200", "210", "220");
  EXPECT_EQ(rules_.CmOk(kBox).colour_text, "7,8,9");
}

TEST_F(TextSetRulesTest, TypedNonNumbersReadAsZeroAndColoursKeepEightBits) {
  rules_.SetupWindow(kBox, "1,2,3");
  controls_.SetText(id::kLeft, "left");
  controls_.SetText(id::kTop, "-20");
  Show("red", "300", "-1");
  const TextSetRules::Accepted ok = rules_.CmOk(kBox);
  EXPECT_EQ(ok.rect, (IntRect{0, -20, 80, 10}));
  EXPECT_EQ(ok.colour_text, "0,44,255");
  // The colour chooser starts from the same numbers.
  EXPECT_EQ(rules_.ShownColour(), ColorRef{0 | (44 << 8) | (255 << 16)});
  rules_.SetShownColour(10 | (20 << 8) | (30 << 16));
  EXPECT_EQ(Shown(), "10,20,30");
}

}  // namespace
}  // namespace zb
