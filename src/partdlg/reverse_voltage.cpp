/*
 * Converts between a diode's breakdown parameter and its reverse voltage at 10 mA, and gives the
 * voltage's text form at 9 digits. BreakdownFromReverseVoltage and ReverseVoltageFromBreakdown are
 * inverses of one formula, with n and ibv replaced by defaults when they are not positive and
 * finite.
 */
#include "partdlg/reverse_voltage.h"

#include <cmath>

#include "common/si_value.h"
#include "simulation/diode_model.h"

namespace zb {

namespace {

constexpr int kVoltageStyle = 32;
constexpr int kVoltageDigits = 9;
constexpr double kReverseCurrent = 0.01;  // the 10 mA the voltage is given at
// Above this exp(h) is never formed: the large-h form is exact to rounding.
constexpr double kLargeH = 200.0;

// Zero, negative, NaN or infinite parameters fall back to the diode defaults.
double PositiveOr(double value, double fallback) {
  return value > 0.0 && std::isfinite(value) ? value : fallback;
}

}  // namespace

std::string ReverseVoltageText(double volts) {
  return FormatSiValue(volts, kVoltageStyle, kVoltageDigits);
}

// Passing the voltage through its own text gives the value the edit will show and read back.
double RoundedReverseVoltage(double volts) { return ParseSiValue(ReverseVoltageText(volts)); }

double BreakdownFromReverseVoltage(double volts, double n, double ibv) {
  const double nvt = PositiveOr(n, kDefaultDiodeN) * kDefaultThermalVoltage;
  ibv = PositiveOr(ibv, kDefaultDiodeIBV);
  const double h = volts / nvt;
  // For large h, exp(h) - 1 equals exp(h) to rounding, and the logarithm splits into h minus
  // log(0.01 / ibv).
  if (h > kLargeH) return volts - nvt * std::log(kReverseCurrent / ibv);
  // Solves 0.01 = ibv * (exp(volts / nvt) - 1) * exp(bv / nvt) for bv.
  return -nvt * std::log(kReverseCurrent / ((std::exp(h) - 1.0) * ibv));
}

double ReverseVoltageFromBreakdown(double bv, double n, double ibv) {
  const double nvt = PositiveOr(n, kDefaultDiodeN) * kDefaultThermalVoltage;
  ibv = PositiveOr(ibv, kDefaultDiodeIBV);
  // Inverts the line above: volts / nvt = log(1 + (0.01 / ibv) * exp(bv / nvt)), written with bv
  // taken outside the logarithm.
  return bv + nvt * std::log(std::exp(-bv / nvt) + kReverseCurrent / ibv);
}

}  // namespace zb
