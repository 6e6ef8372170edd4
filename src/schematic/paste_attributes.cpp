/*
 * Gives the clipboard item's attributes to the selected items of its kind. PasteAttributes sends
 * part kinds to PastePartAttributes, which walks m.SelectedParts. It sends the five sheet-object
 * kinds to PasteObjectAttributes, which walks selection.objects. Parts take texts, a variant by a
 * per-kind rule, and the parameter record from the item's slot s into their own slot t. Filters
 * and generators also take their filter sets or signal lines. Sheet objects are saved to a record
 * and text, merged with the item's, and loaded back.
 */
#include "schematic/paste_attributes.h"

#include <algorithm>
#include <type_traits>

#include "model/circuit_file_messages.h"
#include "model/generator_lines.h"
#include "model/param_tables.h"
#include "model/record_text.h"
#include "model/signal_file_slots.h"
#include "model/stored_records.h"
#include "platform/cp932.h"
#include "schematic/update_part_nets.h"

namespace zb {

namespace {

// Logic parts, switches and the virtual parts show their settings in their
// value texts; those texts are not the user's to take over.
bool TakesTexts(PartKind kind) {
  // Switch and logic kinds refuse by name; any other kind takes the texts only when it lies
  // outside the kKindAdder..kKindDelay range.
  switch (kind) {
    case kKindExOr:
    case kKindSwitch:
    case kKindAnd:
    case kKindOr:
    case kKindNot:
    case kKindFlipFlop:
      return false;
    default:
      return kind < kKindAdder || kind > kKindDelay;
  }
}

bool IsLogicKind(PartKind kind) {
  return kind == kKindExOr || kind == kKindAnd || kind == kKindOr || kind == kKindNot ||
         kind == kKindFlipFlop;
}

// The parameter record of slot `from` into slot `to` of the kind's table.
void CopyParamRecord(CircuitModel& m, PartKind kind, int from, int to) {
  // EmptyBlockTail is used only for its alternative's type, which picks the parameter table.
  // Generators and filters copy no table record here; their data goes through PasteGenerator and
  // PasteFilter.
  std::visit(
      [&](const auto& empty) {
        using T = std::decay_t<decltype(empty)>;
        if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, GeneratorTail> ||
                      std::is_same_v<T, FilterTail>) {
          return;
        } else {
          const std::span<T> table = ParamTableOf<T>(m);
          const auto size = static_cast<int>(table.size());
          // A slot outside the table is skipped: an item with designator number 0 gives from = -1
          // and nothing is copied.
          if (from < 0 || from >= size || to < 0 || to >= size) return;
          table[static_cast<std::size_t>(to)] = table[static_cast<std::size_t>(from)];
        }
      },
      EmptyBlockTail(kind));
}

// False when the item's signal file did not open for the target.
bool PasteGenerator(CircuitModel& m, const BlockItem& item, PartRecord& part, int s, int t) {
  // A target beyond the generator slots is left alone and reported as no file failure.
  if (t < 0 || t >= kMaxGenerators) return true;
  SignalFileSlots* files = m.host().SignalFiles();
  // The target's signal file is closed before its lines are replaced.
  if (files) files->CloseFile(t);
  if (GeneratorLines* lines = m.host().SourceLines()) lines->CopyGenerator(s, t);
  part.variant = item.part.variant;
  // Counts as success when there is no file table, the item names no signal file, or the file
  // opened into slot t.
  return !files || item.signal_file.empty() || files->OpenSignalFile(item.signal_file, t);
}

void PasteFilter(CircuitModel& m, int s, int t) {
  // The source must be a spare filter slot and the target a regular one; otherwise nothing is
  // copied.
  if (t < 0 || t >= kMaxFilters || s < kMaxFilters || s >= kFilterSlots) return;
  // The copy's arrays are as long as the source's point count says.
  m.FilterCoefs[static_cast<std::size_t>(t)] = m.FilterCoefs[static_cast<std::size_t>(s)];
  m.FilterNames[static_cast<std::size_t>(t)] = m.FilterNames[static_cast<std::size_t>(s)];
}

bool PastePartAttributes(CircuitModel& m, const BlockItem& item) {
  const PartRecord& src = item.part;
  const PartKind kind = src.kind;
  // The item's designator number minus one is the slot that holds its own records.
  const int s = src.DesignatorNumber() - 1;
  m.ChangedPoints.clear();
  bool changed = false;
  bool file_missing = false;
  // Count is clamped to the list's size, so a stale SelectedPartCount cannot read past it.
  const int count = std::clamp(m.SelectedPartCount, 0, static_cast<int>(m.SelectedParts.size()));
  for (int k = 0; k < count; ++k) {
    const int index = m.SelectedParts[static_cast<std::size_t>(k)];
    if (index < 0 || index >= m.PartCount) continue;
    PartRecord& part = m.Parts[static_cast<std::size_t>(index)];
    if (part.kind != kind) continue;
    const PartRecord before = part;
    const int t = part.DesignatorNumber() - 1;
    if (TakesTexts(kind)) {
      part.value_text = src.value_text;
      part.label_text = src.label_text;
    }
    if (IsLogicKind(kind)) {
      if (part.variant != src.variant) {
        // Logic parts take only bit 4 of the source's variant. For example, target 3 and source 4
        // give (3 & ~4) | 4 = 7.
        part.variant = (part.variant & ~4) | (src.variant & 4);
        UpdatePartNets(m, index, before);
      }
    } else if (kind >= kKindAdder && kind <= kKindDifferentiator) {
      if (part.variant != src.variant) {
        part.variant = src.variant;
        UpdatePartNets(m, index, before);
      }
    } else if (kind == kKindDelay) {
      // A delay stays a delay and a sample-and-hold stays one.
      if (part.variant != src.variant) {
        // The target keeps only its bit 0. It takes the whole source variant only when bit 0
        // agrees: target 3, source 5 gives 5, but target 3, source 4 leaves 1.
        part.variant &= 1;
        if ((part.variant & 1) == (src.variant & 1)) {
          part.variant = src.variant;
          UpdatePartNets(m, index, before);
        }
      }
    } else if (kind == kKindDcSupply || kind == kKindVariableResistor) {
      // The variant is taken here without a call to UpdatePartNets.
      part.variant = src.variant;
    } else if (kind == kKindSwitch) {
      part.value_text = src.value_text;  // with its gang code
    } else if (kind == kKindDigitalFilter) {
      PasteFilter(m, s, t);
    } else if (kind == kKindGenerator) {
      // PasteGenerator is evaluated first, so every target gets its copy even after an earlier
      // failure.
      file_missing = !PasteGenerator(m, item, part, s, t) || file_missing;
    }
    // Runs for every matching kind after the kind-specific step above.
    CopyParamRecord(m, kind, s, t);
    m.host().InvalidatePart(index);
    changed = true;
  }
  // Once every target has its copy, the item's spare filter set is freed.
  if (kind == kKindDigitalFilter && s >= kMaxFilters && s < kFilterSlots) {
    m.FilterCoefs[static_cast<std::size_t>(s)].FreeArrays();
    m.FilterNames[static_cast<std::size_t>(s)] = {};
  }
  // Said once, however many generators took the signal.
  if (file_missing) {
    m.host().ShowMessage(reader_text::SignalFileNotOpenedText(item.signal_file),
                         reader_text::kCaption);
  }
  // A paste that matched no selected part leaves the netlist as it was.
  if (!changed) return false;
  m.CircuitChanged = 1;
  m.host().BuildNetlist(1);
  return true;
}

// Everything of a sheet object's record after its rectangle and text slot:
// font, colours and settings.
inline constexpr std::size_t kSheetSettingsOffset = record_offset::kSheetTextSlot + 4;

void CopySettings(SheetObjectImage& to, const SheetObjectImage& from) {
  // Everything from the settings offset to the record's end is overwritten; the rectangle and text
  // slot stay.
  std::copy(from.begin() + kSheetSettingsOffset, from.end(), to.begin() + kSheetSettingsOffset);
}

std::string FitText(std::string text) {
  // The text is cut to the prefix length SafePrefixLengthCp932 allows within kSheetObjectTextSize
  // - 1 bytes.
  text.resize(platform::SafePrefixLengthCp932(text, kSheetObjectTextSize - 1));
  return text;
}

bool PasteObjectAttributes(CircuitModel& m, SelectionSet& selection, const BlockItem& item) {
  const BlockObject& src = item.object;
  bool changed = false;
  for (const SelectedSheetObject& entry : selection.objects) {
    SheetObject* object = entry.object;
    // An object whose window id differs from the item's kind keeps its record.
    if (!object || object->WindowId() != src.kind) continue;
    SheetObjectImage record{};
    std::string text;
    // The current record and text are read out, edited below and loaded back with LoadRecord.
    object->SaveRecord(record, text);
    switch (src.kind) {
      case kKindTextBox:
        // Target "A\bB" and item "C\bD" give "A\bD".
        text = JoinAtSeparator(text, src.text, '\b');
        CopySettings(record, src.record);
        break;
      case kKindCommandButton:
        // The caption stays; the command comes from the item.
        text = JoinAtSeparator(text, src.text, ';');
        CopySettings(record, src.record);
        break;
      case kKindAnswerBox: {
        using namespace record_offset;
        // The answer box keeps its left and top and takes the item's width and height.
        SetI32(record, kSheetRight, GetI32(record, kSheetLeft) + src.rect.Width());
        SetI32(record, kSheetBottom, GetI32(record, kSheetTop) + src.rect.Height());
        CopySettings(record, src.record);
        break;
      }
      case kKindPicture:
        // A picture takes the item's whole text but none of its settings.
        text = src.text;
        break;
      case kKindGraph: {
        std::string joined;
        // A graph whose text, or the item's, has fewer than two commas is skipped and stays as it
        // was.
        if (!JoinGraphText(text, src.text, joined)) continue;
        text = std::move(joined);
        break;
      }
      default:
        continue;
    }
    object->LoadRecord(record, text);
    if (src.kind == kKindGraph) object->Relayout();
    changed = true;
  }
  if (!changed) return false;
  m.Modified = 1;
  // Sheet-object changes take an undo snapshot instead of rebuilding the netlist.
  m.host().TakeUndoSnapshot();
  return true;
}

// Position just after the n-th comma (counted from 1), or npos.
std::size_t AfterComma(std::string_view text, int n) {
  // For "a,b,c" and n = 2 the result is 4, the start of "c"; n = 0 gives 0.
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t comma = platform::FindCharCp932(text, ',', at);
    if (comma == std::string_view::npos) return std::string_view::npos;
    at = comma + 1;
  }
  return at;
}

}  // namespace

