/*
 * Decides, one checkpoint section at a time, whether the fresh blob differs from the stored one in
 * a way that makes an undo step. Item and object blobs are decoded into selection blocks and
 * compared part by part, with wires and objects matched in any order; a blob that fails to decode
 * counts as changed. Instrument and tester blobs are walked entry by entry over the fresh blob.
 * Each entry's record is located in the stored blob by FindUndoInstrumentEntry and compared only
 * in the fields that count.
 */
#include "model/undo_compare.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/cir_if_mng.h"
#include "model/selection_block.h"
#include "model/stored_records.h"

namespace zb {

namespace {

// A blob's length word and count word.
constexpr std::size_t kBlobHead = 8;

// The first four bytes are the length word, and the selection body follows it, checked for layout
// only. A blob too short to hold that word fails.
bool Decode(std::span<const std::uint8_t> blob, int mode, SelectionBlock& out) {
  return blob.size() >= 4 &&
         ReadSelectionBody(blob.subspan(4), mode, out, BlockChecks::kLayout) == BlockError::kNone;
}

bool SameTail(const PartTail& a, const PartTail& b) {
  if (a.index() != b.index()) return false;
  // Bytes, not values: a NaN parameter is unchanged when it stays a NaN.
  ByteWriter wa, wb;
  WritePartTail(a, wa);
  WritePartTail(b, wb);
  return wa.out() == wb.out();
}

bool SamePart(const BlockPart& a, const BlockPart& b) {
  // These are copies, so zeroing their nets leaves the decoded blocks as they were read.
  PartRecord ra = a.record, rb = b.record;
  // Nets are renumbered by every netlist build; they make no step.
  ra.nets.fill(0);
  rb.nets.fill(0);
  return ra == rb && SameTail(a.tail, b.tail);
}

// Gives 0 for any other code; the walkers below step over such a code as a lone four-byte word.
std::size_t EntryRecordSize(int code) {
  switch (code) {
    case kUndoScopeCode:
      return kOscRecordSize;
    case kUndoAnalyzerCode:
      return kFrqRecordSize;
    default:
      return 0;
  }
}

// A pair of words counts as different only when both are placed and unequal. Stored
// kProbeNotPlaced against fresh 120 therefore counts as the same, so a probe taken off or newly
// put on makes no step.
bool SameProbes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                std::size_t offset, int words) {
  for (int i = 0; i < words; ++i) {
    const std::size_t at = offset + 4 * static_cast<std::size_t>(i);
    const std::int32_t va = GetI32(a, at), vb = GetI32(b, at);
    if (va != vb && va != kProbeNotPlaced && vb != kProbeNotPlaced) return false;
  }
  return true;
}

bool SameObject(const BlockObject& x, const BlockObject& y) {
  if (x.kind != y.kind || x.text != y.text) return false;
  if (x.kind != kKindTextBox) return x.id == y.id && x.record == y.record;
  // A text box's size follows its text; its place and contents count.
  using namespace record_offset;
  // Bytes 0..7 hold left and top. Right and bottom (8..15) and the text slot (16..19) are skipped,
  // and the comparison resumes at byte 20.
  return std::memcmp(x.record.data(), y.record.data(), kSheetRight) == 0 &&
         std::equal(x.record.begin() + kSheetTextSlot + 4, x.record.end(),
                    y.record.begin() + kSheetTextSlot + 4);
}

}  // namespace

bool ItemSectionDiffers(std::span<const std::uint8_t> stored, std::span<const std::uint8_t> fresh) {
  SelectionBlock a, b;
  if (!Decode(stored, kBlockModeItems, a) || !Decode(fresh, kBlockModeItems, b)) return true;
  if (a.parts.size() != b.parts.size()) return true;
  for (std::size_t i = 0; i < a.parts.size(); ++i) {
    if (!SamePart(a.parts[i], b.parts[i])) return true;
  }
  // Wires may come in another order; each new one is looked for from its
  // own index on, so an unchanged table costs one look per wire.
  const std::size_t n = a.wires.size();
  if (n != b.wires.size()) return true;
  for (std::size_t i = 0; i < n; ++i) {
    bool found = false;
    // Example with n = 3 and fresh wire 1: the stored wires at indexes 1, 2 and 0 are tried in
    // that order.
    for (std::size_t k = 0; k < n && !found; ++k) found = a.wires[(i + k) % n] == b.wires[i];
    if (!found) return true;
  }
  return a.junctions != b.junctions;
}

