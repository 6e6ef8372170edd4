// The courseware's settings dialogs and the part-information box on the
// real schematic window, offscreen: fields from the object, OK writes back,
// Cancel and refused values change nothing; each is drawn to a PNG under
// the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "common/standard_messages.h"
#include "courseware/courseware_dialog_ids.h"
#include "courseware/sheet_object_record.h"
#include "courseware/ui/answer_set_dlg.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/edit_text.h"
#include "courseware/ui/graph.h"
#include "courseware/ui/graph_one_set_dlg.h"
#include "courseware/ui/input_text.h"
#include "courseware/ui/pts_inf_win.h"
#include "courseware/ui/set_func_code_dlg.h"
#include "model/part_kind.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/guide_fixture.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

template <typename W = QWidget>
W* Control(QWidget& dialog, int control) {
  W* w = dialog.findChild<W*>(QString::number(control));
  EXPECT_NE(w, nullptr) << control;
  return w;
}

void Type(QWidget& dialog, int control, const QString& text) {
  QLineEdit* edit = Control<QLineEdit>(dialog, control);
  edit->clear();
  QTest::keyClicks(edit, text);
}

QString EditText(QWidget& dialog, int control) {
  return Control<QLineEdit>(dialog, control)->text();
}

void Press(QWidget& dialog, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

// Render saves the grab as a PNG under courseware_renders in the build folder, in a subfolder
// named after the running test, so renders from different tests do not overwrite each other; a
// failed save counts as a test failure.
void Render(QWidget& widget, const char* name) {
  const fs::path dir = fs::path(ZB_BUILD_DIR) / "courseware_renders" /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::create_directories(dir);
  EXPECT_TRUE(widget.grab().save(QString::fromStdString((dir / name).string())));
}

// Each test gets a real schematic window with symbols, palette, parts library, dialog layouts and
// parameter tables loaded before it is shown, then a view at zoom 10 from the origin, so sheet
// numbers in the dialogs equal widget pixels; the courseware sheet is installed last, over that
// window.
class CoursewareDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // StartupStatus is a global, cleared here so a value left by an earlier test does not carry
    // into this one.
    StartupStatus = 0;
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
    win_.SetPalette(test::ShellPalette("GryColor.REF"));
    PartsLibraryFolders folders;
    folders.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    win_.SetPartsLibraryFolders(folders);
    ASSERT_TRUE(win_.ReadDialogLayouts());
    ASSERT_TRUE(win_.ReadParamTables());
    win_.resize(640, 480);
    win_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win_));
    win_.UpdateScrollRange();
    win_.RestoreView(10, {0, 0});
    sheet_ = std::make_unique<CoursewareSheet>(win_, CoursewareContext{});
    sheet_->Install();
  }
  // The sheet is destroyed here, before the window member it was built on.
  void TearDown() override { sheet_.reset(); }

  // AddPart fills the next record at PartCount and raises the count, so parts added in a row take
  // slots 0, 1, 2 in call order; every net starts as -2.
  void AddPart(PartKind kind, int number) {
    CircuitModel& m = win_.Model();
    PartRecord& part = m.Parts[m.PartCount++];
    part = {};
    part.kind = kind;
    part.SetDesignatorNumber(number);
    part.nets.fill(-2);
  }

  // Declared before the window, so it is built before it and destroyed after it, recording every
  // message box the window shows.
  platform::MessageBoxRecorder boxes_;
  TCircuitWin win_;
  std::unique_ptr<CoursewareSheet> sheet_;
};

