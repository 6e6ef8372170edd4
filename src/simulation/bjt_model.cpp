#include "simulation/bjt_model.h"

#include <algorithm>
#include <cmath>

#include "simulation/device_models.h"
#include "simulation/diode_model.h"
#include "simulation/element_dispatch.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

double PositiveOr(double value, double fallback) { return value > 0.0 ? value : fallback; }

// Element state slots of the transistor: the slopes of the Early current
// over the base-emitter and the base-collector voltage in the last stamp.
constexpr int kEarlySlopeF = 0;
constexpr int kEarlySlopeR = 1;

// Below this current a junction counts as off: when it is limited, and for
// the Early current's slopes in saturation.
constexpr double kJunctionOnCurrent = 1e-7;

// A fall of less than this share of nVt is taken as it stands: the voltage
// of its predicted current lies within a thousandth of nVt of it, not worth
// a logarithm.
constexpr double kSmallFall = 0.05;

struct Junction {
  double v_lim, g, ieq, current;
  double exp_v;  // exp(v_lim / n_vt), for the diffusion capacitance
  // How far the junction strays from the last linearisation: the voltage
  // that carries the new current against v (a limited rise), or the current
  // it carries at v against the predicted one, as a diode reports it.
  double change;
};

// One junction, limited as SPICE limits a junction: only a rise of more than
// 2 nVt that ends past the critical voltage is limited, where the
// exponential could overflow.
// - From at or above the critical voltage it takes a logarithmic step,
//   nVt ln(1 + rise / nVt) above the last point: the voltage that carries
//   the current the last linearisation predicts at v.
// - From an off junction (below kJunctionOnCurrent) it is taken at the
//   critical voltage (where SPICE starts a junction it expects to be on): a
//   junction switching on from its leakage then needs only a step or two
//   more, and a stage of a switching chain hands its change on sooner.
// - From a junction that already conducts, or one that `follows` the other
//   junction of its transistor (below), it takes SPICE's own step, at most
//   to the critical voltage: the logarithmic step, which for a conducting
//   junction lands near where it ends where the critical voltage would
//   overshoot by volts' worth of currents, or nVt ln(v / nVt) from zero or
//   reverse bias.
// A fall (of more than kSmallFall nVt) whose predicted current is still
// positive is taken at the voltage that carries that current: the linearisation's tangent lies
// under the exponential, so the solve's own fall stops short by about nVt an iteration where the
// junction is fed a current, and falls from there as far as the current asks at once. A voltage it
// undershoots comes back as a rise at most as far as the solve puts it, so the two cannot swing.
// Any other iterate, a fall past zero current among them, is taken as it stands: turning off cannot
// overflow, and a fall held back would keep a transistor that switches off conducting for as many
// iterations. The report is the current at v against the predicted one wherever the rise was not
// limited.
Junction LimitJunction(double v, double is, double n_vt, double v_crit, double v_old, double g_old,
                       double ieq_old, bool follows) {
  const double predicted = v * g_old - ieq_old;
  const bool limited = v > v_crit && v - v_old > 2.0 * n_vt;
  Junction j{};
  j.v_lim = v;
  if (limited) {
    const bool on = g_old * n_vt - is >= kJunctionOnCurrent;
    if (v_old >= v_crit) {
      j.v_lim = v_old + n_vt * std::log1p((v - v_old) / n_vt);
    } else if (on || follows) {
      j.v_lim = std::min(v_crit, v_old > 0.0 ? v_old + n_vt * std::log1p((v - v_old) / n_vt)
                                             : n_vt * std::log(v / n_vt));
    } else {
      j.v_lim = v_crit;
    }
  }
  double at_v = 0.0;  // the current at v, where the rise was not limited
  if (limited) {
    j.exp_v = std::exp(j.v_lim / n_vt);
    j.current = is * (j.exp_v - 1.0);
  } else {
    const double exp_at_v = std::exp(v / n_vt);
    at_v = is * (exp_at_v - 1.0);
    if (v < v_old - kSmallFall * n_vt && predicted > 0.0) {
      j.v_lim = n_vt * std::log1p(predicted / is);
      j.exp_v = 1.0 + predicted / is;
      j.current = predicted;
    } else {
      j.exp_v = exp_at_v;
      j.current = at_v;
    }
  }
  j.g = (is + j.current) / n_vt;
  j.ieq = j.v_lim * j.g - j.current;
  j.change = limited ? std::abs(j.v_lim - v) : JunctionChange(at_v, predicted, (is + at_v) / n_vt);
  return j;
}

// Whether a junction at v (after the clamp) rises past the critical voltage
// from below it, as LimitJunction would limit it.
bool RisesPastCritical(double v, double n_vt, double v_crit, double v_old) {
  return v > v_crit && v - v_old > 2.0 * n_vt && v_old < v_crit;
}

