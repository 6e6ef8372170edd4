/*
 * Lays out the filter designer at fixed pixel positions, registers each control in the control
 * table, and wires every edit, scroll bar, radio and button to a MakeDfRules handler. The dialog
 * is also the rules' FilterDesignView: the rules move bars through SetBarPosition and ask for
 * repaints through the changed callbacks. paintEvent draws both graphs from the rules' state. Open
 * is called only after every control and the graph layout exist, and the poll timer starts after
 * Open.
 */
#include "partdlg/ui/make_df_dlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "common/standard_messages.h"
#include "partdlg/filter_design_ids.h"
#include "partdlg/ui/preset_df_dlg.h"

namespace zb {

namespace {

namespace id = filter_id;

QString Q(const char* text) { return QString::fromUtf8(text); }

// The dialog's fixed layout in pixels; the gain edit's top (250) makes the
// graphs' scale 1.
constexpr int kWidth = 700, kHeight = 400;
constexpr int kColumn = 465, kColumnWidth = 225;
constexpr int kEditWidth = 110, kEditHeight = 22, kButtonHeight = 24;

// The box is a child of `parent` at absolute pixel geometry, with no layout.
QGroupBox* Group(QWidget* parent, WidgetControls& controls, int id, const char* title, int x, int y,
                 int w, int h) {
  auto* box = controls.Add(id, new QGroupBox(Q(title), parent));
  box->setGeometry(x, y, w, h);
  return box;
}

// The label keeps its natural size at (x, y), relative to `parent`.
QLabel* Label(QWidget* parent, const char* text, int x, int y) {
  auto* label = new QLabel(Q(text), parent);
  label->move(x, y);
  return label;
}

}  // namespace

TMakeDFDlg::TMakeDFDlg(QWidget* parent, FilterDesignWork& work, const FilterDialogContext& context)
    : QDialog(parent) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("ディジタルフィルタの設定"));
  setObjectName(QString::number(id::kMakeDfDlg));
  setFixedSize(kWidth, kHeight);
  // Names the private base so that only this class hands itself to the rules as their view.
  FilterDesignView& view = *this;
  // Made before any control, so every handler connected below finds live rules. The rules receive
  // the control table while it is still empty.
  rules_ = std::make_unique<MakeDfRules>(controls_, view, work, context, this);

  Label(this, "・周波数特性", 8, 6);
  Label(this, "・ﾌｨﾙﾀ係数", 8, 172);

  QGroupBox* display =
      Group(this, controls_, id::kDisplayGroup, "表示ﾃﾞｰﾀの選択", kColumn, 4, kColumnWidth, 48);
  Radio(id::kShowGainPhase, "ｹﾞｲﾝと位相", display, 10, 22, &MakeDfRules::ChooseDisplay);
  Radio(id::kShowRealImag, "実数と虚数", display, 118, 22, &MakeDfRules::ChooseDisplay);
  Button(id::kShowCoefResponse, "ﾌｨﾙﾀ係数→周波数特性", kColumn, 58, kColumnWidth,
         &TMakeDFDlg::ShowResponse);
  Button(id::kShowTarget, "元に戻す", kColumn, 86, 110, &TMakeDFDlg::ShowTarget);
  Button(id::kLoadFrequencyFile, "ｆ特ﾌｧｲﾙ読込み", kColumn + 115, 86, 110,
         &TMakeDFDlg::LoadFrequencyFile);

  QGroupBox* rate =
      Group(this, controls_, id::kRateGroup, "ｻﾝﾌﾟﾘﾝｸﾞ周波数", kColumn, 116, kColumnWidth, 70);
  MakeBar(id::kRateBar, Qt::Horizontal, kColumn + 10, 138, 205, 16, 0, id::kRateBarMax, 1,
          id::kRateBarPage, &MakeDfRules::RateBarScrolled);
  Edit(id::kRateEdit, kColumn + 10, 158, &MakeDfRules::RateEditDone);
  // Placed in the group's own coordinates. The rate edit sits at dialog x kColumn+10, which is
  // group x 10. So 10+110+6 = 126 puts "Hz" just right of the 110-pixel edit, and y 45 lines up
  // with the edit's group-relative top of 158-116 = 42.
  Label(rate, "Hz", 10 + kEditWidth + 6, 45);

  QGroupBox* window =
      Group(this, controls_, id::kWindowGroup, "窓関数の選択", kColumn, 190, kColumnWidth, 48);
  Radio(id::kWindowRectangular, "矩形", window, 10, 22, &MakeDfRules::ChooseWindow);
  Radio(id::kWindowHanning, "ﾊﾆﾝｸﾞ", window, 80, 22, &MakeDfRules::ChooseWindow);
  Radio(id::kWindowHamming, "ﾊﾐﾝｸﾞ", window, 150, 22, &MakeDfRules::ChooseWindow);

  QGroupBox* taps =
      Group(this, controls_, id::kTapGroup, "ﾌｨﾙﾀ ﾀｯﾌﾟ数", kColumn, 242, kColumnWidth, 70);
  MakeBar(id::kTapBar, Qt::Horizontal, kColumn + 10, 264, 205, 16, id::kTapBarMin, id::kTapBarMax,
          id::kTapBarLine, id::kTapBarPage, &MakeDfRules::TapBarScrolled);
  Edit(id::kTapEdit, kColumn + 10, 284, &MakeDfRules::TapEditDone);
  Label(taps, "ﾀｯﾌﾟ", 10 + kEditWidth + 6, 45);

  Button(id::kSaveTapFile, "ﾌｨﾙﾀ係数をﾌｧｲﾙにする", kColumn, 320, kColumnWidth,
         &TMakeDFDlg::SaveTapFile);
  Button(id::kLoadTapFile, "ﾌｨﾙﾀ係数ﾌｧｲﾙ読み込み", kColumn, 348, kColumnWidth,
         &TMakeDFDlg::LoadTapFile);

  Group(this, controls_, id::kGainGroup, "表示ｹﾞｲﾝ", 322, 176, 130, 140);
  MakeBar(id::kGainBar, Qt::Vertical, 332, 196, 16, 110, 0, id::kGainBarMax, 1, id::kGainBarPage,
          &MakeDfRules::GainBarScrolled);
  QLineEdit* gain = Edit(id::kGainEdit, 356, 250, &MakeDfRules::GainEditDone);
  gain->setFixedWidth(86);
  auto* automatic = controls_.Add(id::kAutoGain, new QCheckBox(Q("自動"), this));
  automatic->move(356, 280);
  // The checkbox is not wired through Radio or Button because it takes no id argument.
  connect(automatic, &QCheckBox::clicked, this, [this] { rules_->AutoGainClicked(); });

  Group(this, controls_, id::kCommitGroup, "ﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀをこの設定にする", 40, 330, 410, 58);
  auto* ok = controls_.Add(id::kOk, new QPushButton("OK", this));
  ok->setGeometry(110, 352, 100, 26);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TMakeDFDlg::accept);
  auto* cancel = controls_.Add(id::kCancel, new QPushButton("Cancel", this));
  cancel->setGeometry(280, 352, 100, 26);
  connect(cancel, &QPushButton::clicked, this, &TMakeDFDlg::reject);

  // Sizes both graphs from the gain edit's top in dialog coordinates. A layout change that moves
  // that edit moves the graphs' scale with it.
  graphs_ = MakeDfGraphLayout(gain->mapTo(this, QPoint(0, 0)).y());
  // The graph strips are filled with the palette's button colour.
  paint_ = DefaultMakeDfPaint(palette().color(QPalette::Button));

  rules_->Open();
  // Typed values take effect every three seconds even while their edit
  // keeps the focus.
  connect(&poll_, &QTimer::timeout, this, [this] { rules_->Poll(); });
  // The timer is a member, so it stops when the dialog is destroyed.
  poll_.start(id::kPollMs);
}