bool ObjectSectionDiffers(std::span<const std::uint8_t> stored,
                          std::span<const std::uint8_t> fresh) {
  SelectionBlock a, b;
  if (!Decode(stored, kBlockModeObjects, a) || !Decode(fresh, kBlockModeObjects, b)) return true;
  const std::size_t n = a.objects.size();
  if (n != b.objects.size()) return true;
  // The objects come in their windows' stacking order, which a restore
  // changes when it stacks them by kind: each new one is looked for from its
  // own index on, and a stored one answers only once.
  std::vector<bool> taken(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    bool found = false;
    for (std::size_t k = 0; k < n && !found; ++k) {
      const std::size_t at = (i + k) % n;
      // A stored object that has already matched is passed over, so two equal fresh objects need
      // two equal stored ones.
      if (taken[at] || !SameObject(a.objects[at], b.objects[i])) continue;
      taken[at] = true;
      found = true;
    }
    if (!found) return true;
  }
  return false;
}

bool InstrumentSectionDiffers(std::span<const std::uint8_t> stored,
                              std::span<const std::uint8_t> fresh) {
  // The entry count comes from the fresh blob only. The walk also stops where fewer than four
  // bytes are left.
  const std::int32_t count = GetI32(fresh, 4);
  std::size_t pos = kBlobHead;
  for (std::int32_t i = 0; i < count && pos + 4 <= fresh.size(); ++i) {
    // An entry holds a code word, a number word and then the record. A scope entry at byte 8 has
    // its number at 12 and its record at 16.
    const int code = GetI32(fresh, pos);
    const std::size_t size = EntryRecordSize(code);
    if (size == 0) {
      pos += 4;
      continue;
    }
    // A fresh entry cut short by the blob's end counts as a change, as does one whose code and
    // number the stored blob lacks.
    if (pos + 8 + size > fresh.size()) return true;
    const int number = GetI32(fresh, pos + 4);
    const int at = FindUndoInstrumentEntry(stored, code, number);
    if (at < 0) return true;
    const auto a = stored.subspan(static_cast<std::size_t>(at), size);
    const auto b = fresh.subspan(pos + 8, size);
    const bool same =
        code == kUndoScopeCode
            ? SameProbes(a, b, record_offset::kOscProbes, record_offset::kOscProbeWords)
            : SameProbes(a, b, record_offset::kFrqProbes, record_offset::kFrqProbeWords);
    if (!same) return true;
    pos += 8 + size;
  }
  return false;
}

bool TesterSectionDiffers(std::span<const std::uint8_t> stored,
                          std::span<const std::uint8_t> fresh) {
  // Tester entries have no code word, only a number word and then the record, so entry i starts at
  // 8 + i * kEntry.
  constexpr std::size_t kEntry = 4 + kTesterRecordSize;
  const std::int32_t count = GetI32(fresh, 4);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t pos = kBlobHead + kEntry * static_cast<std::size_t>(i);
    if (pos + kEntry > fresh.size()) return true;
    const int at = FindUndoInstrumentEntry(stored, kUndoTesterCode, GetI32(fresh, pos));
    if (at < 0) return true;
    const auto a = stored.subspan(static_cast<std::size_t>(at) + record_offset::kTesterCompared,
                                  kTesterRecordSize - record_offset::kTesterCompared);
    const auto b = fresh.subspan(pos + 4 + record_offset::kTesterCompared, a.size());
    if (!std::equal(a.begin(), a.end(), b.begin())) return true;
  }
  return false;
}

int FindUndoInstrumentEntry(std::span<const std::uint8_t> blob, int code, int number) {
  if (blob.size() < kBlobHead) return -1;
  const std::int32_t count = GetI32(blob, 4);
  std::size_t pos = kBlobHead;
  for (std::int32_t i = 0; i < count && pos + 4 <= blob.size(); ++i) {
    // Tester blobs are read as fixed-size entries with the record just after the number; other
    // blobs carry a code before the number.
    if (code == kUndoTesterCode) {
      if (pos + 4 + kTesterRecordSize > blob.size()) return -1;
      if (GetI32(blob, pos) == number) return static_cast<int>(pos + 4);
      pos += 4 + kTesterRecordSize;
      continue;
    }
    const int entry_code = GetI32(blob, pos);
    const std::size_t size = EntryRecordSize(entry_code);
    if (size == 0) {
      pos += 4;
      continue;
    }
    // A truncated entry ends the search as not found rather than reading past the blob.
    if (pos + 8 + size > blob.size()) return -1;
    if (entry_code == code && GetI32(blob, pos + 4) == number) return static_cast<int>(pos + 8);
    pos += 8 + size;
  }
  return -1;
}

}  // namespace zb
