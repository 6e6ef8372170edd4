#include "courseware/sheet_geometry.h"

#include <gtest/gtest.h>

#include "courseware/colour_text.h"

namespace zb {
namespace {

TEST(SheetGeometry, WindowsAtZooms) {
  struct Case {
    int zoom;
    IntRect expected;
  };
  // Sheet rect (103, 57)-(159, 83) seen from origin (10, 20): offsets 93, 37,
  // size 56 x 26; each ((v) z + 5) / 10.
  const Case cases[] = {
      {4, {37, 15, 37 + 22, 15 + 10}},
      {10, {93, 37, 93 + 56, 37 + 26}},
      {13, {121, 48, 121 + 73, 48 + 34}},
      {30, {279, 111, 279 + 168, 111 + 78}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(PlaceSheetRect({103, 57, 159, 83}, {10, 20}, c.zoom), c.expected);
  }
  // Left of the origin the division truncates toward zero, as it always did.
  EXPECT_EQ(PlaceSheetRect({0, 0, 10, 10}, {7, 0}, 13).left, -8);
}

TEST(SheetGeometry, GraphPanes) {
  EXPECT_EQ(GraphScale(10), 10);
  EXPECT_EQ(GraphScale(4), 2);
  EXPECT_EQ(GraphScale(30), 36);
  EXPECT_EQ(GraphScale(13), 13);  // 13.9999999 rounds down
  EXPECT_EQ(PanePixels(GraphScale(4), 120), 24);
  EXPECT_EQ(PanePixels(GraphScale(4), 100), 20);
  EXPECT_EQ(PanePixels(GraphScale(30), 120), 432);
  EXPECT_EQ(PanePixels(GraphScale(30), 100), 360);
}

TEST(SheetGeometry, TextBoxFollowsItsText) {
  // Two lines of a 16-pixel font, widest 100: overhang (16 - 15) / 4 + 1.
  EXPECT_EQ(TextBoxRect(10, 20, {100, 2, 16, false}, 5, false), (IntRect{10, 20, 113, 52}));
  EXPECT_EQ(TextBoxRect(10, 20, {100, 2, 16, true}, 5, true), (IntRect{10, 20, 116, 57}));
  // Small fonts: the overhang's division truncates toward zero.
  EXPECT_EQ(TextBoxRect(0, 0, {40, 1, 12, false}, 0, false), (IntRect{0, 0, 43, 12}));
  EXPECT_EQ(TextBoxRect(0, 0, {0, 0, 12, false}, 0, false), (IntRect{0, 0, 50, 12}));
  EXPECT_EQ(ZoomedFontHeight(12, 20), 24);
  EXPECT_EQ(ZoomedFontHeight(12, 0), 4);
}

TEST(ColourText, ThreeOrSixNumbers) {
  const std::uint32_t back = 0x00332211;  // r 0x11, g 0x22, b 0x33
  struct Case {
    const char* text;
    std::uint32_t colour, background;
    bool follows;
    const char* normalised;
  };
  const Case cases[] = {
      {"0,0,0", 0, back, true, "0,0,0"},
      {"", 0, back, true, "0,0,0"},
      {"255", 0xFF, back, true, "255,0,0"},
      {"1,2,3,4,5,6", 0x030201, 0x060504, false, "1,2,3,4,5,6"},
      {"1,2,3,4", 0x030201, 0x332204, false, "1,2,3,4,34,51"},
      {"300,-5,x,9,9,9,9", 0xFF, 0x090909, false, "255,0,0,9,9,9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ColourSetting s = ParseColourText(c.text, back);
    EXPECT_EQ(s.text, c.colour);
    EXPECT_EQ(s.background, c.background);
    EXPECT_EQ(s.follows_schematic, c.follows);
    EXPECT_EQ(s.normalised, c.normalised);
  }
}

}  // namespace
}  // namespace zb
