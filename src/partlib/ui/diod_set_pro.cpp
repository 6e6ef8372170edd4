/*
 * Builds the diode-family dialog on its rules object and adds three exclusive kind buttons, which
 * SetupWindow checks from the part's kind.
 */
#include "partlib/ui/diod_set_pro.h"

namespace zb {

DiodSetPro::DiodSetPro(QWidget* parent, ModelDialogHost& host, int part_index)
    : PartsSetupProDlg(parent, host, std::make_unique<DiodSetProCore>(host, part_index)),
      diode_(static_cast<DiodSetProCore&>(Core())) {
  AddChoice(kDiodeButton, QStringLiteral("ﾀﾞｲｵｰﾄﾞ"), 7, 20, 80, 14);
  AddChoice(kZenerButton, QStringLiteral("ﾂｪﾅｰ"), 7, 34, 80, 14);
  AddChoice(kLedButton, QStringLiteral("LED"), 7, 48, 80, 14);
}

void DiodSetPro::SetupWindow() {
  PartsSetupProDlg::SetupWindow();
  const PartKind k = diode_.Kind();
  // A kind outside these three checks no button here.
  if (k == kKindDiode || k == kKindZener || k == kKindLed) CheckChoice(DiodSetProCore::ButtonOf(k));
}

}  // namespace zb
