/*
 * Writes a digital tester's settings in a fixed field order, window first and time step last, and
 * reads them back from a stream or a stored byte image.
 */
#include "sources/tester_record.h"

#include <algorithm>

#include "model/probe_slot.h"

namespace zb {

void TesterRecord::Write(ByteWriter& out) const {
  // Read takes the fields in this same order, so reordering only one side shifts every later
  // field.
  window.Write(out);
  out.U16(digits);
  out.U16(mode);
  out.F64(resistance);
  out.Point(plus);
  out.Point(minus);
  out.F64(time_step);
}

bool TesterRecord::Read(ByteReader& in, TesterRecord& record) {
  // A stream with fewer than 64 bytes left fails before any field is read.
  if (in.remaining() < kByteSize) return false;
  TesterRecord r;
  const bool ok = WinRecord::Read(in, r.window) && in.U16(r.digits) && in.U16(r.mode) &&
                  in.F64(r.resistance) && in.Point(r.plus) && in.Point(r.minus) &&
                  in.F64(r.time_step);
  if (!ok) return false;
  r.plus = HeldProbePoint(r.plus);
  r.minus = HeldProbePoint(r.minus);
  // The output record is assigned only after every field has been read, so a failed read leaves it
  // untouched.
  record = r;
  return true;
}

bool TesterRecord::FromBytes(std::span<const std::uint8_t> bytes, TesterRecord& record) {
  ByteReader in(bytes);
  return Read(in, record);
}

bool TesterRecord::ToBytes(std::span<std::uint8_t> bytes) const {
  if (bytes.size() < kByteSize) return false;
  ByteWriter out;
  Write(out);
  std::copy_n(out.out().begin(), kByteSize, bytes.begin());
  return true;
}

}  // namespace zb
