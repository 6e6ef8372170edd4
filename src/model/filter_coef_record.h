#pragma once
// One digital-filter set of a circuit (57 bytes stored). The record owns the
// two arrays of its target characteristic; they are not part of the 57-byte
// image (their pointer slots are written 0), so whoever stores a filter
// writes and reads them beside the record.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/byte_stream.h"

namespace zb {

struct FilterCoefRecord {
  static constexpr std::size_t kByteSize = 57;

  // Settings of a new filter.
  static constexpr std::int32_t kNewPointCount = 4098;
  static constexpr double kNewLowFrequency = 0.1;
  static constexpr double kNewHighFrequency = 1e6;
  static constexpr std::int32_t kNewTapCount = 256;
  static constexpr double kNewSamplingFrequency = 20000.0;
  static constexpr std::int32_t kNewWindow = 1;      // Hanning
  static constexpr std::int32_t kNewDesignMode = 1;  // prewarped causal design

  std::int32_t point_count = 0;     // byte 0: points of the two arrays
  double low_frequency = 0.0;       // byte 4
  double high_frequency = 0.0;      // byte 12
  std::uint8_t log_sweep = 0;       // byte 20: 1 logarithmic axis, 0 linear
  std::vector<double> real;         // byte 21 slot: point_count values
  std::vector<double> imag;         // byte 25 slot: point_count values
  std::int32_t tap_count = 0;       // byte 29: 0 = the record holds no filter
  double sampling_frequency = 0.0;  // byte 33
  std::int32_t window = 0;          // byte 41: 1 Hanning, 2 Hamming, else rectangular
  std::int32_t design_mode = 0;     // byte 45: 0 linear phase, 1 prewarped, 2 half grid
  // Byte 49 slot: designed coefficients, only in the design dialog's copy.
  std::vector<double> coefficients;
  std::int32_t reserved = 0;  // byte 53, kept as stored

  bool InUse() const { return tap_count != 0; }

  // A new filter: the given characteristic axis, a flat response (real 1.0,
  // imaginary 0.0 at every point) and the new-filter settings above.
  static FilterCoefRecord NewFilter(std::int32_t point_count = kNewPointCount,
                                    double low_frequency = kNewLowFrequency,
                                    double high_frequency = kNewHighFrequency);

  // Frees the arrays and marks the record empty (tap count 0).
  void FreeArrays();

  void Write(ByteWriter& out) const;
  // Reads the 57-byte image; the arrays come back empty (the caller loads
  // them, after checking point_count against what it has). False and `rec`
  // unchanged when the image is short.
  static bool Read(ByteReader& in, FilterCoefRecord& rec);

  friend bool operator==(const FilterCoefRecord&, const FilterCoefRecord&) = default;
};

}  // namespace zb
