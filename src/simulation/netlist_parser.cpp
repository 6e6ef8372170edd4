#include "simulation/netlist_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "common/si_value.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_host.h"

namespace zb {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A delay line longer than this is cut: the length comes from a part's text.
constexpr int kMaxDelayLength = 1 << 20;
// Coefficient arrays beyond this come from a damaged record.
constexpr int kMaxFilterTaps = 8192;

// Numbers in netlist lines are plain decimal (no SI letters), read like the
// C library's atof: leading blanks and '+' accepted, a number at the start
// of the token, 0 when there is none.
double PlainNumber(std::string_view token) {
  size_t i = 0;
  while (i < token.size() && (token[i] == ' ' || token[i] == '\t')) ++i;
  if (i < token.size() && token[i] == '+') ++i;
  double v = 0.0;
  const auto r = std::from_chars(token.data() + i, token.data() + token.size(), v);
  return r.ec == std::errc() ? v : 0.0;
}

// A node or Param token truncated to int; a value past the int range or not
// a number gives 0 rather than undefined behaviour.
int32_t TruncToInt(double v) {
  if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
  return static_cast<int32_t>(v);
}

std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
      ++i;
    }
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' &&
           text[i] != '\n' && text[i] != '\0') {
      ++i;
    }
    if (i > start) tokens.push_back(text.substr(start, i - start));
    if (i < text.size() && text[i] == '\0') break;
  }
  return tokens;
}

// Value-text tokens of a part, read with the SI reader; `index` is 0-based.
struct ValueTokens {
  explicit ValueTokens(std::string text) : text_(std::move(text)) {
    std::string_view view(text_);
    const size_t nul = view.find('\0');
    if (nul != std::string_view::npos) view = view.substr(0, nul);
    // Value texts separate their tokens by blanks only.
    size_t i = 0;
    while (i < view.size()) {
      while (i < view.size() && view[i] == ' ') ++i;
      const size_t start = i;
      while (i < view.size() && view[i] != ' ') ++i;
      if (i > start) tokens_.push_back(view.substr(start, i - start));
    }
  }
  bool Has(size_t index) const { return index < tokens_.size(); }
  double Si(size_t index) const { return ParseSiValue(tokens_[index]); }

 private:
  std::string text_;
  std::vector<std::string_view> tokens_;
};

bool StartsWith(std::string_view line, std::string_view key, bool ignore_case) {
  if (line.size() < key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    char c = line[i];
    if (ignore_case && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != key[i]) return false;
  }
  return true;
}

constexpr std::string_view kSkippedKeys[] = {"/", "*", ".frq", ".gain", ".fout"};
struct DirectiveKey {
  std::string_view key;
  int32_t code;
};
constexpr DirectiveKey kDirectives[] = {
    {".sin", kWaveSine},      {".cos", kWaveCosine},  {".pulse", kWavePulse},
    {".tria", kWaveTriangle}, {".rmpu", kWaveRampUp}, {".rmpd", kWaveRampDown},
    {".ext", kWaveExternal},  {".imp", kWaveImpulse}, {".nois", kWaveNoise},
};

bool IsLogicSub(char sub) {
  return sub == 'a' || sub == 'o' || sub == 'n' || sub == 'x' || sub == 't';
}
bool IsMathSub(char sub) {
  return sub == 'b' || sub == 'd' || sub == 'i' || sub == 'm' || sub == 'p' || sub == 's' ||
         sub == 'v';
}

// Quantisation of a math block or sample-and-hold: QuantStep holds 2^bits on
// entry and the step size on return; CodeMax and CodeMin become codes.
void ApplyQuantisation(double& quant, double& code_max, double& code_min) {
  if (quant == 0.0) return;
  const double levels = quant;
  const double step = (code_max - code_min) / levels;
  code_max = code_min == 0.0 ? levels - 1.0 : levels / 2.0 - 1.0;
  code_min = -(code_max + 1.0);
  quant = step;
}

double BitsToLevels(double bits) { return bits < 0.0 ? 0.0 : std::pow(2.0, bits); }

class Parser {
 public:
  Parser(const NetlistInput& input, const EnginePolicy& policy, EngineHost& host,
         const ParseTarget& target)
      : in_(input),
        policy_(policy),
        host_(host),
        t_(target),
        cur_(*target.Current),
        tables_(host.GetParamTables()) {
    if (!t_.FreshStart && t_.Previous) {
      for (int i = 0; i < t_.Previous->Count; ++i) {
        previous_names_.emplace(t_.Previous->Records[i].NameText(), i);  // first one wins
      }
    }
  }

