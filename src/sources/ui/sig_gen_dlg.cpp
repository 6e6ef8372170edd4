/*
 * Builds the signal generator dialog: a waveform choice, edit groups for each waveform, common
 * settings, the output kind, a signal file panel and a one-click step panel, with every working
 * control registered in WidgetControls by id. SigGenRules is created only after all controls exist
 * and then handles them; every signal handler goes through rules_, which stays null until the end
 * of the constructor. Edits that affect the one-click value restart a one-shot timer with the edit
 * delay, the waveform and step radios restart it with the quick delay, and its timeout calls
 * OnStepTimer. OK closes only when the rules accept, and Cancel tells the rules before closing.
 */
#include "sources/ui/sig_gen_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "common/ui/eliding_label.h"
#include "sources/source_ids.h"
#include "sources/source_line.h"

namespace zb {

namespace id = source_id;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// Edits whose change shows the one-click value again after a pause.
bool RestartsStepTimer(int edit) {
  // A linear search over twelve ids; LineGroup uses it to decide which of its edits restart the
  // timer.
  for (int e :
       {id::kSinFreq, id::kSinPhase, id::kPulseRise, id::kPulseFall, id::kPulseHold, id::kPulseOut,
        id::kRampStart, id::kRampEnd, id::kRampHold, id::kRampOut, id::kExtOut, id::kSinOut}) {
    if (e == edit) return true;
  }
  return false;
}

}  // namespace

TSigGenDlg::TSigGenDlg(QWidget* parent, CircuitModel& model, int part_index,
                       const SourceDialogContext& context)
    : QDialog(parent) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("シグナルジェネレータの設定"));
  setObjectName(QString::number(id::kSigGenDlg));
  timer_.setSingleShot(true);
  // rules_ is still null here; this is safe only because the timer cannot start before the
  // constructor has created the rules.
  connect(&timer_, &QTimer::timeout, this, [this] { rules_->OnStepTimer(); });

  auto* grid = new QGridLayout(this);
  grid->addWidget(WaveformBox(), 0, 0, 1, 3);
  // Each group has four labels matching its four edits; a null unit marks the output row, whose
  // unit label is registered under the group's id.
  static const char* const kSinLabels[] = {"①印加時間", "②周波数", "③開始位相", "④信号出力"};
  static const char* const kSinUnits[] = {"s", "Hz", "度", nullptr};
  static const char* const kPulseLabels[] = {"①立上時間", "②立下時間", "③維持時間", "④信号出力"};
  static const char* const kTimeUnits[] = {"s", "s", "s", nullptr};
  static const char* const kRampLabels[] = {"①印加時間", "②終了時間", "③維持時間", "④最大出力"};
  // The three paired groups fill grid row 1, one per column.
  grid->addWidget(LineGroup("Sin / Cos", id::kBoxSin, "Sin", id::kBoxCos, "Cos",
                            {id::kSinStart, id::kSinFreq, id::kSinPhase, id::kSinOut}, kSinLabels,
                            kSinUnits, id::kUnitStatics[0]),
                  1, 0);
  grid->addWidget(LineGroup("Pulse / Triangle", id::kBoxPulse, "Pulse", id::kBoxTria, "Triangle",
                            {id::kPulseRise, id::kPulseFall, id::kPulseHold, id::kPulseOut},
                            kPulseLabels, kTimeUnits, id::kUnitStatics[1]),
                  1, 1);
  grid->addWidget(LineGroup("Rmp_up / Rmp_dn", id::kBoxRmpu, "Rmp_up", id::kBoxRmpd, "Rmp_dn",
                            {id::kRampStart, id::kRampEnd, id::kRampHold, id::kRampOut},
                            kRampLabels, kTimeUnits, id::kUnitStatics[2]),
                  1, 2);
  grid->addWidget(SingleGroup("Impulse", id::kImpStart, "①印加時間", id::kImpOut, "②信号出力",
                              id::kUnitStatics[4]),
                  2, 0);
  grid->addWidget(SingleGroup("White noise", id::kNoiseStart, "①印加時間", id::kNoiseOut,
                              "②信号出力", id::kUnitStatics[5]),
                  2, 1);
  grid->addWidget(CommonBox(), 2, 2);
  grid->addWidget(OutputBox(), 3, 0);
  grid->addWidget(FileBox(), 3, 1);
  grid->addWidget(StepBox(), 3, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &TSigGenDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TSigGenDlg::reject);
  grid->addWidget(buttons, 4, 0, 1, 3);

  // Made only after every control is registered; when CanOpen is false, Open is skipped and the
  // controls keep their initial state.
  rules_ = std::make_unique<SigGenRules>(controls_, model, part_index, context, this);
  can_open_ = rules_->CanOpen();
  if (can_open_) rules_->Open();
}

