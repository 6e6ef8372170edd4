#include "simulation/opamp_model.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

// Element state slots.
constexpr int kLag1 = 0;
constexpr int kLag2 = 1;
constexpr int kLag3 = 2;
constexpr int kBranchSlot = ElementTable::kBranchSlot;
constexpr int kInvGainSlot = 4;  // 1/(A P)
constexpr int kOffsetSlot = 5;   // C/(A P) + input offset voltage
constexpr int kPSlot = 6;
constexpr int kCSlot = 7;

// The junction of element j, when it is the input junction that the
// netlist writes `behind` lines after the op-amp with a name ending in
// `role` ('m' for the inverting input, 'p' for the other).
DiodeBlock* InputJunction(ElementTable& table, int k, int behind, char role) {
  const int j = k + behind;
  if (j >= table.Count) return nullptr;
  const ElementRecord& e = table.Records[j];
  const std::string_view name = e.NameText();
  return e.Letter() == 'd' && !name.empty() && name.back() == role ? &table.Diode[j] : nullptr;
}

// Input bias currents, applied at the auxiliary element behind the op-amp.
void StampInputBias(StampContext& ctx, ElementTable& table, int k, const OpAmpParamRecord& m,
                    const OpAmpBlock& blk) {
  // A JFET input's junctions carry the model's bias currents as their
  // saturation currents (IB -+ IOS / 2), held in reverse by the network
  // below: the conductance across a junction would add a current the model
  // does not have, 15 pA at the 15 V of reverse bias of a +-15 V supply,
  // half the 30 pA of a common JFET input. The op-amp holds each input to
  // its mid-supply by kOpAmpInputHold instead, so that an input nothing else
  // reaches still has a settled point (its junction's leakage takes it to
  // the negative rail). A bipolar input's junctions are forward biased,
  // where the conductance carries a millionth of their current; they keep
  // it.
  const bool jfet_input = m.word == 1;
  for (DiodeBlock* junction : {InputJunction(table, k, 1, 'm'), InputJunction(table, k, 2, 'p')}) {
    if (junction) junction->Conductance = jfet_input ? 0.0 : kJunctionMinConductance;
  }
  const double ib = m[OpAmpParam::IB];
  if (ib == 0.0 || k + 1 >= table.Count) return;
  const double ios = m[OpAmpParam::IOS];
  const double head_neg = m[OpAmpParam::HEAD_NEG];
  const ElementRecord& e = table.Records[k];
  ElementRecord& e1 = table.Records[k + 1];
  double d = std::abs(blk.Vmid - blk.Vmin + head_neg);
  if (d == 0.0) d = 10.0;
  const int n = e1.Nodes[0] == e.Nodes[0] ? e1.Nodes[1] : e1.Nodes[0];
  if (n < 0) return;
  switch (m.word) {
    case 0: {
      if (e1.Value <= 0.0) return;  // no input element to size the bias network by
      const double l = std::log(std::abs(ib - 0.5 * ios) / (e1.Value * 1e-13) + 1.0);
      const double den1 = 1.0 - 0.026 * l / d;
      const double den2 = d - 0.026 * l;
      if (den1 == 0.0 || den2 == 0.0) return;
      const double g = std::abs(2.0 * ib) / den2;
      ctx.Rhs[n] -= 2.0 * ib / den1;
      ctx.G[n][n] += g;
      ctx.Rhs[n] += blk.Vmid * g;
      break;
    }
    case 1:
    case 2: {
      ctx.Rhs[n] -= ib < 0.0 ? -0.001 : 0.001;
      ctx.G[n][n] += 0.001 / d;
      ctx.Rhs[n] += blk.Vmid * 0.001 / d;
      if (jfet_input && InputJunction(table, k, 1, 'm')) {
        for (const int input : {e.Nodes[0], e.Nodes[1]}) {
          ctx.G[input][input] += kOpAmpInputHold;
          ctx.Rhs[input] += blk.Vmid * kOpAmpInputHold;
        }
      }
      if (m.word == 2) {
        e1.Value = std::abs(ib - 0.5 * ios) / d;
        if (k + 2 < table.Count) table.Records[k + 2].Value = std::abs(0.5 * ios + ib) / d;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool SetUpOpAmp(SetUpContext& ctx, int k) {
  constexpr double kPi = 3.14159265358979323846;
  ElementRecord& e = ctx.Record(k);
  OpAmpBlock& b = ctx.Table->OpAmp[k];
  b.Model = ctx.LinkModel(k, ctx.Models.OpAmp);
  b.SupplyVoltage = ctx.Host->OpAmpSupplyVoltage(e.NameText());
  // Each pole is a lag of a fixed capacitance behind a resistance; a
  // frequency that is not positive gives none.
  const double caps[3] = {1e-9, 1e-11, 1e-12};
  const OpAmpParam freqs[3] = {OpAmpParam::BW, OpAmpParam::F2, OpAmpParam::F3};
  double* poles[3] = {&b.PoleR1, &b.PoleR2, &b.PoleR3};
  for (int i = 0; i < 3; ++i) {
    const double f = b.Model[freqs[i]];
    *poles[i] = f > 0.0 ? 1.0 / (2.0 * kPi * f * caps[i]) : 0.0;
  }
  if (!(e.Value > 0.0)) e.Value = 10000.0;
  return true;
}

int OpAmpKeptSpans(ElementTable& table, int k, KeptSpan* out) {
  OpAmpBlock& b = table.OpAmp[k];
  auto& slots = table.State[k].Slot;
  out[0] = FieldSpan(slots.front(), slots.back());
  out[1] = FieldSpan(b.LastOutput, b.Counter);
  return 2;
}

void StampOpAmp(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  if (!NodesPresent(e, 3)) return;
  OpAmpBlock& blk = table.OpAmp[k];
  double* st = table.State[k].Slot.data();
  const OpAmpParamRecord& m = blk.Model;
  const double* x = ctx.LastIterate;
  const double* prev = ctx.PrevStep;
  const int n_inv = e.Nodes[0];
  const int n_non = e.Nodes[1];
  const int out = e.Nodes[2];
  const int j = ctx.Branch;
  const double h = ctx.H;
  const double head_pos = m[OpAmpParam::HEAD_POS];
  const double head_neg = m[OpAmpParam::HEAD_NEG];
  const double vos = m[OpAmpParam::VOS];
  const double sr = m[OpAmpParam::SR];
  const double gain = m[OpAmpParam::GAIN] > 0.0 ? m[OpAmpParam::GAIN] : kDefaultOpAmpGain;

  // 1. Rails.
  // Without both supply pins (-5, or a pin missing from the line) the op-amp
  // runs on its own rails.
  const bool own_rails = e.Letter() == 'b' || e.Nodes[3] < 0 || e.Nodes[4] < 0;
  if (own_rails) {
    blk.Vmid = 0.0;
    blk.Vmax = blk.SupplyVoltage - head_pos;
    blk.Vmin = -blk.SupplyVoltage + head_neg;
    if (blk.Vmax - blk.Vmin <= 0.0) blk.Vmax = blk.Vmin = blk.Vmid;
  } else {
    const int np = e.Nodes[3];
    const int nn = e.Nodes[4];
    const double span = x[np] - x[nn];
    blk.Vmid = span * 0.5 + x[nn];
    if (span <= head_pos + head_neg) {
      blk.Vmax = blk.Vmin = blk.Vmid;
    } else {
      blk.Vmax = x[np] - head_pos;
      blk.Vmin = x[nn] + head_neg;
    }
    ctx.AddConductance(np, nn, kOpAmpSupplyConductance);
  }

  // 2. Input bias network.
  StampInputBias(ctx, table, k, m, blk);

  // 3.
  st[kBranchSlot] = j;

  double vmax = blk.Vmax;
  double vmin = blk.Vmin;
  bool linear = false;
  double target = 0.0;
  if (ctx.Iteration == 0) {
    // 4. Advance the lag chain to the accepted output and set this step's law
    // out = P u + C.
    blk.Counter = 0;
    const double t1 = blk.PoleR1 * 1e-9;
    const double t2 = blk.PoleR2 * 1e-11;
    const double t3 = blk.PoleR3 * 1e-12;
    const double a1 = h / (t1 + h);
    const double a2 = h / (t2 + h);
    const double a3 = h / (t3 + h);
    const double po = prev[out];
    if (blk.LastH == h || blk.LastH != kDcStep) {
      const double y2 = ((a3 - 1.0) * st[kLag3] + po) / a3;
      st[kLag1] = ((a2 - 1.0) * st[kLag2] + y2) / a2;
      st[kLag2] = y2;
      st[kLag3] = po;
    } else {
      st[kLag1] = st[kLag2] = st[kLag3] = po;
    }
    blk.LastH = h;
    const double p_gain = a1 * a2 * a3;
    const double c =
        (st[kLag2] - st[kLag3]) * a3 + ((1.0 - a1) * st[kLag1] - st[kLag2]) * a2 * a3 + st[kLag3];
    st[kPSlot] = p_gain;
    st[kCSlot] = c;
    st[kInvGainSlot] = 1.0 / (gain * p_gain);
    st[kOffsetSlot] = c * st[kInvGainSlot] + vos;
    target = po;
  } else {
    // 5. Target rule.
    const double po = prev[out];
    if (sr > 0.0) {
      vmax = std::min(vmax, po + h * 1e6 * sr);
      vmin = std::max(vmin, po - h * 1e6 * sr);
    }
    blk.ApproachStep = std::min(std::abs((vmax - vmin) * 0.005), 0.02);
    if (vmax - vmin <= 0.0) {
      target = blk.Vmid;
    } else {
      const double u = gain * (x[n_non] - x[n_inv] + vos) + blk.Vmid;
      const double q = u * st[kPSlot] + st[kCSlot];
      const double xo = x[out];
      if (std::abs(xo - po) <= std::abs(q - po) - 1e-8) {
        if (u > xo) {
          if (blk.Counter > 0 && std::abs(blk.LastU) > 1.5 * std::abs(u)) blk.Counter = 0;
          if (blk.Counter < 0) {
            blk.Counter = 0;
            linear = true;
          } else {
            ++blk.Counter;
            target = std::max(xo, vmin) + blk.Counter * blk.ApproachStep;
          }
        } else if (u < xo) {
          if (blk.Counter < 0 && std::abs(blk.LastU) > 1.5 * std::abs(u)) blk.Counter = 0;
          if (blk.Counter > 0) {
            blk.Counter = 0;
            linear = true;
          } else {
            --blk.Counter;
            target = std::min(xo, vmax) + blk.Counter * blk.ApproachStep;
          }
        } else {
          blk.Counter = 0;
          linear = true;
        }
      } else {
        blk.Counter = 0;
        linear = true;
      }
      blk.LastU = u;
    }
  }

  double* const* G = ctx.G;
  if (linear) {
    // 6. Linear law, or the output pinned just inside a rail it reached.
    const double xo = x[out];
    if (xo >= vmax || xo <= vmin) {
      G[j][out] += 1.0;
      ctx.Rhs[j] += xo < vmax ? vmin + 1e-6 : vmax - 1e-6;
    } else {
      G[j][n_inv] += 1.0;
      G[j][n_non] -= 1.0;
      G[j][out] += st[kInvGainSlot];
      ctx.Rhs[j] += blk.Vmid / gain + st[kOffsetSlot];
    }
    G[out][j] -= 1.0;
  } else {
    // 7. Target law: the output is a source of value `target` against ground.
    target = std::clamp(target, std::min(vmin, vmax), vmax);
    G[0][j] += 1.0;
    G[j][out] += 1.0;
    G[out][j] -= 1.0;
    G[j][0] -= 1.0;
    ctx.Rhs[j] += target;
  }

  // 8. The report is the output's move in the last solve, so the move of the
  // coming one is the early end's to see.
  ctx.ReportChange(std::abs(blk.LastOutput - x[out]));
  ctx.WatchOutput(out);
  blk.LastOutput = x[out];
}

void StampOpAmpAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index, int n,
                  double l, double m) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e || !AcNodesBelow(*e, 3, n)) return;
  const int o = e->Nodes[2];
  ClearAcRow(re, im, o, n);
  // Added, not set: a follower's output is its own inverting input.
  re[o][o] -= l * e->Value;
  im[o][o] -= m * e->Value;
  re[o][e->Nodes[1]] += 1.0;
  re[o][e->Nodes[0]] -= 1.0;
}

OpAmpPoles OpAmpPoleDenominator(const OpAmpParamRecord& record, double f) {
  auto ratio = [f](double pole) { return pole > 0.0 ? f / pole : 0.0; };
  const double i = ratio(record[OpAmpParam::BW]);
  const double j = ratio(record[OpAmpParam::F2]);
  const double k = ratio(record[OpAmpParam::F3]);
  return {1.0 - i * j - i * k - j * k, i + j + k - i * j * k};
}

}  // namespace zb
