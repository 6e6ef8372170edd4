#pragma once
// The saved settings of one digital tester (64 bytes), stored in circuit
// files and in the undo history: its window, digit count, meter mode, own
// resistance, the two probe points and the continuous analysis' time step.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/byte_stream.h"
#include "common/int_point.h"
#include "common/record_copy.h"

namespace zb {

struct TesterRecord {
  static constexpr std::size_t kByteSize = 64;

  // The window id field holds 502 + 1000 x the zoom the tester followed.
  WinRecord window;
  std::uint16_t digits = 0;
  // The mode alone when saved; a reader takes the units digit as the mode
  // and the tens digit as the followed zoom.
  std::uint16_t mode = 0;
  double resistance = 0.0;
  IntPoint plus{};
  IntPoint minus{};
  double time_step = 0.0;  // seconds

  void Write(ByteWriter& out) const;
  // The probe points come back held within the sheet's coordinates.
  static bool Read(ByteReader& in, TesterRecord& record);
  // The same over a stored image; false when it is shorter than the record.
  static bool FromBytes(std::span<const std::uint8_t> bytes, TesterRecord& record);
  // Writes the record into the first kByteSize bytes; false when the image
  // is shorter.
  bool ToBytes(std::span<std::uint8_t> bytes) const;
};

}  // namespace zb
