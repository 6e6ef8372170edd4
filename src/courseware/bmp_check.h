#pragma once
// A picture file named by a page is taken only as a Windows BMP whose header,
// sizes and palette agree with its length and lie within a cap; anything
// else is refused before a decoder sees it.
#include <cstddef>
#include <cstdint>
#include <span>

namespace zb {

inline constexpr std::int32_t kMaxPictureSide = 4096;
inline constexpr std::size_t kMaxPictureBytes = 64u << 20;

struct BmpInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;  // positive; the rows' order is the decoder's
  std::int32_t bits = 0;    // 1, 4, 8, 16, 24 or 32
  std::int32_t palette_entries = 0;
};

// True with `info` filled when `bytes` is a BMP this program shows.
bool CheckBmp(std::span<const std::uint8_t> bytes, BmpInfo& info);

}  // namespace zb
