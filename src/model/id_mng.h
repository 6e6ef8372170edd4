#pragma once
// Sequence numbers of the sheet objects, in order of construction. Never
// reset: New and reading a file leave the counter where it is.
#include <cstdint>

namespace zb {

class IdMng {
 public:
  IdMng() = default;
  virtual ~IdMng() = default;

  // The counter, then counts on.
  std::int32_t NextId() {
    const std::int32_t id = counter_;
    // Wraps instead of overflowing, after 2^31 objects.
    counter_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter_) + 1u);
    return id;
  }

 private:
  std::int32_t counter_ = 0;
};

}  // namespace zb
