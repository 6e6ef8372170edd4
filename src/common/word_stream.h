#pragma once
// 16-bit little-endian words, the integer cell of circuit, sound and
// frequency-response files. Writers keep the low 16 bits of an int; readers
// sign-extend. A 32-bit value is two words, low half first.
#include <cstdint>
#include <cstdio>
#include <iosfwd>

namespace zb {

// Stores the word at buffer[index] and buffer[index + 1], advances `index` by
// 2 and returns `value`. The caller guarantees the room; a null buffer or a
// negative index stores nothing.
int PutWord(int value, std::uint8_t* buffer, int& index);

// Writes the low byte, then bits 8..15; returns `value`. Write errors are not
// reported (the formats detect damage by their own fields).
int WriteWord(int value, std::FILE* stream);
int WriteWord(int value, std::ostream& stream);

// Reads two bytes, low first, sign-extended. Each byte missing at the end of
// the file reads as 0xFF, so a word wholly past the end gives -1 (as does a
// null stream).
int ReadWord(std::FILE* stream);
int ReadWord(std::istream& stream);

}  // namespace zb
