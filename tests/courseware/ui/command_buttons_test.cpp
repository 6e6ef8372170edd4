// Command buttons on the real schematic window, offscreen: which buttons can
// be pressed (the others are grey and run nothing, but one whose page or
// document is missing is pressed to say so), what a click hands to
// the schematic window's page commands, the one action a release carries,
// the page-move question of a button the page's masks hide, and Mark
// buttons toggling their score.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/relative_path.h"
#include "common/standard_messages.h"
#include "courseware/answr_mng.h"
#include "courseware/button_command.h"
#include "courseware/button_face.h"
#include "courseware/sheet_object_record.h"
#include "courseware/sheet_object_texts.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/input_text.h"
#include "model/part_kind.h"
#include "platform/message_box_recorder.h"
#include "platform/open_document.h"
#include "platform/paths.h"
#include "schematic/fixed_messages.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_pages.h"
#include "schematic/ui/guide_fixture.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

std::string BareName(std::string_view stored) {
  return std::string(stored.substr(stored.find_last_of("\\/") + 1));
}

class CommandButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ShowSchematicWindow(win_));
    // The plain document mode embosses a button that cannot run.
    file_state_.FileKindWord = kDocumentModePlain;
    win_.SetFileState(&file_state_);
    folder_ = test::TestFolder("command_button_tests");
    stored_folder_ = platform::NativeToStored(folder_.string());

    CircuitWinPages::Navigation pages;
    pages.user_folder = [this] { return folder_; };
    pages.stored_user_folder = [this] { return stored_folder_; };
    pages.current_file = [this] { return stored_folder_ + "\\page1.zvm"; };
    // As the program's, a page whose file is missing does not open.
    pages.open_page = [this](std::string_view page) {
      log_.push_back("open " + BareName(page));
      std::string path(page);
      MakeAbsolutePath(path, stored_folder_);
      return fs::is_regular_file(platform::StoredToNative(path));
    };
    pages.push_page = [this](std::string_view page) {
      history_.emplace_back(page);
      log_.push_back("push " + BareName(page));
    };
    pages.pop_page = [this](std::string& page) {
      if (history_.empty()) return false;
      page = history_.back();
      history_.pop_back();
      return true;
    };
    pages.history_count = [this] { return static_cast<int>(history_.size()); };
    pages.restore_held_circuit = [this] { log_.push_back("restore"); };
    pages.end_program = [this] { log_.push_back("end"); };
    win_.Pages().SetNavigation(std::move(pages));
    TCircuitWin::FrameServices frame;
    frame.get_instrument_button = [this](int command) { return states_[command]; };
    frame.set_instrument_button = [this](int command, int state) { states_[command] = state; };
    frame.run_command = [this](int command) {
      log_.push_back("command " + std::to_string(command));
    };
    win_.SetFrameServices(std::move(frame));
    previous_launcher_ = platform::SetDocumentLauncher([this](const platform::DocumentTarget& t) {
      log_.push_back("launch " + t.target);
      return true;
    });

    CoursewareContext context;
    context.base_folder = [this] { return stored_folder_; };
    sheet_ = std::make_unique<CoursewareSheet>(win_, std::move(context));
    sheet_->Install();
  }
  void TearDown() override {
    sheet_.reset();
    platform::SetDocumentLauncher(std::move(previous_launcher_));
  }

  // A button at (40, 40) with the stored text "caption;command/flags".
  TInputText* Button(const std::string& text) {
    auto* b = static_cast<TInputText*>(sheet_->Create(kKindCommandButton, {40, 40}));
    b->LoadRecord(SheetObjectRecord{{40, 40, 120, 70}, 0, {}}.ToImage(), text);
    Paint(b);
    return b;
  }
  // The button as the window paints it, with the pixels of its caption in
  // the button-text colour: none when it is embossed because it cannot run.
  int Paint(TInputText* b) {
    QApplication::processEvents();
    sheet_->IdleAll();
    const QImage image = b->grab().toImage();
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
    int ink = 0;
    // Inside the bevels, where only the caption is drawn.
    for (int y = 4; y < image.height() - 4; ++y) {
      for (int x = 4; x < image.width() - 4; ++x) {
        const QColor c = image.pixelColor(x, y);
        ink += c == text ? 1 : 0;
      }
    }
    return ink;
  }
  void Click(TInputText* b) {
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    QApplication::processEvents();
  }
  void Touch(const char* name, const char* content = "data") {
    std::ofstream(folder_ / name) << content;
  }

  platform::MessageBoxRecorder boxes_;
  CircuitFileState file_state_;
  TCircuitWin win_;
  fs::path folder_;
  std::string stored_folder_;
  std::vector<std::string> log_;
  std::vector<std::string> history_;
  std::map<int, int> states_;
  platform::DocumentLauncher previous_launcher_;
  std::unique_ptr<CoursewareSheet> sheet_;
};

