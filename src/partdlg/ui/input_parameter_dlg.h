#pragma once
// The one-value prompt (4060): a prompt and one edit for the text up to the
// first TAB of an 80-byte value text; the rest is kept. The property
// dispatcher uses it for the kinds without a dialog of their own, the
// digital tester with a prompt and caption of its own. Its rules are
// InputParameterRules.
#include <QDialog>
#include <array>
#include <string_view>

#include "common/ui/widget_controls.h"
#include "model/limits.h"
#include "partdlg/input_parameter_rules.h"

namespace zb {

class InputParameterDlg : public QDialog {
  Q_OBJECT

 public:
  // `prompt` is UTF-8; `value_text` is changed in place on OK.
  InputParameterDlg(QWidget* parent, std::string_view prompt,
                    std::array<char, kRecordTextSize>& value_text);
  ~InputParameterDlg() override;

  WidgetControls& Controls() { return controls_; }

  void accept() override;

 private:
  WidgetControls controls_;
  InputParameterRules rules_;
};

}  // namespace zb
