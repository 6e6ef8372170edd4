#pragma once
// The transformer dialog (3840): both windings' inductance, turns and centre
// tap, the winding resistances and the reference side. Its rules are
// TransRules; the record is written only on OK.
#include <QDialog>
#include <memory>

#include "common/ui/widget_controls.h"
#include "model/circuit_model.h"
#include "partdlg/trans_rules.h"
#include "partdlg/ui/qt_dialog_timer.h"

namespace zb {

class TTransdlg : public QDialog {
  Q_OBJECT

 public:
  TTransdlg(QWidget* parent, CircuitModel& model, int part_index);
  ~TTransdlg() override;

  // False when the part's record cannot be had (a box said why).
  bool CanOpen() const { return rules_ != nullptr; }
  WidgetControls& Controls() { return controls_; }
  // Timer 3.
  QtDialogTimer& EntryTimer() { return timer_; }
  TransRules* Rules() { return rules_.get(); }

  void accept() override;

 private:
  QWidget* Winding(int group, const char* title, int radio, const char* radio_text, int l, int n,
                   int p);

  WidgetControls controls_;
  QtDialogTimer timer_;
  TransformerParamRecord* record_ = nullptr;
  std::unique_ptr<TransRules> rules_;
};

}  // namespace zb
