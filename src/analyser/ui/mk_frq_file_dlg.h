#pragma once
// The response-file maker's dialog (3660): 100 ms after it opens it sweeps
// the analyser's model, showing its progress, then offers the measured
// channels; OK asks for the file and writes it. The rules are FrqFileMaker.
#include <QDialog>
#include <QTimer>

#include "analyser/frq_file_maker.h"
#include "common/ui/widget_controls.h"

namespace zb {

class TMkFrqFileDlg : public QDialog {
  Q_OBJECT

 public:
  TMkFrqFileDlg(QWidget* parent, FrqComputation& frq, const FrqFileRequest& request,
                FrqFileContext context);
  ~TMkFrqFileDlg() override;

  WidgetControls& Controls() { return controls_; }
  FrqFileMaker& Maker() { return maker_; }
  // Timer 22: fires once, 100 ms after the dialog is shown.
  QTimer& SweepTimer() { return timer_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The sweep, run inside the timer's one message as the rules do it.
  void EvTimer();
  void ShowTexts(const FrqFileMaker::Texts& texts);

  WidgetControls controls_;
  FrqFileMaker maker_;
  QTimer timer_;
  bool started_ = false;
};

}  // namespace zb
