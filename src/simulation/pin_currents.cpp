// The current at every pin of one element, from the node values and the
// element states of a solved engine. Auxiliary elements the netlist writes
// after a device (bias and input resistances, junction capacitors) add their
// currents to the device's pins, so a pin reads what flows in its lead.
#include <cmath>

#include "common/text_scan.h"
#include "model/part_param_record.h"
#include "simulation/diode_model.h"
#include "simulation/measurement_tracing.h"
#include "simulation/opamp_model.h"

namespace zb {

namespace {

// A solution entry by a stored index; 0 outside the vector.
double ValueAt(const AnalysisResultView& v, double index) {
  if (!(index >= 0.0 && index < static_cast<double>(v.NodeValues.size()))) return 0.0;
  return v.NodeValues[static_cast<std::size_t>(index)];
}

class PinRules {
 public:
  PinRules(const MeasureContext& ctx, int k, PinCurrents& out)
      : ctx_(ctx), v_(*ctx.View), k_(k), e_(v_.Elements[k]), i_(out) {}

  // Fills the currents; false for a letter without a rule or an input pin.
  bool Apply(int pin);

 private:
  double V(const ElementRecord& e, int slot) const { return ValueAt(v_, e.Nodes[slot]); }
  double V(int slot) const { return V(e_, slot); }
  double Branch(int slot = ElementTable::kBranchSlot) const {
    return ValueAt(v_, v_.ElementStates[k_].Slot[slot]);
  }
  bool Exists(int j) const { return j >= 0 && j < v_.ElementCount; }
  char LastLetter(int j) const {
    const std::string_view name = v_.Elements[j].NameText();
    return name.empty() ? '\0' : name.back();
  }
  // The pin currents of element j (zeros when it has none).
  PinCurrents Of(int j) const {
    PinCurrents c{};
    if (Exists(j)) PartCurrentFromNodes(v_.Elements[j].NameText(), c, ctx_, 0, j);
    return c;
  }

  bool Resistor();
  bool OpAmp();
  bool Fet();
  bool Bjt();
  bool Block(int pin);
  bool Transformer();

