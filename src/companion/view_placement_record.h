#pragma once
// The view stored at the end of a circuit file: the main frame's window
// placement, the scroll position and zoom, the masked function-code word,
// the bar-free client area and the continuous analysis' step time.
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "common/window_placement.h"
#include "model/limits.h"

namespace zb {

struct ViewPlacementRecord {
  static constexpr std::size_t kByteSize = kViewRecordSize;

  // The main frame's placement; all zero until a save fills it.
  WindowPlacement placement{.show_cmd = 0, .max_position = {0, 0}, .length = 0};
  // Scroll origin in bits 0-23; bits 24-31 the zoom byte (x: relative to the
  // standard zoom, y: the zoom itself).
  std::uint32_t scroll_x_word = 0;
  std::uint32_t scroll_y_word = 0;
  std::uint32_t masked_function_code = 0;  // FunctionCodeWord ^ the fixed mask
  std::int32_t client_top = 0;
  std::int32_t client_height = 0;
  double step_time = 0.0;  // seconds

  void Write(ByteWriter& w) const {
    placement.Write(w);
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
    WindowPlacement::Read(r, rec.placement);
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
