#pragma once
// The virtual signal blocks (element letter 'm' with sub-letter b
// differentiator, d adder, i integrator, l delay or sample-and-hold,
// m multiplier, p power, s subtractor, v divider). Each drives its output
// node through a voltage source with one branch unknown.
#include <span>

#include "simulation/ac_device_tables.h"
#include "simulation/ac_stamp.h"

namespace zb {

struct ElementTable;
struct SetUpContext;
struct StampContext;

// Math blocks (b, d, i, m, p, s, v): quantisation from the part's value
// text (third token bits, fourth upper, fifth lower limit). A block whose
// part is missing stays without quantisation.
bool SetUpMathPart(SetUpContext& ctx, int k);
// Delay and sample-and-hold (l): dropped when its part is missing. The line
// carries the sampling frequency, the element keeps the period. A
// sample-and-hold (Param bit 0) quantises from the value text's second to
// fourth tokens; a delay takes its length in samples from the second token
// and its ring from the last build's when the element existed there.
bool SetUpDelay(SetUpContext& ctx, int k);

// Rounds s to the nearest multiple of `step` (half away from zero) and limits
// the code to [code_min, code_max]; a step of 0 leaves s unchanged.
double Quantise(double s, double step, double code_min, double code_max);

// Element routine of the math blocks. Branch unknown ctx.Branch. The delay
// finds its ring in ctx.History by its designator number.
void StampMathPart(StampContext& ctx, ElementTable& table, int k);

// The multiplier's, power block's and divider's small-signal coefficients at
// the operating point where slot 0 reads v0 and slot 1 reads v1: First and
// Second are the derivatives of the output by the inputs at slots 0 and 1
// (the multiplier by a constant has only First). They follow the transient
// laws, base and divisor limits included: the power block's base is taken
// at least 1e-8 in magnitude, the divider's divisor at least 1e-8 (a
// divisor nearer 0 divides by 1e-8 with its sign, +1e-8 for 0).
BlockCoefficients LinearizeMathBlock(const ElementRecord& e, double v0, double v1);

// AC routine of the virtual blocks ("mb", "md", "mi", "ml", "mm", "mp", "ms",
// "mv"): the output row becomes the block's law at angular frequency w; the
// multiplier, power and divider take their linearised coefficients from the
// designator's entry in `blocks`, a delay's value is its delay time.
void StampVirtualBlockAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index,
                         int n, std::span<const BlockCoefficients> blocks, double w);

}  // namespace zb
