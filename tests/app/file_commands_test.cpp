// The File commands, the save question and the held circuit, with the
// windows and the circuit files stood in for: what is asked, in which words,
// and what each answer leads to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/command_ids.h"
#include "app/file_messages.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "support/shell_folders_under.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using platform::kIdCancel;
using platform::kIdNo;
using platform::kIdYes;

// Implements the window side of the app by writing the calls tests care about into the shared log.
// It keeps the title, an instrument pause count and the modified flag as public fields that tests
// set and check.
class Windows : public ShellWindows {
 public:
  explicit Windows(std::vector<std::string>& log) : log_(log) {}
  void CreateMainWindow(const IntRect&) override {}
  void SetupFrameWindow() override {}
  WindowPlacement GetFramePlacement() const override { return {}; }
  void SetFramePlacement(const WindowPlacement&) override {}
  void ShowFrame(int) override {}
  void SetTitle(const std::string& t) override { title = t; }
  // Any non-null owner will do; message boxes record it but the tests do not compare it.
  const void* BoxOwner() const override { return this; }
  void PauseInstruments() override { ++pauses; }
  // Stops at zero, so a resume without a matching pause cannot push the count below zero; tests
  // expect 0 once a command has resumed the instruments.
  void ResumeInstruments() override {
    if (pauses > 0) --pauses;
  }
  void KillInstrumentTimers() override {}
  bool ChildrenCanClose() override { return true; }
  void ApplySettings(const AppSettings&) override {}
  bool LoadSymbols(bool) override { return true; }
  void BuildNetlist(int snapshot) override {
    log_.push_back("netlist " + std::to_string(snapshot));
  }
  void RestartAnalysis() override { log_.push_back("restart"); }
  bool CircuitModified() const override { return modified; }
  void SetCircuitModified(bool m) override { modified = m; }
  void ColorsChanged() override {}
  void ApplyGrid() override { log_.push_back("grid"); }
  void ShowInstrumentWindows() override { log_.push_back("show instruments"); }
  // Also clears the modified flag, so a reset circuit counts as unchanged for the next save
  // question.
  void ResetCircuit() override {
    log_.push_back("reset");
    modified = false;
  }
  void StartNewCircuit() override { log_.push_back("new view"); }
  void CircuitOpened() override { log_.push_back("opened"); }

  std::string title;
  int pauses = 0;
  bool modified = false;

 private:
  std::vector<std::string>& log_;
};

// Implements circuit file access by logging reads and saves. Its public fields let a test choose
// what a read reports and how a save ends.
class Files : public CircuitFiles {
 public:
  explicit Files(std::vector<std::string>& log) : log_(log) {}
  // The log entry holds only the file name, with " silent" for a non-interactive read. A missing
  // file gives `kNotRead` without touching `kind`.
  CircuitReadOutcome ReadCircuitFile(const fs::path& file, bool interactive, int& kind) override {
    log_.push_back("read " + file.filename().string() + (interactive ? "" : " silent"));
    if (!fs::exists(file)) return CircuitReadOutcome::kNotRead;
    kind = read_kind;
    return read_outcome;
  }
  void SetReadOptions(const CircuitReadOptions& o) override { options.push_back(o); }
  // The log entry holds the whole path. The file is written only when the chosen result is
  // `kSaved`, so existence checks and the overwrite question see exactly what a successful save
  // leaves.
  CircuitSaveResult SaveCircuit(const fs::path& file, bool interactive) override {
    log_.push_back("save " + file.string() + (interactive ? "" : " silent"));
    if (save_result == CircuitSaveResult::kSaved) std::ofstream(file) << "circuit";
    return save_result;
  }
  void ResetFileState() override { log_.push_back("file state"); }

  // These defaults give a normal, successful read and save unless a test changes them.
  int read_kind = kFileKindNormal;
  CircuitReadOutcome read_outcome = CircuitReadOutcome::kRead;
  CircuitSaveResult save_result = CircuitSaveResult::kSaved;
  std::vector<CircuitReadOptions> options;

 private:
  std::vector<std::string>& log_;
};

using Shell = testing_support::ShellFoldersUnder;

