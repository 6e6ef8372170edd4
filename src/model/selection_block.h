#pragma once
// The selection block: the one stored form of a set of schematic items
// (parts with their parameter data, wires, junctions, sheet objects) that the
// clipboard, the copy-buffer files, courseware page data and the undo history
// carry. Little-endian and packed, every count and integer 32 bits:
//
//   [file kind word, function code word]   only in the form with header
//   magic 42856
//   parts (count, then per part its record and the tail of its kind),
//   wires (count, records), junctions (count, points)   modes 0, 3, 100, 103
//   sheet objects (count, then kind, rectangle or identifier, record, text)
//                                                       modes 0, 4, 100, 104
//
// Modes 1 and 2 end after the magic. A block is decoded and checked in full
// before anyone uses it: a block that fails any check is refused whole.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/int_rect.h"
#include "model/circuit_model.h"
#include "model/generator_lines.h"

namespace zb {

inline constexpr std::int32_t kSelectionBlockMagic = 42856;  // 0xA768
inline constexpr std::size_t kBlockHeaderSize = 8;

// Modes of the writer and the reader.
inline constexpr int kBlockModeAll = 0;          // parts, wires, junctions, objects
inline constexpr int kBlockModeNoItems1 = 1;     // nothing after the magic
inline constexpr int kBlockModeNoItems2 = 2;     // nothing after the magic
inline constexpr int kBlockModeItems = 3;        // parts, wires, junctions
inline constexpr int kBlockModeObjects = 4;      // sheet objects by identifier
inline constexpr int kBlockModeSelection = 100;  // the selection set
inline constexpr int kBlockModeSelectedItems = 103;
inline constexpr int kBlockModeSelectedObjects = 104;

constexpr bool IsBlockMode(int mode) {
  return (mode >= kBlockModeAll && mode <= kBlockModeObjects) || mode == kBlockModeSelection ||
         mode == kBlockModeSelectedItems || mode == kBlockModeSelectedObjects;
}
constexpr bool BlockModeHasItems(int mode) {
  return mode == kBlockModeAll || mode == kBlockModeItems || mode == kBlockModeSelection ||
         mode == kBlockModeSelectedItems;
}
constexpr bool BlockModeHasObjects(int mode) {
  return mode == kBlockModeAll || mode == kBlockModeObjects || mode == kBlockModeSelection ||
         mode == kBlockModeSelectedObjects;
}
// Selection modes float a pasted set; the others replace the circuit's items.
constexpr bool IsSelectionBlockMode(int mode) { return mode >= kBlockModeSelection; }

// What one block may hold: the sizes of the selection-set tables a paste
// fills, the text buffer, and the circuit's own generator and filter limits.
inline constexpr int kBlockMaxParts = kPartSlots;
inline constexpr int kBlockMaxWires = kWireSlots;
inline constexpr int kBlockMaxJunctions = kJunctionSlots;
inline constexpr int kBlockMaxObjects = kSheetObjectSlots;
inline constexpr int kBlockMaxText = kSheetObjectTextSize;  // NUL included
// Relative coordinates beyond this cannot come from a sheet; refusing them
// keeps every later sum inside 32 bits.
inline constexpr std::int32_t kBlockCoordinateLimit = kCoordinateLimit;

// A pasted (floating) set: part i takes designator 501 + i and, when it has a
// parameter record, table slot 500 + i; generators take 9, 10, ... (line and
// sound slots 8..15), filters 6, 7, ... (coefficient sets 5..9).
inline constexpr int kPendingFirstDesignator = 501;
inline constexpr int kPendingParamSlots = kParamRecordsPerTable - (kPendingFirstDesignator - 1);
inline constexpr int kPendingFirstGenerator = kMaxGenerators;  // slot 8
inline constexpr int kPendingFirstFilter = kMaxFilters;        // slot 5

// Tail of a signal generator: its nine source lines (kept in the order of the
// line tables; the block stores them as sin, cos, pulse, tria, rmpu, rmpd,
// imp, noise, ext) and the name of its signal file (empty: none).
struct GeneratorTail {
  std::array<GeneratorLine, kGeneratorTables> lines{};
  std::string file_name;
  friend bool operator==(const GeneratorTail&, const GeneratorTail&) = default;
};

// Tail of a digital filter: its coefficient-file name and its set, whose two
// arrays hold point_count values each.
struct FilterTail {
  FilterName name{};
  FilterCoefRecord record;
  friend bool operator==(const FilterTail&, const FilterTail&) = default;
};

using PartTail = std::variant<std::monostate, OpAmpParamRecord, DiodeParamRecord,
                              TransistorParamRecord, JfetParamRecord, MosfetParamRecord,
                              LogicParamRecord, TransformerParamRecord, GeneratorTail, FilterTail>;

// The tail a kind carries in a block, default-valued: its family's parameter
// record, the generator or filter tail, or none (the delay's record stays
// with the circuit).
PartTail EmptyBlockTail(PartKind kind);
// True for tails that go to a parameter table (not generators or filters).
bool IsParamTail(const PartTail& tail);
// Stored size of a tail, 0 for none.
std::size_t TailByteSize(const PartTail& tail);

struct BlockPart {
  PartRecord record;
  PartTail tail;
};

struct BlockObject {
  std::int32_t kind = 0;  // 400, 408, 409, 410 or 411
  IntRect rect{};         // selection modes: relative to the reference point
  std::int32_t id = 0;    // modes 0 and 4: the number IdMng gave the object
  SheetObjectImage record{};
  std::string text;  // without its NUL
};

struct SelectionBlock {
  // Header words: the circuit's FileKindWord and FunctionCodeWord.
  std::int32_t file_kind = kFileKindCircuit;
  std::uint32_t function_code = 0;
  std::vector<BlockPart> parts;
  std::vector<WireRecord> wires;
  std::vector<JunctionRecord> junctions;
  std::vector<BlockObject> objects;
};

// Bytes the writer produces for `mode`, computed without writing.
std::size_t SelectionBlockSize(const SelectionBlock& block, int mode, bool with_header);
// The block's bytes. Lit LEDs are stored dark (variant 0), filter sets with
// their reference words 0; a text longer than the block allows is cut.
std::vector<std::uint8_t> WriteSelectionBlock(const SelectionBlock& block, int mode,
                                              bool with_header);
// One part's tail as the block stores it (for byte comparisons).
void WritePartTail(const PartTail& tail, ByteWriter& out);

// Why a block was refused.
enum class BlockError {
  kNone,
  kBadMagic,        // not a selection block at all
  kTruncated,       // a count or length runs past the end of the block
  kTooManyItems,    // a count beyond the table it fills, or negative
  kBadKind,         // a part kind outside 30-99 or an unknown sheet-object kind
  kBadText,         // a text without its NUL, or longer than its buffer
  kBadFileName,     // a signal or coefficient file name with a line feed or a zero inside,
                    // or a coefficient-file name ending inside a double-byte character
  kBadNet,          // a net code the model does not know
  kBadDesignator,   // a designator outside 1-700, or twice in one numbering row
  kTooManySources,  // generators or filters beyond the circuit's limits
  kTooManyParams,   // a floating set's parameter records beyond slots 500-699
  kBadCoordinate,   // a position far off the sheet, an object larger than it
};

// Decodes `bytes` as a block of `mode` (the header first when `with_header`)
// and checks all of it: every count, length and read position against the
// block's length; the table limits; kinds; texts NUL-ended within their
// fields; net codes; and, by mode, the designators (replace modes: 1-700,
// unique per numbering row, generators 1-8, filters 1-5) or the floating
// set's slots (selection modes: at most 8 generators and 5 filters, and
// parameter records only on parts 0-199). Bytes after the body are ignored.
// On failure `out` is left as it was.
BlockError ReadSelectionBlock(std::span<const std::uint8_t> bytes, int mode, bool with_header,
                              SelectionBlock& out);
// The same for the bytes after the magic (header words at their defaults).
// Comparisons ask only for the layout: counts, lengths, kinds, texts, nets
// and coordinates, without the designator and slot checks of a paste.
enum class BlockChecks { kFull, kLayout };
BlockError ReadSelectionBody(std::span<const std::uint8_t> body, int mode, SelectionBlock& out,
                             BlockChecks checks = BlockChecks::kFull);

// The sentence a refused block is reported with (UTF-8).
std::string_view BlockErrorText(BlockError error);
inline constexpr std::string_view kBlockWarningCaption = "編集操作の警告";
inline constexpr std::string_view kBlockRefusedText =
    "データが正しくないため、この操作は実行できません。\n";

}  // namespace zb
