/*
 * Routes a schematic window's edit commands to the text field inside it that has the keyboard
 * focus. FocusedTextField accepts only line edits, rich text edits and plain text edits.
 * RunTextFieldCommand and the undo/redo queries dispatch on those same three types. The two
 * multi-line edits share one template and read their undo state from their document. PastableText
 * normalises clipboard text before it is inserted.
 */
#include "schematic/ui/focused_text_field.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace zb {

namespace {

// Qt's own paste into a text edit does not survive data without any format,
// which an X clipboard without an owner hands out: the paste goes ahead only
// when the clipboard offers text.
bool ClipboardOffersText() {
  // Passes false for the one-line flag; only whether any text exists matters here.
  return !PastableText(QGuiApplication::clipboard()->mimeData(), false).isEmpty();
}

template <class Edit>
void RunOnTextEdit(Edit& edit, TextFieldCommand command) {
  switch (command) {
    case TextFieldCommand::kUndo:
      edit.undo();
      break;
    case TextFieldCommand::kRedo:
      edit.redo();
      break;
    case TextFieldCommand::kCut:
      edit.cut();
      break;
    case TextFieldCommand::kCopy:
      edit.copy();
      break;
    case TextFieldCommand::kPaste:
      if (ClipboardOffersText()) edit.paste();
      break;
    case TextFieldCommand::kDelete: {
      // Removes the selection through a copy of the cursor and sets it back so the edit follows
      // the change. With no selection nothing is removed.
      QTextCursor cursor = edit.textCursor();
      cursor.removeSelectedText();
      edit.setTextCursor(cursor);
      break;
    }
  }
}

void RunOnLineEdit(QLineEdit& line, TextFieldCommand command) {
  switch (command) {
    case TextFieldCommand::kUndo:
      line.undo();
      break;
    case TextFieldCommand::kRedo:
      line.redo();
      break;
    case TextFieldCommand::kCut:
      line.cut();
      break;
    case TextFieldCommand::kCopy:
      line.copy();
      break;
    case TextFieldCommand::kPaste:
      line.paste();
      break;
    case TextFieldCommand::kDelete:
      // Without a selection, del() would remove the character after the cursor. The check limits
      // delete to selected text, matching the multi-line edits.
      if (line.hasSelectedText()) line.del();
      break;
  }
}

const QTextDocument* DocumentOf(const QWidget& field) {
  // QTextEdit and QPlainTextEdit are separate classes, so each is tried in turn. Any other widget
  // has no document and reports nothing to undo or redo.
  if (const auto* text = qobject_cast<const QTextEdit*>(&field)) return text->document();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&field)) return plain->document();
  return nullptr;
}

}  // namespace

QWidget* FocusedTextField(const QWidget& window) {
  QWidget* focus = QApplication::focusWidget();
  // A focus widget outside `window`, for example in another top-level window, gives null.
  if (!focus || !window.isAncestorOf(focus)) return nullptr;
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus)) {
    return focus;
  }
  return nullptr;
}

void RunTextFieldCommand(QWidget& field, TextFieldCommand command) {
  if (auto* line = qobject_cast<QLineEdit*>(&field)) {
    RunOnLineEdit(*line, command);
  } else if (auto* text = qobject_cast<QTextEdit*>(&field)) {
    RunOnTextEdit(*text, command);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&field)) {
    RunOnTextEdit(*plain, command);
  }
}

bool CanUndoTextField(const QWidget& field) {
  // A line edit keeps its own undo stack; the other edits ask their document.
  if (const auto* line = qobject_cast<const QLineEdit*>(&field)) return line->isUndoAvailable();
  const QTextDocument* document = DocumentOf(field);
  return document && document->isUndoAvailable();
}

bool CanRedoTextField(const QWidget& field) {
  if (const auto* line = qobject_cast<const QLineEdit*>(&field)) return line->isRedoAvailable();
  const QTextDocument* document = DocumentOf(field);
  return document && document->isRedoAvailable();
}

QString PastableText(const QMimeData* source, bool one_line) {
  if (!source || !source->hasText()) return {};
  QString text = source->text();
  // CRLF is replaced first so it becomes one newline, not two, and a lone CR is replaced next.
  // Example: "a\r\nb\rc" becomes "a\nb\nc", which is cut to "a" for a one-line field.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  // With no newline indexOf gives -1 and the text is kept whole.
  const qsizetype end = one_line ? text.indexOf(QChar('\n')) : -1;
  if (end >= 0) text.truncate(end);
  return text;
}

}  // namespace zb
