/*
 * Builds the parameter table's edit field and catches Tab, Up and Down before QLineEdit handles
 * them, passing the field's id to the forward callback. The constructor leaves the field visible
 * and unmodified.
 */
#include "partlib/ui/pra_edit.h"

#include <QEvent>
#include <QKeyEvent>

namespace zb {

PraEdit::PraEdit(QWidget* parent, int id, const QString& text, int x, int y, int width, int height,
                 KeyForward forward)
    : QLineEdit(text, parent), id_(id), forward_(std::move(forward)) {
  setFrame(false);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setTextMargins(0, 0, 0, 0);
  setContentsMargins(0, 0, 0, 0);
  setGeometry(x, y, width, height);
  // The field starts unmodified, so TakeModified reports only the user's later edits.
  setModified(false);
  show();
}

// Tab would otherwise move the focus in the widgets' own order before the
// key reaches the field.
bool PraEdit::event(QEvent* event) {
  // With no forward callback, every key, Tab included, goes to QLineEdit's normal handling.
  if (event->type() == QEvent::KeyPress && forward_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Tab:
        forward_(id_, FieldKey::kTab);
        return true;
      case Qt::Key_Up:
        forward_(id_, FieldKey::kUp);
        return true;
      case Qt::Key_Down:
        forward_(id_, FieldKey::kDown);
        return true;
      default:
        break;
    }
  }
  return QLineEdit::event(event);
}

}  // namespace zb
