#pragma once
// Dialog controls by id over a dialog's Qt widgets: edits (QLineEdit),
// statics (QLabel), buttons (QAbstractButton) and combo boxes (QComboBox).
// Each widget also gets its id as object name, so tests find it by its id.
// Setting a state from the rules raises no change signals.
#include <QDialog>
#include <QDialogButtonBox>
#include <QWidget>
#include <map>

#include "common/dialog_controls.h"

namespace zb {

class WidgetControls : public DialogControls {
 public:
  // Registers `widget` under `id` and returns it.
  template <typename W>
  W* Add(int id, W* widget) {
    widget->setObjectName(QString::number(id));
    widgets_[id] = widget;
    return widget;
  }
  QWidget* Widget(int id) const;

  std::string Text(int id) const override;
  void SetText(int id, std::string_view text) override;
  bool Checked(int id) const override;
  void SetChecked(int id, bool checked) override;
  void Enable(int id, bool enabled) override;
  bool Enabled(int id) const override;
  void Focus(int id) override;

 private:
  std::map<int, QWidget*> widgets_;
};

// The dialog's OK and Cancel buttons with their ids 1 and 2 as object
// names, connected to its accept and reject.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);

}  // namespace zb
