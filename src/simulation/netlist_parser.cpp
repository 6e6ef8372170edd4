/*
 * Builds the current element table from netlist lines in one pass. Each line is skipped, read as a
 * ".vout" probe, applied as a source directive to the last committed element, or read as an
 * element. An element first takes its same-named predecessor's state and is then prepared by its
 * row's set-up. It is committed only after the table-size and unknown-count checks, so a refusal
 * keeps the figures of the lines before. After the lines, filters are designed, untaken previous
 * rings are freed, the sampling master is attached and node slots are sanitized, and only then is
 * the order n formed.
 */
#include "simulation/netlist_parser.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "common/text_scan.h"
#include "model/netlist_text.h"
#include "platform/ascii_case.h"
#include "simulation/element_dispatch.h"
#include "simulation/element_setup.h"
#include "simulation/engine_host.h"

namespace zb {

namespace {

// Numbers in netlist lines are plain decimal (no SI letters), read like the
// C library's atof; a node or Param token past the int range, or not a
// number, gives 0 rather than undefined behaviour.
std::int32_t IntToken(std::string_view token) { return TruncatedIntOr(LeadingDouble(token), 0); }

// Tokens of a netlist line, which ends at its first NUL.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
  return SplitTokens(text.substr(0, text.find('\0')), " \t\r\n");
}

// Only the line's characters are lowered, so a key must be written in lower case to match when
// case is ignored.
bool StartsWith(std::string_view line, std::string_view key, bool ignore_case) {
  if (line.size() < key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = ignore_case ? AsciiLower(line[i]) : line[i];
    if (c != key[i]) return false;
  }
  return true;
}

// A line matching any of these by prefix is passed over without being read.
constexpr std::string_view kSkippedKeys[] = {"/", "*", ".frq", ".gain", ".fout"};
struct DirectiveKey {
  std::string_view key;
  int32_t code;
};
// Matched by prefix in this order, so the first entry whose key begins the line wins.
constexpr DirectiveKey kDirectives[] = {
    {".sin", kWaveSine},      {".cos", kWaveCosine},  {".pulse", kWavePulse},
    {".tria", kWaveTriangle}, {".rmpu", kWaveRampUp}, {".rmpd", kWaveRampDown},
    {".ext", kWaveExternal},  {".imp", kWaveImpulse}, {".nois", kWaveNoise},
};

class Parser {
 public:
  Parser(const NetlistInput& input, const EnginePolicy& policy, const ElementDispatch& dispatch,
         EngineHost& host, const ParseTarget& target)
      : in_(input),
        policy_(policy),
        dispatch_(dispatch),
        host_(host),
        t_(target),
        cur_(*target.Current),
        tables_(host.GetParamTables()) {
    // The keys are views of the previous records' names, so that table must stay unchanged while
    // the parser lives; on a fresh start the map stays empty and every lookup gives -1.
    if (!t_.FreshStart && t_.Previous) {
      for (int i = 0; i < t_.Previous->Count; ++i) {
        previous_names_.emplace(t_.Previous->Records[i].NameText(), i);  // first one wins
      }
    }
  }

  ParseOutcome Run();

 private:
  void ReadDirective(std::string_view line, int32_t code);
  // Runs the set-up of element k's row; false drops the element.
  bool SetUpElement(int k, int previous, const ElementRow* row);
  // Index of the same-named element of the previous table, or -1.
  int PreviousIndex(int k) const;
  // Starts element k from the state of its same-named predecessor `p` in
  // the previous table (a carried-over build), or from zero (p < 0).
  void CarryOver(int k, int p);

