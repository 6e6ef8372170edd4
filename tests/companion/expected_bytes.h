#pragma once
// Builds expected circuit-file bytes in the tests straight from the file's
// description: little-endian words, 32-bit values, doubles and raw text.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zb::test {

class ExpectedBytes {
 public:
  ExpectedBytes& W(int v) {  // a 16-bit word, v already in range
    bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    return *this;
  }
  ExpectedBytes& L(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  ExpectedBytes& D(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  ExpectedBytes& T(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  ExpectedBytes& Raw(std::initializer_list<int> raw) {
    for (int b : raw) bytes_.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  ExpectedBytes& Zeros(std::size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
    return *this;
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace zb::test
