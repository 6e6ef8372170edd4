/*
 * The op-amp dialog: the base frame plus a supply-voltage edit and a pair of supply-pins choices.
 * The edit's text crosses to the rules in CP932. Its modified flag is read once and then cleared
 * by TakeSupplyModified, so each user edit is reported a single time. SetSupplyText clears the
 * flag, so text set by code does not count as an edit. PaintPicture draws the picture, then the
 * unit and the negative supply label at fixed points over it.
 */
#include "partlib/ui/op_amp_set_pro.h"

#include <QLineEdit>
#include <QPainter>

#include "platform/cp932.h"

namespace zb {

OpAmpSetPro::OpAmpSetPro(QWidget* parent, ModelDialogHost& host, int part_index)
    : PartsSetupProDlg(parent, host, std::make_unique<OpAmpSetProCore>(host, part_index)),
      opamp_(static_cast<OpAmpSetProCore&>(Core())),
      supply_(new QLineEdit(this)) {
  supply_->setGeometry(57, 23, 28, 15);
  supply_->setFont(DialogFont());
  supply_->setAlignment(Qt::AlignRight);
  supply_->setText(QStringLiteral("11"));
  AddChoice(kSupplyPinsButton, QStringLiteral("あり"), 120, 39, 50, 14);
  AddChoice(kNoSupplyPinsButton, QStringLiteral("なし"), 120, 52, 50, 14);
}

void OpAmpSetPro::SetupWindow() {
  PartsSetupProDlg::SetupWindow();
  opamp_.SetupSupply();
  // Any kind other than the supply-pin kind checks the no-pins button.
  CheckChoice(opamp_.Kind() == kKindOpAmpSupply ? kSupplyPinsButton : kNoSupplyPinsButton);
}

std::string OpAmpSetPro::SupplyText() const {
  return platform::Utf8ToCp932(supply_->text().toStdString());
}

void OpAmpSetPro::SetSupplyText(std::string_view text) {
  supply_->setText(QString::fromStdString(platform::Cp932ToUtf8(text)));
  // Clearing the flag keeps text set here from being taken as a user change.
  supply_->setModified(false);
  update();
}

bool OpAmpSetPro::TakeSupplyModified() {
  if (!supply_->isModified()) return false;
  supply_->setModified(false);
  return true;
}

void OpAmpSetPro::PaintPicture(QPainter& painter) {
  DrawPicture(painter, opamp_.PictureId());
  painter.setFont(DialogFont());
  const QFontMetrics m(painter.font());
  const QColor face = palette().color(QPalette::Button);
  // Draws text at a baseline, with x as its left end, centre or right end according to the
  // alignment. Opaque text first fills its line with the button face, so the picture does not show
  // through.
  auto text_at = [&](const QString& text, int x, int baseline, Qt::Alignment align, bool opaque) {
    const int w = m.horizontalAdvance(text);
    if (align & Qt::AlignHCenter) x -= w / 2;
    if (align & Qt::AlignRight) x -= w;
    if (opaque) painter.fillRect(x, baseline - m.ascent(), w, m.height(), face);
    painter.setPen(Qt::black);
    painter.drawText(x, baseline, text);
  };
  // The supply: "V" after the edit, and the negative pin's value below.
  text_at(QStringLiteral("V"), 86, 36, Qt::AlignLeft, true);
  text_at(QString::fromStdString(platform::Cp932ToUtf8(opamp_.SupplyLabel())), 71, 114,
          Qt::AlignHCenter, true);
  // This text is right-aligned, so the caption ends at x 180.
  text_at(QStringLiteral("電源端子表示"), 180, 36, Qt::AlignRight, false);
}

}  // namespace zb
