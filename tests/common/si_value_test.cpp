/*
 * Tests reading and writing numbers with SI prefix letters. ParseSiValue reads one token as a
 * number followed by a prefix, and SiValueStyle maps a signed kind code to a prefix-style number.
 * FormatSiValue writes a value in that style, with an optional significant-digit count, either
 * into a buffer of kSiValueTextSize bytes or as a std::string. Round-trip tests feed the written
 * text back to the reader, so the two must agree on every prefix letter and scale.
 * TrimExponentZeros, RoundToDigits and FormatEngineering are checked on their own, and a last test
 * repeats several calls under a decimal-comma locale.
 */
#include "common/si_value.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/decimal_comma_locale.h"

namespace zb {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ParseSiValue, ReadsNumberAndFirstPrefixOfTheToken) {
  // Expected values are C++ literals, i.e. the double nearest to the decimal
  // value: the reader must be exact, not "4.7 times an inexact 1e-6".
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"10k", 10000},
      {"4.7u", 4.7e-6},
      {"0.1u", 1e-7},
      {"0.01u", 1e-8},
      {"3.3n", 3.3e-9},
      {"2.2p", 2.2e-12},
      {"1meg", 1e-3},  // milli is searched before M and g
      {"1MEG", 1e6},
      {"2.2Meg", 2.2e6},
      {"5F", 5},  // only lower-case f is femto
      {"5f", 5e-15},
      {"100U", 1e-4},
      {"1e3k", 1e6},
      {"1.5e-3u", 1.5e-9},
      {"  47n\tx", 4.7e-8},
      {"1.5 k", 1.5},  // the blank ends the token
      {"\t 2.2K", 2200},
      {"abc", 0},
      {"-3m", -0.003},
      {"+2k", 2000},
      {".5", 0.5},
      {"-.25m", -0.25e-3},
      {"1e", 1},  // an exponent needs digits
      {"3G", 3e9},
      {"7t", 7e12},
      {"10uF", 1e-5},  // unit letters after the prefix do not disturb it
      {"1kHz", 1000},
      {"100mA", 0.1},
      {"", 0},
      {"   ", 0},
      {"k", 0},
      {"-", 0},
      {".", 0},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1e-400", 0},
      {"0e999999999999", 0},
      {"10\x83\x6D", 10},  // the katakana's trail byte is not the milli letter
  };
  // Both overloads run on every case and must give the same value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseSiValue(c.text), c.expected);
    EXPECT_EQ(ParseSiValue(std::string_view(c.text)), c.expected);
  }
  // A null pointer reads as 0 rather than failing.
  EXPECT_EQ(ParseSiValue(static_cast<const char*>(nullptr)), 0);
}

TEST(ParseSiValue, LongTokensAreCutAtTheWorkBufferSize) {
  // Only the first 255 characters of a token count.
  const std::string zeros = "2" + std::string(297, '0') + "k";  // 299 characters
  // The cut keeps the 2 and 254 zeros, 255 characters, and drops the rest together with the k,
  // giving 2e254.
  EXPECT_EQ(ParseSiValue(zeros.c_str()), 2e254);
  // No digit appears among the first 255 characters, so the result is 0.
  EXPECT_EQ(ParseSiValue(std::string(300, 'x').c_str()), 0);
  // Leading blanks are skipped before the token starts, so 300 of them do not use up the 255.
  EXPECT_EQ(ParseSiValue((std::string(300, ' ') + "4k").c_str()), 4000);
  // A text that is not zero-terminated in its field.
  const char field[4] = {'4', '7', 'k', 'X'};
  // The view has no terminator, so the reader must stop at the view's length.
  EXPECT_EQ(ParseSiValue(std::string_view(field, 3)), 47000);
  // An embedded zero byte ends the token even inside a longer view.
  EXPECT_EQ(ParseSiValue(std::string_view("12k\0junk", 8)), 12000);
}

