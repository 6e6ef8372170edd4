#pragma once
// The graph box dialog: the part a graph box shows (by designator, stepped
// through the parts that have characteristic graphs), the graph, the box's
// place and the pane size. Nothing in the program opens it (a graph box has
// no settings of its own); it works on any graph box it is given.
#include <QDialog>
#include <QTimer>

#include "common/ui/widget_controls.h"
#include "courseware/graph_one_set_rules.h"

class QComboBox;

namespace zb {

class Graph;

class GraphOneSetDlg : public QDialog {
  Q_OBJECT

 public:
  explicit GraphOneSetDlg(Graph& box);
  ~GraphOneSetDlg() override;

  WidgetControls& Controls() { return controls_; }
  GraphOneSetRules& Rules() { return rules_; }
  // Timer 10: restarted by every change of the designator.
  QTimer& LookUpTimer() { return look_up_; }
  void LookUpTimerDue();
  // OK: a refused value keeps the dialog open and the box as it was.
  void accept() override;

 private:
  void FillGraphList();

  Graph& box_;
  WidgetControls controls_;
  GraphOneSetRules rules_;
  GraphBoxSettings settings_;
  QComboBox* graphs_ = nullptr;
  QTimer look_up_;
};

// The settings a graph box holds, and the box changed to `settings` through
// its stored form, then laid out again for its part.
GraphBoxSettings GraphBoxSettingsOf(Graph& box);
void ApplyGraphBoxSettings(Graph& box, const GraphBoxSettings& settings);

}  // namespace zb
