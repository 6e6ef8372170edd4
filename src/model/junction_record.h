#pragma once
// One junction point (8 bytes stored).
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"

namespace zb {

struct JunctionRecord {
  static constexpr std::size_t kByteSize = 8;

  std::int32_t x = 0;
  std::int32_t y = 0;

  void Write(ByteWriter& out) const {
    out.I32(x);
    out.I32(y);
  }
  // False (and `rec` unchanged) when fewer than 8 bytes remain.
  static bool Read(ByteReader& in, JunctionRecord& rec) {
    if (in.remaining() < kByteSize) return false;
    JunctionRecord r;
    if (!(in.I32(r.x) && in.I32(r.y))) return false;
    rec = r;
    return true;
  }

  friend bool operator==(const JunctionRecord&, const JunctionRecord&) = default;
};

}  // namespace zb
