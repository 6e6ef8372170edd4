#include "courseware/ui/input_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include "common/relative_path.h"
#include "courseware/bmp_check.h"
#include "courseware/sheet_geometry.h"
#include "courseware/ui/edit_text.h"
#include "model/part_kind.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "schematic/schematic_ids.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/text_set_dlg.h"

namespace zb {

namespace {

constexpr QColor kAnswerBackground(252, 255, 228);
// OpenSettings: nothing to set.
constexpr int kNoSettings = 2;

QColor FromColorRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Face colours of the four button styles: face, caption.
struct FaceColours {
  QColor face;
  QColor caption;
};
constexpr FaceColours kFaces[kButtonStyles] = {
    {QColor(212, 208, 200), QColor(0, 0, 0)},
    {QColor(200, 220, 255), QColor(0, 0, 128)},
    {QColor(255, 230, 200), QColor(128, 0, 0)},
    {QColor(220, 255, 220), QColor(0, 96, 0)},
};

QColor Grey(const QColor& c) {
  const int g = static_cast<int>(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue());
  return QColor(g, g, g);
}

}  // namespace

TInputText::TInputText(TCircuitWin& owner, CoursewareContext& context, std::int32_t kind,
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
  if (button_.command.compare(0, 4, "Mark") == 0) Owner().Book().UnlinkTextObject(*this);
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
  font.setPixelSize(std::max(1, ZoomedFontHeight(SanitisedFont(record).height, zoom)));
  font.setWeight(record.weight >= 600 ? QFont::Bold : QFont::Normal);
  font.setItalic(record.italic != 0);
  font.setUnderline(record.underline != 0);
  return font;
}

std::string TInputText::GetText() const {
  if (edit_) return edit_->GetText(kObjectTextLimit);
  if (kind_ == kKindCommandButton) return button_.command;
  return {};
}

std::string TInputText::GetTarget() const {
  return IsTextObject() ? fields_.colour : std::string();
}

void TInputText::SaveRecord(SheetObjectImage& record, std::string& text) {
  SheetObjectRecord r = BaseRecord();
  const std::string base = context_.base_folder ? context_.base_folder() : std::string();
  switch (kind_) {
    case kKindTextBox:
    case kKindAnswerBox: {
      TextObjectFields f = fields_;
      f.text = edit_->GetText(kObjectTextLimit);
      f.shown = shown_;
      if (kind_ == kKindTextBox && f.text.empty()) {
        r.rect.right = r.rect.left + 50;
        r.rect.bottom = r.rect.top + 12;
      }
      text = FormatTextObjectText(f, kind_ == kKindAnswerBox);
      r.font = base_font_;
      r.font.strike_out = static_cast<std::uint8_t>((r.font.strike_out & ~kTransientFontBit) |
                                                    (transient_ ? kTransientFontBit : 0));
      break;
    }
    case kKindPicture: {
      PictureFields p = picture_;
      MakeRelativePath(p.path, base);
      text = FormatPictureText(p);
      break;
    }
    case kKindCommandButton:
      text = FormatButtonText(button_, false, base);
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
  switch (kind_) {
    case kKindTextBox:
    case kKindAnswerBox: {
      ParseTextObjectText(text, kind_ == kKindAnswerBox, fields_);
      shown_ = kind_ == kKindAnswerBox || fields_.shown;
      if (kind_ == kKindTextBox) SetColours(fields_.colour);
      transient_ = (r.font.strike_out & kTransientFontBit) != 0;
      base_font_ = SanitisedFont(r.font);
      base_font_.strike_out &= static_cast<std::uint8_t>(~kTransientFontBit);
      edit_->SetText(fields_.text);
      last_text_ = fields_.text;
      edit_->setFont(MakeFont(base_font_, Owner().ZoomValue()));
      setVisible(shown_ || selected_);
      LayoutText(false, true);
      return;
    }
    case kKindPicture:
      picture_ = ParsePictureText(text);
      if (!picture_.path.empty()) MakeAbsolutePath(picture_.path, base);
      ReadPicture();
      break;
    case kKindCommandButton:
      ParseButtonText(text, base, button_);
      break;
    default:
      break;
  }
  MoveToSheetRect(true);
}

void TInputText::ReadPicture() {
  image_ = QImage();
  if (picture_.path.empty()) return;
  QFile file(QString::fromStdString(platform::StoredToNative(picture_.path)));
  QByteArray bytes;
  if (file.size() <= static_cast<qint64>(kMaxPictureBytes) && file.open(QIODevice::ReadOnly)) {
    bytes = file.readAll();
  }
  BmpInfo info;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  if (CheckBmp({data, static_cast<std::size_t>(bytes.size())}, info)) {
    image_ = QImage::fromData(bytes, "BMP");
  }
  // A file that cannot be read shows the placeholder and keeps its path.
  if (image_.isNull()) image_ = context_.placeholder;
  sheet_rect_.right = sheet_rect_.left + image_.width();
  sheet_rect_.bottom = sheet_rect_.top + image_.height();
}

void TInputText::UsePlaceholder() {
  if (!image_.isNull() || context_.placeholder.isNull()) return;
  image_ = context_.placeholder;
  sheet_rect_.right = sheet_rect_.left + image_.width();
  sheet_rect_.bottom = sheet_rect_.top + image_.height();
  MoveToSheetRect(false);
}

void TInputText::SetColours(std::string_view colour_text) {
  colours_ = ParseColourText(colour_text, Owner().GetBackColor(false));
  if (kind_ == kKindTextBox) fields_.colour = colours_.normalised;
  ApplyPalette();
}

void TInputText::BackgroundChanged() {
  if (!IsTextObject() || !colours_.follows_schematic) return;
  SetColours(fields_.colour);
  update();
}

void TInputText::ApplyPalette() {
  if (!edit_) return;
  QPalette p = edit_->palette();
  p.setColor(QPalette::Text, FromColorRef(colours_.text));
  edit_->setPalette(p);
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
    const std::string text = edit_->GetText(kObjectTextLimit);
    const QFontMetrics metrics(MakeFont(base_font_, 10));
    TextExtent extent;
    extent.tm_height = metrics.height();
    extent.italic = base_font_.italic != 0;
    if (!text.empty()) {
      std::string utf8 = platform::Cp932ToUtf8(text);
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
  if (!edit_ || edit_->IsHidden()) return;
  const std::string text = edit_->GetText(kObjectTextLimit);
  if (text == last_text_) return;
  last_text_ = text;
  if (kind_ == kKindTextBox) LayoutText(false, false);
  if (kind_ == kKindAnswerBox) answer_timer_.start();
  Owner().Model().Modified = 1;
}

void TInputText::IdleTick() {
  if (IsTextObject()) TextChanged();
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
  const int answer = RunTextSetDlg(&Owner(), settings, Owner().TextSettingsContext());
  if (answer == 1) {
    sheet_rect_.left = settings.rect.left;
    sheet_rect_.top = settings.rect.top;
    base_font_ = SanitisedFont(settings.font);
    SetColours(settings.colour_text);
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
    edit_->HideText();
    edit_->hide();
  } else if (kind_ == kKindPicture) {
    show();
    MoveToSheetRect(true);
  }
  update();
}

void TInputText::Deselect() {
  if (!selected_) return;
  selected_ = false;
  if (IsTextObject()) {
    edit_->show();
    edit_->ShowText();
    setVisible(shown_);
    LayoutText(false, true);
  } else if (kind_ == kKindPicture) {
    hide();
    Owner().InvalidateSheetRect(sheet_rect_.left - 1, sheet_rect_.top - 1, sheet_rect_.right + 1,
                                sheet_rect_.bottom + 1, false);
  }
  MoveToSheetRect(true);
}

void TInputText::DeleteEmptyBox() {
  // The schematic deletes the box as if Delete had been pressed on it.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  HandOn(&press);
}

void TInputText::ForwardFromEdit(QMouseEvent* event, QWidget* from) {
  const QPointF at = from->mapTo(this, event->position().toPoint());
  QMouseEvent mapped(event->type(), at, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
  QCoreApplication::sendEvent(this, &mapped);
}

void TInputText::ForwardKeyFromEdit(QKeyEvent* event) { SimpleWin::keyPressEvent(event); }

void TInputText::keyPressEvent(QKeyEvent* event) {
  if (edit_) {
    edit_->setFocus();
    QCoreApplication::sendEvent(edit_, event);
    return;
  }
  SimpleWin::keyPressEvent(event);
}

void TInputText::mousePressEvent(QMouseEvent* event) {
  if (kind_ == kKindCommandButton && event->button() == Qt::LeftButton &&
      Owner().Editing().IsIdle() && Owner().Editing().CurrentTool == kToolEdit &&
      SelectState() == 0) {
    MarkTouched();
    pressed_ = true;
    update();
    return;
  }
  SimpleWin::mousePressEvent(event);
}

void TInputText::mouseReleaseEvent(QMouseEvent* event) {
  if (kind_ == kKindCommandButton && pressed_) {
    pressed_ = false;
    update();
    released_ = rect().contains(event->position().toPoint()) && !button_.command.empty();
    if (released_) HandOn(event);
    released_ = false;
    return;
  }
  SimpleWin::mouseReleaseEvent(event);
}

bool TInputText::TakeRelease(std::string& command) {
  if (!released_) return false;
  released_ = false;
  command = button_.command;
  return true;
}

void TInputText::PaintFace(QPainter& painter, QPoint origin, int mode) const {
  const int zoom = std::max(Owner().ZoomValue(), 1);
  const IntRect r = PlaceSheetRect(sheet_rect_, {sheet_rect_.left, sheet_rect_.top}, zoom);
  const QRect face(origin.x(), origin.y(), r.Width(), r.Height());
  const bool grey = mode == 1 || mode == 2;
  FaceColours colours = kFaces[std::clamp(button_.style, 0, kButtonStyles - 1)];
  if (grey) colours = {Grey(colours.face), Grey(colours.caption)};
  painter.save();
  if (!(button_.bits & kButtonTransparentBit)) {
    painter.fillRect(face, colours.face);
    // A raised edge, sunk while pressed.
    const QColor light = pressed_ ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = pressed_ ? QColor(255, 255, 255) : QColor(64, 64, 64);
    painter.setPen(light);
    painter.drawLine(face.topLeft(), face.topRight());
    painter.drawLine(face.topLeft(), face.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(face.bottomLeft(), face.bottomRight());
    painter.drawLine(face.topRight(), face.bottomRight());
  }
  QFont font = MakeFont(base_font_, zoom);
  font.setUnderline((button_.bits & kButtonUnderlineBit) != 0);
  painter.setFont(font);
  painter.setPen(colours.caption);
  const QPoint shift = pressed_ ? QPoint(1, 1) : QPoint();
  painter.drawText(face.translated(shift), Qt::AlignCenter,
                   QString::fromStdString(platform::Cp932ToUtf8(button_.caption)));
  painter.restore();
}

void TInputText::PaintSheetText(QPainter& painter, QRect box, int zoom, QColor sheet,
                                bool white_fill, bool grey) const {
  QColor fill = FromColorRef(colours_.background);
  QColor ink = FromColorRef(colours_.text);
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
  const QStringList lines = text.split(QRegularExpression("\\r\\n|\\n|\\r"));
  for (int i = 0; i < lines.size(); ++i) {
    painter.drawText(box.left(), box.top() + i * step + metrics.ascent(), lines[i]);
  }
  painter.restore();
}

void TInputText::paintEvent(QPaintEvent* event) {
  if (kind_ == kKindCommandButton && SelectState() == 0) {
    QPainter painter(this);
    PaintFace(painter, {0, 0}, 100);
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
  if (kind_ == kKindPicture && SelectState() == 0 && !image_.isNull()) {
    QPainter painter(this);
    painter.drawImage(rect(), image_);
    return;
  }
  SimpleWin::paintEvent(event);
}

}  // namespace zb
