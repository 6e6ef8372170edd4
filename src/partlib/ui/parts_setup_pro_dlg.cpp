/*
 * The frame shared by the part-model dialogs: a non-modal QDialog that builds its controls from a
 * fixed table. It moves, relabels or deletes those controls as the core's layout rows decide, and
 * sends every control signal, timer tick and close to the PartsSetupProCore it owns. Text crosses
 * between Qt and the core in CP932. The frame also owns the optional parameter and graph windows,
 * rebuilding them in place and dropping them with deleteLater. The controls exist before the core
 * is attached, and the core's Destroy runs before the core is freed.
 */
#include "partlib/ui/parts_setup_pro_dlg.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimerEvent>
#include <QToolButton>
#include <algorithm>

#include "common/ui/on_screen.h"
#include "common/ui/text_metrics.h"
#include "partlib/parts_library.h"
#include "partlib/ui/parts_graph.h"
#include "partlib/ui/parts_param_set.h"
#include "partlib/ui/pram_painter.h"
#include "partlib/ui/select_button.h"
#include "platform/cp932.h"

namespace zb {

namespace md = model_dialog;

namespace {

// Converts core text (CP932) to a QString, for labels, items and captions.
QString FromCp932(std::string_view text) {
  return QString::fromStdString(platform::Cp932ToUtf8(text));
}

// Converts widget text back to CP932 for the core.
std::string ToCp932(const QString& text) { return platform::Utf8ToCp932(text.toStdString()); }

// The resource's controls: id, kind, text and place in pixels.
enum class ControlKind { kStatic, kCombo, kList, kButton, kEdit, kSteps };
// One table entry: the control id, the layout row that governs it, the widget to build, its
// starting text in UTF-8, its place, and how PlaceControlRule treats the row.
struct ResourceControl {
  int id;
  int row;
  ControlKind kind;
  const char* text;
  QRect rect;
  md::RowUse use;
};
// Controls are built in this order, and PlaceControls walks the same order.
const ResourceControl kControls[] = {
    {md::kPartCaption,
     7,
     ControlKind::kStatic,
     "部品の選択",
     {196, 4, 180, 14},
     md::RowUse::kPaintedText},
    {md::kModelName, 8, ControlKind::kCombo, "", {196, 20, 200, 22}, md::RowUse::kListItems},
    {md::kRegister,
     9,
     ControlKind::kButton,
     "ﾗｲﾌﾞﾗﾘへ登録",
     {196, 50, 104, 24},
     md::RowUse::kCaptionPair},
    {md::kDelete,
     10,
     ControlKind::kButton,
     "ﾗｲﾌﾞﾗﾘから削除",
     {306, 50, 104, 24},
     md::RowUse::kCaptionPair},
    {md::kSubTypeCaption,
     11,
     ControlKind::kStatic,
     "入力ﾀｲﾌﾟの選択",
     {196, 78, 180, 14},
     md::RowUse::kPaintedText},
    {md::kSubType, 12, ControlKind::kList, "", {196, 94, 200, 22}, md::RowUse::kListItems},
    {md::kNumberCaption,
     13,
     ControlKind::kStatic,
     "部品番号の選択",
     {196, 122, 180, 14},
     md::RowUse::kPaintedText},
    {md::kPartNumber, 14, ControlKind::kEdit, "", {196, 138, 64, 22}, md::RowUse::kWindowText},
    {md::kNumberSteps, 15, ControlKind::kSteps, "", {262, 138, 18, 22}, md::RowUse::kPositionOnly},
    {md::kParamWindow,
     16,
     ControlKind::kButton,
     "ﾊﾟﾗﾒｰﾀを表示",
     {6, 138, 86, 24},
     md::RowUse::kCaptionPair},
    {md::kGraphWindow,
     17,
     ControlKind::kButton,
     "特性ｸﾞﾗﾌを表示",
     {96, 138, 96, 24},
     md::RowUse::kCaptionPair},
    {md::kApply,
     18,
     ControlKind::kButton,
     "部品を設定する",
     {306, 138, 104, 24},
     md::RowUse::kCaptionPair},
    {md::kOk, 19, ControlKind::kButton, "OK", {140, 300, 80, 24}, md::RowUse::kCaptionPair},
    {md::kCancel, 20, ControlKind::kButton, "Cancel", {280, 300, 80, 24}, md::RowUse::kCaptionPair},
};

// The resource size of dialog 5000 in pixels.
constexpr int kResourceWidth = 420;
constexpr int kResourceHeight = 330;

}  // namespace

// Uses a monospace Gothic face sized in pixels, so text heights match the pixel geometry of the
// controls.
QFont ModelDialogFont(int pixel_height) {
  QFont font(QStringLiteral("MS Gothic"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(pixel_height);
  return font;
}

PartsSetupProDlg::PartsSetupProDlg(QWidget* parent, ModelDialogHost& host,
                                   std::unique_ptr<PartsSetupProCore> core)
    : QDialog(parent),
      host_(host),
      core_(std::move(core)),
      fields_(this, [this](int field, FieldKey key) { core_->EvTableKey(field, key); }) {
  setWindowTitle(QStringLiteral("部品定数の設定"));
  setModal(false);
  setFont(DialogFont());
  resize(kResourceWidth, kResourceHeight);
  // Pictures are loaded by id from the bitmaps folder under the shipped folder.
  pictures_ = host_.Library().Folders().shipped / "bitmaps";
  choices_ = new QButtonGroup(this);
  choices_->setExclusive(true);
  MakeControls();
  // The core is attached last, so it finds every control already built.
  core_->Attach(*this, *this);
}

PartsSetupProDlg::~PartsSetupProDlg() {
  // The rules stop their timers through this window while it still exists.
  core_->Destroy();
  core_.reset();
}

QFont PartsSetupProDlg::DialogFont() const { return ModelDialogFont(13); }

void PartsSetupProDlg::MakeControls() {
  for (const ResourceControl& c : kControls) {
    QWidget* w = nullptr;
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
      case ControlKind::kStatic:
        w = new QLabel(text, this);
        break;
      case ControlKind::kCombo: {
        auto* box = new QComboBox(this);
        // An editable box with NoInsert: typing changes only the shown text, never the list.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        model_box_ = box;
        // Tracks what the user typed, so the activation handler can pass the core the text that
        // was shown before the selection replaced it.
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this](const QString& t) { shown_model_text_ = ToCp932(t); });
        connect(box, &QComboBox::activated, this, [this](int) {
          const std::string before = shown_model_text_;
          core_->CbnModelSelChange(before);
          // After the core has handled the change, the record follows the text now shown.
          shown_model_text_ = ModelNameText();
        });
        w = box;
        break;
      }
      case ControlKind::kList: {
        auto* box = new QComboBox(this);
        sub_type_box_ = box;
        // A choice in the sub-type list goes to the core as soon as it is made.
        connect(box, &QComboBox::activated, this, [this](int) { core_->CbnSubTypeSelChange(); });
        w = box;
        break;
      }
      case ControlKind::kButton: {
        auto* button = new QPushButton(text, this);
        // No button becomes the default, so Enter in an edit does not press OK or another button.
        button->setAutoDefault(false);
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
          switch (id) {
            case md::kRegister:
              core_->CmRegister();
              break;
            case md::kDelete:
              core_->CmDelete();
              break;
            case md::kParamWindow:
              core_->CmParamWindow();
              break;
            case md::kGraphWindow:
              core_->CmGraphWindow();
              break;
            case md::kApply:
              core_->CmApply();
              break;
            case md::kOk:
              core_->CmOk();
              break;
            case md::kCancel:
              core_->CmCancel();
              break;
            default:
              break;
          }
        });
        w = button;
        break;
      }
      case ControlKind::kEdit: {
        auto* edit = new QLineEdit(this);
        edit->setAlignment(Qt::AlignCenter);
        // Caps the part-number text at 254 characters.
        edit->setMaxLength(254);
        number_edit_ = edit;
        w = edit;
        break;
      }
      case ControlKind::kSteps: {
        // Two step buttons in place of the up-down control: the upper one
        // goes to the next higher part number.
        auto* steps = new QWidget(this);
        auto* up = new QToolButton(steps);
        auto* down = new QToolButton(steps);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        up->setGeometry(0, 0, c.rect.width(), c.rect.height() / 2);
        down->setGeometry(0, c.rect.height() / 2, c.rect.width(), c.rect.height() / 2);
        connect(up, &QToolButton::clicked, this, [this] { core_->UdnPartNumber(-1); });
        connect(down, &QToolButton::clicked, this, [this] { core_->UdnPartNumber(1); });
        w = steps;
        break;
      }
    }
    QRect place = c.rect;
    // A static is as tall as its text with kanji in it.
    if (c.kind == ControlKind::kStatic) {
      // A static is never shorter than a kanji line in the dialog font, whatever the table gives.
      place.setHeight(std::max(place.height(), KanjiLineHeight(DialogFont())));
    }
    w->setGeometry(place);
    // Object names of the form "c<id>" let a control be found by its id.
    w->setObjectName(QStringLiteral("c%1").arg(c.id));
    controls_[c.id] = w;
  }
}

