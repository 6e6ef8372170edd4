// The operating point and the rewritten line copy: the full preparation
// with a new operating point, and the light one that refreshes the lines on
// the previous point.
#include "analyser/ac_preparation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyser/ac_line_rules.h"
#include "model/netlist_text.h"
#include "simulation/ac_dispatch.h"
#include "simulation/analysis_result_view.h"
#include "simulation/math_part.h"
#include "simulation/netlist_parser.h"
#include "simulation/trn_analysis.h"

namespace zb {

namespace {

// Differences smaller than this count as zero in the gate linearisation: an output or input this
// close to the threshold voltage is taken as sitting on it.
constexpr double kTiny = 1e-12;

// The lines before the first empty one; with no empty line the whole span comes back, since
// find_if then returns end.
std::span<const NetlistLine> UsedLines(const FrqCircuit& c) {
  const auto end = std::find_if(c.Lines.begin(), c.Lines.end(), [](const NetlistLine& l) {
    return LineText({l.data(), l.size()}).empty();
  });
  return c.Lines.first(static_cast<size_t>(end - c.Lines.begin()));
}

std::string_view TextOf(const NetlistLine& line) { return LineText({line.data(), line.size()}); }

// Logic models are numbered from 1: m = 1 reads Logic[0]. With no host, or m outside 1..size, a
// default-constructed record comes back.
LogicParamRecord LogicModel(EngineHost* host, int m) {
  if (!host) return {};
  const ParamTables t = host->GetParamTables();
  return m >= 1 && m <= static_cast<int>(t.Logic.size()) ? t.Logic[m - 1] : LogicParamRecord{};
}

// The value read as an integer bit mask, with 0 as the fallback handed to TruncatedIntOr.
int32_t Bits(double value) { return TruncatedIntOr(value, 0); }

// Step 2 of the full preparation, before the operating point: the gates'
// gains from their inversion bits, a designed filter's gain at its first
// sample, and no transformer without inductance.
void PrePass(ElementRecord& e, AcDeviceTables& t, const FrqCircuit& c) {
  const int m = AcDesignator(e);
  const AcPart kind = AcPartOf(e);
  // A transformer with zero or negative inductance gets 1e-24 instead, and nothing else of the
  // pre-pass applies to it.
  if (kind == AcPart::kTransformer) {
    if (e.Value <= 0.0) e.Value = 1e-24;
    return;
  }
  // Only gates and filters with a non-negative designator go on, since the designator indexes the
  // gate table.
  if (m < 0 || !(IsAcGate(kind) || kind == AcPart::kFilter)) return;
  const double gain = LogicModel(c.Host, m)[LogicParam::GAIN];
  GateGains& g = t.Gate[m];
  if (kind == AcPart::kAndGate || kind == AcPart::kOrGate || kind == AcPart::kXorGate) {
    g.Weight.fill(0.0);
    int32_t mask = 1;
    // Each connected terminal takes the next bit of the value, unconnected ones take none; a set
    // bit gives -1, a clear one +1. E.g. value 5 with terminals 0, 1 and 2 connected gives -1, +1,
    // -1.
    for (int k = 0; k < kPartTerminalSlots; ++k) {
      if (e.Nodes[k] < 0) continue;
      g.Weight[k] = (Bits(e.Value) & mask) != 0 ? -1.0 : 1.0;
      mask <<= 1;
    }
    // Terminal 2 is the output: the divisor is its sign over the model gain, and LinearizeGate
    // scales the output's distance from the threshold by it.
    g.Divisor = g.Weight[2] / gain;
  } else if (kind == AcPart::kInverter) {
    g.Weight.fill(0.0);
    // Bit 0 inverts the input; bit 1 reads the other way round, so value 0 gives the input +1 and
    // the output -1.
    g.Weight[0] = (Bits(e.Value) & 1) != 0 ? -1.0 : 1.0;
    g.Weight[1] = (Bits(e.Value) & 2) != 0 ? 1.0 : -1.0;
    g.Weight[2] = 0.0;
    g.Divisor = g.Weight[1] / gain;
  } else if (kind == AcPart::kFilter && m <= static_cast<int>(c.Filters.size())) {
    const FilterCoefRecord& f = c.Filters[m - 1];
    if (f.tap_count != 0 && !f.real.empty() && !f.imag.empty()) {
      e.Value = std::hypot(f.real[0], f.imag[0]);
    }
  }
}

// The AND, OR and ExOR gates at the operating point: which inputs control
// the output, and for ExOR with which sign.
void LinearizeGate(const AnalysisResultView& v, const ElementRecord& e, GateGains& g,
                   const LogicParamRecord& model) {
  const double vt = model[LogicParam::VTH];
  const double vh = model[LogicParam::VMAX];
  const double vo = v.V(e.Nodes[2]);
  // An output at or below 0 V, or at or above VMAX, is saturated: no input controls it, so every
  // weight is cleared.
  if (vo <= 0.0 || vo >= vh) {
    g.Weight.fill(0.0);
    return;
  }
  // d is the output's distance from the threshold scaled by the divisor, the input swing that
  // would produce that output.
  double d = vo - vt;
  if (std::abs(d) < kTiny) d = 0.0;
  d *= g.Divisor;
  const bool exor = AcPartOf(e) == AcPart::kXorGate;
  int balance = 0;
  int unset = 0;
  // For each connected input other than the output, r compares d with the input's weighted
  // distance from threshold; r = 1 marks an input that sets the output. E.g. d = 0.2 with in = 0.2
  // keeps the weight, in = 1.0 gives r = 0.2 and clears it.
  for (int k = 0; k < kPartTerminalSlots; ++k) {
    if (k == 2 || e.Nodes[k] < 0) continue;
    double in = (v.V(e.Nodes[k]) - vt) * g.Weight[k];
    double r = 0.0;
    if (std::abs(in) >= kTiny) {
      r = exor ? std::abs(d / in) : d / in;
    } else {
      in = 0.0;
      ++unset;
      r = exor || d == 0.0 ? 1.0 : 0.0;
    }
    if (!exor) {
      if (std::abs(r - 1.0) > kTiny) g.Weight[k] = 0.0;
      continue;
    }
    // For ExOR r = |d / in|: a non-matching input is cleared and adds to balance when above
    // threshold; a matching input whose sign opposes d has its weight flipped and lowers balance,
    // as does a matching input above threshold.
    if (std::abs(r - 1.0) >= kTiny) {
      g.Weight[k] = 0.0;
      if (in > 0.0) ++balance;
    } else if ((d >= 0.0 && in < 0.0) || (d < 0.0 && in >= 0.0)) {
      g.Weight[k] = -g.Weight[k];
      --balance;
    } else if (in > 0.0) {
      --balance;
    }
  }
  if (!exor) return;
  // An odd positive balance flips the divisor's sign in the table; more than one input on the
  // threshold leaves the gate with no controlling input.
  if (balance > 0 && balance % 2 == 1) g.Divisor = -g.Divisor;
  if (unset > 1) g.Weight.fill(0.0);
}

// The inverter or buffer at the operating point: its input keeps its weight only inside the band
// where the transfer is linear.
void LinearizeInverter(const AnalysisResultView& v, const ElementRecord& e, GateGains& g,
                       const LogicParamRecord& model) {
  const double vt = model[LogicParam::VTH];
  const double vh = model[LogicParam::VMAX];
  const double gain = model[LogicParam::GAIN];
  const double vo = v.V(e.Nodes[1]);
  if (vo <= 0.0 || vo >= vh) {
    g.Weight.fill(0.0);
    return;
  }
  // u is the input mirrored about the threshold when its weight is -1.
  const double u = vt + (v.V(e.Nodes[0]) - vt) * g.Weight[0];
  // The linear band runs from VTH - VTH / GAIN to VTH + (VMAX - VTH) / GAIN; e.g. VTH 2.5, VMAX 5
  // and GAIN 10 give 2.25 to 2.75.
  const double low = vt - vt / gain;
  const double high = vt + (vh - vt) / gain;
  // Param bit 0 also removes the input's control.
  if (!(u > low && u < high) || (e.Param & 1)) g.Weight[0] = 0.0;
  if (e.Param == 2) {
    // A buffer with an enable input; bit 2 of the value says which level
    // disables it.
    const double enable = v.V(e.Nodes[2]);
    const bool high_disables = (Bits(e.Value) & 4) != 0;
    if (high_disables ? enable > vt : enable < vt) {
      g.Weight[0] = 0.0;
      // A disabled buffer loses its input and carries -2 on the enable terminal's weight.
      g.Weight[2] = -2.0;
    }
  }
}

// Used to find the resistors ending in 'd' and 's' that follow a swapped FET's lines.
bool IsResistorEndingIn(const ElementRecord& e, char last) {
  return AcPartOf(e) == AcPart::kResistor && NameEndsIn(e.NameText(), last);
}

// The node tokens of terminals 1 and 2 (the third and fourth tokens)
// exchanged.
std::string WithDrainSourceExchanged(std::string_view line) {
  // The line is rebuilt with single spaces between tokens, so its own spacing is lost even when
  // fewer than four tokens leave the order unchanged.
  auto tokens = LineTokens(line);
  if (tokens.size() > 3) std::swap(tokens[2], tokens[3]);
  std::string out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i) out += ' ';
    out += tokens[i];
  }
  return out;
}

