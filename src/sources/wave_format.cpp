/*
 * Serialises a WaveFormat field by field in declaration order: seven 32-bit integers and two
 * doubles, 44 bytes in all. Read must take the fields in exactly this order.
 */
#include "sources/wave_format.h"

namespace zb {

void WaveFormat::Write(ByteWriter& out) const {
  out.I32(code);
  out.I32(channels);
  out.F64(rate);
  out.I32(block_align);
  out.I32(bits);
  out.I32(data_count);
  out.F64(scale);
  out.I32(first_offset);
  out.I32(second_offset);
}

bool WaveFormat::Read(ByteReader& in, WaveFormat& format) {
  // A buffer shorter than 44 bytes is refused before any field is read.
  if (in.remaining() < kByteSize) return false;
  WaveFormat f;
  const bool ok = in.I32(f.code) && in.I32(f.channels) && in.F64(f.rate) && in.I32(f.block_align) &&
                  in.I32(f.bits) && in.I32(f.data_count) && in.F64(f.scale) &&
                  in.I32(f.first_offset) && in.I32(f.second_offset);
  if (!ok) return false;
  // The fields go into a local copy first, so format is left unchanged if any read fails.
  format = f;
  return true;
}

}  // namespace zb
