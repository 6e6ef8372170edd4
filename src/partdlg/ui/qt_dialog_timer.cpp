/*
 * Wraps a QTimer so that each timeout calls the stored expiry callback, and reports every start as
 * successful.
 */
#include "partdlg/ui/qt_dialog_timer.h"

namespace zb {

QtDialogTimer::QtDialogTimer(std::function<void()> on_expiry) : on_expiry_(std::move(on_expiry)) {
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { on_expiry_(); });
}

bool QtDialogTimer::Start(int milliseconds) {
  timer_.start(milliseconds);
  return true;
}

}  // namespace zb
