#pragma once
// Element routines of the linear elements: resistor 'r', current source 'i',
// capacitor 'c' (backward Euler), inductor 'l' (backward Euler) and the
// voltage source 'e' with its waveforms.
namespace zb {

struct ElementTable;
struct StampContext;

void StampResistor(StampContext& ctx, ElementTable& table, int k);
void StampCurrentSource(StampContext& ctx, ElementTable& table, int k);
void StampCapacitor(StampContext& ctx, ElementTable& table, int k);
void StampInductor(StampContext& ctx, ElementTable& table, int k);
void StampVoltageSource(StampContext& ctx, ElementTable& table, int k);

}  // namespace zb
