#pragma once
// One pane of a characteristic-graph window (GraphWindow): a child window
// that shows its pane's plan, and draws the same plan into another device
// for printing or the clipboard picture.
#include <QWidget>

#include "partlib/graph_pane.h"

namespace zb {

class GraphWindow : public QWidget {
  Q_OBJECT

 public:
  // `pane` stays owned by the graph window's rules.
  GraphWindow(QWidget* parent, GraphPaneCore& pane);

  // The pane got new data: its place and size follow the record.
  void DataChanged();
  void HighlightOn();
  void HighlightOff();
  // Paints the pane at `origin` of `painter` in the colours of `type`;
  // `grey` is the black-and-white option of that type.
  void SetType(QPainter& painter, GraphPaintType type, bool grey, QPoint origin = {});
  int GetWidth() const { return pane_.Width(); }
  int GetHeight() const { return pane_.Height(); }
  GraphPaneCore& Pane() { return pane_; }
  void SetColors(const GraphColors& colors) { colors_ = colors; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GraphPaneCore& pane_;
  GraphColors colors_;
};

}  // namespace zb
