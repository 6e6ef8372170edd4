// Keys typed into text and answer boxes on the real schematic window,
// offscreen, through the focus as a user's keys travel: while the text may be
// edited a key reaches the box's edit control once and nothing of it reaches
// the schematic window; while it may not, the box hands the schematic window
// the keys it takes (Ctrl, Esc, M, R) once and types nothing. A page's text,
// a box placed by the text command and an answer box, with the focus moving
// between them. A paste adds only text the clipboard offers, and typing
// keeps a text's colour.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "courseware/ui/edit_text.h"
#include "courseware/ui/input_text.h"
#include "courseware_window_rig.h"
#include "model/circuit_file_fixture.h"
#include "model/circuit_file_reader.h"
#include "model/part_kind.h"
#include "schematic/schematic_ids.h"
#include "schematic/ui/qt_clipboard_port.h"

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

// A caret that does not blink, so that a picture shows it whenever it is
// taken.
class SteadyCaret {
 public:
  SteadyCaret() { QApplication::setCursorFlashTime(0); }
  ~SteadyCaret() { QApplication::setCursorFlashTime(flash_); }

 private:
  int flash_ = QApplication::cursorFlashTime();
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
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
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
  // The pixels of the box on screen that `ink` picks.
  int InkPixels(const TInputText* box, const std::function<bool(QColor)>& ink) {
    QApplication::processEvents();
    const QImage image = win_.grab().toImage();
    const QRect r(box->mapTo(&win_, QPoint(0, 0)), box->size());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) count += ink(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
  }
  // A dark upright line inside the border of an empty box: its caret.
  bool CaretShown(const TInputText* box) {
    QApplication::processEvents();
    const QImage image = win_.grab().toImage();
    const QRect r = QRect(box->mapTo(&win_, QPoint(0, 0)), box->size()).adjusted(2, 2, -2, -2);
    for (int x = r.left(); x <= r.right(); ++x) {
      int dark = 0;
      for (int y = r.top(); y <= r.bottom(); ++y) dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
      if (dark >= r.height() / 2) return true;
    }
    return false;
  }
  TInputText* FirstAnswerBox() {
    for (SimpleWin* o : sheet_->Objects()) {
      if (o->WindowId() == kKindAnswerBox) return dynamic_cast<TInputText*>(o);
    }
    ADD_FAILURE() << "no answer box";
    return nullptr;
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
  const SteadyCaret steady;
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
  // Empty, it shows its border where the text will go, and the caret in
  // it: the keys typed next are its own.
  EXPECT_TRUE(Framed(box));
  ASSERT_TRUE(box->Edit()->hasFocus());
  EXPECT_TRUE(CaretShown(box));
  Grab("new_text_box.png");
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

  // The context menu's text command makes its box at once, as ready.
  ClickOn(win_.viewport(), {300, 300});
  EXPECT_FALSE(CaretShown(box));
  win_.EvCommand(kCmNewText);
  ASSERT_EQ(sheet_->Objects().size(), 2u);
  auto* second = dynamic_cast<TInputText*>(sheet_->Objects()[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->Edit()->hasFocus());
  EXPECT_TRUE(CaretShown(second));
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

// A paste inserts only text the clipboard offers. An X clipboard without an
// owner hands out data without any format, which Qt's own paste into a text
// edit does not survive; the offscreen clipboard hands the same data on.
TEST_F(TextBoxKeysTest, APasteInsertsOnlyTextTheClipboardOffers) {
  OpenPage1();
  TInputText* title = TextStartingWith("Page 1: a transistor");
  TInputText* answer = FirstAnswerBox();
  auto* fresh = Make<TInputText>(kKindTextBox, {100, 300});
  ASSERT_TRUE(title && answer && fresh);
  sheet_->IdleAll();

  const auto no_format = [] { return new QMimeData; };
  const auto program_block = [] {
    auto* data = new QMimeData;
    data->setData(kSelectionBlockMimeType, QByteArray(64, '\1'));
    return data;
  };
  const auto text = [](const char* t) {
    return [t] {
      auto* data = new QMimeData;
      data->setText(QString::fromUtf8(t));
      return data;
    };
  };
  struct Case {
    const char* clipboard;
    std::function<QMimeData*()> data;
    std::string into_text, into_answer;  // what the paste adds
  } const cases[] = {
      {"nothing copied", no_format, "", ""},
      {"only a block of parts", program_block, "", ""},
      {"a number", text("42"), "42", "42"},
      // An answer is one line.
      {"two lines", text("1\n2"), "1\r\n2", "1"},
  };
  // The keys the text takes itself, and the schematic's paste that
  // Edit > Paste runs.
  struct Way {
    const char* name;
    std::function<void()> paste;
  } const ways[] = {
      {"Ctrl+V", [] { Key('v', Qt::ControlModifier); }},
      {"Shift+Insert", [] { Key(Qt::Key_Insert, Qt::ShiftModifier); }},
      {"Edit > Paste",
       [this] {
         win_.EvCommand(kCmEditPaste);
         QApplication::processEvents();
       }},
  };
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      for (TInputText* box : {title, answer, fresh}) {
        SCOPED_TRACE(std::string(way.name) + ", " + c.clipboard + ", " +
                     (box == title    ? "the title"
                      : box == answer ? "the answer box"
                                      : "a new box"));
        const std::string before = box->GetText();
        QGuiApplication::clipboard()->setMimeData(c.data());
        ClickInto(box, {box->width() / 2, box->height() / 2});
        ASSERT_TRUE(box->Edit()->hasFocus());
        Key(Qt::Key_End, Qt::ControlModifier);
        way.paste();
        EXPECT_EQ(box->GetText(), before + (box == answer ? c.into_answer : c.into_text));
        box->Edit()->SetText(before);
        sheet_->IdleAll();
      }
    }
  }
  EXPECT_EQ(log_.keys, std::vector<std::string>{});
}

// A text keeps its colour on the screen: as the page stores it, and when
// the box is emptied and typed into again (its border comes and goes).
TEST_F(TextBoxKeysTest, ColouredTextsShowTheirColour) {
  const auto navy = [](QColor c) { return c.blue() - std::max(c.red(), c.green()) > 40; };
  const auto red = [](QColor c) { return c.red() - std::max(c.green(), c.blue()) > 60; };
  OpenPage1();
  TInputText* title = TextStartingWith("Page 1: a transistor");
  ASSERT_NE(title, nullptr);
  EXPECT_GT(InkPixels(title, navy), 50);
  Grab("page1_title.png");

  auto* box = Make<TInputText>(kKindTextBox, {100, 300});
  box->SetColours("255,0,0");
  sheet_->IdleAll();
  ClickInto(box, {3, 3});
  Key('H', Qt::ShiftModifier);
  Key('i');
  sheet_->IdleAll();
  EXPECT_GT(InkPixels(box, red), 10);
  for (int i = 0; i < 2; ++i) Key(Qt::Key_Backspace);
  sheet_->IdleAll();
  ASSERT_EQ(box->GetText(), "");
  Key('H', Qt::ShiftModifier);
  Key('i');
  sheet_->IdleAll();
  EXPECT_EQ(box->GetText(), "Hi");
  EXPECT_GT(InkPixels(box, red), 10);
  Grab("red_box_typed_again.png");
}

}  // namespace
}  // namespace zb