  const NetlistInput& in_;
  const EnginePolicy& policy_;
  const ElementDispatch& dispatch_;
  EngineHost& host_;
  const ParseTarget& t_;
  ElementTable& cur_;
  const ParamTables tables_;
  ParseOutcome out_;
  // Number of elements committed so far, and so the slot the next element line fills.
  int k_ = 0;
  // Set by element set-ups through RingsTakenOver; a ring of the last build left false here is
  // freed after the lines.
  std::array<bool, kDelayRingCount> taken_over_{};
  std::unordered_map<std::string_view, int> previous_names_;
};

int Parser::PreviousIndex(int k) const {
  const auto it = previous_names_.find(cur_.Records[k].NameText());
  return it == previous_names_.end() ? -1 : it->second;
}

// Every block row of k is written, from zeros or from the predecessor, so nothing of an earlier
// element in slot k survives; Carried marks a copied state, and Result always starts empty.
void Parser::CarryOver(int k, int p) {
  if (p < 0) {
    cur_.State[k] = ElementState{};
    cur_.Diode[k] = DiodeBlock{};
    cur_.Bjt[k] = BjtBlock{};
    cur_.Fet[k] = FetBlock{};
    cur_.OpAmp[k] = OpAmpBlock{};
    cur_.Logic[k] = LogicBlock{};
    cur_.Transformer[k] = TransformerBlock{};
    cur_.Source[k] = SourceBlock{};
  } else {
    const ElementTable& prev = *t_.Previous;
    cur_.State[k] = prev.State[p];
    cur_.State[k].Carried = 1;
    cur_.Diode[k] = prev.Diode[p];
    cur_.Bjt[k] = prev.Bjt[p];
    cur_.Fet[k] = prev.Fet[p];
    cur_.OpAmp[k] = prev.OpAmp[p];
    cur_.Logic[k] = prev.Logic[p];
    cur_.Transformer[k] = prev.Transformer[p];
    cur_.Source[k] = prev.Source[p];
  }
  cur_.Result[k] = ElementResult{};
}

ParseOutcome Parser::Run() {
  const bool ignore_case = policy_.CaseInsensitiveKeywords;
  for (size_t line_no = 0; line_no < in_.Lines.size(); ++line_no) {
    std::string_view line = in_.Lines[line_no];
    // Cut here so the key tests below see the same text that SplitBlanks later splits.
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);

    bool skip = false;
    for (auto key : kSkippedKeys) skip = skip || StartsWith(line, key, ignore_case);
    if (skip) continue;
    // A ".vout" line is consumed even when the probe-line policy is off, so it never falls through
    // to be read as an element.
    if (StartsWith(line, ".vout", ignore_case)) {
      ProbeLine p;
      if (policy_.ReadProbeLines && ReadVoutLine(line, p)) out_.Probes.push_back(p);
      continue;
    }
    bool directive = false;
    for (const auto& d : kDirectives) {
      if (StartsWith(line, d.key, ignore_case)) {
        ReadDirective(line, d.code);
        directive = true;
        break;
      }
    }
    if (directive) continue;
    // A dot line that is no known keyword (an upper-case directive for an
    // engine that compares case) is no element either: its numbers would
    // otherwise count as nodes.
    if (StartsWith(line, ".", false)) continue;

    ElementRecord record;
    // A working copy, so a line refused later does not raise HighestNode.
    int highest = out_.HighestNode;
    if (!ReadElementLine(line, record, highest)) {
      // Long enough to be an element, it was refused for its value.
      if (SplitBlanks(line).size() >= 4) out_.NonFinite = true;
      continue;
    }
    // Checked only once a line has read as an element, so comment and directive lines after a full
    // table do not set TooLarge.
    if (k_ >= kNetlistLines) {
      out_.TooLarge = true;
      break;
    }
    const int k = k_;
    // The record is stored before the lookup because PreviousIndex reads the name from the table,
    // and the state is carried over before the set-up so that the set-up sees the predecessor's
    // state.
    cur_.Records[k] = record;
    const int previous = PreviousIndex(k);
    CarryOver(k, previous);
    cur_.ElementPart[k] =
        line_no < in_.LineParts.size() ? in_.LineParts[line_no] : static_cast<int32_t>(-1);
    const ElementRow* row = dispatch_.FindRow(cur_.Records[k]);
    // A dropped element's slot is cleared and k_ is not advanced, so the next element line reuses
    // the slot and a directive that follows goes to the element before.
    if (!SetUpElement(k, previous, row)) {
      cur_.Records[k] = ElementRecord{};
      continue;
    }
    // Node numbers come from the text: a line taking the unknowns past the
    // matrix refuses the circuit here, before their sum can overflow.
    const int extra = row ? row->UnknownsOf(cur_.Records[k]) : 0;
    // Example: with highest node 290, 8 extra unknowns so far and a line adding 2, the sum is 300
    // and the circuit is refused.
    if (std::int64_t{highest} + out_.ExtraUnknowns + extra >= kMaxUnknowns) {
      cur_.Records[k] = ElementRecord{};
      out_.TooLarge = true;
      break;
    }
    // The figures are committed only here, after both checks have passed.
    out_.HighestNode = highest;
    out_.ExtraUnknowns += extra;
    ++k_;
  }
  cur_.Count = k_;
  out_.Count = k_;

