#include "common/ui/on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "common/window_placement.h"

namespace zb {

namespace {

IntRect ToIntRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void KeepOnItsScreen(QWidget& window) {
  const QRect frame = window.frameGeometry();
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const IntRect kept = KeepOnScreen(ToIntRect(frame), ToIntRect(screen->availableGeometry()));
  if (kept.Width() < frame.width() || kept.Height() < frame.height()) {
    // The caption and borders stay as they are.
    window.resize(window.width() - (frame.width() - kept.Width()),
                  window.height() - (frame.height() - kept.Height()));
  }
  // A window's position is its frame's.
  if (kept.left != frame.left() || kept.top != frame.top()) window.move(kept.left, kept.top);
}

// A window placed while hidden has no frame yet: once shown, and once more
// when the window system has framed it, it is kept on the screen again.
constexpr const char* kKeeperName = "zb_keep_on_screen_when_shown";

class KeepWhenShown : public QObject {
 public:
  explicit KeepWhenShown(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(QString::fromLatin1(kKeeperName));
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      window_.removeEventFilter(this);
      KeepOnItsScreen(window_);
      QTimer::singleShot(0, &window_, [w = &window_] { KeepOnItsScreen(*w); });
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void MoveOntoScreen(QWidget& window) {
  if (!window.isWindow()) return;
  KeepOnItsScreen(window);
  if (!window.isVisible() &&
      !window.findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly)) {
    new KeepWhenShown(window);
  }
}

}  // namespace zb
