#pragma once
// Logic gates inside the analog solve: each output is a conductance to ground
// driven by an ideal voltage computed from the input voltages through a steep
// linear ramp around the threshold, clipped to 0 and the high level. Feedback
// between gates is damped by a secant step and by refusing a threshold
// crossing once per direction change.
#include <span>

#include "simulation/ac_device_tables.h"
#include "simulation/ac_stamp.h"

namespace zb {

struct ElementTable;
struct KeptSpan;
struct SetUpContext;
struct StampContext;

// Links the logic model; the switching threshold is the record's.
bool SetUpLogic(SetUpContext& ctx, int k);
// As SetUpLogic; a Schmitt input (Param bit 0) starts 0.1 Vmax above the
// threshold on a fresh start and keeps its threshold on a carried-over build
// (engines whose policy asks for it).
bool SetUpNotGate(SetUpContext& ctx, int k);

// "ma": AND/NAND, "mo": OR/NOR, "mx": ExOR/ExNOR. Output Nodes[2]; every other
// slot with a node is an input. Value (as an integer) is the inversion mask:
// bit n inverts pin n.
void StampAndGate(StampContext& ctx, ElementTable& table, int k);
// A gate's or flip-flop's output, threshold and settling.
int LogicKeptSpans(ElementTable& table, int k, KeptSpan* out);
void StampOrGate(StampContext& ctx, ElementTable& table, int k);
void StampXorGate(StampContext& ctx, ElementTable& table, int k);

// "mn": NOT/BUFFER. Input Nodes[0], output Nodes[1], enable Nodes[2] when
// Param bit 1 is set; Param bit 0 selects a Schmitt input. Mask bit 0 inverts
// the input, bit 1 makes a buffer, bit 2 makes the enable active low.
void StampNotGate(StampContext& ctx, ElementTable& table, int k);

// AC routine of the gates ("ma", "mo", "mx", "mn"): the output row becomes
// the linear law of the designator's gains in `gates`. NOT/BUFFER drives
// Nodes[1] from Nodes[0]; the others drive Nodes[2] from every other pin.
void StampLogicGateAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index, int n,
                      std::span<const GateGains> gates);

}  // namespace zb
