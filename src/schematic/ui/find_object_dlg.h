#pragma once
// The find dialog (5450, modeless, one per schematic window): a typed
// designator or a chosen part group is looked up and the part shown. Its
// rules are FindObjectRules; the dialog deletes itself when closed and its
// end stops the highlight.
#include <QDialog>
#include <QListWidget>

#include "common/ui/widget_controls.h"
#include "schematic/find_object_rules.h"
#include "schematic/schematic_dialog_ids.h"

namespace zb {

class FindObjectDlg : public QDialog {
  Q_OBJECT

 public:
  FindObjectDlg(QWidget* parent, const CircuitModel& model, FindHost& host);
  ~FindObjectDlg() override;

  // An arrow key of the schematic window while a found part is shown:
  // Left and Down -1, Up and Right +1.
  void StepByKey(int step) { rules_.StepByKey(step); }
  // After a circuit was read: no group chosen, result and edit emptied.
  void Reset();
  // The designator is typed next.
  void FocusEdit() { controls_.Focus(find_object::kEdit); }

  WidgetControls& Controls() { return controls_; }
  FindObjectRules& Rules() { return rules_; }
  QListWidget* List() const { return list_; }

 private:
  WidgetControls controls_;
  FindHost& host_;
  FindObjectRules rules_;
  QListWidget* list_ = nullptr;
};

}  // namespace zb
