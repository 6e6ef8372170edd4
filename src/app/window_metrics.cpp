/*
 * Converts between window-system units and device pixels by the metrics' ratio, rounding to the
 * nearest pixel and clamping to the int range.
 */
#include "app/window_metrics.h"

#include <cmath>
#include <limits>

namespace zb {
namespace {

// A ratio the screen could not give is taken as no scaling.
double UsableRatio(const WindowMetrics& metrics) {
  const double ratio = metrics.DevicePixelRatio();
  return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

// std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToInt(double value) {
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  const double rounded = std::round(value);
  // The negated test also sends NaN to int's minimum; a result of 3000000000 is clamped to int's
  // maximum.
  if (!(rounded >= kLow)) return std::numeric_limits<int>::min();
  if (rounded > kHigh) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

}  // namespace

int ToDevicePixels(int logical, const WindowMetrics& metrics) {
  return RoundToInt(logical * UsableRatio(metrics));
}

int ToLogicalPixels(int device, const WindowMetrics& metrics) {
  return RoundToInt(device / UsableRatio(metrics));
}

}  // namespace zb
