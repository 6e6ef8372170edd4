#include "simulation/fet_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

constexpr double kOffConductance = 1e-9;

// SPICE's limiting of a FET's controlling gate voltage between iterations
// (relative to the threshold vt): an off gate reaches at most 0.5 V above
// threshold in one step; a gate in the middle region stays within -0.5 V
// and +4 V of the threshold; far above it, it moves up by at most twice its
// overdrive plus 2 V and down by its overdrive plus 1 V, and not below
// 2 V above threshold.
double LimitFetGate(double v_new, double v_old, double vt) {
  const double up = std::abs(2.0 * (v_old - vt)) + 2.0;
  const double down = std::abs(v_old - vt) + 1.0;
  const double high = vt + 3.5;
  const double delta = v_new - v_old;
  if (v_old >= vt) {
    if (v_old >= high) {
      if (delta > 0.0) return delta >= up ? v_old + up : v_new;
      if (v_new >= high) return -delta > down ? v_old - down : v_new;
      return std::max(v_new, vt + 2.0);
    }
    return delta <= 0.0 ? std::max(v_new, vt - 0.5) : std::min(v_new, vt + 4.0);
  }
  if (delta <= 0.0) return -delta > up ? v_old - up : v_new;
  if (v_new > vt + 0.5) return vt + 0.5;
  return delta > down ? v_old + down : v_new;
}

// SPICE's limiting of the drain-source voltage (taken positive): below 3.5 V
// it rises to at most 4 V and falls to no less than -0.5 V in one step; above,
// it rises to at most three times itself plus 2 V and does not fall below
// 2 V at once.
double LimitFetDrain(double v_new, double v_old) {
  if (v_old >= 3.5) {
    if (v_new > v_old) return std::min(v_new, 3.0 * v_old + 2.0);
    return v_new < 3.5 ? std::max(v_new, 2.0) : v_new;
  }
  return v_new > v_old ? std::min(v_new, 4.0) : std::max(v_new, -0.5);
}

struct Side {
  double gm = 0.0, id = 0.0, gds = 0.0, gds_v = 0.0;
};

// The transconductance of one side of the square law at overdrive ov and
// |Vds| v, scaled by f.
double SquareLawGm(double beta, double lambda, double ov, double v, double f) {
  if (ov <= 0.0) return 0.0;
  return 2.0 * beta * (lambda * v + 1.0) * ov * f;
}

// One side of the square law at overdrive ov and |Vds| v, scaled by f.
Side SquareLaw(double beta, double lambda, double ov, double v, double f) {
  Side s;
  if (ov <= 0.0) return s;
  s.gm = SquareLawGm(beta, lambda, ov, v, f);
  if (v <= ov) {
    s.id = (2.0 * ov - v) * (lambda * v + 1.0) * beta * v;
    s.gds = beta * (2.0 * ov - 2.0 * v + 4.0 * lambda * ov * v - 3.0 * lambda * v * v);
  } else {
    s.id = (lambda * v + 1.0) * beta * ov * ov;
    s.gds = beta * lambda * ov * ov;
  }
  s.id *= f;
  s.gds *= f;
  s.gds_v = s.gds * v;
  return s;
}

bool IsResistorEndingIn(const ElementRecord& e, char last) {
  if (e.Letter() != 'r') return false;
  const std::string_view name = e.NameText();
  return !name.empty() && name.back() == last;
}

}  // namespace

FetModel FetModel::From(const JfetParamRecord& record) {
  FetModel m;
  m.Polarity = record.word;
  m.Beta = record[JfetParam::BETA];
  m.Vto = record[JfetParam::VTO];
  m.Lambda = record[JfetParam::LAMBDA];
  return m;
}

FetModel FetModel::From(const MosfetParamRecord& record) {
  FetModel m;
  m.Polarity = record.word;
  m.Beta = record[MosfetParam::BETA];
  m.Vto = record[MosfetParam::VTO];
  m.Lambda = record[MosfetParam::LAMBDA];
  m.Cgd = record[MosfetParam::CGD];
  m.Cgs = record[MosfetParam::CGS];
  m.Cgb = record[MosfetParam::CGB];
  return m;
}

bool SetUpFet(SetUpContext& ctx, int k) {
  FetBlock& b = ctx.Table->Fet[k];
  b.PinSwapState = 0;
  b.Model = ctx.Record(k).SubLetter() == 'j' ? FetModel::From(ctx.LinkModel(k, ctx.Models.Jfet))
                                             : FetModel::From(ctx.LinkModel(k, ctx.Models.Mosfet));
  if (ctx.Policy->Kind == EngineKind::kOscilloscope) b.Vt = std::fabs(b.Model.Vto);
  return true;
}

int FetKeptSpans(ElementTable& table, int k, KeptSpan* out) {
  FetBlock& b = table.Fet[k];
  out[0] = FieldSpan(b.Vt, b.ChannelGds);
  return 1;
}

