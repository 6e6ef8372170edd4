/*
 * Encodes and decodes the selection block. The writer lays out the optional header, the magic,
 * then by mode the parts with their kind-dependent tails, the wires, the junctions and the sheet
 * objects. The reader walks the same layout with a ByteReader and checks each count, length, kind,
 * net and coordinate as it reads. Before a tail is read, EmptyBlockTail picks its variant
 * alternative from the part kind, and ReadTail, WritePartTail and TailByteSize then dispatch on
 * that alternative. Reading fills a local block and moves it out only on success.
 * SelectionBlockSize must count exactly what WriteSelectionBlock emits.
 */
#include "model/selection_block.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "model/record_text.h"
#include "model/stored_file_name.h"
#include "model/stored_records.h"

namespace zb {

namespace {

// The block keeps a generator's lines as sin, cos, pulse, tria, rmpu, rmpd,
// imp, noise, ext: table index of each stored line.
constexpr std::array<int, kGeneratorTables> kStoredLineTable = {0, 1, 2, 3, 4, 5, 7, 8, 6};
// The nine generator lines are stored back to back, each kGeneratorLineSize bytes; the reader
// checks this whole size once, before the first line.
constexpr std::size_t kStoredLinesBytes = kGeneratorTables * kGeneratorLineSize;
constexpr std::size_t kFilterValueBytes = 2 * sizeof(double);  // one point of both arrays

// Two diode kinds without a placing tool; their numbers share the diode row.
constexpr PartKind kDiodeKindsWithoutTool[] = {70, 71};

// True for every tail alternative except the empty, generator and filter tails; IsParamTail
// evaluates it for the held alternative.
template <class T>
constexpr bool kIsParamRecord = !std::is_same_v<T, std::monostate> &&
                                !std::is_same_v<T, GeneratorTail> && !std::is_same_v<T, FilterTail>;

// A stored text of `length` bytes, NUL included, cut so that it fits the
// block's text buffer.
std::size_t StoredTextLength(const std::string& text) {
  // At most kBlockMaxText - 1 content bytes plus one for the NUL, so the result lies in
  // 1..kBlockMaxText and an empty text gives 1. With the 3200 limit the header names, a 5000-byte
  // text stores 3200 bytes.
  return std::min<std::size_t>(text.size(), kBlockMaxText - 1) + 1;
}

void WriteStoredText(const std::string& text, ByteWriter& out) {
  const std::size_t n = StoredTextLength(text);
  out.I32(static_cast<std::int32_t>(n));
  // Only n - 1 bytes of the text are written, so a text cut by StoredTextLength loses its tail,
  // and the NUL follows.
  out.Bytes(text.data(), n - 1);
  out.U8(0);
}

// A length-prefixed text: 1..3200 bytes, its last one the NUL, which
// `bytes` keeps.
BlockError ReadStoredBytes(ByteReader& in, std::string& bytes) {
  std::int32_t n = 0;
  if (!in.I32(n)) return BlockError::kTruncated;
  // The length range is checked before anything is sized, so a negative or huge length never
  // reaches the allocation below.
  if (n < 1 || n > kBlockMaxText) return BlockError::kBadText;
  // Only a length that fits the remaining bytes sizes the string; a length past the end is refused
  // first.
  if (in.remaining() < static_cast<std::size_t>(n)) return BlockError::kTruncated;
  bytes.assign(static_cast<std::size_t>(n), '\0');
  in.Bytes(bytes.data(), bytes.size());
  // Only the last byte must be NUL; an earlier zero passes here and is handled by the callers.
  if (bytes.back() != '\0') return BlockError::kBadText;
  return BlockError::kNone;
}

// A text ends at its first NUL.
BlockError ReadStoredText(ByteReader& in, std::string& text) {
  std::string bytes;
  if (BlockError e = ReadStoredBytes(in, bytes); e != BlockError::kNone) return e;
  // strlen stops at the first NUL, which always exists because the last byte is one: "ab\0cd\0"
  // becomes "ab".
  bytes.resize(std::strlen(bytes.c_str()));
  text = std::move(bytes);
  return BlockError::kNone;
}

// A signal file's name, the system's own (not CP932): one a circuit file
// could not hold whole is refused (cut at a zero inside, it would name
// another file).
BlockError ReadStoredName(ByteReader& in, std::string& name) {
  std::string bytes;
  if (BlockError e = ReadStoredBytes(in, bytes); e != BlockError::kNone) return e;
  // Dropping only the trailing NUL keeps any inner zero in the bytes that HoldsNameEnd examines.
  bytes.pop_back();
  if (HoldsNameEnd(bytes)) return BlockError::kBadFileName;
  name = std::move(bytes);
  return BlockError::kNone;
}

// Fills whichever alternative `tail` already holds, so the caller must set it from the part kind
// first.
BlockError ReadTail(ByteReader& in, PartTail& tail) {
  return std::visit(
      [&in](auto& t) -> BlockError {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return BlockError::kNone;
        } else if constexpr (std::is_same_v<T, GeneratorTail>) {
          if (in.remaining() < kStoredLinesBytes) return BlockError::kTruncated;
          // Lines arrive in stored order, and each stored position is mapped to its table index:
          // the seventh stored line goes to table 7, the ninth to table 6.
          for (int table : kStoredLineTable) {
            GeneratorLine& line = t.lines[static_cast<std::size_t>(table)];
            in.Bytes(line.data(), line.size());
            // Each line must hold its text end within its own fixed bytes.
            if (!HasRecordTextEnd(line)) return BlockError::kBadText;
          }
          // The signal file name follows the nine lines as a length-prefixed text.
          return ReadStoredName(in, t.file_name);
        } else if constexpr (std::is_same_v<T, FilterTail>) {
          // The name and the fixed coefficient record must both fit before either is read; the
          // value arrays are checked once point_count is known.
          if (in.remaining() < t.name.size() + FilterCoefRecord::kByteSize) {
            return BlockError::kTruncated;
          }
          in.Bytes(t.name.data(), t.name.size());
          if (!HasRecordTextEnd(t.name)) return BlockError::kBadText;
          if (!StoredNameReadsBack(RecordText(t.name))) return BlockError::kBadFileName;
          FilterCoefRecord::Read(in, t.record);
          // The reserved word is cleared, so no stored value of it reaches the model.
          t.record.reserved = 0;
          const std::int32_t n = t.record.point_count;
          // A negative count is refused before the cast to size_t, which would turn it into a huge
          // size.
          if (n < 0) return BlockError::kTooManyItems;
          // Dividing the remaining bytes, rather than multiplying n, cannot overflow. For example,
          // n = 10 needs 160 bytes, since each point takes two 8-byte values.
          if (in.remaining() / kFilterValueBytes < static_cast<std::size_t>(n)) {
            return BlockError::kTruncated;
          }
          t.record.real.resize(static_cast<std::size_t>(n));
          t.record.imag.resize(static_cast<std::size_t>(n));
          // All real values come first, then all imaginary ones, the same order WritePartTail
          // uses.
          for (double& v : t.record.real) in.F64(v);
          for (double& v : t.record.imag) in.F64(v);
          return BlockError::kNone;
        } else {
          // Parameter records read themselves at a fixed size, so any failure means the block ran
          // short.
          return T::Read(in, t) ? BlockError::kNone : BlockError::kTruncated;
        }
      },
      tail);
}

// Codes a terminal, wire or probe may carry: the nets 0..29999 and the
// marks -1 (not traced), -2 (no terminal), -3 and -5 (unconnected), -6
// (drawn line).
bool IsModelNetCode(std::int32_t net) {
  // -4 lies inside the accepted span but is not one of the listed codes, so it is refused on its
  // own.
  return net >= kNetDrawnLine && net <= kMaxNet && net != -4;
}

bool InCoordinateRange(std::int32_t v) {
  return v >= -kBlockCoordinateLimit && v <= kBlockCoordinateLimit;
}

BlockError ReadCount(ByteReader& in, int limit, std::int32_t& count) {
  if (!in.I32(count)) return BlockError::kTruncated;
  // Counts are bounded here before the callers resize, so no vector grows past the table it fills.
  if (count < 0 || count > limit) return BlockError::kTooManyItems;
  return BlockError::kNone;
}

BlockError ReadParts(ByteReader& in, std::vector<BlockPart>& parts) {
  std::int32_t count = 0;
  if (BlockError e = ReadCount(in, kBlockMaxParts, count); e != BlockError::kNone) return e;
  // Parts are sized up front from the checked count; a later failure discards the whole local
  // block.
  parts.resize(static_cast<std::size_t>(count));
  for (BlockPart& part : parts) {
    if (in.remaining() < PartRecord::kByteSize) return BlockError::kTruncated;
    // The fixed record is known to be wholly present, so a ReadStrict failure is reported as a bad
    // text, not as truncation.
    if (!PartRecord::ReadStrict(in, part.record)) return BlockError::kBadText;
    const PartRecord& r = part.record;
    if (!IsTablePartKind(r.kind)) return BlockError::kBadKind;
    if (!std::all_of(r.nets.begin(), r.nets.end(), IsModelNetCode)) return BlockError::kBadNet;
    if (!InCoordinateRange(r.x) || !InCoordinateRange(r.y)) return BlockError::kBadCoordinate;
    // The tail alternative follows the kind just checked, so the next bytes are read as that
    // kind's tail.
    part.tail = EmptyBlockTail(r.kind);
    if (BlockError e = ReadTail(in, part.tail); e != BlockError::kNone) return e;
  }
  return BlockError::kNone;
}

BlockError ReadWiresAndJunctions(ByteReader& in, SelectionBlock& b) {
  std::int32_t count = 0;
  if (BlockError e = ReadCount(in, kBlockMaxWires, count); e != BlockError::kNone) return e;
  b.wires.resize(static_cast<std::size_t>(count));
  for (WireRecord& w : b.wires) {
    // Wire and junction reads report only a shortage; their nets and coordinates are checked here.
    if (!WireRecord::Read(in, w)) return BlockError::kTruncated;
    if (!IsModelNetCode(w.net)) return BlockError::kBadNet;
    if (!InCoordinateRange(w.x1) || !InCoordinateRange(w.y1) || !InCoordinateRange(w.x2) ||
        !InCoordinateRange(w.y2)) {
      return BlockError::kBadCoordinate;
    }
  }
  // `count` is reused for the junction count.
  if (BlockError e = ReadCount(in, kBlockMaxJunctions, count); e != BlockError::kNone) return e;
  b.junctions.resize(static_cast<std::size_t>(count));
  for (JunctionRecord& j : b.junctions) {
    if (!JunctionRecord::Read(in, j)) return BlockError::kTruncated;
    if (!InCoordinateRange(j.x) || !InCoordinateRange(j.y)) return BlockError::kBadCoordinate;
  }
  return BlockError::kNone;
}

bool IsStoredObjectKind(std::int32_t kind) {
  // Accepts the text box plus the contiguous span of kinds from the answer box to the graph.
  return kind == kKindTextBox || (kind >= kKindAnswerBox && kind <= kKindGraph);
}

BlockError ReadObjects(ByteReader& in, bool rects, std::vector<BlockObject>& objects) {
  std::int32_t count = 0;
  if (BlockError e = ReadCount(in, kBlockMaxObjects, count); e != BlockError::kNone) return e;
  objects.resize(static_cast<std::size_t>(count));
  for (BlockObject& o : objects) {
    if (!in.I32(o.kind)) return BlockError::kTruncated;
    if (!IsStoredObjectKind(o.kind)) return BlockError::kBadKind;
    // Selection modes store a rectangle relative to the reference point, the other modes an
    // identifier; the writer makes the same choice.
    if (rects) {
      if (!in.Rect(o.rect)) return BlockError::kTruncated;
      // No object this program places is larger than the sheet.
      if (!InCoordinateRange(o.rect.left) || !InCoordinateRange(o.rect.top) ||
          !InCoordinateRange(o.rect.right) || !InCoordinateRange(o.rect.bottom) ||
          o.rect.Width() < 0 || o.rect.Width() > kSheetWidth || o.rect.Height() < 0 ||
          o.rect.Height() > kSheetHeight) {
        return BlockError::kBadCoordinate;
      }
    } else if (!in.I32(o.id)) {
      return BlockError::kTruncated;
    }
    if (!in.Bytes(o.record.data(), o.record.size())) return BlockError::kTruncated;
    // The text-slot word in the record is zeroed on read, as the writer zeroes it, because the
    // text itself follows as a separate stored text.
    SetI32(o.record, record_offset::kSheetTextSlot, 0);
    if (BlockError e = ReadStoredText(in, o.text); e != BlockError::kNone) return e;
  }
  return BlockError::kNone;
}

// Replace modes put the parts back under their own numbers.
BlockError CheckReplacedNumbers(const std::vector<BlockPart>& parts) {
  constexpr std::size_t kNumbers = kMaxDesignatorNumber + 1;
  // One flag per row and number, row-major: row r and number n sit at (r - kFirstPartKind) *
  // kNumbers + n. For example, the third row and number 5 give 2 * kNumbers + 5.
  std::vector<bool> used(kPartKindRows * kNumbers, false);
  for (const BlockPart& part : parts) {
    const PartKind kind = part.record.kind;
    const int n = part.record.DesignatorNumber();
    if (n < kMinDesignatorNumber || n > kMaxDesignatorNumber) return BlockError::kBadDesignator;
    if (kind == kKindGenerator && n > kMaxGenerators) return BlockError::kTooManySources;
    if (kind == kKindDigitalFilter && n > kMaxFilters) return BlockError::kTooManySources;
    const PartKindInfo* info = FindPartKindInfo(kind);
    // A kind with info counts under its numbering_row, so kinds sharing a row cannot repeat a
    // number between them. A kind without info counts as its own row.
    const int row = info ? info->numbering_row : kind;
    // Rows outside the table get no duplicate check, but they still pass through the range and
    // source checks above.
    if (row < kFirstPartKind || row > kLastTablePartKind) continue;
    const std::size_t at =
        static_cast<std::size_t>(row - kFirstPartKind) * kNumbers + static_cast<std::size_t>(n);
    if (used[at]) return BlockError::kBadDesignator;
    used[at] = true;
  }
  return BlockError::kNone;
}

// A floating set takes the spare generator, filter and parameter slots.
BlockError CheckPendingSlots(const std::vector<BlockPart>& parts) {
  int generators = 0, filters = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const PartTail& tail = parts[i].tail;
    generators += std::holds_alternative<GeneratorTail>(tail) ? 1 : 0;
    filters += std::holds_alternative<FilterTail>(tail) ? 1 : 0;
    // Part i takes parameter slot 500 + i, so only the first kPendingParamSlots parts may carry a
    // parameter record. The header gives slots 500-699, so part 200 with one is refused.
    if (IsParamTail(tail) && i >= static_cast<std::size_t>(kPendingParamSlots)) {
      return BlockError::kTooManyParams;
    }
  }
  if (generators > kMaxGenerators || filters > kMaxFilters) return BlockError::kTooManySources;
  return BlockError::kNone;
}

}  // namespace

