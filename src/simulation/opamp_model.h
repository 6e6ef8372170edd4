#pragma once
// The op-amp (element letters 'a', with supply pins, and 'b', without): a
// voltage-controlled voltage source whose output follows the differential
// input through three first-order lags, limited to the rails minus the
// headroom, slew-limited per step, and stepped across large jumps.
#include <span>

#include "model/part_param_record.h"
#include "simulation/ac_stamp.h"

namespace zb {

struct ElementTable;
struct KeptSpan;
struct SetUpContext;
struct StampContext;

// Open-loop gain used when the model's gain is 0 or negative.
inline constexpr double kDefaultOpAmpGain = 10000.0;
// Conductance between the supply pins (the supply current).
inline constexpr double kOpAmpSupplyConductance = 0.0003333333;
// Conductance by which a JFET input is held to the op-amp's mid-supply (in
// place of the one across its input junctions): 15 fA at 15 V from it, a
// two-thousandth of a 30 pA bias current.
inline constexpr double kOpAmpInputHold = 1e-15;

// Links the model, reads the part's supply voltage, turns the three pole
// frequencies into the resistances of their lags; a gain that is not
// positive becomes 10000.
bool SetUpOpAmp(SetUpContext& ctx, int k);

// Element routine of 'a' and 'b'. Nodes: 0 inverting input, 1 non-inverting
// input, 2 output, 3 positive and 4 negative supply (-5 when absent).
// Output branch unknown ctx.Branch.
void StampOpAmp(StampContext& ctx, ElementTable& table, int k);
// The lag chain and the output's approach.
int OpAmpKeptSpans(ElementTable& table, int k, KeptSpan* out);

// AC routine of 'a' and 'b': the output row becomes
// v(+) - v(-) = (L + jM) (1/A) v(out), the element's value holding 1/A and
// L + jM = (1 + jf/P1)(1 + jf/P2)(1 + jf/P3) the poles' denominator.
void StampOpAmpAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index, int n,
                  double l, double m);

// L + jM = (1 + jI)(1 + jJ)(1 + jK) with I, J, K the frequency f over the
// record's three pole frequencies (0 for a pole that is not above 0).
struct OpAmpPoles {
  double L = 1.0;
  double M = 0.0;
};
OpAmpPoles OpAmpPoleDenominator(const OpAmpParamRecord& record, double f);

}  // namespace zb
