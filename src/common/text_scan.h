#pragma once
// Tokens and plain numbers read from text, and doubles made into ints, the
// way the C runtime does them in the C locale. Every reader of file, record
// and netlist text goes through these, so one rule holds everywhere: a
// number is read from the text's leading characters, whatever follows is
// ignored, no number reads as 0 and an integer past int's range saturates.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace zb {

// White space as the C runtime's isspace sees it in the C locale.
constexpr bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The non-empty runs of `text` between any of the `separators`.
std::vector<std::string_view> SplitTokens(std::string_view text, std::string_view separators);

// The lines of `text` without their ends ("\n" or "\r\n"). A last line
// ends with the text, so a text that ends in a line end has no empty line
// after it, and an empty text has no line at all.
std::vector<std::string_view> SplitLines(std::string_view text);

// An integer as strtol reads it: leading white space, an optional sign, the
// decimal digits that follow. `used` counts the characters taken, 0 when no
// digit follows; `value` is held to int's range, `saturated` says it was.
struct IntScan {
  std::int32_t value = 0;
  std::size_t used = 0;
  bool saturated = false;
};
IntScan ScanInt(std::string_view text);

// atoi with the runtime's saturation: ScanInt's value, 0 without digits.
inline std::int32_t LeadingInt(std::string_view text) { return ScanInt(text).value; }

// A decimal number as atof reads it: leading white space, an optional sign,
// the number at the start. No number, or one past double's range, reads as 0.
double LeadingDouble(std::string_view text);

// `value` toward zero, held to int's range; NaN gives 0.
inline std::int32_t SaturatedInt(double value) {
  if (value != value) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// `value` toward zero when it lies strictly between -2^31 and 2^31, else
// `fallback` (NaN and infinities included): for numbers where a value no int
// holds must choose nothing rather than an end of the range.
inline std::int32_t TruncatedIntOr(double value, std::int32_t fallback) {
  if (!(value > -2147483648.0 && value < 2147483648.0)) return fallback;
  return static_cast<std::int32_t>(value);
}

}  // namespace zb
