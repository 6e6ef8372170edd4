// Reading the line copy into the element tables.
#include <algorithm>
#include <cmath>
#include <string>

#include "analyser/ac_line_rules.h"
#include "analyser/ac_post_process.h"
#include "analyser/ac_preparation.h"
#include "common/si_value.h"
#include "model/netlist_text.h"
#include "simulation/ac_dispatch.h"
#include "simulation/passive_elements.h"
#include "simulation/transformer_model.h"

namespace zb {

namespace {

// An op-amp whose record gives no usable gain is taken at the engines'
// default.
constexpr double kDefaultOpAmpGain = 10000.0;
// What a short ("rv" of a voltage source, a flip-flop's output) and an open
// (a current source) are as conductances.
constexpr double kShort = 1e12;
constexpr double kOpen = 1e-12;
// A line of this value is not listed: it joins nothing the AC model needs.
constexpr double kNoLine = 1e24;

int32_t NodeToken(std::string_view token) { return TruncatedIntOr(LeadingDouble(token), 0); }

template <class Record>
Record RecordAt(std::span<const Record> table, int m) {
  return m >= 1 && m <= static_cast<int>(table.size()) ? table[m - 1] : Record{};
}

ElementRecord Helper(std::string_view name, int32_t a, int32_t b, double value) {
  ElementRecord e;
  e.SetName(name);
  e.Nodes[0] = a;
  e.Nodes[1] = b;
  e.Value = value;
  return e;
}

class LineParser {
 public:
  LineParser(AcModel& model, const FrqCircuit& c, int instrument)
      : m_(model), c_(c), instrument_(instrument) {
    if (c.Host) params_ = c.Host->GetParamTables();
  }

  // False once a table is full.
  bool Line(int index, std::string_view text);

 private:
  bool Push(std::span<ElementRecord> table, int& count, const ElementRecord& e) {
    if (count >= static_cast<int>(table.size())) {
      m_.TooLarge = true;
      return false;
    }
    table[count++] = e;
    return true;
  }
  bool General(const ElementRecord& e) { return Push(m_.General, m_.GeneralCount, e); }
  bool Transistor(const ElementRecord& e) { return Push(m_.Transistors, m_.TransistorCount, e); }
  bool Active(const ElementRecord& e) { return Push(m_.Active, m_.ActiveCount, e); }
  // A ".fout" line of this analyser sets its probe's node.
  void Probe(std::string_view text);
  double DelayTime(const ElementRecord& e, double line_value);

