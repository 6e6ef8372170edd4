#pragma once
// The FET model dialog (FetSetPro): the frame with the "Nch"/"Pch" choice,
// the variant's name above its picture.
#include "partlib/fet_set_pro_core.h"
#include "partlib/ui/parts_setup_pro_dlg.h"

namespace zb {

class FetSetPro : public PartsSetupProDlg {
  Q_OBJECT

 public:
  FetSetPro(QWidget* parent, ModelDialogHost& host, int part_index);
  void SetupWindow() override;
  FetSetProCore& Fet() { return fet_; }

 protected:
  void PaintPicture(QPainter& painter) override;

 private:
  FetSetProCore& fet_;
};

}  // namespace zb
