// Keys typed into text and answer boxes on the real schematic window,
// offscreen, through the focus as a user's keys travel: while the text may be
// edited a key reaches the box's edit control once and nothing of it reaches
// the schematic window; while it may not, the box hands the schematic window
// the keys it takes (Ctrl, Esc, M, R) once and types nothing. A page's text,
// a box placed by the text command and an answer box, with the focus moving
// between them.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "courseware/ui/edit_text.h"
#include "courseware/ui/input_text.h"
#include "courseware_window_rig.h"
#include "model/circuit_file_fixture.h"
#include "model/circuit_file_reader.h"
#include "model/part_kind.h"
#include "schematic/schematic_ids.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Every key event that arrives at the watched window, as "+key" for a press
// and "-key" for a release.
class KeyLog : public QObject {
 public:
  std::vector<std::string> keys;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      keys.push_back((event->type() == QEvent::KeyPress ? "+" : "-") +
                     QKeySequence(key->key()).toString().toStdString());
    }
    return false;
  }
};

class TextBoxKeysTest : public test::CoursewareWindowRig {
 protected:
  void SetUp() override {
    CoursewareWindowRig::SetUp();
    win_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win_));
    win_.installEventFilter(&log_);
  }

  void OpenPage1() {
    StoredInstrumentRecords records;
    CircuitFileState state;
    test::FakeReaderHost host(win_.Model());
    CircuitFileReader reader(win_.Model(), records, state, host, *sheet_);
    const fs::path page = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData/Doc/Course/page1.zvm";
    ASSERT_EQ(reader.Read(page, false), CircuitReadResult::kRead);
    QApplication::processEvents();
    sheet_->IdleAll();
  }
  TInputText* TextStartingWith(const std::string& start) {
    for (SimpleWin* o : sheet_->Objects()) {
      auto* t = dynamic_cast<TInputText*>(o);
      if (t && t->Edit() && t->GetText().starts_with(start)) return t;
    }
    ADD_FAILURE() << "no text " << start;
    return nullptr;
  }
  // A click without a modifier. (A move through the cursor would carry the
  // modifiers the simulated keys left behind.)
  static void ClickOn(QWidget* w, QPoint p) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
  }
  // Into the box's text at `p` (pixels of the box).
  static void ClickInto(TInputText* box, QPoint p) {
    ClickOn(box->Edit()->viewport(), box->Edit()->viewport()->mapFrom(box, p));
  }
  // Keys go where the application's focus is, as the window system's do;
  // a character comes with its text (Shift first on its own when held).
  static void Key(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
    QApplication::processEvents();
  }
  static void Key(char ch, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, ch, modifiers);
    QApplication::processEvents();
  }
  // Whether the box's whole outline on screen is a dark line.
  bool Framed(const TInputText* box) {
    QApplication::processEvents();
    const QImage image = win_.grab().toImage();
    const QRect r(box->mapTo(&win_, QPoint(0, 0)), box->size());
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 96; };
    for (int x = r.left(); x <= r.right(); ++x) {
      if (!dark(x, r.top()) || !dark(x, r.bottom())) return false;
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
      if (!dark(r.left(), y) || !dark(r.right(), y)) return false;
    }
    return true;
  }
  static std::string FirstLine(const TInputText* box) {
    const std::string text = box->GetText();
    return text.substr(0, text.find('\r'));
  }

  KeyLog log_;
};

TEST_F(TextBoxKeysTest, APagesTextTakesEveryKeyOnceAndTheSchematicNone) {
  OpenPage1();
  TInputText* title = TextStartingWith("Page 1: a transistor");
  TInputText* question = TextStartingWith("Current gain");
  ASSERT_TRUE(title && question);
  const std::size_t objects = sheet_->Objects().size();

  ClickInto(title, {10, 5});
  ASSERT_TRUE(title->Edit()->hasFocus());
  Key(Qt::Key_End);
  Key('x');
  // Shift comes first on its own, then the capital.
  Key('X', Qt::ShiftModifier);
  EXPECT_EQ(FirstLine(title), "Page 1: a transistorxX");

  // The keys the schematic window would act on, typed into the text, stay
  // there: M and R are letters, Ctrl and Esc do nothing to it.
  Key('m');
  Key('r');
  Key(Qt::Key_Control);
  Key(Qt::Key_Escape);
  EXPECT_EQ(FirstLine(title), "Page 1: a transistorxXmr");

  // The focus goes to the sheet, to the other text, and back.
  ClickOn(win_.viewport(), {600, 440});
  ClickInto(question, {5, 5});
  ASSERT_TRUE(question->Edit()->hasFocus());
  Key(Qt::Key_End);
  Key('Y', Qt::ShiftModifier);
  EXPECT_EQ(question->GetText(), "Current gain of Q1 (hFE)?Y");
  ClickInto(title, {10, 5});
  ASSERT_TRUE(title->Edit()->hasFocus());
  Key(Qt::Key_End);
  Key('Z', Qt::ShiftModifier);
  EXPECT_EQ(FirstLine(title), "Page 1: a transistorxXmrZ");

  EXPECT_EQ(log_.keys, std::vector<std::string>{});
  EXPECT_EQ(sheet_->Objects().size(), objects);
}