QWidget* PartsSetupProDlg::Control(int id) const {
  const auto it = controls_.find(id);
  // An id with no entry gives null.
  return it == controls_.end() ? nullptr : it->second.data();
}

void PartsSetupProDlg::SetupWindow() {
  core_->SetupWindow();
  // Recorded after the core's setup, so the first activation compares against the text the core
  // left.
  shown_model_text_ = ModelNameText();
  show();
}

void PartsSetupProDlg::ShowDialog() {
  show();
  raise();
}

void PartsSetupProDlg::PlaceControls() {
  const LayoutRow& at = core_->Row(md::kRowPosition);
  const LayoutRow& size = core_->Row(md::kRowSize);
  // The stored position applies only when the row's state is positive, both coordinates are set
  // and there is a parent. The point is taken in the parent's coordinates.
  if (at.state > 0 && at.x >= 0 && at.y >= 0 && parentWidget()) {
    move(parentWidget()->mapToGlobal(QPoint(at.x, at.y)));
  }
  // A negative size keeps the current width or height.
  resize(size.x >= 0 ? size.x : width(), size.y >= 0 ? size.y : height());
  MoveOntoScreen(*this);
  // Row 5 is painted text with no control.
  LayoutRow& subject = core_->MutableRow(md::kRowSubject);
  // Row 5 has no widget, so the rule is told none exists, with no place and no parameter window.
  const ControlPlacement p = PlaceControlRule(subject, false, {}, md::RowUse::kPaintedText, false);
  core_->SetPaintFlag(md::kRowSubject, p.paint);
  for (const ResourceControl& c : kControls) PlaceControl(c.row, c.id, c.use);
}

