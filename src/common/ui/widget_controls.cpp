/*
 * Implements id-keyed access to the Qt widgets that Add registered. Each accessor looks the id up
 * in the map, then tries the widget as a line edit, label, button or combo box and acts on the
 * first kind that matches. An id that was never registered yields a null widget, so reads give
 * empty text, unchecked or disabled, and writes change nothing. Setters block the widget's signals
 * while they change it, so only changes the user makes reach the dialog's handlers.
 */
#include "common/ui/widget_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace zb {

// A null result for an unregistered id is what lets every accessor below fall through its casts
// without a separate check.
QWidget* WidgetControls::Widget(int id) const {
  const auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

std::string WidgetControls::Text(int id) const {
  QWidget* w = Widget(id);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
  // A registered widget of any other kind also reads as empty text.
  return {};
}

void WidgetControls::SetText(int id, std::string_view text) {
  const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QWidget* w = Widget(id);
  // The blocker lasts to the end of the function, so no text or index change signal fires for a
  // change made by the rules.
  const QSignalBlocker block(w);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(t);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(t);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(t);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A list shows the entry of that text, or none; an editable one the text.
    if (combo->isEditable()) {
      combo->setEditText(t);
    } else {
      combo->setCurrentIndex(combo->findText(t));
    }
  }
}

bool WidgetControls::Checked(int id) const {
  auto* button = qobject_cast<QAbstractButton*>(Widget(id));
  // Only buttons carry a checked state; any other widget, or none, reads as unchecked.
  return button && button->isChecked();
}

void WidgetControls::SetChecked(int id, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(Widget(id));
  if (!button) return;
  const QSignalBlocker block(button);
  // An exclusive radio cannot be unchecked directly; the rules clear them
  // one by one.
  const bool exclusive = button->autoExclusive();
  // Exclusivity is off only for this one call and is restored straight after, so the group still
  // behaves as exclusive for the user.
  button->setAutoExclusive(false);
  button->setChecked(checked);
  button->setAutoExclusive(exclusive);
}

void WidgetControls::Enable(int id, bool enabled) {
  if (QWidget* w = Widget(id)) w->setEnabled(enabled);
}

bool WidgetControls::Enabled(int id) const {
  QWidget* w = Widget(id);
  return w && w->isEnabled();
}

void WidgetControls::Focus(int id) {
  if (QWidget* w = Widget(id)) w->setFocus();
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // These object names match the ids the dialog rules use for OK and Cancel, so tests find both
  // buttons the same way as registered controls.
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace zb
