/*
 * Frames the FET rules with an Nch/Pch choice, which is checked from the model's sign at setup,
 * and paints the variant's texts over the picture. PaintPicture takes its place from the subject
 * row, so the texts follow the layout section rather than fixed coordinates.
 */
#include "partlib/ui/fet_set_pro.h"

#include <QPainter>

#include "platform/cp932.h"

namespace zb {

FetSetPro::FetSetPro(QWidget* parent, ModelDialogHost& host, int part_index)
    : PartsSetupProDlg(parent, host, std::make_unique<FetSetProCore>(host, part_index)),
      fet_(static_cast<FetSetProCore&>(Core())) {
  AddChoice(kNchButton, QStringLiteral("Nch"), 10, 32, 50, 14);
  AddChoice(kPchButton, QStringLiteral("Pch"), 10, 46, 50, 14);
}

void FetSetPro::SetupWindow() {
  PartsSetupProDlg::SetupWindow();
  // A sign of zero or below counts as Pch.
  CheckChoice(fet_.Sign() > 0 ? kNchButton : kPchButton);
}

void FetSetPro::PaintPicture(QPainter& painter) {
  DrawPicture(painter, fet_.PictureId());
  // With the subject row closed its items name the variant and mode.
  const std::vector<std::string> texts = fet_.PictureTexts();
  // With no texts, only the picture is drawn.
  if (texts.empty()) return;
  const LayoutRow& row = fet_.Row(model_dialog::kRowSubject);
  // A negative coordinate in the row falls back to 6 for x and 3 for y.
  const int x = row.x < 0 ? 6 : row.x;
  int y = row.y < 0 ? 3 : row.y;
  painter.setFont(DialogFont());
  const QFontMetrics m(painter.font());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QString text = QString::fromStdString(platform::Cp932ToUtf8(texts[i]));
    // From the third text on, y is 14 pixels lower than for the first two.
    if (i == 2) y += 14;
    const QRect box(x, y, m.horizontalAdvance(text), m.height());
    // Filling the text's box with the button face first hides the picture beneath the letters.
    painter.fillRect(box, palette().color(QPalette::Button));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
  }
}

}  // namespace zb