// Builds an app whose program folder, circuit folder and shell folders all sit under a temporary
// root. The app's command line names `cmd.zvm`.
class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep each test's root apart.
    root_ = fs::temp_directory_path() /
            (std::string("zb_file_commands_") + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog" / "data");
    fs::create_directories(root_ / "circuits");
    // `ShellFoldersUnder` puts the shell's well-known folders, such as documents, under the root,
    // so no test touches real user folders.
    shell_ = std::make_unique<Shell>(root_);
    AppPorts ports;
    ports.windows = &windows;
    ports.files = &files;
    ports.metrics = &metrics_;
    // The ports point at fixture members, so the app can only be used while the fixture lives.
    app = std::make_unique<TZolveryApp>(std::vector<std::string>{"zolvemberanth", "cmd.zvm"},
                                        root_ / "prog", *shell_, ports);
    // The app's user folder has to exist before settings or held files are written into it.
    fs::create_directories(app->Folders().user);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A named circuit in use, changed or not.
  void Named(const std::string& name, bool modified) {
    // Sets both the path and the title, as opening a named file would, and marks the circuit as
    // saved before, so Save goes to that name instead of asking for one.
    app->SetCurrentPath((root_ / "circuits" / name).string());
    app->UpdateTitle((root_ / "circuits" / name).string());
    app->is_new_file = 0;
    windows.modified = modified;
  }
  // Writes a file where the app looks for a held circuit, so `AskHeldCircuit` finds one.
  void Hold() { std::ofstream(app->HeldCircuitFile()) << "held circuit"; }
  bool HeldExists() const { return fs::exists(app->HeldCircuitFile()); }
  fs::path Circuit(const std::string& name) const { return root_ / "circuits" / name; }
  bool Logged(const std::string& what) const {
    return std::find(log.begin(), log.end(), what) != log.end();
  }
  // Lists the paths saved since the log was last cleared; the prefix check at position 0 keeps
  // read entries out.
  std::vector<std::string> Saves() const {
    std::vector<std::string> saves;
    for (const auto& e : log) {
      if (e.rfind("save ", 0) == 0) saves.push_back(e.substr(5));
    }
    return saves;
  }

  fs::path root_;
  // Declared before `windows` and `files` because members are built in declaration order, and both
  // keep a reference to `log` from their constructors.
  std::vector<std::string> log;
  Windows windows{log};
  Files files{log};
  FixedWindowMetrics metrics_{1300, 1040};
  std::unique_ptr<Shell> shell_;
  // Declared last so it is destroyed first, while the shell, windows and files it points to still
  // exist.
  std::unique_ptr<TZolveryApp> app;
};

