#include "simulation/math_part.h"

#include <algorithm>
#include <cmath>

#include "simulation/device_models.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

// Element state slots of the math blocks.
constexpr int kValueSlot = 0;
constexpr int kLastOutputSlot = 1;
constexpr int kBranchSlot = 2;
constexpr int kClockSlot = 3;
constexpr int kQuantSlot = ElementTable::kQuantStepSlot;
constexpr int kCodeMaxSlot = ElementTable::kCodeMaxSlot;
constexpr int kCodeMinSlot = ElementTable::kCodeMinSlot;
constexpr int kSampleFlagSlot = 7;

constexpr double kInputLeak = 1e-24;
constexpr double kMinMagnitude = 1e-8;

// The sampling master of a sampled block, or -1.
int MasterOf(const ElementRecord& e, const ElementTable& table) {
  const int m = e.Nodes[9];
  return m >= 0 && m < table.Count ? m : -1;
}

// Differentiator and integrator: the coefficient c of the input and the
// stored value in slot 0 (previous input or previous output).
double DiscreteCoefficient(StampContext& ctx, ElementTable& table, int k, int stored_node) {
  const ElementRecord& e = table.Records[k];
  double* st = table.State[k].Slot.data();
  const int master = MasterOf(e, table);
  const double ts = master >= 0 ? table.Records[master].Value : 0.0;
  if (ctx.IsDcPoint() || ts == 0.0) {
    st[kValueSlot] = ctx.PrevStep[stored_node];
    return ctx.IsDcPoint() ? 0.0 : ctx.H;
  }
  if (ctx.Iteration == 0) {
    if (st[kSampleFlagSlot] == 1.0) st[kValueSlot] = ctx.PrevStep[stored_node];
    st[kSampleFlagSlot] = table.State[master].Slot[kClockSlot] < ctx.H * 1e-10 ? 1.0 : 0.0;
  }
  return ts;
}

// Delay and sample-and-hold: the sampling rule. Output = slot 0.
void SampleDelay(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  double* st = table.State[k].Slot.data();
  const int in = e.Nodes[0];
  const bool hold = (e.Param & 1) != 0;
  const double* x = ctx.LastIterate;
  const double h = ctx.H;

  DelayRing* ring = nullptr;
  if (!hold && ctx.History != nullptr) {
    const int r = e.TableIndex(kDelayRingCount);
    if (r >= 0 && ctx.History->HasRing[r] && !ctx.History->Rings[r].empty()) {
      ring = &ctx.History->Rings[r];
    }
  }
  auto ring_slot = [&]() -> double& {
    const int pos = static_cast<int>(st[kCodeMinSlot]);
    if (ring != nullptr && pos >= 0 && pos < static_cast<int>(ring->size())) return (*ring)[pos];
    return st[kQuantSlot];
  };

  if (ctx.IsDcPoint()) {
    st[kValueSlot] = x[in];
    st[kClockSlot] = 0.0;
    st[kSampleFlagSlot] = 1.0;
    return;
  }
  const double tiny = h * 1e-10;
  if (ctx.Iteration == 0) {
    st[kSampleFlagSlot] = 0.0;
    if (st[kClockSlot] < tiny) {
      if (std::abs(st[kClockSlot]) < tiny) st[kClockSlot] = 0.0;
      st[kClockSlot] += e.Value;
      if (!hold) {
        st[kCodeMinSlot] += 1.0;
        if (st[kCodeMinSlot] >= st[kCodeMaxSlot]) st[kCodeMinSlot] = 0.0;
        st[kValueSlot] = ring_slot();
      }
      st[kSampleFlagSlot] = 1.0;
    }
    st[kClockSlot] -= h;
    if (std::abs(st[kClockSlot]) < tiny) st[kClockSlot] = 0.0;
  } else if (st[kSampleFlagSlot] == 1.0) {
    if (!hold) {
      ring_slot() = x[in];
    } else {
      st[kValueSlot] = Quantise(x[in], st[kQuantSlot], st[kCodeMinSlot], st[kCodeMaxSlot]);
    }
  }
}

}  // namespace

double Quantise(double s, double step, double code_min, double code_max) {
  if (step == 0.0) return s;
  double q = s < 0.0 ? std::ceil(s / step - 0.5) : std::floor(s / step + 0.5);
  q = std::max(std::min(q, code_max), code_min);
  return q * step;
}

