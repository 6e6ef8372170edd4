/*
 * Classifies command-button captions and interprets button commands. A command is split at its
 * first blank into a word and an argument, and the word is compared in upper case.
 * CheckCommandTarget and NamesMissingFile consult the context's file callback and history count.
 * DecodeButtonCommand maps the word to an action code and target string without running anything.
 */
#include "courseware/button_command.h"

#include <optional>

#include "platform/cp932.h"

namespace zb {

namespace {

std::string Upper(std::string_view text) { return platform::AsciiUpperCp932Copy(text); }

struct Split {
  std::string_view word;
  std::string_view argument;
};

Split SplitCommand(std::string_view command) {
  const std::size_t blank = command.find(' ');
  // Without a blank, the whole command is the word and the argument is empty.
  if (blank == std::string_view::npos) return {command, {}};
  return {command.substr(0, blank), command.substr(blank + 1)};
}

bool StartsUpper(std::string_view word, std::string_view upper_prefix) {
  // A prefix match, so "Mark80" or "Osc2" is taken by its leading word.
  return word.size() >= upper_prefix.size() &&
         Upper(word.substr(0, upper_prefix.size())) == upper_prefix;
}

// The file a Load, Open or Change command names (the argument up to its
// first "/"); nullopt for any other command.
std::optional<std::string_view> CommandFile(std::string_view command) {
  const Split s = SplitCommand(command);
  const std::string word = Upper(s.word);
  if (word != "LOAD" && word != "OPEN" && word != "CHANGE") return std::nullopt;
  // "Load p/2" names "p". "Load" alone gives an empty name, which neither check treats as
  // pressable or missing.
  return s.argument.substr(0, s.argument.find('/'));
}

bool FileExists(std::string_view file, const CommandCheckContext& context) {
  // Without a callback, no file counts as existing.
  return context.file_exists && context.file_exists(file);
}

}  // namespace

int CaptionClass(std::string_view caption) {
  // CP932: 前頁 戻る 次頁 続き 解答 問題 表紙 操作方法.
  struct Row {
    std::string_view japanese;
    std::string_view english;
  };
  static constexpr Row kRows[] = {
      {"\x91\x4f\x95\xc5", "Previous"}, {"\x96\xdf\x82\xe9", "Return"},
      {"\x8e\x9f\x95\xc5", "Next"},     {"\x91\xb1\x82\xab", "Continue"},
      {"\x89\xf0\x93\x9a", "Solution"}, {"\x96\xe2\x91\xe8", "Question"},
      {"\x95\x5c\x8e\x86", ""},
  };
  // The class is the row index plus 1, so "Next" is 3. The last row has no English text, and the
  // empty test keeps an empty caption from matching it.
  for (int i = 0; i < 7; ++i) {
    if (caption == kRows[i].japanese ||
        (!kRows[i].english.empty() && caption == kRows[i].english)) {
      return i + 1;
    }
  }
  // Any caption beginning with "http" is class 8, checked only after the table.
  if (caption.substr(0, 4) == "http") return 8;
  if (caption == "\x91\x80\x8d\xec\x95\xfb\x96\x40") return 9;
  return 0;
}

bool CheckCommandTarget(std::string_view command, const CommandCheckContext& context) {
  if (command.substr(0, 7) == "http://") return true;
  // Load, Open and Change are decided by the file's existence alone.
  if (const auto file = CommandFile(command)) return !file->empty() && FileExists(*file, context);
  const std::string word = Upper(SplitCommand(command).word);
  if (word == "RETURN") return context.history_count > 0;
  return word == "END" || word == "CLOSE";
}

bool NamesMissingFile(std::string_view command, const CommandCheckContext& context) {
  const auto file = CommandFile(command);
  return file && !file->empty() && !FileExists(*file, context);
}

// Open, Load and Return must be whole words, while "http" is matched on the word as typed. The
// rest match as prefixes, tried in this order.
ButtonAction DecodeButtonCommand(std::string_view command) {
  if (command.empty()) return {};
  const Split s = SplitCommand(command);
  const std::string word = Upper(s.word);
  if (word == "OPEN") return {kActionOpen, std::string(s.argument)};
  if (s.word.substr(0, 4) == "http") return {kActionLink, std::string(s.word)};
  if (word == "LOAD") return {kActionLoad, std::string(s.argument)};
  if (word == "RETURN") return {kActionReturn, {}};
  if (StartsUpper(s.word, "MARK")) return {kActionMark, {}};
  if (StartsUpper(s.word, "OSC")) return {kActionScope, {}};
  if (StartsUpper(s.word, "FRQ")) return {kActionAnalyzer, {}};
  if (StartsUpper(s.word, "DMM")) return {kActionTester, {}};
  if (StartsUpper(s.word, "CHANGE")) return {kActionChange, std::string(s.argument)};
  if (StartsUpper(s.word, "CLOSE")) return {kActionClose, {}};
  if (StartsUpper(s.word, "END")) return {kActionEnd, {}};
  // An unknown word gives kActionNone with an empty target.
  return {};
}

}  // namespace zb
