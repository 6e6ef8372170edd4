#pragma once
// The answer box dialog: the box's width, question name and place. Nothing
// in the program opens it (an answer box has no settings of its own); it
// works on any answer box it is given.
#include <QDialog>

#include "common/ui/widget_controls.h"
#include "courseware/answer_set_rules.h"

namespace zb {

class TInputText;

class AnswerSetDlg : public QDialog {
  Q_OBJECT

 public:
  explicit AnswerSetDlg(TInputText& box);
  ~AnswerSetDlg() override;

  WidgetControls& Controls() { return controls_; }
  // OK: a refused value keeps the dialog open and the box as it was.
  void accept() override;

 private:
  TInputText& box_;
  WidgetControls controls_;
  AnswerSetRules rules_;
  AnswerBoxSettings settings_;
};

// The settings an answer box holds, and the box changed to `settings` (its
// text and font kept) through its stored form.
AnswerBoxSettings AnswerBoxSettingsOf(TInputText& box);
void ApplyAnswerBoxSettings(TInputText& box, const AnswerBoxSettings& settings);

}  // namespace zb