std::string JoinAtSeparator(std::string_view target, std::string_view item, char separator) {
  // Without a separator, cut is npos and substr keeps the whole target.
  const std::size_t cut = platform::FindCharCp932(target, separator);
  std::string text(target.substr(0, cut));
  const std::size_t from = platform::FindCharCp932(item, separator);
  if (from != std::string_view::npos) text += item.substr(from);
  return FitText(std::move(text));
}

bool JoinGraphText(std::string_view target, std::string_view item, std::string& out) {
  // Target "x,y,old" and item "p,q,new" give "x,y,new".
  const std::size_t keep = AfterComma(target, 2);
  const std::size_t take = AfterComma(item, 2);
  if (keep == std::string_view::npos || take == std::string_view::npos) return false;
  out = FitText(std::string(target.substr(0, keep)) + std::string(item.substr(take)));
  return true;
}

bool PasteAttributes(CircuitModel& model, SelectionSet& selection, const BlockItem& item) {
  // Part kinds are tested first; only the listed sheet-object kinds reach PasteObjectAttributes.
  if (IsPartKind(item.kind)) return PastePartAttributes(model, item);
  switch (item.kind) {
    case kKindTextBox:
    case kKindAnswerBox:
    case kKindPicture:
    case kKindCommandButton:
    case kKindGraph:
      return PasteObjectAttributes(model, selection, item);
    default:
      return false;  // wires, junctions and an empty block carry nothing to take
  }
}

}  // namespace zb