  // Runs once, after every element's set-up.
  if (policy_.DesignFilters) {
    host_.DesignFilters(std::span<FilterState>(t_.History->Filters), 0.0, false);
  }
  // Rings of the last build that no set-up flagged in taken_over_ are emptied, their memory
  // released and marked absent.
  if (t_.PreviousHistory) {
    for (int d = 0; d < kDelayRingCount; ++d) {
      if (!taken_over_[d]) {
        t_.PreviousHistory->Rings[d].clear();
        t_.PreviousHistory->Rings[d].shrink_to_fit();
        t_.PreviousHistory->HasRing[d] = false;
      }
    }
  }
  // The master pass runs before SanitizeNodes, which treats a sampled block's slot 9 as an element
  // index checked against Count rather than as a node.
  out_.SamplingMaster = AttachSamplingMaster(cur_, dispatch_);
  SanitizeNodes(cur_, out_.HighestNode, dispatch_);
  out_.Order = out_.HighestNode + out_.ExtraUnknowns;
  if (out_.Order >= kMaxUnknowns) out_.TooLarge = true;
  return out_;
}

// No row or no set-up keeps the element as read. SampleStep goes in and comes back out, so each
// set-up sees the step an earlier one left.
bool Parser::SetUpElement(int k, int previous, const ElementRow* row) {
  if (!row || !row->SetUp) return true;
  SetUpContext ctx;
  ctx.Table = &cur_;
  ctx.Previous = t_.Previous;
  ctx.PreviousIndex = previous;
  ctx.History = t_.History;
  ctx.PreviousHistory = t_.PreviousHistory;
  ctx.RingsTakenOver = &taken_over_;
  ctx.Policy = &policy_;
  ctx.Host = &host_;
  ctx.Models = tables_;
  ctx.FreshStart = t_.FreshStart;
  ctx.SampleStep = out_.SampleStep;
  const bool keep = row->SetUp(ctx, k);
  out_.SampleStep = ctx.SampleStep;
  // Only the first kept element past the tables is named; a dropped one is not recorded.
  if (ctx.NumberPastTable && keep && out_.NumberPastTable.empty()) {
    out_.NumberPastTable = std::string(cur_.Records[k].NameText());
  }
  return keep;
}

