/*
 * An application-wide event filter for context help. F1 key presses and F1 shortcut overrides are
 * always consumed. An F1 press over an open menu triggers its highlighted item and closes the
 * menu. Key and pointer events are offered to ContextHelp, and its answers decide whether the
 * event is swallowed and whether the what's-this override cursor shows.
 */
#include "app/ui/context_help_filter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace zb {

// Restores the cursor if this filter still has it overridden, so Qt's override stack is left
// balanced.
ContextHelpFilter::~ContextHelpFilter() { SetHelpCursor(false); }

void ContextHelpFilter::SetHelpCursor(bool on) {
  // The flag keeps setOverrideCursor and restoreOverrideCursor in pairs, and repeated calls with
  // the same value do nothing.
  if (on == cursor_set_) return;
  cursor_set_ = on;
  if (on) {
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

bool ContextHelpFilter::MenuInit() {
  if (!help_.SwallowPointer()) return false;
  SetHelpCursor(true);
  return true;
}

bool ContextHelpFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool f1 = key->key() == Qt::Key_F1;
      if (f1 && event->type() == QEvent::KeyPress) {
        f1_down_ = true;
        // A menu open under F1: it closes on its highlighted item, whose
        // command the mode then swallows.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            menu && help_.MenuIdle(true)) {
          SetHelpCursor(true);
          if (menu->activeAction()) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // A synthetic Return triggers the highlighted action, whose command the help mode then
            // swallows.
            QCoreApplication::sendEvent(menu, &enter);
          }
          if (menu->isVisible()) menu->close();
        }
      }
      if (event->type() == QEvent::KeyPress && help_.KeyDown(f1, key->key() == Qt::Key_Escape)) {
        // A handled key that ends the mode, such as Esc, drops the cursor; while the mode lasts,
        // the cursor stays.
        if (!help_.Active()) SetHelpCursor(false);
        return true;
      }
      // Consuming F1 here, including its ShortcutOverride, keeps F1 from reaching any shortcut or
      // help handler.
      if (f1) return true;
      break;
    }
    case QEvent::KeyRelease:
      // Auto-repeat releases are ignored, so holding F1 keeps f1_down_ true until the real
      // release.
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
          !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        f1_down_ = false;
      }
      break;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
      if (help_.SwallowPointer()) {
        SetHelpCursor(true);
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zb