  ParseOutcome Run();

 private:
  void ReadDirective(std::string_view line, int32_t code);
  bool SetUpElement(int k);
  void SetUpSampledBlock(int k, bool delay);
  void SetUpDelayRing(int k, int prev_index, double length);
  void SetUpFilter(int k);
  // The record of element k's designator number in `table`; zeros when the
  // number lies outside it.
  template <class Record>
  Record LinkModel(int k, std::span<const Record> table) const {
    const int index = cur_.Records[k].TableIndex(kParamRecordsPerTable);
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : Record{};
  }
  // Index of the same-named element of the previous table, or -1.
  int PreviousIndex(int k) const;
  // Starts element k from the state of its same-named predecessor (a
  // carried-over build) or from zero.
  void CarryOver(int k);
  void StoreSampled(int k, double quant, double code_max, double code_min);

  const NetlistInput& in_;
  const EnginePolicy& policy_;
  EngineHost& host_;
  const ParseTarget& t_;
  ElementTable& cur_;
  const ParamTables tables_;
  ParseOutcome out_;
  int k_ = 0;
  std::array<bool, kDelayRingCount> taken_over_{};
  std::unordered_map<std::string_view, int> previous_names_;
};

int Parser::PreviousIndex(int k) const {
  const auto it = previous_names_.find(cur_.Records[k].NameText());
  return it == previous_names_.end() ? -1 : it->second;
}

void Parser::CarryOver(int k) {
  const int p = PreviousIndex(k);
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
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);

    bool skip = false;
    for (auto key : kSkippedKeys) skip = skip || StartsWith(line, key, ignore_case);
    if (skip) continue;
    if (StartsWith(line, ".vout", ignore_case)) {
      if (policy_.ReadProbeLines) {
        const auto tokens = SplitBlanks(line);
        ProbeLine p;
        if (tokens.size() > 1) p.Net = TruncToInt(PlainNumber(tokens[1]));
        if (tokens.size() > 2) p.Slot = TruncToInt(PlainNumber(tokens[2]));
        out_.Probes.push_back(p);
      }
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
    int highest = out_.HighestNode;
    if (!ReadElementLine(line, record, highest)) continue;
    if (k_ >= kNetlistLines) {
      out_.TooLarge = true;
      break;
    }
    const int k = k_;
    cur_.Records[k] = record;
    CarryOver(k);
    cur_.ElementPart[k] =
        line_no < in_.LineParts.size() ? in_.LineParts[line_no] : static_cast<int32_t>(-1);
    if (!SetUpElement(k)) {
      cur_.Records[k] = ElementRecord{};
      continue;
    }
    out_.HighestNode = highest;
    out_.ExtraUnknowns += ExtraUnknowns(cur_.Records[k]);
    ++k_;
  }
  cur_.Count = k_;
  out_.Count = k_;

  if (policy_.DesignFilters) {
    host_.DesignFilters(std::span<FilterState>(t_.History->Filters), 0.0, false);
  }
  if (t_.PreviousHistory) {
    for (int d = 0; d < kDelayRingCount; ++d) {
      if (!taken_over_[d]) {
        t_.PreviousHistory->Rings[d].clear();
        t_.PreviousHistory->Rings[d].shrink_to_fit();
        t_.PreviousHistory->HasRing[d] = false;
      }
    }
  }
  out_.SamplingMaster = AttachSamplingMaster(cur_);
  SanitizeNodes(cur_, out_.HighestNode);
  out_.Order = out_.HighestNode + out_.ExtraUnknowns;
  if (out_.Order >= kMaxUnknowns) out_.TooLarge = true;
  return out_;
}

