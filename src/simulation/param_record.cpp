/*
 * Turns a model record's little-endian byte image into its leading int and its doubles. It also
 * reads one of those doubles back by its byte offset in that image.
 */
#include "simulation/param_record.h"

#include <cstring>

namespace zb {

double ParamRecord::At(int byte_offset) const {
  // Offset 4 is D[0], and each further 8 bytes is the next double: offset 20 gives index 2. Offset
  // 0 (the leading int) and any offset between doubles read as 0.
  if (byte_offset < 4 || (byte_offset - 4) % 8 != 0) return 0.0;
  const int index = (byte_offset - 4) / 8;
  return index < kMaxParamDoubles ? D[index] : 0.0;
}

namespace {

uint64_t LittleEndian(std::span<const uint8_t> bytes) {
  uint64_t v = 0;
  // Walking from the last byte down makes bytes[0] the lowest byte of the result.
  for (size_t i = bytes.size(); i-- > 0;) v = (v << 8) | bytes[i];
  return v;
}

}  // namespace

ParamRecord ParamRecord::FromImage(std::span<const uint8_t> image) {
  ParamRecord r;
  if (image.size() >= 4) {
    r.Lead = static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(image.first(4))));
  }
  for (int i = 0; i < kMaxParamDoubles; ++i) {
    const size_t at = 4 + static_cast<size_t>(i) * 8;
    if (at + 8 > image.size()) break;
    const uint64_t bits = LittleEndian(image.subspan(at, 8));
    std::memcpy(&r.D[i], &bits, sizeof bits);
  }
  return r;
}

}  // namespace zb
