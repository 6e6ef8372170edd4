#pragma once
// The value dialog of resistors, capacitors and coils (4080): the base
// value, the one-click step and the position, with the value at the
// position shown two seconds after the last change. Its rules are
// ValParamRules.
#include <QDialog>
#include <string_view>

#include "common/ui/widget_controls.h"
#include "partdlg/ui/qt_dialog_timer.h"
#include "partdlg/val_param_rules.h"

namespace zb {

class ValParamDlg : public QDialog {
  Q_OBJECT

 public:
  // `prompt` is the kind's value prompt (UTF-8).
  ValParamDlg(QWidget* parent, std::string_view prompt, PartRecord& part);
  ~ValParamDlg() override;

  WidgetControls& Controls() { return controls_; }
  // Timer 100.
  QtDialogTimer& ValueTimer() { return timer_; }

  void accept() override;

 private:
  WidgetControls controls_;
  QtDialogTimer timer_;
  ValParamRules rules_;
};

}  // namespace zb
