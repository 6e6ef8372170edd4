#pragma once
// Where a window is when normal, minimised and maximised: the form the
// settings file, the main frame and the circuit file's view record share.
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

// Stored as eleven 32-bit integers in field order: length, flags, show
// command, minimised x/y, maximised x/y, normal left/top/right/bottom.
struct WindowPlacement {
  static constexpr std::size_t kByteSize = 11 * 4;
  static constexpr std::int32_t kShowNormal = 1;
  static constexpr std::int32_t kShowMinimized = 2;
  static constexpr std::int32_t kShowMaximized = 3;
  static constexpr std::int32_t kRestoreToMaximized = 2;  // flags bit

  std::int32_t flags = 0;
  std::int32_t show_cmd = kShowNormal;
  IntPoint min_position{0, 0};
  IntPoint max_position{-1, -1};
  IntRect normal{};  // outer rectangle of the restored window
  // Stored first; kept as read so that a file's record is written back as it
  // came. Last here so that a placement reads as its five parts.
  std::int32_t length = static_cast<std::int32_t>(kByteSize);

  bool Maximized() const { return show_cmd == kShowMaximized; }
  bool RestoresToMaximized() const { return (flags & kRestoreToMaximized) != 0; }

  void Write(ByteWriter& out) const;
  static bool Read(ByteReader& in, WindowPlacement& placement);

  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// `rect` moved into `area`, keeping its size where it fits; a side longer
// than the area's becomes as long. The corners may come from a file and lie
// anywhere in the int range.
IntRect KeepOnScreen(const IntRect& rect, const IntRect& area);

// Where a window of outer size `size` goes that wants its top-left at
// `wanted`, next to `owner` (its outer rectangle) whose buttons `buttons` it
// should not hide. The places tried, each kept on `area`: `wanted`, and
// below, right of, left of and above the owner. Of those that cover nothing
// of the owner the nearest to `wanted`; when all do, the one that hides
// least of the buttons, then of the owner (the first of equals).
IntRect PlaceBeside(const IntRect& owner, const IntRect& buttons, IntPoint wanted, IntPoint size,
                    const IntRect& area);

}  // namespace zb
