#include "common/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <utility>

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

namespace {

// The area two rectangles share; 0 when they only touch.
long long SharedArea(const IntRect& a, const IntRect& b) {
  const long long w = std::min<long long>(a.right, b.right) - std::max<long long>(a.left, b.left);
  const long long h = std::min<long long>(a.bottom, b.bottom) - std::max<long long>(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// The rectangle of `size` at `left`, `top`, moved onto the area; the corner
// may lie anywhere in 64 bits.
IntRect KeptAt(long long left, long long top, IntPoint size, const IntRect& area) {
  // Held where the far corner still is an int, which the area brings back.
  const auto corner = [](long long v, std::int32_t extent) {
    return static_cast<std::int32_t>(
        std::clamp<long long>(v, INT32_MIN, static_cast<long long>(INT32_MAX) - extent));
  };
  const std::int32_t w = std::max(size.x, 0);
  const std::int32_t h = std::max(size.y, 0);
  const std::int32_t l = corner(left, w);
  const std::int32_t t = corner(top, h);
  return KeepOnScreen({l, t, l + w, t + h}, area);
}

}  // namespace

IntRect PlaceBeside(const IntRect& owner, const IntRect& buttons, IntPoint wanted, IntPoint size,
                    const IntRect& area) {
  const IntRect places[] = {
      KeptAt(wanted.x, wanted.y, size, area),
      KeptAt(wanted.x, owner.bottom, size, area),
      KeptAt(owner.right, owner.top, size, area),
      KeptAt(static_cast<long long>(owner.left) - size.x, owner.top, size, area),
      KeptAt(wanted.x, static_cast<long long>(owner.top) - size.y, size, area),
  };
  // Of the places clear of the owner, the nearest to the wanted one.
  const IntRect* nearest = nullptr;
  double nearest_distance = 0.0;
  for (const IntRect& r : places) {
    if (SharedArea(r, owner) != 0) continue;
    const double dx = static_cast<double>(r.left) - wanted.x;
    const double dy = static_cast<double>(r.top) - wanted.y;
    if (nearest == nullptr || dx * dx + dy * dy < nearest_distance) {
      nearest = &r;
      nearest_distance = dx * dx + dy * dy;
    }
  }
  if (nearest != nullptr) return *nearest;
  // The screen is too small for both: the buttons stay visible where they can.
  const IntRect* best = &places[0];
  for (const IntRect& r : places) {
    const auto hidden = [&](const IntRect& p) {
      return std::pair(SharedArea(p, buttons), SharedArea(p, owner));
    };
    if (hidden(r) < hidden(*best)) best = &r;
  }
  return *best;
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
