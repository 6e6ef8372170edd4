#include "app/ui/cir_dec_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include "app/command_ids.h"
#include "app/tool_cursors.h"
#include "app/ui/about_dlg.h"
#include "app/zolvery_app.h"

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
  return {client.left() - m.FrameBorderWidth(),
          client.top() - m.CaptionHeight() - m.FrameBorderHeight(),
          client.left() + client.width() + m.FrameBorderWidth(),
          client.top() + client.height() + m.FrameBorderHeight()};
}

QRect TCirDecFrame::ClientFromOuter(const IntRect& outer, const WindowMetrics& m) {
  const int left = outer.left + m.FrameBorderWidth();
  const int top = outer.top + m.CaptionHeight() + m.FrameBorderHeight();
  const int width = outer.Width() - 2 * m.FrameBorderWidth();
  const int height = outer.Height() - m.CaptionHeight() - 2 * m.FrameBorderHeight();
  return {left, top, std::max(width, 1), std::max(height, 1)};
}

void TCirDecFrame::CreateMainWindow(const IntRect& frame_rect) {
  setWindowTitle(QString::fromLatin1(kAppName));
  setGeometry(ClientFromOuter(frame_rect, metrics_));
  QStatusBar* bar = new QStatusBar(this);
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(14);
  bar->setFont(font);
  caps_ = new QLabel(QStringLiteral("CAPS"), bar);
  caps_->setFrameShape(QFrame::Panel);
  caps_->setFrameShadow(QFrame::Sunken);
  caps_->setEnabled(false);
  bar->addPermanentWidget(caps_);
  setStatusBar(bar);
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
  p.normal = OuterFromClient(normal, metrics_);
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
  setGeometry(ClientFromOuter(placement.normal, metrics_));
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

int QtWindowMetrics::ScreenWidth() const {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1024;
}

int QtWindowMetrics::ScreenHeight() const {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 768;
}

}  // namespace zb