// Each row sets up a circuit state and a pending open action, scripts the answers and the Save As
// dialog, and checks the result, the first box, the saves, any quit request and the pending action
// afterwards.
TEST_F(FileCommandsTest, EveryBranchOfTheSaveQuestion) {
  enum Start { kGuidePage, kUnchanged, kNamed, kNew };
  struct Case {
    const char* name;
    Start start;
    int pending;
    std::vector<int> answers;           // boxes in order
    std::optional<const char*> chosen;  // Save As dialog; nullopt cancels
    CircuitSaveResult save = CircuitSaveResult::kSaved;
    bool result;
    const char* first_caption;  // nullptr: no box
    std::vector<std::string> saves;
    bool quits;
    int pending_after;
  };
  const std::string named = Circuit("amp.zvm").string();
  const std::string other = Circuit("other.zvm").string();
  // Pending 2 returns false with no box and keeps 2. Pending 1 asks the command-line question:
  // Cancel requests a quit and clears pending to 0, while Yes with a cancelled dialog also quits
  // but keeps 1. With nothing pending, a named changed circuit needs a second Yes for the
  // overwrite question, a failed save still appears in the saves but returns false, and a circuit
  // never saved goes to the Save As dialog.
  const Case cases[] = {
      {"guide page", kGuidePage, 0, {}, {}, {}, true, nullptr, {}, false, 0},
      {"unchanged", kUnchanged, 1, {}, {}, {}, true, nullptr, {}, false, 0},
      {"command-line file waiting", kNamed, 2, {}, {}, {}, false, nullptr, {}, false, 2},
      {"command line, No",
       kNamed,
       1,
       {kIdNo},
       {},
       {},
       true,
       "回路図読み込み時メッセージ",
       {},
       false,
       0},
      {"command line, Yes, saved",
       kNamed,
       1,
       {kIdYes},
       "other.zvm",
       {},
       true,
       "回路図読み込み時メッセージ",
       {other},
       false,
       0},
      {"command line, Yes, dialog cancelled",
       kNamed,
       1,
       {kIdYes},
       {},
       {},
       false,
       "回路図読み込み時メッセージ",
       {},
       true,
       1},
      {"command line, Cancel ends the program",
       kNamed,
       1,
       {kIdCancel},
       {},
       {},
       false,
       "回路図読み込み時メッセージ",
       {},
       true,
       0},
      {"Yes, named",
       kNamed,
       0,
       {kIdYes, kIdYes},
       {},
       {},
       true,
       "回路は変更されています",
       {named},
       false,
       0},
      {"Yes, named, the save fails",
       kNamed,
       0,
       {kIdYes, kIdYes},
       {},
       CircuitSaveResult::kFileNotWritten,
       false,
       "回路は変更されています",
       {named},
       false,
       0},
      {"Yes, never saved, Save As",
       kNew,
       0,
       {kIdYes},
       "other.zvm",
       {},
       true,
       "回路は変更されています",
       {other},
       false,
       0},
      {"Yes, never saved, dialog cancelled",
       kNew,
       0,
       {kIdYes},
       {},
       {},
       false,
       "回路は変更されています",
       {},
       false,
       0},
      {"No", kNamed, 0, {kIdNo}, {}, {}, true, "回路は変更されています", {}, false, 0},
      {"Cancel", kNamed, 0, {kIdCancel}, {}, {}, false, "回路は変更されています", {}, false, 0},
  };
  // The loop reuses one app, so each case first resets the files, the state and the log itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Circuit("other.zvm"));
    std::ofstream(Circuit("amp.zvm")) << "old";  // the overwrite question follows Yes
    Named("amp.zvm", c.start != kUnchanged);
    app->file_kind_word = c.start == kGuidePage ? kFileKindGuidePage : kFileKindNormal;
    if (c.start == kNew) app->is_new_file = 1;
    // 0 means nothing is pending; 1 and 2 are the command-line states the cases cover.
    app->pending_open_action = c.pending;
    files.save_result = c.save;
    log.clear();
    platform::MessageBoxRecorder boxes;
    // Answers are used in order, one per box shown.
    for (int a : c.answers) boxes.Answer(a);
    platform::ScriptedFileChooser chooser;
    // Every case scripts the dialog; a nullopt answer cancels it if it appears.
    chooser.Answer(c.chosen ? std::optional<fs::path>(Circuit(*c.chosen)) : std::nullopt);
    // Quit requests are counted globally, so only the difference over this call is checked.
    const int quits = QuitRequestCount();
    windows.pauses = 1;  // the command asking has paused the instruments

    EXPECT_EQ(app->AskSaveChanges(), c.result);
    if (c.first_caption) {
      ASSERT_FALSE(boxes.boxes().empty());
      EXPECT_EQ(boxes.boxes()[0].caption, c.first_caption);
      EXPECT_EQ(boxes.boxes()[0].flags, platform::kMbYesNoCancel | platform::kMbIconQuestion);
    } else {
      EXPECT_TRUE(boxes.boxes().empty());
    }
    EXPECT_EQ(Saves(), c.saves);
    EXPECT_EQ(QuitRequestCount() - quits, c.quits ? 1 : 0);
    EXPECT_EQ(app->pending_open_action, c.pending_after);
    // A stop gives the instruments back unless the program is ending.
    if (!c.result && !c.quits) {
      EXPECT_EQ(windows.pauses, 0);
    }
  }
}

