// The rules of the editing timers and the courseware button commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "edit_fixture.h"
#include "model/record_text.h"
#include "platform/open_document.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

// The step carries the direction's sign. Ranges below ten and negative ranges give no repeat, with
// zero period and zero step, and a very large range is held at the 10 ms floor.
TEST(KnobRepeatTest, PeriodAndStepFollowTheRange) {
  struct Case {
    int range, direction;
    bool repeats;
    int period, step;
  } cases[] = {
      {10, 1, true, 500, 1},
      {50, 1, true, 100, 1},
      {60, -1, true, 166, -2},
      {200, 1, true, 50, 2},
      {1000, -1, true, 50, -10},
      // 500 / (100000 / 100) is 0 ms: held at the shortest period.
      {100000, 1, true, 10, 10},
      // Fewer than ten positions, a missing or a negative token: the click's
      // step stands alone.
      {5, 1, false, 0, 0},
      {-1, 1, false, 0, 0},
      {-500, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    const KnobRepeat r = KnobRepeatFor(c.range, c.direction);
    EXPECT_EQ(r.repeats, c.repeats);
    EXPECT_EQ(r.period, c.period);
    EXPECT_EQ(r.step, c.step);
  }
}

// Each scope has eight slots, two poles for each of four channels, so 0 is OSC1 CH1+, 7 is OSC1
// CH4- and 9 is OSC2 CH1-. The tester alternates Plus and Minus, so 5 is DMM3 Minus. -10 in a
// column leaves that instrument out.
TEST(ProbeTooltipTest, NamesInstrumentChannelAndPole) {
  struct Case {
    int scope, analyzer, tester;
    const char* text;
  } cases[] = {
      {0, -10, -10, "OSC1 CH1+"},  {7, -10, -10, "OSC1 CH4-"}, {9, -10, -10, "OSC2 CH1-"},
      {-10, 0, -10, "FRQ1 Start"}, {-10, 7, -10, "FRQ2 CH2"},  {-10, -10, 5, "DMM3 Minus"},
      {-10, -10, 0, "DMM1 Plus"},  {-10, -10, -10, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProbeTooltipText(c.scope, c.analyzer, c.tester), c.text);
  // 16 pixels right of and 18 below the mouse, whatever the zoom.
  EXPECT_EQ(ProbeTooltipPosition({300, 200}, 20, {100, 50}),
            (IntPoint{300 * 2 + 16 - 100, 418 - 50}));
}

// The value text "10k 5" gives five positions, fewer than ten, so the press steps the variant from
// 2 to 3 only once. The first-repeat timer then neither starts another timer nor steps again.
TEST_F(EditTest, KnobWithFewPositionsDoesNotRepeat) {
  const int vr = Place(kKindVariableResistor, 700, 700);
  SetRecordText(m().Parts[vr].value_text, "10k 5");
  m().Parts[vr].variant = 2;
  // Moving first lets the press land at (705, 710), on the part placed at (700, 700).
  Move({705, 710});
  e().EvLButtonDown({705, 710}, 0);
  EXPECT_EQ(m().Parts[vr].variant, 3);
  e().EvTimer(kTimerKnobFirst);
  EXPECT_TRUE(win_.timers.empty());
  EXPECT_EQ(m().Parts[vr].variant, 3);
}

// Serves the folders and the current page from fields, keeps a stack of visited pages, and records
// opens, commands, pastes, restores and ends.
class FakePages : public PageCommandHost {
 public:
  int FileKindWord() const override { return kind; }
  std::string CurrentFilePath() const override { return current; }
  fs::path UserFolder() const override { return folder; }
  std::string StoredUserFolder() const override { return "C:\\user"; }
  fs::path ProgramFolder() const override { return program; }
  void ClearModified() override { ++cleared; }
  // Records each attempt first, so a refused open still appears in opened. On success the file
  // becomes current and the kind takes next_kind.
  bool OpenPage(std::string_view file) override {
    opened.emplace_back(file);
    if (!open_ok) return false;
    current = std::string(file);
    kind = next_kind;
    return true;
  }
  void PushPage(std::string_view file) override { history.emplace_back(file); }
  // Last pushed is first popped; returns false when the history is empty.
  bool PopPage(std::string& file) override {
    if (history.empty()) return false;
    file = history.back();
    history.pop_back();
    return true;
  }
  // Only command 804 reports state 2; the instrument test shows such a command is neither run nor
  // set.
  int InstrumentButton(int command) const override { return command == 804 ? 2 : 0; }
  void SetInstrumentButton(int command, int state) override { states[command] = state; }
  void RunCommand(int command) override { commands.push_back(command); }
  void RestoreHeldCircuit() override { ++restored; }
  void EndProgram() override { ++ended; }
  // Every serialized page is the three bytes 1, 2, 3, which the tests then look for on disk.
  std::vector<std::uint8_t> SerializeSheet() override { return {1, 2, 3}; }
  bool PasteSheet(std::span<const std::uint8_t> block) override {
    pasted.assign(block.begin(), block.end());
    return true;
  }

  int kind = 4526;
  int next_kind = 4526;
  // The starting path climbs out of its folders, yet its saved data must still land in the user
  // folder as page1.dat.
  std::string current = "C:\\user\\pages\\..\\..\\page1.zvm";
  fs::path folder;
  fs::path program;
  bool open_ok = true;
  int cleared = 0;
  int restored = 0;
  int ended = 0;
  std::vector<std::string> opened;
  std::vector<std::string> history;
  std::map<int, int> states;
  std::vector<int> commands;
  std::vector<std::uint8_t> pasted;
};

class CoursewareButtonTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // One folder per test: ctest runs the tests side by side.
    dir_ = fs::path(ZB_BUILD_DIR) / "courseware_buttons" /
           testing::UnitTest::GetInstance()->current_test_info()->name();
    // Emptying the folder means each run starts without files left by the last.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    pages_.folder = dir_;
    e().SetPageCommands(&pages_);
    // With this word the page-data writes happen; tests that set it to 0 expect none.
    win_.function_code = 0x20;
    // Swaps in a launcher that records the target and reports success, so nothing opens outside
    // the test; TearDown puts the old launcher back.
    previous_ = platform::SetDocumentLauncher([this](const platform::DocumentTarget& t) {
      launched_.push_back(t.target);
      return true;
    });
  }
  void TearDown() override { platform::SetDocumentLauncher(std::move(previous_)); }
  // The whole file as bytes, or empty if it cannot be opened.
  static std::vector<std::uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
  FakePages pages_;
  platform::DocumentLauncher previous_;
  std::vector<std::string> launched_;
};

