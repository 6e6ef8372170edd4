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

QMargins OwnFrame(const QWidget& window) {
  const QRect f = window.frameGeometry();
  const QRect g = window.geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

bool Framed(const QWidget& window) { return !OwnFrame(window).isNull(); }

// A hidden window that has its native window already takes a position for
// its client area until it is framed; one that has none yet takes it for
// its frame.
QPoint ClientShift(const QWidget& window) {
  if (Framed(window) || !window.testAttribute(Qt::WA_WState_Created)) return {};
  const QMargins m = FrameMargins(window);
  return {m.left(), m.top()};
}

// The window's outer rectangle, with the frame it will get when it has none
// yet.
QRect OuterRect(const QWidget& window) {
  if (Framed(window)) return window.frameGeometry();
  return QRect(window.pos() - ClientShift(window), window.size().grownBy(FrameMargins(window)));
}

QScreen* ScreenOf(const QWidget& window, const QRect& outer) {
  QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (!screen) screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen;
}

// Gives `window` the outer rectangle `kept`, from `outer`.
void MoveOuter(QWidget& window, const QRect& outer, const IntRect& kept) {
  if (kept.Width() < outer.width() || kept.Height() < outer.height()) {
    // The caption and borders stay as they are.
    window.resize(window.width() - (outer.width() - kept.Width()),
                  window.height() - (outer.height() - kept.Height()));
  }
  if (kept.left != outer.left() || kept.top != outer.top()) {
    window.move(QPoint(kept.left, kept.top) + ClientShift(window));
  }
}

void KeepOnItsScreen(QWidget& window) {
  const QRect outer = OuterRect(window);
  QScreen* screen = ScreenOf(window, outer);
  if (!screen) return;
  MoveOuter(window, outer, KeepOnScreen(ToIntRect(outer), ToIntRect(screen->availableGeometry())));
}

// A window placed while hidden has no frame yet, and the window systems
// differ in where they put the frame of a position given then: around it,
// or with its corner there. Once the window is shown and framed (under a
// window manager a moment after it has appeared), its frame goes where it
// was placed, unless it has been moved since, and it is kept on the screen
// again.
constexpr const char* kKeeperName = "zb_keep_on_screen_when_shown";
// Without a window manager no frame comes.
constexpr int kFrameWaitMilliseconds = 2000;

class KeepWhenShown : public QObject {
 public:
  // The keeper of the hidden `window`, made when it has none.
  static KeepWhenShown& Of(QWidget& window) {
    auto* k = window.findChild<KeepWhenShown*>(QString::fromLatin1(kKeeperName),
                                               Qt::FindDirectChildrenOnly);
    return k ? *k : *new KeepWhenShown(window);
  }

  // The window's frame is meant to be at `outer`; it reads its position as
  // `pos` now.
  void Intend(QPoint outer, QPoint pos) {
    outer_ = outer;
    pos_ = pos;
    intended_ = true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show && !waiting_) {
      // Moved by someone else since it was placed: that place counts.
      if (window_.pos() != pos_) intended_ = false;
      if (Framed(window_)) {
        Settle(true);
      } else {
        KeepOnItsScreen(window_);
        waiting_ = true;
        QTimer::singleShot(kFrameWaitMilliseconds, this, [this] { Settle(false); });
      }
    } else if (waiting_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
               Framed(window_)) {
      Settle(true);
    }
    return false;
  }

 private:
  explicit KeepWhenShown(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(QString::fromLatin1(kKeeperName));
    window.installEventFilter(this);
  }

  // Unframed, the window stands where it was placed, or where the user has
  // put it since.
  void Settle(bool framed) {
    if (done_) return;
    done_ = true;
    window_.removeEventFilter(this);
    if (framed && intended_ && window_.frameGeometry().topLeft() != outer_) {
      window_.move(outer_);
    }
    KeepOnItsScreen(window_);
    QTimer::singleShot(0, &window_, [w = &window_] { KeepOnItsScreen(*w); });
    // Unnamed at once, so that a window placed again while hidden gets a
    // new keeper.
    setObjectName(QString());
    deleteLater();
  }

  QWidget& window_;
  QPoint outer_;
  QPoint pos_;
  bool intended_ = false;
  bool waiting_ = false;
  bool done_ = false;
};

// Places the window's frame at `kept`, from `outer`; a hidden window is
// placed again once it is framed.
void PlaceOuter(QWidget& window, const QRect& outer, const IntRect& kept) {
  MoveOuter(window, outer, kept);
  // A window nobody has placed is left to the window manager's placing.
  if (!window.isVisible() && window.testAttribute(Qt::WA_Moved)) {
    KeepWhenShown::Of(window).Intend({kept.left, kept.top}, window.pos());
  }
}

}  // namespace

QMargins FrameMargins(const QWidget& window) {
  if (Framed(window)) return OwnFrame(window);
  const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (owner && owner != &window && Framed(*owner)) return OwnFrame(*owner);
  return {};
}

void MoveOntoScreen(QWidget& window) {
  if (!window.isWindow()) return;
  const QRect outer = OuterRect(window);
  QScreen* screen = ScreenOf(window, outer);
  if (!screen) return;
  PlaceOuter(window, outer, KeepOnScreen(ToIntRect(outer), ToIntRect(screen->availableGeometry())));
}

void MoveBesideOwner(QWidget& window, const QWidget& owner, QPoint wanted, const QRect& buttons) {
  if (!window.isWindow()) return;
  const QRect outer = OuterRect(window);
  const QRect owner_outer = owner.frameGeometry();
  QScreen* screen = ScreenOf(owner, owner_outer);
  if (!screen) return;
  const IntRect placed =
      PlaceBeside(ToIntRect(owner_outer), ToIntRect(buttons), {wanted.x(), wanted.y()},
                  {outer.width(), outer.height()}, ToIntRect(screen->availableGeometry()));
  PlaceOuter(window, outer, placed);
}

}  // namespace zb
