#pragma once
// A rectangle of 32-bit coordinates (left, top, right, bottom), in sheet units
// or device units as the caller keeps it.
#include <cstdint>

namespace zb {

struct IntRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  friend bool operator==(const IntRect&, const IntRect&) = default;
};

}  // namespace zb
