/*
 * Builds the channel chooser: a centred note, a group of kImportChannels radio buttons labelled CH
 * 1 upward, and OK and Cancel. Each control is registered in controls_ under its id, so the
 * PresetDfRules built over controls_ and the channel list can read and set them. The rules are
 * opened only after every control exists. OK closes with 1 only when the rules accept, and Cancel
 * always closes with 2.
 */
#include "partdlg/ui/preset_df_dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "partdlg/filter_design_ids.h"

namespace zb {

namespace {

namespace id = filter_id;

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// rules_ takes controls_ by reference and is declared after it, so controls_ is already built when
// rules_ is, though it stays empty until the body adds the widgets.
TPresetDFDlg::TPresetDFDlg(QWidget* parent, ChannelList& list)
    : QDialog(parent), rules_(controls_, list) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("ディジタルフィルタのセット"));
  setObjectName(QString::number(id::kPresetDfDlg));
  auto* layout = new QVBoxLayout(this);
  auto* note =
      new QLabel(Q("このﾌｧｲﾙには､複数のﾁｬﾝﾈﾙﾃﾞｰﾀがあります。\n"
                   "ﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀに割り当てるﾁｬﾝﾈﾙを選んで下さい。"));
  note->setAlignment(Qt::AlignCenter);
  layout->addWidget(note);
  auto* group = controls_.Add(id::kChannelGroup, new QGroupBox(Q("ﾁｬﾝﾈﾙの選択")));
  auto* radios = new QHBoxLayout(group);
  // Channel ch gets id kChannelRadio1 + ch - 1, so the ids are contiguous: CH 1 is kChannelRadio1
  // and CH 3 is kChannelRadio1 + 2.
  for (int ch = 1; ch <= kImportChannels; ++ch) {
    radios->addWidget(
        controls_.Add(id::kChannelRadio1 + ch - 1, new QRadioButton(QString("CH %1").arg(ch))));
  }
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  auto* ok = controls_.Add(id::kOk, new QPushButton("OK"));
  ok->setDefault(true);
  auto* cancel = controls_.Add(id::kCancel, new QPushButton("Cancel"));
  connect(ok, &QPushButton::clicked, this, &TPresetDFDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &TPresetDFDlg::reject);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  layout->addLayout(buttons);
  rules_.Open();
}

TPresetDFDlg::~TPresetDFDlg() { SetDialogOpen(this, 0); }

void TPresetDFDlg::accept() {
  if (rules_.Ok()) done(1);
}

void TPresetDFDlg::reject() { done(2); }

}  // namespace zb