bool Parser::SetUpElement(int k) {
  ElementRecord& e = cur_.Records[k];
  const char letter = e.Letter();
  const char sub = e.SubLetter();
  switch (letter) {
    case 'r':
      e.Value = e.Value == 0.0 ? 1e24 : 1.0 / e.Value;
      return true;
    case 'l':
      if (e.Value == 0.0) e.Value = 1e-24;
      return true;
    case 'a':
    case 'b': {
      OpAmpBlock& b = cur_.OpAmp[k];
      b.Model = LinkModel(k, tables_.OpAmp);
      b.SupplyVoltage = host_.OpAmpSupplyVoltage(e.NameText());
      const double caps[3] = {1e-9, 1e-11, 1e-12};
      const OpAmpParam freqs[3] = {OpAmpParam::BW, OpAmpParam::F2, OpAmpParam::F3};
      double* poles[3] = {&b.PoleR1, &b.PoleR2, &b.PoleR3};
      for (int i = 0; i < 3; ++i) {
        const double f = b.Model[freqs[i]];
        *poles[i] = f > 0.0 ? 1.0 / (2.0 * kPi * f * caps[i]) : 0.0;
      }
      if (!(e.Value > 0.0)) e.Value = 10000.0;
      return true;
    }
    case 'd':
      cur_.Diode[k].Model = LinkModel(k, tables_.Diode);
      cur_.Diode[k].ThermalVoltage = 0.026;
      return true;
    case 'q':
      cur_.Bjt[k].Model = LinkModel(k, tables_.Transistor);
      cur_.Bjt[k].ThermalVoltage = 0.026;
      return true;
    case 'f': {
      FetBlock& b = cur_.Fet[k];
      b.PinSwapState = 0;
      b.Model = sub == 'j' ? FetModel::From(LinkModel(k, tables_.Jfet))
                           : FetModel::From(LinkModel(k, tables_.Mosfet));
      if (policy_.Kind == EngineKind::kOscilloscope) b.Vt = std::fabs(b.Model.Vto);
      return true;
    }
    case 't':
      cur_.Transformer[k].Model = LinkModel(k, tables_.Transformer);
      return true;
    case 'e': {
      SourceBlock& s = cur_.Source[k];
      s.SourceOwner = kNoWaveOwner;
      // A source without directive outputs its value without offset.
      s.P3 = 0.0;
      return true;
    }
    case 'm':
      if (IsLogicSub(sub)) {
        LogicBlock& b = cur_.Logic[k];
        b.Model = LinkModel(k, tables_.Logic);
        const double vth = b.Model[LogicParam::VTH];
        if (sub == 'n' && (e.Param & 1) && policy_.SchmittThresholdStart) {
          if (t_.FreshStart) b.Threshold = vth + 0.1 * b.Model[LogicParam::VMAX];
        } else {
          b.Threshold = vth;
        }
        return true;
      }
      if (IsMathSub(sub)) {
        SetUpSampledBlock(k, false);
        return true;
      }
      if (sub == 'l') {
        if (host_.FindPartByName(e.NameText()) < 0) return false;
        SetUpSampledBlock(k, true);
        return true;
      }
      if (sub == 'f') {
        SetUpFilter(k);
        return true;
      }
      return true;
    default:
      return true;
  }
}

void Parser::StoreSampled(int k, double quant, double code_max, double code_min) {
  ElementState& st = cur_.State[k];
  st.Slot[ElementTable::kQuantStepSlot] = quant;
  st.Slot[ElementTable::kCodeMaxSlot] = code_max;
  st.Slot[ElementTable::kCodeMinSlot] = code_min;
}

void Parser::SetUpSampledBlock(int k, bool delay_kind) {
  ElementRecord& e = cur_.Records[k];
  const int part = host_.FindPartByName(e.NameText());
  if (part < 0) return;
  const ValueTokens text(host_.PartValueText(part));
  const int prev_index = PreviousIndex(k);

  if (!delay_kind) {
    double quant = 0.0, code_max = 1.0, code_min = -1.0;
    if (text.Has(2)) quant = BitsToLevels(text.Si(2));
    if (text.Has(3)) code_max = text.Si(3);
    if (text.Has(4)) code_min = -text.Si(4);
    ApplyQuantisation(quant, code_max, code_min);
    StoreSampled(k, quant, code_max, code_min);
    return;
  }

  // The line carries the sampling frequency; the element keeps the period.
  // A frequency that is not positive samples at every step instead of
  // dividing by zero.
  const double period = e.Value > 0.0 ? 1.0 / e.Value : 0.0;
  e.Value = std::isfinite(period) ? period : 0.0;
  if (e.Param & 1) {
    double quant = 0.0, code_max = 1.0, code_min = -1.0;
    if (text.Has(1)) quant = BitsToLevels(text.Si(1));
    if (text.Has(2)) code_max = text.Si(2);
    if (text.Has(3)) code_min = -text.Si(3);
    ApplyQuantisation(quant, code_max, code_min);
    StoreSampled(k, quant, code_max, code_min);
  } else {
    double length = text.Has(1) ? text.Si(1) : 1.0;
    if (!(length >= 1.0)) length = 1.0;
    if (length > kMaxDelayLength) length = kMaxDelayLength;
    SetUpDelayRing(k, prev_index, std::floor(length));
    if (policy_.DelayStartValue && t_.FreshStart && text.Has(2)) {
      const int d = e.TableIndex(kDelayRingCount);
      if (d >= 0 && !t_.History->Rings[d].empty()) t_.History->Rings[d][0] = text.Si(2);
    }
  }
  if (policy_.DelaySetsSampleStep && (host_.PartVariant(part) & 1)) out_.SampleStep = e.Value;
}

