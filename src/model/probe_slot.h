#pragma once
// One probe point of an instrument (92 bytes when copied whole). The model
// keeps the probe tables beside the part and wire tables because the netlist
// builder switches all of them to the second set together.
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "common/int_point.h"
#include "model/limits.h"

namespace zb {

struct ProbeSlot {
  static constexpr std::size_t kByteSize = 92;

  std::int32_t x = 0;
  std::int32_t y = 0;
  // -10 not in use (parked), -1 placed on no net, 0 ground, else the net.
  std::int32_t net = kNetProbeUnused;
  // Empty; an analyser Start probe keeps the decimal index of its part here.
  std::array<char, kRecordTextSize> text{};

  void Write(ByteWriter& out) const;
  // False (and `rec` unchanged) when fewer than 92 bytes remain.
  static bool Read(ByteReader& in, ProbeSlot& rec);

  friend bool operator==(const ProbeSlot&, const ProbeSlot&) = default;
};

// A probe position as an instrument record gives it, held within the
// coordinates a sheet can have (as part positions are), so that the probe's
// refresh and drawing never leave 32 bits.
IntPoint HeldProbePoint(IntPoint stored);

}  // namespace zb
