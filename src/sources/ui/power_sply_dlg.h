#pragma once
// The DC power supply dialog (4100): constant voltage or current, the base
// value and the one-click step. Its rules are PowerSplyRules.
#include <QDialog>
#include <QTimer>

#include "common/ui/widget_controls.h"
#include "sources/power_sply_rules.h"

namespace zb {

class PowerSplyDlg : public QDialog {
  Q_OBJECT

 public:
  PowerSplyDlg(QWidget* parent, PartRecord& part);
  ~PowerSplyDlg() override;

  WidgetControls& Controls() { return controls_; }
  // Timer 100, one-shot.
  QTimer& ValueTimer() { return timer_; }

  void accept() override;

 private:
  WidgetControls controls_;
  PowerSplyRules rules_;
  QTimer timer_;
};

}  // namespace zb
