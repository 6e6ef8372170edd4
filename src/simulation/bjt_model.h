#pragma once
// The bipolar transistor (element letter 'q', "qn" NPN and "qp" PNP): an
// Ebers-Moll transport model with beta roll-off, Early conductance, limiting
// of the junction currents on a logarithmic grid, and three capacitances for
// the auxiliary capacitors behind it.
#include "model/part_param_record.h"

namespace zb {

struct ElementTable;
struct SetUpContext;
struct StampContext;

// The transistor parameters with every value that would divide by zero made
// usable: IS, BF, BR, NF, NR, VJE, VJC take the part's defaults; VAF and VAR of
// 0 mean no Early effect (kept 0 here, the routine skips them); FC is kept
// below 1 as SPICE does.
struct BjtParams {
  int polarity;  // +1 NPN, -1 PNP
  double IS, knee, rolloff, BF, NF, VAF, BR, NR, VAR;
  double CJE, CJC, CFIX, VJE, VJC, MJE, MJC, FC, TF, TR;
  static BjtParams From(const TransistorParamRecord& model);
};

inline constexpr double kMaxDepletionCoefficient = 0.9999;

// Depletion plus diffusion capacitance of one junction at voltage v
// (scale n_vt, saturation current is, transit time tt).
double JunctionCapacitance(double cj, double vj, double mj, double fc, double tt, double is,
                           double n_vt, double v);

// Links the model; the thermal voltage is 0.026 V.
bool SetUpBjt(SetUpContext& ctx, int k);

// Element routine of 'q'. Nodes: 0 base, 1 collector, 2 emitter.
void StampBjt(StampContext& ctx, ElementTable& table, int k);

}  // namespace zb
