#pragma once
// The virtual signal blocks (element letter 'm' with sub-letter b
// differentiator, d adder, i integrator, l delay or sample-and-hold,
// m multiplier, p power, s subtractor, v divider). Each drives its output
// node through a voltage source with one branch unknown.
namespace zb {

struct ElementTable;
struct StampContext;

// Rounds s to the nearest multiple of `step` (half away from zero) and limits
// the code to [code_min, code_max]; a step of 0 leaves s unchanged.
double Quantise(double s, double step, double code_min, double code_max);

// Element routine of the math blocks. Branch unknown ctx.Branch. The delay
// finds its ring in ctx.History by its designator number.
void StampMathPart(StampContext& ctx, ElementTable& table, int k);

}  // namespace zb
