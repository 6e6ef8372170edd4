/*
 * Builds the variable-resistor dialog: a resistance edit, a divisions combo box and a wiper edit
 * with up-down arrows, each registered in controls_ under its id, plus OK and Cancel. The widgets
 * only lay the dialog out; VrSetRules reads and writes them through controls_, and the timer is
 * wired to rules_.OnTimer. The constructor calls rules_.Open last because Open fills controls that
 * must already exist. The destructor stops the timer through rules_.Destroy before marking the
 * dialog closed.
 */
#include "partdlg/ui/vr_set_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "common/ui/cp932_length_limit.h"
#include "partdlg/partdlg_ids.h"
#include "schematic/ui/up_down_arrows.h"

namespace zb {

namespace id = partdlg_id;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// A word-wrapped note; each is added with stretch 1 so it takes the spare width beside the
// fixed-width control.
QLabel* Note(const char* text) {
  auto* label = new QLabel(Q(text));
  label->setWordWrap(true);
  return label;
}

}  // namespace

TVRSetDlg::TVRSetDlg(QWidget* parent, PartRecord& part)
    : QDialog(parent), timer_([this] { rules_.OnTimer(); }), rules_(controls_, part, timer_, this) {
  // Paired with SetDialogOpen(this, 0) in the destructor.
  SetDialogOpen(this, 1);
  setWindowTitle(Q("可変抵抗器の定数設定"));
  setObjectName(QString::number(id::kVrSetDlg));
  setMinimumWidth(480);
  auto* layout = new QVBoxLayout(this);

  auto* resistance = controls_.Add(id::kVrResistanceGroup, new QGroupBox(Q("抵抗値の設定")));
  auto* r = new QHBoxLayout(resistance);
  auto* edit = controls_.Add(id::kVrResistance, new QLineEdit);
  // Caps the edit in CP932 bytes, not characters, to the same length that VrSetRules::Ok reads
  // back with kWideEditRead.
  LimitToCp932Bytes(*edit, id::kWideEditRead);
  edit->setFixedWidth(110);
  r->addWidget(edit);
  r->addWidget(Note("この可変抵抗器の抵抗値を設定して下さい。"), 1);
  layout->addWidget(resistance);

  auto* divisions = controls_.Add(id::kVrDivisionGroup, new QGroupBox(Q("抵抗値の分割数の設定")));
  auto* d = new QHBoxLayout(divisions);
  auto* combo = controls_.Add(id::kVrDivisions, new QComboBox);
  // The items follow kVrDivisionChoices; ApplyDivisions parses the current item's text back into a
  // number.
  for (const int n : kVrDivisionChoices) combo->addItem(QString::number(n));
  combo->setFixedWidth(110);
  d->addWidget(combo);
  d->addWidget(Note("可変抵抗器の抵抗値が、ここで設定された分割数で分割されます。\n"
                    "ｽﾗｲﾀﾞ(中間ﾀｯﾌﾟ)を動かした場合、この分割された値ずつ移動します。"),
               1);
  layout->addWidget(divisions);

  auto* wiper = controls_.Add(id::kVrWiperGroup, new QGroupBox(Q("ｽﾗｲﾀﾞ(中間ﾀｯﾌﾟ)の位置の設定")));
  auto* w = new QHBoxLayout(wiper);
  auto* position = controls_.Add(id::kVrWiper, new QLineEdit);
  LimitToCp932Bytes(*position, id::kEditRead);
  position->setFixedWidth(90);
  w->addWidget(position);
  // The up arrow raises the position.
  w->addWidget(controls_.Add(id::kVrUpDown,
                             MakeUpDownArrows([this](int delta) { rules_.StepWiper(-delta); })));
  w->addWidget(
      Note("ｽﾗｲﾀﾞ(中間ﾀｯﾌﾟ)の位置の設定は、０から抵抗値の分割数の設定値まで設定できます。\n"
           "抵抗値の分割数を変更した時には、自動的に相当した値に変更されます。"),
      1);
  layout->addWidget(wiper);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &TVRSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TVRSetDlg::reject);
  layout->addWidget(buttons);
  // Must come after every control is added, since Open writes into them and starts the timer.
  rules_.Open();
}

TVRSetDlg::~TVRSetDlg() {
  // Kills the timer so it cannot call into rules_ once the dialog is being destroyed.
  rules_.Destroy();
  SetDialogOpen(this, 0);
}

// When Ok refuses the text, the dialog stays open and the part is left unchanged.
void TVRSetDlg::accept() {
  if (rules_.Ok()) QDialog::accept();
}

}  // namespace zb
