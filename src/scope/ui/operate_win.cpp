/*
 * A floating tool window that shows one area of its owner's face. For each paint or forwarded
 * click, the owner is switched to panel mode 0 and the panel's scale. Its painters then draw into
 * a cached image through a painter shifted by the area offset, and afterwards the owner's mode and
 * zoom are put back. Invalidation drops the cached image at once, except while a click is being
 * forwarded, when the drop waits until that click's painter has ended. The panel's position is
 * stored relative to the owner on every move and on close.
 */
#include "scope/ui/operate_win.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScreen>

#include "common/ui/on_screen.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/instrument_face_drawing.h"
#include "schematic/ui/operate_set_dlg.h"

namespace zb {

namespace {

// Red sits in the lowest byte, green in the next and blue in the third.
QColor ToQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

OperateWin::OperateWin(TBaseZolveryWindow* owner, const QString& caption, PanelKind kind,
                       double size_factor, double owner_zoom)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner),
      kind_(kind),
      scale_(size_factor * 0.1),
      owner_zoom_(owner_zoom) {
  setWindowTitle(caption);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // Construction puts the new panel on top of the owner's stacking order; the destructor removes
  // it again.
  if (owner_) owner_->Panels().panel_order.BringToFront(static_cast<InstrumentPanel*>(this));
  UpdateBackground();
}

OperateWin::~OperateWin() {
  if (owner_) owner_->Panels().panel_order.Remove(static_cast<InstrumentPanel*>(this));
}

void OperateWin::Layout(int flags) {
  const double a = scale_;
  if (flags & 1) {
    const IntPoint shift = PanelAreaShift(kind_, a);
    IntPoint origin{};
    if (owner_) {
      // The owner is switched to the panel's scale only to read where the area lies at that scale,
      // then put back to the zoom it had.
      const double previous = owner_->SetZoom(a, false, true);
      origin = OwnerAreaOrigin();
      owner_->SetZoom(previous, false, true);
    }
    area_offset_ = {origin.x + shift.x, origin.y + shift.y};
  }
  if (flags & 2) {
    // The window system adds its own frame and small caption around the
    // area the panel shows.
    const IntPoint client = PanelClientSize(kind_, a);
    // Each dimension is kept at one pixel at least.
    size_ = {std::max(1, client.x), std::max(1, client.y)};
  }
  if (flags & 4) {
    resize(size_.x, size_.y);
    InvalidatePanel();
  }
}

bool OperateWin::SyncOwnerScale(double current) {
  // Nothing is done without an owner, when the two scales agree, or when the owner is already at
  // its own zoom.
  if (!owner_ || owner_zoom_ == scale_ || owner_zoom_ == current) return false;
  owner_->SetZoom(owner_zoom_, false, true);
  return true;
}

bool OperateWin::ApplyScaleToOwner(double current) {
  if (!owner_ || owner_zoom_ == scale_ || scale_ == current) return false;
  owner_->SetZoom(scale_, false, true);
  return true;
}

void OperateWin::BeginOwnerDraw(QPainter& painter) {
  // This save is matched by the restore in EndOwnerDraw, which runs even when there is no owner.
  painter.save();
  painter.translate(-area_offset_.x, -area_offset_.y);
  if (!owner_) return;
  saved_panel_mode_ = owner_->GetPanelMode();
  owner_->SetPanelMode(0);
  owner_->SetZoom(scale_, false, true);
}

void OperateWin::EndOwnerDraw(QPainter& painter) {
  if (owner_) {
    owner_->SetPanelMode(saved_panel_mode_);
    saved_panel_mode_ = 0;
    // The owner returns to the zoom last recorded through SetOwnerZoom, which need not be the one
    // it had before BeginOwnerDraw.
    owner_->SetZoom(owner_zoom_, false, true);
  }
  painter.restore();
}

void OperateWin::UpdateBackground() {
  QColor background(64, 80, 80);
  if (owner_ && owner_->Schematic()) {
    background = ToQColor(owner_->Schematic()->PaletteColor(24));
  }
  QPalette pal = palette();
  pal.setColor(QPalette::Window, background);
  setPalette(pal);
}

void OperateWin::InvalidatePanel() {
  // A forwarded click may lay the owner out anew while the press is being
  // painted into the image: it goes once that painter has ended.
  if (forwarding_) {
    stale_ = true;
  } else {
    backing_ = QImage();
  }
  update();
}

IntPoint OperateWin::PanelPosition() const { return {pos().x(), pos().y()}; }

void OperateWin::MovePanel(IntPoint top_left) { move(top_left.x, top_left.y); }

void OperateWin::ShowPanel(bool show) { setVisible(show); }

void OperateWin::PlaceBesideOwner() {
  if (!owner_) return;
  const QRect o = owner_->frameGeometry();
  const IntPoint owner_at{o.left(), o.top()};
  IntPoint at;
  if (!RestoreRelativePosition(StoredRelativePosition(), owner_at, at)) {
    at = DefaultPanelPosition(kind_, {o.left(), o.top(), o.right() + 1, o.bottom() + 1});
  }
  // Kept on the screen, the size unchanged.
  const QScreen* screen = owner_->screen() ? owner_->screen() : QGuiApplication::primaryScreen();
  // Without any screen, a 1024 by 768 area is assumed.
  const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const IntRect kept =
      ClampPanelPlacement({at.x, at.y, at.x + size_.x, at.y + size_.y}, s.width(), s.height());
  move(kept.left, kept.top);
  MoveOntoScreen(*this);
}

void OperateWin::StorePosition() {
  if (!owner_) return;
  StoredRelativePosition() =
      StoreRelativePosition(PanelPosition(), {owner_->pos().x(), owner_->pos().y()});
}

void OperateWin::RenderBacking() {
  const qreal ratio = devicePixelRatioF();
  backing_ = QImage(size() * ratio, QImage::Format_RGB32);
  backing_.setDevicePixelRatio(ratio);
  backing_.fill(palette().color(QPalette::Window));
  QPainter p(&backing_);
  BeginOwnerDraw(p);
  PaintOwnerArea(p);
  EndOwnerDraw(p);
}

void OperateWin::paintEvent(QPaintEvent* /*event*/) {
  // The image is rebuilt when it is absent, or when the widget size or device pixel ratio has
  // changed since it was painted.
  if (backing_.isNull() || backing_.size() != size() * devicePixelRatioF()) RenderBacking();
  QPainter p(this);
  p.drawImage(0, 0, backing_);
}

void OperateWin::ForwardMouse(Forward what, QPoint point) {
  TBaseZolveryWindow* owner = owner_;
  if (!owner) return;
  // The owner's press painting needs a target image, so one is rendered first.
  if (backing_.isNull()) RenderBacking();
  {
    forwarding_ = true;
    QPainter p(&backing_);
    BeginOwnerDraw(p);
    // Panel coordinates plus the area offset give the point in the owner's face.
    QPoint at(point.x() + area_offset_.x, point.y() + area_offset_.y);
    switch (what) {
      case Forward::kDown:
        owner->PanelMouseDown(p, at);
        break;
      case Forward::kMove:
        owner->PanelMouseMove(p, at);
        break;
      case Forward::kUp:
        owner->PanelMouseUp(p, at);
        break;
    }
    // The release may have closed the panels: then only the panel mode
    // goes back; the owner has laid itself out again.
    if (what == Forward::kUp && !owner->Panels().operate_panel) {
      owner->SetPanelMode(saved_panel_mode_);
      // This restore pairs with the save in BeginOwnerDraw; the zoom is left as the owner set it.
      p.restore();
    } else {
      EndOwnerDraw(p);
    }
  }
  // The painter has ended by here, so the image it painted into can now be dropped.
  forwarding_ = false;
  if (stale_) {
    stale_ = false;
    backing_ = QImage();
  }
}

void OperateWin::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (!owner_) return;
    double scale = scale_;
    OperateSetDlg dialog(this, scale);
    // The scale is a local copy the dialog may change; nothing happens on cancel or when it comes
    // back unchanged.
    if (dialog.exec() == QDialog::Accepted && scale != scale_) {
      owner_->SetPanelScale(scale, 7);
      // Back to tenths, the reverse of the constructor's size_factor x 0.1.
      SetOwnerSizeFactor(scale * 10.0);
    }
    return;
  }
  if (event->button() == Qt::LeftButton) ForwardMouse(Forward::kDown, event->position().toPoint());
}

