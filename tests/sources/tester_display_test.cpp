// The tester's texts and sizes: widths by digit count, the reading line,
// part readings by netlist letter and the exponent width.
#include "sources/tester_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace zb {
namespace {

TEST(TesterDisplay, SizesByDigitsAndLines) {
  struct Case {
    int digits, lines;
    TesterSize size;
  };
  const Case cases[] = {
      {3, 1, {4 + 21 + 30, 13}}, {4, 1, {3 + 28 + 30, 13}},
      {7, 1, {81, 13}},  // 14 / 7 + 49 + 30
      {4, 2, {73, 24}},          {7, 3, {94, 35}},
      {2, 1, {4 + 21 + 30, 13}},  // out of range: as 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.digits << " digits, " << c.lines << " lines");
    EXPECT_EQ(LinesSize(c.digits, c.lines), c.size);
  }
  EXPECT_EQ(NewTesterSize(4), (TesterSize{58, 13}));
  EXPECT_EQ(PlaceholderLine(4), "-.---- V");
}

TEST(TesterDisplay, ReadingLines) {
  EXPECT_EQ(ReadingLine(10.0 / 3.0, 4, 'V'), " 3.333V");
  EXPECT_EQ(ReadingLine(-0.0025, 3, 'A'), " -2.50mA");
  EXPECT_EQ(ReadingLine(5.0, 7, 'V'), " 5.000000V");
  // Below 1e-15 it is 0, with the digits kept.
  EXPECT_EQ(ReadingLine(5e-16, 4, 'V'), " 0.000V");
  EXPECT_EQ(ReadingLine(1.2e-14, 4, 'A'), " 12.00fA");
}

TEST(TesterDisplay, PartReadingsByLetter) {
  struct Case {
    const char* name;
    std::array<double, 3> readings;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"cc1", {2e-9, 0, 0}, {" 2.000nC"}},
      {"dd1", {5e-12, 0, 0}, {" 5.000pF"}},
      {"dd2", {kNoCapacitance, 0, 0}, {" 0.000F"}},  // the engine's "none" reads 0
      {"ev1", {0.25, 0, 0}, {" 250.0mW"}},
      {"rr1", {1e-16, 0, 0}, {" 0.000W"}},  // below 1e-15
      {"fjn31", {1e-12, kNoCapacitance, 7}, {"G-D 1.000pF", "G-S 0.000F"}},
      {"fmn41", {1e-12, 2e-12, 3e-12}, {"G-D 1.000pF", "G-S 2.000pF", "D-S 3.000pF"}},
      {"qn1", {1e-12, 2e-12, kNoCapacitance}, {"B-C 1.000pF", "B-E 2.000pF", "C-G 0.000F"}},
      {"aa1", {1, 2, 3}, {"  0.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PartReadingLines(c.name, c.readings, 4), c.lines);
  }
}

// The reading range holds every form a reading takes: each digit written
// as one (all digits are equally wide), the line of any value a circuit
// gives, of either sign, is one of the range's. Capacitances are taken up to
// 1 mF; larger ones are no junction's.
TEST(TesterDisplay, TheReadingRangeHoldsEveryFormAReadingTakes) {
  auto form = [](std::string line) {
    for (char& c : line) {
      if (c >= '0' && c <= '9') c = '8';
    }
    return line;
  };
  struct Case {
    int digits;
    char unit;
    const char* part;
    double top;
    bool signs;
  };
  const Case cases[] = {
      {4, 'V', "", 1e15, true},        {7, 'A', "", 1e15, true},
      {3, 'V', "", 1e15, true},        {4, '\0', "rr1", 1e15, true},
      {5, '\0', "ee2", 1e15, true},    {6, '\0', "cc3", 1e15, true},
      {4, '\0', "dd1", 1e-3, false},   {7, '\0', "qp2", 1e-3, false},
      {3, '\0', "fmn41", 1e-3, false}, {4, '\0', "fjp1", 1e-3, false},
      {4, '\0', "aa1", 1e15, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.digits << " digits, " << c.unit << c.part);
    std::set<std::string> range;
    for (const std::string& line : ReadingRange(c.digits, c.unit, c.part)) {
      range.insert(form(line));
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> exponent(-15.0, std::log10(c.top));
    for (int i = 0; i < 3000; ++i) {
      double value = std::pow(10.0, exponent(random));
      if (c.signs && i % 2 == 1) value = -value;
      // A capacitance of exactly none, and readings too small to show.
      if (i == 0) value = c.signs ? 3e-16 : kNoCapacitance;
      const std::vector<std::string> lines =
          *c.part ? PartReadingLines(c.part, {value, value, value}, c.digits)
                  : std::vector<std::string>{ReadingLine(value, c.digits, c.unit)};
      for (const std::string& line : lines) {
        EXPECT_TRUE(range.contains(form(line))) << value << " reads \"" << line << '"';
      }
    }
  }
}

TEST(TesterDisplay, ExponentWidthFromTheLongestLineWithAnExponent) {
  struct Case {
    std::vector<std::string> lines;
    int width;
  };
  const Case cases[] = {
      {{" 3.333V"}, 0},
      {{" 1.000e-5fA"}, 15},
      {{" 1.000e-15fA"}, 22},
      {{" 1e123", "x"}, 8},                // three digits
      {{" 2e4", " 1.000e-15fA", ""}, 22},  // the longest line decides
      {{" 2.00000e+3", " 1e7"}, 15},       // signed exponent, one digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    EXPECT_EQ(ExponentWidth(c.lines), c.width);
  }
}

TEST(TesterDisplay, BackgroundByState) {
  EXPECT_EQ(BackgroundColor(BackgroundState(true, true), 0x123456), 0xE6E6E6u);
  EXPECT_EQ(BackgroundColor(BackgroundState(false, true), 0x123456), 0x00FFFFu);
  EXPECT_EQ(BackgroundColor(BackgroundState(false, false), 0x123456), 0x123456u);
}

}  // namespace
}  // namespace zb