// `line` with its last token replaced by `value`.
std::string WithLastToken(std::string_view line, std::string_view value) {
  // Trailing blanks after the last token are dropped; a blank-only line comes back as LineText
  // gives it, and a line with no blank before its last token becomes just `value`.
  const std::string_view text = LineText(line);
  const size_t end = text.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos) return std::string(text);
  const size_t start = text.find_last_of(" \t", end);
  std::string out(text.substr(0, start == std::string_view::npos ? 0 : start + 1));
  out += value;
  return out;
}

std::string_view LastToken(std::string_view line) {
  const auto tokens = LineTokens(line);
  return tokens.empty() ? std::string_view() : tokens.back();
}

// The number after the name's first four characters, or -1 when the name is four characters or
// fewer, nothing numeric follows or the number saturates.
int FetNumber(std::string_view name) {
  if (name.size() <= 4) return -1;
  const IntScan scan = ScanInt(name.substr(4));
  return scan.used > 0 && !scan.saturated ? scan.value : -1;
}

}  // namespace

// The pre-pass runs on the loaded elements, a DC solve finds the operating point, then one walk
// over the lines writes the copy and fills the device tables from the solved elements.
AcPreparation::Outcome AcPreparation::PrepareFull(TrnAnalysis& trn, const FrqCircuit& c) {
  AcModel& model = model_;
  if (!model.Ready()) return Outcome::kNoOperatingPoint;
  const std::span<const NetlistLine> lines = UsedLines(c);
  trn.Reset();
  // The load's result is checked only after the pre-pass and the DC condition, so the gates get
  // their pre-pass gains even when the engine refuses.
  const bool loaded = trn.LoadNetlist("", lines);
  AnalysisResultView v;
  trn.GetResult(v);
  // Bounded by the view's storage, so a larger reported count cannot index past it.
  const int count = std::min(v.ElementCount, static_cast<int32_t>(v.Elements.size()));
  for (int k = 0; k < count; ++k) PrePass(v.Elements[k], model.Tables, c);

  trn.SetCondition({kDcStep, kDcStep, kFrqDcIterationLimit, kFrqDcTolerance, 0.0});
  trn.ClearSolution();
  if (!loaded) return Outcome::kRefused;
  if (!trn.Solve()) return Outcome::kNoOperatingPoint;
  trn.GetResult(v);

  AcDeviceTables& t = model.Tables;
  // pending holds the last diode, FET or BJT result's three values; each following zero-valued
  // capacitor takes the first non-zero one and clears it.
  std::array<double, 3> pending{};
  // Marks lines already written by a swapped FET's engine-wired copy, so the walk does not write
  // the netlist text over them.
  std::vector<bool> written(lines.size(), false);
  HelperLineDrops drops;
  int k = 0;        // the engine's element of the next element line
  int dropped = 0;  // lines left out so far
  // A line's engine element, only when index is in range, the line is an element line and the
  // names agree; lines without one do not advance k.
  auto element_at = [&](int line, int index) -> ElementRecord* {
    if (index >= count || !IsElementLine(TextOf(lines[line]))) return nullptr;
    ElementRecord& e = v.Elements[index];
    return e.NameText() == LineName(TextOf(lines[line])) ? &e : nullptr;
  };
  // An index past the results leaves pending as it was.
  auto load_pending = [&](int index) {
    if (index < static_cast<int>(v.Results.size())) {
      const ElementResult& r = v.Results[index];
      pending = {r[0], r[1], r[2]};
    }
  };
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string_view text = TextOf(lines[i]);
    ElementRecord* e = element_at(i, k);
    const int index = k;
    if (e) ++k;
    // A dropped helper leaves no line in the copy: later lines move up by the count dropped.
    if (IsElementLine(text) && drops.Drop(LineName(text))) {
      ++dropped;
      continue;
    }
    const int out = i - dropped;
    if (!written[i]) model.SetLine(out, text);
    if (!e) continue;
    const int m = AcDesignator(*e);
    switch (AcPartOf(*e)) {
      case AcPart::kOpAmp:
        // The op amp's values are the two elements after it; missing ones read 0.
        if (m > 0) {
          t.OpAmp[m].First = index + 1 < count ? v.Elements[index + 1].Value : 0.0;
          t.OpAmp[m].Second = index + 2 < count ? v.Elements[index + 2].Value : 0.0;
        }
        break;
      case AcPart::kCapacitor:
        // A zero-valued capacitor in the first kFrqLines lines takes the next pending capacitance,
        // or 0. E.g. pending {0, 3e-12, 1e-12}: the first such capacitor gets 3e-12, the next
        // 1e-12, a third 0.
        if (e->Value == 0.0 && out < kFrqLines) {
          model.LineCapacitance[out] = 0.0;
          for (double& cap : pending) {
            if (cap != 0.0) {
              model.LineCapacitance[out] = cap;
              cap = 0.0;
              break;
            }
          }
        }
        break;
      case AcPart::kDiode:
        load_pending(index);
        if (m > 0 && index < static_cast<int>(v.Diode.size())) {
          const DiodeBlock& b = v.Diode[index];
          // Kept as the diode's equivalent current at the point, Geq·Vd − Ieq, and its conductance
          // Geq.
          t.Diode[m] = {b.Geq * b.Vd - b.Ieq, b.Geq};
        }
        break;
      case AcPart::kFet: {
        load_pending(index);
        if (index >= static_cast<int>(v.Fet.size())) break;
        const FetBlock& b = v.Fet[index];
        const bool swapped = b.Swap != 0;
        if (swapped) {
          // The small-signal copy takes the conducting direction: drain and
          // source exchange places, and the FET's auxiliary lines are
          // written as the engine wired them.
          std::swap(e->Nodes[1], e->Nodes[2]);
          // Sub-letter 'j' has auxiliary lines to offset 4, others to 6, offset 0 being the FET;
          // the run stops at the first line with no matching element or already written.
          int last = e->SubLetter() == 'j' ? 4 : 6;
          int j = 0;
          auto write = [&](int offset) {
            const ElementRecord* aux = element_at(i + offset, index + offset);
            if (!aux || written[i + offset]) return false;
            model.SetLine(out + offset, FormatElementLine(*aux));
            written[i + offset] = true;
            return true;
          };
          for (j = 0; j <= last && i + j < static_cast<int>(lines.size()); ++j) {
            if (!write(j)) break;
          }
          // After a full run, a following resistor ending in 'd' is written, then one ending in
          // 's' after it.
          if (j > last && i + j < static_cast<int>(lines.size())) {
            const ElementRecord* next = element_at(i + j, index + j);
            if (next && IsResistorEndingIn(*next, 'd') && write(j)) {
              ++j;
              const ElementRecord* after =
                  i + j < static_cast<int>(lines.size()) ? element_at(i + j, index + j) : nullptr;
              if (after && IsResistorEndingIn(*after, 's')) write(j);
            }
          }
        }
        // The swapped flag is what PrepareLight reads to exchange drain and source again.
        if (m > 0) t.Fet[m] = {b.Gds, std::abs(b.Gm - b.Gmr), swapped ? 1 : 0};
        break;
      }
      case AcPart::kAndGate:
      case AcPart::kOrGate:
      case AcPart::kXorGate:
        if (m > 0) LinearizeGate(v, *e, t.Gate[m], LogicModel(c.Host, m));
        break;
      case AcPart::kInverter:
        if (m > 0) LinearizeInverter(v, *e, t.Gate[m], LogicModel(c.Host, m));
        break;
      case AcPart::kBjt:
        load_pending(index);
        if (m > 0 && index < static_cast<int>(v.Bjt.size())) {
          t.Bjt[m] = BjtSmallSignal::From(v.Bjt[index]);
        }
        break;
      default:
        // Any other part that is a math block is linearised from the voltages at its first two
        // nodes.
        if (m > 0 && IsAcMathBlock(AcPartOf(*e))) {
          t.Block[m] = LinearizeMathBlock(*e, v.V(e->Nodes[0]), v.V(e->Nodes[1]));
        }
        break;
    }
  }
  // The copy is capped at kFrqLines lines, and an empty line after the last marks its end.
  model.LineCount = std::min(static_cast<int>(lines.size()) - dropped, kFrqLines);
  model.SetLine(model.LineCount, "");
  return Outcome::kPrepared;
}

