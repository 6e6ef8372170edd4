/*
 * Builds the sound-file conditions window: radio groups for channels, rate and bits, edits for
 * time and maximum voltage, and a label for the file size. Each control is registered in controls_
 * under its id, so WaveSetRules reads and writes them by id alone. The constructor fills the
 * controls from the format through rules_.Open() and then starts a repeating timer that refreshes
 * the size label while the user edits. OK writes the format only when the rules accept both edits.
 */
#include "sources/ui/wave_set_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "sources/source_ids.h"
#include "sources/source_line.h"

namespace zb {

namespace id = source_id;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TWaveSetDlg::TWaveSetDlg(QWidget* parent, WaveFormat& format)
    : QDialog(parent), rules_(controls_, format, this) {
  // Paired with the call in the destructor.
  SetDialogOpen(this, 1);
  setWindowTitle(Q("サウンドファイル書き込み条件設定"));
  setObjectName(QString::number(id::kWaveSetDlg));
  auto* layout = new QVBoxLayout(this);
  // Only the radio buttons are registered, not the group boxes, so each choice is read by its
  // button's id.
  auto radios = [this](const char* title,
                       std::initializer_list<std::pair<int, const char*>> items) {
    auto* box = new QGroupBox(Q(title));
    auto* row = new QHBoxLayout(box);
    for (const auto& [control, text] : items)
      row->addWidget(controls_.Add(control, new QRadioButton(Q(text))));
    return box;
  };
  layout->addWidget(radios("チャンネル", {{id::kWaveMono, "ﾓﾉﾗﾙ"}, {id::kWaveStereo, "ｽﾃﾚｵ"}}));
  layout->addWidget(radios("サンプリング周波数", {{id::kWave8k, "8kHz"},
                                                  {id::kWave11k, "11.025kHz"},
                                                  {id::kWave22k, "22.05kHz"},
                                                  {id::kWave44k, "44.1kHz"}}));
  layout->addWidget(radios("量子化ビット数", {{id::kWave8Bit, "8bit"}, {id::kWave16Bit, "16bit"}}));

  auto* values = new QGroupBox;
  auto* grid = new QGridLayout(values);
  auto edit = [this](int control) {
    auto* e = controls_.Add(control, new QLineEdit);
    // Every edit is capped at kSourceEditMax characters.
    e->setMaxLength(static_cast<int>(kSourceEditMax));
    return e;
  };
  grid->addWidget(new QLabel(Q("録音時間")), 0, 0);
  grid->addWidget(edit(id::kWaveTime), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("s")), 0, 2);
  grid->addWidget(new QLabel(Q("最大電圧")), 1, 0);
  grid->addWidget(edit(id::kWaveMaxVoltage), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("V")), 1, 2);
  auto* size = new QHBoxLayout;
  size->addWidget(new QLabel(Q("･この設定の時のｻｳﾝﾄﾞﾌｧｲﾙｻｲｽﾞは")));
  auto* size_value = controls_.Add(id::kWaveSize, new QLabel);
  // Room for twelve digits keeps the row from shifting as the timer changes the number.
  size_value->setMinimumWidth(size_value->fontMetrics().horizontalAdvance("000000000000"));
  size_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  size->addWidget(size_value);
  size->addWidget(new QLabel(Q("ﾊﾞｲﾄです。")));
  size->addStretch();
  grid->addLayout(size, 2, 0, 1, 3);
  layout->addWidget(values);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &TWaveSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TWaveSetDlg::reject);
  layout->addWidget(buttons);

  // Open() writes to the controls by id, so it must run after every control has been added; the
  // timer starts after it.
  rules_.Open();
  connect(&timer_, &QTimer::timeout, this, [this] { rules_.ShowFileSize(); });
  // The timer is not single-shot, so the size is recomputed every period until accept stops it.
  timer_.start(id::kWaveTimerPeriod);
}

TWaveSetDlg::~TWaveSetDlg() { SetDialogOpen(this, 0); }

void TWaveSetDlg::accept() {
  // On refusal Ok() has already shown a message and moved the focus, and the dialog stays open
  // with the timer running.
  if (!rules_.Ok()) return;
  timer_.stop();
  QDialog::accept();
}

}  // namespace zb