TSigGenDlg::~TSigGenDlg() { SetDialogOpen(this, 0); }

// All edits share the maximum length and minimum width; restarts_timer decides whether typing
// restarts the timer with the edit delay.
QLineEdit* TSigGenDlg::Edit(int control, bool restarts_timer) {
  auto* edit = controls_.Add(control, new QLineEdit);
  edit->setMaxLength(static_cast<int>(kSourceEditMax));
  edit->setMinimumWidth(70);
  if (restarts_timer) {
    connect(edit, &QLineEdit::textEdited, this, [this] { RestartTimer(id::kSigGenEditDelay); });
  }
  return edit;
}

void TSigGenDlg::Row(QGridLayout* grid, int row, const char* label, QWidget* field, QWidget* unit) {
  grid->addWidget(new QLabel(Q(label)), row, 0);
  grid->addWidget(field, row, 1);
  // A null unit leaves column 2 of the row empty.
  if (unit) grid->addWidget(unit, row, 2);
}

QGroupBox* TSigGenDlg::WaveformBox() {
  auto* box = new QGroupBox(Q("出力波形"));
  auto* layout = new QGridLayout(box);
  const struct {
    int control;
    const char* text;
  } radios[] = {{id::kRadioSin, "Sin"},
                {id::kRadioCos, "Cos"},
                {id::kRadioPulse, "Pulse"},
                {id::kRadioTria, "Triangle"},
                {id::kRadioRmpu, "Rmp_up"},
                {id::kRadioRmpd, "Rmp_dn"},
                {id::kRadioImp, "Impulse"},
                {id::kRadioNoise, "White noise"},
                {id::kRadioExt, "信号ﾌｧｲﾙ(*.wav,*.txt)"}};
  int i = 0;
  for (const auto& r : radios) {
    auto* radio = controls_.Add(r.control, new QRadioButton(Q(r.text)));
    connect(radio, &QRadioButton::clicked, this, [this, c = r.control] {
      rules_->ChooseWaveform(c);
      RestartTimer(id::kSigGenQuickDelay);
    });
    // Six radios fit in a row, so index i lands at row i/6, column i%6; the ninth, the file radio
    // at i = 8, goes to row 1, column 2 and spans two columns for its long label.
    layout->addWidget(radio, i / 6, i % 6, 1, r.control == id::kRadioExt ? 2 : 1);
    ++i;
  }
  return box;
}

