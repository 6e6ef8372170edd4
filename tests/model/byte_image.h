#pragma once
// Reads little-endian values out of a written image at a byte offset, by
// hand, so that record layouts are checked independently of ByteReader.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace zb::test {

inline std::uint64_t LeBits(const std::vector<std::uint8_t>& b, std::size_t off, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(off + i);
  return v;
}
inline std::int32_t LeI32(const std::vector<std::uint8_t>& b, std::size_t off) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(LeBits(b, off, 4)));
}
inline std::uint16_t LeU16(const std::vector<std::uint8_t>& b, std::size_t off) {
  return static_cast<std::uint16_t>(LeBits(b, off, 2));
}
inline double LeF64(const std::vector<std::uint8_t>& b, std::size_t off) {
  return std::bit_cast<double>(LeBits(b, off, 8));
}
inline std::string CText(const std::vector<std::uint8_t>& b, std::size_t off) {
  std::string s;
  while (b.at(off) != 0) s.push_back(static_cast<char>(b.at(off++)));
  return s;
}

}  // namespace zb::test
