/*
 * Builds five settings dialogs that share one pattern. Widgets are created and registered in
 * controls_ under their ids, and change signals are forwarded to the dialog's rules object, which
 * is opened last. The multiplier, adder, delay and sampler close on OK only when their rules
 * accept. Small helpers build the shared pieces: the OK and Cancel box, a width-limited edit, the
 * quantizer group of the multiplier and adder, and the normal or small shape choice. The
 * multiplier also shows a PartPreview, which it repaints on each radio click and timer expiry.
 */
#include "partdlg/ui/unopened_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "common/ui/cp932_length_limit.h"
#include "partdlg/partdlg_ids.h"
#include "schematic/ui/instrument_owner.h"
#include "schematic/ui/up_down_arrows.h"

namespace zb {

namespace id = partdlg_id;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// The box's signals connect to QDialog's virtual accept and reject, so each dialog's own accept
// override is the one that runs.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// Every edit made here is limited by LimitToCp932Bytes against kEditRead and given a fixed width:
// 90 unless the caller passes another.
QLineEdit* Edit(WidgetControls& controls, int control, int width = 90) {
  auto* edit = controls.Add(control, new QLineEdit);
  LimitToCp932Bytes(*edit, id::kEditRead);
  edit->setFixedWidth(width);
  return edit;
}

// The quantization group of the multiplier and the adder.
QGroupBox* QuantizerGroup(WidgetControls& c, const QuantizerIds& ids,
                          const std::function<void()>& changed) {
  // The ids come from the rules class's kIds table, so the multiplier and the adder share this
  // builder. The sampling rate, sign and 1 LSB value are plain labels, and only the bits and range
  // edits and the two check boxes report changes.
  auto* box = new QGroupBox(Q("量子化の設定"));
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(Q("ｻﾝﾌﾟﾘﾝｸﾞ周波数")), 0, 0);
  grid->addWidget(c.Add(ids.fs, new QLabel), 0, 1);
  grid->addWidget(new QLabel(Q("Hz")), 0, 2);
  grid->addWidget(new QLabel(Q("ﾋﾞｯﾄ数")), 1, 0);
  auto* bits = Edit(c, ids.bits);
  grid->addWidget(bits, 1, 1);
  auto* floating = c.Add(ids.floating, new QCheckBox(Q("浮動小数点指定")));
  grid->addWidget(floating, 1, 2);
  auto* unipolar = c.Add(ids.unipolar, new QCheckBox(Q("ﾕﾆﾎﾟｰﾗ入力指定")));
  grid->addWidget(unipolar, 2, 0);
  grid->addWidget(new QLabel(Q("入力範囲")), 3, 0);
  auto* sign = c.Add(ids.sign, new QLabel);
  grid->addWidget(sign, 3, 1, Qt::AlignRight);
  auto* range = Edit(c, ids.range);
  grid->addWidget(range, 3, 2);
  grid->addWidget(new QLabel(Q("1LSBの電圧")), 4, 0);
  grid->addWidget(c.Add(ids.lsb, new QLabel), 4, 1, 1, 2);
  // changed is connected with box as its context object, so these connections end when the group
  // is destroyed.
  for (QLineEdit* e : {bits, range}) QObject::connect(e, &QLineEdit::textEdited, box, changed);
  for (QCheckBox* b : {floating, unipolar}) QObject::connect(b, &QCheckBox::clicked, box, changed);
  return box;
}

// Only creates and registers the two radios. The caller looks them up in controls_ if it needs to
// react to them.
QGroupBox* ShapeGroup(WidgetControls& c, int normal, int small) {
  auto* box = new QGroupBox(Q("形状の選択"));
  auto* row = new QHBoxLayout(box);
  row->addWidget(c.Add(normal, new QRadioButton(Q("標準"))));
  row->addWidget(c.Add(small, new QRadioButton(Q("小さい"))));
  return box;
}

}  // namespace

// The rules get the wire, the scheme's wire settings and the model's host. Unlike the others, this
// dialog never calls SetDialogOpen.
WirSetDlg::WirSetDlg(InstrumentOwner& window, WireRecord& wire)
    : QDialog(window.Widget()),
      rules_(controls_, wire, window.Scheme().wire, window.Model().host()) {
  setWindowTitle(Q("配線の設定"));
  auto* layout = new QVBoxLayout(this);
  auto* ends = new QGroupBox(Q("座標"));
  auto* grid = new QGridLayout(ends);
  const std::pair<int, const char*> coordinates[] = {
      {id::kWireX1, "X1"}, {id::kWireY1, "Y1"}, {id::kWireX2, "X2"}, {id::kWireY2, "Y2"}};
  // The coordinates fill a 2×2 grid: X1 and Y1 on row 0, X2 and Y2 on row 1, each label in an even
  // column with its edit just to its right.
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(Q(coordinates[i].second)), i / 2, (i % 2) * 2);
    grid->addWidget(Edit(controls_, coordinates[i].first), i / 2, (i % 2) * 2 + 1);
  }
  layout->addWidget(ends);
  auto* look = new QGroupBox(Q("線"));
  auto* g = new QGridLayout(look);
  g->addWidget(new QLabel(Q("線の太さ")), 0, 0);
  g->addWidget(Edit(controls_, id::kWireWidth, 50), 0, 1);
  const std::pair<int, const char*> colours[] = {
      {id::kWireRed, "赤"}, {id::kWireGreen, "緑"}, {id::kWireBlue, "青"}};
  // The colour edits share row 1, with the label in column 2i and the edit in 2i + 1, so blue
  // takes columns 4 and 5.
  for (int i = 0; i < 3; ++i) {
    g->addWidget(new QLabel(Q(colours[i].second)), 1, i * 2);
    g->addWidget(Edit(controls_, colours[i].first, 50), 1, i * 2 + 1);
  }
  g->addWidget(controls_.Add(id::kWireDrawn, new QCheckBox(Q("作図線にする"))), 2, 0, 1, 4);
  layout->addWidget(look);
  layout->addWidget(OkCancel(this));
  rules_.Open();
}

