#pragma once
// The op-amp model dialog (OpAmpSetPro): the frame with the supply-pins
// choice and the supply voltage drawn at the picture's supply pins.
#include "partlib/op_amp_set_pro_core.h"
#include "partlib/ui/parts_setup_pro_dlg.h"

class QLineEdit;

namespace zb {

class OpAmpSetPro : public PartsSetupProDlg {
  Q_OBJECT

 public:
  OpAmpSetPro(QWidget* parent, ModelDialogHost& host, int part_index);
  void SetupWindow() override;
  OpAmpSetProCore& OpAmp() { return opamp_; }
  QLineEdit* SupplyEdit() const { return supply_; }

  std::string SupplyText() const override;
  void SetSupplyText(std::string_view text) override;
  bool TakeSupplyModified() override;

 protected:
  void PaintPicture(QPainter& painter) override;

 private:
  OpAmpSetProCore& opamp_;
  QLineEdit* supply_;
};

}  // namespace zb
