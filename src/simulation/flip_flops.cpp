/*
 * Evaluates a flip-flop or latch inside the iteration loop. Iteration 0 of a step records pins 0,
 * 1, 5 and 6 from the last accepted step and clears the set/reset latch in Dir. Later iterations
 * compare pin levels at the last iterate with those recorded levels to find rising edges, compute
 * Q and /Q for the variant, and call ForceIteration when either output level changes. Every
 * iteration stamps both outputs at their held levels.
 */
#include "simulation/flip_flops.h"

#include "simulation/device_models.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

// A negative node is absent and reads as 0 V.
double NodeValue(const double* v, int node) { return node >= 0 ? v[node] : 0.0; }

// Norton stamp: gout on the diagonal and out·gout in the right-hand side pull the pin toward out
// through 1/gout. A negative node is skipped.
void StampOutput(StampContext& ctx, int node, double out, double gout) {
  if (node < 0) return;
  ctx.G[node][node] += gout;
  ctx.Rhs[node] += out * gout;
}

}  // namespace

void StampFlipFlop(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  LogicBlock& blk = table.Logic[k];
  const double vmax = blk.Model[LogicParam::VMAX];
  const double vth = blk.Model[LogicParam::VTH];
  const double gout = blk.Model[LogicParam::GOUT];
  const int mask = InversionMask(e);
  const auto& n = e.Nodes;

  if (ctx.Iteration == 0) {
    // Edges are judged against the pins as they were at the last accepted step.
    blk.Dir = 0.0;
    blk.PrevPin0 = NodeValue(ctx.PrevStep, n[0]);
    blk.PrevPin1 = NodeValue(ctx.PrevStep, n[1]);
    blk.PrevPin5 = NodeValue(ctx.PrevStep, n[5]);
    blk.PrevPin6 = NodeValue(ctx.PrevStep, n[6]);
  } else {
    // Level of a pin; an absent pin is inactive whatever its mask bit.
    auto level = [&](int pin, double v) {
      if (n[pin] < 0) return false;
      const bool high = v >= vth;
      return (mask >> pin) & 1 ? !high : high;
    };
    const double* x = ctx.LastIterate;
    bool b0 = level(0, NodeValue(x, n[0]));
    bool b1 = level(1, NodeValue(x, n[1]));
    bool b6 = level(6, NodeValue(x, n[6]));
    const bool p0 = level(0, blk.PrevPin0);
    const bool p1 = level(1, blk.PrevPin1);
    const bool p6 = level(6, blk.PrevPin6);
    const bool set = level(2, NodeValue(x, n[2]));
    const bool reset = level(3, NodeValue(x, n[3]));
    const int variant = e.Param & 3;
    // Dir is cleared only at iteration 0, so once set or reset is seen the override holds for
    // every later iteration of this step.
    if (set || reset || blk.Dir == 1.0) {
      // Set or reset overrides the clock for the rest of the step.
      blk.Dir = 1.0;
      b6 = false;
      if (variant == 0) b1 = false;
    }
    const bool rise1 = !p1 && b1;
    const bool rise6 = !p6 && b6;
    const bool q_was = blk.Out == vmax;
    bool q = q_was;
    switch (variant) {
      case 0:
        if (rise1 || set || reset) q = (p0 && rise1 && !reset) || set;
        break;
      case 1: {
        // The toggle reads /Q's raw voltage at the last step, not a masked level. For example,
        // with J and K both high before a clock rise, q takes that old /Q level.
        const bool qbar_prev = blk.PrevPin5 >= vth;
        if ((rise6 && (p0 || p1)) || set || reset) {
          q = (rise6 && p0 && p1 && qbar_prev && !reset) || (rise6 && p0 && !p1 && !reset) || set;
        }
        break;
      }
      case 2:
        if (b1 || set || reset) q = (b0 && b1 && !reset) || set;
        break;
      default:
        if ((rise6 && (p0 != p1)) || set || reset) q = (rise6 && p0 && !p1 && !reset) || set;
        break;
    }
    // With set and reset both active, q and qbar are both high.
    const bool qbar = !q || reset;
    if (q != (blk.Out >= vth) || qbar != (blk.Out2 >= vth)) ctx.ForceIteration();
    blk.Out = q ? vmax : 0.0;
    blk.Out2 = qbar ? vmax : 0.0;
  }
  StampOutput(ctx, n[4], blk.Out, gout);
  StampOutput(ctx, n[5], blk.Out2, gout);
}

}  // namespace zb