TMakeDFDlg::~TMakeDFDlg() { SetDialogOpen(this, 0); }

// Null for an id not made through MakeBar; bars are kept here, not in the control table.
QScrollBar* TMakeDFDlg::Bar(int bar) const {
  const auto it = bars_.find(bar);
  return it == bars_.end() ? nullptr : it->second;
}

// The bar's signals are blocked, so a position set by the rules is not reported back to them. An
// unknown id is ignored.
void TMakeDFDlg::SetBarPosition(int bar, int position) {
  if (QScrollBar* b = Bar(bar)) {
    const QSignalBlocker block(b);
    b->setValue(position);
  }
}

QLineEdit* TMakeDFDlg::Edit(int control, int x, int y, void (MakeDfRules::*done)()) {
  auto* edit = controls_.Add(control, new QLineEdit(this));
  edit->setGeometry(x, y, kEditWidth, kEditHeight);
  // editingFinished comes on Enter or on losing focus. The member pointer is applied to the rules
  // at that moment.
  connect(edit, &QLineEdit::editingFinished, this, [this, done] { (rules_.get()->*done)(); });
  return edit;
}

QScrollBar* TMakeDFDlg::MakeBar(int bar, Qt::Orientation o, int x, int y, int w, int h, int min,
                                int max, int line, int page, void (MakeDfRules::*scrolled)(int)) {
  auto* b = new QScrollBar(o, this);
  // Bars have no control-table entry, so the id is set as the object name to let them be found by
  // name.
  b->setObjectName(QString::number(bar));
  b->setGeometry(x, y, w, h);
  b->setRange(min, max);
  b->setSingleStep(line);
  b->setPageStep(page);
  // Every scroll action counts, also one that leaves the thumb in place;
  // the position is already the new one when the action is reported.
  connect(b, &QScrollBar::actionTriggered, this,
          [this, b, scrolled](int) { (rules_.get()->*scrolled)(b->sliderPosition()); });
  // A second bar made with the same id replaces the first in the map.
  bars_[bar] = b;
  return b;
}

