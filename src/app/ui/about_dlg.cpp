/*
 * Builds the fixed-size About dialog with a default OK button that accepts it. On each paint it
 * draws the loaded picture from the top-left corner, then three version strings over it at fixed
 * pixel positions, each placed by its bottom edge.
 */
#include "app/ui/about_dlg.h"

#include <QPainter>

#include "app/ui/teb_picture.h"
#include "common/ui/face_fonts.h"

namespace zb {
namespace {

// The dialog is 190 x 110 dialog units; with its 10-point font a unit is
// about 2 pixels either way.
constexpr int kDialogWidth = 190 * 2;
constexpr int kDialogHeight = 110 * 2;
// Dialog units become pixels at the 2-to-1 ratio above; for example the OK button at (145, 87, 30,
// 16) lands at (290, 174, 60, 32).
QRect DialogUnits(int x, int y, int w, int h) { return {x * 2, y * 2, w * 2, h * 2}; }

// Text drawn with its baseline-bottom at `bottom_left`, as bottom-aligned
// text is placed.
void DrawBottomText(QPainter& p, QPoint bottom_left, const QString& text, const QFont& font) {
  p.setFont(font);
  const QFontMetrics fm(font);
  // drawText takes a baseline point, so subtracting the descent puts the bottom of the text, not
  // its baseline, at the given point.
  p.drawText(QPoint(bottom_left.x(), bottom_left.y() - fm.descent()), text);
}

}  // namespace

TZBAboutDlg::TZBAboutDlg(QWidget* parent, const std::filesystem::path& picture_file)
    : QDialog(parent), picture_(LoadTebPicture(picture_file)) {
  setWindowTitle(QStringLiteral("Zolvemberanth について"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSize(10);
  setFont(font);
  setFixedSize(kDialogWidth, kDialogHeight);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  ok_->setGeometry(DialogUnits(145, 87, 30, 16));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void TZBAboutDlg::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A picture that failed to load is skipped, and the texts are still drawn on the plain dialog.
  if (!picture_.isNull()) {
    p.drawImage(QRect(0, 0, picture_.width(), picture_.height()), picture_);
  }
  p.setBackgroundMode(Qt::TransparentMode);
  QFont times(QStringLiteral("Times New Roman"));
  times.setPixelSize(20);
  times.setStretch(QFont::Unstretched);
  DrawBottomText(p, {300, 55}, QStringLiteral("4.0"), times);
  QFont arial(FaceFamily(QStringLiteral("Arial")));
  arial.setPixelSize(16);
  arial.setBold(true);
  DrawBottomText(p, {285, 116}, QStringLiteral("Rev."), arial);
  QFont sans(QStringLiteral("MS Sans Serif"));
  sans.setPixelSize(18);
  DrawBottomText(p, {320, 116}, QStringLiteral("9.01"), sans);
  ok_->update();
}

}  // namespace zb
