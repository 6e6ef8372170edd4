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

// AC routine of the virtual blocks ("mb", "md", "mi", "ml", "mm", "mp", "ms",
// "mv"): the output row becomes the block's law at angular frequency w; the
// multiplier, power and divider take their linearised coefficients from the
// designator's entry in `blocks`, a delay's value is its delay time.
void StampVirtualBlockAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index,
                         int n, std::span<const BlockCoefficients> blocks, double w);

}  // namespace zb
