/*
 * Hosts one graph pane inside a graph box. ShowGraph asks the model core to compute a single
 * graph, creates the GraphWindow on the first success and only refreshes it afterwards, then takes
 * the pane's size. The label and colours are kept in fields, so a pane created later still
 * receives them. DrawInto paints the pane into another painter, but only while the pane exists and
 * is not hidden.
 */
#include "courseware/ui/parts_graph_one.h"

#include "partlib/ui/parts_setup_pro_dlg.h"

namespace zb {

namespace {
// "特性ｸﾞﾗﾌ"
const QString kCaption = QStringLiteral("特性ｸﾞﾗﾌ");
}  // namespace

PartsGraphOne::PartsGraphOne(QWidget& box, PartsSetupProDlg& dialog)
    : PartsGraph(&dialog, dialog.Core().Host().Library(), dialog.Core().LayoutSection(),
                 dialog.Core(), kCaption) {
  // A plain child of the box instead of the dialog's pop-up window.
  setParent(&box, Qt::Widget);
  // No auto fill, so the box beneath shows wherever the pane does not paint.
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  move(0, 0);
}

void PartsGraphOne::SetPaneSize(IntPoint plot) {
  PartsGraph::SetPaneSize(plot, true);
  const IntPoint pane = Core().PaneSize();
  // The window takes the pane size the core reports, not the plot size passed in.
  resize(pane.x, pane.y);
}

bool PartsGraphOne::ShowGraph(int graph) {
  GraphPaneCore* pane = Core().ComputeSingleGraph(graph);
  if (pane == nullptr) return false;
  pane->SetPartLabel(label_);
  // The window is made once; later graphs reuse it, so colours given through SetColors stay until
  // SetBackground replaces them.
  if (!pane_) {
    pane_ = new GraphWindow(this, *pane);
    pane_->SetColors(colors_);
  }
  pane_->DataChanged();
  resize(pane_->size());
  return true;
}

QSize PartsGraphOne::PaneSize() const {
  if (!pane_) return {};
  return {pane_->GetWidth(), pane_->GetHeight()};
}

void PartsGraphOne::SetPartLabel(const std::string& cp932) {
  label_ = cp932;
  // SinglePane is null before any graph is computed; the label is still kept for ShowGraph to
  // apply.
  if (GraphPaneCore* pane = Core().SinglePane()) pane->SetPartLabel(label_);
  if (pane_) pane_->update();
}

void PartsGraphOne::SetBackground(GraphColor color) {
  // Every colour except the background goes back to its default.
  colors_ = GraphColors{};
  colors_.background = color;
  if (pane_) {
    pane_->SetColors(colors_);
    pane_->update();
  }
}

void PartsGraphOne::DrawInto(QPainter& painter, GraphPaintType type, bool grey, QPoint origin) {
  if (pane_ && !pane_->isHidden()) pane_->SetType(painter, type, grey, origin);
}

}  // namespace zb
