/*
 * Binds the two floating panels to their TTrnWin. Each panel draws its part of the owner's face,
 * takes that area's origin from the owner's layout, and keeps its position and the shared size
 * factor in the owner's state. Closing either panel closes both through the owner. Drawing checks
 * Owner() first, so a panel whose owner has been forgotten draws nothing of it.
 */
#include "scope/ui/trn_panels.h"

#include <QPainter>

#include "scope/ui/trn_win.h"

namespace zb {

// --- Check panel.

TrnCheckWin::TrnCheckWin(TTrnWin* owner, const QString& caption)
    : OperateWin(owner, caption, PanelKind::kCheck, owner->State().PanelSizeFactor,
                 owner->FaceZoom()),
      trn_(owner) {
  Layout(2);
}

void TrnCheckWin::Layout(int flags) { OperateWin::Layout(flags); }

// Asks the owner for panel parts 8, then for the source progress with force 0; the owner is
// reached only while it is still known.
void TrnCheckWin::PaintOwnerArea(QPainter& painter) {
  if (!Owner()) return;
  trn_->DrawPanel(painter, 8);
  trn_->DrawSourceProgress(painter, 0);
}

IntPoint TrnCheckWin::OwnerAreaOrigin() const { return trn_->Layout().MeasureOrigin; }

IntPoint& TrnCheckWin::StoredRelativePosition() { return trn_->State().CheckPanelPos; }

void TrnCheckWin::SetOwnerSizeFactor(double tenths) { trn_->State().PanelSizeFactor = tenths; }

void TrnCheckWin::ClosePair() { trn_->ClosePanels(); }

// --- Operate panel.

TrnOperateWin::TrnOperateWin(TTrnWin* owner, const QString& caption)
    : OperateWin(owner, caption, PanelKind::kOperate, owner->State().PanelSizeFactor,
                 owner->FaceZoom()),
      trn_(owner) {
  Layout(2);
}

void TrnOperateWin::Layout(int flags) {
  // Only bit 1 rebuilds the five button positions at the panel's scale. The constructor's
  // Layout(2) leaves them zero, and OpenPanels' Layout(7) fills them.
  if (flags & 1) buttons_ = OperatePanelButtons(PanelScale());
  OperateWin::Layout(flags);
}

void TrnOperateWin::BeginOwnerDraw(QPainter& painter) {
  OperateWin::BeginOwnerDraw(painter);
  // Runs after the base has begun the draw, so the owner's face layout receives the buttons
  // computed at this panel's scale.
  if (Owner()) SetPanelValues(trn_->Face().Layout(), buttons_);
}

void TrnOperateWin::PaintOwnerArea(QPainter& painter) {
  if (Owner()) trn_->DrawPanel(painter, 4);
}

IntPoint TrnOperateWin::OwnerAreaOrigin() const { return trn_->Layout().ControlOrigin; }

IntPoint& TrnOperateWin::StoredRelativePosition() { return trn_->State().OperatePanelPos; }

void TrnOperateWin::SetOwnerSizeFactor(double tenths) { trn_->State().PanelSizeFactor = tenths; }

void TrnOperateWin::ClosePair() { trn_->ClosePanels(); }

}  // namespace zb