// For each action: Yes brings the held circuit back and stops the command, No deletes the held
// file and lets the command go on, and Cancel keeps the held file and stops the command.
TEST_F(FileCommandsTest, HeldCircuitQuestionForEachActionAndAnswer) {
  struct Case {
    int action;
    int answer;
    bool stops;
    bool held_after;
    bool restored;
  };
  // Each row holds the action, the answer, whether the command stops, whether the held file
  // remains, and whether it was read back.
  const Case cases[] = {
      {kHeldForNew, kIdYes, true, false, true},     {kHeldForNew, kIdNo, false, false, false},
      {kHeldForNew, kIdCancel, true, true, false},  {kHeldForDrop, kIdYes, true, false, true},
      {kHeldForDrop, kIdNo, false, false, false},   {kHeldForDrop, kIdCancel, true, true, false},
      {kHeldForOpen, kIdYes, true, false, true},    {kHeldForOpen, kIdNo, false, false, false},
      {kHeldForOpen, kIdCancel, true, true, false},
  };
  // Indexed by the action value; entry 0 is empty.
  const char* first_lines[] = {"", "新規作成コマンドを実行しようとしています。\n",
                               "ドラッグ＆ドロップされたファイルを開こうとしています。\n",
                               "回路ファイルを開くコマンドを実行しようとしています。\n"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + "/" + std::to_string(c.answer));
    Named("amp.zvm", false);
    app->held_path = Circuit("held.zvm");
    app->held_changed = 1;
    Hold();
    log.clear();
    platform::MessageBoxRecorder boxes;
    boxes.Answer(c.answer);
    // The held circuit was changed and the current one is not, so exactly one box is expected
    // before any read.
    EXPECT_EQ(app->AskHeldCircuit(c.action), c.stops);
    ASSERT_FALSE(boxes.boxes().empty());
    const platform::RecordedMessageBox& box = boxes.boxes()[0];
    EXPECT_EQ(box.caption, "ゾルベムベラントの情報");
    // `rfind` at 0 checks that the text starts with the action's own first line.
    EXPECT_EQ(box.text.rfind(first_lines[c.action], 0), 0u);
    EXPECT_NE(box.text.find(kHeldCommonText), std::string::npos);
    EXPECT_EQ(HeldExists(), c.held_after);
    // The held circuit is read from the app's held file, not from its own path.
    EXPECT_EQ(Logged("read ~TmpFile.zvm"), c.restored);
    if (c.restored) {
      // The circuit comes back under its own name, changed as it was.
      EXPECT_EQ(app->circuit_folder, root_ / "circuits");
      EXPECT_EQ(app->current_file_name, "held.zvm");
      EXPECT_EQ(windows.title, "Zolvemberanth  Version4.0  < held.zvm >");
      EXPECT_TRUE(windows.modified);
      EXPECT_TRUE(app->held_path.empty());
      // The held file is read with every load option on.
      ASSERT_FALSE(files.options.empty());
      EXPECT_TRUE(files.options.back().load_inst && files.options.back().load_win &&
                  files.options.back().load_cnt_bar);
    }
    // Whatever the answer, the instruments are running again afterwards.
    EXPECT_EQ(windows.pauses, 0);
  }
  // Without a held file nothing is asked.
  fs::remove(app->HeldCircuitFile());
  platform::MessageBoxRecorder boxes;
  EXPECT_FALSE(app->AskHeldCircuit(kHeldForOpen));
  EXPECT_TRUE(boxes.boxes().empty());
}

// A damaged file keeps its name in the title but is never saved over
// without a name being chosen: Save asks as for a new circuit. So is a held
// circuit read damaged.
TEST_F(FileCommandsTest, ADamagedReadLeavesTheCircuitUntitled) {
  // A damaged read still counts as opened, but the circuit is marked as new.
  files.read_outcome = CircuitReadOutcome::kDamaged;
  std::ofstream(Circuit("cut.zvm")) << "x";
  Named("amp.zvm", false);
  ASSERT_TRUE(app->OpenFileByName(Circuit("cut.zvm")));
  // With `is_new_file` set, Save goes to Save As instead of overwriting `cut.zvm`.
  EXPECT_EQ(app->is_new_file, 1);
  EXPECT_EQ(windows.title, "Zolvemberanth  Version4.0  < cut.zvm >");

  app->held_path = Circuit("held.zvm");
  Hold();
  platform::MessageBoxRecorder boxes;
  boxes.Answer(kIdYes);
  // Yes restores the held circuit and stops the command, as in the cases above.
  EXPECT_TRUE(app->AskHeldCircuit(kHeldForOpen));
  EXPECT_TRUE(Logged("read ~TmpFile.zvm"));
  EXPECT_EQ(app->current_file_name, "held.zvm");
  // A held circuit read damaged is also left marked as new.
  EXPECT_EQ(app->is_new_file, 1);
}