PartTail EmptyBlockTail(PartKind kind) {
  // Generators are matched first, then the two diode kinds without a tool, and only then the
  // parameter family of the kind.
  if (kind == kKindGenerator) return GeneratorTail{};
  if (std::find(std::begin(kDiodeKindsWithoutTool), std::end(kDiodeKindsWithoutTool), kind) !=
      std::end(kDiodeKindsWithoutTool)) {
    return DiodeParamRecord{};
  }
  switch (ParamFamilyOf(kind)) {
    case ParamFamily::kOpAmp:
      return OpAmpParamRecord{};
    case ParamFamily::kDiode:
      return DiodeParamRecord{};
    case ParamFamily::kTransistor:
      return TransistorParamRecord{};
    case ParamFamily::kJfet:
      return JfetParamRecord{};
    case ParamFamily::kMosfet:
      return MosfetParamRecord{};
    case ParamFamily::kLogic:
      return LogicParamRecord{};
    case ParamFamily::kTransformer:
      return TransformerParamRecord{};
    case ParamFamily::kFilter:
      return FilterTail{};
    // Delay kinds carry no tail in the block, the same as kinds without a family.
    case ParamFamily::kDelay:
    case ParamFamily::kNone:
      break;
  }
  return std::monostate{};
}

bool IsParamTail(const PartTail& tail) {
  return std::visit([](const auto& t) { return kIsParamRecord<std::decay_t<decltype(t)>>; }, tail);
}

