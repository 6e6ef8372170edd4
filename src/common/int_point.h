#pragma once
#include <cstdint>

namespace zb {

// A point in 32-bit integer coordinates: sheet units, pixels or screen
// positions, as stored records keep them.
struct IntPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

}  // namespace zb
