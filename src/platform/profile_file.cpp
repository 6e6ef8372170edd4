/*
 * Reads and edits INI-style settings files held as a list of lines. Every read splits the whole
 * file with ReadLines and searches it with FindSection and FindKey, comparing names
 * case-insensitively; ProfileSnapshot keeps those lines so that several reads share one parse.
 * Writes read the file again, change, insert or erase lines, and replace the file through a
 * temporary written beside it and then renamed over it. Where a section or key appears more than
 * once, only the first is read or written.
 */
#include "platform/profile_file.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/cp932.h"

namespace zb::platform {
namespace {

using Lines = std::vector<std::string>;

std::string_view Trim(std::string_view s) {
  // Only space and TAB count as blanks; a CR is removed earlier, by ReadLines.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Section and key names are CP932: only single-byte letters fold, never the
// trail byte of a double-byte character.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AsciiUpperCp932Copy(a) == AsciiUpperCp932Copy(b);
}

// Lines without their line ends; a file missing or unreadable has none.
Lines ReadLines(const std::filesystem::path& file) {
  Lines lines;
  std::ifstream in(file, std::ios::binary);
  if (!in) return lines;
  // The whole file is read in one piece; a last line without a line end is still kept, and a final
  // line end adds no empty line.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Dropping the CR lets both CR LF and LF files parse; a CR elsewhere stays part of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  // Text after the first ']' is ignored, so "[ Main ] x" names "Main"; a line without ']' is no
  // header.
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  // The split is at the first '=', so a value may itself hold '='; a line without '=' is never a
  // key.
  return KeyLine{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// [first, last) line range of the body of `section`, or nullopt.
struct SectionRange {
  // Index of the section's own "[name]" line; the body starts one line below.
  std::size_t header;
  // Index of the next header line, or the line count when the section runs to the end of the file.
  std::size_t end;
};

std::optional<SectionRange> FindSection(const Lines& lines, std::string_view section) {
  // The first matching header wins; a repeated section further down is never read or written.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i]);
    if (!name || !EqualsNoCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end])) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const Lines& lines, const SectionRange& range,
                                   std::string_view key) {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const auto kv = ParseKeyLine(lines[i]);
    // Among repeated keys the first one wins.
    if (kv && EqualsNoCase(kv->key, key)) return i;
  }
  return std::nullopt;
}

// Every line is written with CR LF, the last one included.
bool WriteLinesAtomically(const std::filesystem::path& file, const Lines& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  std::filesystem::path temp = file;
  // The process id keeps two processes writing the same file from sharing a temporary.
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  // The rename puts the new file in place in one step, so a reader sees either the old text or the
  // new.
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

std::optional<std::string> FindValue(const Lines& lines, std::string_view section,
                                     std::string_view key) {
  const auto range = FindSection(lines, section);
  if (!range) return std::nullopt;
  const auto at = FindKey(lines, *range, key);
  if (!at) return std::nullopt;
  // This parse succeeds again, because FindKey matched this very line.
  std::string_view value = ParseKeyLine(lines[*at])->value;
  // A value in matching quotes is returned without them.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

}  // namespace

// Mirrors the read rules so that a caller can check, before writing, that the value comes back
// unchanged: "a b" passes, "\"x\"" and " a" do not.
bool ProfileHoldsValue(std::string_view value) {
  if (value.size() > kProfileValueMax) return false;
  if (value.find('\n') != std::string_view::npos || Trim(value) != value) return false;
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return !quoted;
}

ProfileSnapshot::ProfileSnapshot(const std::filesystem::path& file) : lines_(ReadLines(file)) {}

std::string ProfileSnapshot::ReadString(std::string_view section, std::string_view key,
                                        std::string_view default_value) const {
  // A default that is too long is cut to the same length.
  std::string value = FindValue(lines_, section, key).value_or(std::string(default_value));
  if (value.size() > kProfileValueMax) value.resize(kProfileValueMax);
  return value;
}

int ProfileSnapshot::ReadInt(std::string_view section, std::string_view key,
                             int default_value) const {
  const auto value = FindValue(lines_, section, key);
  if (!value) return default_value;
  std::string_view s = *value;
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  long long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 0xFFFFFFFFll) break;  // wraps as a 32-bit value would
  }
  // Examples: "-5" gives n = 5, bits 0xFFFFFFFB, result -5; "4294967297" keeps only its low 32
  // bits, giving 1; "", "+" and "abc" give 0.
  const auto bits = static_cast<unsigned int>(negative ? -n : n);
  return static_cast<int>(bits);
}

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view default_value) {
  return ProfileSnapshot(file).ReadString(section, key, default_value);
}

int ReadProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int default_value) {
  return ProfileSnapshot(file).ReadInt(section, key, default_value);
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
  Lines lines = ReadLines(file);
  // The key is written as the caller spells it, with no blanks around '=', replacing the old
  // line's spelling.
  const std::string line = std::string(key) + "=" + std::string(value);
  if (const auto range = FindSection(lines, section)) {
    if (const auto at = FindKey(lines, *range, key)) {
      lines[*at] = line;
    } else {
      // After the section's last non-blank line, before blank separators.
      std::size_t insert = range->end;
      while (insert > range->header + 1 && Trim(lines[insert - 1]).empty()) --insert;
      // Example: with lines "[A]", "x=1", "", "[B]", the range is 0 to 3; the search steps back
      // past the blank at index 2, so the new key lands at index 2, ahead of the blank.
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), line);
    }
  } else {
    // A new section goes at the end of the file, with no blank line before it.
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(line);
  }
  return WriteLinesAtomically(file, lines);
}

bool DeleteProfileKey(const std::filesystem::path& file, std::string_view section,
                      std::string_view key) {
  Lines lines = ReadLines(file);
  const auto range = FindSection(lines, section);
  // With no such section nothing changes, and no file is created.
  if (!range) return true;
  if (key.empty()) {
    // The blank lines between the section's body and the next header lie within the range, so they
    // are erased too.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                lines.begin() + static_cast<std::ptrdiff_t>(range->end));
  } else if (const auto at = FindKey(lines, *range, key)) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
  } else {
    return true;
  }
  return WriteLinesAtomically(file, lines);
}

}  // namespace zb::platform
