#pragma once
// The rules of the characteristic-graph window ("特性ｸﾞﾗﾌ") of a part-model
// dialog: the graph list it shows (layout row 4's section as the dialog
// rewrites it), the grid of panes, and the computation of each graph through
// the dialog into the pane at the graph's position.
#include <memory>
#include <string>
#include <vector>

#include "common/int_point.h"
#include "partlib/graph_pane.h"

namespace zb {

class DialogLayouts;
class ModelDialogPort;
class ParamSections;

inline constexpr int kGraphWindowLayoutRow = 4;
inline constexpr IntPoint kGraphDefaultPlot{120, 100};
inline constexpr int kGraphWindowNoListSize = 100;

class PartsGraphCore {
 public:
  PartsGraphCore(const DialogLayouts& layouts, const ParamSections& sections, int layout_section,
                 ModelDialogPort& dialog);

  const std::string& SectionName() const { return section_name_; }
  int SectionIndex() const { return section_index_; }
  IntPoint Offset() const { return offset_; }
  IntPoint PlotSize() const { return plot_; }
  PaneGrid Grid() const { return grid_; }
  // A pane's outer size on the section's plot size.
  IntPoint PaneSize() const { return pane_; }
  // The client area: the grid of panes one pixel apart, or 100 x 100
  // without a graph list.
  IntPoint ClientSize() const;
  void SetPlotSize(IntPoint plot);

  // Computes graph `graph` (a row of the list), or every graph for -1, and
  // hands each to the pane at its position. Returns the positions whose
  // pane got new data.
  std::vector<int> RecomputeGraphs(int graph = -1);
  // Computes graph `graph` alone (a negative one is graph 0) for a window
  // of one pane at its origin. Null when the list has no such graph, its
  // test circuit is unknown or its curves cannot be computed: the pane
  // keeps what it showed.
  GraphPaneCore* ComputeSingleGraph(int graph);
  GraphPaneCore* SinglePane() const { return single_.get(); }

  int PaneCount() const { return static_cast<int>(panes_.size()); }
  // The pane at a grid position, or null while no graph reached it.
  GraphPaneCore* Pane(int position) const;
  // The pane's place in the window.
  IntPoint PanePosition(int position) const;

 private:
  // Loads row `row`'s test circuit unless it is loaded; false when the
  // parameter tables have no such circuit.
  bool LoadRowCircuit(int row);
  // Row `row`'s record (its pane at `at`) and curves into `pane`, made when
  // missing; false when the circuit is unknown or the curves fail.
  bool ComputeRow(int row, IntPoint at, std::unique_ptr<GraphPaneCore>& pane);

  const ParamSections& sections_;
  ModelDialogPort& dialog_;
  std::string section_name_;
  int section_index_ = -1;
  IntPoint offset_{0, 0};
  IntPoint plot_ = kGraphDefaultPlot;
  IntPoint pane_ = PaneOuterSize(kGraphDefaultPlot.x, kGraphDefaultPlot.y);
  PaneGrid grid_;
  std::vector<std::unique_ptr<GraphPaneCore>> panes_;
  std::unique_ptr<GraphPaneCore> single_;
};

}  // namespace zb
