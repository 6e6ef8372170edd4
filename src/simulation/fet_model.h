#pragma once
// Field-effect transistors (element letter 'f'): junction FETs ("fjn3",
// "fjp3") and MOS FETs ("fmn3", "fmp3", with back gate "fmn4", "fmp4"). A
// symmetric square law: a forward term of the gate-source overdrive minus a
// reverse term of the gate-drain overdrive, with drain and source exchanging
// roles when the drain falls below the source.
#include <span>

#include "simulation/ac_stamp.h"

namespace zb {

struct ElementTable;
struct KeptSpan;
struct SetUpContext;
struct StampContext;

// Links the JFET model (sub-letter 'j') or the MOS FET model and starts
// unswapped; the oscilloscope's run starts the threshold at |VTO|.
bool SetUpFet(SetUpContext& ctx, int k);

// Element routine of 'f'. Nodes: 0 gate, 1 drain, 2 source, 3 back gate.
// When the conduction direction changed it re-wires the auxiliary elements
// behind the FET (ApplyFetPinSwap) before returning.
void StampFet(StampContext& ctx, ElementTable& table, int k);
// The channel's last linearisation; not its conduction direction, which the
// wiring of its auxiliary elements follows.
int FetKeptSpans(ElementTable& table, int k, KeptSpan* out);

// Re-points the auxiliary elements that the netlist builder writes behind FET
// k (gate diodes or capacitances, drain and source resistors) to the
// direction the FET routine left in its block. Returns true when it changed
// anything. Elements outside the table are left alone.
bool ApplyFetPinSwap(ElementTable& table, int k);

// AC routine of 'f': the transconductance (the element's value) from the
// gate-source voltage drives current into the drain and out of the source.
// Nodes: 0 gate, 1 drain, 2 source.
void StampFetAc(AcPlane re, std::span<const ElementRecord> list, int index);

}  // namespace zb
