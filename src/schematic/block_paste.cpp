// Pasting selection blocks: the checks every block passes first, the
// floating set of the selection modes and the single item of
// ParseBlockHeader.
#include <string>
#include <type_traits>

#include "model/circuit_file_messages.h"
#include "model/param_tables.h"
#include "model/record_text.h"
#include "model/signal_file_slots.h"
#include "schematic/block_transfer.h"

namespace zb {

// Every paste path decodes through here. The source decides only whether a message is shown, never
// whether the block is refused.
bool BlockTransfer::Decode(std::span<const std::uint8_t> block, int mode, bool with_header,
                           BlockSource source, SelectionBlock& out) const {
  const BlockError error = ReadSelectionBlock(block, mode, with_header, out);
  if (error == BlockError::kNone) return true;
  // Something that is no block at all is not worth a word; a damaged one
  // from outside is.
  if (error != BlockError::kBadMagic && source == BlockSource::kOutside) {
    model_.host().ShowMessage(std::string(kBlockRefusedText) + std::string(BlockErrorText(error)),
                              kBlockWarningCaption);
  }
  return false;
}

// Refuses the block when a part with a parameter tail would take a pending designator that a
// circuit part with the same tail kind already uses. The number is kPendingFirstDesignator plus
// the part's block index, so the part at index 2 checks kPendingFirstDesignator + 2. Parts whose
// tails are not parameter tails are not checked.
bool BlockTransfer::PendingSlotsTaken(const SelectionBlock& block, BlockSource source) const {
  for (std::size_t i = 0; i < block.parts.size(); ++i) {
    const PartTail& tail = block.parts[i].tail;
    if (!IsParamTail(tail)) continue;
    const int number = kPendingFirstDesignator + static_cast<int>(i);
    for (int p = 0; p < model_.PartCount; ++p) {
      const PartRecord& part = model_.Parts[p];
      if (part.DesignatorNumber() == number && EmptyBlockTail(part.kind).index() == tail.index()) {
        if (source == BlockSource::kOutside) {
          model_.host().ShowMessage(kPendingSlotsTakenText, kBlockWarningCaption);
        }
        return true;
      }
    }
  }
  return false;
}

// Either half is skipped when the host has no source lines or no signal files. An empty file name
// closes whatever file the slot had. A failed open is reported only for an outside source, read
// from source_, which PasteBlock stores before any tail is loaded.
void BlockTransfer::LoadGenerator(const GeneratorTail& tail, int slot) {
  if (GeneratorLines* lines = model_.host().SourceLines()) {
    for (int table = 0; table < kGeneratorTables; ++table) {
      lines->SetLine(table, slot, RecordText(tail.lines[static_cast<std::size_t>(table)]));
    }
  }
  if (SignalFileSlots* files = model_.host().SignalFiles()) {
    if (tail.file_name.empty()) {
      files->CloseFile(slot);
    } else if (!files->OpenSignalFile(tail.file_name, slot) && source_ == BlockSource::kOutside) {
      // The generator comes without its file: said as the reader says it.
      model_.host().ShowMessage(reader_text::SignalFileNotOpenedText(tail.file_name),
                                reader_text::kCaption);
    }
  }
}

// A floating set's tail goes to its spare slot: parameter records to 500 +
// the part's index, generators and filters to the next spare one.
void BlockTransfer::StorePendingTail(const PartTail& tail, int index, int generator, int filter) {
  // Each tail lands at slot number - 1 for the designator number PasteFloating gives its part. For
  // example, the block's second generator (generator 1) is numbered kPendingFirstGenerator + 2 and
  // is stored at kPendingFirstGenerator + 1.
  std::visit(
      [&](const auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return;
        } else if constexpr (std::is_same_v<T, GeneratorTail>) {
          LoadGenerator(t, kPendingFirstGenerator + generator);
        } else if constexpr (std::is_same_v<T, FilterTail>) {
          const auto slot = static_cast<std::size_t>(kPendingFirstFilter + filter);
          model_.FilterCoefs[slot] = t.record;
          model_.FilterNames[slot] = t.name;
        } else {
          ParamTableOf<T>(model_)[static_cast<std::size_t>(kPendingFirstDesignator - 1 + index)] =
              t;
        }
      },
      tail);
}