TEST(SiValueStyle, TableByKind) {
  const struct {
    std::int32_t kind;
    int style;
  } cases[] = {
      {30, 3},
      {31, 2},
      {32, 5},
      {33, 1},
      {34, 3},
      {35, 4},
      {36, 3},
      {38, 3},
      {39, 0},
      {40, 3},
      {41, 2},
      {42, 3},
      {43, 0},
      {48, 0},
      {49, 3},
      {54, 3},
      {55, 2},
      {56, 0},
      {57, 0},
      {58, 2},
      {59, 0},
      {62, 0},
      {63, 2},
      {64, 0},
      {89, 0},
      {90, 1},
      {91, 1},
      {92, 1},
      {93, 0},
      {29, 0},
      {0, 0},
      {-31, 2},
      {-32, 5},
      {-92, 1},
      {std::numeric_limits<std::int32_t>::min(), 0},
      {std::numeric_limits<std::int32_t>::max(), 0},
  };
  // Negative kinds here map to the same style as their positive partner, and every kind missing
  // from the table gives 0. This includes the int32 minimum, which has no positive partner.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(SiValueStyle(c.kind), c.style);
  }
}

// compact drops the trailing zeros of a digit-count result: 4700 at 3 digits is 4.7k compact and
// 4.70k otherwise.
struct FormatCase {
  double value;
  std::int32_t kind;
  std::int32_t digits;
  bool compact;
  const char* expected;
};

void CheckFormat(const FormatCase& c) {
  SCOPED_TRACE(::testing::Message() << c.value << " kind " << c.kind << " digits " << c.digits
                                    << (c.compact ? " compact" : ""));
  char text[kSiValueTextSize];
  // Filling with 'x' first makes a missing terminator show up in EXPECT_STREQ.
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(FormatSiValue(c.value, text, c.kind, c.digits, c.compact, 0), 1);
  EXPECT_STREQ(text, c.expected);
  EXPECT_EQ(FormatSiValue(c.value, c.kind, c.digits, c.compact), c.expected);
}

TEST(FormatSiValue, StylesWithoutDigitCount) {
  // Values beyond a style's outermost prefix are written as a power of ten times that prefix:
  // 1e-18 in style 2 becomes 1e-3f and 2e15 becomes 2e3T. Kind -32 gives the same style number as
  // 32 but writes differently. 1e-9 becomes 1000p instead of 0.001u, and 3.3e6 takes M where kind
  // 32 writes 2e4 with no prefix.
  const FormatCase cases[] = {
      // Style 2: below unit with limit 100.
      {4700, 31, 0, true, "4.7k"},
      {-4700, 31, 0, true, "-4.7k"},
      {0.47, 31, 0, true, "0.47"},
      {0.05, 31, 0, true, "50m"},
      {0.1, 31, 0, true, "0.1"},
      {2.2e6, 41, 0, true, "2.2M"},
      {1e-18, 31, 0, true, "1e-3f"},
      {2e15, 41, 0, true, "2e3T"},
      {9.996e14, 41, 0, true, "999.6T"},
      // Style 5: capacitance, no nano and no milli.
      {1e-9, 32, 0, true, "0.001u"},
      {2.2e-8, 32, 0, true, "0.022u"},
      {1e-11, 32, 0, true, "10p"},
      {4.7e-14, 32, 0, true, "47f"},
      {1e-6, 32, 0, true, "1u"},
      {0.1, 32, 0, true, "0.1"},
      {2000, 32, 0, true, "2000"},
      {2e4, 32, 0, true, "2e4"},
      {1e-9, -32, 0, true, "1000p"},
      {3.3e6, -32, 0, true, "3.3M"},
      {4.7e-6, -32, 0, true, "4.7u"},
      {5e-16, -32, 0, true, "0.5f"},
      {1e-18, -32, 0, true, "1e-3f"},
      // Style 3: full range.
      {12345, 34, 0, true, "12.345k"},
      {1.5e16, 34, 0, true, "1.5e4T"},
      {1e-20, 34, 0, true, "1e-5f"},
      {-2.5e-10, 34, 0, true, "-250p"},
      {1e9, 30, 0, true, "1G"},
      // Style 1: small prefixes only.
      {0.1, 33, 0, true, "100m"},
      {0.1, -33, 0, true, "100m"},
      {0.1, 90, 0, true, "100m"},
      {5000, 33, 0, true, "5000"},
      {999.5, 33, 0, true, "999.5"},
      {1e5, 33, 0, true, "1e5"},
      {1e-15, 33, 0, true, "1e-3p"},
      // Style 0: integer, truncated toward zero; out of range clamps.
      {3.7, 39, 0, true, "3"},
      {-3.7, 39, 0, true, "-3"},
      {3.7, 0, 0, true, "3"},
      {3.7, 200, 0, true, "3"},
      {3.7, std::numeric_limits<std::int32_t>::min(), 0, true, "3"},
      {2.5e9, 39, 0, true, "2147483647"},
      {-1e300, 39, 0, true, "-2147483648"},
      {kInf, 39, 0, true, "2147483647"},
      {-kInf, 39, 0, true, "-2147483648"},
      {kNaN, 39, 0, true, "0"},
      // Style 4 and zero.
      {123.4, 35, 0, true, "0"},
      {-1e-30, 35, 0, true, "0"},
      {0, 31, 0, true, "0"},
      {0, 32, 0, true, "0"},
      {-0.0, 34, 0, true, "0"},
      {0, 39, 0, true, "0"},
  };
  for (const auto& c : cases) CheckFormat(c);
}

