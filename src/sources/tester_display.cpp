/*
 * Builds the text lines a digital tester draws and the window size that fits them, with the digit
 * count clamped to 3..7 throughout. Readings go through FormatSiValue in one of two styles, show
 * as 0 below 1e-15 and are cut to 99 characters. ReadingRange passes sample values through the
 * same line builders so the display can be sized once for every text a reading could produce.
 * ExponentWidth then adds room for exponent forms among those lines, and the background colour
 * follows the hold state first, then the single-step state.
 */
#include "sources/tester_display.h"

#include <algorithm>
#include <cmath>

#include "common/si_value.h"

namespace zb {

namespace {

// The voltage style writes every reading; capacitances take the negative
// capacitance style.
constexpr std::int32_t kReadingStyle = 34;
constexpr std::int32_t kCapacitanceStyle = -32;

// Every size and text below goes through this, so 2 digits act as 3 and 9 act as 7.
int ClampDigits(int digits) { return std::clamp(digits, kTesterMinDigits, kTesterMaxDigits); }

std::string Number(double value, std::int32_t style, int digits) {
  // Exactly the digit count, trailing zeros kept.
  return FormatSiValue(value, style, ClampDigits(digits), false);
}

// Used for meter readings and power lines; the charge line and the capacitances do not pass
// through it.
double Shown(double value) { return std::abs(value) < kTesterZeroBelow ? 0.0 : value; }

std::string CapacitanceLine(std::string_view label, double value, int digits) {
  // The engines' "none" marker would otherwise print as a tiny negative capacitance, so it shows
  // as 0 F instead.
  if (value == kNoCapacitance) value = 0.0;
  return std::string(label) + Number(value, kCapacitanceStyle, digits) + "F";
}

std::string Cut(std::string line) {
  if (line.size() > kTesterLineMax) line.resize(kTesterLineMax);
  return line;
}

}  // namespace

// With 4 digits: 7 x 4 + 30 = 58 wide.
TesterSize NewTesterSize(int digits) { return {7 * ClampDigits(digits) + 30, 13}; }

TesterSize OneLineSize(int digits) {
  const int d = ClampDigits(digits);
  // 14 / d is integer division: 4 for 3 digits, 3 for 4 digits and 2 for 5 to 7 digits, so 4
  // digits give 3 + 28 + 30 = 61 wide.
  return {14 / d + 7 * d + 30, 13};
}

TesterSize LinesSize(int digits, int lines) {
  if (lines < 2) return OneLineSize(digits);
  // More than three lines count as three, so 4 digits and 3 lines give 73 x 35.
  return {7 * ClampDigits(digits) + 45, 11 * std::min(lines, kTesterLineCount) + 2};
}

std::string PlaceholderLine(int digits) {
  // 4 digits give "-.---- V".
  return "-." + std::string(static_cast<std::size_t>(ClampDigits(digits)), '-') + " V";
}

std::string ReadingLine(double value, int digits, char unit) {
  return Cut(" " + Number(Shown(value), kReadingStyle, digits) + unit);
}

std::vector<std::string> PartReadingLines(std::string_view name, const std::array<double, 3>& r,
                                          int digits) {
  // An empty name yields a NUL letter and falls to the default line.
  const char letter = name.empty() ? '\0' : name[0];
  const char second = name.size() > 1 ? name[1] : '\0';
  std::vector<std::string> lines;
  switch (letter) {
    case 'c':
      lines.push_back(" " + Number(r[0], kReadingStyle, digits) + "C");
      break;
    case 'd':
      lines.push_back(CapacitanceLine(" ", r[0], digits));
      break;
    case 'e':
    case 'r':
      lines.push_back(" " + Number(Shown(r[0]), kReadingStyle, digits) + "W");
      break;
    case 'f':
      lines.push_back(CapacitanceLine("G-D ", r[0], digits));
      lines.push_back(CapacitanceLine("G-S ", r[1], digits));
      // Only a name whose second letter is m gets the third, drain-source line; other f parts show
      // two lines.
      if (second == 'm') lines.push_back(CapacitanceLine("D-S ", r[2], digits));
      break;
    case 'q':
      lines.push_back(CapacitanceLine("B-C ", r[0], digits));
      lines.push_back(CapacitanceLine("B-E ", r[1], digits));
      lines.push_back(CapacitanceLine("C-G ", r[2], digits));
      break;
    default:
      lines.push_back("  " + Number(0.0, kReadingStyle, digits));
      break;
  }
  // The cut comes after the labels are added, so labels count towards the 99-character limit.
  for (std::string& line : lines) line = Cut(std::move(line));
  return lines;
}

std::vector<std::string> ReadingRange(int digits, char unit, std::string_view part) {
  const char letter = part.empty() ? '\0' : part[0];
  const bool capacitances = letter == 'd' || letter == 'f' || letter == 'q';
  // Capacitances stop at decade -4 (largest sample 8e-4) and use only positive values; other
  // readings run to 8e14 with both signs.
  const int last_decade = capacitances ? -4 : 14;
  std::vector<std::string> range;
  auto add = [&range](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      // A line already present is not added again, so the result keeps first-seen order, starting
      // with the zero line.
      if (std::find(range.begin(), range.end(), line) == range.end()) range.push_back(line);
    }
  };
  auto lines_of = [&](double value) {
    return part.empty() ? std::vector<std::string>{ReadingLine(value, digits, unit)}
                        : PartReadingLines(part, {value, value, value}, digits);
  };
  add(lines_of(0.0));
  for (int decade = -15; decade <= last_decade; ++decade) {
    // Every digit is as wide as the next: one value of each length will do.
    for (const double mantissa : {1.0, 8.0}) {
      const double value = mantissa * std::pow(10.0, decade);
      add(lines_of(value));
      if (!capacitances) add(lines_of(-value));
    }
  }
  return range;
}

int ExponentWidth(std::span<const std::string> lines) {
  const std::string* longest = nullptr;
  for (const std::string& line : lines) {
    if (line.find('e') == std::string::npos) continue;
    // Strict > keeps the first of several equally long lines.
    if (!longest || line.size() > longest->size()) longest = &line;
  }
  if (!longest) return 0;
  std::size_t i = longest->find('e') + 1;
  if (i < longest->size() && ((*longest)[i] == '-' || (*longest)[i] == '+')) ++i;
  int count = 0;
  for (; i < longest->size() && (*longest)[i] >= '0' && (*longest)[i] <= '9'; ++i) ++count;
  // For "1.234e-05" the two exponent digits give 7 x 2 + 8 = 22, and "1e5" gives 15; three digits,
  // or none after the e, give 8.
  return count == 1 || count == 2 ? 7 * count + 8 : 8;
}

TesterBackground BackgroundState(bool held, bool single_step) {
  // Hold wins, so a held tester in single-step mode still gets the grey background.
  if (held) return TesterBackground::kHeld;
  return single_step ? TesterBackground::kSingleStep : TesterBackground::kNormal;
}

ColorRef BackgroundColor(TesterBackground state, ColorRef normal) {
  switch (state) {
    case TesterBackground::kHeld:
      // Red sits in the low byte, as the RGB comments show: 0x00FFFF is red 255, green 255, blue
      // 0.
      return 0xE6E6E6;  // RGB(230, 230, 230)
    case TesterBackground::kSingleStep:
      return 0x00FFFF;  // RGB(255, 255, 0)
    case TesterBackground::kNormal:
      break;
  }
  return normal;
}

}  // namespace zb
