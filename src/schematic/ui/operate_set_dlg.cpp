/*
 * Builds the dialog that edits an instrument's panel size factor through a reference to the
 * caller's variable. The edit starts with the factor as text. The standard button only rewrites
 * that text. Only OK parses the text back into the variable; Cancel leaves it untouched. The
 * dialog is marked open for as long as the object exists.
 */
#include "schematic/ui/operate_set_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "schematic/operate_scale.h"
#include "schematic/schematic_dialog_ids.h"

namespace zb {

namespace {

// Turns the UTF-8 literals of the captions into QStrings.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Characters of the factor the dialog reads.
constexpr int kFactorTextMax = 30;

}  // namespace

// The referenced factor must outlive the dialog, since accept writes into it.
OperateSetDlg::OperateSetDlg(QWidget* parent, double& scale) : QDialog(parent), scale_(scale) {
  // Paired with the call in the destructor, so the open mark lasts exactly as long as the dialog
  // object.
  SetDialogOpen(this, 1);
  setWindowTitle(Q("操作ｳｨﾝﾄﾞｳの設定"));
  setObjectName(QString::number(kOperateSetDlgId));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Q("操作ｳｨﾝﾄﾞｳの大きさを変更します。")));
  layout->addWidget(new QLabel(Q("大きさは倍率で指定してください。")));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(Q("倍率 ：")));
  // Registered under its id, so SetText and Text reach the edit by that id.
  auto* edit = controls_.Add(kOperateSetFactorEdit, new QLineEdit);
  edit->setMaxLength(kFactorTextMax);
  row->addWidget(edit);
  auto* standard = controls_.Add(kOperateSetStandardButton, new QPushButton(Q("標準に戻す")));
  row->addWidget(standard);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &OperateSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &OperateSetDlg::reject);
  // Clicking puts "1.5" into the edit; the factor itself changes only if OK follows.
  connect(standard, &QPushButton::clicked, this,
          [this] { controls_.SetText(kOperateSetFactorEdit, "1.5"); });
  layout->addWidget(buttons);
  controls_.SetText(kOperateSetFactorEdit, OperateScaleText(scale_));
  edit->setFocus();
}

OperateSetDlg::~OperateSetDlg() { SetDialogOpen(this, 0); }

void OperateSetDlg::accept() {
  // The edit's text at the moment of OK decides the factor; QDialog::accept then closes the dialog
  // as accepted.
  scale_ = OperateScaleFromText(controls_.Text(kOperateSetFactorEdit));
  QDialog::accept();
}

}  // namespace zb
