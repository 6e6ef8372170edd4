#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace zb::platform {
namespace {

TEST(Cp932, RoundTripsCharactersPlainShiftJisLoses) {
  // Wave dash, circled digit, NEC/IBM extensions and half-width katakana.
  const std::string utf8 = "～①Ⅱ㈱ｱｲｳ表示 abc";
  const std::string cp932 = Utf8ToCp932(utf8);
  EXPECT_EQ(cp932.substr(0, 4), std::string("\x81\x60\x87\x40", 4));
  EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
}

TEST(Cp932, InvalidInputBecomesMarksNotCrashes) {
  // A lone lead byte at the end and an undefined pair.
  EXPECT_EQ(Cp932ToUtf8(std::string("ab\x82", 3)), "ab?");
  EXPECT_NE(Cp932ToUtf8(std::string("\x85\x40x", 3)).find('x'), std::string::npos);
  // Not valid UTF-8, and a character CP932 lacks.
  EXPECT_EQ(Utf8ToCp932(std::string{'a', '\xff', 'b'}), "a?b");
  EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
  EXPECT_EQ(Cp932ToUtf8(""), "");
}

TEST(Cp932, UpperCasingSkipsTrailBytes) {
  // 0x82 0x61 is a full-width letter whose trail byte is 'a'.
  std::string text("ab\x82\x61z\xb1q", 7);
  AsciiUpperCp932(text);
  EXPECT_EQ(text, std::string("AB\x82\x61Z\xb1Q", 7));
}

TEST(Cp932, FindingCharactersSkipsTrailBytes) {
  // 0x95 0x5C has a trail byte equal to '\\'.
  const std::string path("a\\\x95\x5C\\b{", 7);
  struct Case {
    char ch;
    std::size_t from;
    std::size_t expected;
  } cases[] = {
      {'\\', 0, 1},
      {'\\', 2, 4},
      {'{', 0, 6},
      {'}', 0, std::string::npos},
      {'\\', 5, std::string::npos},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.ch) + " from " + std::to_string(c.from));
    EXPECT_EQ(FindCharCp932(path, c.ch, c.from), c.expected);
  }
  EXPECT_EQ(FindLastCharCp932(path, '\\'), 4u);
}

TEST(Cp932, SafePrefixNeverSplitsACharacter) {
  const std::string text{'a', '\x95', '\x5C', 'b'};
  EXPECT_EQ(SafePrefixLengthCp932(text, 2), 1u);
  EXPECT_EQ(SafePrefixLengthCp932(text, 3), 3u);
  EXPECT_EQ(SafePrefixLengthCp932(text, 10), 4u);
  EXPECT_EQ(SafePrefixLengthCp932(std::string("a\x95", 2), 10), 1u);
}

}  // namespace
}  // namespace zb::platform