void StampMathPart(StampContext& ctx, ElementTable& table, int k) {
  ElementRecord& e = table.Records[k];
  double* st = table.State[k].Slot.data();
  double* const* G = ctx.G;
  const double* x = ctx.LastIterate;
  const int j = ctx.Branch;
  const double quant = st[kQuantSlot];
  const char kind = e.SubLetter();
  int out = e.Nodes[2];
  const bool two_pin = kind == 'b' || kind == 'i' || kind == 'l' || kind == 'm';
  if (!NodesPresent(e, two_pin ? 2 : 3)) return;

  auto quantise = [&](double s) { return Quantise(s, quant, st[kCodeMinSlot], st[kCodeMaxSlot]); };
  // Every block but the differentiator drives its output as v(o) = row terms.
  auto drive_output = [&]() {
    G[j][out] += 1.0;
    G[out][j] -= 1.0;
  };

  switch (kind) {
    case 'd': {  // adder
      int inputs[3] = {e.Nodes[0], e.Nodes[1], e.Nodes[3]};
      const int count = e.Nodes[3] >= 0 ? 3 : 2;
      drive_output();
      double sum = 0.0;
      for (int i = 0; i < count; ++i) {
        G[inputs[i]][inputs[i]] += kInputLeak;
        sum += x[inputs[i]];
        if (quant == 0.0) G[j][inputs[i]] -= 1.0;
      }
      if (quant != 0.0) ctx.Rhs[j] += quantise(sum);
      break;
    }
    case 's': {  // subtractor
      const int a = e.Nodes[0];
      const int b = e.Nodes[1];
      G[a][a] += kInputLeak;
      G[b][b] -= kInputLeak;
      drive_output();
      G[j][a] -= 1.0;
      G[j][b] += 1.0;
      break;
    }
    case 'm': {  // multiplier: by a second input, or by the constant Value
      const int a = e.Nodes[0];
      double factor;
      if (e.Nodes[2] < 0) {
        factor = e.Value;
        out = e.Nodes[1];
      } else {
        factor = x[e.Nodes[1]];
      }
      drive_output();
      if (quant == 0.0) {
        G[j][a] -= factor;
      } else {
        st[kValueSlot] = quantise(x[a] * factor);
        if (x[a] != 0.0) G[j][a] -= st[kValueSlot] / x[a];
      }
      break;
    }
    case 'p': {  // power
      const double base = std::max(std::abs(x[e.Nodes[0]]), kMinMagnitude);
      drive_output();
      ctx.Rhs[j] += std::pow(base, x[e.Nodes[1]]);
      break;
    }
    case 'v': {  // divider
      const double divisor = x[e.Nodes[1]];
      double g = std::abs(divisor) >= kMinMagnitude ? 1.0 / divisor
                                                    : std::copysign(1.0 / kMinMagnitude, divisor);
      if (ctx.Iteration == 0) g = 0.0;
      drive_output();
      G[j][e.Nodes[0]] -= g;
      break;
    }
    case 'b': {  // differentiator: c v(o) = v(in) - slot 0
      const int in = e.Nodes[0];
      out = e.Nodes[1];
      const double c = DiscreteCoefficient(ctx, table, k, in);
      G[j][in] -= 1.0;
      G[j][out] += c;
      G[out][j] -= 1.0;
      ctx.Rhs[j] -= st[kValueSlot];
      break;
    }
    case 'i': {  // integrator: v(o) = slot 0 + c v(in)
      const int in = e.Nodes[0];
      out = e.Nodes[1];
      const double c = DiscreteCoefficient(ctx, table, k, out);
      drive_output();
      G[j][in] -= c;
      ctx.Rhs[j] += st[kValueSlot];
      break;
    }
    case 'l': {  // delay or sample-and-hold
      out = e.Nodes[1];
      SampleDelay(ctx, table, k);
      drive_output();
      ctx.Rhs[j] += st[kValueSlot];
      break;
    }
    default:
      return;
  }

  ctx.ReportChange(std::abs(st[kLastOutputSlot] - x[out]));
  st[kLastOutputSlot] = x[out];
  st[kBranchSlot] = j;
}

}  // namespace zb