// Writes the wave into the Source block of the last committed element; a directive before any
// element is ignored. Missing numbers stay 0, and a number that is not finite marks the outcome
// and returns before the block is touched. The slot is the designator number of the second token,
// a negative one being stored as 0.
void Parser::ReadDirective(std::string_view line, int32_t code) {
  if (k_ == 0) return;  // no element to belong to
  const int k = k_ - 1;
  SourceBlock& s = cur_.Source[k];
  const auto tokens = SplitBlanks(line);
  ElementRecord gen;
  if (tokens.size() > 1) gen.SetName(tokens[1]);
  const int slot = gen.DesignatorNumber();
  std::array<double, 5> p{};
  const size_t wanted = policy_.ReadFifthNumber ? 5 : 4;
  for (size_t i = 0; i < wanted; ++i) {
    if (tokens.size() > 2 + i) p[i] = LeadingDouble(tokens[2 + i]);
    if (!std::isfinite(p[i])) {
      out_.NonFinite = true;
      return;
    }
  }
  const bool sine_like = code == kWaveSine || code == kWaveCosine;
  // A negative P0 of a sine or cosine becomes -(1 - frac(-P0·P1))/P1. Example: P0 = -2.5 and P1 =
  // 1 give floor(2.5) = 2, 2 - 2.5 = -0.5, and -1 + 0.5 = -0.5; P0 = -0.3 gives -0.7.
  if (sine_like && p[0] < 0.0 && p[1] != 0.0) {
    p[0] = -1.0 / p[1] - (std::floor(-p[0] * p[1]) / p[1] + p[0]);
  }
  if (policy_.ReadFifthNumber) {
    double& x = p[4];
    if (sine_like) {
      if (p[1] == 0.0 || x == 0.0) {
        x = 0.0;
      } else {
        // The fifth number as a fraction of 360 with whole turns dropped, divided by P1. Example:
        // 450 with P1 = 50 gives 1.25 turns, then 0.25, then 0.005; a negative number keeps its
        // sign, as trunc rounds toward zero.
        const double turns = x / 360.0;
        x = (turns - std::trunc(turns)) / p[1];
      }
    } else if (code == kWavePulse || code == kWaveTriangle) {
      // Keeps P0 + P1 from being exactly zero; a negative fifth number is taken as 0.
      if (p[0] + p[1] == 0.0) p[1] += 1e-14;
      if (x < 0.0) x = 0.0;
    } else if (code == kWaveRampUp || code == kWaveRampDown) {
      // The same nudge, for P0 + P1 and for P1 - P0.
      if (p[0] + p[1] == 0.0 || p[1] - p[0] == 0.0) p[1] += 1e-14;
      if (x < 0.0) x = 0.0;
    }
  }

  s.GeneratorSlot = slot < 0 ? 0 : slot;
  s.WaveCode = code;
  s.SourceOwner = k;
  s.P0 = p[0];
  s.P1 = p[1];
  s.P2 = p[2];
  s.P3 = p[3];
  s.P4 = policy_.ReadFifthNumber ? p[4] : 0.0;

  // With the cache, run and cycle times restart only when the wave differs from the one this
  // generator slot carried last time, or a restart is asked for. A slot outside 1..kMaxGenerators,
  // or no cache, always counts as changed.
  if (policy_.GeneratorCache) {
    bool changed = true;
    if (slot >= 1 && slot <= kMaxGenerators && t_.Generators) {
      GeneratorMemory& m = (*t_.Generators)[slot - 1];
      changed = m.WaveCode != code || m.P[0] != p[0] || m.P[1] != p[1] || m.P[2] != p[2] ||
                m.P[3] != p[3] || (policy_.ReadFifthNumber && m.P[4] != p[4]);
      if (changed || t_.RestartRequest) {
        m.WaveCode = code;
        m.P = p;
        // Stored as 0 when fifth numbers are not read, matching P4.
        if (!policy_.ReadFifthNumber) m.P[4] = 0.0;
      }
    }
    if (changed || t_.RestartRequest) {
      s.RunTime = 0.0;
      s.CycleTime = 0.0;
    }
  } else {
    s.RunTime = 0.0;
    s.CycleTime = 0.0;
  }

  // Under the period rule Armed is set and cleared by P2; under the other rules it is only ever
  // set here, so an Armed carried over from the predecessor stays. Example: a pulse with P0 0.1,
  // P1 0.2 and P2 0.5 is armed, as 0.3 < 0.5.
  if (policy_.Armed == ArmedRule::kByPeriod) {
    s.Armed = s.P2 != 0.0 ? 1 : 0;
  } else {
    bool armed = false;
    switch (code) {
      case kWaveRampUp:
      case kWavePulse:
      case kWaveTriangle:
      case kWaveRampDown:
        armed = s.P0 + s.P1 < s.P2;
        break;
      case kWaveSine:
      case kWaveCosine:
        armed = s.P1 != 0.0 && 1.0 / s.P1 + s.P0 < s.P2;
        break;
      case kWaveExternal:
      case kWaveNoise:
        armed = s.P2 > 0.0;
        break;
      default:
        break;
    }
    if (armed) s.Armed = 1;
  }

  // Among external sources with signal data, the one with the lowest generator slot is kept; on a
  // tie the earlier element stays, since the test is strict.
  if (code == kWaveExternal && policy_.ReadProbeLines && slot >= 1 && slot <= kMaxGenerators &&
      host_.SignalDataLength(slot) != 0) {
    const int held = out_.SoundInputSource;
    if (held == 0 || slot < cur_.Source[held - 1].GeneratorSlot) out_.SoundInputSource = k + 1;
  }
}

}  // namespace

// Runs over the committed elements. Example with highest node 7: a 9 becomes -2, a -3 becomes 0, a
// -5 stays only in slots 3 and 4 of rows allowing absent supply pins, and a -2 in slot 0 or 1 of a
// two-terminal row becomes 0.
void SanitizeNodes(ElementTable& table, int highest_node, const ElementDispatch& dispatch) {
  for (int k = 0; k < table.Count; ++k) {
    ElementRecord& e = table.Records[k];
    const ElementRow* row = dispatch.FindRow(e);
    const unsigned traits = row ? row->Traits : 0u;
    const bool sampled = (traits & kSampledBlock) != 0;
    for (int s = 0; s < kPartTerminalSlots; ++s) {
      // This slot of a sampled block is an element index, not a node, so it is checked against
      // Count instead.
      if (sampled && s == kPartTerminalSlots - 1) {
        // The master index, or nothing.
        if (e.Nodes[s] >= table.Count) e.Nodes[s] = kNetNoTerminal;
        continue;
      }
      int32_t& node = e.Nodes[s];
      const bool supply_slot = (traits & kAbsentSupplyPins) && (s == 3 || s == 4);
      if (node > highest_node) {
        node = kNetNoTerminal;
      } else if (node < 0 && node != kNetNoTerminal &&
                 !(node == kNetUnconnectedSupply && supply_slot)) {
        node = 0;
      }
    }
    if (traits & kTwoTerminals) {
      for (int s = 0; s < 2; ++s) {
        if (e.Nodes[s] < 0) e.Nodes[s] = 0;
      }
    }
  }
}

