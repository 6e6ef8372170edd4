/*
 * Keeps the chosen part and its graph list in step with the dialog's controls. SetupWindow fills
 * the controls from stored settings. StepPart and LookUpDesignator change the part through
 * TakePart, which rebuilds the UTF-8 list, clamps the choice and calls list_changed. CmOk checks
 * every typed number before writing anything.
 */
#include "courseware/graph_one_set_rules.h"

#include <algorithm>
#include <optional>

#include "common/text_scan.h"
#include "courseware/courseware_dialog_ids.h"
#include "courseware/graph_part.h"
#include "courseware/typed_number.h"
#include "model/part_kind.h"
#include "platform/ascii_case.h"
#include "platform/cp932.h"

namespace zb {

namespace id = graph_one_set;

GraphOneSetRules::GraphOneSetRules(DialogControls& controls, GraphOneSetSource source,
                                   IntPoint sheet_size, const void* owner)
    : controls_(controls), source_(std::move(source)), sheet_(sheet_size), owner_(owner) {}

// False for a missing model, an index outside 0 to PartCount - 1, a kind without a family or no
// has_graph_data callback. DesignatorOf and TakePart index Parts unchecked, so callers test this
// first.
bool GraphOneSetRules::HasGraphs(int part) const {
  const CircuitModel* m = source_.model;
  if (!m || part < 0 || part >= m->PartCount) return false;
  const std::int32_t kind = m->Parts[part].kind;
  return !GraphCategoryOf(kind).empty() && source_.has_graph_data && source_.has_graph_data(kind);
}

std::string GraphOneSetRules::DesignatorOf(int part) const {
  const PartRecord& p = source_.model->Parts[part];
  return std::string(DesignatorPrefix(p.kind, 0)) + std::to_string(p.DesignatorNumber());
}

void GraphOneSetRules::SetupWindow(const GraphBoxSettings& settings) {
  const GraphFields& f = settings.fields;
  controls_.SetText(id::kX, std::to_string(settings.rect.left));
  controls_.SetText(id::kY, std::to_string(settings.rect.top));
  controls_.SetText(id::kPaneWidth, std::to_string(f.pane_width));
  controls_.SetText(id::kPaneHeight, std::to_string(f.pane_height));
  // A part index past the parts, or of a part without graphs, shows none.
  const bool shown = HasGraphs(f.part_index);
  controls_.SetText(id::kDesignator, shown ? DesignatorOf(f.part_index) : std::string());
  // Clearing the part makes TakePart treat the stored part as new, so it takes the stored graph
  // index rather than an earlier choice.
  part_ = -1;
  TakePart(shown ? f.part_index : -1, f.graph_index);
}

void GraphOneSetRules::TakePart(int part, int graph) {
  const bool same = part == part_;
  part_ = part;
  list_.clear();
  if (part >= 0 && source_.graph_names) {
    for (const std::string& name : source_.graph_names(source_.model->Parts[part].kind)) {
      list_.push_back(platform::Cp932ToUtf8(name));
    }
  }
  // The same part keeps its current choice whatever graph is passed. The choice is then clamped:
  // graph 7 with three names gives 2, and -1 gives 0.
  if (same) graph = selected_;
  const int count = static_cast<int>(list_.size());
  selected_ = count == 0 ? -1 : std::clamp(graph, 0, count - 1);
  if (list_changed) list_changed();
}

// Moves one qualifying part whatever the size of delta, with no wrap at either end. With no part,
// +1 starts at index 0 and -1 at the last; if none qualifies nothing changes.
void GraphOneSetRules::StepPart(int delta) {
  const CircuitModel* m = source_.model;
  if (!m || delta == 0) return;
  const int step = delta > 0 ? 1 : -1;
  int p = part_ < 0 ? (step > 0 ? -1 : m->PartCount) : part_;
  for (p += step; p >= 0 && p < m->PartCount; p += step) {
    if (!HasGraphs(p)) continue;
    controls_.SetText(id::kDesignator, DesignatorOf(p));
    TakePart(p, 0);
    return;
  }
}

// Trims surrounding whitespace and compares without ASCII case; the first match wins, unknown text
// gives -1. Retyping the current designator keeps the graph choice.
void GraphOneSetRules::LookUpDesignator() {
  std::string typed = controls_.Text(id::kDesignator);
  const auto blank = [](char c) { return IsCSpace(c); };
  typed.erase(typed.begin(), std::find_if_not(typed.begin(), typed.end(), blank));
  typed.erase(std::find_if_not(typed.rbegin(), typed.rend(), blank).base(), typed.end());
  int found = -1;
  for (int p = 0; source_.model && p < source_.model->PartCount && found < 0; ++p) {
    if (HasGraphs(p) && EqualsAsciiNoCase(DesignatorOf(p), typed)) found = p;
  }
  if (found != part_) TakePart(found, 0);
}

void GraphOneSetRules::SelectGraph(int index) {
  selected_ = index >= 0 && index < static_cast<int>(list_.size()) ? index : -1;
}

// A refused field returns at once, before any lookup or write. The box keeps its size: {10, 20,
// 130, 120} with X 40, Y 50 becomes {40, 50, 160, 150}.
bool GraphOneSetRules::CmOk(GraphBoxSettings& settings) {
  const auto x = ReadTypedWhole(controls_, id::kX, "X座標", 0, sheet_.x - 1, owner_);
  if (!x) return false;
  const auto y = ReadTypedWhole(controls_, id::kY, "Y座標", 0, sheet_.y - 1, owner_);
  if (!y) return false;
  const auto width =
      ReadTypedWhole(controls_, id::kPaneWidth, "グラフの幅", kMinPaneSize, kMaxPaneSize, owner_);
  if (!width) return false;
  const auto height = ReadTypedWhole(controls_, id::kPaneHeight, "グラフの高さ", kMinPaneSize,
                                     kMaxPaneSize, owner_);
  if (!height) return false;
  // A designator typed just before OK counts, though its timer has not run.
  LookUpDesignator();
  const IntRect& r = settings.rect;
  settings.rect = {*x, *y, *x + r.Width(), *y + r.Height()};
  settings.fields.pane_width = *width;
  settings.fields.pane_height = *height;
  settings.fields.part_index = part_;
  // A part without a list of names still shows its first graph.
  settings.fields.graph_index = part_ < 0 ? -1 : std::max(selected_, 0);
  return true;
}

}  // namespace zb
