/*
 * Helpers shared by the library readers: splitting text into lines with a byte cap, cutting names,
 * reading the name after a header dot, testing for a leading number and reading a file whole.
 * Every cut goes through SafePrefixLengthCp932, so a CP932 lead byte is never separated from its
 * trail byte.
 */
#include "partlib/definition_text.h"

#include <fstream>
#include <iterator>

#include "common/text_scan.h"
#include "platform/cp932.h"

namespace zb {

// The views point into `text`, which must outlive the result.
std::vector<std::string_view> DefinitionLines(std::string_view text) {
  std::vector<std::string_view> lines = SplitLines(text);
  for (std::string_view& line : lines) {
    if (line.size() > kDefinitionLineMax) {
      line = line.substr(0, platform::SafePrefixLengthCp932(line, kDefinitionLineMax));
    }
  }
  return lines;
}

std::string CutText(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return std::string(text);
  return std::string(text.substr(0, platform::SafePrefixLengthCp932(text, max_bytes)));
}

std::string NameAfterDot(std::string_view line, bool comma_ends) {
  // A line without a leading dot gives an empty name, and so does a "." alone.
  if (line.empty() || line.front() != '.') return {};
  std::size_t begin = 1;
  while (begin < line.size() && IsBlankOrTab(line[begin])) ++begin;
  std::size_t end = begin;
  // Blanks, TABs and commas are never trail bytes of a double-byte character.
  while (end < line.size() && !IsBlankOrTab(line[end]) && !(comma_ends && line[end] == ',')) {
    ++end;
  }
  return CutText(line.substr(begin, end - begin), kDefinitionNameMax);
}

// For example, "-.5" and "7k" pass, while "." and "-" fail.
bool HasLeadingNumber(std::string_view word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  if (i < word.size() && word[i] == '.') ++i;
  return i < word.size() && word[i] >= '0' && word[i] <= '9';
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
  // Opened in binary mode, so CR LF reaches SplitLines unchanged.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only a hard read error fails; the fail and end-of-file flags set by reading to the end are
  // expected.
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace zb
