#include "simulation/diode_model.h"

#include <algorithm>
#include <cmath>

#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

double PositiveOr(double value, double fallback) { return value > 0.0 ? value : fallback; }

constexpr double kNegligibleJunctionSlope = 1e-3 * kJunctionMinConductance;

// exp(x) as the junction current and its diffusion capacitance use it,
// without the exponential where the result is known: 1 at no voltage (a
// junction whose two ends share a node), and, unless the diffusion
// capacitance needs the value itself, 0 far in reverse, where exp(x) - 1
// rounds to -1 (below exp(-37.4)) and the current and its conductance come
// out the same to the bit.
double JunctionExp(double x, bool value_needed) {
  if (x == 0.0) return 1.0;
  if (x < -38.0 && !value_needed) return 0.0;
  return std::exp(x);
}

// The parameters of `model` at `thermal_voltage` (0 or less: 0.026 V).
DiodeParams DiodeParamsOf(const DiodeParamRecord& model, double thermal_voltage) {
  using q = DiodeParam;
  DiodeParams p;
  p.IS = PositiveOr(model[q::IS], kDefaultDiodeIS);
  p.N = PositiveOr(model[q::N], kDefaultDiodeN);
  p.CJO = model[q::CJO];
  p.VJ = PositiveOr(model[q::VJ], kDefaultDiodeVJ);
  p.M = model[q::M];
  p.FC = model[q::FC];
  p.TT = model[q::TT];
  p.BV = model[q::BV];
  p.IBV = PositiveOr(model[q::IBV], kDefaultDiodeIBV);
  p.NVt = p.N * PositiveOr(thermal_voltage, kDefaultThermalVoltage);

  // Breakdown constants: the knee where the breakdown current takes over.
  const double ebv = -p.BV / p.NVt;
  p.EBv = ebv < -400.0 ? 0.0 : std::exp(ebv);
  p.Knee = -p.BV - p.NVt * std::log((p.IS + p.EBv) / p.IBV);
  p.Knee = std::min(std::max(p.Knee, -p.BV), 0.0);
  p.LogIBV = std::log(p.IBV);
  p.VCrit = JunctionCriticalVoltage(p.NVt, p.IS);
  p.BreakdownVCrit = -p.BV - JunctionCriticalVoltage(p.NVt, p.IBV);

  if (1.0 - p.FC > 0.0) p.ForwardCapDivisor = std::pow(1.0 - p.FC, 1.0 + p.M);
  // With these bounds neither depletion branch can divide zero by zero or
  // multiply it by an infinity for any clamped junction voltage, so a zero
  // CJO and TT give exactly 0.
  p.NoCapacitance = p.CJO == 0.0 && p.TT == 0.0 && p.M >= 0.0 && p.M <= 1.0 && p.FC >= 0.0 &&
                    p.FC < 1.0 && p.VJ >= 1e-3 && std::isfinite(p.VJ) && std::isfinite(p.IS);
  return p;
}

}  // namespace

void LinkDiodeModel(DiodeBlock& block, const DiodeParamRecord& model, double thermal_voltage) {
  block.Model = model;
  block.ThermalVoltage = thermal_voltage;
  block.Params = DiodeParamsOf(model, thermal_voltage);
}

double DepletionPower(double k, double m) {
  // The common grading coefficient of one half needs no power.
  return m == 0.5 ? std::sqrt(k) : std::pow(k, m);
}

double DiodeCapacitance(const DiodeParams& p, double v, double junction_exp) {
  if (p.NoCapacitance) return -1e-50;
  double c;
  if (v <= p.FC * p.VJ) {
    const double k = 1.0 - v / p.VJ;
    // With FC at 1 or above, v can pass VJ; a negative base would give NaN,
    // so everything from the pole on takes the pole's value.
    c = k <= 0.0 ? p.CJO * 1e6 : p.CJO / DepletionPower(k, p.M);
  } else {
    const double f = 1.0 - (1.0 + p.M) * p.FC + p.M * v / p.VJ;
    c = 1.0 - p.FC <= 0.0 ? f * p.CJO * 1e6 : f * p.CJO / p.ForwardCapDivisor;
  }
  if (p.TT != 0.0) c += p.TT * p.IS * std::min(junction_exp, kExp200) / p.NVt;
  return c == 0.0 ? -1e-50 : c;
}

bool SetUpDiode(SetUpContext& ctx, int k) {
  LinkDiodeModel(ctx.Table->Diode[k], ctx.LinkModel(k, ctx.Models.Diode), kDefaultThermalVoltage);
  return true;
}

int DiodeKeptSpans(ElementTable& table, int k, KeptSpan* out) {
  DiodeBlock& b = table.Diode[k];
  out[0] = FieldSpan(b.Vd, b.Geq);
  return 1;
}

