/*
 * Stamps logic gates into the analog matrix at each iteration. Each gate computes an ideal output
 * voltage from the last iterate's inputs, damps it in SettleOutput, stores it in its LogicBlock
 * and stamps it as a source behind conductance GOUT. AND, OR and XOR share one routine that
 * differs only in how the input transfers combine. Out, Pin, PrevOut, Dir, Ctl and Threshold carry
 * state from call to call, so calls must follow the iteration order. The AC routine replaces the
 * output row with a linear law.
 */
#include "simulation/logic_gates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

constexpr int kOutputPin = 2;

struct LogicLevels {
  double vmax, vth, gain, gout;
};

LogicLevels LevelsOf(const LogicBlock& blk) {
  return {blk.Model[LogicParam::VMAX], blk.Model[LogicParam::VTH], blk.Model[LogicParam::GAIN],
          blk.Model[LogicParam::GOUT]};
}

// Negative node numbers read as 0 V, so ground or unconnected pins need no special case.
double NodeValue(const double* v, int node) { return node >= 0 ? v[node] : 0.0; }

// Steps 2d to 6 shared by every gate: secant damping, the refusal of a
// threshold crossing against the last direction, bookkeeping and the report.
// `threshold` is the switching level, `ctl_node` the node of the controlling
// input. Returns the output to stamp.
double SettleOutput(StampContext& ctx, LogicBlock& blk, const LogicLevels& lv, double threshold,
                    int ctl_node, int pin0_node, double out, double old, bool recomputed) {
  const double* x = ctx.LastIterate;
  bool forced = false;
  // From the second iteration, while Dir is not 2, the last two points of controlling input
  // against output give a secant; its intercept and the threshold are weighted by r = gain / slope
  // and gain + 1. Example: gain 10, slope 10, threshold 2.5, intercept 0 give r = 1 and out =
  // 13.75, which is above a Vmax of 5, so the old output is kept and another iteration is forced.
  if (recomputed && ctx.Iteration >= 2 && blk.Dir != 2.0) {
    const double xin = NodeValue(x, ctl_node);
    const double d_in = xin - blk.Pin;
    const double d_out = old - blk.PrevOut;
    if (d_in != 0.0 && d_out != 0.0) {
      const double slope = d_out / d_in;
      const double icpt = old - slope * xin;
      const double r = lv.gain / slope;
      // At r = -1 the division would be by zero, so the output computed by the gate is kept.
      if (r + 1.0 != 0.0) {
        out = (r * icpt + (lv.gain + 1.0) * threshold) / (r + 1.0);
        if (out < 0.0 || out > lv.vmax) {
          out = old;
          forced = true;
        }
      }
    }
  }
  const double d = out - threshold;
  const double sgn = std::abs(d) < 1e-15 ? 0.0 : (d >= 0.0 ? 1.0 : -1.0);
  // Dir holds the last side of the threshold (-1, 0, 1), or 2 after two agreeing calls. With Dir 1
  // and sgn -1 the old output is kept and Dir becomes -1; a second -1 is accepted and sets Dir to
  // 2, and the next call neither refuses nor takes a secant step.
  if (sgn != 0.0 && sgn != blk.Dir && blk.Dir != 2.0) {
    out = old;
    forced = true;
  }
  blk.Pin = NodeValue(x, pin0_node);
  blk.PrevOut = old;
  blk.Dir = sgn == blk.Dir ? 2.0 : sgn;
  // A refused or out-of-range output asks for another iteration instead of reporting a change.
  if (forced) {
    ctx.ForceIteration();
  } else {
    ctx.ReportChange(std::abs(old - out));
  }
  return out;
}

// Norton form: conductance gout to ground with current out * gout, i.e. the voltage out behind 1 /
// gout.
void StampOutput(StampContext& ctx, int node, double out, double gout) {
  if (node < 0) return;
  ctx.G[node][node] += gout;
  ctx.Rhs[node] += out * gout;
}

enum class GateKind { kAnd, kOr, kXor };

