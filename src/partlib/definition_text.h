#pragma once
// Lines and names of the parts library's text files as every reader of them
// takes them: one line at a time without its CR LF, at most 255 bytes of it,
// and section or model names after a leading ".".
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "partlib/limits.h"

namespace zb {

// The lines of `text`, each without its line end and cut to 255 bytes (never
// inside a double-byte character). The rest of a longer line is dropped
// rather than read as a line of its own.
std::vector<std::string_view> DefinitionLines(std::string_view text);

// `text` cut to at most `max_bytes`, never inside a double-byte character.
std::string CutText(std::string_view text, std::size_t max_bytes);

// The name a line beginning with "." gives: the first word after the dot, up
// to a blank, TAB, the end or (with `comma_ends`) a comma, at most 29 bytes.
std::string NameAfterDot(std::string_view line, bool comma_ends);

// Whether `word` begins with a number (an optional sign, then a digit or a
// point and a digit), as a value word of a row must.
bool HasLeadingNumber(std::string_view word);

// True for a blank or TAB.
constexpr bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace zb
