#include "schematic/ui/focused_text_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace zb {

QWidget* FocusedTextField(const QWidget& window) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !window.isAncestorOf(focus)) return nullptr;
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus)) {
    return focus;
  }
  return nullptr;
}

void RunTextFieldCommand(QWidget& field, TextFieldCommand command) {
  if (auto* line = qobject_cast<QLineEdit*>(&field)) {
    switch (command) {
      case TextFieldCommand::kCut:
        line->cut();
        break;
      case TextFieldCommand::kCopy:
        line->copy();
        break;
      case TextFieldCommand::kPaste:
        line->paste();
        break;
      case TextFieldCommand::kDelete:
        if (line->hasSelectedText()) line->del();
        break;
    }
    return;
  }
  auto run = [command](auto* edit) {
    switch (command) {
      case TextFieldCommand::kCut:
        edit->cut();
        break;
      case TextFieldCommand::kCopy:
        edit->copy();
        break;
      case TextFieldCommand::kPaste:
        edit->paste();
        break;
      case TextFieldCommand::kDelete: {
        QTextCursor cursor = edit->textCursor();
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
        break;
      }
    }
  };
  if (auto* text = qobject_cast<QTextEdit*>(&field)) {
    run(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&field)) {
    run(plain);
  }
}

}  // namespace zb
