#pragma once
// The FIR digital filter block (element 'm' with sub-letter 'f'): samples its
// input at the filter's own rate, interpolating over time steps that span
// several sampling periods, and drives its output against ground.
#include <span>

#include "simulation/ac_stamp.h"
#include "simulation/element_record.h"

namespace zb {

struct ElementTable;
struct FilterState;
struct SetUpContext;
struct StampContext;

// The filter number is the designator number (1..5): a designed record
// gives the element its gain and the filter state its rate, length and
// arrays; a fresh start (but for the transient engine) clears its history.
bool SetUpDigitalFilter(SetUpContext& ctx, int k);

// Pushes x as the newest sample of the filter's delay line and returns
// sum coefficient[i] * sample i places older. 0 for a filter without taps.
double FilterPush(FilterState& state, double x);

// Element routine of "mf". Input Nodes[0], output Nodes[1]; the filter state
// is the one of the designator number in ctx.History. Branch unknown
// ctx.Branch.
void StampDigitalFilter(StampContext& ctx, ElementTable& table, int k);

// AC routine of "mf": the output (Nodes[1]) is the input (Nodes[0]) times the
// filter's response H = h_re + j h_im at the solved frequency.
void StampDigitalFilterAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index,
                          int n, double h_re, double h_im);

}  // namespace zb
