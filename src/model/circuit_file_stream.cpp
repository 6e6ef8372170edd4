/*
 * Loads a whole file into memory and serves little-endian words, doubles, raw bytes and texts from
 * a cursor that never passes the end. A read that runs short zero-fills what it could not get and
 * sets both the end-of-file and overrun flags, so a caller can read a whole record and check the
 * flags once afterwards.
 */
#include "model/circuit_file_stream.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace zb {

bool CircuitFileStream::Open(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The size is checked before anything is read, so an oversized file is never loaded, and a
  // missing file fails here.
  if (error || size > kMaxFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  // The old contents are replaced only after a complete read, and Rewind then clears the cursor
  // and both flags.
  data_ = std::move(data);
  Rewind();
  return true;
}

std::size_t CircuitFileStream::Bytes(void* dst, std::size_t n) {
  // pos_ is kept at or below data_.size() by every method, so this never wraps.
  const std::size_t have = data_.size() - pos_;
  const std::size_t take = n < have ? n : have;
  auto* out = static_cast<std::uint8_t*>(dst);
  if (take) std::memcpy(out, data_.data() + pos_, take);
  // For example, with 3 bytes left, U32 asks for 4: 3 are copied, the fourth is zeroed, both flags
  // are set and 3 is returned.
  if (take < n) {
    std::memset(out + take, 0, n - take);
    eof_ = true;
    overrun_ = true;
  }
  pos_ += take;
  return take;
}

int CircuitFileStream::Word() {
  std::uint8_t b[2];
  Bytes(b, 2);
  // For example, bytes FE FF give 0xFFFE, which casts to -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

std::uint32_t CircuitFileStream::U32() {
  std::uint8_t b[4];
  Bytes(b, 4);
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

double CircuitFileStream::Double() {
  std::uint8_t b[8];
  Bytes(b, 8);
  std::uint64_t bits = 0;
  // Starting from b[7] leaves b[0] in the lowest byte, so the file's order is little-endian
  // whatever the host's.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void CircuitFileStream::Skip(std::size_t n) {
  const std::size_t have = data_.size() - pos_;
  if (n > have) overrun_ = true;
  pos_ += n < have ? n : have;
}

int CircuitFileStream::Char() {
  if (pos_ >= data_.size()) {
    eof_ = true;
    return -1;
  }
  return data_[pos_++];
}

std::string CircuitFileStream::TextTo(char end, std::size_t room) {
  std::string text;
  for (std::size_t taken = 0; taken < room; ++taken) {
    const int c = Char();
    if (c < 0) {
      overrun_ = true;
      break;
    }
    if (c == static_cast<unsigned char>(end)) break;
    text.push_back(static_cast<char>(c));
  }
  return text;
}

std::string CircuitFileStream::Line(std::size_t max_chars) {
  std::string line;
  while (line.size() < max_chars) {
    const int c = Char();
    if (c < 0) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return line;
}

}  // namespace zb
