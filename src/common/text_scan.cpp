/*
 * Splits text into tokens or lines and reads a leading int or double the way the C runtime does in
 * the C locale. The returned views point into the caller's text, so they stay valid only while
 * that text lives. The number readers skip leading white space and ignore whatever follows the
 * number.
 */
#include "common/text_scan.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace zb {

std::vector<std::string_view> SplitTokens(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    // Separators at the start and between tokens are skipped here; npos means only separators are
    // left, so no empty token is ever produced.
    i = text.find_first_not_of(separators, i);
    if (i == std::string_view::npos) break;
    // When no separator follows, find_first_of gives npos, and min turns that into the text's end,
    // so the last token runs to the end.
    const std::size_t end = std::min(text.find_first_of(separators, i), text.size());
    tokens.push_back(text.substr(i, end - i));
    i = end;
  }
  return tokens;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Dropping a trailing '\r' handles "\r\n" line ends; a '\r' anywhere else stays in the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // No '\n' left means this was the last line; a text ending in '\n' instead ends the loop on
    // the empty remainder.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

IntScan ScanInt(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  IntScan scan;
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  // Held two past the largest magnitude: "-2147483648" stays exact and one
  // beyond it still shows as saturated, however many digits follow.
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The cap keeps the product from overflowing. For example, "99999999999" stops at 2147483649
    // and negates to below the minimum, so it is saturated. "-2147483648" keeps its exact
    // magnitude of 2147483648 and is not saturated.
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kMax + 2);
  }
  // A sign with no digits after it returns the default scan: value 0 and used 0.
  if (i == digits) return scan;
  const std::int64_t value = negative ? -magnitude : magnitude;
  scan.used = i;
  scan.saturated = value > kMax || value < -kMax - 1;
  scan.value = static_cast<std::int32_t>(std::clamp(value, -kMax - 1, kMax));
  return scan;
}

double LeadingDouble(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  // from_chars takes '-' but not '+'; "+-1" is no number for the runtime either.
  if (i < text.size() && text[i] == '+') {
    ++i;
    if (i < text.size() && text[i] == '-') return 0.0;
  }
  double value = 0.0;
  const auto r = std::from_chars(text.data() + i, text.data() + text.size(), value);
  // from_chars reports result_out_of_range past double's range, so that case reads as 0, like no
  // number at all.
  return r.ec == std::errc() ? value : 0.0;
}

}  // namespace zb
