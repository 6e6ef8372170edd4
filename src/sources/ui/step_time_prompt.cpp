/*
 * Asks for a step time in the shared one-value prompt dialog, opened on the current text, and
 * returns what was typed, or nothing on Cancel.
 */
#include "sources/ui/step_time_prompt.h"

#include <QString>
#include <array>

#include "model/record_text.h"
#include "partdlg/ui/input_parameter_dlg.h"
#include "sources/tester_texts.h"

namespace zb {

std::optional<std::string> PromptStepTime(QWidget* parent, const std::string& current) {
  // The dialog edits this fixed-size record buffer in place, and it is read back only after OK.
  std::array<char, kRecordTextSize> text{};
  SetRecordText(text, current);
  InputParameterDlg dialog(parent, tester_text::kStepTimePrompt, text);
  dialog.setWindowTitle(QString::fromUtf8(tester_text::kStepTimeCaption.data(),
                                          static_cast<int>(tester_text::kStepTimeCaption.size())));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return std::string(RecordText(text));
}

}  // namespace zb
