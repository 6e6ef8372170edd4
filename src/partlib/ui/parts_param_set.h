#pragma once
// The parameter window of a part-model dialog ("パラメータ設定"): a small
// window beside the dialog whose table shows and edits the model's
// parameters, applying edits two seconds after the typing stops.
#include <QBasicTimer>
#include <QWidget>
#include <map>
#include <memory>

#include "partlib/parts_param_set_core.h"
#include "partlib/timer_port.h"
#include "partlib/ui/qt_pram_fields.h"

namespace zb {

class PartsLibrary;

class PartsParamSet : public QWidget, public TimerPort {
  Q_OBJECT

 public:
  // `dialog_widget` is the owning dialog's window (the window goes beside
  // it and with it), `layout_section` its category's layout section.
  PartsParamSet(QWidget* dialog_widget, const PartsLibrary& library, int layout_section,
                ModelDialogPort& dialog, const QString& caption = QStringLiteral("パラメータ設定"));
  ~PartsParamSet() override;

  // Placement beside the dialog, the fields, the values and the timer.
  void SetupWindow();
  void ShowValues() { core_->ShowValues(); }
  void ApplyPending(bool redisplay) { core_->ApplyPending(redisplay); }
  PartsParamSetCore& Core() { return *core_; }
  QtPramFields& Fields() { return fields_; }

  // TimerPort.
  bool StartTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* dialog_widget_;
  std::map<int, QBasicTimer> timers_;
  QtPramFields fields_;
  std::unique_ptr<PartsParamSetCore> core_;
};

}  // namespace zb
