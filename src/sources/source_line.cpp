/*
 * Splits a generator source line into its kind word and number texts, joins it back, and reads and
 * writes single numbers by their 1-based position. It also separates a generator's value text at
 * its TAB into the line and the one-click tail. Numbers stay text as written, and only Value
 * converts one through ParseSiValue.
 */
#include "sources/source_line.h"

#include <algorithm>

#include "common/si_value.h"
#include "common/text_scan.h"

namespace zb {

SourceLine SourceLine::Parse(std::string_view text) {
  SourceLine line;
  const std::vector<std::string_view> tokens = SplitTokens(text, " ");
  // Blank or empty text gives a line with an empty kind and no numbers.
  if (tokens.empty()) return line;
  line.kind = std::string(tokens[0]);
  for (std::size_t i = 1; i < tokens.size(); ++i) line.numbers.emplace_back(tokens[i]);
  return line;
}

std::string SourceLine::Text() const {
  std::string out = kind;
  for (const std::string& n : numbers) {
    out += ' ';
    out += n;
  }
  return out;
}

std::string_view SourceLine::Field(int t) const {
  // The view points into numbers, so it is no longer valid once SetField or Complete changes the
  // vector.
  if (t < 1 || static_cast<std::size_t>(t) > numbers.size()) return {};
  return numbers[static_cast<std::size_t>(t) - 1];
}

// Positions of 0 or below are ignored, and a gap past the end is padded, e.g. SetField(3, "1k") on
// "sin 5" gives "sin 5 0 1k".
void SourceLine::SetField(int t, std::string_view text) {
  if (t < 1) return;
  while (numbers.size() < static_cast<std::size_t>(t)) numbers.emplace_back("0");
  numbers[static_cast<std::size_t>(t) - 1] = std::string(text);
}

double SourceLine::Value(int t) const { return ParseSiValue(Field(t)); }

// A line that already has more than seven numbers is never shortened.
void SourceLine::Complete() {
  while (numbers.size() < kSourceLineNumbers) numbers.emplace_back("0");
}

GeneratorValueText GeneratorValueText::Split(std::string_view value_text) {
  GeneratorValueText v;
  const std::size_t tab = value_text.find('\t');
  v.line = std::string(value_text.substr(0, tab));
  // Without a TAB the whole text is the line and the tail fields stay empty; tail tokens after the
  // third are dropped.
  if (tab == std::string_view::npos) return v;
  v.has_tail = true;
  const std::vector<std::string_view> tail = SplitTokens(value_text.substr(tab + 1), " \t");
  if (tail.size() > 0) v.position = std::string(tail[0]);
  if (tail.size() > 1) v.step = std::string(tail[1]);
  if (tail.size() > 2) v.flag = std::string(tail[2]);
  return v;
}

std::string FieldFromEdit(std::string_view typed) {
  // Typed texts are UTF-8; the cut never splits a character.
  std::size_t n = std::min(typed.size(), kSourceEditMax);
  while (n > 0 && n < typed.size() && (static_cast<unsigned char>(typed[n]) & 0xC0) == 0x80) --n;
  // n starts at 29 bytes or fewer and backs off while byte n is a UTF-8 continuation byte
  // (10xxxxxx), so the cut falls before a lead byte; text of 29 bytes or fewer is kept whole.
  typed = typed.substr(0, n);
  const std::vector<std::string_view> tokens = SplitTokens(typed, " \t\r\n");
  return tokens.empty() ? std::string("0") : std::string(tokens[0]);
}

}  // namespace zb