// Opening page2 writes the current page to page1.dat in the user folder, clears the modified mark,
// opens page2, pushes one history entry and pastes page2.dat's bytes in.
TEST_F(CoursewareButtonTest, PageLinkKeepsThePageDataUnderItsBareName) {
  { std::ofstream(dir_ / "page2.dat", std::ios::binary) << "saved"; }
  e().RunButtonCommand({kButtonOpenPage, "pages\\page2.zvm", true});
  // The page left is written in the user folder, never beside its path.
  EXPECT_EQ(Bytes(dir_ / "page1.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(pages_.cleared, 1);
  EXPECT_EQ(pages_.opened, std::vector<std::string>{"pages\\page2.zvm"});
  ASSERT_EQ(pages_.history.size(), 1u);
  EXPECT_EQ(pages_.pasted, (std::vector<std::uint8_t>{'s', 'a', 'v', 'e', 'd'}));
  // Back opens the page left.
  e().RunButtonCommand({kButtonBack, "", false});
  EXPECT_EQ(pages_.opened.size(), 2u);
  EXPECT_TRUE(pages_.history.empty());
}

// Only the last name component is kept, with .dat in place of any extension, so "secret" becomes
// secret.dat. When no name is left, as with ".." or an empty string, the result is _page.dat.
TEST_F(CoursewareButtonTest, PageDataNamesStayInTheUserFolder) {
  struct Case {
    const char* page;
    const char* file;
  } cases[] = {
      {"C:\\a\\b\\page.zvm", "page.dat"},
      {"..\\..\\secret", "secret.dat"},
      {"x/../../evil.zvm", "evil.dat"},
      {"..", "_page.dat"},
      {"", "_page.dat"},
      {"plain.zvm", "plain.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(e().PageDataPath(c.page), dir_ / c.file) << c.page;
}

// The user folder does not exist, so the page data cannot be written. The open is then abandoned
// with one message box, and the modified mark stays.
TEST_F(CoursewareButtonTest, UnwrittenPageDataKeepsThePage) {
  pages_.folder = dir_ / "missing";
  e().RunButtonCommand({kButtonOpenPage, "page2.zvm", true});
  EXPECT_TRUE(pages_.opened.empty());
  EXPECT_EQ(pages_.cleared, 0);
  EXPECT_EQ(boxes_.boxes().size(), 1u);
  // Outside guide pages with memory nothing is written.
  win_.function_code = 0;
  e().RunButtonCommand({kButtonOpenPage, "page2.zvm", false});
  // With page memory off, the open goes ahead without writing the page or pushing history.
  EXPECT_EQ(pages_.opened.size(), 1u);
  EXPECT_TRUE(pages_.history.empty());
}

// Only 803 and 806 run, and 803's state is set to 1. Command 804, whose button already reports
// state 2, is neither run nor set.
TEST_F(CoursewareButtonTest, InstrumentButtonsRespectAWithheldCommand) {
  e().RunButtonCommand({kButtonScope, "", false});
  e().RunButtonCommand({kButtonAnalyzer, "", false});
  e().RunButtonCommand({kButtonTester, "", false});
  EXPECT_EQ(pages_.commands, (std::vector<int>{803, 806}));
  EXPECT_EQ(pages_.states[803], 1);
  EXPECT_EQ(pages_.states.count(804), 0u);
}

// The first answer, No, launches nothing. After Yes, the file is launched from the user folder,
// the instruments pause, the frame hides and a 500 ms poll starts.
TEST_F(CoursewareButtonTest, DocumentOpensAfterConfirmationAndPausesUntilTheFirstPoll) {
  { std::ofstream(dir_ / "notes.txt") << "text"; }
  boxes_.Answer(platform::kIdNo);
  e().RunButtonCommand({kButtonDocument, "notes.txt", false});
  EXPECT_TRUE(launched_.empty());
  boxes_.Answer(platform::kIdYes);
  e().RunButtonCommand({kButtonDocument, "notes.txt", false});
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(fs::path(launched_[0]), dir_ / "notes.txt");
  EXPECT_EQ(win_.pauses, 1);
  EXPECT_FALSE(win_.frame_shown);
  EXPECT_EQ(win_.timers[kTimerOutsideDocument], 500);
  // No viewer window here: the first poll ends the pause.
  e().EvTimer(kTimerOutsideDocument);
  EXPECT_TRUE(win_.frame_shown);
  EXPECT_EQ(win_.resumes, 1);
  EXPECT_EQ(win_.timers.count(kTimerOutsideDocument), 0u);
}

// An executable script, a file URL and a missing file each get exactly one box with an OK button
// only, and nothing launches or pauses.
TEST_F(CoursewareButtonTest, ProgramsAndOtherLinksAreRefusedWithAMessage) {
  { std::ofstream(dir_ / "run.sh") << "#!/bin/sh\necho\n"; }
  for (const char* target : {"run.sh", "file:///etc/passwd", "missing.pdf"}) {
    SCOPED_TRACE(target);
    boxes_.Clear();
    e().RunButtonCommand({kButtonDocument, target, false});
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].flags & platform::kMbButtonMask, platform::kMbOk);
  }
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(win_.pauses, 0);
}

TEST_F(CoursewareButtonTest, HandedActionsKeepTheGuidePageFirstTheButtonsOwnDoNot) {
  { std::ofstream(dir_ / "notes.txt") << "text"; }
  struct Case {
    ButtonCommand command;
    bool keeps_page;
  } cases[] = {
      {{kButtonBack, "", false}, true},
      {{kButtonScope, "", false}, true},
      {{kButtonTester, "", false}, true},
      {{kButtonDocument, "notes.txt", false}, true},
      {{kButtonRestore, "", false}, true},
      // Opening a document or a link and ending the program leave the page
      // where it is.
      {{kButtonOpenDocument, "notes.txt", false}, false},
      {{kButtonLink, "http://example.com/", false}, false},
      {{kButtonEnd, "", false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.kind);
    // Removing page1.dat before each case means its existence afterwards shows whether that
    // command saved the page.
    fs::remove(dir_ / "page1.dat");
    // Every document question is answered No.
    boxes_.Answer(platform::kIdNo);
    e().RunButtonCommand(c.command);
    EXPECT_EQ(fs::exists(dir_ / "page1.dat"), c.keeps_page);
    boxes_.Clear();
  }
  // Across all cases, only the scope and tester commands ran, restore and end each ran once, and
  // every document question was refused.
  EXPECT_EQ(pages_.commands, (std::vector<int>{803, 806}));
  EXPECT_EQ(pages_.restored, 1);
  EXPECT_EQ(pages_.ended, 1);
  EXPECT_TRUE(launched_.empty());
  // Outside guide pages with memory nothing is written.
  win_.function_code = 0;
  fs::remove(dir_ / "page1.dat");
  e().RunButtonCommand({kButtonRestore, "", false});
  EXPECT_FALSE(fs::exists(dir_ / "page1.dat"));
  EXPECT_EQ(pages_.restored, 2);
}

// Open-document and link commands first ask Yes or No and name the target. A link with a space, an
// executable, a non-http scheme, or a bare file name starting with http gets an OK-only refusal
// instead.
TEST_F(CoursewareButtonTest, DocumentsAndLinksOpenOnlyAfterYesAndNeverAsPrograms) {
  win_.function_code = 0;
  { std::ofstream(dir_ / "notes.txt") << "text"; }
  { std::ofstream(dir_ / "run.sh") << "#!/bin/sh\necho\n"; }
  { std::ofstream(dir_ / "tool") << "data"; }
  // Adding the owner's execute bit makes tool count as a program.
  fs::permissions(dir_ / "tool", fs::perms::owner_exec, fs::perm_options::add);
  // A file whose name begins like a link is no link.
  { std::ofstream(dir_ / "httpnotes.txt") << "text"; }
  const std::string notes = (dir_ / "notes.txt").string();
  struct Case {
    ButtonCommand command;
    int answer;
    const char* launched;  // null: nothing opens
    unsigned first_box;    // the buttons of the first box
  } cases[] = {
      {{kButtonOpenDocument, "notes.txt", false},
       platform::kIdYes,
       notes.c_str(),
       platform::kMbYesNo},
      {{kButtonOpenDocument, "notes.txt", false}, platform::kIdNo, nullptr, platform::kMbYesNo},
      {{kButtonLink, "http://example.com/a b", false}, platform::kIdYes, nullptr, platform::kMbOk},
      {{kButtonLink, "http://example.com/a", false},
       platform::kIdYes,
       "http://example.com/a",
       platform::kMbYesNo},
      {{kButtonOpenDocument, "tool", false}, platform::kIdYes, nullptr, platform::kMbOk},
      {{kButtonOpenDocument, "run.sh", false}, platform::kIdYes, nullptr, platform::kMbOk},
      {{kButtonLink, "ftp://example.com/a", false}, platform::kIdYes, nullptr, platform::kMbOk},
      {{kButtonLink, "httpnotes.txt", false}, platform::kIdYes, nullptr, platform::kMbOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.target);
    launched_.clear();
    boxes_.Clear();
    boxes_.Answer(c.answer);
    e().RunButtonCommand(c.command);
    ASSERT_FALSE(boxes_.boxes().empty());
    const platform::RecordedMessageBox& first = boxes_.boxes()[0];
    EXPECT_EQ(first.flags & platform::kMbButtonMask, c.first_box);
    // The question and the refusal name the target.
    EXPECT_NE(first.text.find(c.command.target.substr(0, 4)), std::string::npos) << first.text;
    if (c.launched) {
      ASSERT_EQ(launched_.size(), 1u);
      EXPECT_EQ(launched_[0], c.launched);
    } else {
      EXPECT_TRUE(launched_.empty());
    }
  }
  // Neither pauses the instruments nor hides the frame: that is Change's.
  EXPECT_EQ(win_.pauses, 0);
  EXPECT_TRUE(win_.frame_shown);
}

// Open-document tries the user folder first and the program folder second. The Change command,
// kButtonDocument, looks only in the user folder, so it launches nothing once the user copy is
// gone.
TEST_F(CoursewareButtonTest, OpenLooksForItsDocumentInTheProgramFolderToo) {
  win_.function_code = 0;
  pages_.program = dir_ / "program";
  fs::create_directories(pages_.program);
  { std::ofstream(pages_.program / "guide.txt") << "text"; }
  boxes_.Answer(platform::kIdYes);
  e().RunButtonCommand({kButtonOpenDocument, "guide.txt", false});
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(fs::path(launched_[0]), pages_.program / "guide.txt");
  // The user folder's copy comes first.
  { std::ofstream(dir_ / "guide.txt") << "mine"; }
  e().RunButtonCommand({kButtonOpenDocument, "guide.txt", false});
  ASSERT_EQ(launched_.size(), 2u);
  EXPECT_EQ(fs::path(launched_[1]), dir_ / "guide.txt");
  // Change looks in the user folder only.
  fs::remove(dir_ / "guide.txt");
  e().RunButtonCommand({kButtonDocument, "guide.txt", false});
  EXPECT_EQ(launched_.size(), 2u);
}

}  // namespace
}  // namespace zb::test
