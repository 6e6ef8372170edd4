#include "common/window_placement.h"

#include <algorithm>

namespace zb {

IntRect KeepOnScreen(const IntRect& rect, const IntRect& area) {
  // Sizes in 64 bits: the corners may be far apart.
  const int width = static_cast<int>(
      std::min<long long>(static_cast<long long>(rect.right) - rect.left, area.Width()));
  const int height = static_cast<int>(
      std::min<long long>(static_cast<long long>(rect.bottom) - rect.top, area.Height()));
  const int left = std::clamp(rect.left, area.left, std::max(area.right - width, area.left));
  const int top = std::clamp(rect.top, area.top, std::max(area.bottom - height, area.top));
  return {left, top, left + width, top + height};
}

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