TEST_F(TextBoxKeysTest, ABoxFromTheTextCommandShowsWhereToTypeAndTakesTheKeys) {
  win_.RestoreView(10, {0, 0});
  win_.EvCommand(kCmTextMode);
  // The outline follows the pointer to where the click places the box.
  QTest::mouseMove(win_.viewport(), {100, 92});
  QTest::mouseMove(win_.viewport(), {104, 96});
  ClickOn(win_.viewport(), {104, 96});
  ASSERT_EQ(sheet_->Objects().size(), 1u);
  auto* box = dynamic_cast<TInputText*>(sheet_->Objects()[0]);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  // Empty, it shows its border where the text will go.
  EXPECT_TRUE(Framed(box));
  Grab("new_text_box.png");
  ClickInto(box, {3, 3});
  ASSERT_TRUE(box->Edit()->hasFocus());
  Key('H', Qt::ShiftModifier);
  Key('i');
  EXPECT_EQ(box->GetText(), "Hi");
  // With its text the box is the text alone.
  sheet_->IdleAll();
  EXPECT_FALSE(Framed(box));
  Grab("typed_text_box.png");

  // Out to the sheet and in again.
  ClickOn(win_.viewport(), {600, 440});
  ClickInto(box, {2, 2});
  Key(Qt::Key_End);
  Key('!', Qt::ShiftModifier);
  EXPECT_EQ(box->GetText(), "Hi!");
  // Emptied again, the border comes back.
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Backspace);
  sheet_->IdleAll();
  EXPECT_EQ(box->GetText(), "");
  EXPECT_TRUE(Framed(box));
  EXPECT_EQ(log_.keys, std::vector<std::string>{});
}

TEST_F(TextBoxKeysTest, AnAnswerBoxTakesTheKeysOnItsLineAndOnTheBox) {
  auto* box = Make<TInputText>(kKindAnswerBox, {100, 100});
  sheet_->IdleAll();
  ClickInto(box, {box->width() / 2, box->height() / 2});
  ASSERT_TRUE(box->Edit()->hasFocus());
  Key('A', Qt::ShiftModifier);
  Key(Qt::Key_Return);
  // A key on the box itself goes to its line, once.
  box->setFocus();
  Key('B', Qt::ShiftModifier);
  EXPECT_TRUE(box->Edit()->hasFocus());
  Key('c');
  EXPECT_EQ(box->GetText(), "ABc");
  EXPECT_EQ(log_.keys, std::vector<std::string>{});
}

// A placing under way takes the text from the user: the keys the box
// passes on reach the schematic window once, the others go nowhere.
TEST_F(TextBoxKeysTest, WhileTheTextMayNotBeEditedTheSchematicGetsItsKeysOnce) {
  auto* box = Make<TInputText>(kKindTextBox, {100, 100});
  box->Edit()->setPlainText("ab");
  sheet_->IdleAll();
  win_.EvCommand(kCmTextMode);
  ASSERT_FALSE(win_.Editing().IsIdle());
  // The command takes the focus from the texts; a click on the box would
  // place the new one, so the focus comes back as a window system may give
  // it.
  box->Edit()->setFocus();
  Key('X', Qt::ShiftModifier);
  Key('m');
  EXPECT_EQ(box->GetText(), "ab");
  EXPECT_EQ(log_.keys, (std::vector<std::string>{"+M", "-M"}));
  log_.keys.clear();
  Key(Qt::Key_Escape);
  // The release finds the text editable again and stays in it.
  EXPECT_EQ(log_.keys, std::vector<std::string>{"+Esc"});
  EXPECT_TRUE(win_.Editing().IsIdle());
  // Editing again: the keys are the text's.
  log_.keys.clear();
  ClickInto(box, {2, 2});
  Key(Qt::Key_End);
  Key('C', Qt::ShiftModifier);
  EXPECT_EQ(box->GetText(), "abC");
  EXPECT_EQ(log_.keys, std::vector<std::string>{});
}

}  // namespace
}  // namespace zb
