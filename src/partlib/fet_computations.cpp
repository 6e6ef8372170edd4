// The FET family's computations: the edited model transferred into the
// loaded test circuit, the computed table rows and the ten graphs.
#include <algorithm>
#include <cmath>

#include "common/fet_param.h"
#include "common/si_value.h"
#include "partlib/fet_set_pro_core.h"
#include "simulation/device_blocks.h"
#include "simulation/diode_model.h"

namespace zb {

namespace {

using JP = JfetParam;
using MP = MosfetParam;
using DP = DiodeParam;

// Graph ids 50 to 59. ComputeCurve accepts only ids from the first to the last, and both Transfer
// and the sampling switch on them.
constexpr int kIdVdsLow = 50;
constexpr int kIdVdsHigh = 51;
constexpr int kIdVgs = 52;
constexpr int kYfsVgs = 53;
constexpr int kYfsId = 54;
constexpr int kCrssVgd = 55;
constexpr int kCissVgs = 56;
constexpr int kVdsVgs = 57;
constexpr int kRdsId = 58;
constexpr int kCVds = 59;

// AdjustGate tries at most this many gate updates, each accepted once the relative drain-current
// error is kTolerance or less.
constexpr int kGateTries = 50;
constexpr double kTolerance = 1e-4;
// Idrain subtracts this conductance times VdsAbs from the block's drain current.
constexpr double kOffConductance = 1e-9;
// JFET samples whose gate drive, in the channel's sign, exceeds this are skipped.
constexpr double kJfetGateLimit = 0.8;
constexpr double kOneOver18 = 0.5555555555555556;

// Missing conditions read as 0.
double P(std::span<const std::string> c, std::size_t i) {
  return i < c.size() ? ParseSiValue(c[i]) : 0.0;
}

// A value as one significant digit, as the range texts write it.
double OneDigit(double v) { return ParseSiValue(FormatSiValue(v, kKindGenerator, 1)); }

// Turns an element round by exchanging its first two nodes; used on the junction elements of a P
// channel.
void Swap01(ElementRecord& e) { std::swap(e.Nodes[0], e.Nodes[1]); }

// The elements a zero source resistance grounds, and those a P channel
// turns round.
constexpr std::string_view kJfetSourceSide[] = {"cc2a", "dd2s"};
constexpr std::string_view kMosfetSourceSide[] = {"cc5a", "dd4s", "cc2a"};
constexpr std::string_view kJfetJunctions[] = {"dd1d", "cc1a", "dd2s", "cc2a"};
constexpr std::string_view kMosfetJunctions[] = {"dd3d", "cc4a", "dd4s", "cc5a"};

}  // namespace

double FetSetProCore::Idrain() {
  const auto& fet = Circuit().View().Fet;
  if (fet.empty()) return 0.0;
  // Example: with VdsAbs = 10 the subtracted term is 1e-8.
  return fet[0].DrainCurrent - kOffConductance * fet[0].VdsAbs;
}

double FetSetProCore::Cap(std::string_view name) {
  TestCircuit& t = Circuit();
  // The element index also indexes the Results rows, so a capacitance is column 0 of that
  // element's row.
  const int i = t.IndexOf(name);
  if (i < 0) {
    t.El(name);  // marks the computation failed
    return 0.0;
  }
  return i < static_cast<int>(t.View().Results.size()) ? t.View().Results[i][0] : 0.0;
}

// Reads column which of the first results row; with no results it gives 0.
double FetSetProCore::Cgx(int which) {
  const auto& results = Circuit().View().Results;
  return results.empty() ? 0.0 : results[0][which];
}

void FetSetProCore::Transfer(std::string_view purpose, int graph, std::span<const std::string> c) {
  TestCircuit& t = Circuit();
  // Each call starts from the restored circuit, so the rewiring below never accumulates across
  // rows or graphs.
  t.Restore();
  AnalysisResultView& v = t.View();
  const bool jfet = IsJfet();
  const double s = Sign();
  if (!v.Fet.empty()) {
    v.Fet[0].Model = jfet ? FetModel::From(jfet_) : FetModel::From(mosfet_);
  }
  // The junction diodes around the channel take their model from the FET's.
  auto junction = [&](std::string_view name, auto fill) {
    const int k = t.IndexOf(name);
    if (k < 0) {
      t.El(name);
      return;
    }
    DiodeParamRecord d;
    d.word = 0;
    fill(d);
    // Both junction diodes get a breakdown far beyond any swept voltage and a small breakdown
    // current.
    d[DP::BV] = 1e12;
    d[DP::IBV] = 1e-10;
    // Element index k is used for the diode blocks too; a name without a block in range is left
    // unlinked.
    if (k < static_cast<int>(v.Diode.size())) LinkDiodeModel(v.Diode[k], d, kDefaultThermal);
  };
  if (jfet) {
    for (std::string_view name : {"dd1d", "dd2s"}) {
      junction(name, [&](DiodeParamRecord& d) {
        d[DP::IS] = jfet_[JP::IS];
        d[DP::N] = jfet_[JP::N];
        d[DP::RS] = 0.0;
        // The drain-side diode takes the gate-drain capacitance, and the source-side one the
        // gate-source capacitance.
        d[DP::CJO] = name == "dd1d" ? jfet_[JP::CGD] : jfet_[JP::CGS];
        d[DP::VJ] = jfet_[JP::VJ];
        d[DP::M] = jfet_[JP::M];
        d[DP::FC] = jfet_[JP::FC];
        d[DP::TT] = jfet_[JP::TT];
      });
    }
  } else {
    for (std::string_view name : {"dd3d", "dd4s"}) {
      junction(name, [&](DiodeParamRecord& d) {
        const int from = MosfetParamRecord::IndexOf(MP::IS);
        // Copies the eight MOSFET values starting at IS into the diode record's first eight
        // values, so their order must match the diode parameter layout.
        for (int i = 0; i < 8; ++i) d.values[i] = mosfet_.values[from + i];
      });
    }
  }
  ElementRecord& fet = t.Dut();
  fet.Value = jfet ? ScaleFetParam(Kind(), jfet_[JP::BETA], jfet_[JP::VTO])
                   : ScaleFetParam(Kind(), mosfet_[MP::BETA], mosfet_[MP::VTO]);

  // Series resistances: a resistor's value is a conductance; a zero
  // resistance takes its resistor out of the path.
  ElementRecord& ev1 = t.El("ev1");
  ElementRecord& ev2 = t.El("ev2");
  const double rd = jfet ? jfet_[JP::RD] : mosfet_[MP::RD];
  const double rs = jfet ? jfet_[JP::RS] : mosfet_[MP::RS];
  if (rd != 0.0) {
    t.El("rr1d").Value = 1.0 / rd;
  } else {
    // With zero drain resistance, ev2 connects straight to the drain node and rr1d is grounded out
    // of the path.
    ev2.Nodes[0] = fet.Nodes[1];
    t.El("rr1d").Nodes[1] = 0;
  }
  if (rs != 0.0) {
    t.El("rr2s").Value = 1.0 / rs;
  } else {
    // With zero source resistance the source node becomes ground, and so does the far node of each
    // source-side element.
    fet.Nodes[2] = 0;
    const std::span<const std::string_view> side =
        jfet ? std::span<const std::string_view>(kJfetSourceSide) : kMosfetSourceSide;
    for (std::string_view name : side) {
      t.El(name).Nodes[1] = 0;
    }
  }
  if (!jfet) {
    if (const double rg = mosfet_[MP::RG]; rg != 0.0) {
      t.El("rr3g").Value = 1.0 / rg;
    } else {
      ev1.Nodes[0] = fet.Nodes[0];
      t.El("rr3g").Nodes[1] = 0;
    }
    const double rb = mosfet_[MP::RB];
    // One body resistance sets both body resistors; at zero the junction elements sit on the body
    // node and the resistors are grounded.
    if (rb != 0.0) {
      t.El("rr4bd").Value = 1.0 / rb;
      t.El("rr5bs").Value = 1.0 / rb;
    } else {
      for (std::string_view name : {"cc5a", "dd4s", "cc4a", "dd3d"}) {
        t.El(name).Nodes[0] = fet.Nodes[3];
      }
      t.El("rr5bs").Nodes[0] = 0;
      t.El("rr4bd").Nodes[0] = 0;
    }
    // This runs after the body-resistance block because it overrides the same nodes with the
    // source node.
    if (!BackGate()) {
      // Three terminals: the body is the source.
      fet.Name[3] = '3';
      fet.Nodes[3] = fet.Nodes[2];
      if (rb == 0.0) {
        for (std::string_view name : {"cc5a", "dd4s", "cc4a", "dd3d"}) {
          t.El(name).Nodes[0] = fet.Nodes[2];
        }
      } else {
        t.El("rr5bs").Nodes[0] = fet.Nodes[2];
        t.El("rr4bd").Nodes[0] = fet.Nodes[2];
      }
    }
  }
  // The P-channel turn comes last, so it reverses the junction elements after all rewiring;
  // Name[2] is set to 'p'.
  if (s < 0) {
    fet.Name[2] = 'p';
    const std::span<const std::string_view> turned =
        jfet ? std::span<const std::string_view>(kJfetJunctions) : kMosfetJunctions;
    for (std::string_view name : turned) {
      Swap01(t.El(name));
    }
  }

  // Start values of the sources.
  const double vto = Vto();
  const double beta = Beta();
  // Example: s = 1 with vto = 2 gives 4; with vto = -1.5 it gives 0; s = -1 with vto = -2 gives
  // -4.
  const double on_gate = s > 0 ? vto + std::abs(vto) : vto - std::abs(vto);
  auto current = [](ElementRecord& e, double value) {
    e.Param = 1;
    e.Value = value;
  };
  if (purpose == "Igss") {
    // Igss drives only the gate; grounding ev2's first node removes the drain drive.
    ev1.Value = -P(c, 0) * s;
    ev2.Nodes[0] = 0;
  } else if (purpose == "Vgs(off)") {
    ev2.Value = P(c, 0) * s;
    const double den = (Lambda() * P(c, 0) + 1.0) * beta;
    // Square-law start: den = (lambda * c0 + 1) * beta. With c1 = 1e-3, beta = 1e-3 and lambda =
    // 0, s = 1 gives a gate of vto + 1; AdjustGate refines it.
    ev1.Value = (den != 0.0 ? s * std::sqrt(std::abs(P(c, 1) / den)) : 0.0) + vto;
  } else if (purpose == "Idss" || purpose == "Ciss" || purpose == "Crss" || purpose == "Coss") {
    ev2.Value = P(c, 0) * s;
    // A JFET gate condition is negated and signed by the channel; a MOSFET's is used as given.
    ev1.Value = jfet ? -P(c, 1) * s : P(c, 1);
  } else if (purpose == "|Yfs|") {
    ev2.Value = P(c, 0) * s;
    // The JFET gate starts half a step below the condition, so ComputeParameter's move to half a
    // step above spans 0.001 * vto.
    ev1.Value = jfet ? -P(c, 1) * s - 0.0005 * vto : on_gate;
  } else if (purpose == "Vds(sat)" || purpose == "Rds(on)") {
    ev1.Value = jfet ? -P(c, 0) * s : P(c, 0);
    // Vds(sat) and Rds(on) drive the drain through the current helper, which sets Param to 1, with
    // condition 1 signed by the channel.
    current(ev2, P(c, 1) * s);
  } else if (graph == kIdVdsLow || graph == kIdVdsHigh || graph == kCrssVgd || graph == kCissVgs) {
    ev1.Value = jfet ? 0.0 : on_gate;
    ev2.Value = 0.0;
  } else if (graph == kIdVgs || graph == kYfsVgs || graph == kYfsId) {
    ev1.Value = vto;
    ev2.Value = 0.0;
  } else if (graph == kVdsVgs || graph == kRdsId) {
    ev1.Value = vto;
    current(ev2, 0.0);
  } else if (graph == kCVds) {
    ev1.Value = vto - std::abs(vto) * s;
    ev2.Value = 0.0;
  }
}

bool FetSetProCore::AdjustGate(double target, double vds) {
  TestCircuit& t = Circuit();
  // A zero target has no relative error to test, so it fails.
  if (target == 0.0) return false;
  const double s = Sign();
  ElementRecord& ev1 = t.El("ev1");
  for (int i = 0; i < kGateTries; ++i) {
    if (std::abs(Idrain() - target) / std::abs(target) <= kTolerance) return true;
    const FetBlock& b = t.View().Fet[0];
    const double den = (Lambda() * vds + 1.0) * Beta();
    if (den == 0.0) return false;
    // Applies the square law with the last solve's threshold, offset by t.V at the source node,
    // then re-solves and takes the new VdsAbs for the next try.
    ev1.Value = (std::sqrt(std::abs(target / den)) + b.Vt) * s + t.V(t.Dut().Nodes[2]);
    if (!t.Solve()) return false;
    vds = t.View().Fet[0].VdsAbs;
  }
  // The last try's result is checked once more after the loop.
  return std::abs(Idrain() - target) / std::abs(target) <= kTolerance;
}

bool FetSetProCore::Transconductance(double& value) {
  TestCircuit& t = Circuit();
  const double vto = Vto();
  if (vto == 0.0) return false;
  ElementRecord& ev1 = t.El("ev1");
  // Central difference about the present gate: down half a step, solve, up a full step, solve. The
  // gate ends half a step above where it began.
  ev1.Value -= 0.0005 * vto;
  if (!t.Solve()) return false;
  const double i1 = t.View().Fet[0].DrainCurrent;
  ev1.Value += 0.001 * vto;
  if (!t.Solve()) return false;
  // Example: vto = 2 gives a step of 0.002 V; a current change of 1e-5 A gives 5e-3.
  value = std::abs((t.View().Fet[0].DrainCurrent - i1) / (0.001 * vto));
  return true;
}

bool FetSetProCore::ComputeParameter(double& result, std::span<const std::string> c,
                                     std::string_view row) {
  result = 0.0;
  TestCircuit& t = Circuit();
  Transfer(row, 0, c);
  // The row name doubles as Transfer's purpose; graph 0 matches no graph branch.
  if (!t.FirstSolve(kFetSettings) || t.View().Fet.empty()) return false;
  const bool jfet = IsJfet();
  const double s = Sign();
  const FetBlock& fet = t.View().Fet[0];
  if (row == "Igss") {
    // For a MOSFET, Igss stays 0.
    if (jfet) {
      const int k = t.IndexOf("dd2s");
      if (k < 0) return false;
      const ElementRecord& d = t.View().Elements[k];
      const DiodeBlock& b = t.View().Diode[k];
      // The source-side junction current, computed as in the diode's Idiode and signed by the
      // channel.
      result = s * ((t.V(d.Nodes[0]) - t.V(d.Nodes[1])) * b.Geq - b.Ieq);
    }
  } else if (row == "Vgs(off)") {
    if (!AdjustGate(P(c, 1), fet.VdsAbs)) return false;
    result = t.El("ev1").Value;
  } else if (row == "Idss") {
    result = fet.DrainCurrent * s;
  } else if (row == "|Yfs|") {
    const double vto = Vto();
    if (vto == 0.0) return false;
    if (jfet) {
      const double i1 = fet.DrainCurrent;
      t.El("ev1").Value = -P(c, 1) * s + 0.0005 * vto;
      if (!t.Solve()) return false;
      result = std::abs((t.View().Fet[0].DrainCurrent - i1) / (0.001 * vto));
    } else {
      if (!AdjustGate(P(c, 1), fet.VdsAbs) || !Transconductance(result)) return false;
    }
  } else if (row == "Vds(sat)") {
    result = t.NodeV("ev2", 0);
  } else if (row == "Ciss") {
    result = jfet ? Cap("dd1d") + Cap("dd2s") : Cgx(0) + Cgx(1) + Cgx(2) + Cap("dd3d");
  } else if (row == "Crss") {
    if (jfet) {
      result = Cap("dd1d");
    } else {
      const double cgb = Cgx(2);
      const double cd = Cap("dd3d");
      // Gate-drain capacitance plus the series combination of cgb and the drain junction; a zero
      // sum adds nothing.
      result = Cgx(0) + (cgb + cd != 0.0 ? cgb * cd / (cgb + cd) : 0.0);
    }
  } else if (row == "Rds(on)") {
    const double i = P(c, 1);
    if (i == 0.0) return false;
    result = std::abs(t.NodeV("ev2", 0) / i);
  } else if (row == "Coss") {
    if (jfet) {
      const double a = Cap("dd1d");
      const double b = Cap("dd2s");
      // Series combination of the two junctions; both zero gives 0.
      result = a + b != 0.0 ? a * b / (a + b) : 0.0;
    } else {
      result = Cgx(0) + Cap("dd3d");
    }
  } else {
    return false;
  }
  return !t.Missing();
}

bool FetSetProCore::ComputeCurve(GraphRecord& record, std::string_view) {
  const int id = record.id;
  if (id < kIdVdsLow || id > kCVds) return false;
  TestCircuit& t = Circuit();
  Transfer({}, id, {});
  if (!t.FirstSolve(kFetSettings) || t.View().Fet.empty()) return false;
  const bool jfet = IsJfet();
  const bool enhancement = Enhancement();
  const double s = Sign();
  const double vto = Vto();
  const double avto = std::abs(vto);
  const double beta = Beta();
  AxisRecord& x = record.x_axis;
  AxisRecord& y = record.y_axis;
  AxisRecord& p = record.param_axis;
  const int sub = SubTypeSelection();
  const double m = x.Factor(sub);
  const double mp = p.Factor(sub);
  const bool x_default = x.min == x.max;
  // Curve values are defaulted only for more than one curve and an empty parameter range.
  const bool curve_default = p.divisions > 1 && p.min == p.max;
  auto set_x = [&](double lo, double hi) {
    if (!x_default) return;
    x.min = lo * m;
    x.max = hi * m;
  };
  // Example: |vto| = 2 gives ceil(5) * 0.1 = 0.5.
  const double z = std::ceil(2.5 * avto) * 0.1;
  // The drain current a gate of twice the threshold carries, one digit.
  const double i0 = OneDigit(beta > 1.0 ? std::pow(beta, 0.25) * vto * vto : beta * vto * vto);
  // The gate voltages of the curves a JFET is drawn for: from a little over
  // half its threshold to 0, where its gate junction does not conduct.
  const double jfet_gate_low = -std::ceil(10 * avto * kOneOver18) * 0.1;
  // Keeps a depletion device's range width and moves it to its threshold.
  auto move_depletion = [&](double& lo, double& hi) {
    if (enhancement) return;
    // Example: s = 1, vto = -2, lo = 1 gives (1 - 2) - 2 = -3, with hi = -3 + w.
    const double w = hi - lo;
    lo = s * ((lo - avto) * s + vto);
    hi = lo + w;
  };

  switch (id) {
    case kIdVdsLow:
    case kIdVdsHigh: {
      // Example: |vto| = 1.5 gives a low-range top of 4 V; the high-range graph always runs to 60.
      const double top = id == kIdVdsHigh ? 60
                         : avto <= 0.5    ? 1
                         : avto <= 1      ? 2
                         : avto <= 2      ? 4
                         : avto <= 4      ? 8
                                          : 20;
      set_x(x.Logarithmic() ? 0.01 : 0.0, top);
      if (curve_default) {
        double lo = 0.0;
        double hi = 0.0;
        const double l = -jfet_gate_low;
        if (enhancement) {
          // Example: |vto| = 2 gives gate curves from 2.8 to 4.
          lo = std::ceil(10 * 1.4 * avto) * 0.1;
          hi = std::ceil(10 * 2 * avto) * 0.1;
        } else if (jfet) {
          lo = jfet_gate_low;
          hi = 0.0;
        } else {
          lo = -l;
          // Example: l = 1.2 with 4 divisions gives floor(24 / 4) = 6, so hi = -1.2 + 3 * 0.6 =
          // 0.6.
          hi = -l + (p.divisions - 1) * std::floor(l * 20 / p.divisions) * 0.1;
        }
        p.min = lo * mp;
        p.max = hi * mp;
      }
      break;
    }
    case kIdVgs:
      if (enhancement) {
        // A window 10 * z wide centred on twice the threshold, with its direction set by the
        // channel sign.
        set_x(2 * avto - 5 * z * s, 2 * avto + 5 * z * s);
      } else {
        set_x(-5 * z * s, 5 * z * s);
      }
      break;
    case kYfsVgs:
      if (enhancement) {
        set_x(2 * avto - 5 * z, 2 * avto + 5 * z);
      } else {
        set_x(-5 * z, 5 * z);
      }
      break;
    case kYfsId:
      set_x(x.Logarithmic() ? i0 * 0.001 : 0.0, i0);
      break;
    case kCrssVgd:
      set_x(x.Logarithmic() ? -0.1 : 0.0, -20);
      break;
    case kCissVgs:
      set_x(x.Logarithmic() ? -0.1 : 0.0, x.Logarithmic() ? -10 : avto > 4 ? -10 : -5);
      break;
    case kVdsVgs: {
      // Example: |vto| = 2 gives xv = 2, zz = 0.5, and a range of 3 to 9 before any depletion
      // move.
      const double xv = std::floor(10 * avto) * 0.1;
      const double zz = std::ceil(2.5 * xv) * 0.1;
      double lo = std::floor(2 * xv - 2 * zz);
      double hi = std::ceil(10 * zz + 2 * xv);
      move_depletion(lo, hi);
      if (jfet) {
        // Moved to the threshold, the MOSFET's range would reach far into
        // the forward-biased gate junction: a JFET's runs from its
        // threshold to 0.
        lo = -std::ceil(10 * avto) * 0.1;
        hi = 0.0;
      }
      set_x(lo, hi);
      if (curve_default) {
        const double i =
            OneDigit(beta > 1.0 ? 0.6 * std::pow(beta, 0.25) * vto * vto : 0.25 * beta * vto * vto);
        p.min = i * mp;
        p.max = OneDigit(beta > 1.0 ? 5 * i : 8 * i) * mp;
      }
      break;
    }
    case kRdsId: {
      const double e =
          OneDigit(beta > 1.0 ? 4 * std::pow(beta, 0.25) * vto * vto : beta * vto * vto);
      set_x(x.Logarithmic() ? e * 0.001 : 0.0, e);
      if (curve_default) {
        const double xv = 2 * std::floor(10 * avto) * 0.1;
        double lo = std::ceil(xv);
        double hi = std::ceil(3 * xv);
        move_depletion(lo, hi);
        if (jfet) {
          // As in the Id-Vds graphs: moved to the threshold, these gate
          // voltages would forward-bias the gate junction.
          lo = jfet_gate_low;
          hi = 0.0;
        }
        p.min = lo * mp;
        p.max = hi * mp;
      }
      break;
    }
    case kCVds:
      set_x(x.Logarithmic() ? 0.1 : 0.0, 100);
      break;
    default:
      break;
  }

  ClearCurves();
  ElementRecord& ev1 = t.El("ev1");
  ElementRecord& ev2 = t.El("ev2");
  // The curve count is clamped to 1 through kMaxCurves; the curve axis has one division fewer than
  // p.
  const int curves = std::clamp(p.divisions, 1, kMaxCurves);
  AxisRecord curve_axis = p;
  curve_axis.divisions = std::max(0, p.divisions - 1);
  AxisDataMng cs(curve_axis);
  auto curve_value = [&](int k) {
    double v = 0.0;
    cs.NextSample(v, k);
    return v;
  };
  // Checked before solving so a JFET gate is not driven into forward conduction.
  const auto gate_too_high = [&] { return jfet && ev1.Value * s > kJfetGateLimit; };

  // Graph 57 walks its x axis from max to min.
  AxisRecord walk = x;
  // Samples are stored at n - i, so the reversed walk still fills index 0 at x.min.
  if (id == kVdsVgs) std::swap(walk.min, walk.max);
  AxisDataMng xs(walk);
  const int n = walk.divisions;
  const bool curves_outside = id == kVdsVgs || id == kRdsId;

  auto point = [&](int k, int i, double xv, double cv) {
    double value = kNoPoint;
    const FetBlock& fet = t.View().Fet[0];
    switch (id) {
      case kIdVdsLow:
      case kIdVdsHigh:
        ev2.Value = xv * s;
        ev1.Value = cv * s;
        if (t.Solve()) value = std::abs(t.View().Fet[0].DrainCurrent) * s;
        break;
      case kIdVgs:
      case kYfsVgs:
        ev1.Value = xv * s;
        ev2.Value = cv * s;
        if (gate_too_high() || !t.Solve()) break;
        if (id == kIdVgs) {
          value = std::abs(t.View().Fet[0].DrainCurrent) * s;
        } else if (double g = 0.0; Transconductance(g)) {
          value = g;
        }
        break;
      case kYfsId: {
        ev2.Value = cv * s;
        const double den = (Lambda() * std::abs(ev2.Value) + 1.0) * beta;
        if (den == 0.0 || xv == 0.0) break;
        ev1.Value = (std::sqrt(std::abs(xv / den)) + fet.Vt) * s + t.V(t.Dut().Nodes[2]);
        if (gate_too_high() || !t.Solve()) break;
        if (!AdjustGate(xv, t.View().Fet[0].VdsAbs) || gate_too_high()) break;
        if (double g = 0.0; Transconductance(g)) value = g;
        break;
      }
      case kCrssVgd:
        ev1.Value = xv * s;
        if (!t.Solve()) break;
        if (jfet) {
          value = t.View().Fet[0].Swap ? Cap("dd2s") : Cap("dd1d");
        } else {
          value = t.View().Fet[0].Swap ? Cgx(1) : Cgx(0);
        }
        break;
      case kCissVgs:
        ev1.Value = xv * s;
        if (t.Solve()) value = jfet ? Cap("dd1d") + Cap("dd2s") : Cgx(0) + Cgx(1);
        break;
      case kVdsVgs:
        ev2.Value = cv * s;
        ev1.Value = xv * s;
        if (t.Solve()) {
          const double vds = t.NodeV("ev2", 0);
          if (std::abs(vds) <= 10.0) value = vds;
        }
        break;
      case kRdsId:
        ev1.Value = cv * s;
        ev2.Value = xv * s;
        if (ev2.Value != 0.0 && t.Solve()) {
          const double r = std::abs(t.NodeV("ev2", 0) / ev2.Value);
          if (r <= 1000.0) value = r;
        }
        break;
      case kCVds: {
        ev2.Value = xv * s;
        if (!t.Solve()) {
          // A failed solve marks curves 1 and 2 as no point at this sample.
          CurvePoint(1, i) = CurvePoint(2, i) = kNoPoint;
          break;
        }
        if (jfet) {
          const double a = Cap("dd1d");
          const double b = Cap("dd2s");
          CurvePoint(0, i) = a + b;
          CurvePoint(1, i) = a + b != 0.0 ? a * b / (a + b) : 0.0;
          CurvePoint(2, i) = a;
        } else {
          const double cgb = Cgx(2);
          const double cd = Cap("dd3d");
          CurvePoint(0, i) = Cgx(0) + Cgx(1) + cgb + cd;
          CurvePoint(1, i) = Cgx(0) + cd;
          CurvePoint(2, i) = Cgx(0) + (cgb + cd != 0.0 ? cgb * cd / (cgb + cd) : 0.0);
        }
        // Returns directly because all three curves are written here, skipping the single write
        // below.
        return;
      }
      default:
        break;
    }
    CurvePoint(k, id == kVdsVgs ? n - i : i) = value;
  };

  double xv = 0.0;
  if (id == kCVds || id == kCrssVgd || id == kCissVgs) {
    // The capacitance graphs draw one curve, k = 0, with curve value 0.
    for (int i; (i = xs.NextSample(xv)) >= 0;) point(0, i, xv, 0.0);
  } else if (curves_outside) {
    for (int k = 0; k < curves; ++k) {
      const double cv = curve_value(k);
      // Graphs 57 and 58 sweep all of x once for each curve, restarting the x sampler each time.
      xs.Restart();
      for (int i; (i = xs.NextSample(xv)) >= 0;) point(k, i, xv, cv);
    }
  } else {
    for (int i; (i = xs.NextSample(xv)) >= 0;) {
      // The other graphs solve every curve at each x before moving to the next x.
      for (int k = 0; k < curves; ++k) point(k, i, xv, curve_value(k));
    }
  }

  auto flip = [s](AxisRecord& a) {
    a.min *= s;
    a.max *= s;
  };
  // Axes were sampled in the channel's own sign; s = -1 negates their limits afterwards. The x
  // axis is always flipped, while y is flipped only where the plotted value carries s.
  switch (id) {
    case kIdVdsLow:
    case kIdVdsHigh:
    case kIdVgs:
    case kVdsVgs:
      flip(x), flip(y), flip(p);
      break;
    case kYfsVgs:
    case kYfsId:
    case kRdsId:
      flip(x), flip(p);
      break;
    default:
      flip(x);
      break;
  }
  return !t.Missing();
}

}  // namespace zb