void PartsSetupProDlg::PlaceControl(int row, int id, md::RowUse use) {
  QWidget* w = Control(id);
  LayoutRow& r = core_->MutableRow(row);
  // The rule sees whether the widget exists, where it is, and whether the parameter window is
  // open.
  const ControlPlacement p = PlaceControlRule(
      r, w != nullptr, w ? IntPoint{w->x(), w->y()} : IntPoint{}, use, param_window_ != nullptr);
  core_->SetPaintFlag(row, p.paint);
  // Deleting also clears the cached box pointers, so the accessors below find nothing instead of
  // using a freed widget.
  if (p.destroy) {
    delete w;
    controls_.erase(id);
    if (id == md::kModelName) model_box_ = nullptr;
    if (id == md::kSubType) sub_type_box_ = nullptr;
    if (id == md::kPartNumber) number_edit_ = nullptr;
    return;
  }
  if (w == nullptr) return;
  // Each flag acts only on a widget of the matching class; the casts skip any other widget.
  if (p.set_items) {
    if (auto* box = qobject_cast<QComboBox*>(w)) {
      box->clear();
      for (const std::string& item : p.items) box->addItem(FromCp932(item));
    }
  }
  if (p.set_caption) {
    if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(FromCp932(p.text));
  }
  if (p.set_text) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(FromCp932(p.text));
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(FromCp932(p.text));
  }
  if (p.move) {
    w->move(p.at.x, p.at.y);
    // The enabled state changes only together with a move.
    w->setEnabled(p.enabled);
  }
}

