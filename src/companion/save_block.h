#pragma once
// The memory a circuit-file image is written into. It starts in the block the
// caller lends and moves once to a larger block of the library's own; room
// is tested before every record, so no write ever passes the block in use.
#include <cstddef>
#include <cstdint>

#include "platform/global_memory.h"

namespace zb {

class SaveBlock {
 public:
  // `caller_block` is the caller's handle variable: after a move it names the
  // library's block, which then belongs to the caller.
  explicit SaveBlock(platform::GlobalHandle* caller_block);

  // Called before each record of `bytes`. In the caller's block: once more
  // than the move threshold is written, or when the record would not fit,
  // the data move to a zero-filled block of the library's own (false when it
  // cannot be had). In the library's block: false once more than the fail
  // threshold is written, or when the record would not fit.
  bool Reserve(std::size_t bytes);

  // Writes of a reserved record. A 16-bit word takes the value clamped to
  // -32768..32767. Writing more than was reserved marks the block failed
  // and writes nothing.
  void Word(int value);
  void U32(std::uint32_t value);
  void Double(double value);
  void Bytes(const void* data, std::size_t n);
  void Zeros(std::size_t n);

  std::size_t size() const { return static_cast<std::size_t>(index_); }
  bool failed() const { return failed_; }
  bool moved() const { return own_; }

 private:
  bool Fits(std::size_t bytes);
  bool MoveToOwnBlock();

  platform::GlobalHandle* handle_;
  std::uint8_t* data_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t reserved_end_ = 0;  // writes may go up to here
  int index_ = 0;
  bool own_ = false;
  bool failed_ = false;
};

// The value as a 16-bit word holds it without losing high bits.
int ClampToWord(long long value);

}  // namespace zb