// Tokens are the name, the node tokens, Param and Value. Example: "r1 3 0 0 100" has m = 4, Value
// 100, Param 0 and two node tokens, 3 and 0. Negative nodes other than -5 become 0. The scan stops
// at the first -2, so later slots are stored as read: neither converted nor counted.
bool ReadElementLine(std::string_view line, ElementRecord& out, int& highest_node) {
  const auto tokens = SplitBlanks(line);
  if (tokens.size() < 4) return false;
  ElementRecord r;
  r.SetName(tokens[0]);
  const size_t m = tokens.size() - 1;  // tokens after the name
  r.Value = LeadingDouble(tokens[m]);
  if (!std::isfinite(r.Value)) return false;
  r.Param = IntToken(tokens[m - 1]);
  // A part with ten terminals may write more node tokens than there are
  // slots; the ones past the tenth slot are dropped.
  const size_t node_tokens = std::min<size_t>(m - 2, kPartTerminalSlots);
  for (size_t i = 0; i < node_tokens; ++i) r.Nodes[i] = IntToken(tokens[1 + i]);
  for (size_t i = 0; i < node_tokens; ++i) {
    int32_t& node = r.Nodes[i];
    if (node == kNetNoTerminal) break;
    if (node < 0 && node != kNetUnconnectedSupply) node = 0;
    highest_node = std::max(highest_node, static_cast<int>(node));
  }
  out = r;
  return true;
}

std::string FormatElementLine(const ElementRecord& e) {
  std::string text(e.NameText());
  for (int32_t node : e.Nodes) {
    text += ' ';
    text += std::to_string(node);
  }
  text += ' ';
  text += std::to_string(e.Param);
  double v = e.Value;
  // A resistor's Value holds a conductance, so the line carries its inverse.
  if (e.Letter() == 'r') v = v != 0.0 ? 1.0 / v : 1e24;
  text += ' ';
  text += FormatAuxValue(v);
  return text;
}

// The first pass clears slot 9 of every sampled block, so a table without a master leaves none
// tied. If the first sampled block is not a sample-and-hold, the next sample-and-hold is swapped
// into its place; with none, -1.
int AttachSamplingMaster(ElementTable& table, const ElementDispatch& dispatch) {
  // A sampled block; with `tied_only` only one that runs on a master, not a
  // sample-and-hold itself.
  auto sampled = [&](const ElementRecord& e, bool tied_only) {
    const ElementRow* row = dispatch.FindRow(e);
    if (!row || !row->Has(kSampledBlock)) return false;
    return !tied_only || !IsSampleHold(row, e);
  };
  auto sample_hold = [&](const ElementRecord& e) { return IsSampleHold(dispatch.FindRow(e), e); };
  for (int i = 0; i < table.Count; ++i) {
    // Only this pass ties a block to a master; its slot 9 holds nothing else.
    if (sampled(table.Records[i], false))
      table.Records[i].Nodes[kPartTerminalSlots - 1] = kNetNoTerminal;
  }
  int first = -1;
  for (int i = 0; i < table.Count && first < 0; ++i) {
    if (sampled(table.Records[i], false)) first = i;
  }
  if (first < 0) return -1;
  if (!sample_hold(table.Records[first])) {
    int sh = -1;
    for (int i = first + 1; i < table.Count && sh < 0; ++i) {
      if (sample_hold(table.Records[i])) sh = i;
    }
    if (sh < 0) return -1;
    table.SwapElements(first, sh);
  }
  const int master = first;
  for (int i = master + 1; i < table.Count; ++i) {
    ElementRecord& e = table.Records[i];
    if (!sampled(e, true)) continue;
    // Each later tied block gives up the slot after its first -2, if that slot holds a node, and
    // points slot 9 at the master; the scan stops at that first -2 either way.
    for (int s = 0; s + 1 < kPartTerminalSlots; ++s) {
      if (e.Nodes[s] != kNetNoTerminal) continue;
      if (e.Nodes[s + 1] >= 0) {
        e.Nodes[s + 1] = kNetNoTerminal;
        e.Nodes[kPartTerminalSlots - 1] = master;
      }
      break;
    }
  }
  return master;
}

ParseOutcome ParseNetlist(const NetlistInput& input, const EnginePolicy& policy,
                          const ElementDispatch& dispatch, EngineHost& host,
                          const ParseTarget& target) {
  Parser parser(input, policy, dispatch, host, target);
  return parser.Run();
}

}  // namespace zb
