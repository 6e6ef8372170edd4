/*
 * Edits an answer box's rectangle and question through its stored form. The box's record and text
 * are read through SaveRecord, FromImage and ParseTextObjectText, and written back through
 * ToImage, FormatTextObjectText and LoadRecord. The dialog's rules put the settings into the edits
 * and check them on OK.
 */
#include "courseware/ui/answer_set_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "common/ui/cp932_length_limit.h"
#include "courseware/courseware_dialog_ids.h"
#include "courseware/sheet_object_record.h"
#include "courseware/sheet_object_texts.h"
#include "courseware/ui/input_text.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

namespace id = answer_set;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// An answer box's question is parsed into fields.colour.
AnswerBoxSettings AnswerBoxSettingsOf(TInputText& box) {
  SheetObjectImage record{};
  std::string text;
  box.SaveRecord(record, text);
  TextObjectFields fields;
  ParseTextObjectText(text, true, fields);
  return {SheetObjectRecord::FromImage(record).rect, fields.colour};
}

// The box's current record is read again, so its text and font are kept and only the rectangle and
// question change; Modified then marks the model changed.
void ApplyAnswerBoxSettings(TInputText& box, const AnswerBoxSettings& settings) {
  SheetObjectImage record{};
  std::string text;
  box.SaveRecord(record, text);
  TextObjectFields fields;
  ParseTextObjectText(text, true, fields);
  fields.colour = settings.question;
  SheetObjectRecord r = SheetObjectRecord::FromImage(record);
  r.rect = settings.rect;
  box.LoadRecord(r.ToImage(), FormatTextObjectText(fields, true));
  box.Owner().Model().Modified = 1;
}

AnswerSetDlg::AnswerSetDlg(TInputText& box)
    : QDialog(box.Owner().Widget()),
      box_(box),
      rules_(controls_, box.Owner().SheetSize(), this),
      settings_(AnswerBoxSettingsOf(box)) {
  // Paired with SetDialogOpen(this, 0) in the destructor.
  SetDialogOpen(this, 1);
  setWindowTitle(Q("解答欄の設定"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const struct {
    int control;
    const char* label;
    int width;
  } kEdits[] = {{id::kWidth, "幅", 80},
                {id::kQuestion, "問題名", 160},
                {id::kX, "X座標", 80},
                {id::kY, "Y座標", 80}};
  int row = 0;
  for (const auto& e : kEdits) {
    auto* edit = controls_.Add(e.control, new QLineEdit);
    edit->setFixedWidth(e.width);
    // Only the question edit is limited, counted in CP932 bytes.
    if (e.control == id::kQuestion) LimitToCp932Bytes(*edit, id::kQuestionLimit);
    grid->addWidget(new QLabel(Q(e.label)), row, 0);
    grid->addWidget(edit, row++, 1);
  }
  layout->addLayout(grid);
  layout->addWidget(OkCancelButtons(*this));
  // Runs after every edit has been added, so the rules can fill them from settings_.
  rules_.SetupWindow(settings_);
}

AnswerSetDlg::~AnswerSetDlg() { SetDialogOpen(this, 0); }

// Works on a copy, so a refused CmOk leaves settings_ and the box untouched and the dialog open.
void AnswerSetDlg::accept() {
  AnswerBoxSettings settings = settings_;
  if (!rules_.CmOk(settings)) return;
  ApplyAnswerBoxSettings(box_, settings);
  QDialog::accept();
}

}  // namespace zb