std::size_t TailByteSize(const PartTail& tail) {
  return std::visit(
      [](const auto& t) -> std::size_t {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return 0;
        } else if constexpr (std::is_same_v<T, GeneratorTail>) {
          // The lines, a 4-byte length word, and the text with its NUL, cut exactly as
          // WriteStoredText cuts it.
          return kStoredLinesBytes + 4 + StoredTextLength(t.file_name);
        } else if constexpr (std::is_same_v<T, FilterTail>) {
          // A negative point count counts as zero values, as in the writer.
          const std::size_t n = static_cast<std::size_t>(std::max(t.record.point_count, 0));
          return t.name.size() + FilterCoefRecord::kByteSize + kFilterValueBytes * n;
        } else {
          return T::kByteSize;
        }
      },
      tail);
}

void WritePartTail(const PartTail& tail, ByteWriter& out) {
  std::visit(
      [&out](const auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return;
        } else if constexpr (std::is_same_v<T, GeneratorTail>) {
          for (int table : kStoredLineTable) {
            const GeneratorLine& line = t.lines[static_cast<std::size_t>(table)];
            out.Bytes(line.data(), line.size());
          }
          WriteStoredText(t.file_name, out);
        } else if constexpr (std::is_same_v<T, FilterTail>) {
          out.Bytes(t.name.data(), t.name.size());
          t.record.Write(out);
          // The record's last word is a run-time reference of its owner, like
          // the array slots: no address leaves the program.
          std::fill(out.out().end() - 4, out.out().end(), 0);
          const std::size_t n = static_cast<std::size_t>(std::max(t.record.point_count, 0));
          // Exactly point_count values are written per array, zero-padded where an array is
          // shorter, so the output always matches TailByteSize.
          for (std::size_t i = 0; i < n; ++i)
            out.F64(i < t.record.real.size() ? t.record.real[i] : 0);
          for (std::size_t i = 0; i < n; ++i)
            out.F64(i < t.record.imag.size() ? t.record.imag[i] : 0);
        } else {
          t.Write(out);
        }
      },
      tail);
}

