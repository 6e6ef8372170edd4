/*
 * Table-driven tests of the text-scanning helpers. They cover splitting on a set of separators and
 * on line ends, reading a leading int or double as the C runtime does, and turning doubles into
 * 32-bit ints toward zero. ScanInt reports its value, the number of bytes it used and whether it
 * clamped, and LeadingInt is checked to give the same value on every row. The ASCII case helpers
 * are checked to change letters only.
 */
#include "common/text_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ascii_case.h"

namespace zb {
namespace {

// Infinity and NaN feed the saturation cases; kIntMax and kIntMin are the values a clamped result
// must take.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

TEST(TextScan, SplitTokensGivesTheNonEmptyRunsBetweenSeparators) {
  const struct {
    std::string_view text;
    std::string_view separators;
    std::vector<std::string_view> expected;
  } cases[] = {
      {"", " ", {}},
      {"   ", " ", {}},
      {"a", " ", {"a"}},
      {"  a  bc d ", " ", {"a", "bc", "d"}},
      {"a\tb c", " ", {"a\tb", "c"}},  // a separator set of one blank keeps TABs
      {"a\t b\t\tc", " \t", {"a", "b", "c"}},
      {"1,,3", ",", {"1", "3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    // Runs of separators give no empty tokens, so leading, trailing and doubled separators all
    // vanish.
    EXPECT_EQ(SplitTokens(c.text, c.separators), c.expected);
  }
}

TEST(TextScan, SplitLinesDropsTheLineEnds) {
  const struct {
    std::string_view text;
    std::vector<std::string_view> expected;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},  // no empty line after the last line end
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\rb\n", {"a\rb"}},  // a lone CR inside a line is the line's
      {"a\r\r\n", {"a\r"}},  // only the CR of the line end goes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    // Only the LF and one CR just before it are removed; a text ending in a line end gives no
    // empty line after it, but an empty line between two line ends is kept.
    EXPECT_EQ(SplitLines(c.text), c.expected);
  }
}

TEST(TextScan, ScanIntReadsLeadingDigitsAsTheRuntimeDoes) {
  const struct {
    std::string_view text;
    std::int32_t value;
    std::size_t used;
    // saturated is set when the digits pass the int32 range; used still counts every byte read, 23
    // in the longest case.
    bool saturated;
  } cases[] = {
      {"", 0, 0, false},
      {"abc", 0, 0, false},
      {"12", 12, 2, false},
      {"12abc", 12, 2, false},        // what follows the digits is ignored
      {" \t\r\n\v\f7", 7, 7, false},  // every C white space before the number
      {"+5", 5, 2, false},
      {"-5", -5, 2, false},
      {"+", 0, 0, false},
      {"- 5", 0, 0, false},  // no blank between sign and digits
      {"+-5", 0, 0, false},
      {"1 2", 1, 1, false},
      {"007", 7, 3, false},
      {"2147483647", kIntMax, 10, false},
      {"-2147483648", kIntMin, 11, false},
      {"2147483648", kIntMax, 10, true},
      {"-2147483649", kIntMin, 11, true},
      {"99999999999999999999999", kIntMax, 23, true},  // far past any wider type too
      {"1.9", 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const IntScan scan = ScanInt(c.text);
    EXPECT_EQ(scan.value, c.value);
    EXPECT_EQ(scan.used, c.used);
    EXPECT_EQ(scan.saturated, c.saturated);
    // LeadingInt must agree with ScanInt's value on every row, clamped rows included.
    EXPECT_EQ(LeadingInt(c.text), c.value);
  }
}

TEST(TextScan, LeadingDoubleReadsTheNumberAtTheStart) {
  const struct {
    std::string_view text;
    double expected;
  } cases[] = {
      {"", 0.0},      {"x1", 0.0},  {"1.5", 1.5},  {"  \t-2.5e3V", -2500.0},
      {"+4", 4.0},    {"+-4", 0.0}, {".25", 0.25}, {"3.0k", 3.0},  // no SI letters here
      {"1e999", 0.0},                                              // past double's range
      {"1e", 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    // A number past double's range reads as 0, while "1e" gives 1 because an exponent letter
    // without digits is ignored.
    EXPECT_EQ(LeadingDouble(c.text), c.expected);
  }
  // The runtime's words for infinity survive; they are no garbage.
  EXPECT_EQ(LeadingDouble("inf"), kInf);
}

TEST(TextScan, DoublesBecomeIntsTowardZeroWithinTheRange) {
  const struct {
    double value;
    std::int32_t saturated;
    // The fallback -7 shows where TruncatedIntOr refuses a value instead of clamping it.
    std::int32_t truncated;  // fallback -7
  } cases[] = {
      {0.0, 0, 0},
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {2147483646.5, 2147483646, 2147483646},
      {2147483647.0, kIntMax, kIntMax},
      {2147483647.5, kIntMax, kIntMax},
      {2147483648.0, kIntMax, -7},
      {-2147483647.5, -2147483647, -2147483647},
      {-2147483648.0, kIntMin, -7},
      {1e300, kIntMax, -7},
      {-1e300, kIntMin, -7},
      {kInf, kIntMax, -7},
      {-kInf, kIntMin, -7},
      {kNaN, 0, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // SaturatedInt clamps out-of-range values and maps NaN to 0, while TruncatedIntOr returns the
    // fallback. 2147483647.5 truncates to 2147483647 and fits, so both agree; 2147483648.0 is the
    // first value that cannot fit.
    EXPECT_EQ(SaturatedInt(c.value), c.saturated);
    EXPECT_EQ(TruncatedIntOr(c.value, -7), c.truncated);
  }
}

TEST(TextScan, AsciiFoldingTouchesOnlyLetters) {
  // Only A to Z change; @ [ ` { sit just outside the letter ranges, and bytes of 0x80 and above
  // pass through unchanged.
  EXPECT_EQ(AsciiLowerCopy("AbZ@[`{09\x82\xA0"), "abz@[`{09\x82\xA0");
  EXPECT_EQ(AsciiUpper('a'), 'A');
  EXPECT_EQ(AsciiUpper('z'), 'Z');
  EXPECT_EQ(AsciiUpper('{'), '{');
  EXPECT_EQ(AsciiUpper('\xE0'), '\xE0');
  EXPECT_TRUE(EqualsAsciiNoCase("Zvm", "zVM"));
  EXPECT_FALSE(EqualsAsciiNoCase("zvm", "zvm "));
  // @ and ` differ by the same 0x20 as a case pair, but they are not letters and so do not match.
  EXPECT_FALSE(EqualsAsciiNoCase("@", "`"));
}

}  // namespace
}  // namespace zb
