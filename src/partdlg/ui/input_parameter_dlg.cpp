/*
 * Builds the one-value prompt: a wrapped prompt label and one line edit, each registered in the
 * control table under its id, above an OK/Cancel box. The table, the prompt and the caller's value
 * text go to the rules, which fill the controls on Open and decide on OK whether the dialog may
 * close. The open-dialog count is raised on construction and lowered on destruction.
 */
#include "partdlg/ui/input_parameter_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "common/ui/cp932_length_limit.h"
#include "partdlg/partdlg_ids.h"

namespace zb {

namespace id = partdlg_id;

InputParameterDlg::InputParameterDlg(QWidget* parent, std::string_view prompt,
                                     std::array<char, kRecordTextSize>& value_text)
    : QDialog(parent), rules_(controls_, prompt, value_text, this) {
  SetDialogOpen(this, 1);
  setWindowTitle(QString::fromUtf8("部品定数の入力"));
  setObjectName(QString::number(id::kInputParameterDlg));
  setMinimumWidth(320);
  auto* layout = new QVBoxLayout(this);
  auto* prompt_label = controls_.Add(id::kInputPrompt, new QLabel);
  prompt_label->setWordWrap(true);
  prompt_label->setMinimumHeight(40);
  layout->addWidget(prompt_label);
  auto* edit = controls_.Add(id::kInputEdit, new QLineEdit);
  // Caps the edit by the CP932 byte length given by kInputRead.
  LimitToCp932Bytes(*edit, id::kInputRead);
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &InputParameterDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &InputParameterDlg::reject);
  layout->addWidget(buttons);
  // Runs last because the rules reach both controls by id, and they are only in the table from
  // this point.
  rules_.Open();
}

InputParameterDlg::~InputParameterDlg() { SetDialogOpen(this, 0); }

void InputParameterDlg::accept() {
  // A refusal from the rules leaves the dialog open with the text as typed.
  if (rules_.Ok()) QDialog::accept();
}

}  // namespace zb
