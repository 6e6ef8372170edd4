#pragma once
// Case folding and classes of single-byte ASCII letters, as the C runtime
// has them in the C locale. It sits in the platform layer, the lowest floor,
// so that the platform's own paths and library names fold with it as every
// subsystem above does; it keeps the zb namespace its many users call it by.
// Texts that may hold CP932 double-byte characters fold through
// platform::AsciiUpperCp932 instead, which never touches a trail byte.
#include <algorithm>
#include <string>
#include <string_view>

namespace zb {

constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

inline std::string AsciiLowerCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

constexpr bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

}  // namespace zb
