/*
 * Builds the logic dialog: three radio groups and the voltage edit on the left, and a PartPreview
 * of the part on the right. Each radio click goes to its LogicSetRules chooser and then repaints
 * the preview, whose look callback dresses the drawn part in the rules' current kind and variant.
 * The rules exist only when the part's LogicParamRecord is found. Until then, or if it is never
 * found, every radio, preview and OK handler does nothing and CanOpen reports false.
 */
#include "partdlg/ui/logic_set_dlg.h"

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
#include "model/record_text.h"
#include "partdlg/part_params.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/ui/part_preview.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

namespace id = partdlg_id;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

LogicSetDlg::LogicSetDlg(InstrumentOwner& window, int part_index) : QDialog(window.Widget()) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q("部品定数の設定"));
  setObjectName(QString::number(id::kLogicSetDlg));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Q("論理回路の設定")));
  auto* body = new QHBoxLayout;
  auto* choices = new QVBoxLayout;
  choices->addWidget(
      RadioGroup(id::kLogicFunctionGroup, "機能の選択",
                 {id::kLogicAnd, id::kLogicOr, id::kLogicNot, id::kLogicExOr, id::kLogicFlipFlop},
                 {"AND", "OR", "NOT", "ExOR", "Flip-Flop"}, &LogicSetRules::ChooseFunction));
  choices->addWidget(RadioGroup(id::kLogicSizeGroup, "大きさの選択",
                                {id::kLogicStandard, id::kLogicSmall}, {"標準", "小さい"},
                                &LogicSetRules::ChooseSize));
  // The four form buttons get consecutive ids from kLogicForm0 and empty captions here.
  choices->addWidget(
      RadioGroup(id::kLogicFormGroup, "種類の選択",
                 {id::kLogicForm0, id::kLogicForm0 + 1, id::kLogicForm0 + 2, id::kLogicForm0 + 3},
                 {"", "", "", ""}, &LogicSetRules::ChooseForm));
  auto* common = controls_.Add(id::kLogicCommonGroup, new QGroupBox(Q("共通の設定")));
  auto* row = new QHBoxLayout(common);
  row->addWidget(new QLabel(Q("最大出力電圧")));
  auto* voltage = controls_.Add(id::kLogicVoltage, new QLineEdit);
  LimitToCp932Bytes(*voltage, id::kEditRead);
  voltage->setFixedWidth(90);
  row->addWidget(voltage);
  row->addWidget(new QLabel(QStringLiteral("V")));
  row->addStretch(1);
  choices->addWidget(common);
  body->addLayout(choices, 1);
  // Runs on every preview paint. It shows the part with designator 0, value "0" and a fixed label
  // text, whatever its own texts say. Without rules the part is drawn as stored. The preview
  // restores the record after drawing, so these writes never last.
  preview_ = new PartPreview(window, part_index, [this](PartRecord& part) {
    if (!rules_) return;
    part.kind = rules_->Kind();
    part.variant = rules_->Variant();
    part.SetDesignatorNumber(0);
    SetRecordText(part.value_text, "0");
    SetRecordText(part.label_text, "\n0\n1\t{---}");
  });
  body->addWidget(preview_, 0, Qt::AlignTop);
  layout->addLayout(body);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &LogicSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &LogicSetDlg::reject);
  layout->addWidget(buttons);

  // A null result leaves `rules_` empty. The constructor returns with the controls built but
  // unfilled, and CanOpen is then false.
  LogicParamRecord* record =
      PartParams<LogicParamRecord>(window.Model(), part_index, window.Widget());
  if (!record) return;
  // The rules work on the live part and its record, so their choices change the circuit directly.
  rules_ = std::make_unique<LogicSetRules>(controls_, *PartAt(window.Model(), part_index), *record);
  rules_->Open();
}

// Registers the group box and each radio button under its id and places the buttons on a grid. The
// clicked radio's own id is handed to `choose`, so one chooser serves the whole group.
QWidget* LogicSetDlg::RadioGroup(int group, const char* title, std::initializer_list<int> radios,
                                 std::initializer_list<const char*> texts,
                                 void (LogicSetRules::*choose)(int)) {
  auto* box = controls_.Add(group, new QGroupBox(Q(title)));
  auto* grid = new QGridLayout(box);
  // Advanced in step with `radios`, so `texts` must hold at least as many entries as `radios`.
  auto text = texts.begin();
  int i = 0;
  for (const int radio : radios) {
    auto* button = controls_.Add(radio, new QRadioButton(Q(*text++)));
    // The connection is made before any rules exist; the null check covers clicks that come before
    // the rules are made or when they never are.
    connect(button, &QRadioButton::clicked, this, [this, radio, choose] {
      if (!rules_) return;
      ((*rules_).*choose)(radio);
      // Repaints after the choice so the preview shows the new kind or variant.
      preview_->update();
    });
    // Two columns leave room for the longest form caption.
    const int columns = radios.size() > 4 ? 3 : 2;
    button->setMinimumWidth(110);
    // With five functions there are 3 columns: the fourth button (i=3) lands at row 1, column 0.
    // The four forms use 2 columns and form a 2×2 grid.
    grid->addWidget(button, i / columns, i % columns);
    ++i;
  }
  return box;
}

LogicSetDlg::~LogicSetDlg() { SetDialogOpen(this, 0); }

void LogicSetDlg::accept() {
  // Without rules OK does nothing. The result of Ok is not checked, so once the rules exist OK
  // always closes the dialog.
  if (!rules_) return;
  rules_->Ok();
  QDialog::accept();
}

}  // namespace zb