void StampMultiInputGate(StampContext& ctx, ElementTable& table, int k, GateKind kind) {
  const ElementRecord& e = table.Records[k];
  LogicBlock& blk = table.Logic[k];
  const LogicLevels lv = LevelsOf(blk);
  const int mask = InversionMask(e);
  const double* x = ctx.LastIterate;
  // Ctl indexes Nodes below, so a stale controlling pin, or one without a node, falls back to pin
  // 0.
  if (blk.Ctl < 0 || blk.Ctl >= kPartTerminalSlots || e.Nodes[blk.Ctl] < 0) blk.Ctl = 0;
  const double old = blk.Out;
  double out = old;

  if (ctx.Iteration >= 1) {
    // The transfer of each input, inverted inputs mirrored around Vth.
    struct Input {
      double y;
      int pin;
    };
    // Fixed arrays: the gate runs in every iteration and allocates nothing.
    std::array<Input, kPartTerminalSlots> inputs;
    int count = 0;
    for (int pin = 0; pin < kPartTerminalSlots; ++pin) {
      if (pin == kOutputPin || e.Nodes[pin] < 0) continue;
      const double s = (mask >> pin) & 1 ? -1.0 : 1.0;
      inputs[count++] = {s * (x[e.Nodes[pin]] - lv.vth) * lv.gain + lv.vth, pin};
    }
    switch (kind) {
      case GateKind::kAnd:
        // The 1e10 start lets the first input win; Ctl follows the lowest input only while it is
        // below Vmax, that is, while it decides the AND.
        out = 1e10;
        for (int i = 0; i < count; ++i) {
          const Input& in = inputs[i];
          if (in.y < out) {
            out = in.y;
            if (out < lv.vmax) blk.Ctl = in.pin;
          }
        }
        break;
      case GateKind::kOr:
        // Ctl follows the highest input only while it is above 0.
        out = -1e10;
        for (int i = 0; i < count; ++i) {
          const Input& in = inputs[i];
          if (in.y > out) {
            out = in.y;
            if (out > 0.0) blk.Ctl = in.pin;
          }
        }
        break;
      case GateKind::kXor: {
        // Pairwise: (A, B) -> max(min(A, not B), min(not A, B)), until one is
        // left; the pin of the term that decided follows along.
        std::array<Input, kPartTerminalSlots> level = inputs;
        int size = count;
        while (size > 1) {
          // Each pair's winner goes to the front; a slot is read before it
          // is written.
          int next = 0;
          for (int i = 0; i + 1 < size; i += 2) {
            const Input a = level[i];
            const Input b = level[i + 1];
            const Input ca{2.0 * lv.vth - a.y, a.pin};
            const Input cb{2.0 * lv.vth - b.y, b.pin};
            const Input t1 = a.y < cb.y ? a : cb;
            const Input t2 = ca.y < b.y ? ca : b;
            // Example with vth 2.5, a.y 5 and b.y 0: t1 = min(5, 5) and t2 = min(0, 0), so the
            // winner is 5 and carries pin b, because ties take the second operand.
            const Input win = t1.y >= t2.y ? t1 : t2;
            level[next++] = win;
          }
          if (size % 2 == 1) level[next++] = level[size - 1];
          size = next;
        }
        if (size > 0) {
          out = level[0].y;
          blk.Ctl = level[0].pin;
        }
        break;
      }
    }
    // A gate with no connected input keeps its previous output.
    if (count == 0) out = old;
    const double s_out = (mask >> kOutputPin) & 1 ? -1.0 : 1.0;
    // std::clamp needs lo <= hi, hence max(vmax, 0) as the upper bound.
    out = std::clamp((out - lv.vth) * s_out + lv.vth, 0.0, std::max(lv.vmax, 0.0));
  }

  // Only outputs recomputed from iteration 1 on get the secant step.
  out = SettleOutput(ctx, blk, lv, lv.vth, e.Nodes[blk.Ctl], e.Nodes[0], out, old,
                     ctx.Iteration >= 1);
  blk.Out = out;
  StampOutput(ctx, e.Nodes[kOutputPin], out, lv.gout);
}

}  // namespace

int LogicKeptSpans(ElementTable& table, int k, KeptSpan* out) {
  LogicBlock& b = table.Logic[k];
  out[0] = FieldSpan(b.Threshold, b.Out2);
  return 1;
}

bool SetUpLogic(SetUpContext& ctx, int k) {
  LogicBlock& b = ctx.Table->Logic[k];
  b.Model = ctx.LinkModel(k, ctx.Models.Logic);
  b.Threshold = b.Model[LogicParam::VTH];
  return true;
}

