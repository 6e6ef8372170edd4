#pragma once
// A digital tester's readout as printed pages and the copied circuit picture
// show it (the screen shows the tester's own window): the box beside the
// tester's Plus probe in the readout colours and its lines in the tester's
// font. The font height and line tops are the tester window's own.
#include <string_view>

#include "model/probe_slot.h"
#include "schematic/circuit_paint.h"
#include "schematic/tester_link.h"

namespace zb {

inline constexpr std::string_view kTesterFontFace = "Arial";

// The readout font's pixel height at a zoom in tenths:
// 15 x (zoom - 1 above 10) / 10.
int ReadoutFontHeight(int zoom);
// The top of readout line `line` in window pixels: (zoom x line x 11 + 5) /
// 10 - 1.
int ReadoutLineTop(int line, int zoom);

// The box at sheet point (x + 21, y + 9) of the Plus probe, the tester's
// size, filled in the readout colour (0xF0F0F0 for a grey copied picture);
// line j at (x + 23, y + 9 + 11 j - 1) in the readout text colour (black for
// a grey copied picture). Nothing for a parked probe.
void DrawTesterReadout(const ProbeSlot& plus, const TesterReadoutView& readout,
                       const PaintContext& context, CircuitPainter& painter);

}  // namespace zb
