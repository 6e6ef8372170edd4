/*
 * Implements the diode family's model-dialog rules on top of PartsSetupProCore. The current kind
 * picks the section names, variant item, sub-type list, picture and library family. edit_ holds
 * the record being edited and original_ its baseline; LoadPartModel, LoadLibraryEntry, CommitEdit
 * and ApplyToPart each set original_ equal to edit_. Every computation first calls Transfer, which
 * restores the test circuit, links edit_ into its first diode block and rewires the series
 * resistor and the ev2 source for one table row. ComputeParameter and ComputeCurve then solve that
 * circuit and read voltages, currents or capacitances from it.
 */
#include "partlib/diod_set_pro_core.h"

#include <cmath>

#include "common/si_value.h"
#include "model/record_text.h"
#include "partlib/model_library.h"
#include "platform/cp932.h"
#include "simulation/diode_model.h"

namespace zb {

namespace {

// Graph ids 50 to 52; ComputeCurve rejects any id outside this range and picks the default x range
// and sweep sign by id.
constexpr int kGraphIfVf = 50;
constexpr int kGraphCVr = 51;
constexpr int kGraphIzVz = 52;
// Sampled currents whose magnitude is above this are left out of the curve.
constexpr double kMaxCurrent = 10000.0;
constexpr int kTrrSteps = 1000;

// Parses condition i, or gives 0 when the list is shorter, so a missing condition drives the
// circuit with zero.
double P(std::span<const std::string> c, std::size_t i) {
  return i < c.size() ? ParseSiValue(c[i]) : 0.0;
}

std::vector<std::string> Cp932List(std::initializer_list<std::string_view> utf8) {
  std::vector<std::string> out;
  for (std::string_view s : utf8) out.push_back(platform::Utf8ToCp932(s));
  return out;
}

// The 1-based item a comma list gives each kind.
int VariantItem(PartKind kind) {
  // Example: with text "a,b,c,d,e" an LED takes item 4, "d"; kinds 70 and 71 fall to item 5.
  switch (kind) {
    case kKindDiode:
      return 1;
    case kKindDiodeStack:
      return 2;
    case kKindZener:
      return 3;
    case kKindLed:
      return 4;
    default:
      return 5;
  }
}

}  // namespace

DiodSetProCore::DiodSetProCore(ModelDialogHost& host, int part_index, std::string_view category)
    : PartsSetupProCore(host, part_index, category) {}

bool DiodSetProCore::IsMyKind(PartKind kind) const {
  return kind == kKindDiode || kind == kKindZener || kind == kKindLed || kind == kKindDiodeStack ||
         kind == kKindDiodeVariable;
}

int DiodSetProCore::ButtonOf(PartKind kind) {
  return kind == kKindZener ? kZenerButton : kind == kKindLed ? kLedButton : kDiodeButton;
}

void DiodSetProCore::LoadPartModel() {
  // Number() is 1-based; a number outside the table gives a default record instead of an
  // out-of-range read.
  const auto& table = Model().DiodeParams;
  const int at = Number() - 1;
  edit_ = at >= 0 && at < static_cast<int>(table.size()) ? table[at] : DiodeParamRecord{};
  // The freshly loaded record is the baseline that unsaved changes are measured against.
  original_ = edit_;
}

void DiodSetProCore::AdjustVariantSection(std::string& name) {
  switch (Kind()) {
    case kKindZener:
      name = "Zd_g";
      break;
    case kKindLed:
      name = "Led_g";
      break;
    case kKindDiodeStack:
      name = "Stk_g";
      break;
    case kKindDiodeVariable:
      name = "Vcd_g";
      break;
    default:
      break;
  }
}

void DiodSetProCore::AdjustTableSection(std::string& name) {
  if (Kind() == kKindZener) name = "Zd";
  if (Kind() == kKindLed) name = "Led";
}

std::optional<std::string> DiodSetProCore::PickVariantText(std::string_view text) {
  // Text without a comma serves every kind unchanged and leaves the sub-type control as it was.
  if (platform::FindCharCp932(text, ',') == std::string_view::npos) return std::string(text);
  const std::vector<std::string> items = CommaItems(text);
  const std::size_t item = static_cast<std::size_t>(VariantItem(Kind()));
  // Short-circuiting keeps items[item - 1] from being read when the list is too short; an item
  // starting with '~' also means the kind has no variant, and the sub-type control is disabled.
  const bool none = item > items.size() || (!items[item - 1].empty() && items[item - 1][0] == '~');
  View().EnableSubTypes(!none);
  if (none) return std::nullopt;
  return items[item - 1];
}

std::string DiodSetProCore::GetSubject() const {
  // The subject row names each kind; the question shows the kind's item.
  const std::string& text = Row(model_dialog::kRowSubject).text;
  const std::vector<std::string> items = CommaItems(text);
  const std::size_t item = static_cast<std::size_t>(VariantItem(Kind()));
  // A single-item subject row, or one too short for the kind's item, is shown whole.
  return item <= items.size() && items.size() > 1 ? items[item - 1] : text;
}

std::optional<ModelFamily> DiodSetProCore::LibraryFamily() const {
  switch (Kind()) {
    case kKindDiode:
      return ModelFamily::kDiode;
    case kKindZener:
      return ModelFamily::kZener;
    case kKindLed:
      return ModelFamily::kLed;
    default:
      return std::nullopt;
  }
}

std::vector<std::string> DiodSetProCore::BuiltInSubTypes() const {
  switch (Kind()) {
    case kKindZener:
      return Cp932List({"200mW", "500mW", "1W", "5W"});
    case kKindLed:
      return Cp932List({"赤色", "黄色", "緑色", "青色"});
    case kKindDiodeVariable:
      return {};
    default:
      return Cp932List({"100mA", "ｽｲｯﾁﾝｸﾞ", "1A", "10A"});
  }
}

void DiodSetProCore::LoadLibraryEntry(const LibraryModel& model) {
  // Kinds 70 and 71 have no library family, so the entry is ignored and only the baseline is
  // reset.
  if (Kind() != kKindDiode && Kind() != kKindZener && Kind() != kKindLed) {
    original_ = edit_;
    return;
  }
  edit_.word = model.word;
  // Copies only as many values as both records hold; extra library values are dropped and missing
  // ones keep their edited value.
  for (std::size_t i = 0; i < edit_.values.size() && i < model.values.size(); ++i) {
    edit_.values[i] = model.values[i];
  }
  original_ = edit_;
}

int DiodSetProCore::PictureId() const {
  switch (Kind()) {
    case kKindZener:
      return 5087;
    case kKindLed:
      return 5088;
    case kKindDiodeStack:
      return 5086;
    case kKindDiodeVariable:
      return 5089;
    default:
      return 5085;
  }
}

bool DiodSetProCore::SetPartNumber(int number) {
  // The kind button is checked only after the base class accepts the number.
  if (!PartsSetupProCore::SetPartNumber(number)) return false;
  View().CheckChoice(ButtonOf(Kind()));
  return true;
}

std::string DiodSetProCore::DescribeOtherChanges() {
  const int index = FindPartByNumber(-1);
  // Any non-empty text reports a change; it is given when the part's stored kind differs from the
  // dialog's current kind.
  if (index >= 0 && Model().Parts[index].kind != Kind()) return "部品の種類";
  return {};
}

bool DiodSetProCore::PollKindChoice() {
  PartKind chosen = kKindDiode;
  switch (View().CheckedChoice()) {
    case kZenerButton:
      chosen = kKindZener;
      break;
    case kLedButton:
      chosen = kKindLed;
      break;
    default:
      break;
  }
  // A dialog opened on kind 70 or 71 has no button of its own: it turns to
  // the diode at the first poll.
  if (chosen == Kind()) return false;
  // SetKind runs first because the sub-type list, library, table and graph that are rebuilt next
  // all read Kind().
  SetKind(chosen);
  FillSubTypeList();
  ReloadLibrary();
  RebuildParamTable(true);
  RebuildGraphWindow(true);
  // The kind change is handled here, so false is returned in both branches.
  return false;
}

void DiodSetProCore::ApplyToPart() {
  // The baseline is reset even when no part is found and nothing is written back.
  original_ = edit_;
  const int index = FindPartByNumber(-1);
  if (index < 0) return;
  auto& table = Model().DiodeParams;
  const int at = Number() - 1;
  if (at >= 0 && at < static_cast<int>(table.size())) table[at] = edit_;
  Host().ChangePartType(index, Kind());
  PartRecord& part = Model().Parts[index];
  switch (Kind()) {
    case kKindDiode:
      // Example: IS = 1e-14 is shown as the value of 0.1.
      SetRecordText(part.value_text, FormatSiValue(edit_[DiodeParam::IS] * 1e13, kKindDiode, 0));
      break;
    case kKindZener:
      SetRecordText(part.value_text, FormatSiValue(edit_[DiodeParam::BV], kKindDiode, 0));
      break;
    case kKindLed: {
      static constexpr std::string_view kColours[] = {"R", "Y", "G", "B"};
      const int w = edit_.word;
      // Words 0 to 2 pick R, Y or G; any other word, negative included, gives B.
      SetRecordText(part.value_text, kColours[w >= 0 && w < 3 ? w : 3]);
      break;
    }
    default:
      break;
  }
  // The base class runs last, after the table entry, kind and value text are in place.
  PartsSetupProCore::ApplyToPart();
}

void DiodSetProCore::Transfer(std::string_view purpose, std::span<const std::string> c) {
  TestCircuit& t = Circuit();
  // Restoring first discards the rewiring and source values left by the previous row or graph.
  t.Restore();
  AnalysisResultView& v = t.View();
  if (!v.Diode.empty()) LinkDiodeModel(v.Diode[0], edit_, kDefaultThermal);
  ElementRecord& d = t.Dut();
  const double rs = edit_[DiodeParam::RS];
  if (rs != 0.0) {
    // Resistor values are conductances: RS = 2 gives 0.5.
    t.El("rr3a").Value = 1.0 / rs;
  } else {
    // The series resistor is bypassed.
    const int n = t.El("rr3a").Nodes[0];
    // With RS zero, the capacitor and device are moved onto rr3a's first node, taking the resistor
    // out of the path.
    t.El("cc2a").Nodes[0] = n;
    d.Nodes[0] = n;
  }
  ElementRecord& ev2 = t.El("ev2");
  bool grounded = true;
  if (purpose == "VR" || purpose == "VZ" || purpose == "RZ") {
    ev2.Param = 1;
    // Example: VR with conditions 10 and 0.2 sets ev2 to -(10 - 0.1) = -9.9, the lower end of the
    // RZ difference step.
    ev2.Value = -(P(c, 0) - 0.5 * P(c, 1));
  } else if (purpose == "IR" || purpose == "C1" || purpose == "C2") {
    ev2.Value = -P(c, 0);
  } else if (purpose == "VF1" || purpose == "VF2") {
    ev2.Param = 1;
    ev2.Value = P(c, 0);
  } else if (purpose == "trr") {
    ev2.Param = 1;
    ev2.Value = P(c, 0);
    // Only trr leaves the far side of the device ungrounded.
    grounded = false;
  }
  if (grounded) {
    // All other rows, and the graphs, which pass an empty purpose, tie the capacitor and the
    // device's second node to node 0.
    t.El("cc2a").Nodes[1] = 0;
    d.Nodes[1] = 0;
  }
}

double DiodSetProCore::Idiode() {
  TestCircuit& t = Circuit();
  const ElementRecord& d = t.Dut();
  if (t.View().Diode.empty()) return 0.0;
  const DiodeBlock& b = t.View().Diode[0];
  // The device current is formed from its block: the difference of t.V over its two nodes, times
  // Geq, less Ieq. With no diode block it is 0.
  return (t.V(d.Nodes[0]) - t.V(d.Nodes[1])) * b.Geq - b.Ieq;
}

bool DiodSetProCore::ComputeParameter(double& result, std::span<const std::string> c,
                                      std::string_view row) {
  // Cleared first, so every failed return leaves 0.
  result = 0.0;
  TestCircuit& t = Circuit();
  Transfer(row, c);
  if (!t.FirstSolve(kDiodeSettings)) return false;
  const double v_ev2 = t.NodeV("ev2", 0);
  if (row == "IR") {
    result = -Idiode();
  } else if (row == "VF1" || row == "VF2") {
    result = v_ev2;
  } else if (row == "C1" || row == "C2") {
    result = t.View().Results.empty() ? 0.0 : t.View().Results[0][0];
  } else if (row == "VR" || row == "VZ") {
    result = -v_ev2;
  } else if (row == "RZ") {
    const double di = P(c, 1);
    if (di == 0.0) return false;
    const double v1 = -v_ev2;
    // The second solve moves ev2 to -(c0 + di / 2), a full di past the first; RZ is the change in
    // reverse voltage divided by di.
    t.El("ev2").Value = -(0.5 * di + P(c, 0));
    if (!t.Solve()) return false;
    result = (-t.NodeV("ev2", 0) - v1) / di;
  } else if (row == "trr") {
    if (!ComputeTrr(result, c)) return false;
  }
  return !t.Missing();
}

bool DiodSetProCore::ComputeTrr(double& result, std::span<const std::string> c) {
  TestCircuit& t = Circuit();
  const double g1 = t.El("rr1").Value;
  const double g2 = t.El("rr2").Value;
  // Both conductances must be nonzero, because their reciprocals give the resistances that scale
  // the ev1 drive.
  if (g1 == 0.0 || g2 == 0.0) return false;
  const double r1 = 1.0 / g1;
  const double r2 = 1.0 / g2;
  t.El("ev2").Value = 0.0;
  t.El("ev1").Value = -(r1 + 2.0 * edit_[DiodeParam::RS] + 2.0 * r2) * P(c, 0);
  // A first guess of the recovery time from the charge the junction holds.
  double time = edit_[DiodeParam::CJO] * 272.63 + edit_[DiodeParam::TT] * 0.72306;
  const double n = edit_[DiodeParam::N];
  // An emission coefficient above 1 lengthens the guess: N = 1.5 scales it by 2.5.
  if (n > 1.0) time *= (n - 1.0) * 3.0 + 1.0;
  // A device with no stored charge recovers at once, so 0 is returned as a success.
  if (time <= 1e-24) {
    result = 0.0;
    return true;
  }
  // Example: a guess of 3e-7 s gives a step of 1e-9 s, rounded to two significant digits through a
  // format and parse.
  const double h = ParseSiValue(FormatSiValue(time / 300.0, kKindGenerator, 2));
  AnalysisSettings settings = kDiodeSettings;
  settings.Step = h;
  t.SetCondition(settings);
  // The result is the first step whose current through rr2 falls to condition 1 or below; if no
  // step out of 999 reaches it, trr fails.
  for (int step = 1; step < kTrrSteps; ++step) {
    if (!t.Solve()) return false;
    const double i = -t.NodeV("rr2", 0) * g2;
    if (i <= P(c, 1)) {
      result = step * h;
      return true;
    }
  }
  return false;
}

bool DiodSetProCore::ComputeCurve(GraphRecord& record, std::string_view) {
  const int id = record.id;
  if (id < kGraphIfVf || id > kGraphIzVz) return false;
  TestCircuit& t = Circuit();
  Transfer({}, {});
  if (!t.FirstSolve(kDiodeSettings)) return false;
  AxisRecord& x = record.x_axis;
  const double m = x.Factor(SubTypeSelection());
  // An axis with equal min and max has no range yet, so a default range is built from min and
  // later scaled by the sub-type factor m.
  if (x.min == x.max) {
    const double a = x.min;
    const bool log = x.Logarithmic();
    if (id == kGraphIfVf) {
      x.min = log && a == 0.0 ? 0.01 : a;
      // Example: linear with min 0 gives 0 to 1; logarithmic with min 0.5 gives 0.5 to 50.
      x.max = log ? (a == 0.0 ? 1.0 : 100.0 * a) : a + 1.0;
    } else if (id == kGraphCVr) {
      x.min = log && a == 0.0 ? 1.0 : a;
      x.max = log ? (a == 0.0 ? 100.0 : 100.0 * a) : 100.0;
    } else {
      const double bv = edit_[DiodeParam::BV];
      if (log) {
        // Logarithmic: BV = 5.6 gives a maximum of 10, with min kept. Linear: BV = 5.6 gives
        // trunc(6.1) - 1 = 5 to 7.
        x.max = bv < 9 ? 10 : bv < 99 ? 100 : bv < 999 ? 1000 : 10000;
      } else {
        x.min = std::trunc(bv + 0.5) - 1.0;
        x.max = x.min + 2.0;
      }
    }
    x.min *= m;
    x.max *= m;
  }
  ClearCurves();
  AxisDataMng sampler(x);
  ElementRecord& ev2 = t.El("ev2");
  double value = 0.0;
  for (int i; (i = sampler.NextSample(value)) >= 0;) {
    // Only the forward graph drives ev2 positive; the capacitance and Zener graphs sweep it
    // negative.
    ev2.Value = id == kGraphIfVf ? value : -value;
    // A sample whose solve fails is skipped and keeps the value ClearCurves left.
    if (!t.Solve()) continue;
    if (id == kGraphCVr) {
      const ElementRecord& d = t.Dut();
      const bool past =
          t.V(d.Nodes[0]) - t.V(d.Nodes[1]) > 5.0 || -ev2.Value > edit_[DiodeParam::BV];
      // The sweep ends at the breakdown: that point and the rest are none.
      if (past) break;
      CurvePoint(0, i) = t.View().Results.empty() ? kNoPoint : t.View().Results[0][0];
      continue;
    }
    // Reverse graphs negate the current so both graphs plot positive values.
    const double current = id == kGraphIfVf ? Idiode() : -Idiode();
    if (std::abs(current) <= kMaxCurrent) CurvePoint(0, i) = current;
  }
  return !t.Missing();
}

}  // namespace zb
