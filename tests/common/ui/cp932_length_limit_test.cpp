// A line edit held to the CP932 bytes the program reads of it, through real
// keys, a paste and an input method's commit: nothing past the limit gets
// in, a kanji counts two, a refused key leaves no step to undo, and a text
// set longer may shrink but not grow.
#include "common/ui/cp932_length_limit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace zb {
namespace {

void Key(QLineEdit& edit, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&edit, &press);
  QApplication::sendEvent(&edit, &release);
}

// Keys as a keyboard sends them: a character beyond ASCII comes as the
// text of a key, as a kana layout gives it.
void Type(QLineEdit& edit, const QString& text) {
  for (const QChar c : text) {
    const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int{Qt::Key_unknown};
    Key(edit, key, Qt::NoModifier, QString(c));
  }
}

void CtrlV(QLineEdit& edit) { Key(edit, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")); }

TEST(Cp932LengthLimit, NothingPastTheLimitGetsIn) {
  QLineEdit edit;
  LimitToCp932Bytes(edit, 6);
  edit.show();
  edit.setFocus();
  Type(edit, QStringLiteral("ab\u6f22"));  // 漢: 4 bytes so far
  EXPECT_EQ(edit.text(), QStringLiteral("ab\u6f22"));
  Type(edit, QStringLiteral("c\u5b57d"));  // 字 would make 7
  EXPECT_EQ(edit.text(), QStringLiteral("ab\u6f22cd"));
  // The refused kanji left no step: one undo takes back the last typing.
  edit.undo();
  EXPECT_TRUE(edit.text().size() < 5);
  edit.redo();
  EXPECT_EQ(edit.text(), QStringLiteral("ab\u6f22cd"));

  // A paste or a commit that would pass the limit is refused whole; one
  // that fits, in place of the selection, goes in.
  auto* data = new QMimeData;
  data->setText(QStringLiteral("xyz"));
  QGuiApplication::clipboard()->setMimeData(data);
  edit.end(false);
  edit.backspace();
  CtrlV(edit);
  EXPECT_EQ(edit.text(), QStringLiteral("ab\u6f22c"));
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("\u5b57"));
  QApplication::sendEvent(&edit, &commit);
  EXPECT_EQ(edit.text(), QStringLiteral("ab\u6f22c"));
  edit.selectAll();
  CtrlV(edit);
  EXPECT_EQ(edit.text(), QStringLiteral("xyz"));

  // A text set longer stays; it may shrink and not grow again.
  edit.setText(QStringLiteral("12345678"));
  edit.end(false);
  Type(edit, QStringLiteral("9"));
  EXPECT_EQ(edit.text(), QStringLiteral("12345678"));
  edit.backspace();
  Type(edit, QStringLiteral("9"));
  EXPECT_EQ(edit.text(), QStringLiteral("1234567"));
}

}  // namespace
}  // namespace zb
