#include "analyser/frq_sweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zb {

namespace {

constexpr double kLowestHz = 1e-6;

}  // namespace

void FrqSweep::Start(const FrqSettings& s, int graph_width) {
  width_ = std::max(graph_width, 1);
  point_ = 0;
  decade_ = s.StartExponent;
  decade_hz_ = std::pow(10.0, decade_);
  const int decades = s.DecadeCount();
  per_decade_ = decades > 0 ? std::max(width_ / decades, 1) : 1;
}

double FrqSweep::Frequency(const FrqSettings& s) const {
  if (!s.LogSweep) {
    const double f = s.LinearStart + point_ * (s.LinearStop - s.LinearStart) / width_;
    return std::max(f, kLowestHz);
  }
  return std::exp(point_ * std::numbers::ln10 / per_decade_) * decade_hz_;
}

bool FrqSweep::Advance(const FrqSettings& s) {
  ++point_;
  if (!s.LogSweep) return point_ <= width_;
  if (point_ > per_decade_) {
    point_ = 1;
    ++decade_;
    if (decade_ >= s.StopExponent) return false;
    decade_hz_ = std::pow(10.0, decade_);
  }
  return true;
}

}  // namespace zb
