/*
 * Keeps a fixed number of fixed-size text slots, with slot 0 as the top. Count stops at the first
 * empty slot, so filled slots must stay together at the front. Push rotates the slots toward the
 * back and writes the top, while Pop reads the top and rotates it to the back. Add fills the first
 * empty slot below the stored texts.
 */
#include "common/str_stack.h"

#include <algorithm>
#include <cstring>

#include "platform/cp932.h"

namespace zb {
namespace {

// Copies `text` into a slot, cut so that no double-byte character is split.
void CopyIntoSlot(char* slot, std::string_view text) {
  // Gives at most kSlotSize - 1 bytes, leaving room for the terminator.
  const std::size_t n = platform::SafePrefixLengthCp932(text, StrStack::kSlotSize - 1);
  std::memcpy(slot, text.data(), n);
  slot[n] = '\0';
}

}  // namespace

StrStack::StrStack(std::int32_t slot_count) {
  // A zero or negative count gives no slots, so Push does nothing and Pop returns empty text.
  const std::size_t n = slot_count > 0 ? static_cast<std::size_t>(slot_count) : 0;
  slots_.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    slots_.push_back(std::make_unique<char[]>(kSlotSize));
    slots_.back()[0] = '\0';
  }
}

StrStack::~StrStack() = default;

void StrStack::Push(const char* text) {
  if (text != nullptr) Push(std::string_view(text));
}

void StrStack::Push(std::string_view text) {
  // Empty text is refused because an empty slot marks the end for Count.
  if (text.empty() || slots_.empty()) return;
  // The last slot's buffer comes to the top; when the stack was full its
  // text, the oldest, is overwritten.
  std::rotate(slots_.rbegin(), slots_.rbegin() + 1, slots_.rend());
  CopyIntoSlot(slots_.front().get(), text);
}

void StrStack::Add(const char* text) {
  if (text != nullptr) Add(std::string_view(text));
}

void StrStack::Add(std::string_view text) {
  if (text.empty()) return;
  const std::int32_t free_slot = Count();
  // When every slot is full, Add drops the text rather than overwriting one.
  if (free_slot >= SlotCount()) return;
  CopyIntoSlot(slots_[static_cast<std::size_t>(free_slot)].get(), text);
}

char* StrStack::Pop(char* buffer, std::size_t capacity) {
  if (buffer == nullptr) return nullptr;
  const std::string top = Pop();
  // With zero capacity the top is still removed, but nothing is written, not even a terminator.
  if (capacity == 0) return buffer;
  const std::size_t n = platform::SafePrefixLengthCp932(top, capacity - 1);
  std::memcpy(buffer, top.data(), n);
  buffer[n] = '\0';
  return buffer;
}

std::string StrStack::Pop() {
  if (slots_.empty()) return {};
  std::string top(slots_.front().get());
  // Cleared before rotating, so the emptied buffer ends up last. Example: "a","b","" pops "a" and
  // leaves "b","","".
  slots_.front()[0] = '\0';
  std::rotate(slots_.begin(), slots_.begin() + 1, slots_.end());
  return top;
}

void StrStack::Clear() {
  for (auto& slot : slots_) slot[0] = '\0';
}

std::int32_t StrStack::Count() const {
  std::int32_t n = 0;
  for (const auto& slot : slots_) {
    if (slot[0] == '\0') break;
    ++n;
  }
  return n;
}

}  // namespace zb
