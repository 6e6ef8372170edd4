#pragma once
// A circuit file held in memory and read the way the reader expects a
// buffered file stream to behave: the end-of-file flag is set by the first
// read that runs past the end, and whatever such a read could not get is
// zero-filled, so no field is ever left with stale bytes. A read or skip
// that wanted bytes past the end also marks the stream overrun: the file
// ends inside what it was reading, or a count or length ran past it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zb {

class CircuitFileStream {
 public:
  CircuitFileStream() = default;
  explicit CircuitFileStream(std::vector<std::uint8_t> data) : data_(std::move(data)) {}

  // Larger files are none the writer makes (it gives up near 10 MB); they
  // are not loaded.
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  // Reads the whole file; false when it cannot be opened or read, or is
  // larger than kMaxFileBytes.
  bool Open(const std::filesystem::path& path);

  // A 16-bit little-endian word, sign-extended.
  int Word();
  // The same word without sign extension.
  int UnsignedWord() { return Word() & 0xFFFF; }
  std::uint32_t U32();
  double Double();
  // Copies n bytes; the part past the end of the file is zero-filled.
  // Returns the number of bytes the file supplied.
  std::size_t Bytes(void* dst, std::size_t n);
  // Moves on n bytes (at most to the end; the next read then sets the flag).
  void Skip(std::size_t n);
  // One byte, or -1 at the end (which sets the flag, not the overrun: texts
  // are read up to their end or the file's).
  int Char();
  // A text line of at most max_chars characters, its line feed included when
  // it came within the limit.
  std::string Line(std::size_t max_chars);
  // A stored name or text up to its end mark, which is read but not
  // returned; at most `room` bytes are taken, the mark included (the end of
  // a record of known length also ends it). A text the file ends inside was
  // cut short: the stream is marked overrun.
  std::string TextTo(char end, std::size_t room = SIZE_MAX);

  void Rewind() {
    pos_ = 0;
    eof_ = false;
    overrun_ = false;
  }
  void Seek(std::size_t pos) {
    pos_ = pos < data_.size() ? pos : data_.size();
    eof_ = false;
  }
  std::size_t position() const { return pos_; }
  std::size_t size() const { return data_.size(); }
  bool eof() const { return eof_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  bool overrun() const { return overrun_; }

 private:
  std::vector<std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  bool overrun_ = false;
};

}  // namespace zb
