#include "courseware/ui/edit_text.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTextBlock>
#include <algorithm>

#include "courseware/sheet_object_texts.h"
#include "courseware/ui/input_text.h"
#include "model/part_kind.h"
#include "platform/cp932.h"
#include "schematic/edit_controller.h"
#include "schematic/mark_link_drawing.h"
#include "schematic/sheet_object_book.h"
#include "schematic/ui/focused_text_field.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

namespace {

// CR LF between lines in stored texts, LF in the control.
std::string ToStored(const QString& text) {
  std::string out;
  for (const char c : platform::Utf8ToCp932(text.toStdString())) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

QString FromStored(std::string_view cp932) {
  std::string utf8 = platform::Cp932ToUtf8(cp932);
  std::erase(utf8, '\r');
  return QString::fromStdString(utf8);
}

// Every character the document turns into a line end: each is stored as
// CR LF.
bool IsLineEnd(QChar c) {
  switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
    case 0xFDD0:  // the document's frame marks
    case 0xFDD1:
      return true;
    default:
      return false;
  }
}

// The stored bytes of the character at `i` of a text about to go in, and
// in `length` how many QChars it takes.
std::size_t StoredCharSize(const QString& text, qsizetype i, qsizetype& length) {
  const QChar c = text[i];
  length = 1;
  if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
    length = 2;
    return 2;
  }
  if (IsLineEnd(c)) return 2;
  if (c.unicode() < 0x80 || c == QChar::Nbsp) return 1;  // a no-break space is kept as a blank
  if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) length = 2;
  return platform::Utf8ToCp932(text.mid(i, length).toStdString()).size();
}

// The longest start of `text` whose characters take at most `room` stored
// bytes: a double-byte character or a line end that would pass it stays out
// whole.
QString FittingStart(const QString& text, std::size_t room) {
  std::size_t used = 0;
  qsizetype end = 0;
  while (end < text.size()) {
    qsizetype length = 1;
    const std::size_t bytes = StoredCharSize(text, end, length);
    if (bytes > room - used) break;
    used += bytes;
    end += length;
  }
  return text.left(end);
}

// The stored bytes of `text` outside characters `from` to `to` measured
// against `limit`: what may go in their place.
std::size_t RoomIn(const QString& text, qsizetype from, qsizetype to, std::size_t limit) {
  from = std::clamp<qsizetype>(from, 0, text.size());
  to = std::clamp<qsizetype>(to, from, text.size());
  const std::size_t kept = ToStored(text.left(from)).size() + ToStored(text.mid(to)).size();
  return kept < limit ? limit - kept : 0;
}

// What a key types into the control, as the control decides it: a line end
// for Return, else the key's text unless Ctrl is held or it is a control
// character (Backspace, Delete, Esc).
QString TypedText(const QKeyEvent& key) {
  if (key.matches(QKeySequence::InsertParagraphSeparator) ||
      key.matches(QKeySequence::InsertLineSeparator)) {
    return QStringLiteral("\n");
  }
  const QString text = key.text();
  if (text.isEmpty()) return {};
  const QChar c = text.front();
  if (c.category() == QChar::Other_Format) return text;
  const Qt::KeyboardModifiers m = key.modifiers();
  if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier)) return {};
  if (c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isHighSurrogate() || c == u'\t') {
    return text;
  }
  return {};
}

}  // namespace

TEditText::TEditText(TInputText& owner, InstrumentOwner& window, int kind)
    : QTextEdit(&owner), owner_(owner), window_(window), kind_(kind), limit_(kObjectTextLimit) {
  setAcceptRichText(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::NoWrap);
  document()->setDocumentMargin(0);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  SetBorder(true);
  if (kind == kKindAnswerBox) setAlignment(Qt::AlignHCenter);
}

void TEditText::HideText() {
  hidden_ = GetText();
  if (hidden_.empty()) return;
  const QSignalBlocker block(this);
  clear();
  update();
}