void Parser::SetUpDelayRing(int k, int prev_index, double length) {
  ElementRecord& e = cur_.Records[k];
  const int d = e.TableIndex(kDelayRingCount);
  const int len = static_cast<int>(length);
  double position = 0.0;
  if (d >= 0) {
    DelayRing& ring = t_.History->Rings[d];
    SampledHistory* prev = t_.PreviousHistory;
    if (prev && prev->HasRing[d] && prev_index >= 0 && !taken_over_[d]) {
      DelayRing& old = prev->Rings[d];
      const int old_len = static_cast<int>(old.size());
      const double old_pos = t_.Previous->State[prev_index].Slot[ElementTable::kCodeMinSlot];
      taken_over_[d] = true;
      if (len == old_len) {
        ring = std::move(old);
        position = old_pos;
      } else {
        ring.assign(len, 0.0);
        int p = static_cast<int>(old_pos);
        if (old_len > 0) {
          if (p < 0 || p >= old_len) p = 0;
          // Newest sample first into slot 0, then backwards through the old
          // ring into slots L-1, L-2 ... 1; the oldest repeats when the old
          // ring runs out.
          ring[0] = old[p];
          int walked = 1;
          int idx = p;
          for (int slot = len - 1; slot >= 1; --slot) {
            if (walked < old_len) {
              idx = idx == 0 ? old_len - 1 : idx - 1;
              ++walked;
            }
            ring[slot] = old[idx];
          }
        }
        old.clear();
        old.shrink_to_fit();
      }
      prev->HasRing[d] = false;
    } else {
      ring.assign(len, 0.0);
    }
    t_.History->HasRing[d] = true;
  }
  StoreSampled(k, 0.0, length, position);
}