  AcModel& m_;
  const FrqCircuit& c_;
  const int instrument_;
  ParamTables params_;
  int last_opamp_ = -1;
};

void LineParser::Probe(std::string_view text) {
  ProbeLine probe;
  if (!ReadFoutLine(text, probe)) return;
  const int first = instrument_ * kFrqProbes;
  if (probe.Slot >= first && probe.Slot < first + kFrqProbes) {
    m_.ProbeNodes[probe.Slot - first] = probe.Net;
  }
}

double LineParser::DelayTime(const ElementRecord& e, double line_value) {
  // A delay's part holds its time in samples as the second number of its
  // value text; the line carries the sampling rate.
  double value = line_value != 0.0 ? 1.0 / line_value : 0.0;
  if (!c_.Host || (e.Param & 1)) return value;
  const int part = c_.Host->FindPartByName(e.NameText());
  if (part < 0) return value;
  const std::string text = c_.Host->PartValueText(part);
  const auto tokens = SplitTokens(text, " \t");
  const double samples = tokens.size() > 1 ? ParseSiValue(tokens[1]) : 0.0;
  return line_value != 0.0 ? samples / line_value : value;
}

bool LineParser::Line(int index, std::string_view text) {
  if (text.empty() || text[0] == '/' || text[0] == '*') return true;
  if (text[0] == '.') {
    Probe(text);
    return true;
  }
  const auto tokens = LineTokens(text);
  if (tokens.size() < 3) return true;
  ElementRecord e;
  e.SetName(tokens[0]);
  const size_t nodes = std::min<size_t>(tokens.size() - 3, kPartTerminalSlots);
  for (size_t i = 0; i < nodes; ++i) {
    const int32_t node = NodeToken(tokens[1 + i]);
    // A slot without terminal ends the list before the negatives (pins on
    // no net) become ground.
    if (node == kNetNoTerminal) break;
    e.Nodes[i] = std::max(node, 0);
    m_.HighestNode = std::max(m_.HighestNode, static_cast<int>(e.Nodes[i]));
  }
  e.Param = NodeToken(tokens[tokens.size() - 2]);
  e.Value = LeadingDouble(tokens.back());

  const int m = AcDesignator(e);
  // A designator outside the tables refuses the line; it never indexes one.
  if (AcByDesignator(e) && m < 0) return true;
  const AcDeviceTables& t = m_.Tables;
  const AcPart part = AcPartOf(e);
  if (IsAcPlainActive(part) || part == AcPart::kOtherBlock) return Active(e);
  switch (part) {
    case AcPart::kOpAmp: {
      const OpAmpParamRecord record = RecordAt(params_.OpAmp, m);
      const double gain = record[OpAmpParam::GAIN];
      e.Value = 1.0 / (gain > 0.0 ? gain : kDefaultOpAmpGain);
      m_.OpAmpRecords.Append(record);
      last_opamp_ = m;
      return Active(e);
    }
    case AcPart::kSource:
      m_.Scratch = e;
      return General(Helper("rv", e.Nodes[0], e.Nodes[1], e.Param == 0 ? kShort : kOpen));
    case AcPart::kFet: {
      e.Value = t.Fet[m].Gm;
      return Transistor(e) && General(Helper("rf", e.Nodes[1], e.Nodes[2], t.Fet[m].Gds));
    }
    case AcPart::kBjt:
      return Transistor(e) && General(Helper("rhoe", e.Nodes[1], e.Nodes[2], t.Bjt[m].Go));
    case AcPart::kFilter:
      e.Value = 1.0;
      m_.DigitalFilter = true;
      return Active(e);
    case AcPart::kDelay:
      e.Value = DelayTime(e, e.Value);
      return Active(e);
    case AcPart::kFlipFlop:
      // A flip-flop holds its outputs: both are shorted to ground.
      m_.Scratch = e;
      return General(Helper("rr", e.Nodes[4], 0, kShort)) &&
             General(Helper("rr", e.Nodes[5], 0, kShort));
    default:
      break;
  }
  if (e.Value == kNoLine) return true;
  if (part == AcPart::kSwitch) {
    // A closed switch whose pins share a node joins nothing; any other
    // closed one takes a row for its current.
    if (SwitchClosed(e) && e.Nodes[0] == e.Nodes[1]) return true;
    m_.BranchExtras += SwitchAcUnknowns(e);
  }
  switch (part) {
    case AcPart::kCapacitor:
      if (e.Value == 0.0 && index < static_cast<int>(m_.LineCapacitance.size())) {
        e.Value = m_.LineCapacitance[index];
      }
      break;
    case AcPart::kDiode:
      e.Value = t.Diode[m].Geq;
      break;
    case AcPart::kInductor:
    case AcPart::kResistor:
    case AcPart::kTransformer:
      e.Value = e.Value == 0.0 ? kNoLine : 1.0 / e.Value;
      break;
    default:
      break;
  }
  const std::string_view name = e.NameText();
  if (last_opamp_ > 0 && NameEndsIn(name, 'm')) e.Value = t.OpAmp[last_opamp_].First;
  if (last_opamp_ > 0 && NameEndsIn(name, 'p')) e.Value = t.OpAmp[last_opamp_].Second;
  if (part == AcPart::kTransformer) {
    m_.BranchExtras += TransformerAcUnknowns(e);
    m_.TransformerRecords.Append(RecordAt(params_.Transformer, m));
  }
  return General(e);
}

}  // namespace

void AcPreparation::Parse(const FrqCircuit& circuit, int instrument, bool impedance) {
  AcModel& model = model_;
  model.ClearTables();
  if (!model.Ready()) return;
  LineParser parser(model, circuit, instrument);
  for (int i = 0; i < model.LineCount; ++i) {
    const std::string_view text = model.Line(i);
    if (text.empty()) break;
    if (!parser.Line(i, text)) break;
  }
  PostProcessAcModel(model, circuit.Host, impedance);
}

}  // namespace zb
