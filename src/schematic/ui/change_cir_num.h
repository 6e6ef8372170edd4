#pragma once
// The part display dialog (4070, modeless): walks through the parts and
// hides or replaces the shown designator and value of each. Its rules are
// ChangeCirNumRules; the dialog deletes itself when closed.
#include <QDialog>

#include "common/ui/widget_controls.h"
#include "schematic/part_display_rules.h"

namespace zb {

class ChangeCirNum : public QDialog {
  Q_OBJECT

 public:
  ChangeCirNum(QWidget* parent, CircuitModel& model);

  WidgetControls& Controls() { return controls_; }
  ChangeCirNumRules& Rules() { return rules_; }

 private:
  void Ok();

  WidgetControls controls_;
  ChangeCirNumRules rules_;
};

}  // namespace zb
