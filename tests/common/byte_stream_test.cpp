/*
 * Round-trips values through ByteWriter and ByteReader, which store integers and doubles
 * little-endian. Also checks that a read running past the end fails, zeroes its target and leaves
 * the position where it was.
 */
#include "common/byte_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace zb {
namespace {

TEST(ByteStream, WritesLittleEndianAndReadsBack) {
  ByteWriter w;
  w.I16(-2);
  w.U32(0x12345678u);
  w.F64(1.5);
  // 1.5 is the double 0x3FF8000000000000, written lowest byte first.
  const std::vector<std::uint8_t> expected = {0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0,
                                              0,    0,    0,    0,    0,    0xF8, 0x3F};
  EXPECT_EQ(w.out(), expected);

  ByteReader r(w.out());
  std::int16_t a;
  std::uint32_t b;
  double c;
  ASSERT_TRUE(r.I16(a) && r.U32(b) && r.F64(c));
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 0x12345678u);
  EXPECT_EQ(c, 1.5);
  EXPECT_TRUE(r.AtEnd());
}

TEST(ByteStream, ShortReadFailsZeroedWithoutMoving) {
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  ByteReader r(bytes);
  std::uint32_t v = 99;
  EXPECT_FALSE(r.U32(v));
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(r.position(), 0u);
  char buf[4] = {'x', 'x', 'x', 'x'};
  EXPECT_FALSE(r.Bytes(buf, 4));
  EXPECT_EQ(buf[3], 0);
  EXPECT_FALSE(r.Skip(4));
  // Four bytes do not fit in three but three still do, which shows the failed calls moved nothing.
  EXPECT_TRUE(r.Skip(3));
}

}  // namespace
}  // namespace zb