void StampFet(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  FetBlock& blk = table.Fet[k];
  const FetModel& m = blk.Model;
  const bool mos = e.SubLetter() != 'j';
  const bool back_gate = mos && e.Name[3] == '4';
  if (!NodesPresent(e, back_gate ? 4 : 3)) return;
  const double p = m.Polarity < 0 ? -1.0 : 1.0;
  const double beta = m.Beta;
  const double vto = m.Vto;
  const double lambda = m.Lambda;
  const double f = mos ? 0.5 : 1.0;
  const int ng = e.Nodes[0];
  const int nd = e.Nodes[1];
  const int ns = e.Nodes[2];
  const double* x = ctx.LastIterate;

  const double vds_raw = p * (x[nd] - x[ns]);
  const int raw_swap = vds_raw < 0.0 ? 1 : 0;
  double vt = p * vto;
  const double vt_old = blk.Vt;
  if (back_gate) {
    const int nbg = e.Nodes[3];
    const double vs = raw_swap ? x[nd] : x[ns];
    const double q = vs < x[nbg] ? -p : p;
    vt = p * vto + 0.5 * std::sqrt(std::abs(x[nbg] - vs)) * q;
    // The threshold moves in limited steps so the back gate cannot swing the
    // iteration.
    if (std::abs(vt - vt_old) > 0.01) {
      const double step = std::clamp((vt - vt_old) * 0.2, -0.1, 0.1);
      vt = vt_old + step;
    }
  }

  // The gate voltage on the side that leads (the source side, or the drain
  // side while the channel runs backwards) and then the drain voltage are
  // limited, the other gate voltage follows from the two.
  const double vgs_raw = p * (x[ng] - x[ns]);
  const double vgd_raw = vgs_raw - vds_raw;
  const double vgs_old = blk.Vgs;
  const double vgd_old = blk.Vgd;
  const double vds_old = vgs_old - vgd_old;
  double vgs, vgd, vds;
  if (vds_old >= 0.0) {
    vgs = LimitFetGate(vgs_raw, vgs_old, vt);
    vds = LimitFetDrain(vgs - vgd_raw, vds_old);
    vgd = vgs - vds;
  } else {
    vgd = LimitFetGate(vgd_raw, vgd_old, vt);
    vds = -LimitFetDrain(vgd - vgs_raw, -vds_old);
    vgs = vgd + vds;
  }
  const int swap = vds < 0.0 ? 1 : 0;

  const double v = std::abs(vds);
  const double ov = vgs - vt;
  const double ovr = vgd - vt;
  // The side that conducts gives the drain current and conductance the
  // block keeps; of the other only the transconductance is needed.
  const Side active = SquareLaw(beta, lambda, swap ? ovr : ov, v, f);

  // The channel current from drain to source, a forward square law of the
  // gate-source overdrive minus a reverse one of the gate-drain overdrive,
  // and its derivatives: gm and -gmr by the two gate voltages and the
  // channel-length modulation by Vds. (The triode conductance of one side
  // already holds the other side's gm; stamping both counted it twice.)
  const double fa = ov > 0.0 ? ov * ov : 0.0;
  const double fb = ovr > 0.0 ? ovr * ovr : 0.0;
  const double modulation = lambda * v + 1.0;
  const double current = modulation * beta * (fa - fb) * f;
  const double gds = (swap ? -lambda : lambda) * beta * (fa - fb) * f;
  const double gm = swap ? SquareLawGm(beta, lambda, ov, v, f) : active.gm;
  const double gmr = swap ? active.gm : SquareLawGm(beta, lambda, ovr, v, f);

  // The change: how far the limits held the voltages from the iterate, and
  // how far the current strays from what the last linearisation predicted
  // here (as a diode's voltage-driven step reports it).
  const double predicted = blk.ChannelCurrent + blk.Gm * (vgs - vgs_old) -
                           blk.Gmr * (vgd - vgd_old) + blk.ChannelGds * (vds - vds_old);
  ctx.AddConductance(nd, ns, kOffConductance);
  ctx.ReportChange(std::max({std::abs(vgs - vgs_raw), std::abs(vds - vds_raw),
                             std::abs(current - predicted), std::abs(vt_old - vt)}));

  blk.Vt = vt;
  blk.VdsAbs = v;
  blk.DrainCurrent = v * kOffConductance + active.id;
  blk.Gds = active.gds;
  blk.GdsV = active.gds_v;
  blk.Vgs = vgs;
  blk.Gm = gm;
  blk.Vgd = vgd;
  blk.Gmr = gmr;
  blk.ChannelCurrent = current;
  blk.ChannelGds = gds;
  blk.Swap = swap;

  if (mos && m.Cgd == 0.0 && m.Cgs == 0.0 && m.Cgb == 0.0) {
    // What the overlap rule below gives without capacitances, to the bit.
    ctx.PendingCaps[0] = ctx.PendingCaps[1] = ctx.PendingCaps[2] = -1e-50;
  } else if (mos) {
    const double cgd = m.Cgd;
    const double cgs = m.Cgs;
    const double cgb = m.Cgb;
    const double oa = std::max(swap ? ovr : ov, 0.0);
    const double vm = std::min(v, oa);
    const double den = 2.0 * oa - vm;
    double c0, c1, c2;
    if (den == 0.0) {
      c0 = cgd;
      c1 = cgs;
      c2 = cgb;
    } else {
      const double r0 = oa / den;
      const double r1 = (oa - vm) / den;
      c0 = cgb * 0.666666666666666 * (1.0 - r0 * r0) + cgd;
      c1 = cgb * 0.666666666666666 * (1.0 - r1 * r1) + cgs;
      c2 = 0.0;
    }
    if (swap) std::swap(c0, c1);
    ctx.PendingCaps[0] = c0 - 1e-50;
    ctx.PendingCaps[1] = c1 - 1e-50;
    ctx.PendingCaps[2] = c2 - 1e-50;
  }

  double* const* G = ctx.G;
  G[nd][nd] += gds + gmr;
  G[ns][ns] += gds + gm;
  G[nd][ns] += -gds - gm;
  G[ns][nd] += -gds - gmr;
  G[nd][ng] += gm - gmr;
  G[ns][ng] += gmr - gm;
  // The current source that makes the linearisation carry `current` at the
  // limited voltages.
  const double ieq = current - gds * vds - gm * vgs + gmr * vgd;
  ctx.Rhs[nd] -= p * ieq;
  ctx.Rhs[ns] += p * ieq;

  if (blk.Swap != blk.PinSwapState && ApplyFetPinSwap(table, k)) ctx.WiringChanged = true;
}