TEST_F(CoursewareDialogsTest, FunctionCodeSwitches) {
  std::uint32_t word = 0x80000021u;  // bits 0, 5 and 31
  {
    SetFuncCodeDlg dialog(&win_, word);
    // DialogOpenFlag is 1 while a function-code dialog lives and back to 0 after its destructor at
    // the end of the block.
    EXPECT_EQ(DialogOpenFlag, 1);
    dialog.show();
    // The boxes 5801 to 5816 stand for bits 0 to 15, so only the first and sixth are ticked for
    // this word, and bit 31 has no box.
    for (int bit = 0; bit < 16; ++bit) {
      SCOPED_TRACE(bit);
      EXPECT_EQ(Control<QCheckBox>(dialog, 5801 + bit)->isChecked(), bit == 0 || bit == 5);
    }
    Render(dialog, "set_func_code_dlg.png");
    // The tick on bit 2 is thrown away by Cancel: the word is written only on OK.
    Control<QCheckBox>(dialog, 5803)->click();  // bit 2
    Press(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(word, 0x80000021u);
  }
  EXPECT_EQ(DialogOpenFlag, 0);
  SetFuncCodeDlg dialog(&win_, word);
  dialog.show();
  Control<QCheckBox>(dialog, 5803)->click();
  Control<QCheckBox>(dialog, 5801)->click();  // bit 0 off
  // With bit 2 on and bit 0 off the boxes give 0x04 | 0x20 = 0x24.
  Press(dialog, QDialogButtonBox::Ok);
  // Bit 31 lies beyond the boxes: OK clears it.
  EXPECT_EQ(word, 0x24u);
}

TEST_F(CoursewareDialogsTest, AnswerBoxWidthQuestionAndPlace) {
  auto* box = static_cast<TInputText*>(sheet_->Create(kKindAnswerBox, {50, 50}));
  box->LoadRecord(SheetObjectRecord{{50, 50, 100, 66}, 0, DefaultTextFont()}.ToImage(), "1k\bQ1");
  // Each call saves the box anew, giving its sheet rect and stored text; comparing these with the
  // values taken before a dialog shows whether Cancel or a refused OK wrote anything.
  const auto stored = [box] {
    SheetObjectImage record{};
    std::string text;
    box->SaveRecord(record, text);
    return std::pair{SheetObjectRecord::FromImage(record).rect, text};
  };
  const auto before = stored();
  {
    AnswerSetDlg dialog(*box);
    dialog.show();
    // From the rect {50, 50, 100, 66}: width 100 - 50 = 50, X and Y its left and top, the question
    // taken from after the \b in the text.
    EXPECT_EQ(EditText(dialog, answer_set::kWidth), "50");
    EXPECT_EQ(EditText(dialog, answer_set::kQuestion), "Q1");
    EXPECT_EQ(EditText(dialog, answer_set::kX), "50");
    EXPECT_EQ(EditText(dialog, answer_set::kY), "50");
    Type(dialog, answer_set::kWidth, "90");
    Press(dialog, QDialogButtonBox::Cancel);
  }
  EXPECT_EQ(stored(), before);

  AnswerSetDlg dialog(*box);
  dialog.show();
  Type(dialog, answer_set::kWidth, "80");
  Type(dialog, answer_set::kQuestion, "Q7");
  Type(dialog, answer_set::kX, "200");
  // X 200 is accepted, so the only refused field, and the only message, is Y.
  Type(dialog, answer_set::kY, "abc");
  Render(dialog, "answer_set_dlg.png");
  // Refused: the message, the focus on the edit, the dialog stays and the
  // box is as it was.
  Press(dialog, QDialogButtonBox::Ok);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, "Y座標には、0から7099までの整数を入力して下さい。");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), Control<QLineEdit>(dialog, answer_set::kY));
  EXPECT_EQ(stored(), before);
  Type(dialog, answer_set::kY, "120");
  Press(dialog, QDialogButtonBox::Ok);
  // Traced: left 200 plus width 80 gives right 280; the height 66 - 50 = 16 is kept, so the bottom
  // is 120 + 16 = 136; the part before the \b, the typed answer, is unchanged.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The width from the left edge, the height kept, then moved; the typed
  // answer stays.
  EXPECT_EQ(stored(), std::pair(IntRect{200, 120, 280, 136}, std::string("1k\bQ7")));
  // At zoom 10 the widget is the sheet size: 80 by 16.
  EXPECT_EQ(box->geometry().size(), QSize(80, 16));
  EXPECT_EQ(box->GetText(), "1k");
}

// The question name keeps 29 bytes: its edit takes no more, a kanji two of
// them, so that OK keeps the name the edit shows.
TEST_F(CoursewareDialogsTest, AQuestionNameTakesWhatTheBoxKeeps) {
  auto* box = static_cast<TInputText*>(sheet_->Create(kKindAnswerBox, {50, 50}));
  box->LoadRecord(SheetObjectRecord{{50, 50, 100, 66}, 0, DefaultTextFont()}.ToImage(), "1k\bQ1");
  AnswerSetDlg dialog(*box);
  dialog.show();
  QLineEdit* question = Control<QLineEdit>(dialog, answer_set::kQuestion);
  question->clear();
  QTest::keyClick(question, 'Q');
  // Fifteen kanji are sent but the edit keeps fourteen: Q takes 1 byte and each kanji 2, so 1 + 14
  // * 2 = 29, and a fifteenth would make 31.
  for (int i = 0; i < 15; ++i) {  // 問 as a kana layout types it
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u554f"));
    QApplication::sendEvent(question, &press);
  }
  const QString shown = QStringLiteral("Q") + QString(14, u'\u554f');
  EXPECT_EQ(question->text(), shown);
  Press(dialog, QDialogButtonBox::Ok);
  std::string kept = "Q";
  // The stored name is Q followed by fourteen two-byte pairs, 29 bytes, the same characters the
  // edit showed.
  for (int i = 0; i < 14; ++i) kept += "\x96\xe2";
  EXPECT_EQ(box->GetTarget(), kept);
}

