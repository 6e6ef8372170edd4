/*
 * Produces the circuit as a user-readable netlist text and reads the two tables that shape it.
 * ReadNetExportTables loads the terminal-name table first, because the net-name table looks its
 * terminal names up there, and stops at the first table neither folder supplies. NetlistExportText
 * then walks the primary parts in order. Each part's kind selects a table row that gives its
 * export name and the terminal slots whose nets are written, and AppendParameters appends the
 * kind's model parameters from the model's parameter tables. The heading is converted to CP932,
 * and lines end in CR LF.
 */
#include "model/netlist_export.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/netlist_text.h"
#include "model/record_text.h"
#include "platform/cp932.h"

namespace zb {

namespace {

// Larger table files are not ours.
constexpr std::size_t kTableFileMax = 1 << 20;
constexpr std::string_view kEol = "\r\n";

// The row of a line that begins with a number of 1..70, -1 otherwise.
int RowOf(std::string_view line) {
  // No leading number (used 0) or one outside 1..kExportKinds gives -1; a line starting "12" gives
  // index 11.
  const IntScan n = ScanInt(line);
  if (n.used == 0 || n.value < 1 || n.value > kExportKinds) return -1;
  return n.value - 1;
}

std::string Cut(std::string_view text, std::size_t max_bytes) {
  return std::string(text.substr(0, platform::SafePrefixLengthCp932(text, max_bytes)));
}

std::vector<std::string_view> Words(std::string_view text) { return SplitTokens(text, " \t"); }

std::optional<std::string> ReadTableFile(const std::filesystem::path& user_folder,
                                         const std::filesystem::path& shipped_folder,
                                         const char* name) {
  // The user folder is tried first; an empty path or a file that won't open falls through to the
  // shipped folder.
  for (const std::filesystem::path& folder : {user_folder, shipped_folder}) {
    if (folder.empty()) continue;
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) continue;
    std::string text;
    // One byte past the limit is read, so a file of exactly kTableFileMax bytes is accepted and a
    // longer one is detected without reading all of it. An oversized file stops the search and
    // does not fall back to the other folder.
    text.resize(kTableFileMax + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kTableFileMax) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

void AppendG(std::string& out, std::string_view name, double value, std::string_view end) {
  out += name;
  out += FormatAuxValue(value);
  out += end;
}

template <class Record>
const Record* ParamsAt(std::span<Record> table, const PartRecord& part) {
  // Records are indexed by designator number minus one: part 3 reads entry 2. A number outside the
  // table gives null, which At turns into 0 for every field.
  const int index = part.DesignatorNumber() - 1;
  if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
  return &table[index];
}

template <class Record>
double At(const Record* record, typename Record::FieldType field) {
  return record ? (*record)[field] : 0.0;
}

void AppendGenerator(std::string& out, std::string_view value) {
  // Only the text before the first tab counts; words "a b c d" become "a c d".
  const std::vector<std::string_view> words = Words(value.substr(0, value.find('\t')));
  if (!words.empty()) out += words[0];
  // The second word is the series resistance, which the export leaves out.
  for (std::size_t i = 2; i < words.size(); ++i) {
    out += ' ';
    out += words[i];
  }
  out += kEol;
}

void AppendVariableResistor(std::string& out, const PartRecord& part, std::string_view value) {
  const std::vector<std::string_view> words = Words(value.substr(0, value.find('\t')));
  const double r = words.empty() ? 0.0 : ParseSiValue(words[0]);
  const double steps = words.size() > 1 ? ParseSiValue(words[1]) : 0.0;
  // As the simulation sees it: a wiper past its track stays at its end.
  const double ratio = steps > 0.0 ? std::clamp(part.variant / steps, 0.0, 1.0) : 0.0;
  AppendG(out, "", r, " ");
  AppendG(out, "", ratio, kEol);
}

void AppendParameters(std::string& out, const CircuitModel& model, const PartRecord& part) {
  const std::string_view text = RecordText(part.value_text);
  // The value text is parsed once: op amps use it as the gain, LEDs write the raw text instead,
  // and most other kinds write the parsed number.
  const double value = ParseSiValue(text);
  switch (part.kind) {
    case kKindOpAmp:
    case kKindOpAmpSupply: {
      const OpAmpParamRecord* r = ParamsAt(model.OpAmpParams, part);
      // Text that parses to 0, including text with no number, is written as a gain of 1e4.
      AppendG(out, "G=", value == 0.0 ? 1e4 : value, " ");
      AppendG(out, "BW=", At(r, OpAmpParam::BW), " ");
      AppendG(out, "SR=", At(r, OpAmpParam::SR), " ");
      AppendG(out, "R=", At(r, OpAmpParam::ROUT), kEol);
      return;
    }
    case kKindDiode: {
      const DiodeParamRecord* r = ParamsAt(model.DiodeParams, part);
      AppendG(out, "IS=", At(r, DiodeParam::IS), " ");
      AppendG(out, "RS=", At(r, DiodeParam::RS), " ");
      AppendG(out, "CJO=", At(r, DiodeParam::CJO), " ");
      AppendG(out, "BV=", At(r, DiodeParam::BV), kEol);
      return;
    }
    case kKindZener: {
      // A zener writes the same diode fields as a diode, in a different order, starting with BV.
      const DiodeParamRecord* r = ParamsAt(model.DiodeParams, part);
      AppendG(out, "BV=", At(r, DiodeParam::BV), " ");
      AppendG(out, "RS=", At(r, DiodeParam::RS), " ");
      AppendG(out, "CJO=", At(r, DiodeParam::CJO), " ");
      AppendG(out, "IS=", At(r, DiodeParam::IS), kEol);
      return;
    }
    case kKindLed: {
      const DiodeParamRecord* r = ParamsAt(model.DiodeParams, part);
      out += "COLOR=";
      out += text;
      out += ' ';
      AppendG(out, "RS=", At(r, DiodeParam::RS), " ");
      AppendG(out, "CJO=", At(r, DiodeParam::CJO), " ");
      AppendG(out, "BV=", At(r, DiodeParam::BV), kEol);
      return;
    }
    case kKindNpn:
    case kKindPnp: {
      const TransistorParamRecord* r = ParamsAt(model.TransistorParams, part);
      AppendG(out, "BF=", At(r, TransistorParam::BF), " ");
      AppendG(out, "RB=", At(r, TransistorParam::RB), " ");
      AppendG(out, "CJC=", At(r, TransistorParam::CJC), " ");
      AppendG(out, "CJE=", At(r, TransistorParam::CJE), " ");
      AppendG(out, "VAF=", At(r, TransistorParam::VAF), kEol);
      return;
    }
    case kKindNJfet:
    case kKindPJfet: {
      const JfetParamRecord* r = ParamsAt(model.JfetParams, part);
      AppendG(out, "BETA=", At(r, JfetParam::BETA), " ");
      AppendG(out, "VTO=", At(r, JfetParam::VTO), " ");
      AppendG(out, "LAMBDA=", At(r, JfetParam::LAMBDA), " ");
      AppendG(out, "CGD=", At(r, JfetParam::CGD), " ");
      AppendG(out, "CGS=", At(r, JfetParam::CGS), kEol);
      return;
    }
    case kKindNMos:
    case kKindPMos:
    case kKindNMosBackGate:
    case kKindPMosBackGate: {
      const MosfetParamRecord* r = ParamsAt(model.MosfetParams, part);
      AppendG(out, "BETA=", At(r, MosfetParam::BETA), " ");
      AppendG(out, "VTO=", At(r, MosfetParam::VTO), " ");
      AppendG(out, "LAMBDA=", At(r, MosfetParam::LAMBDA), " ");
      AppendG(out, "CGD=", At(r, MosfetParam::CGD), " ");
      AppendG(out, "CGS=", At(r, MosfetParam::CGS), " ");
      AppendG(out, "CGB=", At(r, MosfetParam::CGB), " ");
      AppendG(out, "CDS=", At(r, MosfetParam::CDS), kEol);
      return;
    }
    case kKindGenerator:
      AppendGenerator(out, text);
      return;
    case kKindVariableResistor:
      AppendVariableResistor(out, part, text);
      return;
    case kKindTransformerPrimaryTap:
    case kKindTransformerBothTaps: {
      // Seen from the whole primary; a ratio of 0 would divide by zero, so
      // such a part keeps its plain value.
      const double a = At(ParamsAt(model.TransformerParams, part), TransformerParam::N2);
      // Value 10 with N2 = 1 gives 10·2·2 = 40; N2 = 2 gives 10·1.5·1.5 = 22.5.
      AppendG(out, "", a == 0.0 ? value : value * (1 + 1 / a) * (1 + 1 / a), kEol);
      return;
    }
    // Every other kind, including unlisted ones, writes just the parsed value.
    default:
      AppendG(out, "", value, kEol);
      return;
  }
}

}  // namespace

NetExportTables::NetExportTables() {
  // Every place starts empty, so a kind with no net-name entry writes no nets.
  for (auto& row : places) row.fill(kExportPlaceEmpty);
}

void ReadPinNameTable(std::string_view text, NetExportTables& tables) {
  for (std::string_view line : SplitLines(text)) {
    const int row = RowOf(line);
    if (row < 0) continue;
    const std::vector<std::string_view> words = Words(line);
    // words[0] is the row number itself, so word k fills slot k-1. Slots that a later line for the
    // same row doesn't reach keep their earlier names.
    for (std::size_t k = 1; k < words.size() && k <= kExportPlaces; ++k) {
      tables.pin_names[row][k - 1] = Cut(words[k], kPinNameMax);
    }
  }
}

void ReadNetNameTable(std::string_view text, NetExportTables& tables) {
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = RowOf(lines[i]);
    if (row < 0) continue;
    // The number line and the line after it form a pair, and i skips past both. The second line is
    // never read as a number line, and a number line at the very end is ignored.
    if (++i >= lines.size()) break;
    const std::vector<std::string_view> words = Words(lines[i]);
    tables.export_names[row] = words.empty() ? std::string() : Cut(words[0], kExportNameMax);
    auto& places = tables.places[row];
    // A later pair for the same row replaces the earlier one's places entirely.
    places.fill(kExportPlaceEmpty);
    for (std::size_t k = 1; k < words.size() && k <= kExportPlaces; ++k) {
      const auto& names = tables.pin_names[row];
      const auto found = std::find(names.begin(), names.end(), words[k]);
      if (found != names.end() && !found->empty()) {
        // A place holds the slot index of the matching terminal name, so the order of the words
        // sets the order of the nets. With names "A","K", the line "D K A" gives places 1, 0, and
        // the K net is written first. Empty names never match, and a duplicate name resolves to
        // its first slot.
        places[k - 1] = static_cast<int>(found - names.begin());
      }
    }
  }
}

std::optional<std::string> ReadNetExportTables(const std::filesystem::path& user_folder,
                                               const std::filesystem::path& shipped_folder,
                                               NetExportTables& tables) {
  const std::optional<std::string> pins =
      ReadTableFile(user_folder, shipped_folder, kPinNameFileName);
  // The net-name table is not read when the pin-name table is missing, since its lookups depend on
  // pin_names.
  if (!pins) return kPinNameFileName;
  ReadPinNameTable(*pins, tables);
  const std::optional<std::string> names =
      ReadTableFile(user_folder, shipped_folder, kNetNameFileName);
  if (!names) return kNetNameFileName;
  ReadNetNameTable(*names, tables);
  return std::nullopt;
}

NetlistExportNames ExportNamesFromCaption(std::string_view caption) {
  const std::size_t open = caption.rfind('<');
  if (open == std::string_view::npos) return {"--------.---", "*.net"};
  // Skips the '<' and the character after it. A '<' at the very end leaves an empty name, giving
  // ".zvm" and ".net".
  std::string_view name = caption.substr(std::min(caption.size(), open + 2));
  if (name.size() >= 2 && name.substr(name.size() - 2) == " >") name.remove_suffix(2);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  // Whatever extension the caption shows, the circuit name is given ".zvm": "< amp.txt >" gives
  // "amp.zvm".
  return {std::string(name) + ".zvm", std::string(name) + ".net"};
}

std::string NetlistExportText(const CircuitModel& model, const NetExportTables& tables,
                              std::string_view circuit_name) {
  std::string out =
      platform::Utf8ToCp932("回路ファイル名 " + std::string(circuit_name) + " のネットリスト");
  out += kEol;
  out += kEol;
  for (int p = 0; p < model.PartCount; ++p) {
    const PartRecord& part = model.PartsPrimary[p];
    const int row = part.kind - kFirstPartKind;
    // A kind outside the table gets no export name and no nets, only its number and parameters.
    const bool listed = row >= 0 && row < kExportKinds;
    std::string line;
    const std::string_view name = listed ? tables.export_names[row] : std::string_view();
    // A name starting with '?' drops both name and number; an empty name still writes the number.
    if (name.empty() || name.front() != '?') {
      line += name;
      if ((part.kind == kKindDcSupply || part.kind == kKindGenerator) && part.variant == 1) {
        line += 'I';
      }
      line += std::to_string(part.DesignatorNumber());
      line += "  ";
    }
    if (listed) {
      for (int slot : tables.places[row]) {
        // Empty places (-2) and slots past the part's terminal slots are skipped.
        if (slot < 0 || slot >= kPartTerminalSlots) continue;
        line += std::to_string(part.nets[slot]);
        line += "  ";
      }
    }
    // Only a '?' kind with no usable place produces an empty line, and only such a part is left
    // out.
    if (line.empty()) continue;
    AppendParameters(line, model, part);
    out += line;
  }
  return out;
}

}  // namespace zb