bool SetUpNotGate(SetUpContext& ctx, int k) {
  if (!(ctx.Record(k).Param & 1) || !ctx.Policy->SchmittThresholdStart) return SetUpLogic(ctx, k);
  LogicBlock& b = ctx.Table->Logic[k];
  b.Model = ctx.LinkModel(k, ctx.Models.Logic);
  if (ctx.FreshStart) b.Threshold = b.Model[LogicParam::VTH] + 0.1 * b.Model[LogicParam::VMAX];
  return true;
}

void StampAndGate(StampContext& ctx, ElementTable& table, int k) {
  StampMultiInputGate(ctx, table, k, GateKind::kAnd);
}

void StampOrGate(StampContext& ctx, ElementTable& table, int k) {
  StampMultiInputGate(ctx, table, k, GateKind::kOr);
}

void StampXorGate(StampContext& ctx, ElementTable& table, int k) {
  StampMultiInputGate(ctx, table, k, GateKind::kXor);
}

void StampNotGate(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  LogicBlock& blk = table.Logic[k];
  const LogicLevels lv = LevelsOf(blk);
  const int mask = InversionMask(e);
  const double* x = ctx.LastIterate;
  const int in = e.Nodes[0];
  const int out_node = e.Nodes[1];
  const double old = blk.Out;
  double out = old;
  bool driven = true;

  if (ctx.Iteration >= 1) {
    // A threshold of 0 counts as unset.
    if (blk.Threshold == 0.0) blk.Threshold = lv.vth;
    if (e.Param & 2) {
      const bool high = NodeValue(x, e.Nodes[2]) >= lv.vth;
      const bool active_high = ((mask >> 2) & 1) == 0;
      driven = high == active_high;
    }
    // s is -1 for an inverter and +1 with mask bit 1 (buffer); mask bit 0 flips it again.
    const double s = ((mask & 1) ? -1.0 : 1.0) * ((mask & 2) ? 1.0 : -1.0);
    const double xin = NodeValue(x, in);
    if ((e.Param & 1) == 0) {
      out = (xin - blk.Threshold) * lv.gain * s + blk.Threshold;
    } else {
      // Schmitt input: the threshold jumps to the other side after a switch.
      const double d = 0.1 * lv.vmax;
      // A threshold that is not vth +- 0.1 Vmax, such as the plain vth, moves to the upper level.
      // With vth 2.5 and Vmax 5: rising past 3 switches high and lowers the threshold to 2;
      // falling below 2 switches low.
      if (std::abs(std::abs(blk.Threshold - lv.vth) - d) >= 1e-12) blk.Threshold = lv.vth + d;
      bool high;
      if (blk.Threshold >= lv.vth) {
        high = xin > blk.Threshold;
        if (high) blk.Threshold = lv.vth - d;
      } else {
        high = !(xin < blk.Threshold);
        if (!high) blk.Threshold = lv.vth + d;
      }
      out = (high == (s > 0.0)) ? lv.vmax : 0.0;
    }
    out = std::clamp(out, 0.0, std::max(lv.vmax, 0.0));
  }

  const double thr = blk.Threshold != 0.0 ? blk.Threshold : lv.vth;
  out = SettleOutput(ctx, blk, lv, thr, in, in, out, old, ctx.Iteration >= 1);
  blk.Out = out;
  blk.En = driven ? 1.0 : 0.0;
  // A disabled output adds nothing to the matrix, but its value and settling state are still
  // updated.
  if (driven) StampOutput(ctx, out_node, out, lv.gout);
}

void StampLogicGateAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index, int n,
                      std::span<const GateGains> gates) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e) return;
  const int d = AcDesignator(*e);
  if (d < 0 || d >= static_cast<int>(gates.size())) return;
  const GateGains& g = gates[d];
  const bool inverter = e->SubLetter() == 'n';
  const int o = e->Nodes[inverter ? 1 : 2];
  if (o < 0 || o >= n) return;
  // The row becomes sum Weight[i] v(pin i) - Divisor v(o) = 0, so v(o) = sum Weight[i] v(pin i) /
  // Divisor.
  ClearAcRow(re, im, o, n);
  re[o][o] -= g.Divisor;
  for (int i = 0; i < (inverter ? 1 : kPartTerminalSlots); ++i) {
    const int pin = e->Nodes[i];
    if (i == 2 || pin < 0 || pin >= n) continue;
    re[o][pin] += g.Weight[i];
  }
}

}  // namespace zb