std::size_t SelectionBlockSize(const SelectionBlock& block, int mode, bool with_header) {
  // The optional 8-byte header plus the 4-byte magic; modes without items or objects stop here.
  std::size_t size = (with_header ? kBlockHeaderSize : 0) + 4;
  if (BlockModeHasItems(mode)) {
    size += 4;
    for (const BlockPart& part : block.parts)
      size += PartRecord::kByteSize + TailByteSize(part.tail);
    size += 4 + WireRecord::kByteSize * block.wires.size();
    size += 4 + JunctionRecord::kByteSize * block.junctions.size();
  }
  if (BlockModeHasObjects(mode)) {
    // A rectangle is four 32-bit words in selection modes; otherwise an identifier takes one word.
    const std::size_t place = IsSelectionBlockMode(mode) ? 16 : 4;
    size += 4;
    for (const BlockObject& o : block.objects) {
      // Per object: the kind word, the place, the fixed record, the text length word, and the text
      // with its NUL.
      size += 4 + place + kSheetObjectRecordSize + 4 + StoredTextLength(o.text);
    }
  }
  return size;
}

std::vector<std::uint8_t> WriteSelectionBlock(const SelectionBlock& block, int mode,
                                              bool with_header) {
  std::vector<std::uint8_t> bytes;
  // The size only reserves space; the output length comes from the writes that follow.
  bytes.reserve(SelectionBlockSize(block, mode, with_header));
  ByteWriter out(std::move(bytes));
  if (with_header) {
    out.I32(block.file_kind);
    out.U32(block.function_code);
  }
  out.I32(kSelectionBlockMagic);
  if (BlockModeHasItems(mode)) {
    out.I32(static_cast<std::int32_t>(block.parts.size()));
    for (const BlockPart& part : block.parts) {
      // The LED change is made on this copy, so the caller's block keeps its variant.
      PartRecord r = part.record;
      // A lit LED comes back dark; the analysis lights it again.
      if (r.kind == kKindLed) r.variant = 0;
      r.Write(out);
      WritePartTail(part.tail, out);
    }
    out.I32(static_cast<std::int32_t>(block.wires.size()));
    for (const WireRecord& w : block.wires) w.Write(out);
    out.I32(static_cast<std::int32_t>(block.junctions.size()));
    for (const JunctionRecord& j : block.junctions) j.Write(out);
  }
  if (BlockModeHasObjects(mode)) {
    out.I32(static_cast<std::int32_t>(block.objects.size()));
    for (const BlockObject& o : block.objects) {
      out.I32(o.kind);
      if (IsSelectionBlockMode(mode)) {
        out.Rect(o.rect);
      } else {
        out.I32(o.id);
      }
      SheetObjectImage record = o.record;
      // The text slot is zeroed in a copy, so the stored record matches what the reader yields.
      SetI32(record, record_offset::kSheetTextSlot, 0);
      out.Bytes(record.data(), record.size());
      WriteStoredText(o.text, out);
    }
  }
  return std::move(out.out());
}

