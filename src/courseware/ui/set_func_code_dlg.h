#pragma once
// The function-code dialog: the sixteen low switches of a circuit's
// FunctionCodeWord as check boxes. Nothing in the program opens it; the
// word is set by the circuit a courseware author saved.
#include <QDialog>
#include <cstdint>

#include "common/ui/widget_controls.h"
#include "courseware/set_func_code_rules.h"

namespace zb {

class SetFuncCodeDlg : public QDialog {
  Q_OBJECT

 public:
  // OK writes the checked switches into `word` (bits 16-31 become 0).
  SetFuncCodeDlg(QWidget* parent, std::uint32_t& word);
  ~SetFuncCodeDlg() override;

  WidgetControls& Controls() { return controls_; }
  void accept() override;

 private:
  WidgetControls controls_;
  SetFuncCodeRules rules_;
  std::uint32_t& word_;
};

}  // namespace zb
