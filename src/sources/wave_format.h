#pragma once
// The format of one signal file slot, shared by the sound-file slots, the
// sound conditions dialog and the oscilloscope's settings record (44 bytes,
// little-endian, packed).
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"

namespace zb {

// Format codes besides a WAV file's fmt chunk size (16, 18, ...).
inline constexpr std::int32_t kWaveFormatPulseText = 100;
inline constexpr std::int32_t kWaveFormatFreeText = 200;
// A signal text file's output value marked as a current: the double just
// below 1e50 multiplies it.
inline constexpr double kCurrentScaleMark = 9.999999999999999e49;

struct WaveFormat {
  static constexpr std::size_t kByteSize = 44;

  std::int32_t code = 16;  // fmt chunk size, or 100 pulse / 200 free-form text
  std::int32_t channels = 1;
  double rate = 22050.0;  // samples per second; 1 / bit time; a free-form file's period
  std::int32_t block_align = 1;
  std::int32_t bits = 8;
  std::int32_t data_count = 13230;  // bytes, bits x channels, or points; 0 = nothing
  double scale = 1.0;
  std::int32_t first_offset = -1;   // file offset of the "0:" data or the first point line
  std::int32_t second_offset = -1;  // file offset of the "1:" data

  bool IsTextFile() const { return code == kWaveFormatPulseText || code == kWaveFormatFreeText; }

  void Write(ByteWriter& out) const;
  static bool Read(ByteReader& in, WaveFormat& format);

  friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

// An input slot's format with nothing in it.
inline WaveFormat EmptyWaveFormat() {
  WaveFormat f;
  f.code = 0;
  f.channels = 0;
  f.rate = 0.0;
  f.block_align = 0;
  f.bits = 0;
  f.data_count = 0;
  f.scale = 0.0;
  return f;
}

}  // namespace zb
