/*
 * Builds the graph window of a part-model dialog from the section named in layout row 4, which the
 * dialog may rewrite; each item whose contents code is not negative gets a pane in a grid.
 * Computing a graph loads the row's test circuit through the dialog, reads the row's three axes,
 * asks the dialog for the curves and hands one buffer per curve to the pane. Panes stay null until
 * their first successful computation, and single_ serves a window of one pane.
 */
#include "partlib/parts_graph_core.h"

#include <algorithm>

#include "partlib/dialog_layouts.h"
#include "partlib/model_dialog_port.h"
#include "partlib/param_sections.h"

namespace zb {

namespace {

// The cells of a graph row: the three axes, the test circuit, the axes'
// value lists.
constexpr int kXAxisCell = 0;
constexpr int kYAxisCell = 1;
constexpr int kParamAxisCell = 2;
constexpr int kCircuitCell = 3;
constexpr int kListCellOffset = 4;

}  // namespace

PartsGraphCore::PartsGraphCore(const DialogLayouts& layouts, const ParamSections& sections,
                               int layout_section, ModelDialogPort& dialog)
    : sections_(sections), dialog_(dialog) {
  if (layout_section >= 0 && layout_section < layouts.SectionCount()) {
    const LayoutRow& row = layouts.Row(layout_section, kGraphWindowLayoutRow);
    section_name_ = row.text;
    offset_ = {row.x, row.y};
  }
  dialog_.AdjustVariantSection(section_name_);
  section_index_ = sections.FindSection(section_name_);
  if (section_index_ < 0) return;
  const ParamSection& s = sections.Section(section_index_);
  int shown = 0;
  for (int i = 0; i < s.ItemCount(); ++i) shown += s.contents[i] >= 0 ? 1 : 0;
  grid_ = PaneGridFor(shown);
  // One slot per grid cell; each stays null until a graph is computed into it.
  panes_.resize(static_cast<std::size_t>(grid_.rows * grid_.columns));
  // sizes[0] and sizes[1] give the plot width and height; zero or negative keeps the default 120 x
  // 100.
  SetPlotSize({s.sizes[0] > 0 ? s.sizes[0] : kGraphDefaultPlot.x,
               s.sizes[1] > 0 ? s.sizes[1] : kGraphDefaultPlot.y});
}

void PartsGraphCore::SetPlotSize(IntPoint plot) {
  plot_ = plot;
  pane_ = PaneOuterSize(plot.x, plot.y);
}

IntPoint PartsGraphCore::ClientSize() const {
  if (section_index_ < 0) return {kGraphWindowNoListSize, kGraphWindowNoListSize};
  // E.g. two columns of panes 130 wide: 2 * 131 - 1 = 261.
  return {grid_.columns * (pane_.x + 1) - 1, grid_.rows * (pane_.y + 1) - 1};
}

GraphPaneCore* PartsGraphCore::Pane(int position) const {
  return position >= 0 && position < PaneCount() ? panes_[position].get() : nullptr;
}

IntPoint PartsGraphCore::PanePosition(int position) const {
  if (grid_.columns <= 0) return {0, 0};
  // Row-major: with 2 columns, position 3 sits at (pane_.x + 1, pane_.y + 1).
  return {position % grid_.columns * (pane_.x + 1), position / grid_.columns * (pane_.y + 1)};
}

std::vector<int> PartsGraphCore::RecomputeGraphs(int graph) {
  std::vector<int> changed;
  if (section_index_ < 0) return changed;
  const ParamSection& s = sections_.Section(section_index_);
  // Only rows that have both an item name and a row of cells are graphs.
  const int count = std::min(s.ItemCount(), s.RowCount());
  for (int row = 0; row < count; ++row) {
    if (graph >= 0 && row != graph) continue;
    // An unknown test circuit ends the whole pass; positions already changed are still returned.
    if (!LoadRowCircuit(row)) break;
    int position = s.contents[row];
    if (position < 0) continue;
    // A position past the item count falls back to pane 0.
    if (position >= s.ItemCount()) position = 0;
    // A position the grid does not have is no pane.
    if (position >= PaneCount()) continue;
    if (ComputeRow(row, PanePosition(position), panes_[position])) changed.push_back(position);
  }
  return changed;
}

GraphPaneCore* PartsGraphCore::ComputeSingleGraph(int graph) {
  if (section_index_ < 0) return nullptr;
  const ParamSection& s = sections_.Section(section_index_);
  const int row = std::max(graph, 0);
  if (row >= std::min(s.ItemCount(), s.RowCount())) return nullptr;
  return ComputeRow(row, {0, 0}, single_) ? single_.get() : nullptr;
}

bool PartsGraphCore::LoadRowCircuit(int row) {
  const std::string& circuit = sections_.Section(section_index_).Cell(row, kCircuitCell);
  // Skips reloading when the dialog already has this circuit.
  if (circuit == dialog_.GetTestCircuitName()) return true;
  const int found = sections_.FindSection(circuit);
  if (found < 0) return false;
  dialog_.LoadTestCircuit(circuit, sections_.Section(found), 0);
  return true;
}

bool PartsGraphCore::ComputeRow(int row, IntPoint at, std::unique_ptr<GraphPaneCore>& pane) {
  if (!LoadRowCircuit(row)) return false;
  const ParamSection& s = sections_.Section(section_index_);
  const int sub_type = dialog_.SubTypeSelection();
  GraphRecord record;
  record.x = at.x;
  record.y = at.y;
  record.id = row + kGraphIdBase;
  record.x_axis =
      ReadAxisDef(s.Cell(row, kXAxisCell), s.Cell(row, kXAxisCell + kListCellOffset), plot_.x);
  record.y_axis =
      ReadAxisDef(s.Cell(row, kYAxisCell), s.Cell(row, kYAxisCell + kListCellOffset), plot_.y);
  record.param_axis =
      ReadAxisDef(s.Cell(row, kParamAxisCell), s.Cell(row, kParamAxisCell + kListCellOffset), 1);
  // One curve per parameter-axis division, capped at kMaxCurves, and one buffer per curve below.
  record.param_axis.divisions = std::min(record.param_axis.divisions, kMaxCurves);
  AdjustAxisRange(record.x_axis, sub_type);
  AdjustAxisRange(record.y_axis, sub_type);
  AdjustAxisRange(record.param_axis, sub_type);
  if (!dialog_.ComputeCurve(record, s.items[row])) return false;

  // The pane is made only after the curves succeed, so a failed first computation leaves it null.
  if (!pane) pane = std::make_unique<GraphPaneCore>();
  std::vector<std::span<const double>> buffers;
  for (int k = 0; k < record.param_axis.divisions; ++k) buffers.push_back(dialog_.CurveBuffer(k));
  pane->SetData(record, buffers, s.items[row]);
  return true;
}

}  // namespace zb
