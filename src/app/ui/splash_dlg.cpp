#include "app/ui/splash_dlg.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/command_ids.h"
#include "app/ui/teb_picture.h"

namespace zb {

TSplashDlg::TSplashDlg(QWidget* parent, const std::filesystem::path& picture_file)
    // Kept above: the frame is shown while the picture is still up, and a
    // window manager would otherwise put the new frame on top of it.
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(LoadTebPicture(picture_file)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { close(); });
}

void TSplashDlg::SetupWindow() {
  timer_.start(kSplashMilliseconds);
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  const int w = picture_.width(), h = picture_.height();
  setFixedSize(w, h);
  move(desktop.width() / 2 - w / 2, desktop.height() / 2 - h / 2);
}

void TSplashDlg::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(QRect(0, 0, picture_.width(), picture_.height()), picture_);
}

}  // namespace zb