TEST_F(FileCommandsTest, RestoringOverAChangedCircuitAsksTheSaveQuestionFirst) {
  Named("amp.zvm", true);
  app->held_path = Circuit("held.zvm");
  Hold();
  platform::MessageBoxRecorder boxes;
  boxes.Answer(kIdYes);     // bring the held circuit back
  boxes.Answer(kIdCancel);  // ... but keep the changes in use
  // The command still stops, because the restore itself was cancelled at the save question.
  EXPECT_TRUE(app->AskHeldCircuit(kHeldForOpen));
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[1].text, kSaveQuestionText);
  // Nothing is read, the held file stays and the current circuit keeps its name.
  EXPECT_FALSE(Logged("read ~TmpFile.zvm"));
  EXPECT_TRUE(HeldExists());
  EXPECT_EQ(app->current_file_name, "amp.zvm");
}

TEST_F(FileCommandsTest, NewGivesAnEmptyUntitledCircuit) {
  Named("amp.zvm", false);
  app->PageHistory().Push("page.zvm");
  app->file_kind_word = 4815;
  platform::MessageBoxRecorder boxes;
  // An unchanged circuit gets no box. The log shows the order New follows: instruments, grid, file
  // state, reset, netlist 1, restart analysis, then the new view.
  app->EvCommand(kCmFileNew);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(windows.title, "Zolvemberanth  Version4.0");
  EXPECT_EQ(app->current_file_name, "*.zvm");
  EXPECT_EQ(app->is_new_file, 1);
  EXPECT_EQ(app->file_kind_word, kFileKindNormal);
  EXPECT_EQ(app->PageHistory().Count(), 0);
  // The log compares the exact sequence, so adding or reordering a step fails this check.
  EXPECT_EQ(log, (std::vector<std::string>{"show instruments", "grid", "file state", "reset",
                                           "netlist 1", "restart", "new view"}));
  EXPECT_EQ(windows.pauses, 0);

  // Cancel in the question changes nothing.
  Named("amp.zvm", true);
  log.clear();
  boxes.Answer(kIdCancel);
  // The circuit is changed now, so the save question comes first, and Cancel leaves the circuit,
  // the log and the instruments as they were.
  app->CmFileNew();
  EXPECT_EQ(app->current_file_name, "amp.zvm");
  EXPECT_FALSE(Logged("reset"));
  EXPECT_EQ(windows.pauses, 0);
}

TEST_F(FileCommandsTest, OpenTakesTheNameButAGuidePageShowsNone) {
  Named("amp.zvm", false);
  std::ofstream(Circuit("next.zvm")) << "x";
  platform::ScriptedFileChooser chooser;
  chooser.Answer(Circuit("next.zvm"));
  app->PageHistory().Push("page.zvm");
  // The dialog opens in the current circuit's folder with its name filled in. Opening a file
  // clears the page history and calls `CircuitOpened`.
  app->CmFileOpen();
  ASSERT_EQ(chooser.requests().size(), 1u);
  EXPECT_EQ(chooser.requests()[0].folder, root_ / "circuits");
  EXPECT_EQ(chooser.requests()[0].initial_name, "amp.zvm");
  EXPECT_EQ(app->current_file_name, "next.zvm");
  EXPECT_EQ(windows.title, "Zolvemberanth  Version4.0  < next.zvm >");
  EXPECT_EQ(app->PageHistory().Count(), 0);
  EXPECT_TRUE(Logged("opened"));

  fs::create_directories(root_ / "guide");
  std::ofstream(root_ / "guide" / "page.zvm") << "x";
  files.read_kind = kFileKindGuidePage;
  // A file read as a guide page keeps the folder and name of the last circuit and clears the title
  // suffix; its path goes to `intro_circuit_path` instead.
  ASSERT_TRUE(app->OpenFileByName(root_ / "guide" / "page.zvm"));
  EXPECT_EQ(app->circuit_folder, root_ / "circuits");
  EXPECT_EQ(app->current_file_name, "next.zvm");
  EXPECT_EQ(windows.title, "Zolvemberanth  Version4.0");
  EXPECT_EQ(app->intro_circuit_path, root_ / "guide" / "page.zvm");
  EXPECT_EQ(windows.pauses, 0);
}

