#pragma once
// The sound-file conditions dialog (22300): mono or stereo, rate, bits,
// recording time and full-scale voltage of an oscilloscope's recording. Its
// rules are WaveSetRules.
#include <QDialog>
#include <QTimer>

#include "common/ui/widget_controls.h"
#include "sources/wave_set_rules.h"

namespace zb {

class TWaveSetDlg : public QDialog {
  Q_OBJECT

 public:
  TWaveSetDlg(QWidget* parent, WaveFormat& format);
  ~TWaveSetDlg() override;

  WidgetControls& Controls() { return controls_; }
  // Timer 7: the file size every second.
  QTimer& SizeTimer() { return timer_; }

  void accept() override;

 private:
  WidgetControls controls_;
  WaveSetRules rules_;
  QTimer timer_;
};

}  // namespace zb
