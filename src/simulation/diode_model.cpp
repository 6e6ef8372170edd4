#include "simulation/diode_model.h"

#include <algorithm>
#include <cmath>

#include "simulation/device_models.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

double PositiveOr(double value, double fallback) { return value > 0.0 ? value : fallback; }

}  // namespace

DiodeParams DiodeParams::From(const DiodeParamRecord& model) {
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
  return p;
}

double DiodeCapacitance(const DiodeParams& p, double n_vt, double v) {
  double c;
  if (v <= p.FC * p.VJ) {
    const double k = 1.0 - v / p.VJ;
    // With FC at 1 or above, v can pass VJ; a negative base would give NaN,
    // so everything from the pole on takes the pole's value.
    c = k <= 0.0 ? p.CJO * 1e6 : p.CJO / std::pow(k, p.M);
  } else {
    const double f = 1.0 - (1.0 + p.M) * p.FC + p.M * v / p.VJ;
    const double k = 1.0 - p.FC;
    c = k <= 0.0 ? f * p.CJO * 1e6 : f * p.CJO / std::pow(k, 1.0 + p.M);
  }
  const double u = std::min(v / n_vt, 200.0);
  c += p.TT * p.IS * std::exp(u) / n_vt;
  return c == 0.0 ? -1e-50 : c;
}

bool SetUpDiode(SetUpContext& ctx, int k) {
  DiodeBlock& b = ctx.Table->Diode[k];
  b.Model = ctx.LinkModel(k, ctx.Models.Diode);
  b.ThermalVoltage = kDefaultThermalVoltage;
  return true;
}

void StampDiode(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  if (!NodesPresent(e, 2)) return;
  DiodeBlock& blk = table.Diode[k];
  const DiodeParams p = DiodeParams::From(blk.Model);
  const int a = e.Nodes[0];
  const int b = e.Nodes[1];
  const double* x = ctx.LastIterate;
  const double n_vt = p.N * PositiveOr(blk.ThermalVoltage, kDefaultThermalVoltage);

  // Breakdown constants: the knee where the breakdown current takes over.
  const double ebv = -p.BV / n_vt;
  const double e_bv = ebv < -400.0 ? 0.0 : std::exp(ebv);
  double knee = -p.BV - n_vt * std::log((p.IS + e_bv) / p.IBV);
  knee = std::min(std::max(knee, -p.BV), 0.0);

  const double raw = x[a] - x[b];
  double v = raw;
  if (v > 0.0) {
    v = std::min(v, 3.0 * p.N);
  } else {
    v = std::max(v, -p.BV - 3.0);
  }
  double i0 = v * blk.Geq - blk.Ieq;

  double vd, g, ieq, change;
  if (v >= knee) {
    if (i0 <= -p.IS) i0 = -p.IS * 0.99999999999999;
    if (v >= 0.3 && i0 >= 0.0) {
      // Current-driven: the voltage that carries the predicted current.
      vd = n_vt * std::log(i0 / p.IS + 1.0);
      g = (p.IS + i0) / n_vt;
      ieq = vd * g - i0;
      change = std::abs(vd - v);
    } else {
      const bool clamped = v > 0.3 && i0 < 0.0;
      vd = clamped ? 0.3 : v;
      const double id = p.IS * (std::exp(vd / n_vt) - 1.0);
      g = (p.IS + id) / n_vt;
      ieq = vd * g - id;
      change = clamped ? 1.0 : std::abs(id - i0);
    }
  } else {
    const double xb = p.IBV * e_bv;
    if (xb <= i0) i0 = xb == 0.0 ? -1e-14 : xb * 0.99999999999999;
    if (v > -p.BV - 0.3 || i0 > 0.0) {
      const bool clamped = v < -p.BV - 0.3 && i0 > 0.0;
      vd = clamped ? -p.BV - 0.3 : v;
      const double ib = -p.IBV * (std::exp((-p.BV - vd) / n_vt) - e_bv);
      g = (xb - ib) / n_vt;
      ieq = vd * g - ib;
      change = clamped ? 1.0 : std::abs(ib - i0);
    } else {
      vd = -n_vt * (std::log(xb - i0) - std::log(p.IBV)) - p.BV;
      g = (xb - i0) / n_vt;
      ieq = vd * g - i0;
      change = std::abs(vd - v);
    }
  }
  ctx.ReportChange(change);
  blk.Vd = vd;
  blk.Geq = g;
  blk.Ieq = ieq;

  ctx.PendingCaps[0] = DiodeCapacitance(p, n_vt, raw);

  ctx.AddConductance(a, b, g);
  ctx.AddCurrent(a, b, ieq);
}

}  // namespace zb