TEST_F(FileCommandsTest, ADropWhileACircuitIsHeldAsksAndNoOpensTheFile) {
  Named("amp.zvm", false);
  Hold();
  std::ofstream(Circuit("dropped.zvm")) << "x";
  platform::MessageBoxRecorder boxes;
  boxes.Answer(kIdNo);
  // Only the first dropped file is opened. No to the held question deletes the held file and lets
  // the drop go on.
  app->EvDropFiles({Circuit("dropped.zvm"), Circuit("second.zvm")});
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, HeldQuestionText(kHeldForDrop));
  // The held file is gone, so the circuit it held is no longer there to be restored.
  EXPECT_FALSE(HeldExists());
  EXPECT_TRUE(Logged("read dropped.zvm"));
  // The second dropped file is never read.
  EXPECT_FALSE(Logged("read second.zvm"));
  EXPECT_EQ(app->current_file_name, "dropped.zvm");
}

TEST_F(FileCommandsTest, TheCommandLineFileIsOpenedUnlessTheHeldCircuitStopsIt) {
  Named("amp.zvm", false);
  std::ofstream(root_ / "cmd.zvm") << "x";
  // The folder the run started in may be gone: the program moves into
  // folders that earlier tests removed. Leave for one that stays.
  fs::current_path(root_);
  // The command-line file is resolved against the current folder, which is why the root is made
  // current first; its folder then becomes the circuit folder.
  app->OpenCommandLineFile();
  fs::current_path(fs::temp_directory_path());
  EXPECT_TRUE(Logged("read cmd.zvm"));
  EXPECT_EQ(app->circuit_folder, root_);

  log.clear();
  Hold();
  platform::MessageBoxRecorder boxes;
  boxes.Answer(kIdCancel);
  // A held circuit is asked about first, and Cancel keeps the command-line file from being read.
  app->OpenCommandLineFile();
  EXPECT_EQ(boxes.boxes().size(), 1u);
  EXPECT_FALSE(Logged("read cmd.zvm"));
}

TEST_F(FileCommandsTest, SaveAsAddsTheExtensionAndTakesTheName) {
  // ".zvm" is added when the name has no extension or ends in a bare dot. Any other extension is
  // kept as typed, in any case. A dot in a folder name does not count, so "v1.2/amp" becomes
  // "v1.2/amp.zvm".
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {
      {"amp", "amp.zvm"},     {"amp.", "amp.zvm"},          {"amp.ZVM", "amp.ZVM"},
      {"amp.txt", "amp.txt"}, {"v1.2/amp", "v1.2/amp.zvm"},
  };
  // The subfolder has to exist, because a save succeeds here only when the file can be created.
  fs::create_directories(root_ / "circuits" / "v1.2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Named("old.zvm", true);
    log.clear();
    platform::ScriptedFileChooser chooser;
    chooser.Answer(Circuit(c.typed));
    // Returns 1 on success, and the saved path becomes the current folder and name.
    EXPECT_EQ(app->CmFileSaveAs(), 1);
    EXPECT_EQ(Saves(), std::vector<std::string>{Circuit(c.saved).string()});
    EXPECT_EQ(app->circuit_folder / app->current_file_name, Circuit(c.saved));
    EXPECT_EQ(windows.title,
              "Zolvemberanth  Version4.0  < " + Circuit(c.saved).filename().string() + " >");
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_TRUE(chooser.requests()[0].save);
    EXPECT_EQ(chooser.requests()[0].initial_name, "old.zvm");
  }
}

