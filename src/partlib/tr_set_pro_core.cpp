/*
 * Edits a transistor part's parameter record and computes its table values and characteristic
 * graphs by driving the part-model dialog's test circuit. The working record edit_ is loaded from
 * the model's transistor table or from a library entry, copied to original_ for change checks, and
 * written back by ApplyToPart. Every computation first calls Transfer, which restores the circuit,
 * links element 0 to edit_, bypasses zero series resistances and sets the sources ev1 and ev2 for
 * the row or graph; FirstSolve then gives the first solution, and correction loops adjust ev1 from
 * there. Source values and results are multiplied by Sign(), and so are a graph's axis ranges once
 * its points are stored.
 */
#include "partlib/tr_set_pro_core.h"

#include <cmath>
#include <cstdlib>

#include "common/si_value.h"
#include "model/record_text.h"
#include "partlib/model_library.h"
#include "platform/cp932.h"
#include "simulation/bjt_model.h"

namespace zb {

namespace {

using TP = TransistorParam;

// Graph ids of the nine transistor graphs; ComputeCurve accepts only ids from kIcVceLow to kIcIb,
// so they must stay consecutive.
constexpr int kIcVceLow = 50;
constexpr int kIcVceHigh = 51;
constexpr int kHfeIc = 52;
constexpr int kVceSatIc = 53;
constexpr int kIcVbe = 54;
constexpr int kCobVcb = 55;
constexpr int kCibVeb = 56;
constexpr int kFtIe = 57;
constexpr int kIcIb = 58;

// Correction limits: table values get 500 steps and graph points 100. kTolerance is the relative
// error at which a correction loop stops.
constexpr int kParamCorrections = 500;
constexpr int kGraphCorrections = 100;
constexpr double kTolerance = 1e-4;
// FindFt starts its search at 1e6 Hz and, for graphs, gives up above 1e12 Hz; RewireForFt puts the
// base resistance and load conductance into the circuit.
constexpr double kFtStart = 1e6;
constexpr double kFtCeiling = 1e12;
constexpr double kFtBaseResistance = 1e6;
constexpr double kFtLoadConductance = 1e6;
constexpr double kVt = 0.026;

// Cell i of a row's conditions, parsed as an SI value; a missing cell counts as 0, so a short
// condition list drives a source with 0.
double P(std::span<const std::string> c, std::size_t i) {
  return i < c.size() ? ParseSiValue(c[i]) : 0.0;
}

// One significant digit, downwards.
double CutToOneDigit(double v) {
  // Zero, negative and NaN values come back unchanged. Example: 0.0347 gives unit 0.01 and
  // floor(3.47) = 3, so 0.03; the 1e-9 keeps 0.3 from dropping to 0.2, because 0.3 / 0.1 comes out
  // just under 3.
  if (!(v > 0.0)) return v;
  const double unit = std::pow(10.0, std::floor(std::log10(v)));
  return unit * std::floor(v / unit + 1e-9);
}

// Fills the axis only while it has no range (min equal to max), taking the linear or logarithmic
// pair and scaling it by m; a range the user set is kept.
void SetDefault(AxisRecord& a, double lo, double hi, double log_lo, double log_hi, double m) {
  if (a.min != a.max) return;
  a.min = (a.Logarithmic() ? log_lo : lo) * m;
  a.max = (a.Logarithmic() ? log_hi : hi) * m;
}

}  // namespace

TrSetProCore::TrSetProCore(ModelDialogHost& host, int part_index, std::string_view category)
    : PartsSetupProCore(host, part_index, category) {}

// Number() counts from 1, so part number n reads entry n-1, and a number out of range gives a
// default record. original_ is the baseline that IsUnchanged compares with.
void TrSetProCore::LoadPartModel() {
  const auto& table = Model().TransistorParams;
  const int at = Number() - 1;
  edit_ = at >= 0 && at < static_cast<int>(table.size()) ? table[at] : TransistorParamRecord{};
  original_ = edit_;
}

// The sub-type is stored one up with the polarity in its sign: for a PNP part sub-type 2 is stored
// as -3, otherwise as 3.
std::int32_t TrSetProCore::EncodeSubType(int sub_type) const {
  return Kind() == kKindPnp ? -(sub_type + 1) : sub_type + 1;
}

// Undoes EncodeSubType for either sign: -3 and 3 both give 2.
int TrSetProCore::GetSubType() const { return std::abs(edit_.word) - 1; }

void TrSetProCore::SetSubType(int sub_type) { edit_.word = EncodeSubType(sub_type); }

std::vector<std::string> TrSetProCore::BuiltInSubTypes() const {
  std::vector<std::string> out;
  for (std::string_view s : {"100mA", "ｽｲｯﾁﾝｸﾞ", "1A", "10A"}) {
    out.push_back(platform::Utf8ToCp932(s));
  }
  return out;
}

// Copies only as many values as both records hold; the rest of edit_ keeps what it had. The entry
// becomes the new baseline.
void TrSetProCore::LoadLibraryEntry(const LibraryModel& model) {
  edit_.word = model.word;
  for (std::size_t i = 0; i < edit_.values.size() && i < model.values.size(); ++i) {
    edit_.values[i] = model.values[i];
  }
  original_ = edit_;
}

// Bit 0 is checked here on the magnitude of word, so 3 and -3 count as equal; the base class gets
// only the other bits.
bool TrSetProCore::IsUnchanged(int flags) const {
  // A change of polarity alone is not a change of the type.
  if ((flags & 1) && std::abs(edit_.word) != std::abs(original_.word)) return false;
  return PartsSetupProCore::IsUnchanged(flags & ~1);
}

// Once the base class accepts the number, the NPN or PNP button is checked to match the part's
// kind.
bool TrSetProCore::SetPartNumber(int number) {
  if (!PartsSetupProCore::SetPartNumber(number)) return false;
  View().CheckChoice(Kind() == kKindNpn ? kNpnButton : kPnpButton);
  return true;
}

// Reports the polarity text when the stored part has a kind other than the one being edited;
// otherwise it returns an empty string.
std::string TrSetProCore::DescribeOtherChanges() {
  const int index = FindPartByNumber(-1);
  if (index >= 0 && Model().Parts[index].kind != Kind()) return "NPN,PNP指定";
  return {};
}

// Only a checked button that differs from the current kind switches it. On a switch the sign of
// word follows the new kind, then the model list, the parameter table and the graph window are
// rebuilt. It returns false either way.
bool TrSetProCore::PollKindChoice() {
  const int checked = View().CheckedChoice();
  PartKind to = Kind();
  if (checked == kNpnButton && Kind() == kKindPnp) to = kKindNpn;
  if (checked == kPnpButton && Kind() == kKindNpn) to = kKindPnp;
  if (to == Kind()) return false;
  SetKind(to);
  edit_.word = to == kKindNpn ? std::abs(edit_.word) : -std::abs(edit_.word);
  FillModelList();
  RebuildParamTable(true);
  RebuildGraphWindow(true);
  return false;
}

// original_ is taken first, so from here on the edit counts as unchanged. Without a stored part
// nothing else is written; otherwise the record goes to slot Number()-1, the part's type follows
// the kind, and its value text shows BF.
void TrSetProCore::ApplyToPart() {
  original_ = edit_;
  const int index = FindPartByNumber(-1);
  if (index < 0) return;
  auto& table = Model().TransistorParams;
  const int at = Number() - 1;
  if (at >= 0 && at < static_cast<int>(table.size())) table[at] = edit_;
  Host().ChangePartType(index, Kind());
  SetRecordText(Model().Parts[index].value_text, FormatSiValue(edit_[TP::BF], kKindGenerator, 0));
  PartsSetupProCore::ApplyToPart();
}

// BF scaled by (Vce + VAF) / VAF. Example: BF 100, VAF 50 and Vce 10 give 60 / 50 * 100 = 120.
double TrSetProCore::BetaAt(double vce) const {
  const double vaf = edit_[TP::VAF];
  // Without an Early voltage the gain has no Early effect, as in the engine.
  if (vaf == 0.0) return edit_[TP::BF];
  return (vce + vaf) / vaf * edit_[TP::BF];
}

// Stores `value` at parameter index `parameter` of edit_, first moving NF, NR, BF or BR when the
// value breaks a relation with the others. It returns 1 when it moved the value and 0 otherwise.
int TrSetProCore::CheckParameter(double value, int parameter) {
  const double is = edit_[TP::IS];
  const double hfe = edit_[TP::BF];
  const double ratio = edit_[TP::BR];
  const double n1 = edit_[TP::NF];
  const double n2 = edit_[TP::NR];
  auto a = [](double x) { return std::log(0.01 / x + 1.0); };
  auto e = [](double n) { return std::exp(0.7 / (n * kVt)) - 1.0; };
  int changed = 0;
  const int index = parameter;
  // The checks need positive currents and a positive ratio; others are
  // stored as given.
  const bool checkable = is > 0.0 && hfe > 0.0 && ratio > 0.0 && n1 > 0.0 && n2 > 0.0;
  // The four checks keep two relations: NF*a(IS) >= NR*a(IS*BF/BR), and e(NR)*BF/BR >= e(NF). A
  // value that breaks its relation is replaced by the value that makes the relation an equality;
  // kVt cancels from both sides of the NF and NR tests.
  if (checkable && index == TransistorParamRecord::IndexOf(TP::NF)) {
    if (a(is) * value * kVt < a(is * hfe / ratio) * n2 * kVt) {
      value = a(is * hfe / ratio) * n2 / a(is);
      changed = 1;
    }
  } else if (checkable && index == TransistorParamRecord::IndexOf(TP::NR)) {
    if (a(is * hfe / ratio) * value * kVt > a(is) * n1 * kVt) {
      value = a(is) * n1 / a(is * hfe / ratio);
      changed = 1;
    }
  } else if (checkable && index == TransistorParamRecord::IndexOf(TP::BF) && value > 0.0) {
    if (e(n2) * (value / ratio) * is < e(n1) * is) {
      value = e(n1) * is * ratio / (e(n2) * is);
      changed = 1;
    }
  } else if (checkable && index == TransistorParamRecord::IndexOf(TP::BR) && value > 0.0) {
    if (e(n2) * (hfe / value) * is < e(n1) * is) {
      value = e(n2) * is * hfe / (e(n1) * is);
      changed = 1;
    }
  }
  // Unchecked values are stored as given; an index outside values stores nothing.
  if (index >= 0 && index < static_cast<int>(edit_.values.size())) edit_.values[index] = value;
  return changed;
}

// The engine's collector current of the device under test from the last solve, or 0 when the
// circuit has no transistor block.
double TrSetProCore::Ic() {
  const auto& bjt = Circuit().View().Bjt;
  return bjt.empty() ? 0.0 : bjt[0].CollectorEstimate;
}

// Joins the device's node 2 and cc2e's node 1 to rr3e's node 0, then puts both ends of rr3e on
// node 0 so that rr3e carries no current.
void TrSetProCore::OpenEmitter() {
  TestCircuit& t = Circuit();
  ElementRecord& re = t.El("rr3e");
  const int o = re.Nodes[0];
  t.El("cc2e").Nodes[1] = o;
  t.Dut().Nodes[2] = o;
  re.Nodes[0] = re.Nodes[1] = 0;
}

// Does the same on the other side: ev2 is set to 0 and moved, together with cc3c, onto rr2c's node
// 1, and rr2c is put between node 0 and node 0.
void TrSetProCore::OpenCollector() {
  TestCircuit& t = Circuit();
  ElementRecord& rc = t.El("rr2c");
  t.El("ev2").Value = 0.0;
  const int o = rc.Nodes[1];
  t.El("cc3c").Nodes[0] = o;
  t.El("ev2").Nodes[0] = o;
  rc.Nodes[0] = rc.Nodes[1] = 0;
}

// Sets up the circuit for one table row (`purpose`) or one graph (`graph`, with an empty purpose).
// Restore must come first: the rewiring below changes the nodes of loaded records, and without it
// one computation's wiring would carry into the next.
void TrSetProCore::Transfer(std::string_view purpose, int graph, std::span<const std::string> c) {
  TestCircuit& t = Circuit();
  t.Restore();
  AnalysisResultView& v = t.View();
  // Element 0 gets edit_'s model and BF as its value, so each computation uses the values being
  // edited, not the stored ones.
  if (!v.Bjt.empty()) LinkBjtModel(v.Bjt[0], edit_, kDefaultThermal);
  ElementRecord& q = t.Dut();
  q.Value = edit_[TP::BF];
  ElementRecord& ev1 = t.El("ev1");
  ElementRecord& ev2 = t.El("ev2");
  // Resistances go into the circuit as conductances (1/R). A zero resistance is bypassed instead:
  // for RB, ev1 moves onto the device's node 0 and rr1b's node 1 is grounded; RC and RE do the
  // same with their own elements.
  if (const double rb = edit_[TP::RB]; rb != 0.0) {
    t.El("rr1b").Value = 1.0 / rb;
  } else {
    ev1.Nodes[0] = q.Nodes[0];
    t.El("rr1b").Nodes[1] = 0;
  }
  if (const double rc = edit_[TP::RC]; rc != 0.0) {
    t.El("rr2c").Value = 1.0 / rc;
  } else {
    t.El("cc3c").Nodes[0] = q.Nodes[1];
    ev2.Nodes[0] = q.Nodes[1];
    t.El("rr2c").Nodes[0] = 0;
  }
  if (const double re = edit_[TP::RE]; re != 0.0) {
    t.El("rr3e").Value = 1.0 / re;
  } else {
    q.Nodes[2] = 0;
    t.El("cc2e").Nodes[1] = 0;
  }
  const double s = Sign();
  auto current = [](ElementRecord& e, double value) {
    e.Param = 1;
    e.Value = value;
  };
  // For hFE, Vbe and fT, c[0] drives ev2, and ev1 starts as a current of c[1] divided by the gain
  // at that voltage (one larger for fT), a first guess that AdjustCurrent then corrects.
  if (purpose == "Icbo" || purpose == "Cob") {
    ev1.Value = 0.0;
    ev2.Value = P(c, 0) * s;
    OpenEmitter();
  } else if (purpose == "Iebo") {
    ev1.Value = -P(c, 0) * s;
    OpenCollector();
  } else if (purpose == "hFE" || purpose == "Vbe" || purpose == "fT") {
    ev2.Value = P(c, 0) * s;
    const double beta = BetaAt(P(c, 0)) + (purpose == "fT" ? 1.0 : 0.0);
    current(ev1, beta != 0.0 ? s * P(c, 1) / beta : 0.0);
  } else if (purpose == "Vbe(sat)" || purpose == "Vce(sat)") {
    current(ev1, P(c, 1) * s);
    current(ev2, P(c, 0) * s);
  } else if (graph == kIcVceLow || graph == kIcVceHigh || graph == kHfeIc || graph == kFtIe ||
             graph == kIcIb) {
    current(ev1, 0.0);
    ev2.Value = 0.0;
  } else if (graph == kVceSatIc) {
    current(ev1, 0.0);
    current(ev2, 0.0);
  } else if (graph == kIcVbe) {
    ev1.Value = ev2.Value = 0.0;
  } else if (graph == kCobVcb) {
    ev1.Value = ev2.Value = 0.0;
    OpenEmitter();
  } else if (graph == kCibVeb) {
    ev1.Value = 0.0;
    OpenCollector();
  }
}

// Corrects ev1 until the measured current (|Ic|, or |Ic + BaseF| with `emitter`) is within
// kTolerance of target, each step adding Sign()*error/gain. Example: target 1e-3, measured 8e-4
// and gain 100 add 2e-6 times the sign. It returns false on a zero target or gain, on a failed
// solve, or when `limit` steps do not converge.
bool TrSetProCore::AdjustCurrent(double target, double gain, int limit, bool emitter) {
  TestCircuit& t = Circuit();
  if (target == 0.0 || gain == 0.0) return false;
  const auto& bjt = t.View().Bjt;
  auto measured = [&] { return std::abs(emitter ? Ic() + bjt[0].BaseF : Ic()); };
  double e = target - measured();
  ElementRecord& ev1 = t.El("ev1");
  for (int i = 0; i < limit; ++i) {
    if (std::abs(e / target) <= kTolerance) return true;
    ev1.Value += Sign() * e / gain;
    if (!t.Solve()) return false;
    e = target - measured();
  }
  return std::abs(e / target) <= kTolerance;
}

// fT wiring: ev1 and rr1b get back their loaded nodes, undoing Transfer's bypass when RB is 0.
// rr1b becomes RB plus 1e6, and rr4l is placed between ev2's former node and the node ev2 now
// drives.
void TrSetProCore::RewireForFt() {
  TestCircuit& t = Circuit();
  const int ev1 = t.IndexOf("ev1");
  const int rr1b = t.IndexOf("rr1b");
  const std::span<const ElementRecord> pristine = t.Pristine();
  // Nodes come back only for names the circuit has; El on a missing name still marks the
  // computation as missing.
  if (ev1 >= 0) t.El("ev1").Nodes[0] = pristine[ev1].Nodes[0];
  if (rr1b >= 0) t.El("rr1b").Nodes[1] = pristine[rr1b].Nodes[1];
  t.El("rr1b").Value = 1.0 / (edit_[TP::RB] + kFtBaseResistance);
  ElementRecord& load = t.El("rr4l");
  ElementRecord& ev2 = t.El("ev2");
  load.Nodes[0] = ev2.Nodes[0];
  ev2.Nodes[0] = load.Nodes[1];
  load.Value = kFtLoadConductance;
}

// Solves the linearised circuit at 1e6 Hz, then scales f by the square root of the current gain
// until the gain is within kTolerance of 1. It returns false when linearisation or a solve fails,
// when f leaves the range (0, ceiling], or when `tries` steps run out.
bool TrSetProCore::FindFt(double& f, int tries, double ceiling) {
  TestCircuit& t = Circuit();
  if (!t.Linearize()) return false;
  t.El("ev2").Param = 0;
  FrqAnalysis& ac = t.Frq();
  f = kFtStart;
  if (!ac.SolveAtFrequency(f)) return false;
  const int node = t.El("rr4l").Nodes[0];
  for (int i = 0; i < tries; ++i) {
    // The base is driven with 1 uA through 1 MOhm; 1e12 g is the current
    // gain.
    const double gain = t.AcMagnitude(node) * 1e12;
    if (std::abs(gain - 1.0) <= kTolerance) return true;
    // Example: a gain of 16 at 1e6 Hz moves f to 4e6 Hz.
    f *= std::sqrt(gain);
    if (!(f > 0.0) || f > ceiling || !ac.SolveAtFrequency(f)) return false;
  }
  return false;
}

// Computes one table row from its conditions `c`. result stays 0 and the return is false when the
// first solve, a correction loop or the fT search fails, or when the circuit lacks a name.
bool TrSetProCore::ComputeParameter(double& result, std::span<const std::string> c,
                                    std::string_view row) {
  result = 0.0;
  TestCircuit& t = Circuit();
  Transfer(row, 0, c);
  if (!t.FirstSolve(kTrParamSettings)) return false;
  const double s = Sign();
  const auto& bjt = t.View().Bjt;
  if (row == "Icbo") {
    // Results take back the polarity through s; Iebo sums both base currents of the device.
    result = std::abs(Ic()) * s;
  } else if (row == "Iebo") {
    result = std::abs(bjt[0].BaseF + bjt[0].BaseR) * s;
  } else if (row == "hFE" || row == "Vbe") {
    // Short of the tolerance after all corrections the value is not shown.
    if (!AdjustCurrent(P(c, 1), BetaAt(bjt[0].Vce), kParamCorrections, false)) return false;
    const double drive = t.El("ev1").Value;
    if (row == "hFE") {
      if (drive == 0.0) return false;
      result = std::abs(Ic() / drive);
    } else {
      result = std::abs(t.NodeV("ev1", 0)) * s;
    }
  } else if (row == "Vbe(sat)") {
    result = std::abs(t.NodeV("ev1", 0)) * s;
  } else if (row == "Vce(sat)") {
    result = std::abs(t.NodeV("ev2", 0)) * s;
  } else if (row == "Cob") {
    // Cob reads the solve's first result value, as the Cob-Vcb graph does.
    result = t.View().Results[0][0];
  } else if (row == "fT") {
    // fT rewires before the current is set; AdjustCurrent then corrects the emitter current with
    // the gain plus 1, and the search has no frequency ceiling.
    RewireForFt();
    if (!AdjustCurrent(P(c, 1), BetaAt(bjt[0].Vce) + 1.0, kParamCorrections, true)) return false;
    double f = 0.0;
    if (!FindFt(f, kParamCorrections, HUGE_VAL)) return false;
    result = f;
  }
  // Values computed on a missing element's scratch record are discarded here.
  return !t.Missing();
}

// Computes one graph. Unset axes get defaults, then there is one curve for each parameter-axis
// sample and one point for each x sample; a point whose solve or search fails stays kNoPoint.
bool TrSetProCore::ComputeCurve(GraphRecord& record, std::string_view) {
  const int id = record.id;
  if (id < kIcVceLow || id > kIcIb) return false;
  TestCircuit& t = Circuit();
  Transfer({}, id, {});
  if (!t.FirstSolve(kTrGraphSettings)) return false;
  const double s = Sign();
  AxisRecord& x = record.x_axis;
  AxisRecord& y = record.y_axis;
  AxisRecord& p = record.param_axis;
  // Default ranges are scaled by the axis factors of the selected sub-type.
  const int sub = SubTypeSelection();
  const double m = x.Factor(sub);
  const double my = y.Factor(sub);
  const double hfe = edit_[TP::BF];
  const double knee = edit_[TP::KNEE];
  switch (id) {
    case kIcVceLow:
    case kIcVceHigh: {
      SetDefault(x, 0, id == kIcVceLow ? 2 : 50, 0.01, id == kIcVceLow ? 1 : 100, m);
      // Example without KNEE, with my 1, q 5 and BF 100: i = 0.1 * 0.909... = 0.0909, the step is
      // 0.0909 / 500 = 0.000182, cut to 0.0001, so the parameter axis runs from 0.0001 to 0.0005.
      // A y range the user set gives i instead.
      const int q = p.divisions;
      if (q > 1 && p.min == p.max && hfe > 0.0) {
        double i = (id == kIcVceLow ? 0.1 : 0.01) * my;
        if (y.min != y.max) i = y.max;
        i *= 0.9090909090909091;
        double step = 0.0;
        // With KNEE, BF is reduced by (i/KNEE)^ROLLOFF (not below 0.1, and not at all at or above
        // KNEE), and the step grows by the factor (i/KNEE + 1).
        if (knee != 0.0) {
          const double v = i >= knee ? 1.0 : std::max(std::pow(i / knee, edit_[TP::ROLLOFF]), 0.1);
          step = i / (v * hfe * q / (i / knee + 1.0));
        } else {
          step = i / (q * hfe);
        }
        step = CutToOneDigit(step);
        p.min = step;
        p.max = q * step;
      }
      break;
    }
    case kHfeIc:
      SetDefault(x, 0, 0.1, 1e-5, 0.1, m);
      // An unset linear hFE axis takes the first range whose bound exceeds the expected gain: h
      // 200 gives 50 to 300, and a gain of 1000 or more leaves 0 to 0.
      if (y.min == y.max) {
        if (y.Logarithmic()) {
          y.min = 10;
          y.max = 1000;
        } else {
          double h = hfe;
          if (knee != 0.0) h *= 0.9090909090909091 * std::pow(0.1, edit_[TP::ROLLOFF]);
          const double ranges[][3] = {
              {130, 50, 150}, {250, 50, 300}, {500, 100, 600}, {1000, 200, 1200}};
          y.min = y.max = 0.0;
          for (const auto& r : ranges) {
            if (h < r[0]) {
              y.min = r[1];
              y.max = r[2];
              break;
            }
          }
        }
      }
      break;
    case kVceSatIc:
    case kFtIe:
      SetDefault(x, 0, 0.1, 1e-4, 0.1, m);
      break;
    case kIcVbe:
      SetDefault(x, 0, 1, 0.1, 1, m);
      break;
    case kCobVcb:
      SetDefault(x, 0, 100, 0.1, 100, m);
      break;
    case kCibVeb:
      SetDefault(x, 0, 10, 0.1, 10, m);
      break;
    case kIcIb:
      SetDefault(x, 0, 0.0005, 1e-6, 0.001, m);
      break;
    default:
      break;
  }

  // The curve axis is the parameter axis with one division fewer, and at most kMaxCurves curves
  // are computed.
  ClearCurves();
  ElementRecord& ev1 = t.El("ev1");
  ElementRecord& ev2 = t.El("ev2");
  AxisRecord curve_axis = p;
  curve_axis.divisions = std::max(0, p.divisions - 1);
  AxisDataMng xs(x);
  AxisDataMng cs(curve_axis);
  // fT rewires once, before all points; each point then sets its sources explicitly.
  if (id == kFtIe) RewireForFt();
  double cv = 0.0;
  for (int k; (k = cs.NextSample(cv)) >= 0 && k < kMaxCurves;) {
    xs.Restart();
    double xv = 0.0;
    for (int i; (i = xs.NextSample(xv)) >= 0;) {
      double value = kNoPoint;
      switch (id) {
        case kIcVceLow:
        case kIcVceHigh:
        case kIcVbe:
        case kIcIb:
          // Ic-Vbe and Ic-Ib sweep ev1 with ev2 at the curve value; the Ic-Vce graphs swap the two
          // sources.
          if (id == kIcVbe || id == kIcIb) {
            ev1.Value = xv * s;
            ev2.Value = cv * s;
          } else {
            ev2.Value = xv * s;
            ev1.Value = cv * s;
          }
          if (t.Solve()) value = std::abs(Ic()) * s;
          break;
        case kHfeIc: {
          ev2.Value = cv * s;
          ev1.Value = hfe != 0.0 ? s * xv / hfe : 0.0;
          if (!t.Solve()) break;
          // The same correction as AdjustCurrent, with BF as gain and at most 100 steps; a gain
          // below 0.1 is not drawn.
          double e = xv - std::abs(Ic());
          bool ok = true;
          int corrections = 0;
          while (xv != 0.0 && std::abs(e / xv) > kTolerance) {
            if (++corrections > kGraphCorrections || hfe == 0.0) {
              ok = false;
              break;
            }
            ev1.Value += s * e / hfe;
            if (!t.Solve()) {
              ok = false;
              break;
            }
            e = xv - std::abs(Ic());
          }
          if (ok && ev1.Value != 0.0) {
            const double h = std::abs(Ic() / ev1.Value);
            if (h >= 0.1) value = h;
          }
          break;
        }
        case kVceSatIc:
          ev2.Value = xv * s;
          // ev1 is ev2's value divided by the curve value; a curve value of 0 gives no base drive.
          ev1.Value = cv != 0.0 ? ev2.Value / cv : 0.0;
          if (t.Solve()) value = std::abs(t.NodeV("ev2", 0)) * s;
          break;
        case kCobVcb:
          ev2.Value = xv * s;
          if (t.Solve()) value = t.View().Results[0][0];
          break;
        case kCibVeb:
          ev1.Value = -xv * s;
          if (t.Solve()) value = t.View().Results[0][1];
          break;
        // Each fT point starts ev1 as the current Ie/(gain), with the gain taken at the curve's
        // Vce, then solves, corrects the emitter current and searches for fT up to 1e12 Hz.
        case kFtIe: {
          ev2.Value = cv * s;
          ev1.Value = 0.0;
          const double gain = BetaAt(cv) + 1.0;
          double f = 0.0;
          ev1.Param = 1;
          ev1.Value = gain != 0.0 ? s * xv / gain : 0.0;
          if (t.Solve() && AdjustCurrent(xv, gain, kGraphCorrections, true) &&
              FindFt(f, kGraphCorrections, kFtCeiling)) {
            value = f;
          }
          break;
        }
        default:
          break;
      }
      CurvePoint(k, i) = value;
    }
  }

  // Axis ranges are set positive above; multiplying by s gives them the sign the points were
  // stored with. fT-Ie turns x the other way, and the graphs whose values carry no s keep their y
  // axis.
  auto flip = [](AxisRecord& a, double sign) {
    a.min *= sign;
    a.max *= sign;
  };
  switch (id) {
    case kIcVceLow:
    case kIcVceHigh:
    case kIcVbe:
    case kIcIb:
      flip(x, s), flip(y, s), flip(p, s);
      break;
    case kHfeIc:
      flip(x, s), flip(p, s);
      break;
    case kVceSatIc:
      flip(x, s), flip(y, s);
      break;
    case kCobVcb:
    case kCibVeb:
      flip(x, s);
      break;
    case kFtIe:
      flip(x, -s), flip(p, s);
      break;
    default:
      break;
  }
  // As in ComputeParameter, a graph computed with a missing name is reported as failed.
  return !t.Missing();
}

}  // namespace zb
