#pragma once
// The text field of a sheet object that has the keyboard focus takes the
// edit commands for itself: undo and redo of its typing, cut, copy and paste
// of its text, and delete of its selected text.
class QMimeData;
class QString;
class QWidget;

namespace zb {

enum class TextFieldCommand { kUndo, kRedo, kCut, kCopy, kPaste, kDelete };

// The focused line or text edit inside `window`, null when the focus is
// elsewhere.
QWidget* FocusedTextField(const QWidget& window);
// Runs the command on the field (a line edit or text edit).
void RunTextFieldCommand(QWidget& field, TextFieldCommand command);
// Whether the field has a step to undo or redo.
bool CanUndoTextField(const QWidget& field);
bool CanRedoTextField(const QWidget& field);
// The text a paste into a field inserts: the plain text `source` offers
// (only its first line for a one-line field), empty when it offers none.
QString PastableText(const QMimeData* source, bool one_line);

}  // namespace zb