void WirSetDlg::accept() {
  rules_.Ok();
  QDialog::accept();
}

MultSetDlg::MultSetDlg(InstrumentOwner& window, int part_index)
    : QDialog(window.Widget()),
      timer_([this] {
        rules_.OnTimer();
        preview_->update();
      }),
      rules_(controls_, window.Model().Parts[part_index], timer_, this) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("乗算器の設定"));
  setObjectName(QString::number(id::kMultSetDlg));
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* column = new QVBoxLayout;

  auto* type = new QGroupBox(Q("乗算器の種類"));
  auto* grid = new QGridLayout(type);
  // A type radio only triggers a repaint. The choice reaches the drawing through ChosenVariant in
  // the preview's look callback.
  auto radio = [this](int control, const char* text) {
    auto* r = controls_.Add(control, new QRadioButton(Q(text)));
    connect(r, &QRadioButton::clicked, this, [this] { preview_->update(); });
    return r;
  };
  grid->addWidget(radio(id::kMultConstantType, "定数を設定(1入力ﾀｲﾌﾟ)"), 0, 0, 1, 3);
  auto constant_edit = [this](int control) {
    auto* e = Edit(controls_, control);
    connect(e, &QLineEdit::textEdited, this, [this] { rules_.ConstantChanged(); });
    return e;
  };
  grid->addWidget(new QLabel(Q("定数")), 1, 0);
  grid->addWidget(constant_edit(id::kMultConstant), 1, 1);
  grid->addWidget(new QLabel(Q("ﾜﾝｸﾘｯｸのｽﾃｯﾌﾟ幅")), 2, 0);
  grid->addWidget(constant_edit(id::kMultStep), 2, 1);
  grid->addWidget(new QLabel(Q("現在の位置")), 3, 0);
  grid->addWidget(constant_edit(id::kMultPosition), 3, 1);
  // The arrows' delta is negated before StepPosition, so the rules see the opposite sign from what
  // the widget reports.
  grid->addWidget(controls_.Add(id::kMultUpDown, MakeUpDownArrows([this](int delta) {
                                  rules_.StepPosition(-delta);
                                })),
                  3, 2);
  grid->addWidget(radio(id::kMultTwoInputs, "2入力ﾀｲﾌﾟ"), 4, 0, 1, 3);
  column->addWidget(type);
  column->addWidget(
      QuantizerGroup(controls_, MultSetRules::kIds, [this] { rules_.QuantizerChanged(); }));
  auto* shape = ShapeGroup(controls_, id::kMultNormal, id::kMultSmall);
  // The shape radios are fetched back from controls_ and cast, because ShapeGroup returns only the
  // group box.
  for (const int r : {id::kMultNormal, id::kMultSmall}) {
    connect(static_cast<QRadioButton*>(controls_.Widget(r)), &QRadioButton::clicked, this,
            [this] { preview_->update(); });
  }
  column->addWidget(shape);
  body->addLayout(column, 1);
  // The look callback reads the variant the rules choose at each paint, so a repaint after any
  // radio click shows the current choice.
  preview_ = new PartPreview(window, part_index,
                             [this](PartRecord& part) { part.variant = rules_.ChosenVariant(); });
  body->addWidget(preview_, 0, Qt::AlignTop);
  layout->addLayout(body);
  layout->addWidget(OkCancel(this));
  rules_.Open();
}

// The timer is stopped first, so no further expiry calls into the rules or the preview while the
// members are torn down.
MultSetDlg::~MultSetDlg() {
  timer_.Kill();
  SetDialogOpen(this, 0);
}

void MultSetDlg::accept() {
  if (rules_.Ok()) QDialog::accept();
}