QGroupBox* TSigGenDlg::LineGroup(const char* title, int box_a, const char* name_a, int box_b,
                                 const char* name_b, const int (&edits)[4],
                                 const char* const (&labels)[4], const char* const (&units)[4],
                                 int unit_static) {
  auto* box = new QGroupBox(Q(title));
  auto* grid = new QGridLayout(box);
  auto* pair = new QHBoxLayout;
  // The two check boxes sit side by side in row 0, and each reports its own id to ClickGroupBox.
  for (const auto& [control, name] : {std::pair{box_a, name_a}, std::pair{box_b, name_b}}) {
    auto* check = controls_.Add(control, new QCheckBox(Q(name)));
    connect(check, &QCheckBox::clicked, this, [this, c = control] { rules_->ClickGroupBox(c); });
    pair->addWidget(check);
  }
  grid->addLayout(pair, 0, 0, 1, 3);
  for (int k = 0; k < 4; ++k) {
    // A named unit is a plain label; a null one becomes a registered label that starts as "V".
    QWidget* unit = units[k] ? new QLabel(Q(units[k]))
                             : controls_.Add(unit_static, new QLabel(QStringLiteral("V")));
    // The edits start at row k + 1 because row 0 holds the check box pair.
    Row(grid, k + 1, labels[k], Edit(edits[k], RestartsStepTimer(edits[k])), unit);
  }
  return box;
}

QGroupBox* TSigGenDlg::SingleGroup(const char* title, int start, const char* start_label, int out,
                                   const char* out_label, int unit_static) {
  auto* box = new QGroupBox(Q(title));
  auto* grid = new QGridLayout(box);
  // The impulse and noise edits never restart the timer.
  Row(grid, 0, start_label, Edit(start, false), new QLabel(QStringLiteral("s")));
  Row(grid, 1, out_label, Edit(out, false),
      controls_.Add(unit_static, new QLabel(QStringLiteral("V"))));
  return box;
}

QGroupBox* TSigGenDlg::CommonBox() {
  auto* box = new QGroupBox(Q("共通の設定"));
  auto* grid = new QGridLayout(box);
  // Of the three rows, only the offset's unit label is registered by id.
  Row(grid, 0, "繰返し周期", Edit(id::kPeriod, false), new QLabel(QStringLiteral("s")));
  Row(grid, 1, "出力ｵﾌｾｯﾄ", Edit(id::kOffset, false),
      controls_.Add(id::kUnitStatics[3], new QLabel(QStringLiteral("V"))));
  Row(grid, 2, "出力抵抗", Edit(id::kResistance, false), new QLabel(Q("ｵｰﾑ")));
  return box;
}

QGroupBox* TSigGenDlg::OutputBox() {
  auto* box = new QGroupBox(Q("出力の種類"));
  auto* layout = new QVBoxLayout(box);
  for (const auto& [control, text] : {std::pair{id::kVoltageOut, "電圧出力にする"},
                                      std::pair{id::kCurrentOut, "電流出力にする"}}) {
    auto* radio = controls_.Add(control, new QRadioButton(Q(text)));
    connect(radio, &QRadioButton::clicked, this, [this, c = control] { rules_->ChooseOutput(c); });
    layout->addWidget(radio);
  }
  layout->addStretch();
  return box;
}

QGroupBox* TSigGenDlg::FileBox() {
  auto* box = new QGroupBox(Q("信号ﾌｧｲﾙ"));
  auto* grid = new QGridLayout(box);
  auto* load = controls_.Add(id::kLoadFile, new QPushButton(Q("ﾌｧｲﾙ読み込み")));
  auto* disconnect = controls_.Add(id::kDisconnect, new QPushButton(Q("接続終了")));
  connect(load, &QPushButton::clicked, this, &TSigGenDlg::LoadFile);
  connect(disconnect, &QPushButton::clicked, this, [this] { rules_->Disconnect(); });
  grid->addWidget(load, 0, 0);
  grid->addWidget(disconnect, 0, 1);
  // The name of a file deep in its folders would widen the dialog past the
  // screen.
  grid->addWidget(controls_.Add(id::kFileName, new ElidingLabel), 1, 0, 1, 3);
  grid->addWidget(controls_.Add(id::kRateLabel, new QLabel), 2, 0);
  grid->addWidget(controls_.Add(id::kRateValue, new QLabel), 2, 1);
  grid->addWidget(controls_.Add(id::kRateUnit, new QLabel), 2, 2);
  grid->addWidget(controls_.Add(id::kChannelText, new QLabel), 3, 0);
  auto* pair = new QHBoxLayout;
  // Each channel check box carries no text of its own and reports its id to ClickChannelBox.
  for (int control : {id::kChannelFirst, id::kChannelSecond}) {
    auto* check = controls_.Add(control, new QCheckBox);
    connect(check, &QCheckBox::clicked, this,
            [this, control] { rules_->ClickChannelBox(control); });
    pair->addWidget(check);
  }
  grid->addLayout(pair, 3, 1, 1, 2);
  grid->addWidget(new QLabel(Q("･信号長")), 4, 0);
  grid->addWidget(controls_.Add(id::kLength, new QLabel), 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("s")), 4, 2);
  grid->addWidget(new QLabel(Q("･ﾋﾞｯﾄ長")), 5, 0);
  grid->addWidget(controls_.Add(id::kBitLength, new QLabel), 5, 1);
  grid->addWidget(new QLabel(QStringLiteral("bit")), 5, 2);
  grid->addWidget(new QLabel(Q("･信号出力")), 6, 0);
  // The signal output edit is passed true directly, so typing in it restarts the step timer.
  grid->addWidget(Edit(id::kExtOut, true), 6, 1);
  grid->addWidget(controls_.Add(id::kUnitStatics[6], new QLabel(QStringLiteral("V"))), 6, 2);
  return box;
}

