/*
 * Builds the DC power supply dialog and registers each working control with WidgetControls under
 * its id, leaving what the controls mean to PowerSplyRules, which reads and writes them through
 * that registry. The output radio buttons and the up and down arrows call the rules directly,
 * while typing in the value fields restarts a one-shot timer whose timeout asks the rules to show
 * the effective value. The dialog marks itself open while it exists, and OK closes it only when
 * the rules accept the input.
 */
#include "sources/ui/power_sply_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "sources/source_ids.h"
#include "sources/source_line.h"

namespace zb {

namespace id = source_id;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

QLabel* Note(const char* text) {
  auto* label = new QLabel(Q(text));
  label->setWordWrap(true);
  return label;
}

}  // namespace

// rules_ is built before any widget exists and gets controls_ by reference; controls_ is declared
// first, so it is constructed first.
PowerSplyDlg::PowerSplyDlg(QWidget* parent, PartRecord& part)
    : QDialog(parent), rules_(controls_, part, this) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("電源の設定"));
  setObjectName(QString::number(id::kPowerSplyDlg));
  // Being one-shot and restarted by every edit, the timer fires once typing has paused for
  // kSupplyDelay milliseconds.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { rules_.ShowEffectiveValue(); });

  setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      Note("この電源は、いつも一定の電圧を出力する定電圧電源の機能と、負荷が変わっても一定の電流を"
           "流そうとする定電流電源の機能に切換ができます。"));
  auto* kind = new QGroupBox;
  auto* kinds = new QVBoxLayout(kind);
  for (const auto& [control, text] : {std::pair{id::kSupplyVoltage, "定電圧出力にする"},
                                      std::pair{id::kSupplyCurrent, "定電流出力にする"}}) {
    auto* radio = controls_.Add(control, new QRadioButton(Q(text)));
    // The id is copied into the lambda, so each radio reports its own output kind to ChooseOutput.
    connect(radio, &QRadioButton::clicked, this, [this, c = control] { rules_.ChooseOutput(c); });
    kinds->addWidget(radio);
  }
  layout->addWidget(kind);

  auto* values = new QGroupBox(Q("値の入力"));
  auto* grid = new QGridLayout(values);
  auto edit = [this](int control) {
    auto* e = controls_.Add(control, new QLineEdit);
    // Every value edit shares the same maximum length and the same delayed refresh.
    e->setMaxLength(static_cast<int>(kSourceEditMax));
    connect(e, &QLineEdit::textEdited, this, [this] { timer_.start(id::kSupplyDelay); });
    return e;
  };
  grid->addWidget(edit(id::kSupplyBase), 0, 0);
  // The unit label starts empty and is registered so its text can be set by id.
  grid->addWidget(controls_.Add(id::kSupplyUnit, new QLabel), 0, 1);
  grid->addWidget(Note("【例】 10(ﾃﾞｨﾌｫﾙﾄ)⇒10V    600m⇒600e-3V    5u⇒5e-6V"), 1, 0, 1, 3);
  grid->addWidget(Note("【例】 1m⇒1e-3A      1⇒1A      5u⇒5e-6A"), 2, 0, 1, 3);
  layout->addWidget(values);

  auto* step = new QGroupBox(Q("ﾜﾝｸﾘｯｸ設定"));
  auto* steps = new QGridLayout(step);
  steps->addWidget(new QLabel(Q("ﾜﾝｸﾘｯｸのｽﾃｯﾌﾟ幅")), 0, 0);
  steps->addWidget(edit(id::kSupplyStep), 0, 1);
  steps->addWidget(new QLabel(Q("現在の位置")), 1, 0);
  steps->addWidget(edit(id::kSupplyPosition), 1, 1);
  auto* updown = controls_.Add(id::kSupplyUpDown, new QWidget);
  auto* arrows = new QVBoxLayout(updown);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setObjectName(delta > 0 ? QStringLiteral("up") : QStringLiteral("down"));
    button->setFixedSize(18, 11);
    // Each arrow passes +1 or -1 to StepPosition.
    connect(button, &QToolButton::clicked, this, [this, d = delta] { rules_.StepPosition(d); });
    arrows->addWidget(button);
  }
  steps->addWidget(updown, 1, 2);
  steps->addWidget(new QLabel(Q("この時の定数値")), 2, 0);
  steps->addWidget(controls_.Add(id::kSupplyValue, new QLabel), 2, 1);
  layout->addWidget(step);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &PowerSplyDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PowerSplyDlg::reject);
  layout->addWidget(buttons);
  // Open runs last, once every control it may touch has been registered.
  rules_.Open();
}

// Runs however the dialog closes, matching the open mark set in the constructor.
PowerSplyDlg::~PowerSplyDlg() { SetDialogOpen(this, 0); }

void PowerSplyDlg::accept() {
  // If the rules reject the input the dialog stays open; the timer is stopped only on success, so
  // a pending refresh cannot fire after closing.
  if (!rules_.Ok()) return;
  timer_.stop();
  QDialog::accept();
}

}  // namespace zb
