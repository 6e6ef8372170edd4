#pragma once
// A generator's source line in its parts ("sin 0 0 1k 1 0 0 0": the kind
// word, then t1 to t7) and the generator's value text (the active line,
// optionally followed by a TAB and the one-click tail "position step flag").
#include <string>
#include <string_view>
#include <vector>

namespace zb {

inline constexpr int kSourceLineNumbers = 7;
// A line slot and a part's value text hold 79 characters and their end.
inline constexpr std::size_t kSourceTextMax = 79;
// A dialog edit is read as this many characters.
inline constexpr std::size_t kSourceEditMax = 29;

struct SourceLine {
  std::string kind;
  std::vector<std::string> numbers;  // t1, t2, ... as written

  // Blank-separated tokens; the first is the kind word.
  static SourceLine Parse(std::string_view text);
  std::string Text() const;

  // Text of number t (1..7), empty when the line has none.
  std::string_view Field(int t) const;
  // Sets number t, first filling the numbers before it with "0".
  void SetField(int t, std::string_view text);
  // Number t read with ParseSiValue; 0 when absent.
  double Value(int t) const;
  // Fills the line up to seven numbers with "0".
  void Complete();
};

struct GeneratorValueText {
  std::string line;  // before the TAB
  bool has_tail = false;
  std::string position, step, flag;  // the tail's tokens, empty when absent

  static GeneratorValueText Split(std::string_view value_text);
};

// A typed value as it goes into a line: at most 29 characters, its first
// blank-separated token (a line has single blanks between its numbers), or
// "0" when nothing is typed.
std::string FieldFromEdit(std::string_view typed);

}  // namespace zb