BlockError ReadSelectionBlock(std::span<const std::uint8_t> bytes, int mode, bool with_header,
                              SelectionBlock& out) {
  // An unknown mode is reported as kBadMagic, which BlockErrorText gives no sentence.
  if (!IsBlockMode(mode)) return BlockError::kBadMagic;
  ByteReader in(bytes);
  std::int32_t file_kind = 0;
  std::uint32_t function_code = 0;
  std::int32_t magic = 0;
  // Header words go into locals and reach the result only after the body passes every check.
  if (with_header && !(in.I32(file_kind) && in.U32(function_code))) return BlockError::kBadMagic;
  if (!in.I32(magic) || magic != kSelectionBlockMagic) return BlockError::kBadMagic;
  SelectionBlock b;
  // The body is decoded from the bytes after the magic, with the default full checks.
  const BlockError e = ReadSelectionBody(bytes.subspan(in.position()), mode, b);
  if (e != BlockError::kNone) return e;
  if (with_header) {
    b.file_kind = file_kind;
    b.function_code = function_code;
  }
  out = std::move(b);
  return BlockError::kNone;
}

BlockError ReadSelectionBody(std::span<const std::uint8_t> body, int mode, SelectionBlock& out,
                             BlockChecks checks) {
  if (!IsBlockMode(mode)) return BlockError::kBadMagic;
  ByteReader in(body);
  SelectionBlock b;
  if (BlockModeHasItems(mode)) {
    if (BlockError e = ReadParts(in, b.parts); e != BlockError::kNone) return e;
    if (BlockError e = ReadWiresAndJunctions(in, b); e != BlockError::kNone) return e;
    // kLayout skips only these numbering checks; every layout check has already run.
    if (checks == BlockChecks::kFull) {
      // A floating set is checked for spare slots, while a replace mode is checked for
      // designators.
      const BlockError e =
          IsSelectionBlockMode(mode) ? CheckPendingSlots(b.parts) : CheckReplacedNumbers(b.parts);
      if (e != BlockError::kNone) return e;
    }
  }
  if (BlockModeHasObjects(mode)) {
    if (BlockError e = ReadObjects(in, IsSelectionBlockMode(mode), b.objects);
        e != BlockError::kNone) {
      return e;
    }
  }
  // `out` is assigned only here, after every check has passed.
  out = std::move(b);
  return BlockError::kNone;
}

std::string_view BlockErrorText(BlockError error) {
  switch (error) {
    case BlockError::kNone:
    case BlockError::kBadMagic:
      // Both return an empty view: a block that is not a selection block gets no sentence.
      return {};
    case BlockError::kTruncated:
      return "データの長さが足りません。";
    case BlockError::kTooManyItems:
      return "部品、配線、ジャンクションまたはテキストの数が多すぎます。";
    case BlockError::kBadKind:
      return "部品またはテキストの種類が正しくありません。";
    case BlockError::kBadText:
      return "文字列が正しく終わっていないか、長すぎます。";
    case BlockError::kBadFileName:
      return "ファイル名に改行などの使えない文字が含まれています。";
    case BlockError::kBadNet:
      return "ネット番号が正しくありません。";
    case BlockError::kBadDesignator:
      return "部品番号が範囲外か、重複しています。";
    case BlockError::kTooManySources:
      return "シグナルジェネレータまたはディジタルフィルタの数が多すぎます。";
    case BlockError::kTooManyParams:
      return "パラメータを持つ部品が多すぎます。";
    case BlockError::kBadCoordinate:
      return "座標が範囲外です。";
  }
  // Reached only for a value that is none of the enumerators.
  return {};
}

}  // namespace zb
