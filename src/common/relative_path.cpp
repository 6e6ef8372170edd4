/*
 * Converts stored paths between absolute and base-relative forms. Split breaks a path into
 * components, each keeping its byte offset. Relative matches leading components against the base
 * without regard to ASCII case and puts ".." for each unmatched base component. Absolute resolves
 * a leading "." or a run of ".." against the base. InPlace lets either conversion work on a fixed
 * zero-terminated buffer.
 */
#include "common/relative_path.h"

#include <cstring>
#include <vector>

#include "platform/cp932.h"

namespace zb {
namespace {

// start is the component's byte offset in the whole path, so the rest of a path can be taken as
// one substring with its own separators kept.
struct Component {
  std::size_t start;
  std::string_view text;
};

// The components between "\" separators (double-byte safe); with
// `skip_empty` the empty ones between doubled separators are left out.
std::vector<Component> Split(std::string_view path, bool skip_empty) {
  std::vector<Component> parts;
  std::size_t start = 0;
  // Using <= also visits the empty component after a final separator, so "a\" gives "a" and ""
  // when empty components are kept.
  while (start <= path.size()) {
    std::size_t end = platform::FindCharCp932(path, '\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (!skip_empty || end > start) parts.push_back({start, path.substr(start, end - start)});
    // When no separator is left, end is the path size and start passes it, which ends the loop.
    start = end + 1;
  }
  return parts;
}

// A final 0x5C that is the trail byte of a double-byte character is no
// separator.
bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && platform::FindLastCharCp932(path, '\\') == path.size() - 1;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         platform::AsciiUpperCp932Copy(a) == platform::AsciiUpperCp932Copy(b);
}

std::string Relative(std::string_view path, std::string_view base) {
  const std::vector<Component> base_parts = Split(base, true);
  const std::vector<Component> path_parts = Split(path, true);
  // A base that is empty or only separators has nothing to match against.
  if (base_parts.empty()) return std::string(path);

  std::size_t matched = 0;
  while (matched < base_parts.size() && matched < path_parts.size() &&
         SameNoCase(base_parts[matched].text, path_parts[matched].text)) {
    ++matched;
  }
  if (matched == 0) return std::string(path);  // another drive: nothing shared

  // The rest is the original text from the first unmatched component onward, doubled separators
  // included.
  const std::string_view rest =
      matched < path_parts.size() ? path.substr(path_parts[matched].start) : std::string_view();
  std::string result;
  // Example: C:\a\b\c.txt against C:\a\x matches "C:" and "a", so one ".." is added for "x" and
  // the result is ..\b\c.txt. A path equal to its base has an empty rest and gives ".".
  if (matched == base_parts.size()) {
    result = ".";
  } else {
    for (std::size_t i = matched; i < base_parts.size(); ++i) {
      if (!result.empty()) result += '\\';
      result += "..";
    }
  }
  if (!rest.empty()) {
    result += '\\';
    result += rest;
  }
  return result;
}

std::string Absolute(std::string_view path, std::string_view base) {
  if (path.empty()) return {};
  const std::vector<Component> parts = Split(path, false);
  // Split without skipping always returns at least one component for a non-empty path, so front()
  // is safe to call here.
  const std::string_view first = parts.front().text;
  // A leading separator gives an empty first component, so that path is returned unchanged.
  if (first.empty() || first.front() != '.') return std::string(path);  // absolute or bare name

  if (first == ".") {
    std::string result(base);
    if (!EndsWithSeparator(base)) result += '\\';
    // parts[1].start is the offset just after the separator that follows ".".
    if (parts.size() > 1) result += path.substr(parts[1].start);
    return result;
  }

  // First component "..": it and every directly following ".." go up one
  // folder each.
  std::size_t up = 1;
  std::size_t next = 1;
  while (next < parts.size() && parts[next].text == "..") {
    ++up;
    ++next;
  }
  // Backslashes of the base, ignoring one trailing.
  std::string_view b = base;
  if (EndsWithSeparator(b)) b.remove_suffix(1);
  std::vector<std::size_t> slashes;
  for (std::size_t at = platform::FindCharCp932(b, '\\'); at != std::string_view::npos;
       at = platform::FindCharCp932(b, '\\', at + 1)) {
    slashes.push_back(at);
  }
  std::string result;
  // Example: base C:\a\b\c has separators at 2, 4 and 6. With up = 2 the cut is after offset 4,
  // giving C:\a\.
  if (slashes.size() >= up) {
    result = std::string(b.substr(0, slashes[slashes.size() - up] + 1));
  } else {
    // Going up past every separator of the base leaves at most three leading bytes of the base, as
    // SafePrefixLengthCp932 allows.
    result = std::string(base.substr(0, platform::SafePrefixLengthCp932(base, 3)));  // drive root
  }
  // A path made only of ".." components adds nothing, so the result ends with a separator.
  if (next < parts.size()) result += path.substr(parts[next].start);
  return result;
}

bool InPlace(char* path, std::size_t capacity, const char* base,
             std::string (*convert)(std::string_view, std::string_view)) {
  if (path == nullptr || base == nullptr || capacity == 0) return false;
  const std::size_t len = strnlen(path, capacity);
  // strnlen never reads past capacity, so an unterminated buffer is rejected without overrunning
  // it.
  if (len == capacity) return false;  // not terminated inside its buffer
  const std::string result = convert(std::string_view(path, len), base);
  // The result and its terminator must fit, so a result of capacity - 1 bytes is the longest one
  // accepted.
  if (result.size() >= capacity) return false;
  std::memcpy(path, result.c_str(), result.size() + 1);
  return true;
}

}  // namespace

void MakeRelativePath(std::string& path, std::string_view base) { path = Relative(path, base); }

void MakeAbsolutePath(std::string& path, std::string_view base) { path = Absolute(path, base); }

bool MakeRelativePath(char* path, std::size_t capacity, const char* base) {
  return InPlace(path, capacity, base, Relative);
}

bool MakeAbsolutePath(char* path, std::size_t capacity, const char* base) {
  return InPlace(path, capacity, base, Absolute);
}

}  // namespace zb
