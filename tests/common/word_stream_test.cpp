/*
 * Checks the 16-bit word helpers in both directions: PutWord into a byte buffer, WriteWord to a
 * std::ostream and to a C FILE, and ReadWord from a std::istream and a FILE. Each write keeps only
 * the low 16 bits, stored low byte first, and hands back the value it was given unchanged. Each
 * read sign-extends what it finds. Bytes that are missing read as 0xFF, so an empty stream gives
 * -1.
 */
#include "common/word_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace zb {
namespace {

TEST(WordStream, PutWordStoresLowSixteenBitsLittleEndian) {
  const struct {
    int value;
    std::uint8_t low;
    std::uint8_t high;
  } cases[] = {
      {300, 0x2C, 0x01}, {-2, 0xFE, 0xFF},    {70000, 0x70, 0x11},
      {0, 0, 0},         {32767, 0xFF, 0x7F}, {-32768, 0x00, 0x80},
  };
  // For example, 70000 is 0x11170, so only 0x1170 is stored, as 0x70 then 0x11.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The 0xAA bytes on either side of index 4 show that exactly two bytes were written and index
    // moved by two.
    std::uint8_t buffer[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    int index = 4;
    EXPECT_EQ(PutWord(c.value, buffer, index), c.value);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(buffer[4], c.low);
    EXPECT_EQ(buffer[5], c.high);
    EXPECT_EQ(buffer[3], 0xAA);
    EXPECT_EQ(buffer[6], 0xAA);
  }
}

TEST(WordStream, ReadWordSignExtendsAndReadsPastTheEndAsFF) {
  const struct {
    std::string bytes;
    int expected;
  } cases[] = {
      {std::string("\xFE\xFF", 2), -2},
      {std::string("\xFF\x7F", 2), 32767},
      {std::string("\x00\x80", 2), -32768},
      {std::string("\x2C\x01", 2), 300},
      {std::string("\x34", 1), static_cast<std::int16_t>(0xFF34)},  // high byte missing
      {std::string(), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    std::istringstream in(c.bytes);
    EXPECT_EQ(ReadWord(in), c.expected);

    // The same bytes go through a temporary FILE, so the FILE overload must agree with the stream
    // one.
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::rewind(f);
    EXPECT_EQ(ReadWord(f), c.expected);
    std::fclose(f);
  }
}

TEST(WordStream, WriteWordThenReadWordRoundTrip) {
  const int values[] = {-2, 300, 70000, -32768, 32767, 0, -70000};
  const std::string expected_bytes("\xFE\xFF\x2C\x01\x70\x11\x00\x80\xFF\x7F\x00\x00\x90\xEE", 14);

  std::ostringstream out;
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  for (const int v : values) {
    EXPECT_EQ(WriteWord(v, out), v);
    EXPECT_EQ(WriteWord(v, f), v);
  }
  EXPECT_EQ(out.str(), expected_bytes);

  std::rewind(f);
  // The buffer is larger than the 14 expected bytes, so the count fread returns also shows that
  // nothing extra was written.
  std::string file_bytes(64, '\0');
  file_bytes.resize(std::fread(file_bytes.data(), 1, file_bytes.size(), f));
  EXPECT_EQ(file_bytes, expected_bytes);

  std::rewind(f);
  std::istringstream in(out.str());
  for (const int v : values) {
    // This is the value a reader can get back: 70000 comes back as 4464 and -70000, stored as
    // 0xEE90, comes back as -4464.
    const int low16 = static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
    EXPECT_EQ(ReadWord(f), low16);
    EXPECT_EQ(ReadWord(in), low16);
  }
  // Once all 14 bytes are used up, a further read gives -1.
  EXPECT_EQ(ReadWord(f), -1);
  std::fclose(f);

  // No stream or buffer: nothing happens.
  EXPECT_EQ(WriteWord(5, static_cast<std::FILE*>(nullptr)), 5);
  EXPECT_EQ(ReadWord(static_cast<std::FILE*>(nullptr)), -1);
  int index = 0;
  // With a null buffer the index stays where it was, so nothing is counted as written.
  EXPECT_EQ(PutWord(7, nullptr, index), 7);
  EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace zb
