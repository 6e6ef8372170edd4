/*
 * Creates, empties and serialises one filter-set record as a fixed byte image. The two
 * characteristic arrays and the coefficients stay outside that image, and their pointer slots are
 * written as zero.
 */
#include "model/filter_coef_record.h"

namespace zb {

FilterCoefRecord FilterCoefRecord::NewFilter(std::int32_t point_count, double low_frequency,
                                             double high_frequency) {
  FilterCoefRecord r;
  r.point_count = point_count;
  r.low_frequency = low_frequency;
  r.high_frequency = high_frequency;
  r.log_sweep = 1;
  // A non-positive count gives empty arrays rather than a negative size.
  const std::size_t n = point_count > 0 ? static_cast<std::size_t>(point_count) : 0;
  r.real.assign(n, 1.0);
  r.imag.assign(n, 0.0);
  r.tap_count = kNewTapCount;
  r.sampling_frequency = kNewSamplingFrequency;
  r.window = kNewWindow;
  r.design_mode = kNewDesignMode;
  return r;
}

void FilterCoefRecord::FreeArrays() {
  real = {};
  imag = {};
  coefficients = {};
  tap_count = 0;
}

void FilterCoefRecord::Write(ByteWriter& out) const {
  out.I32(point_count);
  out.F64(low_frequency);
  out.F64(high_frequency);
  out.U8(log_sweep);
  out.U32(0);  // array slots: no pointer leaves the program
  out.U32(0);
  out.I32(tap_count);
  out.F64(sampling_frequency);
  out.I32(window);
  out.I32(design_mode);
  // Coefficient slot, likewise zero.
  out.U32(0);
  out.I32(reserved);
}

bool FilterCoefRecord::Read(ByteReader& in, FilterCoefRecord& rec) {
  // The full 57 bytes are checked up front; reading into the local r keeps rec untouched if any
  // field fails.
  if (in.remaining() < kByteSize) return false;
  FilterCoefRecord r;
  // Skip(8) passes the two array slots and Skip(4) the coefficient slot, so all three vectors stay
  // empty.
  bool ok = in.I32(r.point_count) && in.F64(r.low_frequency) && in.F64(r.high_frequency) &&
            in.U8(r.log_sweep) && in.Skip(8) && in.I32(r.tap_count) &&
            in.F64(r.sampling_frequency) && in.I32(r.window) && in.I32(r.design_mode) &&
            in.Skip(4) && in.I32(r.reserved);
  if (!ok) return false;
  rec = std::move(r);
  return true;
}

}  // namespace zb
