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

}  // namespace
}  // namespace zb