AddSetDlg::AddSetDlg(QWidget* parent, PartRecord& part)
    : QDialog(parent), rules_(controls_, part, this) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("加算器の設定"));
  setObjectName(QString::number(id::kAddSetDlg));
  auto* layout = new QVBoxLayout(this);
  auto* type = new QGroupBox(Q("加算器の種類"));
  auto* row = new QHBoxLayout(type);
  row->addWidget(controls_.Add(id::kAddTypeA, new QRadioButton(Q("2入力ﾀｲﾌﾟA"))));
  row->addWidget(controls_.Add(id::kAddTypeB, new QRadioButton(Q("2入力ﾀｲﾌﾟB"))));
  row->addWidget(controls_.Add(id::kAddThree, new QRadioButton(Q("3入力ﾀｲﾌﾟ"))));
  layout->addWidget(type);
  layout->addWidget(
      QuantizerGroup(controls_, AddSetRules::kIds, [this] { rules_.QuantizerChanged(); }));
  layout->addWidget(ShapeGroup(controls_, id::kAddNormal, id::kAddSmall));
  layout->addWidget(OkCancel(this));
  rules_.Open();
}

AddSetDlg::~AddSetDlg() { SetDialogOpen(this, 0); }

void AddSetDlg::accept() {
  if (rules_.Ok()) QDialog::accept();
}

DelaySet2Dlg::DelaySet2Dlg(QWidget* parent, PartRecord& part)
    : QDialog(parent), timer_([this] { rules_.OnTimer(); }), rules_(controls_, part, timer_, this) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("遅延器の設定"));
  setObjectName(QString::number(id::kDelaySet2Dlg));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(Q("ｻﾝﾌﾟﾘﾝｸﾞ周波数")), 0, 0);
  grid->addWidget(controls_.Add(id::kDelayFs, new QLabel), 0, 1);
  grid->addWidget(new QLabel(Q("Hz")), 0, 2);
  grid->addWidget(new QLabel(Q("遅延数")), 1, 0);
  auto* count = Edit(controls_, id::kDelayCount);
  connect(count, &QLineEdit::textEdited, this, [this] { rules_.CountChanged(); });
  grid->addWidget(count, 1, 1);
  grid->addWidget(new QLabel(Q("遅延時間")), 2, 0);
  grid->addWidget(controls_.Add(id::kDelayTime, new QLabel), 2, 1);
  grid->addWidget(new QLabel(Q("s")), 2, 2);
  grid->addWidget(new QLabel(Q("初期値")), 3, 0);
  grid->addWidget(Edit(controls_, id::kDelayInitial), 3, 1);
  layout->addLayout(grid);
  layout->addWidget(ShapeGroup(controls_, id::kDelayNormal, id::kDelaySmall));
  layout->addWidget(OkCancel(this));
  rules_.Open();
}

DelaySet2Dlg::~DelaySet2Dlg() {
  timer_.Kill();
  SetDialogOpen(this, 0);
}

void DelaySet2Dlg::accept() {
  if (rules_.Ok()) QDialog::accept();
}

// The sampler context is moved into the rules. Every control, including the note label the rules
// fill, is registered before Open.
DelaySetDlg::DelaySetDlg(QWidget* parent, CircuitModel& model, int part_index,
                         SamplerContext context)
    : QDialog(parent), rules_(controls_, model, part_index, std::move(context), this) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("サンプリング器の設定"));
  setObjectName(QString::number(id::kDelaySetDlg));
  setMinimumWidth(460);
  auto* layout = new QVBoxLayout(this);
  auto* rate = new QHBoxLayout;
  rate->addWidget(new QLabel(Q("ｻﾝﾌﾟﾘﾝｸﾞ周波数")));
  rate->addWidget(Edit(controls_, id::kSamplerFs, 120));
  rate->addWidget(new QLabel(Q("Hz")));
  auto* scope = controls_.Add(id::kSamplerFromScope, new QPushButton(Q("ｵｼﾛｽｺｰﾌﾟと同じにする")));
  connect(scope, &QPushButton::clicked, this, [this] { rules_.TakeScopeRate(); });
  rate->addWidget(scope);
  layout->addLayout(rate);
  auto* supply = new QHBoxLayout;
  supply->addWidget(new QLabel(Q("DC電源の部品番号")));
  auto* number = controls_.Add(id::kSamplerSupply, new QLineEdit);
  // The supply number cannot be typed; it changes only through the arrows, which call the rules.
  number->setReadOnly(true);
  number->setFixedWidth(60);
  supply->addWidget(number);
  supply->addWidget(controls_.Add(
      id::kSamplerUpDown, MakeUpDownArrows([this](int delta) { rules_.StepSupply(-delta); })));
  auto* load = controls_.Add(id::kSamplerLoad, new QPushButton(Q("ﾌｧｲﾙの読込み")));
  connect(load, &QPushButton::clicked, this, [this] {
    // LoadTapFile runs only when ChooseFile yields a file for the request the rules built.
    if (const auto file = platform::ChooseFile(this, rules_.TapFileRequest())) {
      rules_.LoadTapFile(*file);
    }
  });
  supply->addWidget(load);
  supply->addStretch(1);
  layout->addLayout(supply);
  auto* note = controls_.Add(id::kSamplerNote, new QLabel);
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addWidget(OkCancel(this));
  rules_.Open();
}

DelaySetDlg::~DelaySetDlg() { SetDialogOpen(this, 0); }

void DelaySetDlg::accept() {
  if (rules_.Ok()) QDialog::accept();
}

}  // namespace zb