QGroupBox* TSigGenDlg::StepBox() {
  auto* box = new QGroupBox(Q("ﾜﾝｸﾘｯｸ設定"));
  auto* grid = new QGridLayout(box);
  int row = 0;
  for (const auto& [control, text] : {std::pair{id::kStepOutput, "信号出力を可変する"},
                                      std::pair{id::kStepFrequency, "周波数を可変する"}}) {
    auto* radio = controls_.Add(control, new QRadioButton(Q(text)));
    // These radios do not call the rules; they only restart the timer with the quick delay, and
    // OnStepTimer then sees the choice.
    connect(radio, &QRadioButton::clicked, this, [this] { RestartTimer(id::kSigGenQuickDelay); });
    grid->addWidget(radio, row++, 0, 1, 3);
  }
  auto* width = Edit(id::kStepWidth, false);
  auto* position = Edit(id::kStepPosition, false);
  // Width and position are connected here rather than through Edit, with the same edit delay.
  for (QLineEdit* e : {width, position}) {
    connect(e, &QLineEdit::textEdited, this, [this] { RestartTimer(id::kSigGenEditDelay); });
  }
  Row(grid, row++, "ﾜﾝｸﾘｯｸのｽﾃｯﾌﾟ幅", width, nullptr);
  auto* updown = controls_.Add(id::kStepUpDown, new QWidget);
  auto* arrows = new QVBoxLayout(updown);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setObjectName(delta > 0 ? QStringLiteral("up") : QStringLiteral("down"));
    button->setFixedSize(18, 11);
    connect(button, &QToolButton::clicked, this, [this, d = delta] { rules_->StepPosition(d); });
    arrows->addWidget(button);
  }
  Row(grid, row++, "現在の位置", position, updown);
  // The constant value is a label with no unit column.
  Row(grid, row++, "この時の定数値", controls_.Add(id::kStepValue, new QLabel), nullptr);
  return box;
}

void TSigGenDlg::LoadFile() {
  const platform::FileChooserRequest request = rules_->SignalFileRequest();
  // ChooseFile gives no file on Cancel, and then the rules are left untouched.
  if (const auto file = platform::ChooseFile(this, request)) rules_->LoadSignalFile(*file);
}

void TSigGenDlg::accept() {
  // A rejected input keeps the dialog open with the timer still running.
  if (!rules_->Ok()) return;
  timer_.stop();
  QDialog::accept();
}

void TSigGenDlg::reject() {
  // The rules hear of the cancel before the dialog closes, and the timer is stopped so a pending
  // OnStepTimer cannot run afterwards.
  rules_->Cancel();
  timer_.stop();
  QDialog::reject();
}

}  // namespace zb
