#pragma once
// CP932 (Shift-JIS as Windows uses it) text: conversion to and from UTF-8 and
// byte routines that never split a double-byte character.
#include <cstddef>
#include <string>
#include <string_view>

namespace zb::platform {

// Lead bytes of double-byte characters: 0x81-0x9F and 0xE0-0xFC. Inline, so
// that code built without the platform library (the companion library) uses
// the same rule.
inline bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Invalid or unconvertible input never fails: such bytes become '?' (from
// CP932) or '?' (to CP932), and the rest is converted.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// Upper-cases ASCII letters in place, leaving both bytes of every double-byte
// character alone (a trail byte can look like 'a'..'z').
void AsciiUpperCp932(std::string& text);
std::string AsciiUpperCp932Copy(std::string_view text);

// Position of the first (or last) single-byte `ch` at or after `from`,
// skipping double-byte characters, or npos.
std::size_t FindCharCp932(std::string_view text, char ch, std::size_t from = 0);
std::size_t FindLastCharCp932(std::string_view text, char ch);

// Length of the longest prefix of `text` of at most `max_bytes` bytes that
// does not end inside a double-byte character.
std::size_t SafePrefixLengthCp932(std::string_view text, std::size_t max_bytes);

}  // namespace zb::platform
