#pragma once
// What the marker group's readouts show: the frequency at the marker, and
// per readout row the magnitude and the phase (or the real and imaginary
// parts) of its channel, each a value box with its unit, or "-.--" when
// there is no value.
#include <array>
#include <string>

#include "analyser/frq_plot.h"
#include "analyser/frq_settings.h"

namespace zb {

struct FrqValueBox {
  double Value = 0.0;
  std::string Unit;
  bool Valid = true;
  // The number style: that of PartKind 31 when set, else of 34.
  bool Style31 = false;
  friend bool operator==(const FrqValueBox&, const FrqValueBox&) = default;
};

// The box's text: the value with 3 significant digits (4 at S >= 1.25),
// exactly 0 as "0", or "-.--"; then the unit.
std::string ValueBoxText(const FrqValueBox& box, double scale);

struct FrqReadouts {
  FrqValueBox Frequency;
  std::array<FrqValueBox, 2> Magnitude;
  std::array<FrqValueBox, 2> Phase;
};

// The readouts at the marker of the marker mode (mode 2: marker 2 minus
// marker 1).
FrqReadouts ComputeReadouts(const FrqSettings& settings, const FrqPlot& plot);

// The frequency of sweep point `index` of a sweep of P points.
double PointFrequency(const FrqSettings& settings, int points, int index);

}  // namespace zb
