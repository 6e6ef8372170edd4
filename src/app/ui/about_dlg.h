#pragma once
// Help -> About: the about picture with the version texts drawn over it.
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <filesystem>

namespace zb {

class TZBAboutDlg : public QDialog {
  Q_OBJECT

 public:
  TZBAboutDlg(QWidget* parent, const std::filesystem::path& picture_file);

  QPushButton* OkButton() const { return ok_; }
  bool HasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QPushButton* ok_;
};

}  // namespace zb
