#pragma once
// The junction diode (element letter 'd': diode, Zener diode, LED and the
// diode-like kinds): an exponential junction with reverse breakdown,
// linearised around the last Newton iterate.
#include <span>

#include "model/part_param_record.h"
#include "simulation/ac_stamp.h"
#include "simulation/device_blocks.h"

namespace zb {

struct ElementTable;
struct SetUpContext;
struct StampContext;

// Default model values used in place of parameters that would divide by zero
// (a 0 read from a library or circuit file).
inline constexpr double kDefaultDiodeIS = 1e-14;
inline constexpr double kDefaultDiodeN = 1.0;
inline constexpr double kDefaultDiodeIBV = 1e-10;
inline constexpr double kDefaultDiodeVJ = 1.0;
inline constexpr double kDefaultThermalVoltage = 0.026;

// Gives the block its model record and thermal voltage and derives the
// parameters from them. A JFET's pin swap exchanges whole links.
void LinkDiodeModel(DiodeBlock& block, const DiodeParamRecord& model, double thermal_voltage);

// Junction capacitance (depletion plus diffusion) at junction voltage v;
// -1e-50 when it comes out exactly 0, so the auxiliary capacitor stamps nothing.
double DiodeCapacitance(const DiodeParams& p, double v);

// Links the model; the thermal voltage is 0.026 V.
bool SetUpDiode(SetUpContext& ctx, int k);

// Element routine of 'd'. Anode Nodes[0], cathode Nodes[1].
void StampDiode(StampContext& ctx, ElementTable& table, int k);

// AC routine of 'd': the element's value is the junction's small-signal
// conductance at the operating point.
void StampDiodeAc(AcPlane re, std::span<const ElementRecord> list, int index);

}  // namespace zb