void TEditText::ShowText() {
  if (hidden_.empty()) return;
  const std::string text = std::move(hidden_);
  hidden_.clear();
  const QSignalBlocker block(this);
  setPlainText(FromStored(text));
  if (kind_ == kKindAnswerBox) setAlignment(Qt::AlignHCenter);
}

std::string TEditText::GetText() const {
  if (!hidden_.empty()) return hidden_;
  return ToStored(toPlainText());
}

std::string TEditText::GetText(std::size_t maximum) const {
  return CutStoredText(GetText(), maximum);
}

void TEditText::SetText(const std::string& cp932) {
  if (!hidden_.empty()) {
    hidden_ = cp932.empty() ? std::string() : cp932;
    if (!hidden_.empty()) return;
  }
  const QSignalBlocker block(this);
  setPlainText(FromStored(cp932));
  if (kind_ == kKindAnswerBox) setAlignment(Qt::AlignHCenter);
  moveCursor(QTextCursor::End);
}

int TEditText::GetLineCount() const {
  const QString text = FromStored(GetText());
  return static_cast<int>(text.count('\n')) + 1;
}

std::string TEditText::GetLine(int line) const {
  const QStringList lines = FromStored(GetText()).split('\n');
  if (line < 0 || line >= lines.size()) return {};
  return platform::Utf8ToCp932(lines[line].toStdString());
}

void TEditText::SetBorder(bool border) {
  border_ = border;
  ApplyStyleSheet();
}

void TEditText::SetTextColor(const QColor& color) {
  text_color_ = color;
  ApplyStyleSheet();
}

void TEditText::ApplyStyleSheet() {
  // The border is an edit control's thin black line. A frame shape would
  // come out in the scroll area's sunken shades, near white on the sheet, so
  // the style sheet that keeps the control transparent draws it; a pixel
  // inside it keeps the caret of an empty box apart from the line.
  const QString sheet =
      QStringLiteral("QTextEdit { background: transparent; color: %1; %2 }")
          .arg(text_color_.name(),
               border_ ? QStringLiteral("border: 1px solid black; padding-left: 1px;")
                       : QStringLiteral("border: none;"));
  if (styleSheet() != sheet) setStyleSheet(sheet);
}

bool TEditText::canInsertFromMimeData(const QMimeData* source) const {
  return !PastableText(source, kind_ == kKindAnswerBox).isEmpty();
}

// A paste or drop that would pass the limit brings what fits. (A drop that
// moves text within the control has taken it out before it comes here.)
void TEditText::insertFromMimeData(const QMimeData* source) {
  const QString text = FittingStart(PastableText(source, kind_ == kKindAnswerBox), RoomAtCursor());
  if (text.isEmpty()) return;
  insertPlainText(text);
  ensureCursorVisible();
}

// An input method's commit takes the place of the selection and then of its
// replacement range around the caret; of a commit that would pass the limit
// the part that fits goes in.
void TEditText::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (commit.isEmpty()) {
    QTextEdit::inputMethodEvent(event);
    return;
  }
  const QTextCursor cursor = textCursor();
  QString text = toPlainText();
  text.remove(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
  const qsizetype from = cursor.selectionStart() + event->replacementStart();
  const QString fits =
      FittingStart(commit, RoomIn(text, from, from + event->replacementLength(), limit_));
  if (fits.size() == commit.size()) {
    QTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  cut.setCommitString(fits, event->replacementStart(), event->replacementLength());
  QTextEdit::inputMethodEvent(&cut);
  event->setAccepted(cut.isAccepted());
}

bool TEditText::MayEdit(bool strict) const {
  return window_.Editing().CanEditTextObject(&owner_, strict);
}

std::size_t TEditText::RoomReplacing(qsizetype from, qsizetype to) const {
  return RoomIn(toPlainText(), from, to, limit_);
}

std::size_t TEditText::RoomAtCursor() const {
  const QTextCursor cursor = textCursor();
  return RoomReplacing(cursor.selectionStart(), cursor.selectionEnd());
}

void TEditText::mousePressEvent(QMouseEvent* event) {
  if (kind_ == kKindAnswerBox) window_.Book().ResetMarks();
  owner_.MarkTouchedFromEdit();
  if (event->button() == Qt::LeftButton && (kind_ == kKindAnswerBox || MayEdit(true))) {
    QTextEdit::mousePressEvent(event);
    return;
  }
  owner_.ForwardFromEdit(event, this);
}

// The right button is the schematic window's: its press has gone to the
// owner, whose menu (and the dialog an item of it opens) has come and gone
// before Qt turns the same click into this event. The control's own menu
// would follow it as a second one.
void TEditText::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse) {
    event->accept();
    return;
  }
  QTextEdit::contextMenuEvent(event);
}