  const MeasureContext& ctx_;
  const AnalysisResultView& v_;
  int k_;
  const ElementRecord& e_;
  PinCurrents& i_;
};

bool PinRules::Apply(int pin) {
  switch (e_.Letter()) {
    case 'r':
      return Resistor();
    case 'c': {
      const ElementState& st = v_.ElementStates[k_];
      i_[0] = (V(0) - V(1)) * st.Slot[1] - st.Slot[0];
      i_[1] = -i_[0];
      return true;
    }
    case 'l':
      i_[0] = 1e-12 * (V(0) - V(1)) - Branch();
      i_[1] = -i_[0];
      return true;
    case 'd': {
      // The junction's current where it was taken, and the conductance's
      // across it.
      const DiodeBlock& d = v_.Diode[k_];
      i_[0] = d.Geq * d.Vd - d.Ieq + d.Conductance * (V(0) - V(1));
      i_[1] = -i_[0];
      // The junction capacitor behind the diode (its series resistor may
      // stand between).
      for (int j = k_ + 1; j <= k_ + 2 && Exists(j); ++j) {
        const char letter = v_.Elements[j].Letter();
        if (letter != 'c' && letter != 'r') break;
        if (letter == 'c' && LastLetter(j) == 'a') {
          const PinCurrents c = Of(j);
          i_[0] += c[0];
          i_[1] += c[1];
          break;
        }
      }
      return true;
    }
    case 'e': {
      const SourceBlock& s = v_.Source[k_];
      i_[0] =
          e_.Param == 0 ? -(ValueAt(v_, s.SourceBranch) - 1e-24 * (V(0) - V(1))) : -s.SourceValue;
      i_[1] = -i_[0];
      return true;
    }
    case 'a':
    case 'b':
      return OpAmp();
    case 'f':
      return Fet();
    case 'q':
      return Bjt();
    case 'm':
      return Block(pin);
    case 't':
      return Transformer();
    default:
      return false;
  }
}

bool PinRules::Resistor() {
  if (e_.SubLetter() != 'v') {
    i_[0] = (V(0) - V(1)) * e_.Value;
    i_[1] = -i_[0];
    return true;
  }
  // A variable resistor is two elements: ends 0 and 2 here, 2 and 1 next.
  if (e_.Nodes[0] == e_.Nodes[1]) {
    i_[0] = i_[2] = kNoCurrentMarker;
  } else {
    i_[0] = (V(0) - V(1)) * e_.Value;
    i_[2] = -i_[0];
  }
  if (!Exists(k_ + 1)) return true;
  const ElementRecord& second = v_.Elements[k_ + 1];
  if (second.Nodes[0] == second.Nodes[1]) {
    i_[2] = i_[1] = kNoCurrentMarker;
  } else {
    i_[1] = (V(second, 0) - V(second, 1)) * second.Value;
    if (i_[2] != kNoCurrentMarker) i_[2] -= i_[1];
  }
  return true;
}

bool PinRules::OpAmp() {
  // The input network written behind the op-amp: bias elements (names
  // ending in 'm' and 'p') and the input resistance ('i').
  if (Exists(k_ + 2) && LastLetter(k_ + 1) == 'm') {
    const double ii = Exists(k_ + 3) && LastLetter(k_ + 3) == 'i' ? Of(k_ + 3)[0] : 0.0;
    const double im = Of(k_ + 1)[0];
    i_[0] = (e_.Nodes[0] == v_.Elements[k_ + 1].Nodes[0] ? im : -im) + ii;
    const double ip = Of(k_ + 2)[0];
    i_[1] = (e_.Nodes[1] == v_.Elements[k_ + 2].Nodes[0] ? ip : -ip) - ii;
    // A JFET input is held to mid-supply instead of across its junctions.
    const OpAmpBlock& b = v_.OpAmp[k_];
    if (b.Model.word == 1 && v_.Elements[k_ + 1].Letter() == 'd') {
      i_[0] += kOpAmpInputHold * (V(0) - b.Vmid);
      i_[1] += kOpAmpInputHold * (V(1) - b.Vmid);
    }
  } else {
    i_[0] = i_[1] = 0.0;
  }
  i_[2] = -Branch();
  if (e_.Letter() == 'a') {
    i_[3] = (V(3) - V(4)) * 0.0003333333;
    i_[4] = -i_[3];
  }
  return true;
}

bool PinRules::Fet() {
  const std::string_view name = e_.NameText();
  const double s = name.size() > 2 && name[2] == 'n' ? 1.0 : -1.0;
  const FetBlock& f = v_.Fet[k_];
  const bool swapped = f.Swap != 0;
  i_[0] = 0.0;
  i_[1] = f.DrainCurrent * (swapped ? -1.0 : 1.0) * s;
  i_[2] = -i_[1];
  i_[3] = 0.0;
  if (e_.SubLetter() == 'j') {
    const PinCurrents gd = Of(k_ + 1), gs = Of(k_ + 3);
    i_[0] += s * gd[0] + s * gs[0];
    i_[1] += s * gd[1];
    i_[2] += s * gs[1];
    return true;
  }
  const PinCurrents c1 = Of(k_ + 1), c2 = Of(k_ + 2), c3 = Of(k_ + 3);
  i_[0] += c1[0] + c2[0];
  i_[swapped ? 2 : 1] += c1[1];
  i_[swapped ? 1 : 2] += c2[1];
  if (name.size() > 3 && name[3] == '3') {
    i_[1] += s * c3[1];
    i_[2] += s * c3[0];
  } else {
    const PinCurrents c5 = Of(k_ + 5);
    i_[3] += s * c3[0] + s * c5[0];
    i_[1] += s * c3[1];
    i_[2] += s * c5[1];
  }
  return true;
}

bool PinRules::Bjt() {
  const double s = e_.SubLetter() == 'n' ? 1.0 : -1.0;
  const BjtBlock& q = v_.Bjt[k_];
  // The junction currents of the last linearisation at the solved voltages,
  // as a diode's are: the currents the solved matrix carries, which meet at
  // every node however close the iteration came to the junctions' own point.
  const double i_f = q.GF * s * (V(0) - V(2)) - q.IeqF;
  const double i_r = q.GR * s * (V(0) - V(1)) - q.IeqR;
  i_[0] = s * ((1.0 - q.AlphaF) * i_f + (1.0 - q.AlphaR) * i_r);
  i_[1] = s * (q.AlphaF * i_f - i_r) + q.Go * (V(1) - V(2));
  i_[2] = -(i_[0] + i_[1]);
  // The junction capacitors behind the transistor: base-collector 'b',
  // base-emitter 'e', collector-substrate 'c'.
  for (int j = k_ + 1; j <= k_ + 3 && Exists(j); ++j) {
    const char letter = v_.Elements[j].Letter();
    if (letter != 'c' && letter != 'r') break;
    if (letter != 'c') continue;
    const PinCurrents c = Of(j);
    const char role = LastLetter(j);
    if (role == 'b') {
      i_[0] += c[0];
      i_[1] += c[1];
    } else if (role == 'e') {
      i_[0] += c[0];
      i_[2] += c[1];
    } else if (role == 'c') {
      i_[1] += c[0];
      break;
    }
  }
  return true;
}

bool PinRules::Block(int pin) {
  i_[0] = 0.0;
  const double g = v_.Logic[k_].Model[LogicParam::GOUT];
  const double out = v_.Logic[k_].Out;
  switch (e_.SubLetter()) {
    case 'b':
    case 'i':
    case 'l':
      i_[1] = -Branch(ElementTable::kMathBranchSlot);
      return pin != 0;
    case 'd':
    case 'm':
    case 'p':
    case 's':
    case 'v':
      i_[1] = 0.0;
      i_[2] = -Branch(ElementTable::kMathBranchSlot);
      return pin != 0 && pin != 1;
    case 'f': {
      const int number = e_.DesignatorNumber();
      const bool known = number >= 1 && number <= kMaxFilters;
      i_[1] = known ? -ValueAt(v_, v_.Filters[number - 1].Branch) : 0.0;
      return pin != 0;
    }
    case 'n':
      i_[1] = v_.Logic[k_].En == 1.0 ? -(out - V(1)) * g : 0.0;
      return pin != 0;
    case 'a':
    case 'o':
    case 'x':
      i_[2] = -(out - V(2)) * g;
      return pin != 0 && pin != 1;
    case 't':
      i_[1] = i_[2] = i_[3] = 0.0;
      i_[4] = -(out - V(4)) * g;
      i_[5] = -(v_.Logic[k_].Out2 - V(5)) * g;
      return pin > 3;
    default:
      return false;
  }
}

bool PinRules::Transformer() {
  const double k = v_.ElementStates[k_].Slot[ElementTable::kBranchSlot];
  const TransformerParamRecord& m = v_.Transformer[k_].Model;
  auto x = [&](int offset) { return ValueAt(v_, k + offset); };
  i_[0] = 1e-12 * (V(0) - V(1)) - x(0) - x(1);
  i_[1] = -i_[0];
  i_[2] = x(1) * m[TransformerParam::N1];
  i_[3] = -i_[2];
  const char type = e_.SubLetter();
  if (type == '1') return true;
  // A centre-tapped primary: the second section's branch.
  i_[0] -= x(2);
  i_[1] += x(2);
  i_[4] = -x(2) * m[TransformerParam::N2];
  i_[1] -= i_[4];
  if (type == '2') return true;
  // A centre-tapped secondary too.
  i_[0] -= x(3);
  i_[1] += x(3);
  i_[5] = -x(3) * m[TransformerParam::N3];
  i_[3] -= i_[5];
  return true;
}

// A digital tester's probe pair: "tes" + probe slot. The current through the
// tester's own resistance, seen from the plus probe (odd slots: the minus).
bool TesterCurrent(std::string_view name, PinCurrents& out, const MeasureContext& ctx) {
  const IntScan scan = ScanInt(name.substr(3));
  if (scan.used == 0 || scan.value < 0 || scan.value >= 2 * kTesters) return false;
  const int slot = scan.value;
  const int tester = slot / 2;
  const double r = ctx.Window->TesterResistance(tester);
  // A tester without a usable resistance measures nothing.
  if (!std::isfinite(r) || r == 0.0) return false;
  const AnalysisResultView& v = *ctx.View;
  const double plus = ValueAt(v, ctx.Window->TesterProbeNet(2 * tester));
  const double minus = ValueAt(v, ctx.Window->TesterProbeNet(2 * tester + 1));
  const double i = (plus - minus) / r;
  out[0] = slot % 2 ? -i : i;
  return true;
}

int FindElement(const AnalysisResultView& v, std::string_view name) {
  for (int k = 0; k < v.ElementCount; ++k) {
    if (v.Elements[k].NameEquals(name)) return k;
  }
  return -1;
}

}  // namespace

bool PartCurrentFromNodes(std::string_view name, PinCurrents& currents, const MeasureContext& ctx,
                          int pin, int index) {
  currents.fill(0.0);
  if (!ctx.View || ctx.View->NodeValues.empty()) return false;
  if (name.substr(0, 3) == "tes") {
    if (!ctx.Window) return false;
    const bool ok = TesterCurrent(name, currents, ctx);
    if (!ok) currents.fill(0.0);
    return ok;
  }
  const int k = index == -1 ? FindElement(*ctx.View, name) : index;
  if (k < 0 || k >= ctx.View->ElementCount) return false;
  return PinRules(ctx, k, currents).Apply(pin);
}

}  // namespace zb
