/*
 * Builds the part constant dialog: a prompt label, the base value edit, and a step group with step
 * width, current position, up and down arrows, and a label for the value at that position. Every
 * edit reports to EditChanged and the arrows report to UpDown, while timer expiries go to OnTimer.
 * OK closes only when the rules accept. The destructor calls Destroy on the rules before clearing
 * the open mark.
 */
#include "partdlg/ui/val_param_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "common/ui/cp932_length_limit.h"
#include "partdlg/partdlg_ids.h"
#include "schematic/ui/up_down_arrows.h"

namespace zb {

namespace id = partdlg_id;

// timer_ is declared before rules_ and is passed to them, so it is constructed first.
ValParamDlg::ValParamDlg(QWidget* parent, std::string_view prompt, PartRecord& part)
    : QDialog(parent),
      timer_([this] { rules_.OnTimer(); }),
      rules_(controls_, part, prompt, timer_, this) {
  SetDialogOpen(this, 1);
  setWindowTitle(QString::fromUtf8("部品定数の設定"));
  setObjectName(QString::number(id::kValParamDlg));

  // All three edits share one handler, so EditChanged is not told which edit changed.
  auto edit = [this](int control) {
    auto* e = controls_.Add(control, new QLineEdit);
    LimitToCp932Bytes(*e, id::kEditRead);
    connect(e, &QLineEdit::textEdited, this, [this] { rules_.EditChanged(); });
    return e;
  };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(controls_.Add(id::kValPrompt, new QLabel));
  auto* base = edit(id::kValBase);
  base->setAlignment(Qt::AlignRight);
  layout->addWidget(base);

  auto* group = controls_.Add(id::kValStepGroup,
                              new QGroupBox(QString::fromUtf8("定数をﾜﾝｸﾘｯｸで可変したい時の設定")));
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QString::fromUtf8("ﾜﾝｸﾘｯｸのｽﾃｯﾌﾟ幅")), 0, 0);
  grid->addWidget(edit(id::kValStep), 0, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("現在の位置")), 1, 0);
  grid->addWidget(edit(id::kValPosition), 1, 1);
  // Unlike in the multiplier and the sampler, the arrow delta goes to UpDown unchanged.
  grid->addWidget(
      controls_.Add(id::kValUpDown, MakeUpDownArrows([this](int delta) { rules_.UpDown(delta); })),
      1, 2);
  grid->addWidget(new QLabel(QString::fromUtf8("この時の定数値")), 2, 0);
  auto* value = controls_.Add(id::kValAtPosition, new QLabel);
  value->setAlignment(Qt::AlignCenter);
  grid->addWidget(value, 2, 1);
  layout->addWidget(group);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &ValParamDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ValParamDlg::reject);
  layout->addWidget(buttons);
  rules_.Open();
}

ValParamDlg::~ValParamDlg() {
  rules_.Destroy();
  SetDialogOpen(this, 0);
}

void ValParamDlg::accept() {
  if (rules_.Ok()) QDialog::accept();
}

}  // namespace zb