void TEditText::mouseMoveEvent(QMouseEvent* event) {
  if (MayEdit(true)) QTextEdit::mouseMoveEvent(event);
  owner_.ForwardFromEdit(event, this);
}

void TEditText::mouseReleaseEvent(QMouseEvent* event) {
  if (MayEdit(true)) {
    QTextEdit::mouseReleaseEvent(event);
  } else {
    owner_.ForwardFromEdit(event, this);
  }
}

void TEditText::mouseDoubleClickEvent(QMouseEvent* event) {
  if (MayEdit(true)) {
    QTextEdit::mouseDoubleClickEvent(event);
  } else {
    owner_.ForwardFromEdit(event, this);
  }
}

// A key goes to the control or to the owner, once: Qt hands a key the
// control ignores (Shift or Ctrl alone, Esc) up to the owner, which would give
// it straight back to the control, so every key ends here accepted.
void TEditText::keyPressEvent(QKeyEvent* event) {
  if (!MayEdit(false)) {
    ForwardKey(event);
    return;
  }
  // Delete in an empty text box removes the box.
  if (kind_ == kKindTextBox && event->key() == Qt::Key_Delete && GetText().empty()) {
    event->accept();
    owner_.DeleteEmptyBox();
    return;
  }
  // An answer is one line.
  if (kind_ == kKindAnswerBox &&
      (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();
    return;
  }
  // A key whose text would pass the limit types nothing, and leaves no step
  // to undo.
  const QString typed = TypedText(*event);
  if (FittingStart(typed, RoomAtCursor()).size() < typed.size()) {
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
  event->accept();
  if (kind_ == kKindAnswerBox) {
    window_.Book().ResetMarks();
    update();
  }
}

void TEditText::keyReleaseEvent(QKeyEvent* event) {
  if (!MayEdit(false)) {
    ForwardKey(event);
    return;
  }
  QTextEdit::keyReleaseEvent(event);
  event->accept();
}

void TEditText::ForwardKey(QKeyEvent* event) {
  owner_.ForwardKeyFromEdit(event);
  event->accept();
}

void TEditText::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  owner_.FocusLeftFromEdit();
}

void TEditText::paintEvent(QPaintEvent* event) {
  QTextEdit::paintEvent(event);
  if (owner_.SelectState() != 0) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
  }
  if (ShowsCorrectFigure()) {
    QPainter painter(viewport());
    painter.translate(-viewport()->pos());
    PaintCorrectFigure(painter);
  }
}

bool TEditText::ShowsCorrectFigure() const {
  return kind_ == kKindAnswerBox && window_.Book().HasLinkedObjects() && owner_.MarkState() == 1 &&
         window_.IsAnswerCorrect(owner_.GetTarget());
}

void TEditText::PaintCorrectFigure(QPainter& painter) const {
  // The schematic marks the box's centre; the box's own window covers the
  // mark drawn with the circuit, so the box draws it again over its text.
  const IntRect r = owner_.SheetRect();
  const IntPoint centre{r.Width() / 2, r.Height() / 2};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const CheckMarkStroke& s :
       CheckMarkStrokes(window_.Symbols().link_mark, centre, window_.ZoomValue())) {
    painter.setPen(QPen(QColor(255, 0, 0), s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygon line;
    for (const IntPoint& p : s.points) line << QPoint(p.x, p.y);
    painter.drawPolyline(line);
  }
  painter.restore();
}

}  // namespace zb
