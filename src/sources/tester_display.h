#pragma once
// What a digital tester shows and how large its display is: the reading
// lines with their units, the part readings by netlist letter, the
// placeholder and no-result lines, the window sizes for one and several
// lines, the extra width of a number in exponent form, the font height at a
// zoom and the background by hold and single-step state. Sizes are in
// unzoomed sheet units.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/schematic_ids.h"

namespace zb {

inline constexpr int kTesterMinDigits = 3;
inline constexpr int kTesterMaxDigits = 7;
inline constexpr int kTesterDefaultDigits = 4;
inline constexpr int kTesterLineCount = 3;
// A display line holds at most this many characters.
inline constexpr std::size_t kTesterLineMax = 99;
// Readings of a smaller magnitude are shown as 0.
inline constexpr double kTesterZeroBelow = 1e-15;
// A capacitance reading the engines write for "none".
inline constexpr double kNoCapacitance = -1e-50;

// The line shown while the continuous analysis has no result.
inline constexpr std::string_view kNoResultLine = "- - - - - - - - - -";
struct TesterSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const TesterSize&, const TesterSize&) = default;
};

// A new tester's window: 7 x digits + 30 wide, 13 high.
TesterSize NewTesterSize(int digits);
// One line: 14 / digits + 7 x digits + 30 wide, 13 high.
TesterSize OneLineSize(int digits);
// Two or three lines: 7 x digits + 45 wide, 11 x lines + 2 high; one line
// takes the one-line size.
TesterSize LinesSize(int digits, int lines);

// "-." followed by one "-" per digit and " V": what a new tester shows.
std::string PlaceholderLine(int digits);

// A blank, the value with exactly `digits` significant digits in the
// voltage style (a magnitude below 1e-15 as 0) and the unit letter.
std::string ReadingLine(double value, int digits, char unit);

// The lines of a part's readings by the first letters of its netlist name:
// "c" the charge (C), "d" one capacitance (F), "e" and "r" the power (W),
// "f" gate-drain and gate-source capacitances and, for a MOS FET, the
// drain-source one, "q" base-collector, base-emitter and collector-ground;
// any other letter two blanks and 0.
std::vector<std::string> PartReadingLines(std::string_view name,
                                          const std::array<double, 3>& readings, int digits);

// Every line a reading can show at `digits`, both signs, over the values a
// circuit gives: the meter's in its `unit`, or, with a netlist name, that
// part's readings. Magnitudes run through every prefix from 1e-15 (below it
// a reading is 0) up to 1e15, capacitances up to 1 mF. The display is sized
// for the widest and tallest of them, so that it keeps its size while the
// reading changes.
std::vector<std::string> ReadingRange(int digits, char unit, std::string_view part = {});

// Extra width for a number in exponent form, from the longest line holding
// an "e": one or two exponent digits (after an optional sign) give 7 per
// digit + 8, any other count 8; no such line 0.
int ExponentWidth(std::span<const std::string> lines);

enum class TesterBackground { kNormal, kHeld, kSingleStep };
TesterBackground BackgroundState(bool held, bool single_step);
// Light grey while held, yellow in single-step mode, else `normal` (the
// palette's readout entry).
ColorRef BackgroundColor(TesterBackground state, ColorRef normal);

}  // namespace zb
