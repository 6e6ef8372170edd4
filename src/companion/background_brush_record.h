#pragma once
// The schematic background brush as circuit files store it: style, colour
// and hatch, 32 bits each.
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "model/limits.h"

namespace zb {

struct BackgroundBrushRecord {
  static constexpr std::size_t kByteSize = kBackgroundBrushSize;

  std::uint32_t style = 0;
  std::uint32_t colour = 0;  // Windows colour value 0x00BBGGRR
  std::int32_t hatch = 0;

  void Write(ByteWriter& w) const {
    w.U32(style);
    w.U32(colour);
    w.I32(hatch);
  }

  static bool Read(ByteReader& r, BackgroundBrushRecord& out) {
    if (r.remaining() < kByteSize) return false;
    BackgroundBrushRecord rec;
    r.U32(rec.style);
    r.U32(rec.colour);
    r.I32(rec.hatch);
    out = rec;
    return true;
  }
};

}  // namespace zb
