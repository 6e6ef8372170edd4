#pragma once
// The variable-resistor dialog (3800): resistance, number of divisions and
// wiper position. Its rules are VrSetRules.
#include <QDialog>

#include "common/ui/widget_controls.h"
#include "partdlg/ui/qt_dialog_timer.h"
#include "partdlg/vr_set_rules.h"

namespace zb {

class TVRSetDlg : public QDialog {
  Q_OBJECT

 public:
  TVRSetDlg(QWidget* parent, PartRecord& part);
  ~TVRSetDlg() override;

  WidgetControls& Controls() { return controls_; }
  // Timer 60.
  QtDialogTimer& DivisionTimer() { return timer_; }

  void accept() override;

 private:
  WidgetControls controls_;
  QtDialogTimer timer_;
  VrSetRules rules_;
};

}  // namespace zb
