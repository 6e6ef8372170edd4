#pragma once
// The logic part dialog (5250): function, size and form of a gate or
// flip-flop and its maximum output voltage, with the part's symbol drawn as
// it would look. Its rules are LogicSetRules.
#include <QDialog>
#include <memory>

#include "common/ui/widget_controls.h"
#include "partdlg/logic_set_rules.h"
#include "partdlg/ui/part_preview.h"

namespace zb {

class InstrumentOwner;

class LogicSetDlg : public QDialog {
  Q_OBJECT

 public:
  LogicSetDlg(InstrumentOwner& window, int part_index);
  ~LogicSetDlg() override;

  // False when the part's record cannot be had (a box said why).
  bool CanOpen() const { return rules_ != nullptr; }
  WidgetControls& Controls() { return controls_; }
  // The part in the chosen function, size and form.
  PartPreview* Preview() const { return preview_; }

  void accept() override;

 private:
  QWidget* RadioGroup(int group, const char* title, std::initializer_list<int> radios,
                      std::initializer_list<const char*> texts, void (LogicSetRules::*choose)(int));

  WidgetControls controls_;
  std::unique_ptr<LogicSetRules> rules_;
  PartPreview* preview_ = nullptr;
};

}  // namespace zb
