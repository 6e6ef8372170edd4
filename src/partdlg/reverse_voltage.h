#pragma once
// The diode dialogs show the reverse voltage at which 10 mA flows (VB, or VZ
// of the Zener diode) and keep the breakdown parameter BV that gives it with
// the record's N and IBV.
#include <string>

namespace zb {

// The entered voltage as the dialogs take it: written with 9 significant
// digits (style 32) and read back.
double RoundedReverseVoltage(double volts);
std::string ReverseVoltageText(double volts);

// BV for a 10 mA reverse voltage, and back. An N or IBV that is not positive
// (a 0 from a file) counts as the diode model's default.
double BreakdownFromReverseVoltage(double volts, double n, double ibv);
double ReverseVoltageFromBreakdown(double bv, double n, double ibv);

}  // namespace zb
