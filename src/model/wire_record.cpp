/*
 * Reads, writes and orders the ends of one wire record: six 32-bit fields in one fixed order.
 */
#include "model/wire_record.h"

#include <utility>

namespace zb {

void WireRecord::NormalizeEnds() {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
}

void WireRecord::Write(ByteWriter& out) const {
  out.I32(x1);
  out.I32(y1);
  out.I32(x2);
  out.I32(y2);
  out.I32(net);
  out.I32(attribute);
}

bool WireRecord::Read(ByteReader& in, WireRecord& rec) {
  // Too few bytes fail before anything is read.
  if (in.remaining() < kByteSize) return false;
  WireRecord r;
  if (!(in.I32(r.x1) && in.I32(r.y1) && in.I32(r.x2) && in.I32(r.y2) && in.I32(r.net) &&
        in.I32(r.attribute))) {
    return false;
  }
  // Assigned only once all six reads have succeeded.
  rec = r;
  return true;
}

}  // namespace zb
