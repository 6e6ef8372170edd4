#pragma once
// Finding, typing into and clicking a dialog's controls by their ids, and a
// picture of the dialog beside the build.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace zb::test {

template <typename W = QWidget>
W* Control(QWidget& dialog, int control) {
  W* w = dialog.findChild<W*>(QString::number(control));
  EXPECT_NE(w, nullptr) << control;
  return w;
}

// On the indicator: a button stretched by its layout takes clicks only on
// its indicator and text.
inline void Click(QWidget& dialog, int control) {
  QAbstractButton* button = Control<QAbstractButton>(dialog, control);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline void Type(QWidget& dialog, int control, const QString& text) {
  QLineEdit* edit = Control<QLineEdit>(dialog, control);
  edit->clear();
  QTest::keyClicks(edit, text);
}

inline QString EditText(QWidget& dialog, int control) {
  return Control<QLineEdit>(dialog, control)->text();
}

inline void Press(QWidget& dialog, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

inline void Snapshot(QWidget& dialog, const char* name) {
  dialog.grab().save(QString(ZB_BUILD_DIR) + "/" + name);
}

}  // namespace zb::test
