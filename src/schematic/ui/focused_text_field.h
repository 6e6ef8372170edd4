#pragma once
// The text field of a sheet object that has the keyboard focus takes the
// edit commands for itself: cut, copy and paste of its text, and delete of
// its selected text.
class QWidget;

namespace zb {

enum class TextFieldCommand { kCut, kCopy, kPaste, kDelete };

// The focused line or text edit inside `window`, null when the focus is
// elsewhere.
QWidget* FocusedTextField(const QWidget& window);
// Runs the command on the field (a line edit or text edit).
void RunTextFieldCommand(QWidget& field, TextFieldCommand command);

}  // namespace zb
