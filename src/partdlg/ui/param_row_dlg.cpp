/*
 * Builds the shared frame of the table-style constant dialogs: a heading, the part picture on the
 * left, optional extra controls, then a grid with two lines per row. Every edit is registered
 * under its row's id and is capped by the same CP932 byte length. The derived dialog's OkRules
 * decides whether OK closes. The derived dialog also sets `can_open_`, which this constructor
 * leaves false.
 */
#include "partdlg/ui/param_row_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "common/ui/cp932_length_limit.h"
#include "partdlg/ui/part_picture.h"

namespace zb {

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

ParamRowDlg::ParamRowDlg(QWidget* parent, const ParamDialogLayout& layout, std::size_t edit_read,
                         ExtraControls above_rows)
    : QDialog(parent) {
  SetDialogOpen(this, 1);
  setWindowTitle(Q(layout.title));
  setObjectName(QString::number(layout.resource));

  auto* top = new QVBoxLayout(this);
  auto* heading = new QLabel(Q(layout.heading));
  heading->setWordWrap(true);
  top->addWidget(heading);

  auto* body = new QHBoxLayout;
  auto* side = new QVBoxLayout;
  // Stretch 1 above and 2 below holds the picture in the upper part of the side column rather than
  // centred.
  side->addStretch(1);
  side->addWidget(MakePartPicture(layout.picture, layout.picture_width, layout.picture_height));
  side->addStretch(2);
  body->addLayout(side);

  auto* column = new QVBoxLayout;
  // Called with the table, so the extra controls are registered before any row.
  if (above_rows) column->addWidget(above_rows(controls_));
  auto* grid = new QGridLayout;
  // The grid columns are: 0 for the label start or the minus sign, 1 for the edit, 2 for the unit,
  // and 3 for the help text, which takes the spare width.
  grid->setColumnStretch(3, 1);
  grid->setColumnMinimumWidth(3, 300);
  grid->setColumnMinimumWidth(0, 12);
  int line = 0;
  for (const ParamRow& row : layout.rows) {
    // Only a nonzero label_id puts the label in the table where the rules can reach it. Otherwise
    // the label is anonymous.
    QLabel* label = row.label_id ? controls_.Add(row.label_id, new QLabel) : new QLabel;
    // A null or empty label leaves the text blank for the rules to write.
    if (row.label && *row.label) label->setText(Q(row.label));
    // The label has a line of its own across columns 0–2, and its edit goes on the line below.
    grid->addWidget(label, line, 0, 1, 3);
    // The help text stands beside the label and the edit.
    auto* help = new QLabel(Q(row.help));
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Spans both lines of the row.
    grid->addWidget(help, line, 3, 2, 1);
    if (row.minus) grid->addWidget(new QLabel(QStringLiteral("-")), line + 1, 0, Qt::AlignRight);
    auto* edit = controls_.Add(row.edit, new QLineEdit);
    LimitToCp932Bytes(*edit, edit_read);
    edit->setFixedWidth(110);
    grid->addWidget(edit, line + 1, 1);
    grid->addWidget(new QLabel(Q(row.unit)), line + 1, 2);
    line += 2;
  }
  column->addLayout(grid);
  body->addLayout(column, 1);
  top->addLayout(body);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &ParamRowDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ParamRowDlg::reject);
  top->addWidget(buttons);
}

ParamRowDlg::~ParamRowDlg() { SetDialogOpen(this, 0); }

void ParamRowDlg::accept() {
  // A false result keeps the dialog open.
  if (OkRules()) QDialog::accept();
}

}  // namespace zb
