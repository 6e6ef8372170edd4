/*
 * Packs and unpacks the two-byte little-endian words of the file formats, to a memory buffer, a C
 * stream or a C++ stream. Every writer stores the low 16 bits and returns its input unchanged, so
 * a call can sit inside an expression. Both readers share one decoder, which masks each byte and
 * sign-extends the result through int16_t.
 */
#include "common/word_stream.h"

#include <istream>
#include <ostream>

namespace zb {
namespace {

int FromBytes(int low, int high) {
  // A missing byte (EOF, -1) reads as 0xFF.
  const auto lo = static_cast<std::uint16_t>(low & 0xFF);
  const auto hi = static_cast<std::uint16_t>(high & 0xFF);
  // Example: bytes 0xFE and 0xFF give 0xFFFE, which reads as -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

}  // namespace

int PutWord(int value, std::uint8_t* buffer, int& index) {
  if (buffer == nullptr || index < 0) return value;
  buffer[index] = static_cast<std::uint8_t>(value & 0xFF);
  buffer[index + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  index += 2;
  return value;
}

int WriteWord(int value, std::FILE* stream) {
  if (stream == nullptr) return value;
  std::fputc(value & 0xFF, stream);
  std::fputc((value >> 8) & 0xFF, stream);
  return value;
}

int WriteWord(int value, std::ostream& stream) {
  stream.put(static_cast<char>(value & 0xFF));
  stream.put(static_cast<char>((value >> 8) & 0xFF));
  return value;
}

int ReadWord(std::FILE* stream) {
  if (stream == nullptr) return -1;  // as if at the end of the file
  const int low = std::fgetc(stream);
  const int high = std::fgetc(stream);
  return FromBytes(low, high);
}

int ReadWord(std::istream& stream) {
  const int low = stream.get();
  const int high = stream.get();
  return FromBytes(low, high);
}

}  // namespace zb
