/*
 * Creates the parameter table's field widgets on the parent, indexed by field number, and converts
 * their text between CP932 and Qt strings. Edit fields are PraEdits that forward navigation keys;
 * computed fields are labels filled with the button colour. The widgets are held through QPointer,
 * so a field whose widget was deleted reads as null and its accessors do nothing.
 */
#include "partlib/ui/qt_pram_fields.h"

#include <QLabel>
#include <QPalette>
#include <algorithm>

#include "common/ui/text_metrics.h"
#include "platform/cp932.h"

namespace zb {

namespace {

QString FromCp932(std::string_view text) {
  return QString::fromStdString(platform::Cp932ToUtf8(text));
}

}  // namespace

QFont PramTableFont() {
  QFont font(QStringLiteral("MS Gothic"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  // The pixel size is one less than the default field height, so the glyphs fit inside a field.
  font.setPixelSize(PramGeometry{}.field_height - 1);
  return font;
}

PramGeometry QtPramFields::Geometry() const {
  PramGeometry g;
  // The heights only grow. If the font's kanji line is taller than the default field, the field
  // takes that height, and rows stay at least one pixel taller than fields.
  g.field_height = std::max(g.field_height, KanjiLineHeight(PramTableFont()));
  g.row_height = std::max(g.row_height, g.field_height + 1);
  return g;
}

void QtPramFields::CreateField(int field, const IntRect& box, bool editable) {
  QWidget* w = nullptr;
  if (editable) {
    w = new PraEdit(parent_, field, QString(), box.left, box.top, box.Width(), box.Height(),
                    forward_);
  } else {
    auto* label = new QLabel(parent_);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    label->setPalette(p);
    label->setGeometry(box.left, box.top, box.Width(), box.Height());
    label->show();
    w = label;
  }
  w->setFont(PramTableFont());
  // The vector grows to cover the highest field number, and any numbers skipped stay null.
  if (field >= static_cast<int>(widgets_.size())) widgets_.resize(field + 1);
  widgets_[field] = w;
}

QWidget* QtPramFields::FieldWidget(int field) const {
  return field >= 0 && field < static_cast<int>(widgets_.size()) ? widgets_[field].data() : nullptr;
}

void QtPramFields::Clear() {
  // Deletes each widget that remains; a QPointer whose widget is already gone gives null, and
  // deleting null does nothing.
  for (const QPointer<QWidget>& w : widgets_) delete w.data();
  widgets_.clear();
}

std::string QtPramFields::FieldText(int field) const {
  const QWidget* w = FieldWidget(field);
  QString text;
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    text = edit->text();
  } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
    text = label->text();
  }
  // A missing field or another widget type gives an empty string.
  return platform::Utf8ToCp932(text.toStdString());
}

void QtPramFields::SetFieldText(int field, std::string_view text) {
  QWidget* w = FieldWidget(field);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // Text the program puts there is no edit of the user's.
    edit->setText(FromCp932(text));
    edit->setModified(false);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(FromCp932(text));
  }
}

bool QtPramFields::TakeModified(int field) {
  auto* edit = qobject_cast<QLineEdit*>(FieldWidget(field));
  if (edit == nullptr || !edit->isModified()) return false;
  edit->setModified(false);
  return true;
}

void QtPramFields::FocusField(int field) {
  if (QWidget* w = FieldWidget(field)) w->setFocus(Qt::OtherFocusReason);
}

void QtPramFields::InvalidateField(int field) {
  if (QWidget* w = FieldWidget(field)) w->update();
}

}  // namespace zb