// Open and Save As start where the user keeps documents, never in the hidden
// user folder, and always in a folder that exists.
TEST_F(FileCommandsTest, OpenAndSaveAsStartInAnExistingDocumentsFolder) {
  const fs::path documents = root_ / "docs" / "Quendrix" / "Zb40";
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "Open" : "Save As");
    // Each pass starts with no documents folder, because the cases below create folders in turn.
    fs::remove_all(root_ / "docs");
    app->SetCurrentPath("");  // a new circuit: documents/ZvmData, not made yet
    const struct {
      const char* name;
      std::function<void()> prepare;
      fs::path folder;
    } cases[] = {
        {"no documents folder yet", [] {}, documents},
        {"its ZvmData", [&] { fs::create_directories(documents / "ZvmData"); },
         documents / "ZvmData"},
        {"the circuit's own folder", [&] { Named("amp.zvm", false); }, root_ / "circuits"},
        {"the circuit's folder gone",
         [&] { app->SetCurrentPath((root_ / "gone" / "a.zvm").string()); }, documents / "ZvmData"},
    };
    // The cases build on each other in order: the first call creates the documents folder, the
    // second case adds `ZvmData`, the third uses a named circuit, and the fourth falls back to
    // `ZvmData` when the circuit's folder is gone. Reordering them changes what each one expects.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      c.prepare();
      platform::ScriptedFileChooser chooser;
      if (open) {
        app->CmFileOpen();
      } else {
        app->CmFileSaveAs();
      }
      ASSERT_EQ(chooser.requests().size(), 1u);
      EXPECT_EQ(chooser.requests()[0].folder, c.folder);
      EXPECT_TRUE(fs::is_directory(c.folder));
    }
  }
}

TEST_F(FileCommandsTest, NoToTheOverwriteQuestionSavesNothingAndKeepsTheChanges) {
  // Save the changes? Yes leads to the Save As dialog because the circuit is marked new; the
  // chosen `taken.zvm` exists, so the overwrite question follows, and No stops the whole New
  // command.
  Named("amp.zvm", true);
  std::ofstream(Circuit("taken.zvm")) << "theirs";
  platform::ScriptedFileChooser chooser;
  chooser.Answer(Circuit("taken.zvm"));
  platform::MessageBoxRecorder boxes;
  boxes.Answer(kIdYes);  // save the changes? yes
  boxes.Answer(kIdNo);   // replace taken.zvm? no
  // Marks the circuit as new so the Yes answer goes to the Save As dialog.
  app->is_new_file = 1;
  app->CmFileNew();
  ASSERT_EQ(boxes.boxes().size(), 2u);
  // The second box is the overwrite question, which names the file.
  EXPECT_EQ(boxes.boxes()[1].caption, "ファイルの上書き確認");
  EXPECT_EQ(boxes.boxes()[1].text,
            "ファイル名 ... taken.zvm\nこのファイルは既にありますが、上書きしてもよろしいですか？");
  EXPECT_TRUE(Saves().empty());
  EXPECT_FALSE(Logged("reset"));
  EXPECT_TRUE(windows.modified);
}

// Each failure result shows one box with its own caption. `CmFileSaveAs` returns 0, no quit is
// requested, `StartupStatus` is unchanged, and the circuit keeps its name, its new mark and its
// changes.
TEST_F(FileCommandsTest, AFailedSaveSaysSoAndChangesNothing) {
  const struct {
    CircuitSaveResult result;
    const char* caption;
  } cases[] = {
      {CircuitSaveResult::kNoBlock, "Message from Application."},
      {CircuitSaveResult::kFileSaveFailed, "ﾌｧｲﾙ書き込み ｴﾗｰ情報"},
      {CircuitSaveResult::kFileNotWritten, "ﾌｧｲﾙ書き込み ｴﾗｰ情報"},
  };
  // Every case restores a named, changed circuit marked new, so each starts from the same state.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    Named("amp.zvm", true);
    app->is_new_file = 1;
    files.save_result = c.result;
    platform::ScriptedFileChooser chooser;
    chooser.Answer(Circuit("new.zvm"));
    platform::MessageBoxRecorder boxes;
    const int quits = QuitRequestCount();
    // Recorded before the call, to show the failure does not change the startup status.
    const std::int32_t status = StartupStatus;
    EXPECT_EQ(app->CmFileSaveAs(), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, c.caption);
    // The program goes on.
    EXPECT_EQ(QuitRequestCount(), quits);
    EXPECT_EQ(StartupStatus, status);
    EXPECT_EQ(app->current_file_name, "amp.zvm");
    EXPECT_EQ(app->is_new_file, 1);
    EXPECT_TRUE(windows.modified);
  }
}

