#include "common/window_placement.h"

namespace zb {

void WindowPlacement::Write(ByteWriter& out) const {
  out.I32(length);
  out.I32(flags);
  out.I32(show_cmd);
  out.Point(min_position);
  out.Point(max_position);
  out.Rect(normal);
}

bool WindowPlacement::Read(ByteReader& in, WindowPlacement& placement) {
  if (in.remaining() < kByteSize) return false;
  WindowPlacement p;
  in.I32(p.length);
  in.I32(p.flags);
  in.I32(p.show_cmd);
  in.Point(p.min_position);
  in.Point(p.max_position);
  in.Rect(p.normal);
  placement = p;
  return true;
}

}  // namespace zb
