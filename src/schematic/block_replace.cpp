// Replacing the circuit's items or sheet objects by a block's (modes 0, 3
// and 4: undo, redo and courseware page data). The old items first fill the
// selection set; each new item that equals an old one takes that entry out
// again, each new one without an old counterpart joins. What is left is the
// difference the caller repaints.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "model/param_tables.h"
#include "model/record_text.h"
#include "schematic/block_transfer.h"
#include "schematic/hit_test.h"
#include "schematic/schematic_queries.h"

namespace zb {

namespace {

// One table of the selection set during a replace: the old entries with a
// flag each, and the new ones that join after them.
template <class T>
class DifferenceTable {
 public:
  DifferenceTable(std::span<T> copies, std::vector<std::int32_t>& sources, std::int32_t& count)
      : copies_(copies), sources_(sources), count_(count) {}

  // The circuit's items before the replace, with their own indexes.
  void FillOld(std::span<const T> items) {
    old_count_ = std::min(items.size(), copies_.size());
    std::copy_n(items.begin(), old_count_, copies_.begin());
    for (std::size_t i = 0; i < old_count_; ++i) sources_[i] = static_cast<std::int32_t>(i);
    removed_.assign(old_count_, false);
  }
  // The first old entry still standing that `same` accepts, or -1.
  template <class Same>
  int FindOld(Same same, std::size_t start = 0) const {
    for (std::size_t k = 0; k < old_count_; ++k) {
      const std::size_t at = old_count_ ? (start + k) % old_count_ : 0;
      if (!removed_[at] && same(copies_[at])) return static_cast<int>(at);
    }
    return -1;
  }
  const T& Old(int k) const { return copies_[static_cast<std::size_t>(k)]; }
  void Remove(int k) { removed_[static_cast<std::size_t>(k)] = true; }
  void Join(const T& item, std::int32_t index) { joined_.push_back({item, index}); }

  // Closes the gaps and appends the new entries; false when they did not
  // all fit.
  bool Finish() {
    std::size_t out = 0;
    for (std::size_t k = 0; k < old_count_; ++k) {
      if (removed_[k]) continue;
      copies_[out] = copies_[k];
      sources_[out] = sources_[k];
      ++out;
    }
    bool fits = true;
    for (const auto& [item, index] : joined_) {
      if (out >= copies_.size() || out >= sources_.size()) {
        fits = false;
        break;
      }
      copies_[out] = item;
      sources_[out] = index;
      ++out;
    }
    count_ = static_cast<std::int32_t>(out);
    return fits;
  }

 private:
  std::span<T> copies_;
  std::vector<std::int32_t>& sources_;
  std::int32_t& count_;
  std::size_t old_count_ = 0;
  std::vector<bool> removed_;
  std::vector<std::pair<T, std::int32_t>> joined_;
};

template <class T>
std::span<const T> Prefix(std::span<T> table, std::int32_t count) {
  return table.first(
      static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(table.size()))));
}

template <class R>
bool SameRecordBytes(const R& a, const R& b) {
  return a.word == b.word &&
         std::memcmp(a.values.data(), b.values.data(), sizeof(double) * a.values.size()) == 0;
}

bool SameEndsAndNet(const WireRecord& a, const WireRecord& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.net == b.net;
}

}  // namespace