TEST_F(FileCommandsTest, GuidePagesAreNotSavedAndSaveFollowsTheChangedFlag) {
  // Save is enabled only while the circuit is changed, whereas New, Open and Save As are always
  // enabled.
  EXPECT_FALSE(app->EvCommandEnable(kCmFileSave)->enabled);
  windows.modified = true;
  EXPECT_TRUE(app->EvCommandEnable(kCmFileSave)->enabled);
  for (int command : {kCmFileNew, kCmFileOpen, kCmFileSaveAs}) {
    EXPECT_TRUE(app->EvCommandEnable(command)->enabled);
  }
  // With a guide page shown, Save and Save As are handled by showing one box and saving nothing.
  app->file_kind_word = kFileKindGuidePage;
  for (int command : {kCmFileSave, kCmFileSaveAs}) {
    platform::MessageBoxRecorder boxes;
    // `EvCommand` returns true, meaning the command was handled even though nothing was saved.
    EXPECT_TRUE(app->EvCommand(command));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, kGuidePageNotSavedText);
    EXPECT_TRUE(Saves().empty());
  }
  // While a guide page is shown there is nothing to hold.
  EXPECT_TRUE(app->HoldCircuit());
  // Holding a guide page returns true without saving anything.
  EXPECT_TRUE(Saves().empty());
}

TEST_F(FileCommandsTest, HoldingReportsAFailedWrite) {
  Named("amp.zvm", true);
  // Holding saves silently into the held file and records the current circuit's path and its
  // changed state.
  ASSERT_TRUE(app->HoldCircuit());
  EXPECT_EQ(Saves(), std::vector<std::string>{app->HeldCircuitFile().string() + " silent"});
  EXPECT_EQ(app->held_path, Circuit("amp.zvm"));
  EXPECT_EQ(app->held_changed, 1);

  files.save_result = CircuitSaveResult::kFileNotWritten;
  // Cleared first, so the failed hold below can be seen to leave it empty.
  app->held_path.clear();
  platform::MessageBoxRecorder boxes;
  // A failed write returns false, shows the standard not-written box for the held file, and
  // records no held path.
  EXPECT_FALSE(app->HoldCircuit());
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, FileNotWrittenText(app->HeldCircuitFile()));
  EXPECT_TRUE(app->held_path.empty());
}

TEST_F(FileCommandsTest, TheHeldCircuitKeepsItsWholePathOverARestart) {
  app->held_path = Circuit("held.zvm");
  app->held_changed = 1;
  // `WriteSettings` stores the held path and flag so a new app can pick them up.
  app->WriteSettings();
  AppPorts ports;
  ports.windows = &windows;
  ports.files = &files;
  ports.metrics = &metrics_;
  // A second app over the same ports and shell folders reads the same settings file back.
  TZolveryApp next({"zolvemberanth"}, root_ / "prog", *shell_, ports);
  next.ReadSettings();
  EXPECT_EQ(next.held_path, Circuit("held.zvm"));
  EXPECT_EQ(next.held_changed, 1);
}

TEST_F(FileCommandsTest, AnExitStateThatCannotBeWrittenLetsTheUserStay) {
  files.save_result = CircuitSaveResult::kFileNotWritten;
  for (int answer : {kIdNo, kIdYes}) {
    SCOPED_TRACE(answer);
    platform::MessageBoxRecorder boxes;
    boxes.Answer(answer);
    // When the exit state cannot be written, one box asks the user: Yes closes anyway and No keeps
    // the program open with the instruments running again.
    EXPECT_EQ(app->CanClose(), answer == kIdYes);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, ExitStateNotSavedText(app->ExitStateFile()));
    if (answer == kIdNo) {
      EXPECT_EQ(windows.pauses, 0);
    }
  }
}

}  // namespace
}  // namespace zb
