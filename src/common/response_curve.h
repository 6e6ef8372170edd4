#pragma once
// A frequency response kept as complex values at fixed frequencies, per
// decade or on a linear grid. Point 0 stands for 1e-6 Hz and the last point
// for 1e11 Hz; the points between are the sweep.
#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/byte_stream.h"
#include "common/fir_filter.h"

namespace zb {

inline constexpr double kCurveLowestHz = 1e-6;
inline constexpr double kCurveHighestHz = 1e11;

struct ResponseCurve {
  // Stored image: count, start, end, log flag and two pointer slots.
  static constexpr std::size_t kByteSize = 29;

  std::int32_t point_count = 0;
  double start = 0.0;           // Hz
  double end = 0.0;             // Hz
  std::uint8_t per_decade = 0;  // 1 = points per decade, 0 = linear grid
  // The arrays belong to whoever owns the curve; they hold at least
  // point_count values each. Interpolation may write into them (see
  // ConvertResponseCurveStep), even through a const curve.
  std::span<double> re;
  std::span<double> im;

  // The pointer slots are written 0; Read leaves the arrays empty.
  void Write(ByteWriter& w) const;
  static bool Read(ByteReader& r, ResponseCurve& curve);
};

// The sweep layout of a curve, with every divisor checked. `valid` is false
// for a curve the routines cannot sample: fewer than three points, arrays
// shorter than the count, a per-decade curve with a non-positive start or end
// or without a whole decade, a linear grid whose end does not pass its
// lowest frequency.
struct CurveGrid {
  bool valid = false;
  bool per_decade = false;
  int lo = 0;                 // per decade: ceil(log10 start)
  int hi = 0;                 // per decade: ceil(log10 end)
  int points_per_decade = 0;  // (N - 2) / (hi - lo), integer division
  double fmin = 0.0;          // linear: start when above 1e-6, else 0
  double step = 0.0;          // linear: (end - fmin) / (N - 2)
};
CurveGrid GridOf(const ResponseCurve& curve);

// The curve's value at frequency f. A point that is exactly 0 + 0j on either
// side of the segment is first set to 1e-20 + 0j in the curve. A curve that
// is not valid gives 0.
std::complex<double> ConvertResponseCurveStep(const ResponseCurve& curve, double f);

// Fills dest's arrays on dest's own grid from src; mode 1 warps a linear
// grid for the bilinear transform. A dest start below 1e-6 becomes 1e-6.
// Returns false, changing nothing, when either curve is not valid.
bool ConvertResponseCurve(ResponseCurve& dest, const ResponseCurve& src, int mode);

// The complex response of FIR coefficients at f; phase reference index 0
// with centre_off set, else taps / 2. Taps whose coefficient is exactly 0
// are skipped. A non-positive sampling frequency or tap count, or fewer
// coefficients than taps, gives 0.
std::complex<double> FilterResponseAt(double f, std::span<const double> coefficients, int tap_count,
                                      double sampling_frequency, bool centre_off);
std::complex<double> FilterResponseAt(double f, const FirFilterState& state, bool centre_off);

// Fills the curve with the response of the coefficients on its own grid
// (a linear grid always starts at 0 Hz here). Returns false, changing
// nothing, when the curve is not valid.
bool FilterResponseCurve(const ResponseCurve& curve, std::span<const double> coefficients,
                         int tap_count, double sampling_frequency, bool centre_off);

}  // namespace zb
