/*
 * Builds the marker readouts from the plot's stored history: the frequency at the marker and, per
 * readout row, its channel's curve-1 and curve-2 values with units. ComputeReadouts picks the
 * history indices from the marker mode and gets each value through ChannelValue. PointFrequency
 * maps an index to a frequency from the sweep settings, and ValueBoxText formats a box for
 * display.
 */
#include "analyser/frq_readouts.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "common/si_value.h"
#include "model/part_kind.h"

namespace zb {

namespace {

// The number styles of the readouts are those of these kinds.
constexpr PartKind kStyle31 = kKindResistor;
constexpr PartKind kStyle34 = kKindDiode;
// Differences and phases closer to 0 than this count as 0.
constexpr double kNegligible = 1e-12;
// Linear magnitudes above this show as "-.--".
constexpr double kLargestShown = 1e20;

// The shown value of one point of a channel: magnitude or real part
// (curve 1), phase or imaginary part (curve 2); none when invalid.
std::optional<double> ChannelValue(const FrqSettings& s, std::complex<double> z, int curve) {
  if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) return std::nullopt;
  double v;
  if (!s.RealImagDisplay) {
    // Curve 2 in magnitude display is the phase in degrees, whatever the scale.
    if (curve == 2) return PhaseDegrees(z.real(), z.imag());
    v = std::abs(z);
  } else if (s.MagnitudeScale == 1) {
    v = curve == 1 ? z.real() : z.imag();
  } else {
    v = std::fabs(curve == 1 ? z.real() : z.imag());
  }
  if (s.MagnitudeScale == 0) {
    // dB is 20·log10: |z| = 0.1 gives −20 dB, and a value of 0 or below has no dB value.
    if (!(v > 0)) return std::nullopt;
    v = 20.0 * std::log10(v);
  }
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::string ValueBoxText(const FrqValueBox& box, double scale) {
  if (!box.Valid) return "-.--" + box.Unit;
  // Four significant digits at scale 1.25 and above, three below.
  const int digits = scale >= 1.25 ? 4 : 3;
  const std::string number =
      box.Value == 0.0 ? std::string("0")
                       : FormatSiValue(box.Value, box.Style31 ? kStyle31 : kStyle34, digits, false);
  return number + box.Unit;
}

double PointFrequency(const FrqSettings& s, int points, int index) {
  if (s.LogSweep) {
    const int decades = s.DecadeCount();
    // q is points per decade. Start exponent 1, 3 decades and P = 600 give q = 200, and index 200
    // gives 10·e^(ln10) = 100 Hz.
    const int q = decades > 0 ? points / decades : 0;
    if (q <= 0) return std::pow(10.0, s.StartExponent);
    return std::pow(10.0, s.StartExponent) * std::exp(index * std::numbers::ln10 / q);
  }
  if (points <= 0) return s.LinearStart;
  // Linear: 0 to 1000 Hz with P = 500 puts index 100 at 200 Hz.
  return s.LinearStart + index * (s.LinearStop - s.LinearStart) / points;
}

FrqReadouts ComputeReadouts(const FrqSettings& s, const FrqPlot& plot) {
  FrqReadouts r;
  const int points = plot.PointCount();
  const int i1 = plot.MarkerIndex(1), i2 = plot.MarkerIndex(2);
  const bool difference = s.MarkerMode == 2;
  // Mode 1 reads marker 2; modes 0 and 2 read marker 1 unless differencing.
  const int at = s.MarkerMode == 1 ? i2 : i1;

  r.Frequency.Unit = "Hz";
  if (difference) {
    double d = PointFrequency(s, points, i2) - PointFrequency(s, points, i1);
    if (std::fabs(d) < kNegligible) d = 0.0;
    r.Frequency.Value = d;
  } else {
    const double f = PointFrequency(s, points, at);
    // A frequency of exactly 0 is shown as 1e-6.
    r.Frequency.Value = f == 0.0 ? 1e-6 : f;
  }

  auto value = [&](int channel, int curve) -> std::optional<double> {
    // An unprobed or out-of-range channel gives no value, so its box shows "-.--".
    if (channel < 0 || channel >= kFrqChannels || !plot.Measured(channel)) return std::nullopt;
    if (!difference) return ChannelValue(s, plot.Value(channel, at), curve);
    const auto a = ChannelValue(s, plot.Value(channel, i1), curve);
    const auto b = ChannelValue(s, plot.Value(channel, i2), curve);
    if (!a || !b) return std::nullopt;
    // Marker 2 minus marker 1, and no value when either point has none.
    return *b - *a;
  };

  const bool db = s.MagnitudeScale == 0;
  for (int row = 0; row < 2; ++row) {
    const int channel = s.ReadoutChannels[static_cast<std::size_t>(row)];
    FrqValueBox& m = r.Magnitude[static_cast<std::size_t>(row)];
    const auto mv = value(channel, 1);
    m.Value = mv.value_or(0.0);
    m.Valid = mv.has_value();
    // In dB the unit is "dB" with style 31. Otherwise the unit stays empty and huge values are
    // dropped.
    if (db) {
      m.Unit = "dB";
      m.Style31 = true;
    } else if (m.Valid && m.Value > kLargestShown) {
      m.Valid = false;
    }

    FrqValueBox& p = r.Phase[static_cast<std::size_t>(row)];
    const auto pv = value(channel, 2);
    p.Value = pv.value_or(0.0);
    p.Valid = pv.has_value();
    p.Style31 = true;
    if (!s.RealImagDisplay) {
      // A phase that is not quite 0 shows as a bare number.
      const bool negligible = p.Valid && p.Value != 0.0 && std::fabs(p.Value) < kNegligible;
      p.Unit = negligible ? "" : "deg";
    } else if (db) {
      p.Unit = "dB";
    }
  }
  return r;
}

}  // namespace zb
