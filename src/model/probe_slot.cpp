/*
 * Copies a probe slot to and from a byte stream as three 32-bit integers followed by its fixed
 * text field.
 */
#include "model/probe_slot.h"

#include <algorithm>

#include "model/record_text.h"

namespace zb {

void ProbeSlot::Write(ByteWriter& out) const {
  out.I32(x);
  out.I32(y);
  out.I32(net);
  out.Bytes(text.data(), text.size());
}

bool ProbeSlot::Read(ByteReader& in, ProbeSlot& rec) {
  if (in.remaining() < kByteSize) return false;
  ProbeSlot r;
  if (!(in.I32(r.x) && in.I32(r.y) && in.I32(r.net) && in.Bytes(r.text.data(), r.text.size()))) {
    return false;
  }
  // The text came from the stream, so it is NUL-ended here before any caller reads it as a string.
  TerminateRecordText(r.text);
  rec = r;
  return true;
}

IntPoint HeldProbePoint(IntPoint stored) {
  return {std::clamp(stored.x, -kCoordinateLimit, kCoordinateLimit),
          std::clamp(stored.y, -kCoordinateLimit, kCoordinateLimit)};
}

}  // namespace zb
