/*
 * Serialises the circuit described by the save structure into the circuit file format, as one
 * tagged section after another in an output buffer. Write runs the sections in a fixed order and
 * stops at the first that fails. Each entry reserves its room before writing, and the buffer's
 * failure state is checked last. WriteParts records which digital-filter numbers are used and the
 * index of the last part using each, and WriteFilterSets reads that, so the two must run in this
 * order. Any table pointer in the save structure may be null; a missing table writes nothing or a
 * default entry.
 */
#include "companion/circuit_file_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/byte_stream.h"
#include "common/text_scan.h"
#include "model/generator_lines.h"
#include "model/part_kind.h"
#include "model/stored_file_name.h"
#include "model/stored_records.h"

namespace zb {

using namespace companion;

namespace {

// Fixed parts of a part entry: tag, placement length and six words, three
// length words, the net-block marker, the net count, ten nets and the empty
// extension.
constexpr std::size_t kPartEntryFixedBytes =
    2 + 2 + kPartPlacementBytes + 2 + 2 + 2 + 2 + 2 + 2 * kPartTerminalSlots + 2;

// Longest text a length word can announce.
constexpr std::size_t kMaxWordText = kWordMax;

// Designator numbers are 1-based, so number n reads table entry n - 1. A null table also gives an
// empty block.
template <typename Record>
std::vector<std::uint8_t> RecordBytes(const Record* table, int designator_number) {
  // A designator outside the table stores no block rather than bytes from
  // beyond it.
  if (!table || designator_number < 1 || designator_number > kParamRecordsPerTable) return {};
  ByteWriter w;
  table[designator_number - 1].Write(w);
  // The writer is local, so its buffer can be moved out.
  return std::move(w.out());
}

template <typename Record>
std::vector<std::uint8_t> RecordBytes(const Record& record) {
  ByteWriter w;
  record.Write(w);
  return std::move(w.out());
}

// Splits a generator line at blanks; the first token is the kind word.
std::array<double, kGeneratorSectionValues> GeneratorValues(const char* line, NumberParser parse) {
  std::array<double, kGeneratorSectionValues> values{};
  // The line is read at most up to its field size, so a line with no terminator stops at the
  // field's end.
  const std::string_view text = BoundedText(line, kGeneratorLineSize);
  const std::vector<std::string_view> tokens = SplitTokens(text, " ");
  // Token 0 is the kind word, so token t fills value t - 1. Tokens beyond the section's value
  // count are ignored, and values with no token stay 0.0.
  for (std::size_t t = 1; t < tokens.size() && t <= std::size_t{kGeneratorSectionValues}; ++t) {
    // Only the part of a token before any tab is parsed.
    const std::string_view item = tokens[t].substr(0, tokens[t].find('\t'));
    // The parser takes a NUL-terminated string. The token is never longer than the line, so it
    // fits this zero-filled buffer with room for the terminator.
    char buffer[kGeneratorLineSize + 1] = {};
    std::memcpy(buffer, item.data(), item.size());
    // Without a parser every value is stored as 0.0.
    values[t - 1] = parse ? parse(buffer) : 0.0;
  }
  return values;
}

}  // namespace

std::string_view BoundedText(const char* text, std::size_t field_bytes) {
  if (!text) return {};
  // The text ends at the first NUL inside the field, or at the field size when there is none, so
  // fixed fields need no terminator.
  const void* nul = std::memchr(text, 0, field_bytes);
  return {text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : field_bytes};
}

bool CircuitFileWriter::Write() {
  // && stops at the first false, so no section after a failed one is written.
  return WriteHeader() && WriteGenerators() && WriteParts() && WriteWires() && WriteJunctions() &&
         WriteNumbering() && WriteFilterSets() && WriteBarLayoutAndBackground() &&
         WriteSheetObjects() && WriteInstruments() && WriteTesters() && WriteViewPlacement() &&
         !out_.failed();
}

bool CircuitFileWriter::WriteHeader() {
  // sizeof less one leaves out the array's terminating NUL.
  const std::size_t line = sizeof(kWriterVersionLine) - 1;
  if (!out_.Reserve(2 + line + 2)) return false;
  // Always the current kind: its tags are stored unmasked.
  out_.Word(kFileKindCircuit);
  out_.Bytes(kWriterVersionLine, line);
  out_.Word(save_.analysis_interval);
  return true;
}

bool CircuitFileWriter::WriteGenerators() {
  // A generator count outside 0..kMaxGenerators is held to that range.
  const int count = std::clamp(save_.generator_count, 0, kMaxGenerators);
  for (int g = 0; g < count; ++g) {
    // Each generator writes one value section per table, in table order. Its signal file name,
    // ended by a line feed, follows only the extension table's section.
    for (int table = 0; table < kGeneratorTables; ++table) {
      const char* const* lines = save_.generator_lines[table];
      // A null table passes a null line, which BoundedText turns into empty text.
      if (!WriteGeneratorValues(kGeneratorTableTags[table], lines ? lines[g] : nullptr)) {
        return false;
      }
      if (table != kGeneratorTableExt) continue;
      std::string_view name = BoundedText(
          save_.signal_file_names ? save_.signal_file_names[g] : nullptr, kSignalFileNameSize);
      // A name the reader would not take back whole (too long, or ended
      // early at a line feed) is left out: the generator is stored without
      // its file rather than the circuit cut.
      if (!StoredFileNameFits(name)) name = {};
      if (!out_.Reserve(name.size() + 1)) return false;
      out_.Bytes(name.data(), name.size());
      out_.Bytes("\n", 1);
    }
  }
  return true;
}

bool CircuitFileWriter::WriteGeneratorValues(int tag, const char* line) {
  // The room is the tag, the length word and the doubles at eight bytes each.
  if (!out_.Reserve(4 + 8 * kGeneratorSectionValues)) return false;
  out_.Word(tag);
  out_.Word(8 * kGeneratorSectionValues);
  for (double v : GeneratorValues(line, save_.number_parser)) out_.Double(v);
  return true;
}

std::vector<std::uint8_t> CircuitFileWriter::ParameterBlock(const PartRecord& part) const {
  const int n = part.DesignatorNumber();
  // The part's kind picks the parameter table, and its designator number picks the entry.
  switch (ParamFamilyOf(part.kind)) {
    case ParamFamily::kOpAmp:
      return RecordBytes(save_.opamp_params, n);
    case ParamFamily::kDiode:
      return RecordBytes(save_.diode_params, n);
    case ParamFamily::kTransistor:
      return RecordBytes(save_.transistor_params, n);
    case ParamFamily::kLogic:
      return RecordBytes(save_.logic_params, n);
    case ParamFamily::kJfet:
      return RecordBytes(save_.jfet_params, n);
    case ParamFamily::kMosfet:
      return RecordBytes(save_.mosfet_params, n);
    case ParamFamily::kTransformer:
      return RecordBytes(save_.transformer_params, n);
    default:
      break;
  }
  // Parts of this kind carry a text instead; one the caller has not filled
  // in is stored empty.
  if (part.kind != kTextPartKind) return {};
  if (!save_.kind72_texts || n < 1 || n > kParamRecordsPerTable) return {};
  const char* text = save_.kind72_texts[n - 1];
  if (!text) return {};
  // The text is cut to what a length word can announce.
  const std::string_view s = BoundedText(text, kMaxWordText);
  return {s.begin(), s.end()};
}

bool CircuitFileWriter::WriteParts() {
  if (!save_.parts) return true;
  for (int i = 0; i < save_.part_count; ++i) {
    const PartRecord& part = save_.parts[i];
    // BoundedText stops at the field size, so value and label fields need no terminator.
    const std::string_view value = BoundedText(part.value_text.data(), part.value_text.size());
    const std::string_view label = BoundedText(part.label_text.data(), part.label_text.size());
    const std::vector<std::uint8_t> params = ParameterBlock(part);
    // The whole entry is reserved at once, so a part is written completely or not at all.
    if (!out_.Reserve(kPartEntryFixedBytes + value.size() + label.size() + params.size())) {
      return false;
    }
    out_.Word(part.kind);
    out_.Word(kPartPlacementBytes);
    // The attribute's two low bits and the next two are stored as separate words. Example:
    // attribute 13 stores 1, then 3. Higher bits are not stored.
    out_.Word(part.attribute & 0x3);
    out_.Word((part.attribute >> 2) & 0x3);
    out_.Word(part.DesignatorNumber());
    out_.Word(part.variant);
    out_.Word(part.x);
    out_.Word(part.y);
    out_.Word(static_cast<int>(value.size()));
    out_.Bytes(value.data(), value.size());
    out_.Word(static_cast<int>(label.size()));
    out_.Bytes(label.data(), label.size());
    out_.Word(static_cast<int>(params.size()));
    out_.Bytes(params.data(), params.size());
    out_.Word(kPartNetBlockMarker);
    out_.Word(kPartTerminalSlots);
    for (std::int32_t net : part.nets) out_.Word(net);
    // This zero word is the entry's empty extension.
    out_.Word(0);

    // The highest filter designator seen decides how many sets WriteFilterSets writes, and each
    // used number keeps the index of the last part that carries it.
    if (part.kind == kKindDigitalFilter) {
      const int f = part.DesignatorNumber();
      highest_filter_number_ = std::max(highest_filter_number_, f);
      // A number outside 1..kMaxFilters still raises the highest number but marks no set;
      // WriteFilterSets clamps the highest number back to the range.
      if (f >= 1 && f <= kMaxFilters) filters_[f - 1] = {true, i};
    }
  }
  return true;
}

bool CircuitFileWriter::WriteWires() {
  // The length word counts 14 bytes a wire: never announce more than it holds.
  const int n = std::clamp(save_.wires ? save_.wire_count : 0, 0, (kWordMax - 2) / 14);
  if (!out_.Reserve(6 + 14 * static_cast<std::size_t>(n))) return false;
  out_.Word(kTagWires);
  out_.Word(14 * n + 2);
  out_.Word(n);
  for (int i = 0; i < n; ++i) {
    const WireRecord& w = save_.wires[i];
    out_.Word(w.x1);
    out_.Word(w.y1);
    out_.Word(w.x2);
    out_.Word(w.y2);
    out_.Word(w.net);
  }
  // The length word counts 14 bytes per wire: 10 for the coordinates and net, and 4 for the
  // attribute. The attributes are stored after all the coordinates, as a second array.
  for (int i = 0; i < n; ++i) out_.U32(static_cast<std::uint32_t>(save_.wires[i].attribute));
  return true;
}

bool CircuitFileWriter::WriteJunctions() {
  // Each junction takes two words, 4 bytes, so the cap is (kWordMax - 2) / 4 by the same rule as
  // the wires.
  const int n = std::clamp(save_.junctions ? save_.junction_count : 0, 0, (kWordMax - 2) / 4);
  if (!out_.Reserve(6 + 4 * static_cast<std::size_t>(n))) return false;
  out_.Word(kTagJunctions);
  out_.Word(4 * n + 2);
  out_.Word(n);
  for (int i = 0; i < n; ++i) {
    out_.Word(save_.junctions[i].x);
    out_.Word(save_.junctions[i].y);
  }
  return true;
}

bool CircuitFileWriter::WriteNumbering() {
  // Per row: free count, next-new number, the free numbers. When the free
  // numbers of all rows would not fit the length word, the rows keep as many
  // as fit, in row order; the others are simply not reused.
  constexpr int kFixedWords = 1 + 2 * kPartKindRows;
  // The budget is counted in words: the length word announces bytes, so half its limit less the
  // fixed words is the room left for free numbers. Example: with 10 words left, rows holding 6 and
  // 7 free numbers keep 6 and 4, and later rows keep none.
  int budget = kWordMax / 2 - kFixedWords;
  std::array<int, kPartKindRows> counts{};
  int free_total = 0;
  for (int row = 0; row < kPartKindRows; ++row) {
    const int kind = kFirstPartKind + row;
    // A negative count from the numbering object counts as no free numbers.
    const int count = save_.numbering ? std::max(0, save_.numbering->GetCnt(kind)) : 0;
    counts[row] = std::min(count, budget);
    budget -= counts[row];
    free_total += counts[row];
  }
  if (!out_.Reserve(4 + 2 * static_cast<std::size_t>(kFixedWords + free_total))) return false;
  out_.Word(kTagNumbering);
  out_.Word(2 * (kFixedWords + free_total));
  out_.Word(kPartKindRows);
  for (int row = 0; row < kPartKindRows; ++row) {
    const int kind = kFirstPartKind + row;
    out_.Word(counts[row]);
    // Without a numbering object each row stores no free numbers and 1 as its next new number.
    out_.Word(save_.numbering ? save_.numbering->GetNewNum(kind) : 1);
    // The count is 0 when there is no numbering object, so the pointer is used only when it is
    // set.
    for (int i = 0; i < counts[row]; ++i) out_.Word(save_.numbering->GetNum(kind, i));
  }
  return true;
}

bool CircuitFileWriter::WriteFilterSets() {
  const int highest = std::clamp(highest_filter_number_, 0, kMaxFilters);
  if (!out_.Reserve(2 + 4 + 2)) return false;
  out_.Word(kTagFilterSets);
  // This 32-bit length covers only the count word that follows; each set after it carries its own
  // 32-bit length.
  out_.U32(2);
  out_.Word(highest);
  for (int f = 1; f <= highest; ++f) {
    const FilterUse& use = filters_[f - 1];
    std::string_view name =
        BoundedText(save_.filter_names ? save_.filter_names[f - 1] : nullptr, kFilterNameSize);
    // A name the reader would not take back whole is left out: the set is
    // stored by its coefficients instead.
    if (!StoredFileNameFits(name)) name = {};
    // A filter number that no part uses is stored as a 4-byte entry with -1 as its part index.
    if (!use.used) {
      if (!out_.Reserve(8)) return false;
      out_.U32(4);
      out_.Word(f - 1);
      out_.Word(-1);
    } else if (!name.empty()) {
      if (!out_.Reserve(8 + name.size() + 1)) return false;
      // The length counts the filter and part index words, then the name and its line feed.
      out_.U32(static_cast<std::uint32_t>(4 + name.size() + 1));
      out_.Word(f - 1);
      out_.Word(use.last_part_index);
      out_.Bytes(name.data(), name.size());
      out_.Bytes("\n", 1);
    } else {
      static const FilterCoefRecord kNoFilter{};
      // Without a coefficient table, a used set is stored from a default record.
      const FilterCoefRecord& set = save_.filter_sets ? save_.filter_sets[f - 1] : kNoFilter;
      // Never more points than both arrays hold, nor than a word counts.
      const std::size_t held = std::min(set.real.size(), set.imag.size());
      const int points = static_cast<int>(std::min<std::size_t>(
          {static_cast<std::size_t>(std::max(set.point_count, 0)), held, kMaxWordText}));
      // The 38 bytes are the fixed fields from the filter index to the sweep flag, seven words and
      // three doubles. Each point adds a real and an imaginary double.
      const std::size_t length = 38 + 16 * static_cast<std::size_t>(points);
      if (!out_.Reserve(4 + length)) return false;
      out_.U32(static_cast<std::uint32_t>(length));
      out_.Word(f - 1);
      // -2 in the part-index slot marks a set stored by its coefficients, as -1 marks an unused
      // one.
      out_.Word(-2);
      out_.Word(set.tap_count);
      out_.Double(set.sampling_frequency);
      out_.Word(set.window);
      out_.Word(set.design_mode);
      out_.Word(points);
      out_.Double(set.low_frequency);
      out_.Double(set.high_frequency);
      out_.Word(set.log_sweep);
      // All the real parts come first, then all the imaginary parts.
      for (int i = 0; i < points; ++i) out_.Double(set.real[i]);
      for (int i = 0; i < points; ++i) out_.Double(set.imag[i]);
    }
  }
  return true;
}

bool CircuitFileWriter::WriteBarLayoutAndBackground() {
  // A missing bar layout or brush is stored as a default record, so both entries are written even
  // when the caller gave none.
  const auto bar = RecordBytes(save_.bar_layout ? *save_.bar_layout : BarLayoutRecord{});
  if (!WriteRecordEntry(kTagBarLayout, bar.data(), bar.size())) return false;
  const auto brush =
      RecordBytes(save_.background_brush ? *save_.background_brush : BackgroundBrushRecord{});
  return WriteRecordEntry(kTagBackground, brush.data(), brush.size());
}

bool CircuitFileWriter::WriteSheetObjects() {
  if (!save_.sheet_object_kinds || !save_.sheet_object_records) return true;
  for (int i = 0; i < save_.sheet_object_count; ++i) {
    const int kind = save_.sheet_object_kinds[i];
    // Empty slots (kind 0) and probe labels are not stored.
    if (kind == 0 || kind == kKindProbeLabel) continue;
    // The record image is copied, so clearing its text slot leaves the caller's record unchanged.
    SheetObjectRecordImage record = save_.sheet_object_records[i];
    // The text reference means nothing outside this process.
    std::fill_n(record.begin() + record_offset::kSheetTextSlot, 4, std::uint8_t{0});
    // One byte of the text field is left for the terminator written below.
    const std::string_view text = BoundedText(
        save_.sheet_object_texts ? save_.sheet_object_texts[i] : nullptr, kSheetObjectTextSize - 1);
    if (!out_.Reserve(6 + record.size() + text.size() + 1)) return false;
    out_.Word(kind);
    out_.Word(static_cast<int>(record.size()));
    out_.Bytes(record.data(), record.size());
    // The text length counts the NUL stored after the text.
    out_.Word(static_cast<int>(text.size() + 1));
    out_.Bytes(text.data(), text.size());
    out_.Bytes("", 1);
  }
  return true;
}

bool CircuitFileWriter::WriteInstruments() {
  if (!save_.instrument_list) return true;
  // The list ends at its first null entry or after kMaxStackedInstruments; instruments are written
  // in list order.
  for (int i = 0; i < kMaxStackedInstruments && save_.instrument_list[i]; ++i) {
    const InstrumentWindow window = save_.instrument_list[i];
    for (int n = 0; n < kScopes; ++n) {
      // Every scope and analyser whose window matches the list entry is written under its own
      // number.
      if (save_.scope_windows && save_.scope_records && save_.scope_windows[n] == window) {
        const ScopeRecordImage& r = save_.scope_records[n];
        if (!WriteNumberedRecord(kTagScope, n, r.data(), r.size())) return false;
      }
    }
    for (int n = 0; n < kAnalyzers; ++n) {
      if (save_.analyzer_windows && save_.analyzer_records && save_.analyzer_windows[n] == window) {
        const AnalyzerRecordImage& r = save_.analyzer_records[n];
        if (!WriteNumberedRecord(kTagAnalyzer, n, r.data(), r.size())) return false;
      }
    }
  }
  return true;
}

bool CircuitFileWriter::WriteTesters() {
  if (!save_.tester_windows || !save_.tester_records) return true;
  for (int t = 0; t < kTesters; ++t) {
    // A tester with no window is not stored.
    if (!save_.tester_windows[t]) continue;
    const TesterRecordImage& r = save_.tester_records[t];
    if (!WriteNumberedRecord(kTagTester, t, r.data(), r.size())) return false;
  }
  return true;
}

bool CircuitFileWriter::WriteViewPlacement() {
  // A missing view placement is stored as a default record.
  const auto view =
      RecordBytes(save_.view_placement ? *save_.view_placement : ViewPlacementRecord{});
  return WriteRecordEntry(kTagViewPlacement, view.data(), view.size());
}

// A record entry is the tag, the byte count and the bytes; a numbered record puts the instrument's
// number between the tag and the count.
bool CircuitFileWriter::WriteRecordEntry(int tag, const std::uint8_t* bytes, std::size_t n) {
  if (!out_.Reserve(4 + n)) return false;
  out_.Word(tag);
  out_.Word(static_cast<int>(n));
  out_.Bytes(bytes, n);
  return true;
}

bool CircuitFileWriter::WriteNumberedRecord(int tag, int number, const std::uint8_t* bytes,
                                            std::size_t n) {
  // The room is three words and the record.
  if (!out_.Reserve(6 + n)) return false;
  out_.Word(tag);
  out_.Word(number);
  out_.Word(static_cast<int>(n));
  out_.Bytes(bytes, n);
  return true;
}

}  // namespace zb