// The parameters of `model` at `thermal_voltage` (0 or less: 0.026 V).
BjtParams BjtParamsOf(const TransistorParamRecord& model, double thermal_voltage) {
  using q = TransistorParam;
  BjtParams p;
  p.polarity = model.word < 0 ? -1 : 1;
  p.IS = PositiveOr(model[q::IS], 1e-14);
  p.knee = model[q::KNEE];
  p.rolloff = model[q::ROLLOFF];
  p.BF = PositiveOr(model[q::BF], 180.0);
  p.NF = PositiveOr(model[q::NF], 1.0);
  p.VAF = model[q::VAF];
  p.BR = PositiveOr(model[q::BR], 4.0);
  p.NR = PositiveOr(model[q::NR], 1.0);
  p.VAR = model[q::VAR];
  p.CJE = model[q::CJE];
  p.CJC = model[q::CJC];
  p.CFIX = model[q::CFIX];
  p.VJE = PositiveOr(model[q::VJE], 0.75);
  p.VJC = PositiveOr(model[q::VJC], 0.75);
  p.MJE = model[q::MJE];
  p.MJC = model[q::MJC];
  p.FC = std::min(model[q::FC], kMaxDepletionCoefficient);
  p.TF = model[q::TF];
  p.TR = model[q::TR];

  const double vt = PositiveOr(thermal_voltage, kDefaultThermalVoltage);
  p.NFVt = p.NF * vt;
  p.NRVt = p.NR * vt;
  p.AlphaF = p.BF / (p.BF + 1.0);
  p.AlphaR = p.BR / (p.BR + 1.0);
  p.ISR = p.IS * p.AlphaF / p.AlphaR;
  p.VcritF = JunctionCriticalVoltage(p.NFVt, p.IS);
  p.VcritR = JunctionCriticalVoltage(p.NRVt, p.ISR);
  p.CollectorCapDivisor = std::pow(1.0 - p.FC, 1.0 + p.MJC);
  p.EmitterCapDivisor = std::pow(1.0 - p.FC, 1.0 + p.MJE);
  // With these bounds neither depletion branch can divide zero by zero or
  // multiply it by an infinity for any clamped junction voltage, so a zero
  // capacitance and transit time give exactly 0.
  auto no_cap = [&](double cj, double tt, double vj, double mj, double is) {
    return cj == 0.0 && tt == 0.0 && mj >= 0.0 && mj <= 1.0 && p.FC >= 0.0 && vj >= 1e-3 &&
           std::isfinite(vj) && std::isfinite(is);
  };
  p.NoCollectorCap = no_cap(p.CJC, p.TR, p.VJC, p.MJC, p.ISR);
  p.NoEmitterCap = no_cap(p.CJE, p.TF, p.VJE, p.MJE, p.IS);
  return p;
}

}  // namespace

void LinkBjtModel(BjtBlock& block, const TransistorParamRecord& model, double thermal_voltage) {
  block.Model = model;
  block.ThermalVoltage = thermal_voltage;
  block.Params = BjtParamsOf(model, thermal_voltage);
}

double JunctionCapacitance(double cj, double vj, double mj, double fc, double divisor, double tt,
                           double is, double n_vt, double v, double junction_exp) {
  double c;
  if (v > fc * vj || v == vj) {
    c = cj * (mj * v / vj + 1.0 - (1.0 + mj) * fc) / divisor;
  } else {
    c = cj / DepletionPower(1.0 - v / vj, mj);
  }
  if (tt != 0.0) c += tt / n_vt * is * std::min(junction_exp, kExp200);
  return c == 0.0 ? -1e-50 : c;
}

bool SetUpBjt(SetUpContext& ctx, int k) {
  LinkBjtModel(ctx.Table->Bjt[k], ctx.LinkModel(k, ctx.Models.Transistor), kDefaultThermalVoltage);
  return true;
}

int BjtKeptSpans(ElementTable& table, int k, KeptSpan* out) {
  BjtBlock& b = table.Bjt[k];
  auto& slots = table.State[k].Slot;
  out[0] = FieldSpan(b.VbeL, b.Go);
  out[1] = FieldSpan(slots[kEarlySlopeF], slots[kEarlySlopeR]);
  return 2;
}

