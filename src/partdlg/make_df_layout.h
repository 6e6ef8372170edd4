#pragma once
// Where the filter designer draws its two graphs and how the upper graph's
// frequency axis is laid out for the curve it shows.
#include <cstdint>

#include "common/graph_layout.h"
#include "common/int_rect.h"

namespace zb {

struct MakeDfGraphs {
  IntRect characteristic;  // upper graph: the target or the coefficients' response
  IntRect coefficients;    // lower graph
};

// The graphs scale with the dialog: k = 0.004 x the distance from the
// dialog's top edge to the top of the gain edit.
MakeDfGraphs MakeDfGraphLayout(int gain_edit_top);

// The upper graph's axes for a curve from `start` to `end` Hz whose decades
// run from 10^first_decade to 10^last_decade. A log axis is cut to a whole
// number of pixels per decade, a linear one to a multiple of 10 pixels; a
// linear axis starts at `start` when `from_target` and the start lies above
// 1e-6 Hz, else at 0. The value axis is left to the caller.
GraphAxes CharacteristicAxes(const IntRect& graph, bool log_sweep, std::int32_t first_decade,
                             std::int32_t last_decade, double start, double end, bool from_target);

// The band around the upper graph that is cleared before it is drawn.
IntRect CharacteristicBackground(const IntRect& graph);

}  // namespace zb
