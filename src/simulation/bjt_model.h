#pragma once
// The bipolar transistor (element letter 'q', "qn" NPN and "qp" PNP): an
// Ebers-Moll transport model with beta roll-off, Early conductance, limiting
// of the junction voltages as SPICE limits them, and three capacitances for
// the auxiliary capacitors behind it.
#include <span>

#include "model/part_param_record.h"
#include "simulation/ac_device_tables.h"
#include "simulation/ac_stamp.h"
#include "simulation/device_blocks.h"

namespace zb {

struct ElementTable;
struct KeptSpan;
struct SetUpContext;
struct StampContext;

// Gives the block its model record and thermal voltage and derives the
// parameters from them.
void LinkBjtModel(BjtBlock& block, const TransistorParamRecord& model, double thermal_voltage);

inline constexpr double kMaxDepletionCoefficient = 0.9999;

// Depletion plus diffusion capacitance of one junction: the depletion part
// at voltage v, the diffusion part (scale n_vt, saturation current is,
// transit time tt) from exp(vj / n_vt) of the voltage the junction current
// was taken at, `junction_exp`; `divisor` is (1 - fc)^(1 + mj).
double JunctionCapacitance(double cj, double vj, double mj, double fc, double divisor, double tt,
                           double is, double n_vt, double v, double junction_exp);

// Links the model; the thermal voltage is 0.026 V.
bool SetUpBjt(SetUpContext& ctx, int k);

// Element routine of 'q'. Nodes: 0 base, 1 collector, 2 emitter.
void StampBjt(StampContext& ctx, ElementTable& table, int k);
// The transistor's last linearisation and Early conductance.
int BjtKeptSpans(ElementTable& table, int k, KeptSpan* out);

// AC routine of 'q': the conductances of the transient stamp with the
// small-signal values of the element's designator in `tables`.
void StampBjtAc(AcPlane re, std::span<const ElementRecord> list, int index,
                std::span<const BjtSmallSignal> tables);

}  // namespace zb
