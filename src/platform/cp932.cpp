/*
 * Converts between CP932 and UTF-8 with iconv, and scans CP932 bytes one character at a time so a
 * trail byte is never taken for an ASCII letter or a searched character. Both conversions share
 * one helper, given the iconv encoding names and a function that says how many input bytes to drop
 * after each failure.
 */
#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>

#include "platform/ascii_case.h"

namespace zb::platform {
namespace {

// Bytes to skip past an unconvertible sequence starting at `p` (at most `left`).
using SkipWidth = std::size_t (*)(const unsigned char* p, std::size_t left);

std::size_t SkipOneByte(const unsigned char*, std::size_t) { return 1; }

// A whole UTF-8 character, so that one bad character gives one mark.
std::size_t SkipUtf8Character(const unsigned char* p, std::size_t left) {
  const unsigned char c = *p;
  // The width comes from the lead byte: below 0xC0 (ASCII or a stray continuation byte) it is 1,
  // then 2, 3 or 4, and 0xF8 and above is 1. Example: 0xE3 gives 3, but the loop stops early at a
  // byte that is not 10xxxxxx, so the following character is not swallowed.
  const std::size_t len = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : 1;
  std::size_t n = 1;
  while (n < len && n < left && (p[n] & 0xC0) == 0x80) ++n;
  return n;
}

// Converts with iconv, replacing each sequence it cannot take by '?'.
std::string Convert(const char* to, const char* from, std::string_view in, SkipWidth skip) {
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = iconv_open(to, from);
  // Without a converter the input comes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  char buffer[512];
  while (src_left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    // E2BIG only means the 512-byte buffer filled; it has just been drained into out, so
    // conversion goes on.
    if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a sequence cut off at the end.
    out.push_back('?');
    const std::size_t n = skip(reinterpret_cast<const unsigned char*>(src), src_left);
    src += n;
    src_left -= n;
    // Resets the converter's shift state before resuming after the skipped bytes.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buffer;
  std::size_t dst_left = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dst_left);
  out.append(buffer, static_cast<std::size_t>(dst - buffer));
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", "CP932", cp932, SkipOneByte);
}

std::string Utf8ToCp932(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8, SkipUtf8Character);
}

void AsciiUpperCp932(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A lead byte at the very end moves i past the size and ends the loop.
    if (IsCp932LeadByte(c)) {
      ++i;  // the trail byte belongs to the character
    } else {
      text[i] = AsciiUpper(text[i]);
    }
  }
}

std::string AsciiUpperCp932Copy(std::string_view text) {
  std::string copy(text);
  AsciiUpperCp932(copy);
  return copy;
}

std::size_t FindCharCp932(std::string_view text, char ch, std::size_t from) {
  // Scanning starts at 0 rather than at `from`, so lead and trail bytes are told apart from the
  // start of the text.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsCp932LeadByte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    if (i >= from && text[i] == ch) return i;
  }
  return std::string_view::npos;
}

std::size_t FindLastCharCp932(std::string_view text, char ch) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = FindCharCp932(text, ch); i != std::string_view::npos;
       i = FindCharCp932(text, ch, i + 1)) {
    found = i;
  }
  return found;
}

// Example: "A" followed by a double-byte character, with max_bytes 2. "A" fits (i=1), but the pair
// would end at 3, so the result is 1. A lone lead byte at the end is also left out.
std::size_t SafePrefixLengthCp932(std::string_view text, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t width = IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + width > max_bytes || i + width > text.size()) break;
    i += width;
  }
  return i;
}

}  // namespace zb::platform
