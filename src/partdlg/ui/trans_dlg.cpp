/*
 * Builds the transformer dialog: two winding groups, each with a reference radio and edits for
 * inductance, turns and centre tap, then a picture chosen by the part's kind, four resistance
 * edits, help lines and OK and Cancel. Every control is registered in controls_, and each edit or
 * radio forwards its change to TransRules, as timer_ does with its expiries. The rules exist only
 * when the part's TransformerParamRecord is found, and every callback checks rules_ first. A
 * dialog without a record therefore still builds its widgets, ignores input and refuses OK.
 */
#include "partdlg/ui/trans_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "common/ui/cp932_length_limit.h"
#include "partdlg/part_params.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/ui/part_picture.h"

namespace zb {

namespace id = partdlg_id;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// timer_ is built before rules_ exists, so its callback must test rules_; an expiry while rules_
// is null is ignored.
TTransdlg::TTransdlg(QWidget* parent, CircuitModel& model, int part_index)
    : QDialog(parent), timer_([this] {
        if (rules_) rules_->OnTimer();
      }) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("ﾄﾗﾝｽの定数ｾｯﾄ"));
  setObjectName(QString::number(id::kTransDlg));
  const PartRecord* part = PartAt(model, part_index);
  // When no part sits at the index, the kind falls back to kKindTransformer, which gives picture
  // offset 0.
  const PartKind kind = part ? part->kind : kKindTransformer;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(controls_.Add(id::kTransTopLine, new QLabel));
  auto* windings = new QHBoxLayout;
  windings->addWidget(Winding(id::kTransPrimaryGroup, "１次側巻線の設定", id::kTransPrimaryRef,
                              "1次側を基準にする", id::kTransL1, id::kTransN1, id::kTransP1));
  windings->addWidget(Winding(id::kTransSecondaryGroup, "２次側巻線の指定", id::kTransSecondaryRef,
                              "2次側を基準にする", id::kTransL2, id::kTransN2, id::kTransP2));
  // Kinds from kKindTransformer to kKindTransformerBothTaps pick consecutive pictures, so
  // kKindTransformer + 2 shows kTransPictureFirst + 2. Any other kind shows the first picture.
  const int offset =
      kind >= kKindTransformer && kind <= kKindTransformerBothTaps ? kind - kKindTransformer : 0;
  windings->addWidget(MakePartPicture(id::kTransPictureFirst + offset, 64, 64), 0, Qt::AlignTop);
  layout->addLayout(windings);

  auto* resistances =
      controls_.Add(id::kTransResistanceGroup, new QGroupBox(Q("巻線直流抵抗値の設定(単位はΩ)")));
  auto* grid = new QGridLayout(resistances);
  const std::pair<int, const char*> rows[] = {
      {id::kTransR1Upper, "1次側(ｾﾝﾀｰﾀｯﾌﾟより上側)"},
      {id::kTransR1Lower, "1次側のｾﾝﾀｰﾀｯﾌﾟの下側"},
      {id::kTransR2Upper, "2次側(ｾﾝﾀｰﾀｯﾌﾟより上側)"},
      {id::kTransR2Lower, "2次側のｾﾝﾀｰﾀｯﾌﾟの下側"},
  };
  // The four rows fill a 2×2 grid of label and edit pairs. For i = 3, the label goes to row 1,
  // column 2 and the edit to column 3.
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(Q(rows[i].second)), i / 2, (i % 2) * 2);
    auto* edit = controls_.Add(rows[i].first, new QLineEdit);
    LimitToCp932Bytes(*edit, id::kEditRead);
    edit->setFixedWidth(100);
    grid->addWidget(edit, i / 2, (i % 2) * 2 + 1);
  }
  layout->addWidget(resistances);
  for (const char* help :
       {"1.基準にするﾎﾞﾀﾝで選択された側が基準となって相手側の巻線が変更されます。",
        "2.巻数比の指定は、ｺｲﾙの巻数を指定してもかまいません。",
        "3.ｾﾝﾀｰﾀｯﾌﾟの位置は、巻線全体を100%として、0を越えて100未満の数で指定してください。",
        "4.1次側と2次側のｲﾝﾀﾞｸﾀﾝｽと巻数比の関係は下記のようになります。",
        "<計算式>　2次側ｲﾝﾀﾞｸﾀﾝｽ = 1次側ｲﾝﾀﾞｸﾀﾝｽ ×（2次側の巻数比 / 1次側の巻数比）^2"}) {
    layout->addWidget(new QLabel(Q(help)));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &TTransdlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TTransdlg::reject);
  layout->addWidget(buttons);

  // On a null record the constructor stops here, leaving rules_ null so that CanOpen reports
  // false.
  record_ = PartParams<TransformerParamRecord>(model, part_index, parent);
  if (!record_) return;
  rules_ = std::make_unique<TransRules>(controls_, *PartAt(model, part_index), *record_, timer_);
  rules_->Open();
}

// Builds one winding group. radio is both the control id and the value passed to ChooseReference,
// and l, n and p are the ids of the inductance, turns and tap edits; each edit reports textEdited
// to EditChanged with its own id.
QWidget* TTransdlg::Winding(int group, const char* title, int radio, const char* radio_text, int l,
                            int n, int p) {
  auto* box = controls_.Add(group, new QGroupBox(Q(title)));
  auto* grid = new QGridLayout(box);
  auto* reference = controls_.Add(radio, new QRadioButton(Q(radio_text)));
  connect(reference, &QRadioButton::clicked, this, [this, radio] {
    if (rules_) rules_->ChooseReference(radio);
  });
  grid->addWidget(reference, 0, 0, 1, 4);
  auto edit = [this](int control) {
    auto* e = controls_.Add(control, new QLineEdit);
    LimitToCp932Bytes(*e, id::kEditRead);
    e->setFixedWidth(100);
    connect(e, &QLineEdit::textEdited, this, [this, control] {
      if (rules_) rules_->EditChanged(control);
    });
    return e;
  };
  grid->addWidget(new QLabel(Q("ｲﾝﾀﾞｸﾀﾝｽの指定")), 1, 0);
  grid->addWidget(edit(l), 1, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("H")), 1, 3);
  grid->addWidget(new QLabel(Q("巻数比の指定")), 2, 0);
  grid->addWidget(edit(n), 2, 1, 1, 2);
  grid->addWidget(new QLabel(Q("ｾﾝﾀｰﾀｯﾌﾟの位置を指定")), 3, 0, 1, 4);
  grid->addWidget(new QLabel(Q("下から")), 4, 0, Qt::AlignRight);
  grid->addWidget(edit(p), 4, 1, 1, 2);
  grid->addWidget(new QLabel(Q("％の所")), 4, 3);
  return box;
}

TTransdlg::~TTransdlg() {
  if (rules_) rules_->Destroy();
  SetDialogOpen(this, 0);
}

// The dialog closes only when the rules and the record both exist and the rules accept the record;
// otherwise it stays open.
void TTransdlg::accept() {
  if (rules_ && record_ && rules_->Ok(*record_)) QDialog::accept();
}

}  // namespace zb