TEST_F(CoursewareDialogsTest, GraphBoxPartGraphPlaceAndPane) {
  AddPart(kKindResistor, 1);
  AddPart(kKindNpn, 1);
  AddPart(kKindNpn, 2);
  win_.GraphLibrary().categories = {{"Tr", "2SCX"}};
  win_.GraphLibrary().graphs = {{"2SCX", 2, {0, 1, 2, 3}}};
  auto* box = static_cast<Graph*>(sheet_->Create(kKindGraph, {30, 40}));
  box->Relayout();
  // Although the resistor is the first record, the new box starts on the first transistor, Q1.
  ASSERT_EQ(box->GetPartLabel(), "Q1");
  const auto stored = [box] {
    SheetObjectImage record{};
    std::string text;
    box->SaveRecord(record, text);
    return std::pair{SheetObjectRecord::FromImage(record).rect, text};
  };
  const auto before = stored();
  {
    GraphOneSetDlg dialog(*box);
    dialog.show();
    EXPECT_EQ(EditText(dialog, graph_one_set::kDesignator), "Q1");
    auto* list = Control<QComboBox>(dialog, graph_one_set::kGraphList);
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->itemText(0), QString::fromUtf8("Ic-VceL特性"));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(EditText(dialog, graph_one_set::kX), "30");
    EXPECT_EQ(EditText(dialog, graph_one_set::kY), "40");
    // A new box's pane is 120 by 100.
    EXPECT_EQ(EditText(dialog, graph_one_set::kPaneWidth), "120");
    EXPECT_EQ(EditText(dialog, graph_one_set::kPaneHeight), "100");
    Render(dialog, "graph_one_set_dlg.png");
    // A width of 5 is below the allowed 10, so OK shows the message and leaves the dialog open;
    // Cancel then closes it without writing.
    Type(dialog, graph_one_set::kPaneWidth, "5");
    Press(dialog, QDialogButtonBox::Ok);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, "グラフの幅には、10から2000までの整数を入力して下さい。");
    EXPECT_TRUE(dialog.isVisible());
    Press(dialog, QDialogButtonBox::Cancel);
  }
  EXPECT_EQ(stored(), before);

  GraphOneSetDlg dialog(*box);
  dialog.show();
  // The up arrow steps to the next part with graphs.
  QTest::mouseClick(Control(dialog, graph_one_set::kUpDown)->findChild<QWidget*>("up"),
                    Qt::LeftButton);
  EXPECT_EQ(EditText(dialog, graph_one_set::kDesignator), "Q2");
  // A typed designator counts a second after the last key.
  Type(dialog, graph_one_set::kDesignator, "Q1");
  // Typing does not look up the part at once: it starts the timer and the part stays 2 until the
  // timer fires, called directly here instead of waiting for it.
  EXPECT_TRUE(dialog.LookUpTimer().isActive());
  EXPECT_EQ(dialog.LookUpTimer().interval(), graph_one_set::kLookUpDelayMs);
  EXPECT_EQ(dialog.Rules().Part(), 2);
  dialog.LookUpTimerDue();
  EXPECT_EQ(dialog.Rules().Part(), 1);
  Control<QComboBox>(dialog, graph_one_set::kGraphList)->setCurrentIndex(2);
  Type(dialog, graph_one_set::kX, "300");
  Type(dialog, graph_one_set::kY, "200");
  Type(dialog, graph_one_set::kPaneWidth, "240");
  Type(dialog, graph_one_set::kPaneHeight, "200");
  Press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Traced: X 300 plus pane width 240 gives right 540, Y 200 plus height 200 gives bottom 400; the
  // text starts with the pane width and height.
  EXPECT_EQ(stored(), std::pair(IntRect{300, 200, 540, 400}, std::string("240,200,1,2")));
  EXPECT_EQ(box->GetPartLabel(), "Q1");
}