TEST(FormatSiValue, DigitCounts) {
  // Rounding adds half a unit of the last kept digit and then truncates. 4716 at 3 digits becomes
  // 4721, so the text is 4.72k, while 4712 becomes 4717 and the text is 4.71k.
  const FormatCase cases[] = {
      {4712, 31, 3, true, "4.71k"},
      {4716, 31, 3, true, "4.72k"},
      {-4716, 31, 3, true, "-4.72k"},
      {4700, 31, 3, false, "4.70k"},
      {4700, 31, 3, true, "4.7k"},
      {45678, 34, 4, true, "45.68k"},
      {9.999, 34, 3, true, "10"},
      {0.0123, 41, 3, true, "12.3m"},
      {0.0123, 41, 2, true, "12m"},
      {0.0123, 41, 2, false, "12m"},
      {0.047, 34, 4, false, "47.00m"},
      {0.047, 34, 4, true, "47m"},
      {12345, 39, 4, true, "1.2e4"},
      {12345, 39, 3, true, "12300"},
      {-12345, 39, 4, true, "-1.2e4"},
      {1234567, 39, 6, true, "1.235e6"},
      {0, 34, 3, false, "0.00"},
      {0, 34, 3, true, "0"},
      {0, 31, 4, false, "0.000"},
      // The leading "0" of a value below one uses up a digit position, and
      // the rounding follows it.
      {0.47, 31, 3, true, "0.47"},
      {0.4772, 31, 3, true, "0.48"},
      {0.4772, 34, 3, false, "477m"},
      {0.1, 31, 3, true, "0.1"},
      {0.1, 31, 3, false, "0.10"},
      // A cut-off "0.09" must not be read back as 90 milli.
      {0.0996, 31, 3, true, "0.1"},
      {0.0996, 31, 3, false, "0.10"},
      // Digits that would read as 0 become an exponent form.
      {1e-8, -32, 1, true, "1e-2u"},
      {0.3, 39, 3, true, "3e-1"},
      {-0.3, 39, 3, true, "-3e-1"},
      {-1e-8, -32, 1, true, "-1e-2u"},
      // Large numbers keep their prefix.
      {1.5e16, 34, 3, true, "1.5e4T"},
      {1.5e16, 34, 3, false, "1.50e4T"},
      {123.4, 35, 3, false, "0.00"},
  };
  for (const auto& c : cases) CheckFormat(c);
}

TEST(FormatSiValue, WrittenTextReadsBackAsTheValue) {
  // For every prefix style, the text read back must be the value: a wrong
  // letter or scale shows at once.
  std::mt19937_64 rng(12345);
  // The fixed seed makes failures repeat. Mantissas from 1 to 10, times powers from 1e-20 to 1e17
  // with alternating signs, reach past both ends of every style's prefixes.
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-20, 17);
  for (const std::int32_t kind : {31, 32, -32, 33, 34}) {
    for (int i = 0; i < 2000; ++i) {
      const double v = (i % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, exponent(rng));
      char text[kSiValueTextSize];
      FormatSiValue(v, text, kind, 0, true, 0);
      const double back = ParseSiValue(text);
      ASSERT_NEAR(back, v, std::fabs(v) * 1e-13) << "kind " << kind << " text " << text;
    }
  }
}

