/*
 * Builds and solves a small-signal circuit from a solved engine's view. Linearize fills the device
 * tables by designator with op-amp input values, diode, FET and transistor small-signal values,
 * and gate and math-block gains. It also keeps capacitances for zero-valued capacitor lines and
 * writes each element back as a text line. LoadNetlist then reads those lines through LoadLine
 * into four spans cut from one block, turning values into conductances and adding helper shorts.
 * SolveAtFrequency hands the lists, tables and records to the AC system; each step reads what the
 * previous one left.
 */
#include "simulation/frq_analysis.h"

#include <algorithm>
#include <cstring>

#include "common/standard_messages.h"
#include "simulation/ac_dispatch.h"
#include "simulation/engine_host.h"
#include "simulation/math_part.h"
#include "simulation/netlist_parser.h"
#include "simulation/passive_elements.h"
#include "simulation/transformer_model.h"

namespace zb {

namespace {

constexpr size_t kLabelSize = 255;

bool NameEndsIn(const ElementRecord& e, char last) {
  const std::string_view name = e.NameText();
  return !name.empty() && name.back() == last;
}

bool IsResistorEndingIn(const ElementRecord& e, char last) {
  return AcPartOf(e) == AcPart::kResistor && NameEndsIn(e, last);
}

// Designators count from 1. One outside the table yields a default record, so an append still
// happens and later records keep their listing order.
template <class Record>
Record RecordAt(std::span<const Record> table, int designator) {
  return designator >= 1 && designator <= static_cast<int>(table.size()) ? table[designator - 1]
                                                                         : Record{};
}

}  // namespace

FrqAnalysis::FrqAnalysis(EngineHost& host, const void* owner_window)
    : host_(host), line_caps_(kNetlistLines, 0.0), tables_(std::make_unique<AcDeviceTables>()) {
  // Each block missing is reported; the program ends, and until it does the
  // engine refuses every load.
  if (!lines_.Take(kNetlistLines, kMemFrqLines)) {
    ShowOutOfMemoryAndQuit(owner_window, kMemFrqLines);
  }
  if (!list_block_.Take(4 * static_cast<size_t>(kNetlistLines), kMemFrqLists)) {
    ShowOutOfMemoryAndQuit(owner_window, kMemFrqLists);
  }
  system_.Take(kMemFrqMatrix, owner_window);
  if (!Ready()) return;
  // One block of 4 × kNetlistLines records is cut into four equal lists.
  const std::span<ElementRecord> all = list_block_.Items();
  lists_.Passive = all.subspan(0, kNetlistLines);
  lists_.Device = all.subspan(kNetlistLines, kNetlistLines);
  lists_.Source = all.subspan(2 * kNetlistLines, kNetlistLines);
  lists_.Active = all.subspan(3 * kNetlistLines, kNetlistLines);
}

FrqAnalysis::~FrqAnalysis() = default;

bool FrqAnalysis::Ready() const {
  return !lines_.Empty() && !list_block_.Empty() && system_.Ready();
}

std::string_view FrqAnalysis::Line(int index) const {
  if (index < 0 || index >= line_count_) return {};
  const FrqLine& line = lines_.Items()[index];
  const std::string_view text(line.data(), line.size());
  // The text ends at the first NUL; an index past the written lines gives an empty view.
  return text.substr(0, text.find('\0'));
}

double FrqAnalysis::LineCapacitance(int index) const {
  return index >= 0 && index < kNetlistLines ? line_caps_[index] : 0.0;
}

void FrqAnalysis::FormatElement(std::span<const ElementRecord> table, int index) {
  if (!Ready() || index < 0 || index >= static_cast<int>(table.size()) || index >= kNetlistLines) {
    return;
  }
  const std::string text = FormatElementLine(table[index]);
  FrqLine& line = lines_.Items()[index];
  // Clearing the whole line removes the tail of a longer earlier text. Copying at most size − 1
  // bytes keeps a final NUL for Line to stop at.
  line.fill('\0');
  std::memcpy(line.data(), text.data(), std::min(text.size(), line.size() - 1));
}

bool FrqAnalysis::ParseElement(ElementRecord& slot, std::string_view line) {
  slot = ElementRecord{};
  return ReadElementLine(line, slot, largest_node_);
}

void FrqAnalysis::MakeElement(ElementRecord& slot, std::string_view name, int a, int b) {
  slot = ElementRecord{};
  slot.SetName(name);
  slot.Nodes.fill(0);
  slot.Nodes[0] = a;
  slot.Nodes[1] = b;
  // Value 1e24 is read as a conductance, so the element is a short until a caller changes it.
  slot.Value = 1e24;
}

// The first three results of element i wait here for the zero-valued capacitor lines that follow
// it. A later device's call overwrites any that are still waiting.
void FrqAnalysis::LoadPendingCapacitances(const AnalysisResultView& view, int i) {
  if (i < static_cast<int>(view.Results.size())) {
    const ElementResult& r = view.Results[i];
    pending_caps_ = {r[0], r[1], r[2]};
  }
}

void FrqAnalysis::Linearize(AnalysisResultView& view, int count) {
  if (!Ready()) return;
  count = std::clamp(count, 0, std::min(static_cast<int>(view.Elements.size()), kNetlistLines));
  // Marks lines already written ahead by a swapped FET, so the end of the loop does not write them
  // again.
  std::vector<bool> written(static_cast<size_t>(count), false);
  pending_caps_ = {};
  AcDeviceTables& t = *tables_;
  const std::span<ElementRecord> el = view.Elements;
  auto write = [&](int j) {
    FormatElement(el, j);
    written[j] = true;
  };
  for (int i = 0; i < count; ++i) {
    ElementRecord& e = el[i];
    const int d = AcDesignator(e);
    const AcPart part = AcPartOf(e);
    switch (part) {
      case AcPart::kOpAmp:
        if (d > 0) {
          // Takes the values of the two elements after the op-amp, or 0 past count. LoadLine gives
          // them to elements whose names end in 'm' and 'p'.
          t.OpAmp[d].First = i + 1 < count ? el[i + 1].Value : 0.0;
          t.OpAmp[d].Second = i + 2 < count ? el[i + 2].Value : 0.0;
        }
        break;
      case AcPart::kCapacitor:
        // Takes the first nonzero waiting capacitance and clears it. Example: waiting values {0,
        // 2e-12, 5e-12} give 2e-12 to the first zero capacitor and 5e-12 to the second; a third
        // gets 0.
        if (e.Value == 0.0) {
          line_caps_[i] = 0.0;
          for (double& c : pending_caps_) {
            if (c != 0.0) {
              line_caps_[i] = c;
              c = 0.0;
              break;
            }
          }
        }
        break;
      case AcPart::kDiode:
        if (d > 0 && i < static_cast<int>(view.Diode.size())) {
          const DiodeBlock& b = view.Diode[i];
          // Stores Geq·Vd − Ieq together with the conductance Geq; LoadLine stamps the diode with
          // Geq.
          t.Diode[d] = {b.Geq * b.Vd - b.Ieq, b.Geq};
        }
        LoadPendingCapacitances(view, i);
        break;
      case AcPart::kFet: {
        if (i >= static_cast<int>(view.Fet.size())) break;
        const FetBlock& b = view.Fet[i];
        const bool swapped = b.Swap != 0;
        if (swapped) {
          // The small-signal stamp takes the conducting direction: the
          // drain and source exchange places, and the FET's auxiliary lines
          // are written with them.
          std::swap(e.Nodes[1], e.Nodes[2]);
          const int last = std::min(i + (e.SubLetter() == 'j' ? 4 : 6), count - 1);
          for (int j = i; j <= last; ++j) write(j);
          int next = last + 1;
          if (next < count && IsResistorEndingIn(el[next], 'd')) write(next++);
          if (next < count && IsResistorEndingIn(el[next], 's')) write(next);
        }
        // The transconductance is kept as |Gm − Gmr|, along with the swap flag for the AC stamp.
        if (d > 0) t.Fet[d] = {b.Gds, std::abs(b.Gm - b.Gmr), swapped ? 1 : 0};
        LoadPendingCapacitances(view, i);
        break;
      }
      case AcPart::kBjt:
        if (d > 0 && i < static_cast<int>(view.Bjt.size())) {
          t.Bjt[d] = BjtSmallSignal::From(view.Bjt[i]);
        }
        LoadPendingCapacitances(view, i);
        break;
      default:
        if (d > 0 && (IsAcGate(part) || IsAcMathBlock(part))) LinearizeGate(view, i, d);
        break;
    }
    if (!written[i]) write(i);
  }
  line_count_ = count;
}

void FrqAnalysis::LinearizeGate(const AnalysisResultView& view, int i, int d) {
  const ElementRecord& e = view.Elements[i];
  const AcPart kind = AcPartOf(e);
  auto v = [&](int slot) { return view.V(e.Nodes[slot]); };
  // Visits each present terminal except the output slot 2, stopping when the body returns false.
  auto pins = [&](auto&& body) {
    for (int p = 0; p < kPartTerminalSlots; ++p) {
      if (p != 2 && e.Nodes[p] >= 0 && !body(p)) break;
    }
  };
  if (IsAcMathBlock(kind)) {
    tables_->Block[d] = LinearizeMathBlock(e, v(0), v(1));
    return;
  }
  if (!IsAcGate(kind)) return;
  if (i >= static_cast<int>(view.Logic.size())) return;
  const LogicParamRecord& model = view.Logic[i].Model;
  const double vth = model[LogicParam::VTH];
  const double vmax = model[LogicParam::VMAX];
  const double gain = model[LogicParam::GAIN];
  // These are the edges of the linear region. Example: vth 2.5, vmax 5 and gain 10 give low 2.25
  // and high 2.75.
  const double low = vth - vth / gain;
  const double high = vth + (vmax - vth) / gain;
  GateGains& g = tables_->Gate[d];
  // Each linearisation starts from unit gains; a saturated gate leaves 0.
  g.Divisor = 1.0;
  g.Weight.fill(1.0);
  auto u_of = [&](int p) { return vth + g.Weight[p] * (v(p) - vth); };
  switch (kind) {
    case AcPart::kAndGate:
    case AcPart::kOrGate: {
      const bool and_gate = kind == AcPart::kAndGate;
      g.Weight[2] = and_gate ? 1.0 : -1.0;
      pins([&](int p) {
        if (g.Weight[p] == (and_gate ? -1.0 : 1.0)) g.Weight[2] = and_gate ? -1.0 : 1.0;
        const double u = u_of(p);
        // Past the controlling level every input is cut off; past the other
        // level only this input.
        if (and_gate ? u <= low : u >= high) {
          g.Weight.fill(0.0);
          return false;
        }
        if (and_gate ? u >= high : u <= low) g.Weight[p] = 0.0;
        return true;
      });
      // Only the divisor keeps the outcome: 0 when an input passed the controlling level,
      // otherwise the sign left in Weight[2]. The weights then return to 1. Example (AND, low
      // 2.25): an input at 1 V zeroes everything, so the divisor is 0.
      g.Divisor = g.Weight[2] * g.Divisor;
      g.Weight.fill(1.0);
      break;
    }
    case AcPart::kXorGate: {
      int count = 0;
      pins([&](int p) {
        // Counts inputs at or above vth; inputs outside (low, high) get weight 0.
        if ((v(p) - vth) * g.Weight[p] >= 0.0) ++count;
        const double u = u_of(p);
        if (u <= low || u >= high) {
          g.Weight[p] = 0.0;
        } else if (g.Weight[p] != 1.0) {
          --count;
        }
        return true;
      });
      // An even count flips the sign; for example, two high inputs give a divisor of −1.
      if (count % 2 == 0) g.Divisor = -g.Divisor;
      for (double& w : g.Weight) {
        if (w != 0.0) w = 1.0;
      }
      break;
    }
    default: {  // the inverter
      const double u = u_of(0);
      // The inverter's divisor stays 1. Its weight is 0 when it is saturated or when Param bit 0
      // is set.
      if (!(u > low && u < high) || (e.Param & 1)) g.Weight[0] = 0.0;
      break;
    }
  }
}

bool FrqAnalysis::Push(std::span<ElementRecord> list, int& count, const ElementRecord& e) {
  if (count >= static_cast<int>(list.size())) return false;
  list[count++] = e;
  return true;
}

bool FrqAnalysis::LoadLine(int line) {
  const std::string_view text = Line(line);
  // Blank, comment and directive lines are skipped rather than treated as failures, and so is a
  // line that does not parse.
  if (text.empty()) return true;
  const char first = text[0];
  if (first == '*' || first == '.' || first == '/') return true;
  const int largest_before = largest_node_;
  ElementRecord e;
  if (!ParseElement(e, text)) return true;
  const AcPart part = AcPartOf(e);
  const int d = AcDesignator(e);
  // A designator outside the tables refuses the line; it never indexes one.
  if (AcByDesignator(e) && d < 0) {
    largest_node_ = largest_before;
    return true;
  }
  const AcDeviceTables& t = *tables_;
  const ParamTables params = host_.GetParamTables();
  if (IsAcPlainActive(part)) return Push(lists_.Active, lists_.ActiveCount, e);
  ElementRecord extra;
  switch (part) {
    case AcPart::kOpAmp:
      // Inverts the value; zero or a negative value gives 0.0001. The op-amp's record is appended
      // in listing order, matching its place in the active list.
      e.Value = e.Value <= 0.0 ? 0.0001 : 1.0 / e.Value;
      opamp_records_.Append(RecordAt(params.OpAmp, d));
      return Push(lists_.Active, lists_.ActiveCount, e);
    case AcPart::kSource:
      // A source is only a short (voltage) or an open in the small-signal
      // circuit.
      lists_.Source[0] = e;
      MakeElement(extra, "rv", e.Nodes[0], e.Nodes[1]);
      // A nonzero Param turns the short into a 1e-12 conductance, which acts as an open.
      if (e.Param != 0) extra.Value = 1e-12;
      return Push(lists_.Passive, lists_.PassiveCount, extra);
    case AcPart::kFet:
      // The output conductance Gds goes between drain and source as a passive element, and the
      // device carries Gm.
      MakeElement(extra, "rf", e.Nodes[1], e.Nodes[2]);
      extra.Value = t.Fet[d].Gds;
      e.Value = t.Fet[d].Gm;
      // When the device list is full, the passive push is not tried.
      return Push(lists_.Device, lists_.DeviceCount, e) &&
             Push(lists_.Passive, lists_.PassiveCount, extra);
    case AcPart::kBjt:
      MakeElement(extra, "rhoe", e.Nodes[1], e.Nodes[2]);
      extra.Value = t.Bjt[d].Go;
      return Push(lists_.Device, lists_.DeviceCount, e) &&
             Push(lists_.Passive, lists_.PassiveCount, extra);
    case AcPart::kFilter:
      e.Value = 1.0;
      return Push(lists_.Active, lists_.ActiveCount, e);
    case AcPart::kDelay:
      // The line carries the sampling rate; the block keeps its inverse.
      e.Value = e.Value != 0.0 ? 1.0 / e.Value : 0.0;
      return Push(lists_.Active, lists_.ActiveCount, e);
    case AcPart::kFlipFlop: {
      // A flip-flop holds its outputs: two shorts to ground.
      lists_.Source[0] = e;
      ElementRecord q;
      MakeElement(q, "rr", e.Nodes[4], 0);
      ElementRecord nq;
      MakeElement(nq, "rr", e.Nodes[5], 0);
      return Push(lists_.Passive, lists_.PassiveCount, q) &&
             Push(lists_.Passive, lists_.PassiveCount, nq);
    }
    case AcPart::kOtherBlock:
      // The line is dropped with its nodes, which then do not count in the order.
      largest_node_ = largest_before;
      return true;
    default:
      break;
  }
  // Everything else is passive; only capacitors, diodes, coils, resistors,
  // transformers and closed switches are stamped.
  if (part == AcPart::kCapacitor && e.Value == 0.0) e.Value = line_caps_[line];
  if (part == AcPart::kDiode) e.Value = t.Diode[d].Geq;
  if (part == AcPart::kInductor || part == AcPart::kResistor || part == AcPart::kTransformer) {
    // Turns these values into conductances: 1000 gives 0.001, and zero gives 1e12.
    e.Value = e.Value == 0.0 ? 1e12 : 1.0 / e.Value;
  }
  if ((NameEndsIn(e, 'm') || NameEndsIn(e, 'p')) && lists_.ActiveCount > 0) {
    // The helpers behind an op-amp take its input network's values.
    const int owner = AcDesignator(lists_.Active[lists_.ActiveCount - 1]);
    if (owner > 0) e.Value = NameEndsIn(e, 'm') ? t.OpAmp[owner].First : t.OpAmp[owner].Second;
  }
  if (part == AcPart::kTransformer) {
    // The extra unknowns widen the order, and the appended record keeps listing order for the
    // solve.
    branch_extras_ += TransformerAcUnknowns(e);
    transformer_records_.Append(RecordAt(params.Transformer, d));
  }
  if (part == AcPart::kSwitch) branch_extras_ += SwitchAcUnknowns(e);
  return Push(lists_.Passive, lists_.PassiveCount, e);
}

bool FrqAnalysis::LoadNetlist(std::string_view label) {
  label_.assign(label.substr(0, kLabelSize));
  // State is reset before Ready is checked, so a failed load leaves loaded_ false and Order() at
  // 0.
  lists_.PassiveCount = lists_.DeviceCount = lists_.ActiveCount = 0;
  branch_extras_ = 0;
  largest_node_ = 0;
  order_ = 0;
  loaded_ = false;
  opamp_records_.Clear();
  transformer_records_.Clear();
  if (!Ready()) return false;
  for (int line = 0; line < line_count_; ++line) {
    if (!LoadLine(line)) return false;
  }
  // Every node and extra row, and the rows a solve clears beyond them, must
  // lie inside the matrix.
  const long long order = static_cast<long long>(largest_node_) + branch_extras_ + 1;
  if (!AcSystem::Fits(order)) return false;
  order_ = static_cast<int>(order);
  loaded_ = true;
  return true;
}

void FrqAnalysis::GetResult(AcResultView& view) const {
  view = AcResultView{};
  if (!Ready()) return;
  view.Passive = lists_.Passive;
  view.Device = lists_.Device;
  view.Source = lists_.Source;
  view.Active = lists_.Active;
  view.PassiveCount = lists_.PassiveCount;
  view.DeviceCount = lists_.DeviceCount;
  view.SourceCount = 0;
  view.ActiveCount = lists_.ActiveCount;
  view.RhsRe = system_.SolutionRe();
  view.RhsIm = system_.SolutionIm();
  view.TransformerRecords = transformer_records_.Items();
  view.OpAmpRecords = opamp_records_.Items();
}

// Needs a successful LoadNetlist; a failed load returns false before anything is built.
bool FrqAnalysis::SolveAtFrequency(double f) {
  if (!loaded_) return false;
  AcCircuit c;
  c.Passive = lists_.Passive;
  c.Device = lists_.Device;
  c.Active = lists_.Active;
  c.PassiveCount = lists_.PassiveCount;
  c.DeviceCount = lists_.DeviceCount;
  c.ActiveCount = lists_.ActiveCount;
  c.Order = order_;
  c.BranchExtras = branch_extras_;
  c.Tables = tables_.get();
  c.OpAmpRecords = opamp_records_.Items();
  c.TransformerRecords = transformer_records_.Items();
  c.Filters = filters_;
  return system_.Solve(c, f);
}

}  // namespace zb
