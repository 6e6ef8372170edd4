#pragma once
// FrqResponseFile: the frequency characteristic in its packed little-endian
// binary form, read back by the filter designer.
#include <cstdint>
#include <vector>

#include "analyser/frq_response_data.h"

namespace zb {

inline constexpr uint16_t kFrqResponseFileMagic = 4527;

// The raw real and imaginary parts as solved: magic, start and end
// frequency, point and channel counts, mode (16 log or 32 linear, + 1, + 2
// with a digital filter), the channel numbers, then per channel N real
// parts and N imaginary parts.
std::vector<uint8_t> FrqResponseFile(const FrqResponseData& data);

}  // namespace zb
