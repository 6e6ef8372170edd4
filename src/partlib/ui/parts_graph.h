#pragma once
// The characteristic-graph window of a part-model dialog ("特性ｸﾞﾗﾌ"): a
// pop-up window beside the dialog with a grid of graph panes, computed
// through the dialog.
#include <QWidget>
#include <map>
#include <memory>

#include "partlib/parts_graph_core.h"
#include "partlib/ui/graph_window.h"

namespace zb {

class PartsLibrary;

class PartsGraph : public QWidget {
  Q_OBJECT

 public:
  PartsGraph(QWidget* dialog_widget, const PartsLibrary& library, int layout_section,
             ModelDialogPort& dialog, const QString& caption = QStringLiteral("特性ｸﾞﾗﾌ"));

  // Size and place (beside the dialog, or at 0, 0 of the parent with
  // `at_origin`).
  void SetupWindow();
  void SetPaneSize(IntPoint plot, bool at_origin);
  void RecomputeGraphs(int graph = -1);
  void InvalidateGraphs(int graph = -1);
  PartsGraphCore& Core() { return core_; }
  // The pane window at a grid position, or null.
  GraphWindow* PaneWindow(int position) const;
  // Draws every pane into `painter` (print, clipboard).
  void SetType(QPainter& painter, GraphPaintType type, bool grey);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* dialog_widget_;
  ModelDialogPort& dialog_;
  PartsGraphCore core_;
  std::map<int, GraphWindow*> panes_;
};

}  // namespace zb
