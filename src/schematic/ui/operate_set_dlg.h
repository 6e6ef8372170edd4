#pragma once
// "操作ｳｨﾝﾄﾞｳの設定" (5350): the size factor of an instrument's floating
// panels, edited in place; OK keeps it within 0.5 .. 10 at two significant
// digits, Cancel leaves it.
#include <QDialog>

#include "common/ui/widget_controls.h"

namespace zb {

class OperateSetDlg : public QDialog {
  Q_OBJECT

 public:
  OperateSetDlg(QWidget* parent, double& scale);
  ~OperateSetDlg() override;

  void accept() override;

 private:
  double& scale_;
  WidgetControls controls_;
};

}  // namespace zb