TEST_F(CoursewareDialogsTest, PartInfoBoxIsAHiddenTextBoxThatPassesEverythingOn) {
  CoursewareContext context;
  auto* info = new PtsInfWin(win_, context, {40, 30});
  info->IdleAction();
  EXPECT_EQ(info->WindowId(), kKindPartInfoBox);
  EXPECT_FALSE(info->IsShown());
  EXPECT_TRUE(info->isHidden());
  // From the position {40, 30} the box covers 20 by 13 sheet units.
  EXPECT_EQ(info->SheetRect(), (IntRect{40, 30, 60, 43}));
  EXPECT_EQ(info->InfoEdit()->geometry(), QRect(0, 0, 800, 50));
  EXPECT_EQ(info->InfoEdit()->palette().color(QPalette::Text), QColor(0, 0, 200));
  EXPECT_EQ(info->ZoomedFont().families().front(), "Microsoft Sans Serif");
  win_.RestoreView(30, {0, 0});
  info->IdleAction();
  EXPECT_EQ(info->ZoomedFont().pixelSize(), 24);

  // Stored as a text box: a text box's stored form reads back unchanged.
  auto* text_box = static_cast<TInputText*>(sheet_->Create(kKindTextBox, {40, 30}));
  text_box->Edit()->setPlainText("R1 10k");
  SheetObjectImage record{};
  std::string text;
  text_box->SaveRecord(record, text);
  // Loading a text box's record and saving it again gives back the same bytes and text, while the
  // box keeps its own window id.
  info->LoadRecord(record, text);
  SheetObjectImage again{};
  std::string again_text;
  info->SaveRecord(again, again_text);
  EXPECT_EQ(again_text, text);
  EXPECT_EQ(again, record);
  EXPECT_EQ(info->GetText(), "R1 10k");
  EXPECT_EQ(info->WindowId(), kKindPartInfoBox);
  // Its own form is a hidden text box in blue.
  PtsInfWin fresh(win_, context, {0, 0});
  fresh.InfoEdit()->SetText("Q1 2SC");
  fresh.SaveRecord(again, again_text);
  // Its own saved text carries the colour 0,0,200 among its \b-separated fields, the blue its edit
  // paints with.
  EXPECT_EQ(again_text, "Q1 2SC\b0\b0,0,200\b0");
  const FontRecord font = SheetObjectRecord::FromImage(again).font;
  EXPECT_STREQ(font.face_name.data(), "Microsoft Sans Serif");
  EXPECT_EQ(font.height, 8);

  // The edit control takes no key and no click: they reach the schematic
  // window with the box as their source.
  win_.RestoreView(10, {0, 0});
  info->show();
  info->IdleAction();
  // The recorder counts only presses, double clicks and keys whose message source is the info box,
  // and returns false so each event goes on to the window.
  struct Recorder : QObject {
    SimpleWin* source = nullptr;
    std::vector<QEvent::Type> seen;
    bool eventFilter(QObject*, QEvent* e) override {
      if (MessageSourceObject() == source &&
          (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
           e->type() == QEvent::KeyPress)) {
        seen.push_back(e->type());
      }
      return false;
    }
  } recorder;
  recorder.source = info;
  // Filters sit on both the viewport and the window, so an event is counted whichever of the two
  // receives it.
  win_.viewport()->installEventFilter(&recorder);
  win_.installEventFilter(&recorder);
  QTest::mouseClick(info->InfoEdit()->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseDClick(info->InfoEdit()->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
  QTest::keyClick(info->InfoEdit(), 'x');
  QTest::keyClick(info->InfoEdit(), Qt::Key_Escape);
  win_.viewport()->removeEventFilter(&recorder);
  win_.removeEventFilter(&recorder);
  // The typed x did not reach the edit: the text is unchanged.
  EXPECT_EQ(info->GetText(), "R1 10k");
  const auto count = [&recorder](QEvent::Type type) {
    return std::count(recorder.seen.begin(), recorder.seen.end(), type);
  };
  // A double click can bring presses of its own, so at least one press is required, not exactly
  // one.
  EXPECT_GE(count(QEvent::MouseButtonPress), 1);
  EXPECT_EQ(count(QEvent::MouseButtonDblClick), 1);
  // Of the keys only those the schematic window uses go on (Esc here).
  EXPECT_EQ(count(QEvent::KeyPress), 1);
  // Shown here only to be looked at: its own blue text at zoom 10.
  info->LoadRecord(again, again_text);
  info->show();
  sheet_->IdleAll();
  Render(win_, "pts_inf_win.png");
}

}  // namespace
}  // namespace zb