bool ApplyFetPinSwap(ElementTable& table, int k) {
  FetBlock& blk = table.Fet[k];
  if (blk.Swap == blk.PinSwapState) return false;
  blk.PinSwapState = blk.Swap;
  ElementRecord& fet = table.Records[k];
  const bool jfet = fet.SubLetter() == 'j';
  const int a = k + (jfet ? 5 : 7);
  auto valid = [&](int i) { return i >= 0 && i < table.Count; };

  if (jfet && valid(k + 3)) {
    // The gate diodes exchange their whole model link, derived values with it.
    DiodeBlock& drain_side = table.Diode[k + 1];
    DiodeBlock& source_side = table.Diode[k + 3];
    std::swap(drain_side.Model, source_side.Model);
    std::swap(drain_side.ThermalVoltage, source_side.ThermalVoltage);
    std::swap(drain_side.Params, source_side.Params);
  }

  if (valid(a)) {
    ElementRecord& res = table.Records[a];
    // Moves the resistor to the other end of the channel: the FET's
    // terminal u takes the resistor's outer node, the resistor joins
    // terminal v, and terminal v takes the resistor's inner node.
    auto move = [&](int u, int v) {
      fet.Nodes[u] = res.Nodes[0];
      res.Nodes[0] = fet.Nodes[v];
      fet.Nodes[v] = res.Nodes[1];
    };
    const bool swapped = blk.Swap != 0;
    if (IsResistorEndingIn(res, 'd')) {
      if (valid(a + 1) && IsResistorEndingIn(table.Records[a + 1], 's')) {
        std::swap(res.Value, table.Records[a + 1].Value);
      } else if (swapped) {
        move(1, 2);
      } else {
        move(2, 1);
      }
    } else if (IsResistorEndingIn(res, 's')) {
      if (swapped) {
        move(2, 1);
      } else {
        move(1, 2);
      }
    }
  }

  const int c = fet.Name[2] == 'n' ? 1 : 0;
  auto set_node = [&](int i, int slot, int32_t node) {
    if (valid(i)) table.Records[i].Nodes[slot] = node;
  };
  set_node(a - 1, c, fet.Nodes[2]);
  set_node(a - 2, c, fet.Nodes[2]);
  set_node(a - 3, c, fet.Nodes[1]);
  set_node(a - 4, c, fet.Nodes[1]);
  if (!jfet) {
    set_node(a - 5, 1, fet.Nodes[2]);
    set_node(a - 6, 1, fet.Nodes[1]);
  }
  return true;
}

void StampFetAc(AcPlane re, std::span<const ElementRecord> list, int index) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e || !AcNodesBelow(*e, 3, kMatrixSize)) return;
  const int ng = e->Nodes[0];
  const int nd = e->Nodes[1];
  const int ns = e->Nodes[2];
  const double gm = e->Value;
  re[ns][ns] += gm;
  re[ns][ng] -= gm;
  re[nd][ns] -= gm;
  re[nd][ng] += gm;
}

}  // namespace zb
