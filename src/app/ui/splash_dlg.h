#pragma once
// The start-up picture: a borderless window that closes itself after 1500 ms.
// Start-up does not wait for it.
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <filesystem>

namespace zb {

class TSplashDlg : public QDialog {
  Q_OBJECT

 public:
  TSplashDlg(QWidget* parent, const std::filesystem::path& picture_file);

  // Centres the window at the picture's size without activating it and
  // starts the closing timer.
  void SetupWindow();
  bool HasPicture() const { return !picture_.isNull(); }
  bool TimerActive() const { return timer_.isActive(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QTimer timer_;
};

}  // namespace zb
