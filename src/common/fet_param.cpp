#include "common/fet_param.h"

#include <cmath>

namespace zb {
namespace {

// The JFET part kinds, whose model counts the channel twice.
constexpr std::int32_t kKindJfetN = 49;
constexpr std::int32_t kKindJfetP = 50;

// The factor f x |size|, or 1 for a size too small to mean anything.
double FetFactor(std::int32_t kind, double size) {
  const double s = std::fabs(size);
  if (!(s >= 1e-6)) return 1.0;
  return (kind == kKindJfetN || kind == kKindJfetP) ? 2.0 * s : s;
}

}  // namespace

double ScaleFetParam(std::int32_t kind, double value, double size) {
  return value * FetFactor(kind, size);
}

double UnscaleFetParam(std::int32_t kind, double value, double size) {
  return value / FetFactor(kind, size);
}

}  // namespace zb
