#pragma once
// The one-pane characteristic-graph window of a graph box: a child of the
// box that shows one graph of the box's part, computed by the part's
// hidden model dialog. The mouse goes through it to the box, so the
// schematic window's tools act on the box as a whole.
#include <QPointer>
#include <string>

#include "partlib/ui/parts_graph.h"

namespace zb {

class PartsSetupProDlg;

class PartsGraphOne : public PartsGraph {
  Q_OBJECT

 public:
  PartsGraphOne(QWidget& box, PartsSetupProDlg& dialog);

  // The plot area in pixels; the window takes the size of its pane.
  void SetPaneSize(IntPoint plot);
  IntPoint PlotSize() { return Core().PlotSize(); }
  // Computes graph `graph` (negative: graph 0) and shows it; false when it
  // could not be computed (what was shown stays).
  bool ShowGraph(int graph);
  GraphWindow* Pane() const { return pane_; }
  // The pane's size, or none while no graph was computed.
  QSize PaneSize() const;
  // The designator shown in the pane, and its background (the sheet's).
  void SetPartLabel(const std::string& cp932);
  void SetBackground(GraphColor color);
  GraphColor Background() const { return colors_.background; }
  // Draws the pane at `origin` of `painter` in the colours of `type`.
  void DrawInto(QPainter& painter, GraphPaintType type, bool grey, QPoint origin);

 private:
  QPointer<GraphWindow> pane_;
  std::string label_;
  GraphColors colors_;
};

}  // namespace zb