void StampDiode(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  if (!NodesPresent(e, 2)) return;
  DiodeBlock& blk = table.Diode[k];
  const DiodeParams& p = blk.Params;
  const int a = e.Nodes[0];
  const int b = e.Nodes[1];
  const double* x = ctx.LastIterate;
  const double n_vt = p.NVt;
  const double e_bv = p.EBv;
  const double knee = p.Knee;

  const double raw = x[a] - x[b];
  double v = raw;
  if (v > 0.0) {
    v = std::min(v, 3.0 * p.N);
  } else {
    v = std::max(v, -p.BV - 3.0);
  }
  double i0 = v * blk.Geq - blk.Ieq;

  // The junction is taken at vd, where it carries `current` with the
  // conductance g. exp(vd / nVt), which the diffusion capacitance uses
  // again.
  double vd, g, current, change, junction_exp;
  if (v >= knee) {
    if (i0 <= -p.IS) i0 = -p.IS * 0.99999999999999;
    // As SPICE limits a junction, only a rise of more than 2 nVt that ends
    // past the critical voltage is current-driven (its exponential could
    // overflow): the voltage that carries the current the last
    // linearisation predicts, nVt ln(1 + step / nVt) on from the last
    // point, so a junction held by a source climbs to it and then is taken
    // there. Any other iterate, a fall among them, is taken as it stands,
    // the quickest way in.
    const bool limited = v > p.VCrit && v - blk.Vd > 2.0 * n_vt;
    if (limited && i0 >= 0.0) {
      junction_exp = i0 / p.IS + 1.0;
      vd = n_vt * std::log(junction_exp);
      current = i0;
      g = (p.IS + i0) / n_vt;
      change = std::abs(vd - v);
    } else {
      // A rise predicted to carry no current came from the far side of
      // the junction: it starts again from 0.3 V.
      const bool clamped = limited && v > 0.3;
      vd = clamped ? 0.3 : v;
      junction_exp = JunctionExp(vd / n_vt, p.TT != 0.0);
      current = p.IS * (junction_exp - 1.0);
      g = (p.IS + current) / n_vt;
      change = clamped ? 1.0 : JunctionChange(current, i0, g);
    }
  } else {
    // Breakdown: the same limit mirrored about -BV, on a fall into it.
    const double xb = p.IBV * e_bv;
    if (xb <= i0) i0 = xb == 0.0 ? -1e-14 : xb * 0.99999999999999;
    const bool limited = v < p.BreakdownVCrit && blk.Vd - v > 2.0 * n_vt;
    if (limited && i0 <= 0.0) {
      vd = -n_vt * (std::log(xb - i0) - p.LogIBV) - p.BV;
      junction_exp = e_bv * p.IBV / (xb - i0);
      current = i0;
      g = (xb - i0) / n_vt;
      change = std::abs(vd - v);
    } else {
      // A fall predicted to carry forward current came from the far side
      // of the junction: it starts again from BV + 0.3 V reverse.
      const bool clamped = limited && v < -p.BV - 0.3;
      vd = clamped ? -p.BV - 0.3 : v;
      const double breakdown_exp = std::exp((-p.BV - vd) / n_vt);
      junction_exp = e_bv == 0.0 ? 0.0 : e_bv / breakdown_exp;
      current = -p.IBV * (breakdown_exp - e_bv);
      g = (xb - current) / n_vt;
      change = clamped ? 1.0 : JunctionChange(current, i0, g);
    }
  }
  ctx.ReportChange(change);
  const double ieq = vd * g - current;
  blk.Vd = vd;
  blk.Geq = g;
  blk.Ieq = ieq;

  ctx.PendingCaps[0] = DiodeCapacitance(p, raw, junction_exp);

  // The junction's companion, and beside it a real conductance across the
  // junction (SPICE's gmin, kJunctionMinConductance, or none across an
  // op-amp's JFET input, see StampOpAmp). The block keeps the junction's
  // own line, which the
  // next prediction and the model dialogs' characteristics take; a reading
  // of the part in a circuit adds the conductance. A slope below a
  // thousandth of that conductance is left out of the matrix (the line
  // still passes through the junction's current at vd): it would lengthen
  // no step by more than a thousandth, and without it the matrix of a
  // circuit whose junctions are off repeats from iteration to iteration,
  // so the solver reuses its factors.
  const double slope = g < kNegligibleJunctionSlope ? 0.0 : g;
  ctx.AddConductance(a, b, slope + blk.Conductance);
  ctx.AddCurrent(a, b, vd * slope - current);
}

void StampDiodeAc(AcPlane re, std::span<const ElementRecord> list, int index) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e || !AcNodesBelow(*e, 2, kMatrixSize)) return;
  AddAcConductance(re, e->Nodes[0], e->Nodes[1], e->Value + kJunctionMinConductance);
}

}  // namespace zb
