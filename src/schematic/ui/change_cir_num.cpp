/*
 * Builds the modeless part display dialog and passes every user action to ChangeCirNumRules, which
 * reads and writes the widgets through the shared controls_ registry under the dialog's ids.
 * rules_ is built from controls_, which the class declares first, so the registry exists before
 * the rules keep a reference to it. Each control is registered before rules_.SetupWindow() runs.
 * The arrows, the two check boxes, the two edits and the Apply button each forward to one rules
 * method, with a row index saying which row is meant. OK applies the same way but closes only when
 * the rules do not refuse.
 */
#include "schematic/ui/change_cir_num.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/cp932_length_limit.h"
#include "schematic/schematic_dialog_ids.h"
#include "schematic/ui/up_down_arrows.h"

namespace zb {

namespace id = change_cir_num;

namespace {

// Reads this file's literal captions as UTF-8.
QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

ChangeCirNum::ChangeCirNum(QWidget* parent, CircuitModel& model)
    : QDialog(parent), rules_(controls_, model) {
  // With WA_DeleteOnClose the dialog frees itself on close, so a pointer kept by the opener
  // dangles after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(Q("部品表示の変更"));
  setObjectName(QString::number(id::kDialog));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(Q("回路図上の部品表示を変更したい部品を選んで、指定してください。")));

  auto* pick = new QHBoxLayout;
  pick->addWidget(new QLabel(Q("変更する部品を選択")));
  // Each widget is stored under its id as it is made, so the rules can find it by that id later.
  auto* part = controls_.Add(id::kPartText, new QLabel);
  part->setFrameShape(QFrame::Panel);
  part->setFrameShadow(QFrame::Sunken);
  part->setMinimumWidth(200);
  pick->addWidget(part, 1);
  pick->addWidget(
      controls_.Add(id::kUpDown, MakeUpDownArrows([this](int d) { rules_.StepPart(d); })));
  layout->addLayout(pick);

  auto* rows = new QGridLayout;
  const struct {
    int check;
    int edit;
    const char* text;
  } kRows[] = {{id::kShowNumber, id::kNumberEdit, "部品番号を表示する"},
               {id::kShowValue, id::kValueEdit, "部品定数を表示する"}};
  // Row 0 pairs kShowNumber with kNumberEdit and row 1 pairs kShowValue with kValueEdit. n is
  // captured by value, so each lambda keeps its own row index.
  for (int n = 0; n < 2; ++n) {
    auto* box = controls_.Add(kRows[n].check, new QCheckBox(Q(kRows[n].text)));
    connect(box, &QCheckBox::clicked, this, [this, n] { rules_.ShowClicked(n); });
    auto* edit = controls_.Add(kRows[n].edit, new QLineEdit);
    // Caps the edit by its length in CP932 bytes, using id::kEditRead.
    LimitToCp932Bytes(*edit, id::kEditRead);
    connect(edit, &QLineEdit::textChanged, this, [this, n] { rules_.EditChanged(n); });
    rows->addWidget(box, n, 0);
    rows->addWidget(new QLabel(Q("変更する")), n, 1);
    rows->addWidget(edit, n, 2);
  }
  layout->addLayout(rows);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* apply = controls_.Add(id::kApply, new QPushButton(Q("設定する")));
  connect(apply, &QPushButton::clicked, this, [this] { rules_.Apply(); });
  auto* ok = new QPushButton(Q("OK"));
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &ChangeCirNum::Ok);
  buttons->addWidget(apply);
  buttons->addWidget(ok);
  layout->addLayout(buttons);

  // Runs last, after every control is registered, so the rules can fill and enable all of them.
  rules_.SetupWindow();
}

// Uses the same Apply as the Apply button; only a kRefused result keeps the dialog open.
void ChangeCirNum::Ok() {
  // A label that does not fit stays in the dialog to be shortened.
  if (rules_.Apply() == ChangeCirNumRules::Applied::kRefused) return;
  // Because of WA_DeleteOnClose, closing also deletes the dialog.
  close();
}

}  // namespace zb
