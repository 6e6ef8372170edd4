#pragma once
// Flip-flops and latches ("mt"): logic levels and clock edges are judged
// between accepted time steps, and Q and /Q drive their pins like gate outputs.
namespace zb {

struct ElementTable;
struct StampContext;

// Param (variants 4-7 act as 0-3): 0 D flip-flop (D pin 0, clock pin 1),
// 1 JK flip-flop (J 0, K 1, clock 6), 2 D latch (D 0, enable 1), 3 clocked SR
// flip-flop (S 0, R 1, clock 6). Pin 2 set, pin 3 reset, pin 4 Q, pin 5 /Q.
// Mask bits 0, 1, 2, 3, 6 of the integer Value invert those pins.
void StampFlipFlop(StampContext& ctx, ElementTable& table, int k);

}  // namespace zb
