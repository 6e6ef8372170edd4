/*
 * Builds the find dialog's widgets and wires them to its FindObjectRules. Typing in the edit
 * starts a search, the arrows step the number, and picking a row in the group list selects a part
 * kind. Each control is registered in controls_ under its dialog id, and the rules reach them
 * through it. rules_ is constructed with controls_ while it is still empty, which depends on
 * controls_ being declared first; SetupWindow runs only once everything is added.
 */
#include "schematic/ui/find_object_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "schematic/schematic_dialog_ids.h"
#include "schematic/ui/up_down_arrows.h"

namespace zb {

namespace id = find_object;

namespace {

QString Q(std::string_view text) {
  // Passing the length explicitly means the view need not be null-terminated.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FindObjectDlg::FindObjectDlg(QWidget* parent, const CircuitModel& model, FindHost& host)
    : QDialog(parent), host_(host), rules_(controls_, model, host) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(Q("部品の検索"));
  setObjectName(QString::number(id::kDialog));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Q("検索したい部品を回路番号で指定してください。")));
  auto* row = new QHBoxLayout;
  auto* edit = controls_.Add(id::kEdit, new QLineEdit);
  connect(edit, &QLineEdit::textChanged, this, [this] { rules_.Search(); });
  row->addWidget(edit, 1);
  row->addWidget(
      controls_.Add(id::kUpDown, MakeUpDownArrows([this](int d) { rules_.StepNumber(d); })));
  layout->addLayout(row);

  list_ = controls_.Add(id::kList, new QListWidget);
  for (const FindGroup& group : FindGroups()) list_->addItem(Q(group.text));
  // Tall enough to show eight rows of the list.
  list_->setMinimumHeight(list_->sizeHintForRow(0) * 8);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 comes from clearing the selection and never reaches the rules.
    if (row >= 0) rules_.KindSelected(row);
  });
  layout->addWidget(list_);

  auto* result = new QHBoxLayout;
  result->addWidget(new QLabel(Q("検索結果：")));
  result->addWidget(controls_.Add(id::kResult, new QLabel), 1);
  layout->addLayout(result);

  auto* close = new QPushButton(Q("Close"));
  close->setObjectName(QStringLiteral("1"));
  connect(close, &QPushButton::clicked, this, &FindObjectDlg::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // Runs last, so the rules find every control already registered.
  rules_.SetupWindow();
}

// The dialog deletes itself when closed, so this ends the find highlight together with the dialog.
FindObjectDlg::~FindObjectDlg() { host_.StopFindHighlight(); }

void FindObjectDlg::Reset() {
  {
    // The blocker stops the row change from calling KindSelected; the rules are reset separately
    // afterwards.
    const QSignalBlocker block(list_);
    list_->setCurrentRow(-1);
    list_->clearSelection();
  }
  rules_.Reset();
}

}  // namespace zb