TEST(FormatSiValue, DigitCountRoundsToThatManySignificantDigits) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-14, 13);
  for (const std::int32_t kind : {31, 34, 41}) {
    for (const int digits : {3, 4, 6}) {
      for (int i = 0; i < 1000; ++i) {
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        char text[kSiValueTextSize];
        FormatSiValue(v, text, kind, digits, true, 0);
        const double back = ParseSiValue(text);
        // Rounded at the digit count (leading zeros of values below one use
        // one position more).
        const double tolerance = v * 0.5 * std::pow(10.0, 2 - digits) * (1 + 1e-9);
        ASSERT_NEAR(back, v, tolerance) << "kind " << kind << " digits " << digits << " " << text;
      }
    }
  }
}

// A value with no more significant digits than the count reads back as
// itself, and so does what is then written again. Near the smallest doubles
// the half unit of the last digit lies below them: rounded there, the digits
// were cut, and each save took one off (9e-323, 8e-323, 7e-323).
TEST(FormatSiValue, ValuesOfTheirDigitCountReadBackWhole) {
  const struct {
    const char* text;
    int digits;
  } cases[] = {
      {"9e-323", 1},   {"8e-323", 1},  {"1.2e-322", 2}, {"5e-324", 1},
      {"2.2e-308", 2}, {"-9e-323", 1}, {"4.7u", 2},     {"1k", 1},
  };
  for (const std::int32_t kind : {31, 34, 41}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.text << " kind " << kind);
      const double v = ParseSiValue(c.text);
      // Writing and then reading must give v exactly, and writing the read-back value must give
      // the same text again, so repeated saves do not drift.
      const std::string text = FormatSiValue(v, kind, c.digits, true);
      EXPECT_EQ(ParseSiValue(text.c_str()), v) << text;
      EXPECT_EQ(FormatSiValue(ParseSiValue(text.c_str()), kind, c.digits, true), text);
    }
  }
}

TEST(FormatSiValue, NeverWritesPastTheCallersBuffer) {
  const double values[] = {std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           -1e-300,
                           1e300,
                           kInf,
                           -kInf,
                           kNaN,
                           -123456789012345678.0,
                           -0.0996,
                           0.99999999999,
                           999.9999999,
                           1e-17,
                           9.999999999999999e14};
  // The 16 spare bytes hold 0x7F, so any write past kSiValueTextSize shows. Every kind from -95 to
  // 95 is tried, with negative and oversized digit counts and with infinity and NaN.
  char text[kSiValueTextSize + 16];
  for (const double v : values) {
    for (std::int32_t kind = -95; kind <= 95; ++kind) {
      for (const std::int32_t digits : {-3, 0, 1, 2, 3, 4, 7, 10, 12, 15, 40}) {
        for (const bool compact : {false, true}) {
          std::memset(text, 0x7F, sizeof text);
          const int result = FormatSiValue(v, text, kind, digits, compact, 0);
          // strnlen stops at the limit, so a missing terminator fails the next assertion instead
          // of reading on.
          const std::size_t len = strnlen(text, kSiValueTextSize);
          ASSERT_LT(len, kSiValueTextSize) << v << " " << kind << " " << digits;
          // The return value is 1 exactly when some text was written.
          ASSERT_EQ(result, len > 0 ? 1 : 0);
          for (std::size_t i = kSiValueTextSize; i < sizeof text; ++i) ASSERT_EQ(text[i], 0x7F);
        }
      }
    }
  }
  // A null buffer is refused with 0.
  EXPECT_EQ(FormatSiValue(1.0, nullptr, 31, 3, true, 0), 0);
}

TEST(TrimExponentZeros, ShortensExponentForms) {
  // Trailing mantissa zeros are removed, along with a point left bare, the exponent's plus sign
  // and its leading zeros. A single 0 exponent is kept, and so is a suffix letter after the
  // exponent.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"4.7000000000000e-05f", "4.7e-5f"},
      {"1.0000000000000e+04", "1e4"},
      {"1.5000000000000e+04T", "1.5e4T"},
      {"-2.5000000000000e-10", "-2.5e-10"},
      {"1.2300000000000e+123", "1.23e123"},
      {"1.0000000000000e+00", "1e0"},
      {"123.400", "123.400"},  // no exponent: left alone
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    char text[64];
    std::snprintf(text, sizeof text, "%s", c.in);
    TrimExponentZeros(text);
    EXPECT_STREQ(text, c.out);
  }
  // A null pointer must be accepted without effect.
  TrimExponentZeros(nullptr);
}

