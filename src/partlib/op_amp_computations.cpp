// The op-amp family's computations: the edited model and its input stage
// transferred into the loaded test circuit, the small-signal model, the
// computed table rows and the six graphs.
#include <algorithm>
#include <cmath>

#include "common/si_value.h"
#include "partlib/op_amp_set_pro_core.h"
#include "simulation/diode_model.h"

namespace zb {

namespace {

using OP = OpAmpParam;

// These are the ids of the six graphs, 50 to 55, that ComputeCurve draws. Transfer also uses them
// to choose how it wires the circuit.
constexpr int kAvoF = 50;
constexpr int kVomRl = 51;
constexpr int kVomF = 52;
constexpr int kIbVi = 53;
constexpr int kVomVcc = 54;
constexpr int kVoT = 55;
constexpr double kPi = 3.14159265358979323846;
// ComputeVo gives up after 499 correction passes, and the AVO row gives up after 500.
constexpr int kVoPasses = 499;
constexpr int kAvoPasses = 500;
// The SR row runs 20 transient steps totalling 2e-6/SR seconds. An output slewing at exactly SR
// volts per microsecond therefore moves 2 V, for example over 4 µs when SR is 0.5.
constexpr int kSrSteps = 20;
// The inputs count as balanced within a microvolt: the input junctions'
// share of the bias current then differs from its balanced one by less than
// 1e-4 of the bias current (a microvolt over the 26 mV thermal voltage).
constexpr double kBalancedInputs = 1e-6;
// BalanceInputs gives up after 50 secant steps if the inputs have not met.
constexpr int kBalancePasses = 50;

// Returns condition text `i` read as an SI value; a missing condition reads as 0.
double P(std::span<const std::string> c, std::size_t i) {
  return i < c.size() ? ParseSiValue(c[i]) : 0.0;
}

// Puts both ends of the element on node 0, which takes it out of the circuit.
void Disconnect(ElementRecord& e) { e.Nodes[0] = e.Nodes[1] = 0; }

void Rename(ElementRecord& e, std::string_view name) { e.SetName(name); }

}  // namespace

// Takes the input-junction, output-resistor and source nodes from the pristine copy, so the
// rewiring done by Transfer never moves them. An element that is missing gives node 0. Transfer,
// AcModel and the computations read these nodes afterwards.
void OpAmpSetProCore::TestCircuitLoaded() {
  TestCircuit& t = Circuit();
  const auto pristine = t.Pristine();
  auto node = [&](std::string_view name, int slot) {
    const int i = t.IndexOf(name);
    return i >= 0 ? pristine[i].Nodes[slot] : 0;
  };
  nodes_.minus = node("dd1m", 0);
  nodes_.plus = node("dd2p", 0);
  nodes_.junction = node("dd1m", 1);
  nodes_.output = node("rr6o", 0);
  nodes_.source = node("ev1", 0);
}

// True for a type-0 model with a negative bias current or a type-1 model with a positive one.
// Transfer then swaps the junctions' ends.
bool OpAmpSetProCore::Reversed() const {
  const double ib = edit_[OP::IB];
  return (edit_.word == 0 && ib < 0.0) || (edit_.word == 1 && ib >= 0.0 && ib != 0.0);
}

// A resistor element's Value holds its conductance, so the current is the voltage across it times
// that value. For example, 1 V across Value 1e-6 gives 1 µA.
double OpAmpSetProCore::Current(std::string_view resistor) {
  TestCircuit& t = Circuit();
  const ElementRecord& e = t.El(resistor);
  return (t.V(e.Nodes[0]) - t.V(e.Nodes[1])) * e.Value;
}

// Prepares the test circuit for one row named `purpose` or one graph `graph`. It restores it,
// loads the edited model and its pole resistances, sizes the input junctions, then rewires sources
// and resistors. `c` holds the row's conditions.
void OpAmpSetProCore::Transfer(std::string_view purpose, int graph,
                               std::span<const std::string> c) {
  TestCircuit& t = Circuit();
  // Restoring first keeps the rewiring done for an earlier row or graph from carrying over.
  t.Restore();
  AnalysisResultView& v = t.View();
  const double gain = edit_[OP::GAIN];
  t.OpAmpModel() = edit_;
  if (!v.OpAmp.empty()) {
    OpAmpBlock& b = v.OpAmp[0];
    b.Model = edit_;
    // Each pole is a lag of a fixed capacitance behind a resistance.
    auto pole = [](double f, double cap) { return f > 0.0 ? 1.0 / (2.0 * kPi * f * cap) : 0.0; };
    // For example, BW = 10 Hz behind 1 nF gives about 15.9 MOhm.
    b.PoleR1 = pole(edit_[OP::BW], 1e-9);
    b.PoleR2 = pole(edit_[OP::F2], 1e-11);
    b.PoleR3 = pole(edit_[OP::F3], 1e-12);
  }
  ElementRecord& amp = t.Dut();
  amp.Value = gain;

  // The input stage: two junctions sized by the bias and offset currents.
  const int km = t.IndexOf("dd1m");
  const int kp = t.IndexOf("dd2p");
  ElementRecord& dm = t.El("dd1m");
  ElementRecord& dp = t.El("dd2p");
  DiodeParamRecord jm = junction_;
  DiodeParamRecord jp = junction_;
  const double ib = edit_[OP::IB];
  const double ios = edit_[OP::IOS];
  const int type = edit_.word;
  // With no bias current, both junctions become elements from the junction node to ground under
  // the resistor names rr7m and rr8p, the same names AcModel gives them.
  if (ib == 0.0) {
    dm.Nodes[0] = dp.Nodes[0] = nodes_.junction;
    dm.Nodes[1] = dp.Nodes[1] = 0;
    Rename(dm, "rr7m");
    Rename(dp, "rr8p");
  } else if (type == 0 || type == 1) {
    // Reversed junctions swap ends: slot 1 goes to the input node and slot 0 to the shared
    // junction node.
    if (Reversed()) {
      dm.Nodes[1] = nodes_.minus;
      dp.Nodes[1] = nodes_.plus;
      dm.Nodes[0] = dp.Nodes[0] = nodes_.junction;
    }
    // Type 0 scales the plus junction's 1e-16 by the ratio of the two input currents. For example,
    // IB 100 nA with IOS 10 nA gives 105/95 × 1e-16 ≈ 1.105e-16. Type 1 uses the currents
    // themselves, 95 nA and 105 nA.
    if (type == 0) {
      const double den = ib - ios / 2.0;
      jm[DiodeParam::IS] = 1e-16;
      jp[DiodeParam::IS] = den != 0.0 ? std::abs((ib + ios / 2.0) / den) * 1e-16 : 1e-16;
    } else {
      jm[DiodeParam::IS] = std::abs(ib - ios / 2.0);
      jp[DiodeParam::IS] = std::abs(ib + ios / 2.0);
    }
    dm.Value = jm[DiodeParam::IS] * 1e13;
    dp.Value = jp[DiodeParam::IS] * 1e13;
  } else {
    Rename(dm, "rr7m");
    Rename(dp, "rr8p");
  }
  // The diode models are linked by element index, and only where a diode result slot exists for
  // that index.
  if (km >= 0 && km < static_cast<int>(v.Diode.size())) {
    LinkDiodeModel(v.Diode[km], jm, kDefaultThermal);
  }
  if (kp >= 0 && kp < static_cast<int>(v.Diode.size())) {
    LinkDiodeModel(v.Diode[kp], jp, kDefaultThermal);
  }

  ElementRecord& rin = t.El("rr5i");
  // RIN and ROUT are stored as conductances. RIN of 0 or less removes the input resistor, and ROUT
  // of 0 becomes conductance 1e12.
  if (edit_[OP::RIN] > 0.0) {
    rin.Value = 1.0 / edit_[OP::RIN];
  } else {
    Disconnect(rin);
  }
  const double rout = edit_[OP::ROUT];
  t.El("rr6o").Value = rout != 0.0 ? 1.0 / rout : 1e12;

  ElementRecord& ev1 = t.El("ev1");
  const double vos = edit_[OP::VOS];
  // For VO, IO and IB, both source resistors get RS from condition 0 (RS 0 becomes conductance
  // 1e24), and rr3 and rr4 are removed. For VO, ev3 and ev4 start at 1e6 until ComputeVo sets them
  // to 15.
  if (purpose == "VO" || purpose == "IO" || purpose == "IB") {
    const double rs = P(c, 0);
    t.El("rr1").Value = rs != 0.0 ? 1.0 / rs : 1e24;
    t.El("rr2").Value = t.El("rr1").Value;
    Disconnect(t.El("rr3"));
    Disconnect(t.El("rr4"));
    if (purpose == "VO") {
      ev1.Value = -vos;
      t.El("ev3").Value = 1e6;
      t.El("ev4").Value = 1e6;
    }
  } else if (purpose == "AVO" || purpose == "VOM") {
    amp.Nodes[0] = 0;
    amp.Nodes[1] = nodes_.source;
    Disconnect(t.El("rr1"));
    Disconnect(t.El("rr2"));
    Disconnect(t.El("rr4"));
    const double rl = P(c, 0);
    t.El("rr3").Value = rl != 0.0 ? 1.0 / rl : 1e24;
    ev1.Value = purpose == "AVO" ? -vos : (gain != 0.0 ? 18.0 / gain : 0.0) - vos;
  } else if (purpose == "SR") {
    amp.Nodes[0] = nodes_.minus;
    amp.Nodes[1] = nodes_.source;
    if (edit_[OP::RIN] > 0.0) rin.Nodes[1] = nodes_.source;
    dp.Nodes[Reversed() ? 1 : 0] = nodes_.source;
    ElementRecord& r2 = t.El("rr2");
    r2.Nodes[0] = nodes_.plus;
    r2.Nodes[1] = 0;
    Disconnect(t.El("rr3"));
    const double av = P(c, 0);
    if (av > 1.0) {
      t.El("rr4").Value = 0.001 / (av - 1.0);
    } else {
      Disconnect(t.El("rr1"));
      t.El("rr4").Value = 1e6;
    }
    t.El("rr1").Value = 0.001;
    ev1.Value = av != 0.0 ? -1.0 / av : 0.0;
  } else if (purpose == "GBW" || graph == kAvoF || graph == kIbVi || graph == kVomVcc) {
    Disconnect(t.El("rr3"));
    Disconnect(t.El("rr4"));
    if (graph == kIbVi) {
      t.El("rr1").Nodes[0] = nodes_.source;
      ev1.Value = -15.0;
    }
  } else if (graph == kVomRl || graph == kVoT) {
    t.El("rr1").Nodes[1] = 0;
    t.El("rr4").Value = 1e6;
    if (graph == kVoT) ev1.Value = -5.0;
  }
}

// Builds the small-signal circuit around the DC point just solved. The first active element
// becomes 1/gain, each input junction is rewritten for AC according to IB and the type word, RIN
// and ROUT are set again, and rr3 and rr4 are removed. Returns false only when linearizing fails.
bool OpAmpSetProCore::AcModel() {
  TestCircuit& t = Circuit();
  if (!t.Linearize()) return false;
  const AcResultView& ac = t.Ac();
  const double gain = edit_[OP::GAIN];
  if (ac.ActiveCount > 0 && gain != 0.0) ac.Active[0].Value = 1.0 / gain;
  const AnalysisResultView& v = t.View();
  const double ib = edit_[OP::IB];
  for (auto [dc_name, ac_name] : {std::pair{"dd1m", "rr7m"}, std::pair{"dd2p", "rr8p"}}) {
    const int k = t.IndexOf(dc_name);
    if (k < 0) continue;
    const ElementRecord& dc = v.Elements[k];
    // Found by the name the DC transfer left it.
    ElementRecord* e = t.AcElement(dc.NameText());
    if (!e) continue;
    if (ib == 0.0) {
      e->SetName(ac_name);
      e->Nodes[0] = nodes_.junction;
      e->Nodes[1] = 0;
      e->Value = 1.0;
    } else if (edit_.word == 2) {
      e->SetName(ac_name);
      e->Nodes[0] = dc.Nodes[0];
      e->Nodes[1] = dc.Nodes[1];
      e->Value = dc.Value;
    } else if (k < static_cast<int>(v.Diode.size())) {
      // A junction's DC value sizes its saturation current; as a small
      // signal it is its conductance at the operating point (taken as a
      // conductance, a JFET input's value would short the inputs).
      e->Value = v.Diode[k].Geq;
    }
  }
  if (ElementRecord* rin = t.AcElement("rr5i")) {
    if (edit_[OP::RIN] > 0.0) {
      rin->Value = 1.0 / edit_[OP::RIN];
    } else {
      rin->Nodes[0] = rin->Nodes[1] = 0;
    }
  }
  if (ElementRecord* rout = t.AcElement("rr6o")) {
    rout->Value = edit_[OP::ROUT] != 0.0 ? 1.0 / edit_[OP::ROUT] : 1e12;
  }
  for (std::string_view name : {"rr3", "rr4"}) {
    if (ElementRecord* e = t.AcElement(name)) e->Nodes[0] = e->Nodes[1] = 0;
  }
  return true;
}

// Searches for the source value that brings the output to zero and returns its negation. A first
// correction uses the measured gain when the output exceeds 1 V. Later passes subtract Vout/gain,
// five times that while |Vout| > 1 V, until the correction is below 1e-5 of the source value.
bool OpAmpSetProCore::ComputeVo(double& result) {
  TestCircuit& t = Circuit();
  const double gain = edit_[OP::GAIN];
  if (gain == 0.0) return false;
  ElementRecord& ev1 = t.El("ev1");
  const double v0 = Vout();
  if (std::abs(v0) > 1.0) {
    const double g = v0 / gain;
    ev1.Value -= g;
    if (!t.Solve()) return false;
    // If the measured gain is below 1, the output barely moved, so the model gain is used instead.
    double r = std::abs((v0 - Vout()) / g);
    if (r < 1.0) r = gain;
    ev1.Value -= Vout() / r;
  } else {
    ev1.Value -= v0 / gain;
  }
  // ev3 and ev4, which Transfer raised to 1e6, return to 15 before the fine passes.
  t.El("ev3").Value = 15.0;
  t.El("ev4").Value = 15.0;
  if (!t.Solve()) return false;
  double e = Vout() / gain;
  for (int pass = 0; pass < kVoPasses; ++pass) {
    if (std::abs(ev1.Value * 1e-5) >= std::abs(e)) {
      result = -ev1.Value;
      return true;
    }
    ev1.Value -= e;
    if (!t.Solve()) return false;
    e = Vout() / gain;
    if (std::abs(Vout()) > 1.0) e *= 5.0;
  }
  return false;
}

// An amplifier's input currents are measured with its loop holding the
// inputs together. In the open test circuit the source resistances carry
// different currents and leave the inputs apart by about Ios x RS (5 mV for
// 5 nA at 1 MOhm), and an input junction's current follows its voltage: the
// difference read then is not the model's offset current. The input source
// is moved (secant steps on the input difference) until the inputs meet.
bool OpAmpSetProCore::BalanceInputs() {
  TestCircuit& t = Circuit();
  ElementRecord& ev1 = t.El("ev1");
  const auto apart = [&] { return t.V(nodes_.plus) - t.V(nodes_.minus); };
  double e0 = ev1.Value;
  double d0 = apart();
  // The first trial shifts the source by the measured difference with an assumed slope of 1; later
  // trials use the secant through the last two.
  double e1 = e0 - d0;
  for (int pass = 0; pass < kBalancePasses; ++pass) {
    if (std::abs(d0) <= kBalancedInputs) return true;
    ev1.Value = e1;
    if (!t.Solve()) return false;
    const double d1 = apart();
    // Equal differences give a flat secant, so the search stops and succeeds only if the inputs
    // are already balanced.
    if (d1 == d0) return std::abs(d1) <= kBalancedInputs;
    const double e2 = e1 - d1 * (e1 - e0) / (d1 - d0);
    e0 = e1;
    d0 = d1;
    e1 = e2;
  }
  return std::abs(d0) <= kBalancedInputs;
}

// Computes one table row from the freshly transferred and solved circuit; a row named none of
// these leaves 0. Returns false when a solve fails or a search does not settle. Otherwise it
// returns whether the circuit reports nothing missing.
bool OpAmpSetProCore::ComputeParameter(double& result, std::span<const std::string> c,
                                       std::string_view row) {
  result = 0.0;
  TestCircuit& t = Circuit();
  Transfer(row, 0, c);
  if (!t.FirstSolve(kOpAmpSettings)) return false;
  const double gain = edit_[OP::GAIN];
  const double vos = edit_[OP::VOS];
  ElementRecord& ev1 = t.El("ev1");
  if (row == "VO") {
    if (!ComputeVo(result)) return false;
  } else if (row == "IO") {
    if (!BalanceInputs()) return false;
    // The offset current is the difference of the two source-resistor currents once the inputs
    // meet.
    result = Current("rr2") - Current("rr1");
  } else if (row == "IB") {
    result = (Current("rr1") + Current("rr2")) / 2.0;
  } else if (row == "AVO") {
    if (gain == 0.0) return false;
    const double v0 = Vout();
    // The source is stepped until the output has moved half of condition 1 from its start, within
    // 1 µV. The gain is that move over the source's distance from -VOS. A unit in condition 2
    // starting with 'd' gives decibels, so a ratio of 1e5 reads 100.
    const double target = v0 + P(c, 1) / 2.0;
    bool settled = false;
    for (int pass = 0; pass < kAvoPasses; ++pass) {
      if (std::abs(target - Vout()) <= 1e-6) {
        settled = true;
        break;
      }
      ev1.Value += (target - Vout()) / gain;
      if (!t.Solve()) return false;
    }
    if (!settled) return false;
    const double d = Vout() - v0;
    const double in = ev1.Value + vos;
    if (d == 0.0 || in == 0.0) return false;
    const std::string_view unit = c.size() > 2 ? std::string_view(c[2]) : std::string_view();
    const std::size_t first = unit.find_first_not_of(' ');
    const bool decibels = first != std::string_view::npos && unit[first] == 'd';
    result = decibels ? 20.0 * std::log10(std::abs(d / in)) : std::abs(d / in);
  } else if (row == "VOM") {
    // The swing is the output with the source 18/gain below -VOS, as set by Transfer, minus the
    // output 18/gain above it. For example, +13.5 V and -13.5 V give 27 V.
    const double v1 = Vout();
    ev1.Value = -vos - (gain != 0.0 ? 18.0 / gain : 0.0);
    if (!t.Solve()) return false;
    result = v1 - Vout();
  } else if (row == "SR") {
    const double sr = edit_[OP::SR];
    if (sr <= 0.0) return false;
    const double v0 = Vout();
    const double av = P(c, 0);
    if (av == 0.0) return false;
    // The input jumps from -1/AV to +1/AV, a step of 2/AV volts.
    ev1.Value = 1.0 / av;
    AnalysisSettings settings = kOpAmpSettings;
    settings.Step = 2e-6 / (sr * kSrSteps);
    t.SetCondition(settings);
    for (int i = 0; i < kSrSteps; ++i) {
      if (!t.Solve()) return false;
    }
    // The output change is divided by the run time in microseconds.
    result = (Vout() - v0) / (settings.Step * kSrSteps * 1e6);
  } else if (row == "GBW") {
    // For example, an AC magnitude of 100 at a 10 kHz test frequency gives 1e6.
    const double f = P(c, 0);
    if (!AcModel() || !t.Frq().SolveAtFrequency(f)) return false;
    result = f * t.AcMagnitude(nodes_.output);
  }
  return !t.Missing();
}

// Fills graph `record.id`; ids outside 50 to 55 only solve and return true. An x axis whose min
// equals its max gets a default range scaled by the factor of the chosen sub-type. Otherwise the
// user's range stays.
bool OpAmpSetProCore::ComputeCurve(GraphRecord& record, std::string_view) {
  const int id = record.id;
  TestCircuit& t = Circuit();
  Transfer({}, id, {});
  if (!t.FirstSolve(kOpAmpSettings)) return false;
  if (id < kAvoF || id > kVoT) return true;
  AxisRecord& x = record.x_axis;
  const double m = x.Factor(SubTypeSelection());
  const bool x_default = x.min == x.max;
  auto set_x = [&](double lo, double hi) {
    if (!x_default) return;
    x.min = lo * m;
    x.max = hi * m;
  };
  const double gain = edit_[OP::GAIN];
  const double vos = edit_[OP::VOS];
  const double head_pos = edit_[OP::HEAD_POS];
  const double head_neg = edit_[OP::HEAD_NEG];
  const double sr = edit_[OP::SR];
  ElementRecord& ev1 = t.El("ev1");
  ClearCurves();
  double xv = 0.0;
  switch (id) {
    case kAvoF: {
      if (!AcModel()) return false;
      const double fp = edit_[OP::BW];
      if (fp > 0.0 && gain > 0.0) {
        // For example, BW 10 Hz with gain 1e5 gives a range from 1 Hz to 1e7 Hz.
        const double lo = std::pow(10.0, std::floor(std::log10(fp)) - 1.0);
        set_x(lo, lo * std::pow(10.0, std::ceil(std::log10(gain)) + 2.0));
      } else {
        set_x(10, 1e6);
      }
      // A y-axis type ending in 5 plots decibels, and a zero magnitude then becomes no point.
      const bool decibels = record.y_axis.type % 10 == 5;
      AxisDataMng xs(x);
      for (int i; (i = xs.NextSample(xv)) >= 0;) {
        // A frequency the AC solve refuses is no point.
        if (!t.Frq().SolveAtFrequency(xv)) continue;
        const double g = t.AcMagnitude(nodes_.output);
        CurvePoint(0, i) = decibels ? (g > 0.0 ? 20.0 * std::log10(g) : kNoPoint) : g;
      }
      break;
    }
    case kVomRl: {
      set_x(100, 10000);
      AxisDataMng xs(x);
      ElementRecord& load = t.El("rr3");
      // Each load is solved twice, with the source 18 V above -VOS and then 18 V below, and the
      // curve is the difference. A load that failed in the first pass is skipped in the second.
      ev1.Value = 18.0 - vos;
      for (int i; (i = xs.NextSample(xv)) >= 0;) {
        load.Value = xv != 0.0 ? 1.0 / xv : 1e24;
        if (t.Solve()) CurvePoint(0, i) = Vout();
      }
      ev1.Value = -vos - 18.0;
      xs.Restart();
      for (int i; (i = xs.NextSample(xv)) >= 0;) {
        if (CurvePoint(0, i) == kNoPoint) continue;
        load.Value = xv != 0.0 ? 1.0 / xv : 1e24;
        CurvePoint(0, i) = t.Solve() ? CurvePoint(0, i) - Vout() : kNoPoint;
      }
      break;
    }
    case kVomF: {
      // a is half the room left on a 30 V total after both headrooms; for example, 1.5 V each
      // gives 13.5 V. The swing is 2a until f_limit/f falls below a.
      const double a = (30.0 - head_pos - head_neg) / 2.0;
      double f_limit = 0.0;
      if (sr > 0.0 && a > 0.0) {
        // For example, SR 0.5 with a = 13.5 gives log10 ≈ 3.77, then 3.97 and 4, so the top is 1e5
        // and the range runs from 10 Hz. f_limit is then about 79577, so at 10 kHz the swing is
        // about 15.9 V.
        const double top =
            std::pow(10.0, std::ceil(std::log10(sr * 1e6 / (a * 2.0 * kPi)) + 0.2) + 1.0);
        set_x(1e-4 * top, top);
        f_limit = sr * 1e6 * 0.15915494309189535;
      } else {
        set_x(100, 1e6);
        // Without SR or room, the limit lies 100 times above the range's top, so f_limit/f stays
        // at least 100 across the range.
        f_limit = 100.0 * x.max;
      }
      AxisDataMng xs(x);
      for (int i; (i = xs.NextSample(xv)) >= 0;) {
        CurvePoint(0, i) = 2.0 * (xv > 0.0 ? std::min(a, f_limit / xv) : a);
      }
      break;
    }
    case kIbVi: {
      set_x(-15, 15);
      AxisDataMng xs(x);
      for (int i; (i = xs.NextSample(xv)) >= 0;) {
        // A failed solve leaves that input voltage's point unset.
        ev1.Value = xv;
        if (t.Solve()) CurvePoint(0, i) = (Current("rr1") + Current("rr2")) / 2.0;
      }
      break;
    }
    case kVomVcc: {
      set_x(0, 36);
      // Each sample is half the total supply.
      AxisRecord half = x;
      half.min /= 2.0;
      half.max /= 2.0;
      AxisDataMng xs(half);
      for (int i; (i = xs.NextSample(xv)) >= 0;) {
        // For example, a 15 V half-supply with 1.5 V headroom gives +13.5 V and -13.5 V; the
        // result never crosses 0.
        CurvePoint(0, i) = std::max(0.0, xv - head_pos);
        CurvePoint(1, i) = std::min(0.0, head_neg - xv);
      }
      break;
    }
    case kVoT: {
      // A user range keeps its width but is shifted to start at 0. By default t0 = 4e-5/SR is
      // rounded up within its decade: SR 0.5 gives t0 8e-5, a unit of 1e-5 and a range of 1e-5 to
      // 8e-5 times the factor.
      const int d = x.divisions;
      if (!x_default) {
        x.max = x.max - x.min;
      } else if (sr > 0.0) {
        const double t0 = 4e-5 / sr;
        const double unit = std::pow(10.0, std::floor(std::log10(t0)));
        x.min = unit * m;
        x.max = std::ceil(t0 / unit) * unit * m;
      } else {
        x.max = 1e-5 * m;
      }
      // With no divisions there is no step size, so no curve is drawn.
      if (d <= 0) return false;
      AnalysisSettings settings = kOpAmpSettings;
      // The source rests for (d+5)/10 steps, storing each one, then holds +5 V for 5d steps and -5
      // V for 4d+1 steps, storing every tenth step. For d = 10 the points are 0, then 1 to 5, then
      // 6 to 10.
      settings.Step = x.max / (d * 10.0);
      t.SetCondition(settings);
      auto store = [&](int at) {
        // Points beyond the axis divisions or the curve buffer are dropped.
        if (at >= 0 && at <= d && at < kMaxCurvePoints) CurvePoint(0, at) = Vout();
      };
      const int p1 = (d + 5) / 10;
      for (int i = 0; i < p1; ++i) {
        if (!t.Solve()) return false;
        store(i);
      }
      ev1.Value = 5.0;
      for (int j = 0; j < 5 * d; ++j) {
        if (!t.Solve()) return false;
        if (j % 10 == 0) store(p1 + j / 10);
      }
      ev1.Value = -5.0;
      for (int k = 0; k < 4 * d + 1; ++k) {
        if (!t.Solve()) return false;
        if (k % 10 == 0) store(p1 + 5 * d / 10 + k / 10);
      }
      x.min = 0.0;
      break;
    }
    default:
      break;
  }
  return !t.Missing();
}

}  // namespace zb