void TMakeDFDlg::Button(int control, const char* text, int x, int y, int w,
                        void (TMakeDFDlg::*clicked)()) {
  auto* button = controls_.Add(control, new QPushButton(Q(text), this));
  button->setGeometry(x, y, w, kButtonHeight);
  // Only the OK button is the default button, so Enter never presses these buttons.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, clicked);
}

void TMakeDFDlg::Radio(int control, const char* text, QWidget* group, int x, int y,
                       void (MakeDfRules::*chosen)(int)) {
  auto* radio = controls_.Add(control, new QRadioButton(Q(text), group));
  radio->move(x, y);
  connect(radio, &QRadioButton::clicked, this,
          [this, control, chosen] { (rules_.get()->*chosen)(control); });
}

void TMakeDFDlg::LoadFrequencyFile() {
  // The rules give the channel list to this callback and get the chooser's exec result back.
  rules_->LoadFrequencyFile([this](ChannelList& list) {
    TPresetDFDlg chooser(this, list);
    return chooser.exec();
  });
}

void TMakeDFDlg::paintEvent(QPaintEvent* event) {
  // The base paint runs first, so both graphs are drawn over the dialog background, characteristic
  // first.
  QDialog::paintEvent(event);
  QPainter p(this);
  PaintCharacteristic(p, *rules_, graphs_.characteristic, paint_);
  PaintCoefficients(p, *rules_, graphs_.coefficients, paint_);
}

// The rules decide between 1 and 2 according to whether the design changed.
void TMakeDFDlg::accept() { done(rules_->OkResult()); }

// Cancel closes with 2 without asking the rules.
void TMakeDFDlg::reject() { done(2); }

// The dialog lives only for the modal run, so the open-dialog count drops again as soon as this
// returns.
int RunMakeDfDlg(QWidget* parent, FilterDesignWork& work, const FilterDialogContext& context) {
  TMakeDFDlg dialog(parent, work, context);
  return dialog.exec();
}

}  // namespace zb