TEST(RoundToDigits, AddsHalfOfTheLastKeptDigitAwayFromZero) {
  // Half a unit of the nth significant digit is added away from zero: 9.999 at 3 digits gains
  // 0.005 and becomes 10.004, and 12345 at 2 digits gains 500. by_log chooses how the digit
  // position is found, and both ways agree on these cases.
  const struct {
    double value;
    int n;
    bool by_log;
    double expected;
  } cases[] = {
      {4712, 3, false, 4717},     {-4712, 3, false, -4717},  {4712, 3, true, 4717},
      {0.0123, 2, false, 0.0128}, {0.0123, 2, true, 0.0128}, {9.999, 3, false, 10.004},
      {0, 3, false, 0},           {12345, 2, false, 12845},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " n " << c.n);
    double v = c.value;
    RoundToDigits(&v, c.n, c.by_log);
    EXPECT_DOUBLE_EQ(v, c.expected);
  }
  // Infinity comes back unchanged, and a null pointer is accepted.
  double inf = kInf;
  RoundToDigits(&inf, 3, false);
  EXPECT_EQ(inf, kInf);
  RoundToDigits(nullptr, 3, false);
}

TEST(FormatEngineering, PrefixByThreshold) {
  // The listed thresholds decide the prefix: 999 gives 0.999k while 998 stays bare, and 1e-4 gives
  // 0.1m while 0.0999 stays bare.
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0"},          {1.5e-3, "1.5m"}, {0.01234, "12.3m"}, {2500, "2.5k"},     {50, "50"},
      {4.7e-12, "4.7p"}, {2.2e-8, "22n"},  {5e-5, "50u"},      {3.3e6, "3.3M"},    {1.2e9, "1.2G"},
      {5e12, "5T"},      {998, "998"},     {999, "0.999k"},    {0.0999, "0.0999"}, {1e-4, "0.1m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    char text[kSiValueTextSize] = "";
    FormatEngineering(c.value, text);
    EXPECT_STREQ(text, c.expected);
  }
  // For these values the buffer is left exactly as it was.
  for (const double untouched : {9.99e14, 1e300, kInf, kNaN}) {
    char text[kSiValueTextSize] = "keep";
    FormatEngineering(untouched, text);
    EXPECT_STREQ(text, "keep");
  }
}

TEST(SiValueLocale, TextUsesThePointWhateverTheProcessLocale) {
  if (!testing_support::UseDecimalCommaLocale())
    GTEST_SKIP() << "no decimal-comma locale available";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  // Checks that printf really writes a comma now, so a locale that still uses a point is reported
  // instead of passing unnoticed.
  const bool comma = std::strcmp(probe, "1,5") == 0;

  const double parsed = ParseSiValue("1.5k");
  const std::string written = FormatSiValue(4712, 31, 3, true);
  const std::string exponent = FormatSiValue(1.5e16, 34, 0, true);
  const std::string small = FormatSiValue(0.47, 31, 0, true);
  char engineering[kSiValueTextSize];
  FormatEngineering(1.5e-3, engineering);
  double rounded = 0.0123;
  RoundToDigits(&rounded, 2, false);

  // Results are gathered under the comma locale but checked only after the C locale is back, so a
  // failing ASSERT cannot leave later tests in the other locale.
  testing_support::RestoreCLocale();
  ASSERT_TRUE(comma) << "the test locale does not use a decimal comma";
  EXPECT_EQ(parsed, 1500);
  EXPECT_EQ(written, "4.71k");
  EXPECT_EQ(exponent, "1.5e4T");
  EXPECT_EQ(small, "0.47");
  EXPECT_STREQ(engineering, "1.5m");
  EXPECT_DOUBLE_EQ(rounded, 0.0128);
}

}  // namespace
}  // namespace zb
