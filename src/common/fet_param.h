#pragma once
// Scaling of FET model parameters by a device size factor.
#include <cstdint>

namespace zb {

// value x f x |size| and value / (f x |size|), f = 2 for the JFET kinds 49
// and 50, else 1. A |size| below 1e-6 leaves the value unchanged.
double ScaleFetParam(std::int32_t kind, double value, double size);
double UnscaleFetParam(std::int32_t kind, double value, double size);

}  // namespace zb
