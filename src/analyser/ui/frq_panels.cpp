#include "analyser/ui/frq_panels.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "analyser/ui/frq_win.h"
#include "common/ui/on_screen.h"
#include "schematic/ui/operate_set_dlg.h"

namespace zb {

namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

FrqPanelWin::FrqPanelWin(TFrqWin* owner, FrqPanel kind)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      owner_(owner),
      kind_(kind),
      scale_(owner->PanelScaleTenths() * 0.1) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  Layout(2);
  // A stored place beside the owner, or the default one.
  const QRect frame = owner->frameGeometry();
  const IntPoint stored = StoredPosition();
  IntPoint at;
  if (stored.x != 0) {
    at = {frame.x() + (stored.x < 0 ? stored.x + 1 : stored.x),
          frame.y() + (stored.y < 0 ? stored.y + 1 : stored.y)};
  } else {
    at = FrqDefaultPanelPosition(
        kind, {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1});
  }
  move(at.x, at.y);
  Layout(7);
  MoveOntoScreen(*this);
  owner_->Panels().panel_order.BringToFront(static_cast<InstrumentPanel*>(this));
}

FrqPanelWin::~FrqPanelWin() {
  owner_->Panels().panel_order.Remove(static_cast<InstrumentPanel*>(this));
}

IntPoint& FrqPanelWin::StoredPosition() {
  return kind_ == FrqPanel::kCheck ? owner_->StoredCheckPosition()
                                   : owner_->StoredOperatePosition();
}

void FrqPanelWin::StorePosition() {
  const QRect frame = owner_->frameGeometry();
  // 0 means none: a value of 0 or below is kept one lower.
  auto keep = [](int v) { return v <= 0 ? v - 1 : v; };
  StoredPosition() = {keep(x() - frame.x()), keep(y() - frame.y())};
}

void FrqPanelWin::Layout(int flags) {
  if (flags & 1) {
    owner_->BeginPanelScale(scale_);
    origin_ = FrqPanelViewOrigin(kind_, owner_->Layout().Origin, scale_);
    owner_->EndPanelScale();
  }
  if (flags & 2) {
    const IntPoint size = FrqPanelClientSize(kind_, scale_);
    resize(size.x, size.y);
  }
  if (flags & 4) update();
}

QImage FrqPanelWin::Render() {
  QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  owner_->BeginPanelScale(scale_);
  origin_ = FrqPanelViewOrigin(kind_, owner_->Layout().Origin, scale_);
  image.fill(QColor(Qt::lightGray));
  {
    QPainter p(&image);
    PaintElements(p);
  }
  owner_->EndPanelScale();
  return image;
}

void FrqPanelWin::PaintElements(QPainter& p) {
  p.save();
  p.translate(-origin_.x, -origin_.y);
  owner_->DrawPanel(p, kind_ == FrqPanel::kCheck ? 8 : 4);
  p.restore();
  if (kind_ != FrqPanel::kOperate) return;
  // The captions over the sweep and the scale groups.
  const int y = Round(34 * scale_);
  const int x = Round(14 * scale_);
  owner_->DrawPanelCaption(p, {x, y}, QStringLiteral("X :"));
  owner_->DrawPanelCaption(p, {x + Round(37 * scale_), y}, QStringLiteral("Y :"));
}

void FrqPanelWin::DrawForPrint(QPainter& painter, int ratio, int e) {
  const QRect ow = owner_->frameGeometry(), pw = frameGeometry();
  const PanelPrintPlace place = PlacePanelForPrint(
      {ow.left(), ow.top(), ow.right() + 1, ow.bottom() + 1}, {owner_->width(), owner_->height()},
      {pw.left(), pw.top(), pw.right() + 1, pw.bottom() + 1}, {width(), height()}, ratio, e);
  const int right = place.size.x, bottom = place.size.y;
  painter.save();
  painter.translate(place.offset.x, place.offset.y);
  // The panel's bevelled outline in black around its face colour.
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(QColor(Qt::lightGray));
  painter.drawPolygon(
      QPolygon({QPoint(2, -2), QPoint(-2, 2), QPoint(-2, bottom - 3), QPoint(2, bottom + 1),
                QPoint(right - 3, bottom + 1), QPoint(right + 1, bottom - 3), QPoint(right + 1, 2),
                QPoint(right - 3, -2), QPoint(2, -2)}));
  painter.setClipRect(0, 0, right, bottom, Qt::IntersectClip);
  owner_->BeginPanelScale(scale_);
  origin_ = FrqPanelViewOrigin(kind_, owner_->Layout().Origin, scale_);
  PaintElements(painter);
  owner_->EndPanelScale();
  painter.restore();
}

void FrqPanelWin::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.drawImage(0, 0, Render());
}

void FrqPanelWin::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The panel size dialog: a new scale goes to both panels and the owner.
    double scale = scale_;
    OperateSetDlg dialog(this, scale);
    if (dialog.exec() == QDialog::Accepted && scale != scale_) {
      owner_->SetPanelScale(scale, 7);
      owner_->SetPanelScaleTenths(static_cast<int>(std::lround(scale * 10)));
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  QPainter none;
  owner_->BeginPanelScale(scale_);
  origin_ = FrqPanelViewOrigin(kind_, owner_->Layout().Origin, scale_);
  QPoint at = ToOwner(event->position().toPoint());
  owner_->PanelMouseDown(none, at);
  owner_->EndPanelScale();
}

void FrqPanelWin::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void FrqPanelWin::mouseMoveEvent(QMouseEvent* event) {
  QPainter none;
  owner_->BeginPanelScale(scale_);
  origin_ = FrqPanelViewOrigin(kind_, owner_->Layout().Origin, scale_);
  QPoint at = ToOwner(event->position().toPoint());
  owner_->PanelMouseMove(none, at);
  owner_->EndPanelScale();
}

void FrqPanelWin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  QPainter none;
  owner_->BeginPanelScale(scale_);
  origin_ = FrqPanelViewOrigin(kind_, owner_->Layout().Origin, scale_);
  QPoint at = ToOwner(event->position().toPoint());
  owner_->PanelMouseUp(none, at);
  owner_->EndPanelScale();
}

void FrqPanelWin::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  StorePosition();
}

void FrqPanelWin::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  owner_->Panels().panel_order.BringToFront(static_cast<InstrumentPanel*>(this));
}

void FrqPanelWin::closeEvent(QCloseEvent* event) {
  StorePosition();
  event->accept();
  // Closing either panel closes both, once this event is done.
  TFrqWin* owner = owner_;
  QTimer::singleShot(0, owner, [owner] { owner->ClosePanels(); });
}

}  // namespace zb
