#pragma once
// Fixed-size, NUL-ended CP932 texts inside stored records.
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/cp932.h"

namespace zb {

// The text up to its NUL (or the whole field when a stored text lacks one).
template <std::size_t N>
std::string_view RecordText(const std::array<char, N>& field) {
  const void* nul = std::memchr(field.data(), 0, N);
  return {field.data(),
          nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field.data()) : N};
}

// Stores `text` NUL-ended, cut to fit without splitting a double-byte
// character; the rest of the field is cleared. False when it had to be cut.
template <std::size_t N>
bool SetRecordText(std::array<char, N>& field, std::string_view text) {
  static_assert(N > 0);
  const std::size_t n = platform::SafePrefixLengthCp932(text, N - 1);
  field.fill(0);
  // An empty view may carry a null pointer, which memcpy must not be given.
  if (n > 0) std::memcpy(field.data(), text.data(), n);
  return n == text.size();
}

// True when the field holds the NUL that ends its text.
template <std::size_t N>
bool HasRecordTextEnd(const std::array<char, N>& field) {
  return std::memchr(field.data(), 0, N) != nullptr;
}

// Makes sure a text read from outside ends inside its field, so that code
// treating it as a C string never runs past it.
template <std::size_t N>
void TerminateRecordText(std::array<char, N>& field) {
  if (std::memchr(field.data(), 0, N)) return;
  const std::size_t n = platform::SafePrefixLengthCp932({field.data(), N}, N - 1);
  std::memset(field.data() + n, 0, N - n);
}

}  // namespace zb
