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

}  // namespace
}  // namespace zb
