#pragma once
// The junction diode (element letter 'd': diode, Zener diode, LED and the
// diode-like kinds): an exponential junction with reverse breakdown,
// linearised around the last Newton iterate.
#include <algorithm>
#include <cmath>
#include <span>

#include "model/part_param_record.h"
#include "simulation/ac_stamp.h"
#include "simulation/device_blocks.h"

namespace zb {

struct ElementTable;
struct KeptSpan;
struct SetUpContext;
struct StampContext;

// Default model values used in place of parameters that would divide by zero
// (a 0 read from a library or circuit file).
inline constexpr double kDefaultDiodeIS = 1e-14;
inline constexpr double kDefaultDiodeN = 1.0;
inline constexpr double kDefaultDiodeIBV = 1e-10;
inline constexpr double kDefaultDiodeVJ = 1.0;
inline constexpr double kDefaultThermalVoltage = 0.026;

// SPICE's critical voltage of a junction of saturation current `is` and
// scale `n_vt`, nVt ln(nVt / (sqrt(2) IS)): past it a rise is limited, since
// the exponential could overflow within a few steps.
inline double JunctionCriticalVoltage(double n_vt, double is) {
  return n_vt * std::log(n_vt / (std::sqrt(2.0) * is));
}

// How far a junction taken at its iterate strays from the last
// linearisation: the current it carries there against the predicted one,
// and once its conductance passes 1 S, that difference over the
// conductance, a junction voltage as a limited step reports. A junction
// held far past conduction carries currents whose rounding alone exceeds
// any tolerance in amperes; its voltage settles all the same.
inline double JunctionChange(double current, double predicted, double g) {
  return std::abs(current - predicted) / std::max(g, 1.0);
}

// Gives the block its model record and thermal voltage and derives the
// parameters from them. A JFET's pin swap exchanges whole links.
void LinkDiodeModel(DiodeBlock& block, const DiodeParamRecord& model, double thermal_voltage);

// exp(200), the most the diffusion capacitance's exponential may reach.
inline constexpr double kExp200 = 7.225973768125749e86;

// (1 - v / VJ) to the grading coefficient m of a depletion capacitance.
double DepletionPower(double k, double m);

// Junction capacitance at junction voltage v: the depletion part at v, the
// diffusion part from exp(vd / nVt) of the voltage the junction current was
// last taken at (`junction_exp`, which the current needed anyway; at a
// converged point the two voltages agree). -1e-50 when it comes out exactly
// 0, so the auxiliary capacitor stamps nothing.
double DiodeCapacitance(const DiodeParams& p, double v, double junction_exp);

// Links the model; the thermal voltage is 0.026 V.
bool SetUpDiode(SetUpContext& ctx, int k);

// Element routine of 'd'. Anode Nodes[0], cathode Nodes[1].
void StampDiode(StampContext& ctx, ElementTable& table, int k);
// The junction's last linearisation.
int DiodeKeptSpans(ElementTable& table, int k, KeptSpan* out);

// AC routine of 'd': the element's value is the junction's small-signal
// conductance at the operating point; the conductance across the junction
// is added to it.
void StampDiodeAc(AcPlane re, std::span<const ElementRecord> list, int index);

}  // namespace zb
