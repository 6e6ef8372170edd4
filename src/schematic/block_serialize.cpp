// Writing selection blocks: the items of a mode gathered from the selection
// set or the circuit, positions made relative to the reference point in the
// copies only.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "model/param_tables.h"
#include "model/record_text.h"
#include "model/signal_file_slots.h"
#include "schematic/block_transfer.h"

namespace zb {

namespace {

// The count is clamped to the table: a negative count gives an empty span, and one past the end
// gives the whole table.
template <class T>
std::span<const T> Prefix(std::span<const T> table, std::int32_t count) {
  return table.first(
      static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(table.size()))));
}

// Null objects, and kinds other than a text box or those from the answer box to the graph, are
// never written into a block.
bool IsStoredObject(const SheetObject* object) {
  if (!object) return false;
  const std::int32_t kind = object->WindowId();
  return kind == kKindTextBox || (kind >= kKindAnswerBox && kind <= kKindGraph);
}

// The rect is left at its default here. Only the selection path below fills it in, relative to the
// reference point.
BlockObject StoredObject(SheetObject& object) {
  BlockObject o;
  o.kind = object.WindowId();
  o.id = object.Identifier();
  object.SaveRecord(o.record, o.text);
  return o;
}

}  // namespace

// Only a selection mode in edit-selection state uses the selection's centre. Otherwise the given
// point is used, or the snapped mouse point when none is given. With a step of 10, a centre of 27
// rounds to 10 * ((27 + 5) / 10) = 30, and 24 rounds to 20. The step is forced to at least 1 so
// the division never fails.
IntPoint BlockTransfer::ReferencePoint(int mode, const IntPoint* given) const {
  if (IsSelectionBlockMode(mode) && host_.EditSelectionState()) {
    // The centre of the selection, rounded to the placing step.
    const IntPoint sheet = host_.SheetSize();
    const IntRect b = SelectionBounds(model_, selection_, sheet.x, sheet.y);
    const int step = std::max(host_.PlacingStep(), 1);
    auto round = [step](std::int32_t v) { return step * ((v + step / 2) / step); };
    return {round((b.left + b.right) / 2), round((b.top + b.bottom) / 2)};
  }
  return given ? *given : host_.SnappedMousePoint();
}

// The slot index is the designator number minus one. When that index falls outside a table, the
// kind's empty tail is returned unchanged. Generator lines fall back to the default lines when the
// host has no source lines.
PartTail BlockTransfer::CollectTail(const PartRecord& part) const {
  PartTail tail = EmptyBlockTail(part.kind);
  const int index = part.DesignatorNumber() - 1;
  std::visit(
      [this, index](auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return;
        } else if constexpr (std::is_same_v<T, GeneratorTail>) {
          const GeneratorLines* lines = model_.host().SourceLines();
          for (int table = 0; table < kGeneratorTables; ++table) {
            SetRecordText(t.lines[static_cast<std::size_t>(table)],
                          lines ? lines->Line(table, index) : DefaultGeneratorLine(table));
          }
          const SignalFileSlots* files = model_.host().SignalFiles();
          if (files && index >= 0 && index < kGeneratorLineSlots) {
            t.file_name = files->GetFileName(index);
          }
        } else if constexpr (std::is_same_v<T, FilterTail>) {
          if (index < 0 || index >= kFilterSlots) return;
          t.name = model_.FilterNames[static_cast<std::size_t>(index)];
          t.record = model_.FilterCoefs[static_cast<std::size_t>(index)];
          t.record.coefficients = {};  // the design dialog's, never stored
        } else {
          const std::span<T> table = ParamTableOf<T>(model_);
          if (index >= 0 && index < static_cast<int>(table.size())) t = table[index];
        }
      },
      tail);
  return tail;
}

SelectionBlock BlockTransfer::CollectBlock(int mode, IntPoint reference) {
  SelectionBlock b;
  b.file_kind = host_.FileKindWord();
  b.function_code = host_.FunctionCodeWord();
  const bool selection = IsSelectionBlockMode(mode);
  if (BlockModeHasItems(mode)) {
    const CircuitModel& m = model_;
    const auto parts = selection ? Prefix<PartRecord>(m.PartCopy, m.SelectedPartCount)
                                 : Prefix<PartRecord>(m.Parts, m.PartCount);
    const auto wires = selection ? Prefix<WireRecord>(m.WireCopy, m.SelectedWireCount)
                                 : Prefix<WireRecord>(m.Wires, m.WireCount);
    const auto junctions = selection
                               ? Prefix<JunctionRecord>(m.JunctionCopy, m.SelectedJunctionCount)
                               : Prefix<JunctionRecord>(m.Junctions, m.JunctionCount);
    b.parts.reserve(parts.size());
    for (const PartRecord& p : parts) {
      BlockPart& part = b.parts.emplace_back();
      part.record = p;
      part.record.x -= reference.x;
      part.record.y -= reference.y;
      // The tail is read with the unshifted record, since CollectTail uses only its kind and
      // designator number.
      part.tail = CollectTail(p);
    }
    b.wires.reserve(wires.size());
    for (WireRecord w : wires) {
      w.x1 -= reference.x;
      w.y1 -= reference.y;
      w.x2 -= reference.x;
      w.y2 -= reference.y;
      b.wires.push_back(w);
    }
    b.junctions.reserve(junctions.size());
    for (JunctionRecord j : junctions) {
      j.x -= reference.x;
      j.y -= reference.y;
      b.junctions.push_back(j);
    }
  }
  if (BlockModeHasObjects(mode)) {
    if (selection) {
      for (const SelectedSheetObject& entry : selection_.objects) {
        if (!IsStoredObject(entry.object)) continue;
        BlockObject& o = b.objects.emplace_back(StoredObject(*entry.object));
        // The set's rect is used, not the object's own, because a floating object stays parked off
        // the sheet until the set is placed.
        o.rect = {entry.rect.left - reference.x, entry.rect.top - reference.y,
                  entry.rect.right - reference.x, entry.rect.bottom - reference.y};
      }
    } else {
      for (SheetObject* object : host_.CollectSheetObjects()) {
        if (IsStoredObject(object)) b.objects.push_back(StoredObject(*object));
      }
    }
    // Objects past kBlockMaxObjects are dropped, keeping the first ones in collection order.
    if (b.objects.size() > static_cast<std::size_t>(kBlockMaxObjects)) {
      b.objects.resize(kBlockMaxObjects);
    }
  }
  return b;
}

std::vector<std::uint8_t> BlockTransfer::SerializeSelection(int mode, const IntPoint* reference,
                                                            bool with_header) {
  // An unknown mode yields an empty vector rather than a block.
  if (!IsBlockMode(mode)) return {};
  return WriteSelectionBlock(CollectBlock(mode, ReferencePoint(mode, reference)), mode,
                             with_header);
}

// Returns the number of bytes written, or 0 when the mode is unknown or the block would not fit in
// the area.
std::size_t BlockTransfer::SerializeSelectionInto(int mode, const IntPoint* reference,
                                                  bool with_header, std::span<std::uint8_t> area) {
  if (!IsBlockMode(mode)) return 0;
  const SelectionBlock block = CollectBlock(mode, ReferencePoint(mode, reference));
  // Measured first: a block that would pass the area is not written at all.
  if (SelectionBlockSize(block, mode, with_header) > area.size()) return 0;
  const std::vector<std::uint8_t> bytes = WriteSelectionBlock(block, mode, with_header);
  std::copy(bytes.begin(), bytes.end(), area.begin());
  return bytes.size();
}

}  // namespace zb
