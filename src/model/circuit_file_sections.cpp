// Circuit-file sections other than parts: numbering, generator lines, wires,
// junctions, filter sets, instrument records, view, bars, background, the
// passed-over section and sheet objects.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/si_value.h"
#include "model/circuit_file_messages.h"
#include "model/circuit_file_reader.h"
#include "model/generator_lines.h"
#include "model/record_text.h"
#include "model/stored_file_name.h"
#include "platform/cp932.h"

namespace zb {

namespace text = reader_text;

namespace {

// Table of a generator section's tag (kTagGeneratorSin..kTagGeneratorNoise).
int GeneratorTableOfTag(int tag) {
  const auto* found = std::find(kGeneratorTableTags.begin(), kGeneratorTableTags.end(), tag);
  return static_cast<int>(found - kGeneratorTableTags.begin());
}
constexpr int kFilterValueBytes = 34;
// An analyser record of this length or less predates the second marker.
constexpr int kFrqRecordBeforeMarker2 = 160;

// The shortest text that reads back as `value` itself; it holds no prefix
// letter (for finite values: "inf" would read as nano).
std::string ExactValueText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A value's text in a generator line. `digits` 0: the style's unrounded text,
// or where that does not read back as the value (near the smallest doubles it
// carries too few digits) the exact text; -1: the shorter of the two that
// read back as the value; otherwise rounded to that many significant digits,
// unless the exact text is no longer.
std::string GeneratorValueText(double value, int digits) {
  std::string style = FormatSiValue(value, kKindGenerator, std::max(digits, 0), true);
  if (!std::isfinite(value)) return style;
  std::string exact = ExactValueText(value);
  if (digits > 0) return exact.size() <= style.size() ? exact : style;
  const bool style_exact = ParseSiValue(style) == value;
  if (digits == 0) return style_exact ? style : exact;
  return style_exact && style.size() < exact.size() ? style : exact;
}

// The kind word and the values as one line of the 80-byte table. Values are
// written so that they read back as they are when the line fits; otherwise
// with fewer significant digits until it does, so that every value stays
// whole (a number cut short would read back as another value, or lose its
// unit letter). Only if no rounding helps are values dropped from the end.
std::string GeneratorLineText(std::string_view word, const std::vector<double>& values) {
  constexpr std::size_t kMaxChars = kGeneratorLineSize - 1;
  std::string line;
  for (int digits : {0, -1, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}) {
    line = std::string(word);
    for (double v : values) line += " " + GeneratorValueText(v, digits);
    if (line.size() <= kMaxChars) return line;
  }
  line.resize(line.rfind(' ', kMaxChars));
  return line;
}

// Takes a numbering row read whole; false, with the row unchanged, for one
// that could give two parts one number or a number past the tables. The
// numbers a row hands out become designator numbers, which index the
// 700-record parameter tables; and a row hands out its free numbers before
// next-new, so a free list out of order or reaching next-new would give two
// parts one number.
bool TakeNumberingRow(PartsNumMng& numbering, int kind, int next_new,
                      const std::vector<int>& free) {
  if (next_new < 1 || next_new > kMaxDesignatorNumber + 1) return false;
  if (static_cast<int>(free.size()) > numbering.capacity()) return false;
  int previous = 0;
  for (const int n : free) {
    if (n <= previous || n >= next_new) return false;
    previous = n;
  }
  // Next-new past the last number is only sound while numbers given back
  // remain: with none, the next part would get a number without a record.
  if (next_new > kMaxDesignatorNumber && free.empty()) return false;
  numbering.SetCnt(kind, static_cast<int>(free.size()));
  numbering.SetNewNum(kind, next_new);
  for (std::size_t i = 0; i < free.size(); ++i) {
    numbering.SetNum(kind, static_cast<int>(i), free[i]);
  }
  return true;
}

}  // namespace

int CircuitFileReader::ReadSized(std::uint8_t* record, std::size_t n) {
  const int m = in_.Word();
  if (m < 0) return -1;
  const auto length = static_cast<std::size_t>(m);
  if (length > n) {
    in_.Bytes(record, n);
    in_.Skip(length - n);
  } else {
    in_.Bytes(record, length);
  }
  return in_.overrun() ? -1 : m;
}

bool CircuitFileReader::ReadRecordForm(std::uint8_t* record, std::size_t n, std::size_t old_size) {
  if (v_ > 3.07) return ReadSized(record, n) >= 0;
  in_.Bytes(record, old_size);
  return !in_.overrun();
}

CircuitFileReader::Section CircuitFileReader::ReadNumbering() {
  PartsNumMng& numbering = model_.PartsNum;
  // A row is read whole before it is taken: a row the file or the section's
  // length cuts short would hand out free numbers that were never read.
  if (v_ <= 3.28) {
    // One row per section, in the order the sections come.
    const int count = in_.Word();
    const int next_new = in_.Word();
    if (count < 0 || count > numbering.capacity()) return Section::kBad;
    std::vector<int> free(static_cast<std::size_t>(count));
    for (int& n : free) n = in_.Word();
    if (in_.overrun()) return Section::kOk;  // not taken; the read loop reports the damage
    const int row = old_numbering_row_++;
    if (row >= kPartKindRows) return Section::kOk;  // a 71st row has no kind
    return TakeNumberingRow(numbering, kFirstPartKind + row, next_new, free) ? Section::kOk
                                                                             : Section::kBad;
  }

  const int length = in_.Word();
  in_.Word();  // row count
  if (length < 0) return Section::kBad;
  int consumed = 2;
  auto fits = [&] { return consumed + 2 <= length; };
  auto word = [&] {
    consumed += 2;
    return in_.Word();
  };
  for (int row = 0; row < kPartKindRows && fits(); ++row) {
    const int count = word();
    if (count < 0 || count > numbering.capacity()) return Section::kBad;
    // The rows stop at one the length cuts short; it is not taken.
    if (!fits()) break;
    const int next_new = word();
    std::vector<int> free;
    while (static_cast<int>(free.size()) < count && fits()) free.push_back(word());
    if (in_.overrun()) return Section::kOk;  // not taken; the read loop reports the damage
    if (static_cast<int>(free.size()) < count) break;
    if (!TakeNumberingRow(numbering, kFirstPartKind + row, next_new, free)) return Section::kBad;
  }
  if (length > consumed) in_.Skip(static_cast<std::size_t>(length - consumed));
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadGeneratorLine(int tag) {
  if (tag == kTagGeneratorSin) ++generator_index_;
  // Every line needs a "sin" section before it, and there are 16 lines.
  if (generator_index_ < 0 || generator_index_ >= kGeneratorLineSlots) return Section::kBad;
  const int g = generator_index_;
  const int table = GeneratorTableOfTag(tag);
  const std::string_view word = kGeneratorWaveforms[table];

  std::vector<double> values;
  if (v_ > 3.28) {
    const int length = in_.UnsignedWord();
    const int n = std::min(length / 8, kGeneratorSectionValues);
    for (int i = 0; i < n; ++i) values.push_back(in_.Double());
    in_.Skip(static_cast<std::size_t>(length - 8 * n));
  } else {
    // Three values were stored before the output resistance was.
    if (generator_value_count_ == 3) values.push_back(0.0);
    for (int i = 0; i < generator_value_count_; ++i) values.push_back(in_.Double());
  }
  // The ext line's signal file follows its values. A line the file ends
  // inside, its file's name included, is not taken; the read loop reports
  // the damage.
  const std::string name = tag == kTagGeneratorExt ? in_.TextTo('\n') : std::string();
  if (in_.overrun()) return Section::kOk;
  const bool ramp = word.substr(0, 3) == "rmp" && values.size() >= 2;
  const double ramp_value = ramp ? values[1] : 0.0;
  const bool all_read = values.size() >= kGeneratorSectionValues;
  while (values.size() < 6) values.push_back(0.0);
  if (!all_read) values.push_back(ramp_value);
  const std::string line = GeneratorLineText(word, values);
  if (GeneratorLines* lines = host_.SourceLines()) {
    lines->SetLine(table, g, line);
  }

  if (!name.empty()) {
    // A name longer than circuit files hold (an earlier writer stored such)
    // is not opened: it could not be saved again; nor one with a zero
    // inside, which would open the file its first part names.
    if (StoredFileNameFits(name) && host_.OpenSignalFile(name, g)) {
      const std::size_t slash = platform::FindLastCharCp932(name, '\\');
      if (slash != std::string::npos) state_.SoundDataFolder = name.substr(0, slash + 1);
    } else {
      MessageAlways(text::SignalFileNotOpenedText(platform::Cp932ToUtf8(name)));
    }
  }
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadWires() {
  if (v_ <= 3.28) {
    WireRecord wire;
    wire.x1 = in_.Word();
    wire.y1 = in_.Word();
    wire.x2 = in_.Word();
    wire.y2 = in_.Word();
    wire.net = in_.Word();
    wire.attribute = 0;  // a conductor
    if (model_.WireCount >= kMaxWires && !wire_warning_) {
      Message(text::kTooManyWires);
      wire_warning_ = true;
    }
    if (!wire_warning_) model_.Wires[model_.WireCount++] = wire;
    return Section::kOk;
  }

  // The table holds one wire section; a second would run past it.
  if (wire_section_read_) return Section::kBad;
  wire_section_read_ = true;
  const int length = in_.Word();
  const int stored = in_.Word();
  if (length < 0 || stored < 0) return Section::kBad;
  int n = stored;
  if (n >= kMaxWires && !wire_warning_) {
    Message(text::kTooManyWires);
    wire_warning_ = true;
    n = kMaxWires;
  }
  n = std::min(n, kMaxWires);
  int consumed = 2;
  const int first = model_.WireCount;
  for (int i = 0; i < n; ++i) model_.Wires[first + i] = WireRecord{0, 0, 0, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    WireRecord& wire = model_.Wires[model_.WireCount];
    std::int32_t* fields[5] = {&wire.x1, &wire.y1, &wire.x2, &wire.y2, &wire.net};
    int f = 0;
    for (; f < 5 && consumed + 2 <= length; ++f) {
      *fields[f] = in_.Word();
      consumed += 2;
    }
    if (f < 5) break;
    ++model_.WireCount;
  }
  if (stored > n) {
    const int surplus = std::min(10 * (stored - n), std::max(0, length - consumed));
    in_.Skip(static_cast<std::size_t>(surplus));
    consumed += surplus;
  }
  for (int i = 0; i < n && consumed + 4 <= length; ++i) {
    model_.Wires[first + i].attribute = static_cast<std::int32_t>(in_.U32());
    consumed += 4;
  }
  if (length > consumed) in_.Skip(static_cast<std::size_t>(length - consumed));
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadJunctions() {
  if (v_ <= 3.28) {
    JunctionRecord junction;
    junction.x = in_.Word();
    junction.y = in_.Word();
    if (model_.JunctionCount >= kMaxJunctions && !junction_warning_) {
      Message(text::kTooManyJunctions);
      junction_warning_ = true;
    }
    if (!junction_warning_) model_.Junctions[model_.JunctionCount++] = junction;
    return Section::kOk;
  }

  if (junction_section_read_) return Section::kBad;
  junction_section_read_ = true;
  const int length = in_.Word();
  int n = in_.Word();
  if (length < 0 || n < 0) return Section::kBad;
  if (n >= kMaxJunctions && !junction_warning_) {
    Message(text::kTooManyJunctions);
    junction_warning_ = true;
  }
  n = std::min(n, kMaxJunctions);
  int consumed = 2;
  for (int i = 0; i < n && consumed + 4 <= length; ++i) {
    JunctionRecord& junction = model_.Junctions[model_.JunctionCount];
    junction = JunctionRecord{};
    junction.x = in_.Word();
    junction.y = in_.Word();
    consumed += 4;
    ++model_.JunctionCount;
  }
  if (length > consumed) in_.Skip(static_cast<std::size_t>(length - consumed));
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadFilterSets() {
  if (v_ <= 3.28) return ReadFilterSet(0, false);
  const std::uint32_t head = in_.U32();
  const int count = in_.Word();
  if (count < 0) return Section::kBad;
  if (head > 2) in_.Skip(head - 2);
  for (int i = 0; i < count && !in_.eof(); ++i) {
    const std::uint32_t length = in_.U32();
    if (ReadFilterSet(length, true) == Section::kBad) return Section::kBad;
  }
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadFilterSet(std::int64_t length, bool sized) {
  const int k = in_.Word();
  const int state = in_.Word();
  std::int64_t consumed = 4;
  if (k < 0) return Section::kBad;
  if (state == -2) {
    if (ReadFilterCoefficients(k, length, consumed, sized) == Section::kBad) return Section::kBad;
  } else if (state != -1) {
    // A coefficient file names the set; only the five sets in use have one.
    if (k >= kMaxFilters) return Section::kBad;
    // The name ends with its line feed or, in a set stored with its length,
    // where the set does. A set whose name the file ends inside is not
    // taken; the read loop reports the damage.
    const std::size_t room =
        sized ? static_cast<std::size_t>(std::max<std::int64_t>(length - consumed, 0)) : SIZE_MAX;
    const std::size_t start = in_.position();
    const std::string name = in_.TextTo('\n', room);
    consumed += static_cast<std::int64_t>(in_.position() - start);
    if (in_.overrun()) return Section::kOk;
    ++model_.FilterCount;
    if (!name.empty()) {
      // A name longer than circuit files hold could not be saved again, and
      // one with a zero inside would be kept cut.
      const bool fits = StoredFileNameFits(name);
      if (fits) SetRecordText(model_.FilterNames[k], name);
      if (!fits || !host_.FilterFileExists(name)) {
        Message(std::string(text::kFilterFilePrefix) + platform::Cp932ToUtf8(name) +
                std::string(text::kNamedFileCannotOpen));
      }
    }
  }
  if (sized && length > consumed) in_.Skip(static_cast<std::size_t>(length - consumed));
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadFilterCoefficients(int k, std::int64_t length,
                                                                     std::int64_t& consumed,
                                                                     bool sized) {
  const bool in_use = k < kMaxFilters;
  if (!sized && !in_use) {
    // Old form of a set that is not kept: only its point count matters.
    in_.Skip(14);
    const int points = in_.Word();
    in_.Skip(16);
    if (v_ >= 2.0) in_.Skip(2);
    if (points < 0) return Section::kBad;
    in_.Skip(16 * static_cast<std::size_t>(points));
    return Section::kOk;
  }
  if (in_use) ++model_.FilterCount;
  if (sized && consumed + kFilterValueBytes > length) return Section::kOk;

  FilterCoefRecord set;
  set.tap_count = in_.Word();
  set.sampling_frequency = in_.Double();
  set.window = in_.Word();
  set.design_mode = in_.Word();
  const int points = in_.Word();
  set.low_frequency = in_.Double();
  set.high_frequency = in_.Double();
  if (sized || v_ >= 2.0) {
    set.log_sweep = in_.Word() != 0 ? 1 : 0;
  } else {
    set.log_sweep = 1;
  }
  consumed += kFilterValueBytes;
  if (points < 0) return Section::kBad;
  set.point_count = points;
  // Arrays that the file does not supply stay zero, never unallocated.
  set.real.assign(static_cast<std::size_t>(points), 0.0);
  set.imag.assign(static_cast<std::size_t>(points), 0.0);
  const std::int64_t array_bytes = 16 * static_cast<std::int64_t>(points);
  if (!sized || consumed + array_bytes <= length) {
    if (in_use) {
      for (double& v : set.real) v = in_.Double();
      for (double& v : set.imag) v = in_.Double();
    } else {
      in_.Skip(static_cast<std::size_t>(array_bytes));
    }
    consumed += array_bytes;
  }
  // A set the file ends inside is not taken; the read loop reports the damage.
  if (in_use && !in_.overrun()) model_.FilterCoefs[k] = std::move(set);
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadScope(int tag) {
  const bool scope = tag == kTagScope;
  const int n = in_.Word();
  if (n < 0 || n >= (scope ? kScopes : kAnalyzers)) return Section::kBad;
  const InstrumentKind kind = scope ? InstrumentKind::kScope : InstrumentKind::kAnalyzer;
  using namespace record_offset;
  // Records are read into copies: one the file ends inside is not taken.
  if (scope) {
    OscRecordBytes r = ScopeRecordReadDefaults();
    if (v_ > 3.07) {
      if (ReadSized(r.data(), r.size()) < 0) return Section::kBad;
    } else {
      in_.Bytes(r.data(), kOldOscRecordSize);
      SetI16(r, kOscFlags, static_cast<std::int16_t>(GetI16(r, kOscFlags) | 0x20));
    }
    if (in_.overrun()) return Section::kOk;
    records_.scope[n] = r;
  } else {
    FrqRecordBytes r = AnalyzerRecordReadDefaults();
    if (v_ > 3.07) {
      const int m = ReadSized(r.data(), r.size());
      if (m < 0) return Section::kBad;
      if (m <= kFrqRecordBeforeMarker2) SetF64(r, kFrqMarker2, 1.0);
    } else {
      in_.Bytes(r.data(), kOldFrqRecordSize);
      SetF64(r, kFrqMarker2, 1.0);
    }
    if (in_.overrun()) return Section::kOk;
    records_.analyzer[n] = r;
  }
  if (!state_.LoadInstFlag && interactive_) return Section::kOk;

  if (host_.HasInstrumentWindow(kind, n)) host_.DeleteInstrument(kind, n);
  if (host_.CreateInstrument(kind, n)) {
    host_.SetPlacedFromFile(kind, n);
    return Section::kOk;
  }
  for (int m = n - 1; m >= 0; --m) {
    if (host_.HasInstrumentWindow(kind, m) || !host_.CreateInstrument(kind, m)) continue;
    if (scope) {
      records_.scope[m] = records_.scope[n];
    } else {
      records_.analyzer[m] = records_.analyzer[n];
    }
    host_.SetPlacedFromFile(kind, m);
    break;
  }
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadTester() {
  const int n = in_.Word();
  if (n < 0 || n >= kTesters) return Section::kBad;
  TesterRecordBytes r{};
  const double interval = model_.AnalysisInterval * 0.001;
  if (v_ > 3.07) {
    if (ReadSized(r.data(), r.size()) < 0) return Section::kBad;
    if (GetF64(r, record_offset::kTesterInterval) == 0.0) {
      SetF64(r, record_offset::kTesterInterval, interval);
    }
  } else {
    in_.Bytes(r.data(), kOldTesterRecordSize);
    SetF64(r, record_offset::kTesterInterval, interval);
  }
  if (in_.overrun()) return Section::kOk;  // not taken; the read loop reports the damage
  records_.tester[n] = r;
  if (!state_.LoadInstFlag && interactive_) return Section::kOk;
  if (host_.CreateInstrument(InstrumentKind::kTester, n)) {
    host_.LoadTesterState(n, r);
    return Section::kOk;
  }
  for (int t = 0; t < n; ++t) {
    if (host_.CreateInstrument(InstrumentKind::kTester, t)) {
      host_.LoadTesterState(t, r);
      break;
    }
  }
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadView() {
  using namespace record_offset;
  ViewRecordBytes read{};
  SetF64(read, kViewStepTime, kDefaultStepTime);
  SetI32(read, kViewFunctionCode, static_cast<std::int32_t>(kFunctionCodeMask));
  SetI32(read, kViewClientX, kDefaultClientX);
  SetI32(read, kViewClientY, kDefaultClientY);
  // A record the file ends inside is not taken: the read finishes with the
  // view record it had.
  if (!ReadRecordForm(read.data(), read.size(), kOldViewRecordSize)) return Section::kBad;
  ViewRecordBytes& view = records_.view;
  view = read;
  SetTimeStep(GetF64(view, kViewStepTime));
  state_.ClientExtent = {GetI32(view, kViewClientX), GetI32(view, kViewClientY)};
  state_.FunctionCodeWord =
      static_cast<std::uint32_t>(GetI32(view, kViewFunctionCode)) ^ kFunctionCodeMask;

  if (!state_.LoadWinFlag && interactive_) {
    host_.RestorePlacement(view, v_, false);
    return Section::kOk;
  }
  WindowPlacement placement = ViewPlacement(view);
  if (placement.show_cmd == WindowPlacement::kShowMinimized) {
    placement.show_cmd = WindowPlacement::kShowNormal;
  }
  const std::string name = path_.string();
  const FrameMetrics* metrics = host_.Metrics();
  if (metrics &&
      (name.find("~Start") != std::string::npos || name.find("~Intro") != std::string::npos)) {
    // The start and introduction circuits open in the middle of any screen.
    placement.flags = 0;
    placement.show_cmd = WindowPlacement::kShowNormal;
    const int zoom = host_.StandardZoom();
    const int w = zoom * 1024 / 10;
    const int h = zoom * 768 / 10;
    const int screen_w = metrics->ScreenWidth();
    const int screen_h = metrics->MaximizedWindowHeight() - 2 * metrics->SizingFrameHeight();
    if (w < screen_w) {
      placement.normal.left = (screen_w - w) / 2;
      placement.normal.right = placement.normal.left + w;
    } else {
      placement.normal.left = 0;
      placement.normal.right = screen_w;
    }
    if (h < screen_h) {
      placement.normal.top = (screen_h - h) / 2;
      placement.normal.bottom = placement.normal.top + h;
    } else {
      placement.normal.top = 0;
      placement.normal.bottom = screen_h;
    }
  }
  SetViewPlacement(view, placement);
  host_.RestorePlacement(view, v_, true);
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadBarLayout() {
  std::array<std::uint8_t, kBarLayoutSize> r{};
  if (!ReadRecordForm(r.data(), r.size(), r.size())) return Section::kBad;
  if (!state_.LoadCntBarFlag && interactive_) return Section::kOk;
  using namespace record_offset;
  const int code = GetI16(r, kBarLayoutCode);
  BarLayoutState bars;
  bars.fast_bar = code % 10;
  bars.floating_bar = (code / 10) % 10;
  const int hidden = code / 10000;
  bars.tool_bar_shown = (hidden & 1) == 0;
  bars.parts_bar_shown = (hidden & 2) == 0;
  for (int i = 0; i < 4; ++i) {
    bars.tool_bar_rect[i] = GetI32(r, kBarToolRect + 4 * static_cast<std::size_t>(i));
    bars.parts_bar_rect[i] = GetI32(r, kBarPartsRect + 4 * static_cast<std::size_t>(i));
  }
  host_.ApplyBarLayout(bars, interactive_);
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadBackground() {
  const int n = in_.Word();
  if (n < 0) return Section::kBad;
  // A short record leaves the remaining fields 0.
  std::array<std::uint8_t, kBackgroundBrushSize> r{};
  const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(n), r.size());
  in_.Bytes(r.data(), take);
  if (static_cast<std::size_t>(n) > take) in_.Skip(static_cast<std::size_t>(n) - take);
  if (in_.overrun()) return Section::kBad;
  using namespace record_offset;
  host_.SetBackgroundBrush({static_cast<std::uint32_t>(GetI32(r, kBrushStyle)),
                            static_cast<std::uint32_t>(GetI32(r, kBrushColour)),
                            GetI32(r, kBrushHatch)});
  background_read_ = true;
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::PassOver() {
  const int length = in_.Word();
  if (length < 0) return Section::kBad;
  in_.Skip(static_cast<std::size_t>(length));
  return Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadSheetObjectBody(std::uint8_t* record, char* text,
                                                                  int& n, std::size_t& text_start) {
  if (!ReadRecordForm(record, kSheetObjectRecordSize, kSheetObjectRecordSize)) {
    return Section::kBad;
  }
  n = in_.Word();
  // Texts longer than the objects' buffers are refused.
  if (n < 0 || n > kSheetObjectTextSize) return Section::kBad;
  text_start = in_.position();
  in_.Bytes(text, static_cast<std::size_t>(n));
  // No object is made of a text the file cuts short.
  return in_.overrun() ? Section::kBad : Section::kOk;
}

CircuitFileReader::Section CircuitFileReader::ReadSheetObject(int kind) {
  SheetObjectImage record{};
  std::vector<char> work(kSheetObjectTextSize + 1, 0);
  int n = 0;
  std::size_t text_start = 0;
  auto body_text = [&work, &n] {
    return std::string_view(work.data(), strnlen(work.data(), static_cast<std::size_t>(n)));
  };

  switch (kind) {
    case kKindTextBox:
    case kKindAnswerBox: {
      const int slot = courseware_.TextObjectCount();
      if (slot >= kMaxTextObjects || slot < 0 || slot >= kSheetObjectSlots) {
        if (!text_message_shown_) {
          Message(text::kTooManyTexts);
          text_message_shown_ = true;
        }
        return ReadSheetObjectBody(record.data(), work.data(), n, text_start);
      }
      SheetObjectImage& slot_record = model_.SheetObjectRecords[slot];
      SheetObjectText& slot_text = model_.SheetObjectTexts[slot];
      slot_record.fill(0);
      slot_text.fill(0);
      const Section s = ReadSheetObjectBody(slot_record.data(), work.data(), n, text_start);
      if (s == Section::kBad) return s;
      std::memcpy(slot_text.data(), work.data(), static_cast<std::size_t>(n));
      TerminateRecordText(slot_text);
      courseware_.CreateTextObject(kind, slot);
      return Section::kOk;
    }
    case kKindPicture: {
      if (ReadSheetObjectBody(record.data(), work.data(), n, text_start) == Section::kBad) {
        return Section::kBad;
      }
      if (courseware_.ButtonAndPictureCount() >= kMaxButtonsAndPictures) return Section::kOk;
      courseware_.CreatePicture(record, body_text(), path_.string());
      return Section::kOk;
    }
    case kKindCommandButton: {
      if (courseware_.ButtonAndPictureCount() >= kMaxButtonsAndPictures) {
        if (!button_message_shown_) {
          Message(text::kTooManyButtons);
          button_message_shown_ = true;
        }
        return ReadSheetObjectBody(record.data(), work.data(), n, text_start);
      }
      if (ReadSheetObjectBody(record.data(), work.data(), n, text_start) == Section::kBad) {
        return Section::kBad;
      }
      // A button text always ends at its first zero: a text stored without
      // one is read on to the next zero, one stored with bytes after its
      // zero gives those bytes back to the stream.
      std::string button(body_text());
      if (button.size() == static_cast<std::size_t>(n)) {
        // A text the file ends inside before its zero is cut short (its
        // page, say): no button is made of it.
        const std::string rest = in_.TextTo('\0');
        if (in_.overrun()) return Section::kOk;
        const std::size_t room = static_cast<std::size_t>(kSheetObjectTextSize) - 1;
        if (button.size() < room) button.append(rest, 0, room - button.size());
        model_.Modified = 1;
      } else if (button.size() + 1 < static_cast<std::size_t>(n)) {
        in_.Seek(text_start + button.size() + 1);
        model_.Modified = 1;
      }
      courseware_.CreateButton(record, button, path_.string());
      return Section::kOk;
    }
    default: {  // graph
      if (ReadSheetObjectBody(record.data(), work.data(), n, text_start) == Section::kBad) {
        return Section::kBad;
      }
      if (courseware_.GraphCount() >= kMaxGraphs) return Section::kOk;
      courseware_.CreateGraph(record, body_text());
      return Section::kOk;
    }
  }
}

}  // namespace zb
