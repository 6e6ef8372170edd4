#pragma once
// The op-amp (element letters 'a', with supply pins, and 'b', without): a
// voltage-controlled voltage source whose output follows the differential
// input through three first-order lags, limited to the rails minus the
// headroom, slew-limited per step, and stepped across large jumps.
namespace zb {

struct ElementTable;
struct SetUpContext;
struct StampContext;

// Open-loop gain used when the model's gain is 0 or negative.
inline constexpr double kDefaultOpAmpGain = 10000.0;
// Conductance between the supply pins (the supply current).
inline constexpr double kOpAmpSupplyConductance = 0.0003333333;

// Links the model, reads the part's supply voltage, turns the three pole
// frequencies into the resistances of their lags; a gain that is not
// positive becomes 10000.
bool SetUpOpAmp(SetUpContext& ctx, int k);

// Element routine of 'a' and 'b'. Nodes: 0 inverting input, 1 non-inverting
// input, 2 output, 3 positive and 4 negative supply (-5 when absent).
// Output branch unknown ctx.Branch.
void StampOpAmp(StampContext& ctx, ElementTable& table, int k);

}  // namespace zb
