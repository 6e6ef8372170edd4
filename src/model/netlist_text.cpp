/*
 * Writes the analysis netlist from the circuit model. A writer for each part family puts out the
 * part's element line and adds auxiliary lines derived from the family's parameter record: series
 * resistors, junction diodes, zero-valued capacitors and resistors to ground. NetlistText holds
 * the shared state. It fills the model's fixed NetlistLines table and records each line's owning
 * part. It tracks the highest node and any untraced node, and hands out fresh internal nodes
 * counting up from first_free_node. It also borrows designator numbers for auxiliary parts from
 * PartsNum until ReturnTemporaryNumbers gives them back. Overflow is sticky, so once a line or a
 * number fails, later appends write nothing. Generator lines must come before WriteProbeLines,
 * because an analyser Start probe reads the node its generator used.
 */
#include "model/netlist_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/record_text.h"
#include "model/sample_hold_chain.h"
#include "platform/ascii_case.h"

namespace zb {

namespace {

// The last terminal slot holds a sampled-signal part's sampling net, which AppendElementLine
// writes after a -2 marker instead of as a terminal.
constexpr int kSamplingSlot = kPartTerminalSlots - 1;

// The scope key is matched case-sensitively and the analyser key without regard to case (see
// ReadVoutLine and ReadFoutLine).
constexpr std::string_view kScopeProbeKey = ".vout";
constexpr std::string_view kAnalyserProbeKey = ".fout";

// std::to_chars gives the same text under any locale; 64 bytes holds a scientific value with 15
// decimals.
std::string ToChars(double value, std::chars_format format, int precision) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

// 24 bytes holds any long long, sign included.
void AppendInt(std::string& out, long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// For example, key ".vout", net 5 and slot 2 give ".vout 5 2".
std::string ProbeLineText(std::string_view key, std::int32_t net, int slot) {
  std::string line(key);
  line += ' ';
  AppendInt(line, net);
  line += ' ';
  AppendInt(line, slot);
  return line;
}

// A node token as the engines read it.
std::int32_t NodeToken(std::string_view token) { return TruncatedIntOr(LeadingDouble(token), 0); }

// Accepts a line that starts with the key and has at least key, net and slot tokens. For example,
// ".FOUT 7 3" read as an analyser line gives Net 7 and Slot 3. A token that is not a number reads
// as 0.
bool ReadProbeLine(std::string_view line, std::string_view key, bool ignore_case, ProbeLine& out) {
  // Stored lines are zero-padded to their full size, so anything from the first NUL on is ignored.
  line = line.substr(0, line.find('\0'));
  const std::string_view head = line.substr(0, key.size());
  if (ignore_case ? !EqualsAsciiNoCase(head, key) : head != key) return false;
  const std::vector<std::string_view> tokens = SplitTokens(line, " \t\r\n");
  if (tokens.size() < 3) return false;
  out.Net = NodeToken(tokens[1]);
  out.Slot = NodeToken(tokens[2]);
  return true;
}

// The kind's netlist prefix followed by the designator number.
std::string ElementName(const PartRecord& part) {
  std::string name(NetlistPrefix(part.kind));
  AppendInt(name, part.DesignatorNumber());
  return name;
}

// The parameter record of a part's family at its designator number, or null
// when the number does not index the table.
template <class Record>
const Record* ParamsOf(std::span<Record> table, const PartRecord& part) {
  // Designator numbers start at 1, so number 1 is table[0]. Numbers of 0 or less, or past the
  // table, give null.
  const int index = part.DesignatorNumber() - 1;
  if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
  return &table[index];
}

// A field of a part's record; 0 when the part has none.
template <class Record>
double Field(const Record* record, typename Record::FieldType field) {
  // With no record every field is 0, so the writers skip each optional series resistor and
  // capacitor that they test against 0.
  return record ? (*record)[field] : 0.0;
}

// A gate or bulk diode's junction: IS, N, CJO and VJ..TT of a FET's record.
template <class Record>
DiodeParamRecord Junction(const Record* record, typename Record::FieldType cjo) {
  using F = typename Record::FieldType;
  DiodeParamRecord d;
  d[DiodeParam::IS] = Field(record, F::IS);
  d[DiodeParam::N] = Field(record, F::N);
  d[DiodeParam::CJO] = Field(record, cjo);
  d[DiodeParam::VJ] = Field(record, F::VJ);
  d[DiodeParam::M] = Field(record, F::M);
  d[DiodeParam::FC] = Field(record, F::FC);
  d[DiodeParam::TT] = Field(record, F::TT);
  return d;
}

// Writers then move some entries of the copy to internal nodes and keep the drawn nets aside to
// join them with resistors.
void CopyNodes(const PartRecord& part, std::int32_t (&nodes)[kPartTerminalSlots]) {
  std::copy(part.nets.begin(), part.nets.end(), nodes);
}

// A generator's source line: at least 9 characters and four blanks, no blank
// after a blank or at the end.
bool IsSourceLine(std::string_view text) {
  // For example, "sin 0 1 60 2" (12 characters, four single blanks) passes. "sin  0 1 60 2" fails
  // on the double blank, and a shorter or blank-ended text also fails.
  if (text.size() < 9 || text.back() == ' ') return false;
  int blanks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') continue;
    if (i + 1 < text.size() && text[i + 1] == ' ') return false;
    ++blanks;
  }
  return blanks >= 4;
}

// Token 0 names the source line's keyword and token 1 is a series resistance. Token 4 is the
// element value, and tokens 2, 3, 5, 6 and 7 go on the source line. Missing tokens read as 0. For
// example, number 1 with "sin 50 1 60 2" gets a fresh plus node, element value 2, source line
// ".sin ee1 1 60 0 0 0" and a 50 "s" resistor.
void WriteGenerator(NetlistText& text, int index) {
  const PartRecord& part = text.model().Parts[index];
  const int number = part.DesignatorNumber();
  // The one-click step part behind a TAB is no part of the source line.
  std::string_view value = RecordText(part.value_text);
  value = value.substr(0, value.find('\t'));
  if (!IsSourceLine(value)) {
    // A rejected generator writes no lines and counts none of its nodes.
    text.SetBadGenerator(number);
    return;
  }
  const std::vector<std::string_view> t = SplitTokens(value, " ");
  auto token = [&t](std::size_t i) { return i < t.size() ? ParseSiValue(t[i]) : 0.0; };

  std::int32_t nodes[kPartTerminalSlots] = {};
  CopyNodes(part, nodes);
  const std::int32_t plus = nodes[0];
  const double series = token(1);
  // The element then drives an internal node, and the "s" resistor joins the drawn plus net to it.
  if (series != 0.0) nodes[0] = text.NewNode();

  AppendElementLine(text, index, nodes, FormatAuxValue(token(4)));
  std::string source(".");
  source += t[0];
  source += " ee";
  AppendInt(source, number);
  for (std::size_t i : {2, 3, 5, 6, 7}) {
    source += ' ';
    source += FormatAuxValue(token(i));
  }
  text.AppendLine(source, index);
  if (series != 0.0) text.AppendModelLine(kKindResistor, "s", plus, nodes[0], series, index, true);
  // A 1e24 resistor runs from each drawn terminal to ground, and its nodes are counted here.
  text.AppendModelLine(kKindResistor, "a", plus, kNetGround, 1e24, index, true);
  text.AppendModelLine(kKindResistor, "a", nodes[1], kNetGround, 1e24, index, true);
  // This is the node the element line uses as its plus terminal, the internal one when there is a
  // series resistance.
  text.RememberGeneratorNode(number, nodes[0]);
}

// Same as a generator without the source line: the parsed value text and a 1e24 resistor from each
// terminal to ground.
void WriteDcSupply(NetlistText& text, int index) {
  const PartRecord& part = text.model().Parts[index];
  std::int32_t nodes[kPartTerminalSlots] = {};
  CopyNodes(part, nodes);
  AppendElementLine(text, index, nodes,
                    FormatElementValue(ParseSiValue(RecordText(part.value_text))));
  text.AppendModelLine(kKindResistor, "a", nodes[0], kNetGround, 1e24, index, true);
  text.AppendModelLine(kKindResistor, "a", nodes[1], kNetGround, 1e24, index, true);
}

// The part is not const because an LED's value text is rewritten. A nonzero RS moves the anode to
// an internal node joined to the drawn anode by an RS resistor. A zero-valued capacitor across the
// element's nodes is added when CJO or TT is nonzero.
void WriteDiode(NetlistText& text, int index) {
  PartRecord& part = text.model().Parts[index];
  const DiodeParamRecord* rec = ParamsOf(text.model().DiodeParams, part);
  std::int32_t nodes[kPartTerminalSlots] = {};
  CopyNodes(part, nodes);
  const std::int32_t anode = nodes[0];
  const double rs = Field(rec, DiodeParam::RS);
  if (rs != 0.0) nodes[0] = text.NewNode();

  double value = ParseSiValue(RecordText(part.value_text));
  if (part.kind == kKindLed) {
    // The colour letter is the LED's value; the analysed copy keeps only it.
    const std::string_view colour = RecordText(part.value_text);
    // Only the uppercased first letter counts: Y gives 1, G gives 2, B gives 3. Any other letter,
    // or empty text, gives 0 and the letter R. For example, "green" becomes value 2 and text "G".
    char letter = colour.empty() ? 'R' : AsciiUpper(colour.front());
    value = letter == 'Y' ? 1.0 : letter == 'G' ? 2.0 : letter == 'B' ? 3.0 : 0.0;
    if (value == 0.0) letter = 'R';
    SetRecordText(part.value_text, std::string_view(&letter, 1));
  }
  AppendElementLine(text, index, nodes, FormatElementValue(value));
  if (Field(rec, DiodeParam::CJO) != 0.0 || Field(rec, DiodeParam::TT) != 0.0) {
    // Auxiliary lines on nodes the element line has already counted pass false. Lines that reach a
    // drawn net the element line no longer carries pass true.
    text.AppendModelLine(kKindCapacitor, "a", nodes[0], nodes[1], 0.0, index, false);
  }
  if (rs != 0.0) text.AppendModelLine(kKindResistor, "a", anode, nodes[0], rs, index, true);
}

// Terminals run base, collector, emitter. Each nonzero RB, RC or RE gives that terminal an
// internal node and a resistor back to the drawn net. Zero-valued capacitors go base to collector
// ("b") and base to emitter ("e") on the element's nodes, and from the drawn collector to ground
// ("c").
void WriteTransistor(NetlistText& text, int index) {
  const PartRecord& part = text.model().Parts[index];
  const TransistorParamRecord* rec = ParamsOf(text.model().TransistorParams, part);
  std::int32_t nodes[kPartTerminalSlots] = {};
  CopyNodes(part, nodes);
  const std::int32_t orig[3] = {nodes[0], nodes[1], nodes[2]};  // base, collector, emitter
  const double r[3] = {Field(rec, TransistorParam::RB), Field(rec, TransistorParam::RC),
                       Field(rec, TransistorParam::RE)};
  for (int i = 0; i < 3; ++i) {
    if (r[i] != 0.0) nodes[i] = text.NewNode();
  }
  AppendElementLine(text, index, nodes,
                    FormatElementValue(ParseSiValue(RecordText(part.value_text))));
  text.AppendModelLine(kKindCapacitor, "b", nodes[0], nodes[1], 0.0, index, false);
  text.AppendModelLine(kKindCapacitor, "e", nodes[0], nodes[2], 0.0, index, false);
  text.AppendModelLine(kKindCapacitor, "c", orig[1], kNetGround, 0.0, index, false);
  for (int i = 0; i < 3; ++i) {
    if (r[i] != 0.0) text.AppendModelLine(kKindResistor, "a", orig[i], nodes[i], r[i], index, true);
  }
}

// An n-channel part puts the gate diodes' anodes on the gate and their cathodes on drain and
// source, and a p-channel part reverses them. A zero-valued capacitor in the same direction
// follows each diode. RD and RS move drain and source to internal nodes.
void WriteJfet(NetlistText& text, int index) {
  const PartRecord& part = text.model().Parts[index];
  const JfetParamRecord* rec = ParamsOf(text.model().JfetParams, part);
  std::int32_t nodes[kPartTerminalSlots] = {};
  CopyNodes(part, nodes);
  enum { kGate, kDrain, kSource };
  const std::int32_t drain = nodes[kDrain];
  const std::int32_t source = nodes[kSource];
  const double rd = Field(rec, JfetParam::RD);
  const double rs = Field(rec, JfetParam::RS);
  if (rd != 0.0) nodes[kDrain] = text.NewNode();
  if (rs != 0.0) nodes[kSource] = text.NewNode();
  AppendElementLine(text, index, nodes,
                    FormatElementValue(ParseSiValue(RecordText(part.value_text))));

  // The gate diodes take the junction parameters from the FET's record.
  const DiodeParamRecord dp = Junction(rec, JfetParam::CGD);
  const DiodeParamRecord sp = Junction(rec, JfetParam::CGS);
  const bool n_channel = part.kind == kKindNJfet;
  const std::int32_t g = nodes[kGate];
  const std::int32_t d = nodes[kDrain];
  const std::int32_t s = nodes[kSource];
  text.AppendDiodeLine("d", n_channel ? g : d, n_channel ? d : g, dp, index, false);
  text.AppendModelLine(kKindCapacitor, "a", n_channel ? g : d, n_channel ? d : g, 0.0, index,
                       false);
  text.AppendDiodeLine("s", n_channel ? g : s, n_channel ? s : g, sp, index, false);
  text.AppendModelLine(kKindCapacitor, "a", n_channel ? g : s, n_channel ? s : g, 0.0, index,
                       false);
  if (rd != 0.0) text.AppendModelLine(kKindResistor, "d", drain, d, rd, index, true);
  if (rs != 0.0) text.AppendModelLine(kKindResistor, "s", source, s, rs, index, true);
}

// The bulk is the back-gate pin for the back-gate kinds and the drawn source otherwise. A nonzero
// RB splits it into separate drain-side and source-side bulk nodes, each joined to the bulk by an
// RB resistor. Otherwise both bulk diodes sit on the bulk itself. Gate capacitors go from gate to
// drain and gate to source on the element's nodes.
void WriteMosfet(NetlistText& text, int index) {
  const PartRecord& part = text.model().Parts[index];
  const MosfetParamRecord* rec = ParamsOf(text.model().MosfetParams, part);
  std::int32_t nodes[kPartTerminalSlots] = {};
  CopyNodes(part, nodes);
  enum { kGate, kDrain, kSource, kBulk };
  const std::int32_t gate = nodes[kGate];
  const std::int32_t drain = nodes[kDrain];
  const std::int32_t source = nodes[kSource];
  const bool back_gate = part.kind == kKindNMosBackGate || part.kind == kKindPMosBackGate;
  // Without a back-gate pin the bulk is the source terminal.
  const std::int32_t bulk = back_gate ? nodes[kBulk] : source;
  const double rd = Field(rec, MosfetParam::RD);
  const double rg = Field(rec, MosfetParam::RG);
  const double rs = Field(rec, MosfetParam::RS);
  const double rb = Field(rec, MosfetParam::RB);
  if (rd != 0.0) nodes[kDrain] = text.NewNode();
  if (rg != 0.0) nodes[kGate] = text.NewNode();
  if (rs != 0.0) nodes[kSource] = text.NewNode();
  std::int32_t bd = bulk;
  std::int32_t bs = bulk;
  if (rb != 0.0) {
    bd = text.NewNode();
    bs = text.NewNode();
  }
  AppendElementLine(text, index, nodes,
                    FormatElementValue(ParseSiValue(RecordText(part.value_text))));
  const std::int32_t g = nodes[kGate];
  const std::int32_t d = nodes[kDrain];
  const std::int32_t s = nodes[kSource];
  text.AppendModelLine(kKindCapacitor, "d", g, d, 0.0, index, false);
  text.AppendModelLine(kKindCapacitor, "s", g, s, 0.0, index, false);
  // The bulk diodes' series resistance is written as the two bulk resistors.
  DiodeParamRecord dp = Junction(rec, MosfetParam::CDS);
  // RB is stored in the diode record, while the resistance in the circuit is the pair of bulk
  // resistors written below.
  dp[DiodeParam::RS] = rb;
  const bool n_channel = part.kind == kKindNMos || part.kind == kKindNMosBackGate;
  text.AppendDiodeLine("d", n_channel ? bd : d, n_channel ? d : bd, dp, index, false);
  text.AppendModelLine(kKindCapacitor, "a", n_channel ? bd : d, n_channel ? d : bd, 0.0, index,
                       false);
  text.AppendDiodeLine("s", n_channel ? bs : s, n_channel ? s : bs, dp, index, false);
  text.AppendModelLine(kKindCapacitor, "a", n_channel ? bs : s, n_channel ? s : bs, 0.0, index,
                       false);
  if (rd != 0.0) text.AppendModelLine(kKindResistor, "d", drain, d, rd, index, true);
  if (rs != 0.0) text.AppendModelLine(kKindResistor, "s", source, s, rs, index, true);
  if (rg != 0.0) text.AppendModelLine(kKindResistor, "g", gate, g, rg, index, true);
  if (rb != 0.0) {
    text.AppendModelLine(kKindResistor, "bd", bulk, bd, rb, index, true);
    text.AppendModelLine(kKindResistor, "bs", bulk, bs, rb, index, true);
  }
}

// The line reserved first keeps the element line ahead of its auxiliary lines. It is filled last,
// once ROUT has settled the output node.
void WriteOpAmp(NetlistText& text, int index) {
  const PartRecord& part = text.model().Parts[index];
  const OpAmpParamRecord* rec = ParamsOf(text.model().OpAmpParams, part);
  std::int32_t nodes[kPartTerminalSlots] = {};
  CopyNodes(part, nodes);
  enum { kInverting, kNonInverting, kOutput };
  // The element line goes first; its output node is known only at the end.
  const int line = text.AppendLine("", index);
  // A missing record acts as type 0 with every field 0.
  const int type = rec ? rec->word : 0;
  const double a = Field(rec, OpAmpParam::IOS);
  const double b = Field(rec, OpAmpParam::IB);
  const std::int32_t in1 = nodes[kInverting];
  const std::int32_t in2 = nodes[kNonInverting];
  // Types 0 and 1 join both inputs to a fresh node k through diodes, and any other type joins them
  // through two 1-ohm resistors.
  if (b != 0.0) {
    const std::int32_t k = text.NewNode();
    if (type == 0 || type == 1) {
      DiodeParamRecord m;
      m[DiodeParam::IS] = 1e-16;
      m[DiodeParam::N] = 1.0;
      m[DiodeParam::VJ] = 1.0;
      m[DiodeParam::M] = 0.5;
      m[DiodeParam::FC] = 0.5;
      DiodeParamRecord p = m;
      if (type == 0) {
        // For example, with b=100n and a=20n, type 0 gives p an IS of (110n/90n)·1e-16 ≈ 1.22e-16,
        // while type 1 gives m 90n and p 110n. When b equals a/2, type 0 gives an infinite IS,
        // which FillLine then records as a non-finite value.
        p[DiodeParam::IS] = std::fabs((b + a / 2) / (b - a / 2)) * 1e-16;
      } else {
        m[DiodeParam::IS] = std::fabs(b - a / 2);
        p[DiodeParam::IS] = std::fabs(b + a / 2);
      }
      // Type 0 with b >= 0 and type 1 with b < 0 point the diodes at k.
      const bool toward_k = (type == 0) == (b >= 0.0);
      // Only the "m" diode counts its nodes, which counts k; both inputs are already counted by
      // the element line.
      text.AppendDiodeLine("m", toward_k ? in1 : k, toward_k ? k : in1, m, index, true);
      text.AppendDiodeLine("p", toward_k ? in2 : k, toward_k ? k : in2, p, index, false);
    } else {
      text.AppendModelLine(kKindResistor, "m", k, in1, 1.0, index, true);
      text.AppendModelLine(kKindResistor, "p", k, in2, 1.0, index, true);
    }
  }
  const double rin = Field(rec, OpAmpParam::RIN);
  // Also written when RIN is 0, as it is without a record.
  if (rin >= 0.0) text.AppendModelLine(kKindResistor, "i", in1, in2, rin, index, true);
  const double rout = Field(rec, OpAmpParam::ROUT);
  // The element's output moves to a fresh node, and the "o" resistor joins it to the drawn output.
  if (rout != 0.0) {
    const std::int32_t out = nodes[kOutput];
    nodes[kOutput] = text.NewNode();
    text.AppendModelLine(kKindResistor, "o", out, nodes[kOutput], rout, index, true);
  }
  AppendElementLine(text, index, nodes,
                    FormatElementValue(ParseSiValue(RecordText(part.value_text))), line);
}

// Before the TAB the value text gives the track resistance r and the step count, and the variant
// is the wiper step p. For example, r=10000, steps=10 and p=3 give ratio 0.3. That writes "rv<n>
// end1 wiper 3 3000" and "rb<n> end2 wiper 3 7000". Neither resistance is left at 0; each falls
// back to 1e-12.
void WriteVariableResistor(NetlistText& text, int index) {
  const PartRecord& part = text.model().Parts[index];
  const std::string_view value = RecordText(part.value_text);
  const std::vector<std::string_view> t = SplitTokens(value.substr(0, value.find('\t')), " ");
  const double r = t.empty() ? 0.0 : ParseSiValue(t[0]);
  const double steps = t.size() > 1 ? ParseSiValue(t[1]) : 0.0;
  const int p = part.variant;
  // A wiper beyond its track (or a track without steps) stays at its ends.
  double ratio = steps > 0.0 ? p / steps : 0.0;
  ratio = std::clamp(ratio, 0.0, 1.0);
  double v1 = r * ratio;
  if (v1 == 0.0) v1 = 1e-12;
  double v2 = r - r * ratio;
  if (std::fabs(v2) < 1e-12) v2 = 1e-12;
  const int number = part.DesignatorNumber();
  enum { kEnd1, kEnd2, kWiper };
  for (int line = 0; line < 2; ++line) {
    std::string out(line == 0 ? "rv" : "rb");
    AppendInt(out, number);
    out += ' ';
    AppendInt(out, part.nets[line == 0 ? kEnd1 : kEnd2]);
    out += ' ';
    AppendInt(out, part.nets[kWiper]);
    out += ' ';
    AppendInt(out, p);
    out += ' ';
    out += FormatAuxValue(line == 0 ? v1 : v2);
    text.AppendLine(out, index);
  }
  // These lines bypass AppendElementLine, so the three nets are counted here.
  for (int s = 0; s < 3; ++s) text.CountNode(part.nets[s]);
}

void WriteTransformer(NetlistText& text, int index) {
  const PartRecord& part = text.model().Parts[index];
  const TransformerParamRecord* rec = ParamsOf(text.model().TransformerParams, part);
  std::int32_t nodes[kPartTerminalSlots] = {};
  CopyNodes(part, nodes);
  const std::int32_t orig[kPartTerminalSlots] = {nodes[0], nodes[1], nodes[2], nodes[3], nodes[4],
                                                 nodes[5], nodes[6], nodes[7], nodes[8], nodes[9]};
  // Relies on the three transformer kinds being consecutive.
  const int taps = part.kind - kKindTransformer;  // 0, 1 or 2 centre taps
  struct Winding {
    int slot;
    TransformerParam resistance;
    int min_taps;
  };
  // Each entry is a terminal slot that gets a series resistor. Slots 0 and 2 always qualify, slot
  // 4 needs at least one tap and slot 5 needs two.
  constexpr Winding kWindings[] = {{0, TransformerParam::R_PRIMARY1, 0},
                                   {2, TransformerParam::R_SECONDARY1, 0},
                                   {4, TransformerParam::R_PRIMARY2, 1},
                                   {5, TransformerParam::R_SECONDARY2, 2}};
  bool made[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (taps >= kWindings[i].min_taps && Field(rec, kWindings[i].resistance) != 0.0) {
      nodes[kWindings[i].slot] = text.NewNode();
      made[i] = true;
    }
  }
  AppendElementLine(text, index, nodes,
                    FormatElementValue(ParseSiValue(RecordText(part.value_text))));
  for (int i = 0; i < 4; ++i) {
    if (!made[i]) continue;
    const int slot = kWindings[i].slot;
    text.AppendModelLine(kKindResistor, "t", orig[slot], nodes[slot],
                         Field(rec, kWindings[i].resistance), index, true);
  }
  // For example, one tap gives 5 terminals, each tied to ground by 1e12 from the element's node,
  // which is internal where a winding resistor was added.
  const int terminals = 4 + taps;
  for (int slot = 0; slot < terminals; ++slot) {
    text.AppendModelLine(kKindResistor, "a", nodes[slot], kNetGround, 1e12, index, true);
  }
}

}  // namespace

// Scientific with 15 decimals: 1000 gives "1.000000000000000e+03".
std::string FormatElementValue(double value) {
  return ToChars(value, std::chars_format::scientific, 15);
}

// Shortest of fixed or exponent with 6 significant digits: 1000 gives "1000", 1e24 gives "1e+24".
std::string FormatAuxValue(double value) { return ToChars(value, std::chars_format::general, 6); }

// first_free_node must lie above every part and wire node so that fresh internal nodes never merge
// with a drawn net.
NetlistText::NetlistText(CircuitModel& model, int first_free_node)
    : model_(model), next_node_(first_free_node) {}

// Returns the new line's index, or -1 once the table is full, a text is longer than 78 characters
// or an earlier overflow occurred. kKeepOwner leaves the line's owner entry unchanged.
int NetlistText::AppendLine(std::string_view text, int owner) {
  const int capacity = static_cast<int>(model_.NetlistLines.size());
  // Each line keeps its "\n" and a terminating NUL inside its 80 bytes.
  if (overflow_ || line_count_ >= capacity || text.size() + 2 > kNetlistLineSize) {
    overflow_ = true;
    return -1;
  }
  // The count rises first because FillLine refuses indices at or past line_count_.
  const int index = line_count_++;
  FillLine(index, text);
  if (owner != kKeepOwner && index < static_cast<int>(model_.NetlistLinePart.size())) {
    model_.NetlistLinePart[index] = owner;
  }
  return index;
}

// Also rewrites a reserved line. Only the first line with a non-finite number after its name token
// is recorded. An empty text leaves the whole line zero, with no newline.
void NetlistText::FillLine(int index, std::string_view text) {
  if (index < 0 || index >= line_count_) return;
  if (text.size() + 2 > kNetlistLineSize) {
    overflow_ = true;
    return;
  }
  if (bad_value_line_ < 0) {
    const std::vector<std::string_view> tokens = SplitTokens(text, " ");
    for (std::size_t t = 1; t < tokens.size(); ++t) {
      if (!std::isfinite(LeadingDouble(tokens[t]))) bad_value_line_ = index;
    }
  }
  NetlistLine& line = model_.NetlistLines[index];
  line.fill(0);
  std::memcpy(line.data(), text.data(), text.size());
  if (!text.empty()) line[text.size()] = '\n';
}

void NetlistText::Terminate() {
  model_.NetlistLineCount = line_count_;
  if (line_count_ < static_cast<int>(model_.NetlistLines.size())) {
    // The zeroed line after the last one marks the end for readers of the table. A full table has
    // no such line.
    model_.NetlistLines[line_count_].fill(0);
  }
}

void NetlistText::CountNode(std::int32_t node) {
  has_nodes_ = true;
  if (node == kNetNotTraced) untraced_ = true;
  highest_ = std::max(highest_, node);
}

// Each number handed out is listed by kind so that ReturnTemporaryNumbers can give it back. A
// diode number past the diode table is still listed, though the call fails.
int NetlistText::TakeTemporaryNumber(PartKind aux_kind) {
  PartsNumMng& numbers = model_.PartsNum;
  const int n = numbers.GetUseNum(aux_kind);
  if (n > PartsNumMng::kMaxPreservedNumber) {
    // The row could not take this number back; undo the hand-out at once.
    numbers.SetNewNum(numbers.AdjustPartsId(aux_kind), n);
    overflow_ = true;
    return -1;
  }
  std::vector<int>& list = aux_kind == kKindDiode       ? diodes_
                           : aux_kind == kKindCapacitor ? capacitors_
                                                        : resistors_;
  list.push_back(n);
  // Auxiliary diodes own a record of the 700-entry diode table.
  if (aux_kind == kKindDiode && n > static_cast<int>(model_.DiodeParams.size())) {
    overflow_ = true;
    return -1;
  }
  return n;
}

// Writes "<prefix><n><role> n1 n2 0 <value>". For example, resistor number 12, role "s", nodes 4
// and 37 and value 50 give the prefix, then "12s 4 37 0 50". Nodes are counted even after an
// overflow, so highest_ covers every node asked for.
void NetlistText::AppendModelLine(PartKind aux_kind, std::string_view role, std::int32_t n1,
                                  std::int32_t n2, double value, int owner, bool count_nodes) {
  if (count_nodes) {
    CountNode(n1);
    CountNode(n2);
  }
  if (overflow_) return;
  const int n = TakeTemporaryNumber(aux_kind);
  if (n < 0) return;
  std::string line(NetlistPrefix(aux_kind));
  AppendInt(line, n);
  line += role;
  line += ' ';
  AppendInt(line, n1);
  line += ' ';
  AppendInt(line, n2);
  line += " 0 ";
  line += FormatAuxValue(value);
  AppendLine(line, owner);
}

void NetlistText::AppendDiodeLine(std::string_view role, std::int32_t anode, std::int32_t cathode,
                                  const DiodeParamRecord& junction, int owner, bool count_nodes) {
  if (count_nodes) {
    CountNode(anode);
    CountNode(cathode);
  }
  if (overflow_) return;
  const int n = TakeTemporaryNumber(kKindDiode);
  if (n < 0) return;
  // Auxiliary diode numbers index the diode table as designator numbers do, so number n writes the
  // record at n-1.
  DiodeParamRecord& rec = model_.DiodeParams[n - 1];
  rec = junction;
  rec.word = 0;
  rec[DiodeParam::BV] = 1e12;
  rec[DiodeParam::IBV] = 1e-10;
  std::string line(NetlistPrefix(kKindDiode));
  AppendInt(line, n);
  line += role;
  line += ' ';
  AppendInt(line, anode);
  line += ' ';
  AppendInt(line, cathode);
  line += " 0 ";
  // The value field is 1e13·IS, so IS 1e-16 is written as "0.001".
  line += FormatAuxValue(1e13 * junction[DiodeParam::IS]);
  AppendLine(line, owner);
}

// The lists are cleared, so a second call gives nothing back twice.
void NetlistText::ReturnTemporaryNumbers() {
  PartsNumMng& numbers = model_.PartsNum;
  for (int n : diodes_) numbers.Preserve(kKindDiode, n);
  for (int n : capacitors_) numbers.Preserve(kKindCapacitor, n);
  for (int n : resistors_) numbers.Preserve(kKindResistor, n);
  diodes_.clear();
  capacitors_.clear();
  resistors_.clear();
}

// Negative numbers are ignored, and unset entries in a grown table read as kNetNotTraced.
void NetlistText::RememberGeneratorNode(int number, std::int32_t node) {
  if (number < 0) return;
  if (static_cast<std::size_t>(number) >= generator_nodes_.size()) {
    generator_nodes_.resize(static_cast<std::size_t>(number) + 1, kNetNotTraced);
  }
  generator_nodes_[number] = node;
}

std::int32_t NetlistText::GeneratorNode(int number) const {
  if (number < 0 || static_cast<std::size_t>(number) >= generator_nodes_.size()) {
    return kNetNotTraced;
  }
  return generator_nodes_[number];
}

// Writes the name, one node per terminal, an optional "-2 <sampling net>", the variant and the
// value. Only the first 3 nodes of a NOT and the first 7 of a flip-flop are counted. With line >=
// 0 the reserved line is filled and returned instead of a new one appended.
int AppendElementLine(NetlistText& text, int part_index,
                      const std::int32_t (&nodes)[kPartTerminalSlots], std::string_view value,
                      int line) {
  const PartRecord& part = text.model().Parts[part_index];
  std::string out = ElementName(part);
  const int count = TerminalCount(part);
  // Nodes past these slots are drawn pins the element does not use.
  const int counted = part.kind == kKindNot        ? 3
                      : part.kind == kKindFlipFlop ? 7
                                                   : kPartTerminalSlots;
  for (int s = 0; s < count; ++s) {
    out += ' ';
    AppendInt(out, nodes[s]);
    if (s < counted) text.CountNode(nodes[s]);
  }
  // For example, a two-terminal part on nets 3 and 5 with variant 0 and sampling net 9 gives
  // "<name> 3 5 -2 9 0 <value>".
  if (count < kPartTerminalSlots && part.nets[kSamplingSlot] >= 0) {
    out += " -2 ";
    AppendInt(out, part.nets[kSamplingSlot]);
  }
  out += ' ';
  AppendInt(out, part.variant);
  out += ' ';
  out += value;
  if (line >= 0) {
    text.FillLine(line, out);
    return line;
  }
  return text.AppendLine(out, part_index);
}

// Grounds write nothing, and the listed kinds go to their family writer. Any other kind with a
// netlist prefix gets a plain element line from its value text.
void WritePartLines(NetlistText& text, int index) {
  const PartRecord& part = text.model().Parts[index];
  switch (part.kind) {
    case kKindGround:
      return;
    case kKindOpAmp:
    case kKindOpAmpSupply:
      WriteOpAmp(text, index);
      return;
    case kKindDiode:
    case kKindZener:
    case kKindLed:
      WriteDiode(text, index);
      return;
    case kKindNpn:
    case kKindPnp:
      WriteTransistor(text, index);
      return;
    case kKindDcSupply:
      WriteDcSupply(text, index);
      return;
    case kKindGenerator:
      WriteGenerator(text, index);
      return;
    case kKindNJfet:
    case kKindPJfet:
      WriteJfet(text, index);
      return;
    case kKindNMos:
    case kKindPMos:
    case kKindNMosBackGate:
    case kKindPMosBackGate:
      WriteMosfet(text, index);
      return;
    case kKindVariableResistor:
      WriteVariableResistor(text, index);
      return;
    case kKindTransformer:
    case kKindTransformerPrimaryTap:
    case kKindTransformerBothTaps:
      WriteTransformer(text, index);
      return;
    default:
      break;
  }
  if (NetlistPrefix(part.kind).empty()) {
    // No element routine reads these kinds; their pins are nodes all the same.
    const int count = TerminalCount(part);
    for (int s = 0; s < count; ++s) text.CountNode(part.nets[s]);
    return;
  }
  std::int32_t nodes[kPartTerminalSlots] = {};
  CopyNodes(part, nodes);
  AppendElementLine(text, index, nodes,
                    FormatElementValue(ParseSiValue(RecordText(part.value_text))));
}

// A scope probe on a negative net is written as node 0. An analyser probe keeps its negative net
// unless the probe is the first slot of its analyser and its text starts with the index of a
// generator part that has a remembered node.
void WriteProbeLines(NetlistText& text) {
  CircuitModel& model = text.model();
  for (int slot = 0; slot < static_cast<int>(model.ScopeProbes.size()); ++slot) {
    const std::int32_t net = model.ScopeProbes[slot].net;
    if (net == kNetProbeUnused) continue;
    text.AppendLine(ProbeLineText(kScopeProbeKey, net < 0 ? 0 : net, slot),
                    NetlistText::kKeepOwner);
  }
  const int per_analyser = kAnalyzerProbeSlots / kAnalyzers;
  for (int slot = 0; slot < static_cast<int>(model.AnalyzerProbes.size()); ++slot) {
    const ProbeSlot& probe = model.AnalyzerProbes[slot];
    if (probe.net == kNetProbeUnused) continue;
    std::int32_t net = probe.net;
    if (net < 0 && slot % per_analyser == 0) {
      // A Start probe on a generator's symbol takes that generator's node.
      const std::string_view attached = RecordText(probe.text);
      const IntScan scan = ScanInt(attached);
      const int part = scan.value;
      if (scan.used > 0 && part >= 0 && part < model.PartCount &&
          model.Parts[part].kind == kKindGenerator) {
        const std::int32_t node = text.GeneratorNode(model.Parts[part].DesignatorNumber());
        if (node != kNetNotTraced) net = node;
      }
    }
    text.AppendLine(ProbeLineText(kAnalyserProbeKey, net, slot), NetlistText::kKeepOwner);
  }
}

bool ReadVoutLine(std::string_view line, ProbeLine& out) {
  return ReadProbeLine(line, kScopeProbeKey, false, out);
}

bool ReadFoutLine(std::string_view line, ProbeLine& out) {
  return ReadProbeLine(line, kAnalyserProbeKey, true, out);
}

// The owner -1 ties the shunt to no part. Both probe nodes are counted.
void WriteTesterShunt(NetlistText& text, std::int32_t plus, std::int32_t minus, double resistance) {
  text.AppendModelLine(kKindResistor, "t", plus, minus, resistance, -1, true);
}

}  // namespace zb
