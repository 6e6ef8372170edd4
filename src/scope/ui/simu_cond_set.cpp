/*
 * The simulation-conditions dialog. The constructor fills the edits and readouts from the
 * ScopeState and the screen size. Two timers recheck the typed values through the shared clamping
 * rules, and OK hands the edit texts to ApplyConditions. The sub-point check repeats every second
 * while the dialog is open. The step check fires once, 1.5 s after the last keystroke in the step
 * edit.
 */
#include "scope/ui/simu_cond_set.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <cmath>

#include "common/si_value.h"
#include "common/standard_messages.h"
#include "scope/simu_cond_rules.h"

namespace zb {

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

constexpr int kEditTextMax = 255;
constexpr int kSubPointsTimerMs = 1000;
constexpr int kStepTimerMs = 1500;
constexpr int kSecondsKind = 34;
constexpr int kCountKind = 31;

std::string Seconds(double v, int digits) { return FormatSiValue(v, kSecondsKind, digits); }

// Rounds half up for non-negative values, so 1999.6 shows as 2000.
std::string Count(double v) { return std::to_string(static_cast<long long>(std::trunc(v + 0.5))); }

}  // namespace

TSimuCondSet::TSimuCondSet(QWidget* parent, ScopeState& state, const ScopeLayout& layout)
    : QDialog(parent), s_(state) {
  // Zero or negative sub-points in the state itself are raised to 1 before anything reads them.
  if (s_.SubPoints <= 0) s_.SubPoints = 1;
  SetDialogOpen(this, 1);
  setWindowTitle(Q("オシロスコープの設定"));
  setObjectName(QString::number(kSimuCondSetId));
  auto* layout_box = new QVBoxLayout(this);
  layout_box->addWidget(new QLabel(Q("ｼﾐｭﾚｰｼｮﾝする時の条件を設定します")));
  auto* group = new QGroupBox(Q("解析の細かさ"));
  auto* grid = new QGridLayout(group);
  auto* prompt = new QLabel(
      Q("ｵｼﾛｽｺｰﾌﾟで１ﾎﾟｲﾝﾄ（ﾄﾞｯﾄ）計算する時に、さらに細かく何ﾎﾟｲﾝﾄ計算するか指定して下さい。  "
        "（1以上で指定）"));
  prompt->setWordWrap(true);
  grid->addWidget(prompt, 0, 0, 1, 3);
  auto* sub_points = controls_.Add(kSimuCondSubPoints, new QLineEdit);
  sub_points->setMaxLength(kEditTextMax);
  grid->addWidget(sub_points, 1, 0);
  grid->addWidget(new QLabel(Q("この時の解析ｽﾃｯﾌﾟ時間 ：")), 2, 0);
  grid->addWidget(controls_.Add(kSimuCondStepTime, new QLabel), 2, 1);
  grid->addWidget(new QLabel(Q("s")), 2, 2);
  grid->addWidget(
      controls_.Add(kSimuCondFixStep, new QCheckBox(Q("解析ｽﾃｯﾌﾟ時間を指定して固定する"))), 3, 0, 1,
      3);
  auto* step = controls_.Add(kSimuCondFixStepEdit, new QLineEdit);
  step->setMaxLength(kEditTextMax);
  grid->addWidget(step, 4, 0);
  grid->addWidget(new QLabel(Q("この時の一画面当たりの解析ｽﾃｯﾌﾟ数 ：")), 5, 0);
  grid->addWidget(controls_.Add(kSimuCondStepsPerScreen, new QLabel), 5, 1);
  grid->addWidget(new QLabel(Q("横幅：")), 6, 0);
  grid->addWidget(controls_.Add(kSimuCondWidth, new QLabel), 6, 1);
  grid->addWidget(new QLabel(Q("高さ：")), 7, 0);
  grid->addWidget(controls_.Add(kSimuCondHeight, new QLabel), 7, 1);
  layout_box->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &TSimuCondSet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TSimuCondSet::reject);
  layout_box->addWidget(buttons);

  controls_.SetText(kSimuCondWidth, std::to_string(layout.ScreenWidth));
  controls_.SetText(kSimuCondHeight, std::to_string(layout.ScreenHeight));
  // Fixing the step is offered only in the time view, not in the FFT view or the other time-base
  // modes.
  const bool time_view = !s_.FftMode && s_.TimeBaseMode == kTimeBaseTime;
  controls_.Enable(kSimuCondFixStep, time_view);
  controls_.Enable(kSimuCondFixStepEdit, time_view);
  if (s_.FixStep) {
    controls_.SetChecked(kSimuCondFixStep, true);
    // With the step fixed in the time view, the sub-points edit is disabled.
    if (time_view) controls_.Enable(kSimuCondSubPoints, false);
  } else {
    controls_.Enable(kSimuCondFixStepEdit, false);
  }
  const double shown = ConditionsShownStep(s_);
  controls_.SetText(kSimuCondFixStepEdit, Seconds(shown, 10));
  // Skipped for a zero or negative step, which would divide by zero or give a negative count.
  if (shown > 0.0)
    controls_.SetText(kSimuCondStepsPerScreen, Count(ConditionsTimeBase(s_) / shown));
  // Kept at 1 or more so the step-time readout never divides by zero.
  const int n = std::max(1, SubPointsInUse(s_));
  controls_.SetText(kSimuCondSubPoints, FormatSiValue(n, kCountKind, 0));
  controls_.SetText(kSimuCondStepTime, Seconds(s_.TimePerDot / n, 6));

  connect(static_cast<QCheckBox*>(controls_.Widget(kSimuCondFixStep)), &QCheckBox::clicked, this,
          [this] { CmFixStep(); });
  // textEdited fires only when the user types, and each edit restarts the 1.5 s wait.
  connect(step, &QLineEdit::textEdited, this, [this] { step_timer_.start(kStepTimerMs, this); });
  sub_points_timer_.start(kSubPointsTimerMs, this);
}

