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
  std::int32_t NextId() { return counter_++; }

 private:
  std::int32_t counter_ = 0;
};

}  // namespace zb