// Walks the netlist and the copy together; the copy steps on only when a line matches it, so a
// copy line with no match waits for a later netlist line.
void AcPreparation::PrepareLight(const FrqCircuit& c) {
  AcModel& model = model_;
  if (!model.Ready()) return;
  const std::span<const NetlistLine> lines = UsedLines(c);
  const int n = static_cast<int>(lines.size());
  HelperLineDrops drops;
  int at = 0;  // the copy's line waiting for its netlist line
  for (int i = 0; i < n && at < model.LineCount;) {
    const std::string_view text = TextOf(lines[i]);
    const std::string_view name = LineName(text);
    if (IsElementLine(text) && drops.Drop(name)) {
      ++i;
      continue;
    }
    const std::string copy(model.Line(at));
    const std::string_view copy_name = LineName(copy);
    const int number = name.size() > 4 && name[0] == 'f' ? FetNumber(name) : -1;
    // A FET swapped at the operating point is written with drain and source exchanged, its next
    // four lines as they stand, and, when a resistor ending in 'd' follows, that resistor and the
    // next line swap their last tokens, e.g. 100 and 10 become 10 and 100.
    if (number > 0 && number <= kFrqDesignators && copy_name.size() > 4 && copy_name[0] == 'f' &&
        FetNumber(copy_name) == number && model.Tables.Fet[number].Swapped) {
      model.SetLine(at++, WithDrainSourceExchanged(text));
      ++i;
      for (int j = 0; j < 4 && i < n && at < model.LineCount; ++j) {
        model.SetLine(at++, TextOf(lines[i++]));
      }
      if (i + 1 < n && at + 1 < model.LineCount) {
        const std::string_view drain = TextOf(lines[i]);
        const std::string_view source = TextOf(lines[i + 1]);
        const std::string_view drain_name = LineName(drain);
        if (!drain_name.empty() && drain_name[0] == 'r' && NameEndsIn(drain_name, 'd')) {
          const std::string drain_value(LastToken(drain));
          model.SetLine(at++, WithLastToken(drain, LastToken(source)));
          model.SetLine(at++, WithLastToken(source, drain_value));
          i += 2;
        }
      }
      continue;
    }
    // Names ending in 'a' that share their first two characters with the copy's are matched as the
    // same helper.
    if (NameEndsIn(name, 'a') && name.size() >= 2 && copy_name.size() >= 2 &&
        name.substr(0, 2) == copy_name.substr(0, 2)) {
      // A helper's number is handed out anew by each build; the copy keeps
      // its own name.
      const std::string_view rest =
          text.substr(static_cast<size_t>(name.data() - text.data()) + name.size());
      model.SetLine(at++, std::string(copy_name) + std::string(rest));
    } else if (!name.empty() && name == copy_name) {
      model.SetLine(at++, text);
    }
    ++i;
  }
}

}  // namespace zb
