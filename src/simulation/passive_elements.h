#pragma once
// Element routines of the linear elements: resistor 'r', current source 'i',
// capacitor 'c' (backward Euler), inductor 'l' (backward Euler) and the
// voltage source 'e' with its waveforms.
#include <span>

#include "simulation/ac_stamp.h"
#include "simulation/element_record.h"

namespace zb {

struct ElementTable;
struct SetUpContext;
struct StampContext;

// The resistor keeps its conductance; a zero resistance conducts 1e24.
bool SetUpResistor(SetUpContext& ctx, int k);
// A zero inductance becomes 1e-24.
bool SetUpInductor(SetUpContext& ctx, int k);
// A source starts without directive: a constant value without offset.
bool SetUpVoltageSource(SetUpContext& ctx, int k);

// True for the voltage-output form of a source 'e' (Param 0, with a branch
// unknown); every other Param drives a current and takes no unknown.
inline bool SourceHasBranch(const ElementRecord& element) { return element.Param == 0; }
inline int SourceUnknowns(const ElementRecord& element) { return SourceHasBranch(element) ? 1 : 0; }

void StampResistor(StampContext& ctx, ElementTable& table, int k);
void StampCurrentSource(StampContext& ctx, ElementTable& table, int k);
void StampCapacitor(StampContext& ctx, ElementTable& table, int k);
void StampInductor(StampContext& ctx, ElementTable& table, int k);
void StampVoltageSource(StampContext& ctx, ElementTable& table, int k);

// AC routines. The resistor's value is its conductance, the inductor's 1/L.
void StampResistorAc(AcPlane re, std::span<const ElementRecord> list, int index);
// Conductance w C in the imaginary plane.
void StampCapacitorAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index,
                      double w);
// Conductance -(1/w)(1/L) in the imaginary plane.
void StampInductorAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index,
                     double inv_w);

// A switch ('s') in its present state: closed (Param 1) it is a short, an
// ideal 0 V source whose current is the unknown of row k, v(N0) = v(N1);
// open it stamps nothing. A large conductance in its place would swamp the
// digits of every conductance beside it. A closed switch whose pins have
// come to one node keeps its row with a current of 0.
inline bool SwitchClosed(const ElementRecord& element) { return element.Param == 1; }
inline int SwitchAcUnknowns(const ElementRecord& element) { return SwitchClosed(element) ? 1 : 0; }
void StampSwitchAc(AcPlane re, std::span<const ElementRecord> list, int index, int k);

}  // namespace zb