// Both timers are stopped before the dialog is marked closed.
TSimuCondSet::~TSimuCondSet() {
  sub_points_timer_.stop();
  step_timer_.stop();
  SetDialogOpen(this, 0);
}

void TSimuCondSet::timerEvent(QTimerEvent* event) {
  if (event->timerId() == sub_points_timer_.timerId()) {
    CheckSubPoints();
  } else if (event->timerId() == step_timer_.timerId()) {
    // Stopping the timer here makes the step check one-shot until the next keystroke.
    step_timer_.stop();
    CheckStep();
  } else {
    QDialog::timerEvent(event);
  }
}

void TSimuCondSet::CheckSubPoints() {
  bool corrected = false;
  // Only an out-of-range value is rewritten; an in-range value keeps its text.
  const int n = ClampSubPoints(ParseSiValue(controls_.Text(kSimuCondSubPoints)), corrected);
  if (corrected) controls_.SetText(kSimuCondSubPoints, std::to_string(n));
  // Example: a TimePerDot of 1e-6 s with 10 sub-points shows 1e-7 s.
  controls_.SetText(kSimuCondStepTime, Seconds(s_.TimePerDot / n, 6));
}

void TSimuCondSet::CheckStep() {
  const StepClamp c =
      ClampAnalysisStep(ParseSiValue(controls_.Text(kSimuCondFixStepEdit)), ConditionsTimeBase(s_));
  // Example: over a 1 ms time base, a typed 1 ns is corrected to 10 ns, and the readout shows
  // 100000.
  if (c.corrected) controls_.SetText(kSimuCondFixStepEdit, Seconds(*c.corrected, 6));
  controls_.SetText(kSimuCondStepsPerScreen, Count(c.steps));
}

void TSimuCondSet::CmFixStep() {
  const bool fixed = controls_.Checked(kSimuCondFixStep);
  controls_.Enable(kSimuCondSubPoints, !fixed);
  controls_.Enable(kSimuCondFixStepEdit, fixed);
}

// The edits are read directly, so OK applies the same clamping even when no timer has checked the
// latest text.
void TSimuCondSet::accept() {
  ApplyConditions(s_, ParseSiValue(controls_.Text(kSimuCondSubPoints)),
                  controls_.Checked(kSimuCondFixStep),
                  ParseSiValue(controls_.Text(kSimuCondFixStepEdit)));
  QDialog::accept();
}

}  // namespace zb