void BlockTransfer::PasteFloating(const SelectionBlock& block, IntPoint ref) {
  CircuitModel& m = model_;
  // The selection set is emptied first. The copy tables below are filled from index 0, and their
  // counts are set to the block's list sizes.
  ClearSelectionSet(m, selection_);
  int generators = 0, filters = 0;
  for (std::size_t i = 0; i < block.parts.size(); ++i) {
    const BlockPart& part = block.parts[i];
    PartRecord r = part.record;
    int number = kPendingFirstDesignator + static_cast<int>(i);
    if (std::holds_alternative<GeneratorTail>(part.tail)) {
      number = kPendingFirstGenerator + generators + 1;
    } else if (std::holds_alternative<FilterTail>(part.tail)) {
      number = kPendingFirstFilter + filters + 1;
    }
    // The tail is stored with the counts from before this part, and only then are they advanced,
    // so the first generator goes to slot kPendingFirstGenerator.
    StorePendingTail(part.tail, static_cast<int>(i), generators, filters);
    generators += std::holds_alternative<GeneratorTail>(part.tail) ? 1 : 0;
    filters += std::holds_alternative<FilterTail>(part.tail) ? 1 : 0;
    r.SetDesignatorNumber(number);
    // Block positions are relative to the reference point, so adding ref puts the item where it is
    // pasted.
    r.x += ref.x;
    r.y += ref.y;
    m.PartCopy[i] = r;
    // -1 stands in place of a circuit index: these entries come from the block, not from the
    // circuit.
    m.SelectedParts[i] = -1;
  }
  m.SelectedPartCount = static_cast<std::int32_t>(block.parts.size());
  for (std::size_t i = 0; i < block.wires.size(); ++i) {
    WireRecord w = block.wires[i];
    w.x1 += ref.x;
    w.y1 += ref.y;
    w.x2 += ref.x;
    w.y2 += ref.y;
    m.WireCopy[i] = w;
    m.SelectedWires[i] = -1;
  }
  m.SelectedWireCount = static_cast<std::int32_t>(block.wires.size());
  for (std::size_t i = 0; i < block.junctions.size(); ++i) {
    m.JunctionCopy[i] = {block.junctions[i].x + ref.x, block.junctions[i].y + ref.y};
    m.SelectedJunctions[i] = -1;
  }
  m.SelectedJunctionCount = static_cast<std::int32_t>(block.junctions.size());
  for (const BlockObject& o : block.objects) {
    SheetObject* object = host_.CreateSheetObject(o.kind);
    if (!object) continue;
    object->LoadRecord(o.record, o.text);
    // Parked off the sheet until the set is placed; the set knows where.
    const IntRect loaded = object->SheetRect();
    object->SetSheetRect({0, -1000, loaded.Width(), -1000 + loaded.Height()});
    selection_.objects.push_back(
        {object,
         {o.rect.left + ref.x, o.rect.top + ref.y, o.rect.right + ref.x, o.rect.bottom + ref.y}});
  }
  // The anchor is the first item's position in block coordinates, without ref added: a part's if
  // there is one, else a wire's start, a junction's, or an object's top-left. An empty block keeps
  // the zero that PasteBlock set.
  if (!block.parts.empty()) {
    selection_.paste_anchor = {block.parts[0].record.x, block.parts[0].record.y};
  } else if (!block.wires.empty()) {
    selection_.paste_anchor = {block.wires[0].x1, block.wires[0].y1};
  } else if (!block.junctions.empty()) {
    selection_.paste_anchor = {block.junctions[0].x, block.junctions[0].y};
  } else if (!block.objects.empty()) {
    selection_.paste_anchor = {block.objects[0].rect.left, block.objects[0].rect.top};
  }
  host_.BeginSelectionDrag(2);
  host_.TakeFocus();
}

bool BlockTransfer::PasteBlock(std::span<const std::uint8_t> bytes, int mode,
                               const IntPoint* reference, bool with_header, BlockSource source) {
  // The anchor is cleared and the source stored before decoding. A refused block therefore leaves
  // no anchor, and LoadGenerator reports failures according to this call's source.
  selection_.paste_anchor = {};
  source_ = source;
  const IntPoint ref = reference ? *reference : host_.SnappedMousePoint();
  SelectionBlock block;
  if (!Decode(bytes, mode, with_header, source, block)) return false;
  if (IsSelectionBlockMode(mode)) {
    if (PendingSlotsTaken(block, source)) return false;
    PasteFloating(block, ref);
    return true;
  }
  // Cleared before the replace, which sets it again when the difference set does not fit or too
  // many objects change.
  selection_.repaint_all = false;
  if (BlockModeHasItems(mode)) ReplaceItems(block, ref);
  if (BlockModeHasObjects(mode)) ReplaceObjects(block);
  host_.TakeFocus();
  return true;
}

bool BlockTransfer::ParseBlockHeader(std::span<const std::uint8_t> bytes, bool with_header,
                                     BlockItem& out, BlockSource source) {
  SelectionBlock block;
  if (!Decode(bytes, kBlockModeSelection, with_header, source, block)) return false;
  // Counts the non-empty lists, so only a block holding at most one item in all is taken. An empty
  // block also passes and leaves out as a default BlockItem.
  const std::size_t lists = (block.parts.empty() ? 0 : 1) + (block.wires.empty() ? 0 : 1) +
                            (block.junctions.empty() ? 0 : 1) + (block.objects.empty() ? 0 : 1);
  if (lists > 1 || block.parts.size() > 1 || block.wires.size() > 1 || block.junctions.size() > 1 ||
      block.objects.size() > 1) {
    return false;
  }
  if (!block.parts.empty() && PendingSlotsTaken(block, source)) return false;
  BlockItem item;
  if (!block.parts.empty()) {
    const BlockPart& part = block.parts[0];
    item.kind = part.record.kind;
    item.part = part.record;
    int number = kPendingFirstDesignator;
    // The generator's lines go straight to slot kPendingFirstGenerator, the slot for number
    // kPendingFirstGenerator + 1, and its file name travels in the item instead of being opened.
    // Other tails go through StorePendingTail, as the first part of a block would.
    if (const auto* generator = std::get_if<GeneratorTail>(&part.tail)) {
      number = kPendingFirstGenerator + 1;
      item.signal_file = generator->file_name;
      if (GeneratorLines* lines = model_.host().SourceLines()) {
        for (int table = 0; table < kGeneratorTables; ++table) {
          lines->SetLine(table, kPendingFirstGenerator,
                         RecordText(generator->lines[static_cast<std::size_t>(table)]));
        }
      }
    } else {
      if (std::holds_alternative<FilterTail>(part.tail)) number = kPendingFirstFilter + 1;
      StorePendingTail(part.tail, 0, 0, 0);
    }
    item.part.SetDesignatorNumber(number);
  } else if (!block.wires.empty()) {
    item.kind = kBlockItemWire;
    item.wire = block.wires[0];
  } else if (!block.junctions.empty()) {
    item.kind = kBlockItemJunction;
    item.junction = block.junctions[0];
  } else if (!block.objects.empty()) {
    item.kind = block.objects[0].kind;
    item.object = block.objects[0];
  }
  out = std::move(item);
  return true;
}

}  // namespace zb
