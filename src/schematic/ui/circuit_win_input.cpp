// The schematic window's mouse and key events handed to the editing, with
// client points, the Windows key numbers and the Ctrl and Shift bits.
#include <QKeyEvent>
#include <QMouseEvent>

#include "schematic/ui/circuit_win.h"

namespace zb {

namespace {

// Only Ctrl and Shift are passed on; Alt and Meta are dropped.
int ModifierBits(Qt::KeyboardModifiers m) {
  int bits = 0;
  if (m & Qt::ControlModifier) bits |= kModifierCtrl;
  if (m & Qt::ShiftModifier) bits |= kModifierShift;
  return bits;
}

IntPoint ClientPoint(const QMouseEvent* event) {
  // toPoint rounds the event's fractional position to whole pixels.
  const QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}

// The key numbers the editing knows; 0 for the others.
int VirtualKey(int key) {
  switch (key) {
    // The main Return key and the keypad Enter both map to kKeyEnter.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyEnter;
    case Qt::Key_Shift:
      return kKeyShift;
    case Qt::Key_Control:
      return kKeyControl;
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_PageUp:
      return kKeyPageUp;
    case Qt::Key_PageDown:
      return kKeyPageDown;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    case Qt::Key_Delete:
      return kKeyDelete;
    case Qt::Key_M:
      return kKeyM;
    case Qt::Key_R:
      return kKeyR;
    default:
      return 0;
  }
}

}  // namespace

// Mouse presses go to the editing; only the left and right buttons are passed on, and every press
// ends with SyncMousePoint.
void TCircuitWin::mousePressEvent(QMouseEvent* event) {
  const int modifiers = ModifierBits(event->modifiers());
  if (event->button() == Qt::LeftButton) {
    edit_->EvLButtonDown(ClientPoint(event), modifiers);
  } else if (event->button() == Qt::RightButton) {
    // The right-click point is stored before the editing runs, so a context menu it opens can be
    // placed at the click.
    context_point_ = event->position().toPoint();
    edit_->EvRButtonDown(ClientPoint(event), modifiers);
  }
  SyncMousePoint();
}

void TCircuitWin::mouseMoveEvent(QMouseEvent* event) {
  edit_->EvMouseMove(ClientPoint(event), ModifierBits(event->modifiers()),
                     (event->buttons() & Qt::LeftButton) != 0);
  SyncMousePoint();
}

void TCircuitWin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  edit_->EvLButtonUp(ClientPoint(event), ModifierBits(event->modifiers()));
  SyncMousePoint();
}

void TCircuitWin::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  edit_->EvLButtonDblClk(ClientPoint(event), ModifierBits(event->modifiers()));
  SyncMousePoint();
}

void TCircuitWin::keyPressEvent(QKeyEvent* event) {
  const int key = VirtualKey(event->key());
  const int modifiers = ModifierBits(event->modifiers());
  if (key != 0) {
    // An auto-repeated key counts as a repeat count above one.
    edit_->EvKeyDown(key, event->isAutoRepeat() ? 2 : 1, modifiers);
  }
  const QString text = event->text();
  // Keys with no mapping can still arrive as text. For example, Shift+A gives key 0 and the text
  // "A", so only EvChar('A') is called. Ctrl combinations and text that starts with a
  // non-printable character send no characters.
  if (!text.isEmpty() && !(modifiers & kModifierCtrl) && text.at(0).isPrint()) {
    for (char32_t ch : text.toUcs4()) edit_->EvChar(ch);
  }
  // The event is always accepted, so keys never pass on to the parent widget.
  event->accept();
}

void TCircuitWin::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are dropped, so EvKeyUp comes once, on the real release. Unlike key
  // presses, unmapped keys are passed as 0.
  if (event->isAutoRepeat()) return;
  const int key = VirtualKey(event->key());
  edit_->EvKeyUp(key, ModifierBits(event->modifiers()));
  event->accept();
}

}  // namespace zb