void OperateWin::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is forwarded as another press.
  if (event->button() == Qt::LeftButton) ForwardMouse(Forward::kDown, event->position().toPoint());
}

void OperateWin::mouseMoveEvent(QMouseEvent* event) {
  ForwardMouse(Forward::kMove, event->position().toPoint());
}

void OperateWin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ForwardMouse(Forward::kUp, event->position().toPoint());
}

void OperateWin::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  StorePosition();
}

void OperateWin::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (owner_) owner_->Panels().panel_order.BringToFront(static_cast<InstrumentPanel*>(this));
}

void OperateWin::closeEvent(QCloseEvent* event) {
  StorePosition();
  // Closing either panel closes the pair; the owner takes them away.
  event->accept();
  if (owner_) ClosePair();
}

void OperateWin::DrawForPrint(QPainter& painter, int ratio, int e) {
  if (!owner_) return;
  const IntPoint kept_offset = area_offset_;
  const QRect ow = owner_->frameGeometry(), pw = frameGeometry();
  const PanelPrintPlace place = PlacePanelForPrint(
      {ow.left(), ow.top(), ow.right() + 1, ow.bottom() + 1}, {owner_->width(), owner_->height()},
      {pw.left(), pw.top(), pw.right() + 1, pw.bottom() + 1}, {width(), height()}, ratio, e);
  painter.save();
  painter.translate(place.offset.x, place.offset.y);
  const int right = place.size.x, bottom = place.size.y;
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(palette().color(QPalette::Window));
  // A chamfered outline is drawn two pixels outside the panel area; the clip then keeps the
  // owner's painting inside it.
  const QPolygon outline({QPoint(2, -2), QPoint(-2, 2), QPoint(-2, bottom - 3),
                          QPoint(2, bottom + 1), QPoint(right - 3, bottom + 1),
                          QPoint(right + 1, bottom - 3), QPoint(right + 1, 2),
                          QPoint(right - 3, -2), QPoint(2, -2)});
  painter.drawPolygon(outline);
  painter.setClipRect(0, 0, right, bottom, Qt::IntersectClip);
  BeginOwnerDraw(painter);
  PaintOwnerArea(painter);
  EndOwnerDraw(painter);
  painter.restore();
  // The area offset in force before printing is put back.
  area_offset_ = kept_offset;
}

}  // namespace zb
