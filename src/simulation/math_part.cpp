#include "simulation/math_part.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "simulation/device_models.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

// Element state slots of the math blocks.
constexpr int kValueSlot = 0;
constexpr int kLastOutputSlot = 1;
constexpr int kBranchSlot = ElementTable::kMathBranchSlot;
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
  if (ctx.StepStart()) {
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
  const double h = ctx.WholeStepH();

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
  if (ctx.StepStart()) {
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

// A delay line longer than this is cut: the length comes from a part's text.
constexpr int kMaxDelayLength = 1 << 20;

// Value-text tokens of a part, read with the SI reader; `index` is 0-based.
class ValueTokens {
 public:
  explicit ValueTokens(std::string text) : text_(std::move(text)) {
    std::string_view view(text_);
    view = view.substr(0, view.find('\0'));
    // Value texts separate their tokens by blanks only.
    tokens_ = SplitTokens(view, " ");
  }
  bool Has(size_t index) const { return index < tokens_.size(); }
  double Si(size_t index) const { return ParseSiValue(tokens_[index]); }

 private:
  std::string text_;
  std::vector<std::string_view> tokens_;
};

// Quantisation of a math block or sample-and-hold: QuantStep holds 2^bits on
// entry and the step size on return; CodeMax and CodeMin become codes.
void ApplyQuantisation(double& quant, double& code_max, double& code_min) {
  if (quant == 0.0) return;
  const double levels = quant;
  const double step = (code_max - code_min) / levels;
  code_max = code_min == 0.0 ? levels - 1.0 : levels / 2.0 - 1.0;
  code_min = -(code_max + 1.0);
  quant = step;
}

double BitsToLevels(double bits) { return bits < 0.0 ? 0.0 : std::pow(2.0, bits); }

// Quantisation from the value text's tokens first (bits), first + 1 (upper)
// and first + 2 (lower limit) into the element's state row.
void SetUpQuantisation(ElementTable& table, int k, const ValueTokens& text, size_t first) {
  double quant = 0.0, code_max = 1.0, code_min = -1.0;
  if (text.Has(first)) quant = BitsToLevels(text.Si(first));
  if (text.Has(first + 1)) code_max = text.Si(first + 1);
  if (text.Has(first + 2)) code_min = -text.Si(first + 2);
  ApplyQuantisation(quant, code_max, code_min);
  double* st = table.State[k].Slot.data();
  st[kQuantSlot] = quant;
  st[kCodeMaxSlot] = code_max;
  st[kCodeMinSlot] = code_min;
}

// A delay's ring of `length` samples: taken over from the last build when
// the element existed there, refilled newest first when its length changed,
// else zeros. Its position goes to the state row.
void SetUpDelayRing(SetUpContext& ctx, int k, double length) {
  ElementRecord& e = ctx.Record(k);
  const int d = e.TableIndex(kDelayRingCount);
  const int len = static_cast<int>(length);
  double position = 0.0;
  if (d >= 0) {
    DelayRing& ring = ctx.History->Rings[d];
    SampledHistory* prev = ctx.PreviousHistory;
    bool& taken_over = (*ctx.RingsTakenOver)[d];
    const int prev_index = ctx.PreviousIndex;
    if (prev && prev->HasRing[d] && prev_index >= 0 && !taken_over) {
      DelayRing& old = prev->Rings[d];
      const int old_len = static_cast<int>(old.size());
      const double old_pos = ctx.Previous->State[prev_index].Slot[kCodeMinSlot];
      taken_over = true;
      if (len == old_len) {
        ring = std::move(old);
        position = old_pos;
      } else {
        ring.assign(len, 0.0);
        int p = static_cast<int>(old_pos);
        if (old_len > 0) {
          if (p < 0 || p >= old_len) p = 0;
          // Newest sample first into slot 0, then backwards through the old
          // ring into slots L-1, L-2 ... 1; the oldest repeats when the old
          // ring runs out.
          ring[0] = old[p];
          int walked = 1;
          int idx = p;
          for (int slot = len - 1; slot >= 1; --slot) {
            if (walked < old_len) {
              idx = idx == 0 ? old_len - 1 : idx - 1;
              ++walked;
            }
            ring[slot] = old[idx];
          }
        }
        old.clear();
        old.shrink_to_fit();
      }
      prev->HasRing[d] = false;
    } else {
      ring.assign(len, 0.0);
    }
    ctx.History->HasRing[d] = true;
  }
  double* st = ctx.Table->State[k].Slot.data();
  st[kQuantSlot] = 0.0;
  st[kCodeMaxSlot] = length;
  st[kCodeMinSlot] = position;
}

}  // namespace

bool SetUpMathPart(SetUpContext& ctx, int k) {
  const int part = ctx.Host->FindPartByName(ctx.Record(k).NameText());
  if (part < 0) return true;
  SetUpQuantisation(*ctx.Table, k, ValueTokens(ctx.Host->PartValueText(part)), 2);
  return true;
}

bool SetUpDelay(SetUpContext& ctx, int k) {
  ElementRecord& e = ctx.Record(k);
  EngineHost& host = *ctx.Host;
  const int part = host.FindPartByName(e.NameText());
  if (part < 0) return false;
  const ValueTokens text(host.PartValueText(part));
  // A frequency that is not positive samples at every step instead of
  // dividing by zero.
  const double period = e.Value > 0.0 ? 1.0 / e.Value : 0.0;
  e.Value = std::isfinite(period) ? period : 0.0;
  if (e.Param & 1) {
    SetUpQuantisation(*ctx.Table, k, text, 1);
  } else {
    double length = text.Has(1) ? text.Si(1) : 1.0;
    if (!(length >= 1.0)) length = 1.0;
    if (length > kMaxDelayLength) length = kMaxDelayLength;
    SetUpDelayRing(ctx, k, std::floor(length));
    if (ctx.Policy->DelayStartValue && ctx.FreshStart && text.Has(2)) {
      const int d = e.TableIndex(kDelayRingCount);
      if (d >= 0 && !ctx.History->Rings[d].empty()) ctx.History->Rings[d][0] = text.Si(2);
    }
  }
  if (ctx.Policy->DelaySetsSampleStep && (host.PartVariant(part) & 1)) ctx.SampleStep = e.Value;
  return true;
}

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

BlockCoefficients LinearizeMathBlock(const ElementRecord& e, double v0, double v1) {
  BlockCoefficients c;
  switch (e.SubLetter()) {
    case 'm':  // a v1, or a times the constant
      c.First = e.Nodes[2] < 0 ? e.Value : v1;
      c.Second = v0;
      break;
    case 'p': {  // max(|a|, 1e-8)^b
      const double base = std::abs(v0);
      if (base > kMinMagnitude) {
        c.First = std::copysign(v1 * std::pow(base, v1 - 1.0), v0);
        c.Second = std::pow(base, v1) * std::log(base);
      } else {  // the base is held at its floor
        c.Second = std::pow(kMinMagnitude, v1) * std::log(kMinMagnitude);
      }
      break;
    }
    case 'v':  // a / b
      if (std::abs(v1) >= kMinMagnitude) {
        c.First = 1.0 / v1;
        c.Second = -v0 / (v1 * v1);
      } else {  // the divisor is held at its floor
        c.First = v1 < 0.0 ? -1.0 / kMinMagnitude : 1.0 / kMinMagnitude;
      }
      break;
    default:
      break;
  }
  c.FirstCopy = c.First;
  c.SecondCopy = c.Second;
  return c;
}

void StampVirtualBlockAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index,
                         int n, std::span<const BlockCoefficients> blocks, double w) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e) return;
  const char kind = e->SubLetter();
  const auto& node = e->Nodes;
  const bool linearised = kind == 'm' || kind == 'p' || kind == 'v';
  // A multiplier by a constant has no third pin and drives its second.
  const bool output_at_1 =
      kind == 'b' || kind == 'i' || kind == 'l' || (kind == 'm' && node[2] < 0);
  const int o = output_at_1 ? node[1] : node[2];
  if (o < 0 || o >= n || !AcNodesBelow(*e, 2, n)) return;
  ClearAcRow(re, im, o, n);
  // Every entry is added: two pins of the block may share a net (a squarer's
  // inputs, an output fed back to an input).
  const int in0 = node[0];
  const int in1 = node[1];
  switch (kind) {
    case 'b':  // differentiator: v(o) = jw v(in)
      re[o][o] -= 1.0;
      im[o][in0] += w;
      break;
    case 'd':  // adder
      re[o][in0] += 1.0;
      re[o][in1] += 1.0;
      if (node[3] > 0 && node[3] < n) re[o][node[3]] += 1.0;
      re[o][o] -= 1.0;
      break;
    case 'i':  // integrator: w v(o) + j v(in) = 0, so v(o) = v(in) / jw
      re[o][o] += w;
      im[o][in0] += 1.0;
      break;
    case 'l':
      re[o][o] -= 1.0;
      if (e->Param & 1) {  // sample-and-hold: follows its input
        re[o][in0] += 1.0;
      } else {  // delay by T = value: e^{-jwT}
        const double phase = w * e->Value;
        const double s = -std::sin(phase);
        re[o][in0] += std::cos(phase);
        // sin(pi) is not exactly 0; a delay of half a period must read -1 + 0j.
        im[o][in0] += std::abs(s) < 1e-15 ? 0.0 : s;
      }
      break;
    case 's':  // subtractor
      re[o][in0] += 1.0;
      re[o][in1] -= 1.0;
      re[o][o] -= 1.0;
      break;
    default:
      if (!linearised) break;
      const int d = AcDesignator(*e);
      if (d < 0 || d >= static_cast<int>(blocks.size())) break;
      re[o][o] -= 1.0;
      re[o][in0] += blocks[d].First;
      if (!output_at_1) re[o][in1] += blocks[d].Second;
      break;
  }
}

}  // namespace zb