void Parser::SetUpFilter(int k) {
  ElementRecord& e = cur_.Records[k];
  const int number = e.DesignatorNumber();
  if (number < 1 || number > kMaxFilters) return;
  FilterRecordInfo info;
  if (!host_.GetFilterRecord(number, info)) return;
  if (info.ArrayLength <= 0 || info.ArrayLength > kMaxFilterTaps) return;
  FilterState& f = t_.History->Filters[number - 1];
  e.Value = std::sqrt(info.A0 * info.A0 + info.B0 * info.B0);
  f.SampleRate = info.SampleRate;
  f.Aux = info.Aux;
  if (f.Taps != info.ArrayLength) {
    f.Release();
    f.Taps = info.ArrayLength;
  }
  if (f.DelayLine.empty()) {
    f.DelayLine.assign(f.Taps, 0.0);
    f.Position = 0;
  }
  if (f.Coefficients.empty()) f.Coefficients.assign(f.Taps, 0.0);
  if (t_.FreshStart && policy_.Kind != EngineKind::kTransient) {
    f.Position = 0;
    f.ClearHistory();
  }
}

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
    if (tokens.size() > 2 + i) p[i] = PlainNumber(tokens[2 + i]);
  }
  const bool sine_like = code == kWaveSine || code == kWaveCosine;
  if (sine_like && p[0] < 0.0 && p[1] != 0.0) {
    p[0] = -1.0 / p[1] - (std::floor(-p[0] * p[1]) / p[1] + p[0]);
  }
  if (policy_.ReadFifthNumber) {
    double& x = p[4];
    if (sine_like) {
      if (p[1] == 0.0 || x == 0.0) {
        x = 0.0;
      } else {
        const double turns = x / 360.0;
        x = (turns - std::trunc(turns)) / p[1];
      }
    } else if (code == kWavePulse || code == kWaveTriangle) {
      if (p[0] + p[1] == 0.0) p[1] += 1e-14;
      if (x < 0.0) x = 0.0;
    } else if (code == kWaveRampUp || code == kWaveRampDown) {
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

  if (policy_.GeneratorCache) {
    bool changed = true;
    if (slot >= 1 && slot <= kMaxGenerators && t_.Generators) {
      GeneratorMemory& m = (*t_.Generators)[slot - 1];
      changed = m.WaveCode != code || m.P[0] != p[0] || m.P[1] != p[1] || m.P[2] != p[2] ||
                m.P[3] != p[3] || (policy_.ReadFifthNumber && m.P[4] != p[4]);
      if (changed || t_.RestartRequest) {
        m.WaveCode = code;
        m.P = p;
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

  if (code == kWaveExternal && policy_.ReadProbeLines && slot >= 1 && slot <= kMaxGenerators &&
      host_.SignalDataLength(slot) != 0) {
    const int held = out_.SoundInputSource;
    if (held == 0 || slot < cur_.Source[held - 1].GeneratorSlot) out_.SoundInputSource = k + 1;
  }
}

}  // namespace

void SanitizeNodes(ElementTable& table, int highest_node) {
  for (int k = 0; k < table.Count; ++k) {
    ElementRecord& e = table.Records[k];
    const char letter = e.Letter();
    const bool sampled = letter == 'm' && (e.SubLetter() == 'l' || e.SubLetter() == 'i' ||
                                           e.SubLetter() == 'b' || e.SubLetter() == 'f');
    for (int s = 0; s < kPartTerminalSlots; ++s) {
      if (sampled && s == kPartTerminalSlots - 1) {
        // The master index, or nothing.
        if (e.Nodes[s] >= table.Count) e.Nodes[s] = kNetNoTerminal;
        continue;
      }
      int32_t& node = e.Nodes[s];
      const bool supply_slot = (letter == 'a' || letter == 'b') && (s == 3 || s == 4);
      if (node > highest_node) {
        node = kNetNoTerminal;
      } else if (node < 0 && node != kNetNoTerminal &&
                 !(node == kNetUnconnectedSupply && supply_slot)) {
        node = 0;
      }
    }
    // The two terminals of the linear elements are always stamped.
    if (letter == 'r' || letter == 'c' || letter == 'l' || letter == 'i' || letter == 'e') {
      for (int s = 0; s < 2; ++s) {
        if (e.Nodes[s] < 0) e.Nodes[s] = 0;
      }
    }
  }
}

bool ReadElementLine(std::string_view line, ElementRecord& out, int& highest_node) {
  const auto tokens = SplitBlanks(line);
  if (tokens.size() < 4) return false;
  ElementRecord r;
  r.SetName(tokens[0]);
  const size_t m = tokens.size() - 1;  // tokens after the name
  r.Value = PlainNumber(tokens[m]);
  r.Param = TruncToInt(PlainNumber(tokens[m - 1]));
  // A part with ten terminals may write more node tokens than there are
  // slots; the ones past the tenth slot are dropped.
  const size_t node_tokens = std::min<size_t>(m - 2, kPartTerminalSlots);
  for (size_t i = 0; i < node_tokens; ++i) r.Nodes[i] = TruncToInt(PlainNumber(tokens[1 + i]));
  for (size_t i = 0; i < node_tokens; ++i) {
    int32_t& node = r.Nodes[i];
    if (node == kNetNoTerminal) break;
    if (node < 0 && node != kNetUnconnectedSupply) node = 0;
    highest_node = std::max(highest_node, static_cast<int>(node));
  }
  out = r;
  return true;
}

int AttachSamplingMaster(ElementTable& table) {
  auto sampled = [](const ElementRecord& e, bool delay_only_clear) {
    if (e.Letter() != 'm') return false;
    const char sub = e.SubLetter();
    if (sub == 'l') return !delay_only_clear || (e.Param & 1) == 0;
    return sub == 'i' || sub == 'b' || sub == 'f';
  };
  auto sample_hold = [](const ElementRecord& e) {
    return e.Letter() == 'm' && e.SubLetter() == 'l' && (e.Param & 1);
  };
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

ParseOutcome ParseNetlist(const NetlistInput& input, const EnginePolicy& policy, EngineHost& host,
                          const ParseTarget& target) {
  Parser parser(input, policy, host, target);
  return parser.Run();
}

}  // namespace zb
