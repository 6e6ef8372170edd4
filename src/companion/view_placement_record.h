#pragma once
// The view stored at the end of a circuit file: the main frame's window
// placement, the scroll position and zoom, the masked function-code word,
// the bar-free client area and the continuous analysis' step time.
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"

namespace zb {

struct ViewPlacementRecord {
  static constexpr std::size_t kByteSize = 72;

  // Window placement as eleven 32-bit values: length (44), flags, show
  // command, minimised x/y, maximised x/y, normal left/top/right/bottom.
  std::array<std::int32_t, 11> placement{};
  // Scroll origin in bits 0-23; bits 24-31 the zoom byte (x: relative to the
  // standard zoom, y: the zoom itself).
  std::uint32_t scroll_x_word = 0;
  std::uint32_t scroll_y_word = 0;
  std::uint32_t masked_function_code = 0;  // FunctionCodeWord ^ the fixed mask
  std::int32_t client_top = 0;
  std::int32_t client_height = 0;
  double step_time = 0.0;  // seconds

  void Write(ByteWriter& w) const {
    for (std::int32_t v : placement) w.I32(v);
    w.U32(scroll_x_word);
    w.U32(scroll_y_word);
    w.U32(masked_function_code);
    w.I32(client_top);
    w.I32(client_height);
    w.F64(step_time);
  }

  static bool Read(ByteReader& r, ViewPlacementRecord& out) {
    if (r.remaining() < kByteSize) return false;
    ViewPlacementRecord rec;
    for (std::int32_t& v : rec.placement) r.I32(v);
    r.U32(rec.scroll_x_word);
    r.U32(rec.scroll_y_word);
    r.U32(rec.masked_function_code);
    r.I32(rec.client_top);
    r.I32(rec.client_height);
    r.F64(rec.step_time);
    out = rec;
    return true;
  }
};

}  // namespace zb
