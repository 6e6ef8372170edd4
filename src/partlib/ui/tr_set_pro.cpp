/*
 * Adds NPN and PNP kind buttons to the part-model dialog and, after the base set-up, checks the
 * one matching the core's kind.
 */
#include "partlib/ui/tr_set_pro.h"

namespace zb {

TrSetPro::TrSetPro(QWidget* parent, ModelDialogHost& host, int part_index)
    : PartsSetupProDlg(parent, host, std::make_unique<TrSetProCore>(host, part_index)),
      tr_(static_cast<TrSetProCore&>(Core())) {
  AddChoice(kNpnButton, QStringLiteral("NPN"), 10, 20, 50, 14);
  AddChoice(kPnpButton, QStringLiteral("PNP"), 10, 34, 50, 14);
}

void TrSetPro::SetupWindow() {
  PartsSetupProDlg::SetupWindow();
  // Any kind other than kKindNpn checks PNP.
  CheckChoice(tr_.Kind() == kKindNpn ? kNpnButton : kPnpButton);
}

}  // namespace zb
