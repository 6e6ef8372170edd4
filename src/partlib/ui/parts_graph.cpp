/*
 * The graph window frame: a tool window owned by the dialog, holding a PartsGraphCore and one
 * GraphWindow child per grid position. The core decides sizes, offsets and which panes a recompute
 * touches. This class turns those decisions into widget geometry and creates a pane window the
 * first time its position is reported. It forwards repaints, printing and closing to the panes or
 * to the dialog. The pane windows are Qt children of this window and are freed with it.
 */
#include "partlib/ui/parts_graph.h"

#include <QCloseEvent>

#include "common/ui/on_screen.h"
#include "partlib/model_dialog_port.h"
#include "partlib/parts_library.h"
#include "partlib/ui/model_window_flags.h"
#include "partlib/ui/parts_setup_pro_dlg.h"

namespace zb {

PartsGraph::PartsGraph(QWidget* dialog_widget, const PartsLibrary& library, int layout_section,
                       ModelDialogPort& dialog, const QString& caption)
    : QWidget(dialog_widget, kModelDialogWindowFlags),
      dialog_widget_(dialog_widget),
      dialog_(dialog),
      core_(library.Layouts(), library.Sections(), layout_section, dialog) {
  setWindowTitle(caption);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  setPalette(p);
  const IntPoint size = core_.ClientSize();
  resize(size.x, size.y);
}

void PartsGraph::SetupWindow() {
  // A negative section index leaves the size as the constructor set it.
  if (core_.SectionIndex() >= 0) SetPaneSize(core_.PlotSize(), false);
}

void PartsGraph::SetPaneSize(IntPoint plot, bool at_origin) {
  core_.SetPlotSize(plot);
  const IntPoint size = core_.ClientSize();
  resize(size.x, size.y);
  // The window goes beside the dialog, clear of its OK/Cancel row when the owner is a
  // PartsSetupProDlg. Otherwise it is only kept on screen.
  if (!at_origin && dialog_widget_ != nullptr) {
    const QPoint at = dialog_widget_->pos() + QPoint(core_.Offset().x, core_.Offset().y);
    const auto* owner = qobject_cast<const PartsSetupProDlg*>(dialog_widget_);
    MoveBesideOwner(*this, *dialog_widget_, at, owner ? owner->ButtonsOnScreen() : QRect());
  } else {
    if (at_origin) move(0, 0);
    MoveOntoScreen(*this);
  }
}

void PartsGraph::RecomputeGraphs(int graph) {
  for (int position : core_.RecomputeGraphs(graph)) {
    // The map's subscript makes a null slot for a new position, and the slot is filled with a
    // window here.
    GraphWindow*& w = panes_[position];
    if (w == nullptr) w = new GraphWindow(this, *core_.Pane(position));
    w->DataChanged();
  }
}

void PartsGraph::InvalidateGraphs(int graph) {
  for (auto& [position, w] : panes_) {
    // Graph -1 repaints every pane. Any other number repaints only the pane whose record id is
    // that number plus kGraphIdBase.
    if (graph < 0 || w->Pane().Record().id == graph + kGraphIdBase) w->update();
  }
}

GraphWindow* PartsGraph::PaneWindow(int position) const {
  const auto it = panes_.find(position);
  return it == panes_.end() ? nullptr : it->second;
}

void PartsGraph::SetType(QPainter& painter, GraphPaintType type, bool grey) {
  for (auto& [position, w] : panes_) {
    // Each pane is drawn at its own offset in this window, so the output keeps the on-screen
    // layout. Panes that are not visible are skipped.
    if (w->isVisibleTo(this)) w->SetType(painter, type, grey, w->pos());
  }
}

void PartsGraph::closeEvent(QCloseEvent* event) {
  event->accept();
  // The close is accepted and the dialog is told, so the window is not kept open.
  dialog_.GraphWindowClosed();
}

}  // namespace zb
