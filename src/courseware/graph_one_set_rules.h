#pragma once
// The rules of GraphOneSetDlg: which part a graph box shows (its designator
// in 5302, stepped by the up-down 5303 through the parts that have
// characteristic-graph data, a typed one looked up on timer 10), which of
// the part's graphs (the list 5304), the box's place (5306, 5307) and the
// pane size (5308, 5309). A place off the sheet or a pane size outside its
// range is refused and nothing changes.
#include <functional>
#include <string>
#include <vector>

#include "common/dialog_controls.h"
#include "common/int_point.h"
#include "common/int_rect.h"
#include "courseware/sheet_object_texts.h"
#include "model/circuit_model.h"

namespace zb {

struct GraphBoxSettings {
  IntRect rect;  // sheet units
  GraphFields fields;
};

// What the dialog reads of the circuit around the box.
struct GraphOneSetSource {
  const CircuitModel* model = nullptr;
  std::function<bool(std::int32_t kind)> has_graph_data;
  // The names of a kind's graphs in list order (CP932).
  std::function<std::vector<std::string>(std::int32_t kind)> graph_names;
};

class GraphOneSetRules {
 public:
  GraphOneSetRules(DialogControls& controls, GraphOneSetSource source, IntPoint sheet_size,
                   const void* owner);

  void SetupWindow(const GraphBoxSettings& settings);
  // Up-down: +1 the next part with graph data, -1 the previous one.
  void StepPart(int delta);
  // Timer 10: the typed designator names the part.
  void LookUpDesignator();
  // List 5304: what it shows (UTF-8) and which entry is chosen (-1 none).
  const std::vector<std::string>& GraphList() const { return list_; }
  int SelectedGraph() const { return selected_; }
  void SelectGraph(int index);
  int Part() const { return part_; }
  // Called whenever the list's entries changed.
  std::function<void()> list_changed;

  // OK: false, with `settings` untouched, when a typed value was refused.
  // Otherwise the box moves to the typed place keeping its size, takes the
  // pane size, and the part by its designator (-1 when unknown, then also
  // the graph) with the chosen graph.
  bool CmOk(GraphBoxSettings& settings);

 private:
  bool HasGraphs(int part) const;
  std::string DesignatorOf(int part) const;
  // Shows `part`; a new part starts at its first graph, the same part
  // keeps its choice.
  void TakePart(int part, int graph);

  DialogControls& controls_;
  GraphOneSetSource source_;
  IntPoint sheet_;
  const void* owner_;
  int part_ = -1;
  std::vector<std::string> list_;
  int selected_ = -1;
};

}  // namespace zb
