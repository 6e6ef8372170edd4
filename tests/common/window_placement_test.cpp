#include "common/window_placement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zb {
namespace {

std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                   (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

TEST(WindowPlacement, StoredOrderAndReadBack) {
  WindowPlacement p;
  p.length = 44;
  p.flags = 2;
  p.show_cmd = 3;
  p.min_position = {-1, -2};
  p.max_position = {-3, -4};
  p.normal = {10, 20, 310, 220};
  ByteWriter w;
  p.Write(w);
  ASSERT_EQ(w.size(), WindowPlacement::kByteSize);
  const std::int32_t expected[] = {44, 2, 3, -1, -2, -3, -4, 10, 20, 310, 220};
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(I32At(w.out(), 4 * i), expected[i]) << i;

  WindowPlacement back;
  ByteReader in(w.out());
  ASSERT_TRUE(WindowPlacement::Read(in, back));
  EXPECT_EQ(back.show_cmd, 3);
  EXPECT_EQ(back.max_position.y, -4);
  EXPECT_EQ(back.normal.right, 310);
  EXPECT_EQ(back.normal.bottom, 220);
}

TEST(WindowPlacement, ShortInputReadsNothing) {
  const std::vector<std::uint8_t> bytes(WindowPlacement::kByteSize - 1, 0xFF);
  WindowPlacement p;
  p.flags = 7;
  ByteReader in(bytes);
  EXPECT_FALSE(WindowPlacement::Read(in, p));
  EXPECT_EQ(p.flags, 7);
}

// A window kept on the screen's area: moved in whole where it fits, its
// side as long as the area's where it does not.
TEST(WindowPlacement, RectanglesAreKeptOnTheScreen) {
  struct Case {
    const char* name;
    IntRect rect;
    IntRect area;
    IntRect expected;
  } const cases[] = {
      {"inside stays", {100, 50, 900, 650}, {0, 0, 1024, 768}, {100, 50, 900, 650}},
      {"past the right and bottom moves back",
       {900, 700, 1300, 1000},
       {0, 0, 1024, 768},
       {624, 468, 1024, 768}},
      {"before the left and top moves in",
       {-50, -20, 350, 280},
       {0, 0, 1024, 768},
       {0, 0, 400, 300}},
      {"larger than the screen shrinks",
       {128, 128, 1152, 896},
       {0, 0, 1024, 768},
       {0, 0, 1024, 768}},
      {"corners at the ends of the range",
       {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
       {0, 0, 1024, 768},
       {0, 0, 1024, 768}},
      // A panel along the top and one along the left take their part.
      {"below a bar at the bottom of a 960-pixel screen",
       {300, 700, 700, 1100},
       {0, 28, 1280, 960},
       {300, 560, 700, 960}},
      {"above the area's top", {300, 0, 700, 200}, {40, 28, 1280, 960}, {300, 28, 700, 228}},
      {"left of the area", {0, 300, 200, 500}, {40, 28, 1280, 960}, {40, 300, 240, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeepOnScreen(c.rect, c.area), c.expected);
  }
}

TEST(WindowPlacement, PlaceBesideKeepsClearOfTheOwner) {
  // Outer rectangles, frames included, on a 1280 x 960 screen unless a case
  // names another area. The owner is a part-model dialog of 478 x 440 whose
  // layout asks for its graph window 420 pixels below its top.
  const IntRect screen{0, 0, 1280, 960};
  struct Case {
    const char* name;
    IntRect owner, buttons;
    IntPoint wanted, size;
    IntRect area, expected;
  } const cases[] = {
      {"the layout's place when it is clear",
       {100, 40, 578, 470},
       {150, 430, 520, 455},
       {100, 480},
       {478, 438},
       screen,
       {100, 480, 578, 918}},
      {"below the owner when the layout's place covers its buttons",
       {0, 0, 478, 440},
       {50, 400, 420, 425},
       {0, 420},
       {478, 438},
       screen,
       {0, 440, 478, 878}},
      // The main window moved down: neither the layout's place nor below fits.
      {"right of the owner low on the screen",
       {212, 302, 690, 742},
       {262, 702, 632, 727},
       {212, 722},
       {478, 438},
       screen,
       {690, 302, 1168, 740}},
      // A window that wants to be right of the owner and overlaps its frame
      // by a few pixels stays at that side.
      {"the side nearest to the layout's place",
       {100, 40, 584, 470},
       {150, 430, 520, 455},
       {580, 40},
       {300, 400},
       screen,
       {584, 40, 884, 440}},
      {"left of the owner at the right edge",
       {780, 300, 1258, 740},
       {830, 700, 1200, 725},
       {780, 720},
       {478, 438},
       screen,
       {302, 300, 780, 738}},
      {"above the owner in the middle of the bottom",
       {400, 500, 878, 940},
       {450, 900, 820, 925},
       {400, 920},
       {478, 438},
       screen,
       {400, 62, 878, 500}},
      // Nowhere clear of the owner: its buttons stay visible.
      {"over the owner's top on a small screen",
       {0, 160, 478, 600},
       {100, 555, 400, 580},
       {0, 580},
       {478, 438},
       {0, 0, 800, 600},
       {0, 0, 478, 438}},
      {"over the owner's picture, above its buttons, on a square screen",
       {0, 300, 478, 740},
       {100, 700, 400, 725},
       {0, 720},
       {478, 650},
       {0, 0, 800, 800},
       {0, 0, 478, 650}},
      {"larger than the screen shrinks to it",
       {0, 0, 478, 440},
       {50, 400, 420, 425},
       {0, 420},
       {1400, 1000},
       screen,
       {0, 0, 1280, 960}},
      {"a place at the end of the range",
       {100, 40, 578, 470},
       {150, 430, 520, 455},
       {INT32_MAX, INT32_MAX},
       {478, 438},
       screen,
       {802, 522, 1280, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceBeside(c.owner, c.buttons, c.wanted, c.size, c.area), c.expected);
  }
}

}  // namespace
}  // namespace zb
