/*
 * One window class serves four sheet objects chosen by kind. A text box and an answer box edit
 * their text in a child TEditText, a command button paints its own face and runs its command when
 * clicked, and a picture shows a checked BMP. Loading parses the kind's text form into fields and,
 * for paths, tries the current base folder and then an earlier one; saving writes the fields back
 * with paths shortened to a length limit. Selecting hides the text control and its text, or shows
 * the otherwise hidden picture window, and Deselect undoes both. Text changes arrive through the
 * control's signal and an idle poll, and an answer change reaches the context only after a
 * single-shot delay.
 */
#include "courseware/ui/input_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

#include "common/relative_path.h"
#include "courseware/bmp_check.h"
#include "courseware/button_face.h"
#include "courseware/sheet_geometry.h"
#include "courseware/ui/button_face_painter.h"
#include "courseware/ui/display_picture.h"
#include "courseware/ui/edit_text.h"
#include "model/circuit_file_reader.h"
#include "model/part_kind.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "schematic/edit_controller.h"
#include "schematic/fixed_messages.h"
#include "schematic/schematic_ids.h"
#include "schematic/sheet_object_book.h"
#include "schematic/ui/instrument_owner.h"
#include "schematic/ui/text_set_dlg.h"

namespace zb {

namespace {

constexpr QColor kAnswerBackground(252, 255, 228);
// OpenSettings: nothing to set.
constexpr int kNoSettings = 2;

// Red is in the lowest byte: 0x0080FF gives red 255, green 128 and blue 0.
QColor FromColorRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A checked BMP file, null when it cannot be read.
QImage ReadBmpFile(const std::string& stored_path) {
  // An empty path gives a null image at once.
  if (stored_path.empty()) return {};
  QFile file(QString::fromStdString(platform::StoredToNative(stored_path)));
  QByteArray bytes;
  // A file larger than kMaxPictureBytes is never opened, which leaves bytes empty for the check.
  if (file.size() <= static_cast<qint64>(kMaxPictureBytes) && file.open(QIODevice::ReadOnly)) {
    bytes = file.readAll();
  }
  BmpInfo info;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  // Only bytes that pass CheckBmp are handed to Qt's decoder.
  if (!CheckBmp({data, static_cast<std::size_t>(bytes.size())}, info)) return {};
  return QImage::fromData(bytes, "BMP");
}

bool StoredFileExists(const std::string& stored_path) {
  std::error_code ec;
  // This overload reports trouble through ec instead of throwing, so a path that cannot be
  // inspected counts as missing.
  return std::filesystem::is_regular_file(platform::StoredToNative(stored_path), ec);
}

QColor Grey(const QColor& c) {
  // A weighted sum of the channels, truncated; for example, pure red 255,0,0 gives grey 76.
  const int g = static_cast<int>(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue());
  return QColor(g, g, g);
}

}  // namespace

TInputText::TInputText(InstrumentOwner& owner, CoursewareContext& context, std::int32_t kind,
                       IntPoint position)
    : SimpleWin(owner, context, kind, position) {
  answer_timer_.setSingleShot(true);
  answer_timer_.setInterval(kAnswerDelayMs);
  connect(&answer_timer_, &QTimer::timeout, this, &TInputText::AnswerTimerDue);
  switch (kind) {
    case kKindTextBox:
    case kKindAnswerBox:
      base_font_ = DefaultTextFont();
      transient_ = true;
      // For an answer box the colour field does no colouring: its colours come from the fixed
      // "0,0,0" below, and SetColours leaves the field alone. It is what GetTarget returns and
      // what answer_changed receives with the answer.
      if (kind == kKindAnswerBox) fields_.colour.clear();
      edit_ = new TEditText(*this, owner, kind);
      connect(edit_, &QTextEdit::textChanged, this, &TInputText::TextChanged);
      SetColours(kind == kKindTextBox ? fields_.colour : "0,0,0");
      edit_->setFont(MakeFont(base_font_, owner.ZoomValue()));
      LayoutText(false, true);
      break;
    case kKindCommandButton:
      base_font_ = DefaultButtonFont();
      setCursor(Qt::PointingHandCursor);
      break;
    case kKindPicture:
      image_ = context.placeholder;
      // Outside a selection the schematic paints the picture.
      hide();
      break;
    default:
      break;
  }
  owner.RegisterObjectWindow(*this);
}

TInputText::~TInputText() {
  answer_timer_.stop();
  // The display window's parent is the instrument's parent, not this box, so it must be deleted
  // here explicitly.
  delete display_.data();
  // A Mark button removes its link from the book before the box goes.
  if (IsMarkButton()) Owner().Book().UnlinkTextObject(*this);
}

bool TInputText::IsTextObject() const { return kind_ == kKindTextBox || kind_ == kKindAnswerBox; }

QFont TInputText::MakeFont(const FontRecord& record, int zoom) const {
  QFont font;
  // The stored face is kept byte for byte; on screen it maps to the UI's
  // CJK fonts when the face itself is missing.
  const std::string face(record.face_name.data(),
                         strnlen(record.face_name.data(), record.face_name.size()));
  font.setFamilies({QString::fromStdString(platform::Cp932ToUtf8(face)), "Noto Sans CJK JP",
                    "IPAGothic", "VL Gothic", "Sans Serif"});
  // The height is never below one pixel, whatever the zoom gives.
  font.setPixelSize(std::max(1, ZoomedFontHeight(SanitisedFont(record).height, zoom)));
  // A weight of 600 or more is bold; for example, 700 is bold and 400 is normal.
  font.setWeight(record.weight >= 600 ? QFont::Bold : QFont::Normal);
  font.setItalic(record.italic != 0);
  font.setUnderline(record.underline != 0);
  return font;
}

std::size_t TInputText::PathLimit() const {
  // The short limit applies only when the context has a file_form callback and it returns true;
  // otherwise the whole-path limit applies.
  return context_.file_form && context_.file_form() ? kShortTextLimit : kWholePathLimit;
}

std::string TInputText::GetText() const {
  if (edit_) return edit_->GetText();
  if (kind_ == kKindCommandButton) return button_.command;
  return {};
}

std::string TInputText::GetTarget() const {
  if (kind_ == kKindCommandButton) return action_target_;
  return IsTextObject() ? fields_.colour : std::string();
}

void TInputText::SaveRecord(SheetObjectImage& record, std::string& text) {
  SheetObjectRecord r = BaseRecord();
  const std::string base = context_.write_folder ? context_.write_folder() : std::string();
  const std::size_t path_limit = PathLimit();
  // This is cleared on every save; afterwards it holds the path that could not be stored, if any.
  path_left_out_.clear();
  switch (kind_) {
    case kKindTextBox:
    case kKindAnswerBox: {
      TextObjectFields f = fields_;
      f.text = edit_->GetText();
      f.shown = shown_;
      // An empty text box is saved with a fixed 50 by 12 rectangle from its top-left corner.
      if (kind_ == kKindTextBox && f.text.empty()) {
        r.rect.right = r.rect.left + 50;
        r.rect.bottom = r.rect.top + 12;
      }
      text = FormatTextObjectText(f, kind_ == kKindAnswerBox);
      r.font = base_font_;
      // The transient flag is stored in a spare bit of the strike-out byte: the bit is cleared
      // from the stored value and set again only when transient_ holds. LoadRecord reads the bit
      // back and clears it from the font.
      r.font.strike_out = static_cast<std::uint8_t>((r.font.strike_out & ~kTransientFontBit) |
                                                    (transient_ ? kTransientFontBit : 0));
      break;
    }
    case kKindPicture: {
      PictureFields p = picture_;
      p.path = StoredPathText(p.path, base, path_limit);
      // When StoredPathText returns nothing, the full path is kept for reporting; it is empty if
      // the picture had no path.
      if (p.path.empty()) path_left_out_ = picture_.path;
      text = FormatPictureText(p, path_limit);
      break;
    }
    case kKindCommandButton:
      text = FormatButtonText(button_, action_ == kMarkButtonMarked, base, &path_left_out_,
                              path_limit);
      break;
    default:
      text.clear();
  }
  record = r.ToImage();
}

void TInputText::LoadRecord(const SheetObjectImage& record, std::string_view text) {
  const SheetObjectRecord r = SheetObjectRecord::FromImage(record);
  sheet_rect_ = r.rect;
  const std::string base = context_.base_folder ? context_.base_folder() : std::string();
  // A state file an earlier run wrote holds its paths relative to the
  // circuit it stands for: tried where the path names nothing beside it.
  const std::string earlier_base =
      context_.earlier_base_folder ? context_.earlier_base_folder() : std::string();
  switch (kind_) {
    case kKindTextBox:
    case kKindAnswerBox: {
      ParseTextObjectText(text, kind_ == kKindAnswerBox, fields_);
      // An answer box is always shown; a text box follows its stored flag.
      shown_ = kind_ == kKindAnswerBox || fields_.shown;
      if (kind_ == kKindTextBox) SetColours(fields_.colour);
      transient_ = (r.font.strike_out & kTransientFontBit) != 0;
      base_font_ = SanitisedFont(r.font);
      base_font_.strike_out &= static_cast<std::uint8_t>(~kTransientFontBit);
      // The text must be in the control before FitTextToRecord, which reads it back and may cut
      // it.
      edit_->SetText(fields_.text);
      FitTextToRecord();
      // last_text_ is set after loading, so the load alone is not counted as an edit; a text the
      // fit has cut still differs from it.
      last_text_ = fields_.text;
      edit_->setFont(MakeFont(base_font_, Owner().ZoomValue()));
      // A selected box stays visible even when its text is hidden.
      setVisible(shown_ || selected_);
      LayoutText(false, true);
      return;
    }
    case kKindPicture:
      picture_ = ParsePictureText(text, PathLimit());
      if (!picture_.path.empty()) {
        // The path is first made absolute against the current base. Only if that file is missing
        // and an earlier base exists is the earlier base tried, and it is used only if its file
        // exists; otherwise the current-base path stays.
        std::string earlier = picture_.path;
        MakeAbsolutePath(picture_.path, base);
        if (!earlier_base.empty() && !StoredFileExists(picture_.path)) {
          MakeAbsolutePath(earlier, earlier_base);
          if (StoredFileExists(earlier)) picture_.path = earlier;
        }
      }
      ReadPicture();
      break;
    case kKindCommandButton: {
      // A shown picture's button names its picture; the others their target.
      const auto names_nothing = [this] {
        return (button_.bits & kButtonDisplayBit) ? !StoredFileExists(button_.command)
                                                  : target_missing_;
      };
      ParseButtonText(text, base, button_, PathLimit());
      CheckCommandTarget();
      // When the first parse names nothing, the text is parsed again against the earlier base. If
      // that names nothing too, the first result is restored, so the fields keep the current base.
      if (!earlier_base.empty() && names_nothing()) {
        ButtonFields read = button_;
        ParseButtonText(text, earlier_base, button_, PathLimit());
        CheckCommandTarget();
        if (names_nothing()) {
          button_ = std::move(read);
          CheckCommandTarget();
        }
      }
      ReadDisplayPicture();
      break;
    }
    default:
      break;
  }
  // Text objects returned earlier, already placed by LayoutText.
  MoveToSheetRect(true);
}

// A text that came longer than typing may make (another program wrote it)
// is kept and does not grow; but never past what the record holds beside
// the fields, so that the text shown is the text saved.
void TInputText::FitTextToRecord() {
  std::string text = edit_->GetText();
  // Example: if the record leaves room for 300 bytes, a 500-byte text is cut to 300 with a limit
  // of 300. A 20-byte text gets kObjectTextLimit as its limit, capped at 300.
  const std::size_t room = TextObjectTextRoom(fields_, kind_ == kKindAnswerBox);
  if (text.size() > room) {
    text = CutStoredText(text, room);
    edit_->SetText(text);
  }
  edit_->SetLimit(std::min(room, std::max(kObjectTextLimit, text.size())));
}

void TInputText::ReadPicture() {
  image_ = QImage();
  // An empty path leaves the image null and the rectangle as it was.
  if (picture_.path.empty()) return;
  image_ = ReadBmpFile(picture_.path);
  // A file that cannot be read shows the placeholder and keeps its path.
  if (image_.isNull()) image_ = context_.placeholder;
  // The box takes the pixel size of whichever image ended up loaded, the placeholder's if the file
  // failed.
  sheet_rect_.right = sheet_rect_.left + image_.width();
  sheet_rect_.bottom = sheet_rect_.top + image_.height();
}

void TInputText::UsePlaceholder() {
  // This only fills in when there is no image yet and a placeholder exists.
  if (!image_.isNull() || context_.placeholder.isNull()) return;
  image_ = context_.placeholder;
  sheet_rect_.right = sheet_rect_.left + image_.width();
  sheet_rect_.bottom = sheet_rect_.top + image_.height();
  MoveToSheetRect(false);
}

void TInputText::SetColours(std::string_view colour_text) {
  // Colours are parsed against the schematic's current background; a text box stores the parsed
  // text back in its normalised form, which is what gets saved.
  colours_ = ParseColourText(colour_text, Owner().GetBackColor(false));
  if (kind_ == kKindTextBox) fields_.colour = colours_.normalised;
  ApplyTextColor();
}

void TInputText::BackgroundChanged() {
  // Only text objects whose colours follow the schematic are parsed again.
  if (!IsTextObject() || !colours_.follows_schematic) return;
  SetColours(fields_.colour);
  update();
}

void TInputText::ApplyTextColor() {
  if (!edit_) return;
  edit_->SetTextColor(FromColorRef(colours_.text));
  update();
}

void TInputText::SetFont(const FontRecord& font) {
  base_font_ = SanitisedFont(font);
  if (edit_) edit_->setFont(MakeFont(base_font_, Owner().ZoomValue()));
  LayoutText(false, true);
  Owner().Model().Modified = 1;
}

void TInputText::LayoutText(bool focus, bool force) {
  if (!edit_) return;
  const int zoom = std::max(Owner().ZoomValue(), 1);
  if (kind_ == kKindAnswerBox) {
    MoveToSheetRect(false);
    // The line sits centred in the box, which draws the border itself, so
    // that a font taller than the box still shows its middle.
    edit_->SetBorder(false);
    const int line = QFontMetrics(MakeFont(base_font_, zoom)).height() + 2;
    edit_->setGeometry(0, (height() - line) / 2, width(), line);
  } else {
    const std::string text = edit_->GetText();
    // The text is measured with the font at zoom 10, the same base that PaintSheetText scales the
    // line gap against.
    const QFontMetrics metrics(MakeFont(base_font_, 10));
    TextExtent extent;
    extent.tm_height = metrics.height();
    extent.italic = base_font_.italic != 0;
    if (!text.empty()) {
      std::string utf8 = platform::Cp932ToUtf8(text);
      // Carriage returns are dropped so that lines split at LF alone; a trailing line break counts
      // as one more empty line.
      std::erase(utf8, '\r');
      const QStringList lines = QString::fromStdString(utf8).split('\n');
      extent.lines = static_cast<std::int32_t>(lines.size());
      for (const QString& line : lines) {
        extent.widest_line = std::max(extent.widest_line, metrics.horizontalAdvance(line));
      }
    }
    sheet_rect_ = TextBoxRect(sheet_rect_.left, sheet_rect_.top, extent, fields_.gap, !shown_);
    MoveToSheetRect(false);
    // An empty box keeps a border so that it stays visible.
    if (force || edit_->HasBorder() != text.empty()) edit_->SetBorder(text.empty());
    if (text.empty()) {
      edit_->setGeometry(0, 0, width(), height());
    } else {
      edit_->setGeometry(0, 0, TEditText::kTextBoxEditSize, TEditText::kTextBoxEditSize);
    }
  }
  edit_->setFont(MakeFont(base_font_, zoom));
  if (focus) edit_->setFocus();
  update();
}

void TInputText::TextChanged() {
  // Nothing is compared while the text is hidden for a selection.
  if (!edit_ || edit_->IsHidden()) return;
  const std::string text = edit_->GetText();
  // Comparing with last_text_ lets the signal and the idle poll both call this; each text is
  // handled once.
  if (text == last_text_) return;
  last_text_ = text;
  if (kind_ == kKindTextBox) LayoutText(false, false);
  // Each change restarts the single-shot timer, so answer_changed fires only after typing pauses
  // for kAnswerDelayMs.
  if (kind_ == kKindAnswerBox) answer_timer_.start();
  Owner().Model().Modified = 1;
}

void TInputText::IdleTick() {
  if (IsTextObject()) TextChanged();
  if (display_) display_->Follow();
}

void TInputText::AnswerTimerDue() {
  answer_timer_.stop();
  if (context_.answer_changed) context_.answer_changed(fields_.colour, last_text_);
}

void TInputText::ZoomChanged() {
  if (IsTextObject()) {
    LayoutText(false, true);
  } else if (kind_ == kKindCommandButton && !selected_) {
    MoveToSheetRect(true);
  }
}

int TInputText::OpenSettings() {
  if (kind_ != kKindTextBox) return kNoSettings;
  TextBoxSettings settings{sheet_rect_, fields_.colour, base_font_};
  const int answer = RunTextSetDlg(Owner().Widget(), settings, Owner().TextSettingsContext());
  // Only the left and top of the dialog's rectangle are taken; LayoutText derives the size from
  // the text and font.
  if (answer == 1) {
    sheet_rect_.left = settings.rect.left;
    sheet_rect_.top = settings.rect.top;
    base_font_ = SanitisedFont(settings.font);
    SetColours(settings.colour_text);
    // A longer colour text leaves a text from a file less room.
    FitTextToRecord();
    LayoutText(false, true);
    setVisible(shown_);
  }
  return answer;
}

void TInputText::Select() {
  selected_ = true;
  if (IsTextObject()) {
    // A white area with the selection frame while it is moved.
    show();
    // The text goes into the hidden buffer before the control is hidden, so the white area shows
    // no text.
    edit_->HideText();
    edit_->hide();
  } else if (kind_ == kKindPicture) {
    show();
    MoveToSheetRect(true);
  }
  update();
}

void TInputText::Deselect() {
  // A second Deselect returns here, so ShowText is never applied twice.
  if (!selected_) return;
  selected_ = false;
  if (IsTextObject()) {
    edit_->show();
    // The text comes back before the forced layout, so the border and size match it.
    edit_->ShowText();
    setVisible(shown_);
    LayoutText(false, true);
  } else if (kind_ == kKindCommandButton) {
    CheckCommandTarget();
  } else if (kind_ == kKindPicture) {
    hide();
    // The area is invalidated one unit past the picture on each side, so the schematic repaints
    // where the hidden window was.
    Owner().InvalidateSheetRect(sheet_rect_.left - 1, sheet_rect_.top - 1, sheet_rect_.right + 1,
                                sheet_rect_.bottom + 1, false);
  }
  MoveToSheetRect(true);
}

void TInputText::BeginTyping() {
  // Only a visible text object takes the focus.
  if (IsTextObject() && isVisible()) edit_->setFocus();
}

void TInputText::DeleteEmptyBox() {
  // The schematic deletes the box as if Delete had been pressed on it.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  HandOn(&press);
}

void TInputText::ForwardFromEdit(QMouseEvent* event, QWidget* from) {
  // The position is mapped from the control's coordinates into the box's; the global position,
  // buttons and modifiers are kept, so the box handles the press as its own.
  const QPointF at = from->mapTo(this, event->position().toPoint());
  QMouseEvent mapped(event->type(), at, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
  QCoreApplication::sendEvent(this, &mapped);
}

// The common handling, not this box's own: that would give the key back to
// the control.
void TInputText::ForwardKeyFromEdit(QKeyEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    SimpleWin::keyReleaseEvent(event);
  } else {
    SimpleWin::keyPressEvent(event);
  }
}

void TInputText::keyPressEvent(QKeyEvent* event) {
  // A key on the box itself is the text's.
  if (edit_) {
    // Focus comes first, so the control treats the key as typed into it.
    edit_->setFocus();
    QCoreApplication::sendEvent(edit_, event);
    event->accept();
    return;
  }
  SimpleWin::keyPressEvent(event);
}

void TInputText::mousePressEvent(QMouseEvent* event) {
  if (kind_ == kKindCommandButton && event->button() == Qt::LeftButton &&
      Owner().Editing().IsIdle() && Owner().Editing().CurrentTool == kToolEdit &&
      SelectState() == 0) {
    // The press holds the mouse: Qt delivers the moves and the release to
    // this window until the button goes up.
    // A button whose file is missing is pressed as well: its command then
    // names the file that could not be opened.
    switch (pointer_.Press((button_.bits & kButtonDisplayBit) != 0,
                           command_usable_ || target_missing_, shown_)) {
      case ButtonPressOutcome::kHeld:
        MarkTouched();
        update();
        return;
      case ButtonPressOutcome::kAskPageMove:
        // Hidden by the page masks: nothing is held, and the learner may
        // insist on moving on.
        MarkTouched();
        // Cancel in the blocked-page prompt shows the button.
        if (AskPageMoveBlocked(Owner().Widget()) == platform::kIdCancel) SetShown(true);
        return;
      case ButtonPressOutcome::kNone:
        // A button that cannot run is not selected by the learner's click
        // either: selecting is the edit mode's, with Ctrl.
        MarkTouched();
        return;
    }
  }
  SimpleWin::mousePressEvent(event);
}

void TInputText::mouseReleaseEvent(QMouseEvent* event) {
  if (kind_ == kKindCommandButton && pointer_.MouseDown()) {
    // The command runs only if the pointer reports a release inside the box; the face is repainted
    // before the command starts.
    const bool run = pointer_.Release(rect().contains(event->position().toPoint()));
    update();
    if (run) RunCommand();
    return;
  }
  SimpleWin::mouseReleaseEvent(event);
}

bool TInputText::Highlightable() const {
  // Only a transparent button that is shown and can run gets the hover highlight.
  return (button_.bits & kButtonTransparentBit) && command_usable_ && shown_;
}

void TInputText::mouseMoveEvent(QMouseEvent* event) {
  const bool button = kind_ == kKindCommandButton && Owner().Editing().IsIdle();
  const bool inside = rect().contains(event->position().toPoint());
  if (button) {
    // A picture button starts its display when the mouse moves over it instead of tracking a
    // hover.
    if (button_.bits & kButtonDisplayBit) {
      if (display_) display_->Begin();
    } else {
      if (pointer_.Move(inside)) update();
      const bool hover = inside && Highlightable();
      if (hover != hovered_) {
        hovered_ = hover;
        update();
      }
    }
  }
  SimpleWin::mouseMoveEvent(event);
  // Set after the base handler, so the pointing hand is the last cursor set for a highlighted
  // button.
  if (button && hovered_) setCursor(Qt::PointingHandCursor);
}

void TInputText::leaveEvent(QEvent* event) {
  SimpleWin::leaveEvent(event);
  // Gone from the drawing area altogether: no move on the sheet says so.
  if (kind_ == kKindCommandButton && !pointer_.MouseDown()) LeaveHover();
}

void TInputText::LeaveHover() {
  if (hovered_) {
    hovered_ = false;
    update();
  }
  // Leaving also resets a picture display that is in the middle of dissolving.
  if (IsDissolving()) ResetDissolve();
}

bool TInputText::IsDissolving() const { return display_ && display_->IsDissolving(); }

void TInputText::ResetDissolve() {
  if (display_) display_->Reset();
}

void TInputText::ReadDisplayPicture() {
  if (!(button_.bits & kButtonDisplayBit)) {
    // A button that no longer shows a picture drops its window; with no window this does nothing.
    delete display_.data();
    return;
  }
  if (!display_) {
    display_ = new DisplayPicture(Owner().InstrumentParent());
    // The window asks this box for its place each time through the placer.
    display_->SetPlacer([this] { return DisplayPlace(); });
  }
  // The command holds the picture's path; without a picture nothing shows.
  display_->SetPicture(ReadBmpFile(button_.command));
  display_->SetSettings(button_.time, button_.count);
}

QRect TInputText::DisplayPlace() const {
  if (!display_) return {};
  const QImage& picture = display_->Picture();
  // Example: offsets 100 and 40 with a 64 by 32 picture give the sheet rectangle 100,40 to 164,72,
  // which is then placed by scroll and zoom.
  const IntRect sheet{button_.dx, button_.dy, button_.dx + picture.width(),
                      button_.dy + picture.height()};
  const IntRect r = PlaceSheetRect(sheet, Owner().GetScrollOrigin(false), Owner().ZoomValue());
  return QRect(r.left, r.top, r.Width(), r.Height());
}

void TInputText::PaintFace(QPainter& painter, QPoint origin, int mode, int zoom,
                           bool black_and_white) const {
  zoom = std::max(zoom, 1);
  // The face is laid out from the box's own corner, so only its zoomed size counts; origin decides
  // where it lands.
  const IntRect r = PlaceSheetRect(sheet_rect_, {sheet_rect_.left, sheet_rect_.top}, zoom);
  FaceInput in;
  in.area = {origin.x(), origin.y(), origin.x() + r.Width(), origin.y() + r.Height()};
  in.zoom = zoom;
  in.mode = mode;
  in.style = button_.style;
  in.bits = button_.bits;
  in.pressed = pointer_.Pressed();
  in.usable = command_usable_;
  in.shown = shown_;
  // 0 when the owner has no file state.
  in.document_mode = Owner().FileState() ? Owner().FileState()->FileKindWord : 0;
  in.black_and_white = black_and_white;
  FaceDrawing drawing;
  drawing.palette = Owner().Palette();
  drawing.font = MakeFont(base_font_, zoom);
  drawing.caption = QString::fromStdString(platform::Cp932ToUtf8(button_.caption));
  if (mode == kFaceModeWindow) {
    // Only the on-screen face paints what lies behind it: the background colour first, then the
    // circuit under this window, offset by the window's position plus the scroll.
    drawing.paint_behind = [this](QPainter& p, const QRect& area) {
      p.fillRect(area, FromColorRef(Owner().GetBackColor(false)));
      // The circuit as the drawing area has it under this window, in the
      // mode that draws no transparent button.
      const IntPoint scroll = Owner().GetScrollOrigin(true);
      const QPoint at = pos() + QPoint(scroll.x, scroll.y) - area.topLeft();
      p.save();
      p.setClipRect(area);
      p.translate(-at);
      Owner().PaintCircuit(p, PaintMode::kButtonBack,
                           {at.x() + area.left(), at.y() + area.top(), at.x() + area.right() + 1,
                            at.y() + area.bottom() + 1});
      p.restore();
    };
  }
  painter.save();
  PaintButtonFace(painter, in, PlanButtonFace(in), drawing);
  painter.restore();
}

void TInputText::PaintSheetText(QPainter& painter, QRect box, int zoom, QColor sheet,
                                bool white_fill, bool grey) const {
  QColor fill = FromColorRef(colours_.background);
  QColor ink = FromColorRef(colours_.text);
  // With white_fill, a fill equal to the sheet colour becomes white.
  if (white_fill && fill == sheet) fill = Qt::white;
  if (grey) {
    fill = Grey(fill);
    ink = Grey(ink);
  }
  const QString text = QString::fromStdString(platform::Cp932ToUtf8(GetText()));
  painter.save();
  if (text.isEmpty()) {
    // Two strokes so an empty box can still be found.
    painter.setPen(Qt::black);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.restore();
    return;
  }
  painter.fillRect(box.adjusted(0, 0, -1, -1), fill);
  const QFont font = MakeFont(base_font_, zoom);
  painter.setFont(font);
  painter.setPen(ink);
  const QFontMetrics metrics(font);
  // A hidden box keeps its extra line gap on the sheet.
  const int gap = shown_ ? 0 : fields_.gap * zoom / 10;
  const int step = metrics.height() + gap;
  // A CR LF pair, a lone LF or a lone CR each ends a line.
  const QStringList lines = text.split(QRegularExpression("\\r\\n|\\n|\\r"));
  for (int i = 0; i < lines.size(); ++i) {
    painter.drawText(box.left(), box.top() + i * step + metrics.ascent(), lines[i]);
  }
  painter.restore();
}

void TInputText::paintEvent(QPaintEvent* event) {
  if (kind_ == kKindCommandButton && SelectState() == 0) {
    // The target is checked on every paint, so the face shows whether the target can be used now.
    CheckCommandTarget();
    QPainter painter(this);
    PaintFace(painter, {0, 0}, kFaceModeWindow, Owner().ZoomValue());
    if (hovered_ && Highlightable()) {
      PaintFaceLines(painter,
                     PlanHoverHighlight({0, 0, width(), height()}, button_.style, button_.bits),
                     Owner().Palette());
    }
    return;
  }
  if (kind_ == kKindAnswerBox && SelectState() == 0) {
    QPainter painter(this);
    painter.fillRect(rect(), kAnswerBackground);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  if (kind_ == kKindTextBox && SelectState() == 0) {
    QPainter painter(this);
    painter.fillRect(rect(), FromColorRef(colours_.background));
    return;
  }
  // A picture without an image falls through to the base paint.
  if (kind_ == kKindPicture && SelectState() == 0 && !image_.isNull()) {
    QPainter painter(this);
    painter.drawImage(rect(), image_);
    return;
  }
  SimpleWin::paintEvent(event);
}

}  // namespace zb
