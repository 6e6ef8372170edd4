#pragma once
// One wire or drawn line (24 bytes stored). Wires are horizontal or vertical;
// the first end is the one with the smaller x, or with equal x the smaller y.
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "model/limits.h"

namespace zb {

struct WireRecord {
  static constexpr std::size_t kByteSize = 24;

  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
  // -1 not traced yet, 0.. net number, -6 a drawn line (never a conductor).
  std::int32_t net = kNetNotTraced;
  // 0 for a conductor. A drawn line keeps its look here: bit 0 own colour,
  // bits 1-2 width - 1, bits 8-31 colour.
  std::int32_t attribute = 0;

  bool IsDrawnLine() const { return net == kNetDrawnLine; }
  // Puts the ends in stored order (smaller x first, then smaller y).
  void NormalizeEnds();

  void Write(ByteWriter& out) const;
  // False (and `rec` unchanged) when fewer than 24 bytes remain.
  static bool Read(ByteReader& in, WireRecord& rec);

  friend bool operator==(const WireRecord&, const WireRecord&) = default;
};

}  // namespace zb