void StampBjt(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  if (!NodesPresent(e, 3)) return;
  BjtBlock& blk = table.Bjt[k];
  double* st = table.State[k].Slot.data();
  const BjtParams& p = blk.Params;
  const double pol = p.polarity;
  const int nb = e.Nodes[0];
  const int nc = e.Nodes[1];
  const int ne = e.Nodes[2];
  const double* x = ctx.LastIterate;

  const double n_f = p.NFVt;
  const double n_r = p.NRVt;
  const double alpha_f0 = p.AlphaF;
  const double alpha_r0 = p.AlphaR;
  const double isr = p.ISR;

  blk.Vce = pol * (x[nc] - x[ne]);

  const double vbe_raw = pol * (x[nb] - x[ne]);
  const double vbc_raw = pol * (x[nb] - x[nc]);
  const double vbe = std::min(vbe_raw, 3.0 * p.NF);
  const double vbc = std::min(vbc_raw, 3.0 * p.NR);
  // The Early current the last stamp predicts here.
  const double early_predicted =
      blk.Go * blk.Vce + st[kEarlySlopeF] * (vbe - blk.VbeL) + st[kEarlySlopeR] * (vbc - blk.VbcL);

  // Both junctions rising past their critical voltages from below in one
  // solve: the lower one follows. Its rise is the base's, not the
  // collector's (or, drawn reversed, the emitter's): in this solve that
  // terminal has not yet felt the current of a transistor that is only
  // switching on, and taking both at the critical voltage would put it at
  // once deep into saturation, with the next stage's base left as it was.
  const bool both = RisesPastCritical(vbe, n_f, p.VcritF, blk.VbeL) &&
                    RisesPastCritical(vbc, n_r, p.VcritR, blk.VbcL);
  const Junction be =
      LimitJunction(vbe, p.IS, n_f, p.VcritF, blk.VbeL, blk.GF, blk.IeqF, both && vbe < vbc);
  ctx.ReportChange(be.change);
  blk.VbeL = be.v_lim;
  blk.GF = be.g;
  blk.IeqF = be.ieq;

  const Junction bc =
      LimitJunction(vbc, isr, n_r, p.VcritR, blk.VbcL, blk.GR, blk.IeqR, both && vbc <= vbe);
  ctx.ReportChange(bc.change);
  blk.VbcL = bc.v_lim;
  blk.GR = bc.g;
  blk.IeqR = bc.ieq;

  const double i_f = be.current;
  const double i_r = bc.current;

  // Beta falls above the knee current, and below it by the roll-off exponent.
  double alpha_f = alpha_f0;
  double alpha_r = alpha_r0;
  double bf_eff = p.BF;
  if (p.knee > 0.0) {
    const double it = std::abs(alpha_f0 * i_f - i_r);
    const double ratio = it / p.knee;
    bf_eff = p.BF / (ratio + 1.0);
    double br_eff = p.BR / (ratio + 1.0);
    if (it < p.knee) {
      const double f = it == 0.0 ? 0.1 : std::max(std::pow(ratio, p.rolloff), 0.1);
      bf_eff *= f;
      br_eff *= f;
    }
    alpha_f = bf_eff / (bf_eff + 1.0);
    alpha_r = br_eff / (br_eff + 1.0);
  }

  // Early effect: a current Vce g0 from collector to emitter, g0 the
  // conductance of the junction currents, |alphaF IF / VAF| + |alphaR IR /
  // VAR|. It is linearised with the junctions, as one Newton step about the
  // junction voltages the junctions were taken at (Vce their difference, so
  // a limited junction does not meet a collector the solve threw far off):
  // g0 between collector and emitter, and the current's slopes over the two
  // junction voltages, Vce times g0's, as transconductances. The solve then
  // foresees how the current follows the junctions; with g0 alone it would
  // be iterated to its own fixed point, a share of the gain at a time, and
  // where a follower's feedback turns it back at every iteration, slowly.
  // Outside saturation (below) it is no value of its own iterated apart from
  // the junctions, so it can swing no more than they do. How far the current lies from what the
  // last stamp predicted here is reported as the junctions report theirs: in amperes, and over the
  // conductance of the junction that carries it once that passes 1 S (at the currents of a base
  // held far past conduction, rounding alone would pass any tolerance in amperes).
  double g0 = 0.0, slope_f = 0.0, slope_r = 0.0;
  if (p.VAF != 0.0) {
    const double t = alpha_f * i_f / p.VAF;
    g0 += std::abs(t);
    slope_f = (t < 0.0 ? -1.0 : 1.0) * alpha_f * be.g / p.VAF;
  }
  if (p.VAR != 0.0) {
    const double t = alpha_r * i_r / p.VAR;
    g0 += std::abs(t);
    slope_r = (t < 0.0 ? -1.0 : 1.0) * alpha_r * bc.g / p.VAR;
  }
  ctx.ReportChange(std::abs(g0 * blk.Vce - early_predicted) / std::max({be.g, bc.g, 1.0}));
  // Saturated (both junctions conducting), Vce is some tens of millivolts
  // and the slopes a share Vce / VA of the junction conductances: they carry
  // nothing the solve needs, and with a base held far past conduction
  // (junction conductances of 1e15 S and more) they would only add rounding
  // to a system that is ill-conditioned already.
  const bool saturated = i_f >= kJunctionOnCurrent && i_r >= kJunctionOnCurrent;
  const double vce_lin = be.v_lim - bc.v_lim;
  const double early_f = saturated ? 0.0 : vce_lin * slope_f;
  const double early_r = saturated ? 0.0 : vce_lin * slope_r;
  st[kEarlySlopeF] = early_f;
  st[kEarlySlopeR] = early_r;
  blk.Go = g0;
  ctx.AddConductance(nc, ne, g0);

  blk.CollectorEstimate = blk.Vce * blk.Go + (alpha_f * i_f - i_r);
  blk.BaseF = (1.0 - alpha_f) * i_f;
  blk.BaseR = (1.0 - alpha_r) * i_r;
  blk.AlphaF = alpha_f;
  blk.AlphaR = alpha_r;
  const double base = blk.BaseF + blk.BaseR;
  blk.Beta = (blk.CollectorEstimate == 0.0 || base == 0.0) ? bf_eff
                                                           : std::abs(blk.CollectorEstimate / base);

  ctx.PendingCaps[0] = p.NoCollectorCap
                           ? -1e-50
                           : JunctionCapacitance(p.CJC, p.VJC, p.MJC, p.FC, p.CollectorCapDivisor,
                                                 p.TR, isr, n_r, vbc_raw, bc.exp_v);
  ctx.PendingCaps[1] = p.NoEmitterCap
                           ? -1e-50
                           : JunctionCapacitance(p.CJE, p.VJE, p.MJE, p.FC, p.EmitterCapDivisor,
                                                 p.TF, p.IS, n_f, vbe_raw, be.exp_v);
  ctx.PendingCaps[2] = p.CFIX == 0.0 ? -1e-50 : p.CFIX;

  const double gf = be.g;
  const double gr = bc.g;
  double* const* G = ctx.G;
  G[nb][nb] += (1.0 - alpha_r) * gr + (1.0 - alpha_f) * gf;
  G[nc][nc] += gr;
  G[ne][ne] += gf;
  G[nb][ne] += (alpha_f - 1.0) * gf;
  G[ne][nb] += alpha_r * gr - gf;
  G[nb][nc] += (alpha_r - 1.0) * gr;
  G[nc][nb] += alpha_f * gf - gr;
  G[nc][ne] += -alpha_f * gf;
  G[ne][nc] += -alpha_r * gr;
  ctx.Rhs[nb] += pol * ((1.0 - alpha_r) * bc.ieq + (1.0 - alpha_f) * be.ieq);
  ctx.Rhs[nc] += pol * (alpha_f * be.ieq - bc.ieq);
  ctx.Rhs[ne] += pol * (alpha_r * bc.ieq - be.ieq);

  // The Early current's slopes: early_f (Vbe - VbeL) + early_r (Vbc - VbcL)
  // from collector to emitter.
  if (early_f == 0.0 && early_r == 0.0) return;
  G[nc][nb] += early_f + early_r;
  G[nc][ne] -= early_f;
  G[nc][nc] -= early_r;
  G[ne][nb] -= early_f + early_r;
  G[ne][ne] += early_f;
  G[ne][nc] += early_r;
  const double early_eq = pol * (early_f * be.v_lim + early_r * bc.v_lim);
  ctx.Rhs[nc] += early_eq;
  ctx.Rhs[ne] -= early_eq;
}

void StampBjtAc(AcPlane re, std::span<const ElementRecord> list, int index,
                std::span<const BjtSmallSignal> tables) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e || !AcNodesBelow(*e, 3, kMatrixSize)) return;
  const int d = AcDesignator(*e);
  if (d < 0 || d >= static_cast<int>(tables.size())) return;
  const BjtSmallSignal& s = tables[d];
  const int nb = e->Nodes[0];
  const int nc = e->Nodes[1];
  const int ne = e->Nodes[2];
  re[nb][nb] += (1.0 - s.AlphaF) * s.GF + (1.0 - s.AlphaR) * s.GR;
  re[nb][nc] += (s.AlphaR - 1.0) * s.GR;
  re[nb][ne] += (s.AlphaF - 1.0) * s.GF;
  re[nc][nb] += s.AlphaF * s.GF - s.GR;
  re[nc][nc] += s.GR;
  re[nc][ne] -= s.AlphaF * s.GF;
  re[ne][nb] += s.AlphaR * s.GR - s.GF;
  re[ne][nc] -= s.AlphaR * s.GR;
  re[ne][ne] += s.GF;
}

}  // namespace zb
