#pragma once
// The transistor model dialog (TrSetPro): the frame with the NPN/PNP choice.
#include "partlib/tr_set_pro_core.h"
#include "partlib/ui/parts_setup_pro_dlg.h"

namespace zb {

class TrSetPro : public PartsSetupProDlg {
  Q_OBJECT

 public:
  TrSetPro(QWidget* parent, ModelDialogHost& host, int part_index);
  void SetupWindow() override;
  TrSetProCore& Transistor() { return tr_; }

 private:
  TrSetProCore& tr_;
};

}  // namespace zb