// --- Model name box.

void PartsSetupProDlg::ClearModelList() {
  if (model_box_) model_box_->clear();
}

void PartsSetupProDlg::AddModelName(std::string_view name) {
  if (!model_box_) return;
  // A sorted list.
  const QString text = FromCp932(name);
  // Keeps the list sorted without regard to case. For example, with "A10" and "B2" listed, "a5"
  // goes in at index 1. An equal name goes before the existing one.
  int at = 0;
  while (at < model_box_->count() &&
         model_box_->itemText(at).compare(text, Qt::CaseInsensitive) < 0) {
    ++at;
  }
  model_box_->insertItem(at, text);
}

std::string PartsSetupProDlg::ModelNameText() const {
  return model_box_ ? ToCp932(model_box_->currentText()) : std::string();
}

void PartsSetupProDlg::SetModelNameText(std::string_view text) {
  if (!model_box_) return;
  model_box_->setEditText(FromCp932(text));
  // Recorded as the shown text, so a later activation sees it as the text before the change.
  shown_model_text_ = std::string(text);
}

bool PartsSetupProDlg::SelectModelName(std::string_view text) {
  if (!model_box_) return false;
  const QString wanted = FromCp932(text);
  for (int i = 0; i < model_box_->count(); ++i) {
    // Selects the first item that starts with the text, ignoring case; for example, "ab" selects
    // "ABC1".
    if (model_box_->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
      model_box_->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

int PartsSetupProDlg::ModelSelection() const {
  if (!model_box_) return -1;
  const int i = model_box_->currentIndex();
  // The index counts only when the edit text equals the item exactly. Typed text that differs
  // gives -1.
  return i >= 0 && model_box_->itemText(i) == model_box_->currentText() ? i : -1;
}

std::string PartsSetupProDlg::ModelListItem(int index) const {
  return model_box_ ? ToCp932(model_box_->itemText(index)) : std::string();
}

// --- Sub-type box.

void PartsSetupProDlg::SetSubTypeItems(std::span<const std::string> items) {
  if (!sub_type_box_) return;
  sub_type_box_->clear();
  for (const std::string& item : items) sub_type_box_->addItem(FromCp932(item));
}

void PartsSetupProDlg::SelectSubTypeItem(int index) {
  // An index out of range is ignored.
  if (sub_type_box_ && index >= 0 && index < sub_type_box_->count()) {
    sub_type_box_->setCurrentIndex(index);
  }
}

int PartsSetupProDlg::SubTypeItem() const {
  return sub_type_box_ ? sub_type_box_->currentIndex() : -1;
}

void PartsSetupProDlg::EnableSubTypes(bool enabled) {
  if (sub_type_box_) sub_type_box_->setEnabled(enabled);
}

// --- Part number.

std::string PartsSetupProDlg::DesignatorText() const {
  return number_edit_ ? ToCp932(number_edit_->text()) : std::string();
}

void PartsSetupProDlg::SetDesignatorText(std::string_view text) {
  if (!number_edit_) return;
  number_edit_->setText(FromCp932(text));
  number_edit_->setModified(false);
}

bool PartsSetupProDlg::TakeDesignatorModified() {
  // The flag is read once: reporting a change clears it.
  if (!number_edit_ || !number_edit_->isModified()) return false;
  number_edit_->setModified(false);
  return true;
}

void PartsSetupProDlg::SetButtonCaption(int id, std::string_view caption) {
  if (auto* button = qobject_cast<QPushButton*>(Control(id))) button->setText(FromCp932(caption));
}

// --- The in-dialog table.

void PartsSetupProDlg::DropTable(const IntRect& area) {
  fields_.Clear();
  update(area.left, area.top, area.Width() + 1, area.Height() + 1);
}

void PartsSetupProDlg::FitToTable(const IntRect& table) {
  // OK and Cancel are centred at a third and two thirds of the width. For example, with w 420 the
  // centres are at 140 and 280, so an 80-pixel OK starts at x 100.
  const int w = table.right + md::kTableRightGap;
  const int h = table.bottom + md::kTableBottomGap;
  resize(w, h);
  // OK and Cancel centred at a third and two thirds of the width, on a row
  // 20 pixels above the bottom.
  const std::pair<int, int> buttons[] = {{md::kOk, w / 3}, {md::kCancel, 2 * w / 3}};
  for (auto [id, centre] : buttons) {
    if (QWidget* b = Control(id)) {
      // Each button is centred vertically kOkCancelRise above the bottom.
      b->move(centre - b->width() / 2, h - md::kOkCancelRise - b->height() / 2);
    }
  }
  // Kept on screen after resizing.
  MoveOntoScreen(*this);
}

QRect PartsSetupProDlg::ButtonsOnScreen() const {
  QRect row;
  for (int id : {md::kOk, md::kCancel}) {
    if (const QWidget* b = Control(id); b && b->isVisibleTo(this)) {
      // Unites the visible buttons in screen coordinates. The rect is empty if neither button is
      // visible.
      row |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
  }
  return row;
}

// --- The parameter window.

std::string PartsSetupProDlg::ParamWindowSection() const {
  // Empty when the window is not open.
  return param_window_ ? param_window_->Core().SectionName() : std::string();
}

void PartsSetupProDlg::BuildParamWindow(bool show) {
  QPoint old_place;
  const bool had = param_window_ != nullptr;
  if (had) {
    old_place = param_window_->pos();
    // The old window is deleted at once and its place remembered, so the rebuilt window appears
    // where it was.
    delete param_window_.data();
  }
  // The core is the new window's ModelDialogPort.
  param_window_ = new PartsParamSet(this, host_.Library(), core_->LayoutSection(), *core_,
                                    QStringLiteral("パラメータ設定"));
  param_window_->SetupWindow();
  if (had) param_window_->move(old_place);
  param_window_->setVisible(show);
}

void PartsSetupProDlg::ShowParamWindow(bool show) {
  if (!param_window_) return;
  param_window_->setVisible(show);
  if (show) {
    param_window_->ShowValues();
    // The poll timer runs only while the window is shown.
    param_window_->StartTimer(kParamWindowPollTimer, kParamWindowPollMilliseconds);
  } else {
    param_window_->KillTimer(kParamWindowPollTimer);
  }
}

void PartsSetupProDlg::ParamWindowShowValues() {
  if (param_window_) param_window_->ShowValues();
}

void PartsSetupProDlg::ParamWindowApplyPending(bool redisplay) {
  if (param_window_) param_window_->ApplyPending(redisplay);
}

void PartsSetupProDlg::DropParamWindow() {
  // deleteLater frees the window only once control is back in the event loop. The pointer is
  // cleared at once, so nothing here uses it again.
  if (param_window_) param_window_->deleteLater();
  param_window_ = nullptr;
}

// --- The graph window.

std::string PartsSetupProDlg::GraphWindowSection() const {
  return graph_window_ ? graph_window_->Core().SectionName() : std::string();
}

void PartsSetupProDlg::BuildGraphWindow(bool show) {
  QPoint old_place;
  const bool had = graph_window_ != nullptr;
  if (had) {
    old_place = graph_window_->pos();
    delete graph_window_.data();
  }
  graph_window_ = new PartsGraph(this, host_.Library(), core_->LayoutSection(), *core_);
  graph_window_->SetupWindow();
  if (had) graph_window_->move(old_place);
  graph_window_->setVisible(show);
  // A shown window gets all its graphs computed at once; a hidden one is left without data.
  if (show) graph_window_->RecomputeGraphs(-1);
}

void PartsSetupProDlg::ShowGraphWindow(bool show) {
  if (graph_window_) graph_window_->setVisible(show);
}

void PartsSetupProDlg::RecomputeGraphs(int graph) {
  if (graph_window_) graph_window_->RecomputeGraphs(graph);
}

void PartsSetupProDlg::InvalidateGraphs(int graph) {
  if (graph_window_) graph_window_->InvalidateGraphs(graph);
}

void PartsSetupProDlg::DropGraphWindow() {
  if (graph_window_) graph_window_->deleteLater();
  graph_window_ = nullptr;
}

// --- Kind buttons.

void PartsSetupProDlg::AddChoice(int id, const QString& caption, int x, int y, int width,
                                 int height) {
  // Joins the exclusive group, so checking one choice unchecks the others.
  auto* button = new SelectButton(this, id, caption, x, y, width, height, choices_);
  button->setFont(DialogFont());
  controls_[id] = button;
}

int PartsSetupProDlg::CheckedChoice() const {
  // With no button checked this gives 0 rather than -1.
  return choices_->checkedId() < 0 ? 0 : choices_->checkedId();
}

void PartsSetupProDlg::CheckChoice(int id) {
  if (QAbstractButton* b = choices_->button(id)) b->setChecked(true);
}

// --- Timers.

bool PartsSetupProDlg::StartTimer(int id, int milliseconds) {
  timers_[id].start(milliseconds, this);
  return timers_[id].isActive();
}

void PartsSetupProDlg::KillTimer(int id) {
  const auto it = timers_.find(id);
  if (it != timers_.end()) it->second.stop();
}

void PartsSetupProDlg::timerEvent(QTimerEvent* event) {
  for (auto& [id, timer] : timers_) {
    if (timer.timerId() == event->timerId()) {
      core_->EvTimer(id);
      // Ticks are matched by their Qt timer id back to the core's id; unmatched ones go to
      // QDialog.
      return;
    }
  }
  QDialog::timerEvent(event);
}

// --- Painting and closing.

void PartsSetupProDlg::DrawPicture(QPainter& painter, int id) {
  // The file is "<id>.png" in the pictures folder. A missing or unreadable file draws nothing.
  QImage image((pictures_ / (std::to_string(id) + ".png")).string().c_str());
  if (image.isNull()) return;
  image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb face = palette().color(QPalette::Button).rgb();
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Pure white pixels, whatever their alpha, become the button face, so the picture's
      // background matches the dialog.
      if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = face;
    }
  }
  painter.drawImage(QRect(md::kPictureX, md::kPictureY, md::kPictureWidth, md::kPictureHeight),
                    image);
}

void PartsSetupProDlg::PaintPicture(QPainter& painter) {
  // An id of 0 draws no picture.
  if (const int id = core_->PictureId()) DrawPicture(painter, id);
}

void PartsSetupProDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  PaintPicture(painter);
  // A dialog with no in-dialog table paints only the picture.
  if (!core_->HasTable()) return;
  if (PramMng* table = core_->Table()) PaintPramTable(painter, table->PaintPlan());
  painter.setFont(DialogFont());
  const QFontMetrics m(painter.font());
  const int line = KanjiLineHeight(painter.font());
  for (const PartsSetupProCore::PaintedRow& row : core_->PaintedRows()) {
    const QString text = FromCp932(row.text);
    // Each box is one kanji line tall and is filled first, so text drawn again replaces what was
    // there.
    const QRect box(row.at.x, row.at.y, m.horizontalAdvance(text), line);
    painter.fillRect(box, palette().color(QPalette::Button));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
  }
}

void PartsSetupProDlg::closeEvent(QCloseEvent* event) {
  // Closing is Cancel: the dialog hides and stays for the next part.
  event->ignore();
  core_->CmCancel();
}

// Escape and any other reject also go through the core's Cancel, instead of QDialog closing the
// dialog.
void PartsSetupProDlg::reject() { core_->CmCancel(); }

}  // namespace zb
