#include "app/ui/cir_dec_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "app/command_ids.h"
#include "app/tool_cursors.h"
#include "app/ui/about_dlg.h"
#include "app/zolvery_app.h"
#include "platform/ui/key_state.h"

namespace zb {
namespace {

// The program's tool cursors drawn with the nearest standard shapes.
Qt::CursorShape CursorShapeOf(int cursor_id) {
  switch (cursor_id) {
    case 24001:  // junction
    case 24005:  // oscilloscope probe
    case 24007:  // analyser probe
    case 24014:  // wire
      return Qt::CrossCursor;
    case 24002:  // delete
      return Qt::ForbiddenCursor;
    case 24003:  // move
      return Qt::SizeAllCursor;
    case 24004:  // settings
      return Qt::WhatsThisCursor;
    case 24006:  // part cursor of the arrow tool
      return Qt::UpArrowCursor;
    case 24008:
    case 24009:
    case 24013:
    case 24012:
      return Qt::PointingHandCursor;
    case 24010:  // knob
      return Qt::OpenHandCursor;
    case 24015:  // step up
      return Qt::SizeVerCursor;
    case 24016:  // step down
      return Qt::SizeVerCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

TCirDecFrame::TCirDecFrame(SchematicClient* client, const WindowMetrics& metrics)
    : client_(client), metrics_(metrics) {
  setObjectName(QString::fromLatin1(kFrameClassName));
  setCentralWidget(client_->Widget());
}

TCirDecFrame::~TCirDecFrame() { qApp->removeEventFilter(this); }

IntRect TCirDecFrame::OuterFromClient(const QRect& client, const WindowMetrics& m) {
  // 64-bit sums: a rectangle near the ends of the range must not wrap.
  auto device = [&m](long long logical) {
    return ToDevicePixels(static_cast<int>(std::clamp<long long>(logical, INT_MIN, INT_MAX)), m);
  };
  const IntRect c{device(client.left()), device(client.top()),
                  device(static_cast<long long>(client.left()) + client.width()),
                  device(static_cast<long long>(client.top()) + client.height())};
  return {c.left - m.FrameBorderWidth(), c.top - m.CaptionHeight() - m.FrameBorderHeight(),
          c.right + m.FrameBorderWidth(), c.bottom + m.FrameBorderHeight()};
}

QRect TCirDecFrame::ClientFromOuter(const IntRect& outer, const WindowMetrics& m) {
  // The outer rectangle is stored: 64-bit sums, and sizes kept within int.
  auto logical = [&m](long long device) -> long long {
    return ToLogicalPixels(static_cast<int>(std::clamp<long long>(device, INT_MIN, INT_MAX)), m);
  };
  const long long left = logical(static_cast<long long>(outer.left) + m.FrameBorderWidth());
  const long long top =
      logical(static_cast<long long>(outer.top) + m.CaptionHeight() + m.FrameBorderHeight());
  const long long right = logical(static_cast<long long>(outer.right) - m.FrameBorderWidth());
  const long long bottom = logical(static_cast<long long>(outer.bottom) - m.FrameBorderHeight());
  auto size = [](long long extent) {
    return static_cast<int>(std::clamp<long long>(extent, 1, INT_MAX));
  };
  return {static_cast<int>(left), static_cast<int>(top), size(right - left), size(bottom - top)};
}

void TCirDecFrame::ApplyOuterRect(const IntRect& outer) {
  applied_outer_ = outer;
  applied_client_ = ClientFromOuter(outer, metrics_);
  setGeometry(applied_client_);
}

void TCirDecFrame::CreateMainWindow(const IntRect& frame_rect) {
  setWindowTitle(QString::fromLatin1(kAppName));
  ApplyOuterRect(frame_rect);
  QStatusBar* bar = new QStatusBar(this);
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(14);
  bar->setFont(font);
  caps_ = new QLabel(QStringLiteral("CAPS"), bar);
  caps_->setFrameShape(QFrame::Panel);
  caps_->setFrameShadow(QFrame::Sunken);
  bar->addPermanentWidget(caps_);
  setStatusBar(bar);
  caps_on_ = false;
  SyncCapsIndicator();
  // The Caps Lock indicator follows the key wherever the focus is.
  qApp->installEventFilter(this);
}

void TCirDecFrame::SetupFrameWindow() {
  client_->SetupWindow();
  if (app_) {
    splash_ = new TSplashDlg(this, app_->Folders().program_data / kSplashPictureName);
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    connect(splash_, &QObject::destroyed, this, [this] { splash_ = nullptr; });
    splash_->SetupWindow();
    if (splash_->HasPicture()) splash_->show();
  }
}

WindowPlacement TCirDecFrame::GetFramePlacement() const {
  WindowPlacement p;
  const QRect normal = (isMaximized() || isMinimized()) && normalGeometry().isValid()
                           ? normalGeometry()
                           : geometry();
  // Unmoved, the frame gives back the rectangle it was given: converting to
  // window-system units and back may round under a display scale factor.
  p.normal = normal == applied_client_ ? applied_outer_ : OuterFromClient(normal, metrics_);
  p.min_position = min_position_;
  p.max_position = max_position_;
  if (isMinimized()) {
    p.show_cmd = kShowMinimized;
    p.flags = (windowState() & Qt::WindowMaximized) ? kPlacementRestoreToMaximized : 0;
  } else {
    p.show_cmd = isMaximized() ? kShowMaximized : kShowNormal;
  }
  return p;
}

void TCirDecFrame::SetFramePlacement(const WindowPlacement& placement) {
  min_position_ = placement.min_position;
  max_position_ = placement.max_position;
  ApplyOuterRect(placement.normal);
  if (isVisible() && placement.show_cmd == kShowMaximized) showMaximized();
}

void TCirDecFrame::ShowFrame(int show_cmd) {
  if (show_cmd == kShowMaximized) {
    showMaximized();
  } else if (show_cmd == kShowMinimized) {
    showMinimized();
  } else {
    show();
  }
  raise();
  activateWindow();
  // The splash belongs to the frame and stays above it until it closes.
  if (splash_) splash_->raise();
}

void TCirDecFrame::SetTitle(const std::string& utf8_title) {
  setWindowTitle(QString::fromStdString(utf8_title));
}

void TCirDecFrame::ApplySettings(const AppSettings& settings) {
  client_->ApplySettings(settings);
  const int id = PartCursorId(settings.cursor_flag);
  client_->SetDefaultCursor(QCursor(CursorShapeOf(id)));
}

void TCirDecFrame::ColorsChanged() {
  if (app_) client_->ColorsChanged(app_->Palette());
}

std::optional<QCursor> TCirDecFrame::GetToolCursor(int tool_code) const {
  const int id = ToolCursorId(tool_code, app_ ? app_->Settings().cursor_flag : 1);
  if (id == kCursorNone) return std::nullopt;
  return QCursor(CursorShapeOf(id));
}

void TCirDecFrame::ApplyGrid() {
  if (app_) client_->SetGrid(app_->Settings().stored_fine, app_->Settings().stored_coarse);
}

void TCirDecFrame::CmAbout() {
  if (!app_) return;
  PauseInstruments();
  TZBAboutDlg about(this, app_->Folders().program_data / kAboutPictureName);
  about.exec();
  ResumeInstruments();
}

void TCirDecFrame::closeEvent(QCloseEvent* event) {
  if (app_ && !app_->CanClose()) {
    event->ignore();
    return;
  }
  event->accept();
  QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

void TCirDecFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) client_->SetMinimized(isMinimized());
  // The key may have been pressed while another program had the keyboard.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) SyncCapsIndicator();
}

void TCirDecFrame::SyncCapsIndicator() {
  if (!caps_) return;
  if (const std::optional<bool> on = platform::CapsLockOn()) caps_on_ = *on;
  caps_->setEnabled(caps_on_);
}

bool TCirDecFrame::eventFilter(QObject* watched, QEvent* event) {
  if (caps_ && qobject_cast<QWindow*>(watched) && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock &&
      !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
    caps_on_ = !caps_on_;
    caps_->setEnabled(caps_on_);
  }
  return QMainWindow::eventFilter(watched, event);
}

namespace {

// The frame opens on the primary screen; without one (no windowing system)
// the sizes of a small screen stand in.
const QScreen* PrimaryScreen() { return QGuiApplication::primaryScreen(); }

}  // namespace

int QtWindowMetrics::ScreenWidth() const {
  const QScreen* s = PrimaryScreen();
  return s ? ToDevicePixels(s->geometry().width(), *this) : 1024;
}

int QtWindowMetrics::ScreenHeight() const {
  const QScreen* s = PrimaryScreen();
  return s ? ToDevicePixels(s->geometry().height(), *this) : 768;
}

int QtWindowMetrics::WorkAreaHeight() const {
  const QScreen* s = PrimaryScreen();
  return s ? ToDevicePixels(s->availableGeometry().height(), *this) : ScreenHeight();
}

double QtWindowMetrics::DevicePixelRatio() const {
  const QScreen* s = PrimaryScreen();
  return s ? s->devicePixelRatio() : 1.0;
}

}  // namespace zb