TEST_F(CommandButtonsTest, OnlyUsableButtonsRunAndTheOthersAreGrey) {
  Touch("page2.zvm");
  Touch("notes.txt");
  Touch("run.sh", "#!/bin/sh\necho\n");
  const std::string notes = (folder_ / "notes.txt").string();
  struct Case {
    const char* text;
    bool usable;
    std::vector<std::string> log;
  } cases[] = {
      // A new button: "Go!!" and no command.
      {"Go!!; ", false, {}},
      {"Next;Load .\\page2.zvm/0/0/9", true, {"open page2.zvm", "push page1.zvm"}},
      // Without the history bit the page left is not remembered.
      {"Next;Load .\\page2.zvm/0/0/8", true, {"open page2.zvm"}},
      // Pressed all the same: the open names the missing page.
      {"Next;Load .\\missing.zvm/0/0/9", false, {"open missing.zvm"}},
      {"Return;Return  /0/0/9", false, {}},
      {"Doc;Open .\\notes.txt", true, {"launch " + notes}},
      // Opened only as a document: a script is refused with a message.
      {"Doc;Open .\\run.sh", true, {}},
      {"Web;http://example.com/  /0/0/8", true, {"launch http://example.com/"}},
      {"Web;https://example.com/  /0/0/8", false, {}},
      {"Web;HTTP://example.com/  /0/0/8", false, {}},
      {"Web;ftp://example.com/  /0/0/8", false, {}},
      // Change opens a document too, then waits for it with the frame hidden.
      {"Run;Change .\\notes.txt", true, {"launch " + notes}},
      {"Back;Close", true, {"restore"}},
      {"Quit;end", true, {"end"}},
      {"Quit;Ending", false, {}},
      {"Scope;OSC", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log_.clear();
    TInputText* b = Button(c.text);
    EXPECT_EQ(b->IsUsable(), c.usable);
    EXPECT_EQ(Paint(b) > 0, c.usable);
    boxes_.Answer(platform::kIdYes);
    Click(b);
    EXPECT_EQ(log_, c.log);
    // A click on a button that cannot run does not select it either.
    EXPECT_TRUE(win_.Editing().SelObjects.empty());
    b->DestroyAndDelete();
    history_.clear();
  }
}

TEST_F(CommandButtonsTest, ButtonsBecomeUsableWhenTheirTargetAppears) {
  TInputText* load = Button("Next;Load .\\page2.zvm/0/0/9");
  TInputText* back = Button("Return;Return  /0/0/9");
  EXPECT_FALSE(load->IsUsable());
  EXPECT_FALSE(back->IsUsable());
  // The file appears: the next paint sees it.
  Touch("page2.zvm");
  Paint(load);
  EXPECT_TRUE(load->IsUsable());
  Click(load);
  EXPECT_EQ(log_, (std::vector<std::string>{"open page2.zvm", "push page1.zvm"}));
  // With a page history Return can be pressed; deselecting checks again.
  Touch("page1.zvm");  // the page left, to go back to
  back->Select();
  back->Deselect();
  EXPECT_TRUE(back->IsUsable());
  Click(back);
  EXPECT_EQ(log_.back(), "open page1.zvm");
  EXPECT_TRUE(history_.empty());
}

// A button whose page or document is missing stays grey, but a click is
// not lost on it: a page is handed on to be opened (which says which file is
// missing, and a page that did not open is not left), a document says so
// here. The button is not selected.
TEST_F(CommandButtonsTest, AButtonWhoseFileIsMissingIsPressedAllTheSame) {
  const struct {
    const char* text;
    std::vector<std::string> log;
    const char* missing;  // the document named in the message
  } cases[] = {
      {"Next;Load .\\page9.zvm/0/0/9", {"open page9.zvm"}, nullptr},
      {"Next;LOAD .\\sub\\page9.zvm/0/0/8", {"open page9.zvm"}, nullptr},
      {"Doc;Open .\\gone.txt", {}, "gone.txt"},
      {"Run;Change .\\gone.txt", {}, "gone.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.clear();
    boxes_.Clear();
    TInputText* b = Button(c.text);
    EXPECT_FALSE(b->IsUsable());
    EXPECT_EQ(Paint(b), 0);
    Click(b);
    EXPECT_EQ(log_, c.log);
    EXPECT_TRUE(history_.empty());
    EXPECT_TRUE(win_.Editing().SelObjects.empty());
    if (c.missing) {
      ASSERT_EQ(boxes_.boxes().size(), 1u);
      EXPECT_EQ(boxes_.boxes()[0].text,
                "文書が見つかりません。\n" + (folder_ / c.missing).string());
      EXPECT_EQ(boxes_.boxes()[0].caption, "文書を開く");
    } else {
      EXPECT_TRUE(boxes_.boxes().empty());
    }
    b->DestroyAndDelete();
  }
  // Return to a page that has gone keeps it on the history.
  history_.push_back(".\\gone.zvm");
  TInputText* back = Button("Return;Return  /0/0/9");
  EXPECT_TRUE(back->IsUsable());
  log_.clear();
  Click(back);
  EXPECT_EQ(log_, (std::vector<std::string>{"open gone.zvm", "push gone.zvm"}));
  EXPECT_EQ(history_, std::vector<std::string>{".\\gone.zvm"});
}

TEST_F(CommandButtonsTest, AReleaseThatRanNoCommandRunsNothing) {
  Touch("page2.zvm");
  TInputText* load = Button("Next;Load .\\page2.zvm/0/0/8");
  Click(load);
  ASSERT_EQ(log_, std::vector<std::string>{"open page2.zvm"});
  // While a selection is held the window is busy: the press and the
  // release go to it, and the action the button ran before does not run
  // again.
  TInputText* other = Button("Other;Close");
  win_.Editing().SelObjects.push_back({other, other->SheetRect()});
  ASSERT_FALSE(win_.Editing().IsIdle());
  Click(load);
  EXPECT_EQ(log_, std::vector<std::string>{"open page2.zvm"});
  win_.Editing().SelObjects.clear();
  // An unknown command hands nothing on either.
  log_.clear();
  TInputText* unknown = Button("What;Foo bar");
  unknown->RunCommand();
  EXPECT_EQ(unknown->GetAction(), 0);
  EXPECT_TRUE(log_.empty());
}

TEST_F(CommandButtonsTest, AButtonTheMasksHideAsksThePageMoveQuestion) {
  Touch("page2.zvm");
  TInputText* next = Button("Next;Load .\\page2.zvm/0/0/8");
  ASSERT_EQ(next->DisplayNumber(), 3);
  // The page allows everything but the oscilloscopes and its Next buttons.
  const std::uint32_t allowed = kAllAllowed & ~1u & ~(1u << 14);
  sheet_->ShowInstrumentsByMask(allowed, allowed, false);
  EXPECT_FALSE(next->IsShown());
  EXPECT_EQ(states_[803], kInstrumentButtonWithheld);
  EXPECT_EQ(Paint(next), 0);
  // OK: the page stays and the button stays off.
  boxes_.Answer(platform::kIdOk);
  Click(next);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, kPageMoveBlockedCaption);
  EXPECT_EQ(boxes_.boxes()[0].flags & platform::kMbButtonMask, platform::kMbOkCancel);
  EXPECT_FALSE(next->IsShown());
  // Cancel: the button is let through, and the next click moves on.
  boxes_.Answer(platform::kIdCancel);
  Click(next);
  EXPECT_TRUE(next->IsShown());
  EXPECT_TRUE(log_.empty());
  Click(next);
  EXPECT_EQ(log_, std::vector<std::string>{"open page2.zvm"});
  EXPECT_EQ(boxes_.boxes().size(), 2u);
  // Everything allowed again: the command is available.
  next->SetShown(false);
  sheet_->ShowInstrumentsByMask(kAllAllowed, 0, false);
  EXPECT_TRUE(next->IsShown());
  EXPECT_EQ(states_[803], 0);
}

TEST_F(CommandButtonsTest, InstrumentButtonsRunTheFramesCommands) {
  // The check never lets them be pressed; their commands still work.
  states_[804] = kInstrumentButtonWithheld;
  for (const char* text : {"Scope;OSC", "Analyser;FRQ", "Tester;DMM"}) {
    TInputText* b = Button(text);
    EXPECT_FALSE(b->IsUsable());
    b->RunCommand();
  }
  EXPECT_EQ(log_, (std::vector<std::string>{"command 803", "command 806"}));
  EXPECT_EQ(states_[803], kInstrumentButtonShown);
}

TEST_F(CommandButtonsTest, MarkTwiceShowsTheScoreThenTheMarkCaptionAgain) {
  const std::string marked(kMarkedCaption);
  TInputText* mark = Button(marked + ";Mark80 Q1");
  EXPECT_TRUE(mark->IsMarkButton());
  EXPECT_FALSE(mark->IsUsable());
  mark->RunCommand();
  // No page number is known, so there is no score.
  EXPECT_EQ(mark->Button().caption, "-- \x93\x5f");
  EXPECT_EQ(mark->MarkState(), kMarkButtonMarked);
  // A marked button is stored with its own caption.
  SheetObjectImage record{};
  std::string text;
  mark->SaveRecord(record, text);
  EXPECT_EQ(text.substr(0, text.find(';')), marked);
  mark->RunCommand();
  EXPECT_EQ(mark->Button().caption, marked);
  EXPECT_EQ(mark->MarkState(), kActionMark);
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace zb
