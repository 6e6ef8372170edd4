#pragma once
// The tool-bar layout stored in circuit files: a layout code and the
// rectangles of the two bars (their meaning belongs to the main frame).
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "common/int_rect.h"
#include "model/limits.h"

namespace zb {

struct BarLayoutRecord {
  static constexpr std::size_t kByteSize = kBarLayoutSize;

  std::uint16_t layout_code = 0;
  IntRect tool_bar;   // bytes 2..17, then 16 reserved bytes
  IntRect parts_bar;  // bytes 34..49, then 16 reserved bytes

  void Write(ByteWriter& w) const {
    w.U16(layout_code);
    w.Rect(tool_bar);
    w.Zeros(16);
    w.Rect(parts_bar);
    w.Zeros(16);
  }

  static bool Read(ByteReader& r, BarLayoutRecord& out) {
    if (r.remaining() < kByteSize) return false;
    BarLayoutRecord rec;
    r.U16(rec.layout_code);
    r.Rect(rec.tool_bar);
    r.Skip(16);
    r.Rect(rec.parts_bar);
    r.Skip(16);
    out = rec;
    return true;
  }
};

}  // namespace zb
