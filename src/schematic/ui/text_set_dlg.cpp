/*
 * Builds the text settings dialog and runs it. The constructor lays out the position edits, the
 * font button and the colour group, and registers each control in controls_ under its dialog id.
 * TextSetRules then drives those controls from the background colour and fills them from the
 * settings. The colour and font buttons go through the replaceable choosers. accept takes the
 * rectangle and colour text back from the rules, and RunTextSetDlg copies the result into the
 * caller's settings.
 */
#include "schematic/ui/text_set_dlg.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFontDialog>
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
#include "schematic/schematic_dialog_ids.h"
#include "schematic/ui/log_font.h"
#include "schematic/ui/qt_circuit_painter.h"

namespace zb {

namespace id = text_set;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

QLineEdit* NumberEdit() {
  auto* edit = new QLineEdit;
  edit->setMaximumWidth(80);
  // Entries are limited to a CP932 byte count, which is given here by id::kColourRead.
  LimitToCp932Bytes(*edit, id::kColourRead);
  return edit;
}

}  // namespace

TextSetChoosers StandardTextSetChoosers() {
  TextSetChoosers c;
  c.colour = [](QWidget* parent, QColor start, CustomColours& custom) -> std::optional<QColor> {
    // The schematic's custom colours fill the dialog's slots first and are copied back afterwards,
    // before the cancel check. A custom colour defined before cancelling therefore still reaches
    // the caller.
    for (int i = 0; i < kCustomColourCount; ++i) {
      QColorDialog::setCustomColor(i, ToQColor(custom[static_cast<std::size_t>(i)]));
    }
    const QColor chosen = QColorDialog::getColor(start, parent);
    for (int i = 0; i < kCustomColourCount; ++i) {
      custom[static_cast<std::size_t>(i)] = FromQColor(QColorDialog::customColor(i));
    }
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  c.font = [](QWidget* parent, const QFont& start) -> std::optional<QFont> {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, parent);
    if (!ok) return std::nullopt;
    return chosen;
  };
  return c;
}

TextSetDlg::TextSetDlg(QWidget* parent, const TextBoxSettings& settings, TextSetContext context)
    : QDialog(parent),
      context_(std::move(context)),
      rules_(controls_, context_.background),
      result_(settings) {
  // The dialog is marked open here and closed again in the destructor.
  SetDialogOpen(this, 1);
  setWindowTitle(Q("テキストの設定"));
  setObjectName(QString::number(id::kDialog));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Q("ﾃｷｽﾄの位置やﾌｫﾝﾄ、文字の色などを設定します。")));

  auto* top = new QHBoxLayout;
  auto* position = controls_.Add(id::kPositionGroup, new QGroupBox(Q("ﾃｷｽﾄの位置")));
  auto* place = new QGridLayout(position);
  place->addWidget(new QLabel(Q("左端のX座標")), 0, 0);
  place->addWidget(controls_.Add(id::kLeft, NumberEdit()), 0, 1);
  place->addWidget(new QLabel(Q("上端のY座標")), 1, 0);
  place->addWidget(controls_.Add(id::kTop, NumberEdit()), 1, 1);
  top->addWidget(position);
  auto* font = controls_.Add(id::kFont, new QPushButton(Q("ﾌｫﾝﾄの設定")));
  connect(font, &QPushButton::clicked, this, &TextSetDlg::ChooseFont);
  top->addWidget(font, 0, Qt::AlignBottom);
  layout->addLayout(top);

  auto* colours = controls_.Add(id::kColourGroup, new QGroupBox(Q("文字色と背景色の設定")));
  auto* grid = new QGridLayout(colours);
  auto* note =
      new QLabel(Q("設定は色の選択ﾎﾞﾀﾝを押すか、赤,緑,青のそれぞれの色の明るさで指定します。"
                   "(明るさは0～255までの数字で指定)"));
  note->setWordWrap(true);
  grid->addWidget(note, 0, 0, 1, 4);
  auto* which = new QButtonGroup(this);
  auto* text_radio = controls_.Add(id::kTextColour, new QRadioButton(Q("文字色を指定")));
  auto* back_radio = controls_.Add(id::kBackColour, new QRadioButton(Q("背景色を指定")));
  which->addButton(text_radio);
  which->addButton(back_radio);
  connect(text_radio, &QRadioButton::clicked, this, [this] { rules_.ShowTextColour(); });
  connect(back_radio, &QRadioButton::clicked, this, [this] { rules_.ShowBackColour(); });
  grid->addWidget(text_radio, 1, 0);
  grid->addWidget(back_radio, 2, 0);
  auto* choose = controls_.Add(id::kChooseColour, new QPushButton(Q("色の選択")));
  connect(choose, &QPushButton::clicked, this, &TextSetDlg::ChooseColour);
  auto* standard = controls_.Add(id::kStandard, new QPushButton(Q("標準に戻す")));
  connect(standard, &QPushButton::clicked, this, [this] { rules_.Standard(); });
  grid->addWidget(choose, 1, 1);
  grid->addWidget(standard, 2, 1);
  const struct {
    int edit;
    const char* text;
  } kEdits[] = {{id::kRed, "赤色"}, {id::kGreen, "緑色"}, {id::kBlue, "青色"}};
  for (int k = 0; k < 3; ++k) {
    grid->addWidget(new QLabel(Q(kEdits[k].text)), 1 + k, 2);
    grid->addWidget(controls_.Add(kEdits[k].edit, NumberEdit()), 1 + k, 3);
  }
  layout->addWidget(colours);

  layout->addWidget(OkCancelButtons(*this));

  // This runs last, once every control the rules work on has been added.
  rules_.SetupWindow(settings.rect, settings.colour_text);
}

TextSetDlg::~TextSetDlg() { SetDialogOpen(this, 0); }

void TextSetDlg::ChooseColour() {
  if (!context_.choosers.colour) return;
  CustomColours none{};
  // Without a schematic array, the chooser edits a local one, and its custom colours are dropped
  // on return.
  CustomColours& custom = context_.custom_colours ? *context_.custom_colours : none;
  const std::optional<QColor> chosen =
      context_.choosers.colour(this, ToQColor(rules_.ShownColour()), custom);
  if (chosen) rules_.SetShownColour(FromQColor(*chosen));
}

void TextSetDlg::ChooseFont() {
  if (!context_.choosers.font) return;
  const std::optional<QFont> chosen = context_.choosers.font(this, FontFromRecord(result_.font));
  if (!chosen) return;
  // The old record is passed along. font_changed_ tells RunTextSetDlg to keep the chosen font.
  result_.font = RecordFromFont(*chosen, result_.font);
  font_changed_ = true;
}

void TextSetDlg::accept() {
  // The rules read the edits back, with the current rectangle passed in. Their rectangle and
  // colour text replace the result's before the dialog closes.
  const TextSetRules::Accepted ok = rules_.CmOk(result_.rect);
  result_.rect = ok.rect;
  result_.colour_text = ok.colour_text;
  QDialog::accept();
}

int RunTextSetDlg(QWidget* parent, TextBoxSettings& settings, const TextSetContext& context) {
  TextSetDlg dialog(parent, settings, context);
  // Any exit other than OK returns 2 and leaves the settings untouched.
  if (dialog.exec() != QDialog::Accepted) return 2;
  const FontRecord font = settings.font;
  settings = dialog.Result();
  // If no font was chosen, the caller's font record is put back over the copied result.
  if (!dialog.FontChanged()) settings.font = font;
  return 1;
}

}  // namespace zb
