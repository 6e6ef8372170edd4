#include "schematic/ui/base_zolvery_window.h"

#include <QHideEvent>
#include <QMoveEvent>
#include <QShowEvent>

namespace zb {

TBaseZolveryWindow::TBaseZolveryWindow(QWidget* parent, InstrumentHost* host, const QString& title,
                                       int window_id)
    : QWidget(parent), host_(host), window_id_(window_id) {
  setWindowTitle(title);
  // Created hidden; the derived windows show themselves.
  hide();
  if (host_) host_->AttachSteppedWindow(this);
}

TBaseZolveryWindow::~TBaseZolveryWindow() {
  // A window that goes is never stepped again, even by a walk in progress.
  if (host_) host_->DetachSteppedWindow(this);
  panels_.operate_panel = nullptr;
  panels_.check_panel = nullptr;
  panels_.set_aside_operate = nullptr;
  panels_.set_aside_check = nullptr;
}

void TBaseZolveryWindow::Step() {
  if (!host_ || !panels_.TakeColorSerial(host_->ColorSerial())) return;
  TakeDrawingObjects();
  update();
  panels_.RefreshPanels();
}

void TBaseZolveryWindow::DrawPanelsInto(
    QPainter& painter, int ratio,
    const std::function<void(QPainter&, InstrumentPanel&, int, int)>& draw) {
  panels_.DrawPanelsInto(ratio, [&](InstrumentPanel& panel, int r, int e) {
    if (draw) draw(painter, panel, r, e);
  });
}

void TBaseZolveryWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  const QPoint from = event->oldPos(), to = event->pos();
  panels_.WindowMoved({from.x(), from.y()}, {to.x(), to.y()}, isMinimized() || isMaximized());
}

void TBaseZolveryWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A show the window system makes (the parent restored) counts as the
  // parent being opened; panels follow both.
  panels_.WindowShown(true, event->spontaneous() ? kShowStatusParentOpening : kShowStatusDirect);
}

void TBaseZolveryWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hidden because the parent was minimised: the panels stay.
  if (!event->spontaneous()) panels_.WindowShown(false, kShowStatusDirect);
}

}  // namespace zb
