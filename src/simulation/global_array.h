#pragma once
// A table of one type in one zero-filled global memory block, taken under the
// owner's memory code so a failure can be reported with it. Freed with the
// object.
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/global_memory.h"

namespace zb {

template <class T>
class GlobalArray {
  static_assert(std::is_trivially_destructible_v<T>);

 public:
  GlobalArray() = default;
  ~GlobalArray() { platform::GlobalFree(block_); }
  GlobalArray(const GlobalArray&) = delete;
  GlobalArray& operator=(const GlobalArray&) = delete;

  // Takes `count` entries, each value-initialised; false when the block
  // cannot be had (the array stays empty).
  bool Take(std::size_t count, std::string_view code) {
    platform::GlobalFree(block_);
    items_ = {};
    block_ = platform::GlobalAlloc(sizeof(T) * count, code);
    if (!block_) return false;
    T* first = static_cast<T*>(platform::GlobalLock(block_));
    std::uninitialized_value_construct_n(first, count);
    items_ = std::span<T>(first, count);
    return true;
  }

  std::span<T> Items() const { return items_; }
  bool Empty() const { return items_.empty(); }

 private:
  platform::GlobalHandle block_ = nullptr;
  std::span<T> items_;
};

}  // namespace zb
