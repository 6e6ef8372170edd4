/*
 * Writes a circuit-file image into a global memory block, starting in the block the caller lends.
 * Reserve must be called before each record: it checks for room, may move the data once into a
 * block of the library's own, and sets reserved_end_, the offset later writes may not pass. Word,
 * U32, Double, Bytes and Zeros then append at index_. The failure flag is sticky: once set, every
 * later Reserve returns false and every write does nothing.
 */
#include "companion/save_block.h"

#include <cstring>

#include "common/word_stream.h"
#include "companion/limits.h"

namespace zb {

// The value is clamped to the limits' word range; with the header's -32768..32767, 40000 becomes
// 32767 and -40000 becomes -32768.
int ClampToWord(long long value) {
  if (value < companion::kWordMin) return companion::kWordMin;
  if (value > companion::kWordMax) return companion::kWordMax;
  return static_cast<int>(value);
}

SaveBlock::SaveBlock(platform::GlobalHandle* caller_block) : handle_(caller_block) {
  // A null handle pointer or an empty handle leaves data_ null and the block failed, so the first
  // Reserve already returns false.
  if (!handle_ || !*handle_) {
    failed_ = true;
    return;
  }
  data_ = static_cast<std::uint8_t*>(platform::GlobalLock(*handle_));
  capacity_ = platform::GlobalSize(*handle_);
}

bool SaveBlock::Reserve(std::size_t bytes) {
  if (failed_) return false;
  // The move test runs first; after a move own_ is true, so the second test is applied at once
  // against the new capacity and can still refuse a record too big for it.
  if (!own_ && (size() > companion::kMoveThresholdBytes || !Fits(bytes))) {
    if (!MoveToOwnBlock()) {
      failed_ = true;
      return false;
    }
  }
  if (own_ && (size() > companion::kFailThresholdBytes || !Fits(bytes))) {
    failed_ = true;
    return false;
  }
  // reserved_end_ is an absolute offset: with 100 bytes written, Reserve(12) lets writes reach
  // offset 112.
  reserved_end_ = size() + bytes;
  return true;
}

bool SaveBlock::Fits(std::size_t bytes) { return bytes <= capacity_ - size(); }

bool SaveBlock::MoveToOwnBlock() {
  platform::GlobalHandle own =
      platform::GlobalAlloc(companion::kOwnBlockBytes, companion::kOwnBlockOwner);
  if (!own) return false;  // the data stay in the caller's block
  auto* own_data = static_cast<std::uint8_t*>(platform::GlobalLock(own));
  // Only the bytes written so far are copied; the caller's handle variable is then pointed at the
  // new block.
  std::memcpy(own_data, data_, size());
  platform::GlobalFree(*handle_);
  *handle_ = own;
  data_ = own_data;
  capacity_ = platform::GlobalSize(own);
  own_ = true;
  return true;
}

void SaveBlock::Word(int value) {
  // A word takes two bytes, so it needs two reserved bytes still free.
  if (failed_ || size() + 2 > reserved_end_) {
    failed_ = true;
    return;
  }
  PutWord(ClampToWord(value), data_, index_);
}

void SaveBlock::U32(std::uint32_t value) {
  // Bytes go lowest first, whatever the host's byte order.
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  Bytes(bytes, 4);
}

void SaveBlock::Double(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  Bytes(bytes, 8);
}

void SaveBlock::Bytes(const void* data, std::size_t n) {
  // The test is a subtraction, so a huge n cannot wrap round; reserved_end_ never falls below
  // size() once writes stay inside it.
  if (failed_ || n > reserved_end_ - size()) {
    failed_ = true;
    return;
  }
  if (n) std::memcpy(data_ + index_, data, n);
  index_ += static_cast<int>(n);
}

void SaveBlock::Zeros(std::size_t n) {
  if (failed_ || n > reserved_end_ - size()) {
    failed_ = true;
    return;
  }
  std::memset(data_ + index_, 0, n);
  index_ += static_cast<int>(n);
}

}  // namespace zb