void BlockTransfer::ReplaceItems(const SelectionBlock& block, IntPoint ref) {
  CircuitModel& m = model_;
  m.SelectionActive = false;
  DifferenceTable<PartRecord> parts(m.PartCopy, m.SelectedParts, m.SelectedPartCount);
  parts.FillOld(Prefix(m.Parts, m.PartCount));

  m.PartsNum.ClearAll();
  m.PartCount = 0;
  FreeFilterCoefs(m, true, 0);
  m.FilterCount = 0;
  m.GeneratorCount = 0;
  if (GeneratorLines* lines = m.host().SourceLines()) {
    lines->ResetSourceDefs(-1, m.host().SignalFiles());
  }
  ++m.CircuitResetCount;

  for (const BlockPart& part : block.parts) {
    PartRecord r = part.record;
    r.x += ref.x;
    r.y += ref.y;
    const int index = m.PartCount;
    m.Parts[static_cast<std::size_t>(m.PartCount++)] = r;
    const int number = r.DesignatorNumber();
    m.PartsNum.CollectUseNum(r.kind, number);
    // The tail goes to the part's own slots; only a parameter record that
    // differs from the table's makes the part count as changed.
    const bool same_tail = std::visit(
        [&](const auto& t) -> bool {
          using T = std::decay_t<decltype(t)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            return true;
          } else if constexpr (std::is_same_v<T, GeneratorTail>) {
            LoadGenerator(t, number - 1);
            ++m.GeneratorCount;
            return true;
          } else if constexpr (std::is_same_v<T, FilterTail>) {
            m.FilterCoefs[static_cast<std::size_t>(number - 1)] = t.record;
            m.FilterNames[static_cast<std::size_t>(number - 1)] = t.name;
            ++m.FilterCount;
            return true;
          } else {
            T& stored = ParamTableOf<T>(m)[static_cast<std::size_t>(number - 1)];
            // Transformer records are always written and never compared.
            const bool same =
                std::is_same_v<T, TransformerParamRecord> || SameRecordBytes(stored, t);
            stored = t;
            return same;
          }
        },
        part.tail);
    const int old = parts.FindOld([&r](const PartRecord& o) { return o.x == r.x && o.y == r.y; });
    if (old < 0) {
      parts.Join(r, index);
      continue;
    }
    const PartRecord& o = parts.Old(old);
    const bool unchanged = same_tail && o.kind == r.kind && o.attribute == r.attribute &&
                           (r.kind == kKindLed || o.variant == r.variant) &&
                           o.value_text == r.value_text && o.label_text == r.label_text;
    // A changed part at an old place is represented by the old entry.
    if (unchanged) parts.Remove(old);
  }
  bool fits = parts.Finish();

  DifferenceTable<WireRecord> wires(m.WireCopy, m.SelectedWires, m.SelectedWireCount);
  wires.FillOld(Prefix(m.Wires, m.WireCount));
  m.WireCount = static_cast<std::int32_t>(block.wires.size());
  for (std::size_t i = 0; i < block.wires.size(); ++i) {
    WireRecord w = block.wires[i];
    w.x1 += ref.x;
    w.y1 += ref.y;
    w.x2 += ref.x;
    w.y2 += ref.y;
    m.Wires[i] = w;
    // Looked for from the wire's own index: an unchanged table costs one look.
    const int old = wires.FindOld([&w](const WireRecord& o) { return SameEndsAndNet(o, w); }, i);
    if (old < 0) {
      wires.Join(w, static_cast<std::int32_t>(i));
    } else {
      wires.Remove(old);
    }
  }
  fits = wires.Finish() && fits;

  DifferenceTable<JunctionRecord> junctions(m.JunctionCopy, m.SelectedJunctions,
                                            m.SelectedJunctionCount);
  junctions.FillOld(Prefix(m.Junctions, m.JunctionCount));
  m.JunctionCount = static_cast<std::int32_t>(block.junctions.size());
  for (std::size_t i = 0; i < block.junctions.size(); ++i) {
    const JunctionRecord j{block.junctions[i].x + ref.x, block.junctions[i].y + ref.y};
    m.Junctions[i] = j;
    // The junction hit test: an old junction within reach counts as this one.
    const int old = junctions.FindOld(
        [&j](const JunctionRecord& o) {
          return std::abs(o.x - j.x) <= kJunctionReach && std::abs(o.y - j.y) <= kJunctionReach;
        },
        i);
    if (old < 0) {
      junctions.Join(j, static_cast<std::int32_t>(i));
    } else {
      junctions.Remove(old);
    }
  }
  fits = junctions.Finish() && fits;
  if (!fits) selection_.repaint_all = true;
}

void BlockTransfer::AddDifferenceObject(SheetObject* object, const IntRect& rect) {
  if (selection_.objects.size() >= static_cast<std::size_t>(kSheetObjectSlots)) {
    selection_.repaint_all = true;
    return;
  }
  selection_.objects.push_back({object, rect});
}

void BlockTransfer::ReplaceObjects(const SelectionBlock& block) {
  const std::vector<SheetObject*> current = host_.CollectSheetObjects();
  host_.DropSelectedObjects();
  selection_.objects.clear();
  std::vector<bool> matched(current.size(), false);
  // Pictures and hidden text boxes are drawn by the schematic itself: their
  // area is repainted when they come, change or go.
  auto painted_by_window = [](const SheetObject& o) {
    return o.WindowId() == kKindPicture || (o.WindowId() == kKindTextBox && !o.IsShown());
  };
  for (const BlockObject& entry : block.objects) {
    SheetObject* object = nullptr;
    for (std::size_t k = 0; k < current.size() && !object; ++k) {
      if (!matched[k] && current[k]->Identifier() == entry.id &&
          current[k]->WindowId() == entry.kind) {
        matched[k] = true;
        object = current[k];
      }
    }
    if (object) {
      if (object->IsSameRecord(entry.record, entry.text)) continue;
      object->LoadRecord(entry.record, entry.text);
      object->EndEdit();
      if (entry.kind == kKindGraph) {
        AddDifferenceObject(object, object->SheetRect());  // to be refreshed
      } else if (painted_by_window(*object)) {
        AddDifferenceObject(nullptr, object->SheetRect());
      }
      continue;
    }
    object = host_.CreateSheetObject(entry.kind);
    if (!object) continue;
    object->LoadRecord(entry.record, entry.text);
    object->SetIdentifier(entry.id);
    if (entry.kind == kKindGraph) {
      object->Relayout();
    } else {
      object->EndEdit();
    }
    if (painted_by_window(*object)) AddDifferenceObject(nullptr, object->SheetRect());
  }
  for (std::size_t k = 0; k < current.size(); ++k) {
    if (matched[k]) continue;
    if (painted_by_window(*current[k])) AddDifferenceObject(nullptr, current[k]->SheetRect());
    current[k]->DestroyAndDelete();
  }
  host_.RestackSheetObjects();
}

}  // namespace zb
