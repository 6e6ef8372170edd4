#pragma once
// The diode family's model dialog (DiodSetPro): the frame with the
// diode / Zener / LED choice.
#include "partlib/diod_set_pro_core.h"
#include "partlib/ui/parts_setup_pro_dlg.h"

namespace zb {

class DiodSetPro : public PartsSetupProDlg {
  Q_OBJECT

 public:
  DiodSetPro(QWidget* parent, ModelDialogHost& host, int part_index);
  void SetupWindow() override;
  DiodSetProCore& Diode() { return diode_; }

 private:
  DiodSetProCore& diode_;
};

}  // namespace zb
