/*
 * Tests the application object's start-up, close and restart against fakes of its ports. Each fake
 * appends what the application asks of it to one shared log, so a test can check both that a step
 * happened and where it fell among the others. MakeApp builds a fresh application and fresh fakes
 * under a temporary root that holds a program folder with a guide circuit and its file list.
 * CanClose writes the settings and the exit state into the user folder, and a later MakeApp and
 * InitInstance read them back, which is how a restart is tested. StartupStatus is shared and
 * outlives each application, so tests reset it before every start.
 */
#include "app/zolvery_app.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "common/standard_messages.h"
#include "platform/message_box_recorder.h"
#include "platform/profile_file.h"
#include "support/shell_folders_under.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Records what the application asks of its windows, in order.
class FakeWindows : public ShellWindows {
 public:
  // The log is held by reference, so the vector must outlive the fake; in the fixture it is
  // declared before the fakes and so is destroyed after them.
  explicit FakeWindows(std::vector<std::string>& log) : log_(log) {}
  // Keeps the requested rectangle so a test can compare it with the frame size worked out from the
  // window metrics.
  void CreateMainWindow(const IntRect& r) override {
    created = r;
    log_.push_back("create");
  }
  void SetupFrameWindow() override { log_.push_back("setup"); }
  // Returns whatever a test last stored, so a test can change the placement before CanClose and
  // then read it back from the settings file.
  WindowPlacement GetFramePlacement() const override { return placement; }
  void SetFramePlacement(const WindowPlacement& p) override {
    placement = p;
    log_.push_back("placement");
  }
  void ShowFrame(int show_cmd) override { log_.push_back("show " + std::to_string(show_cmd)); }
  void SetTitle(const std::string& t) override { title = t; }
  const void* BoxOwner() const override { return this; }
  void LayoutToolBars() override { log_.push_back("layout"); }
  void RestoreWindowPlacement() override { log_.push_back("restore"); }
  void ShowStoredInstruments() override { log_.push_back("instruments"); }
  // Pauses may nest: pause_count counts them, and only the resume that brings it back to zero logs
  // "timer restarted". A resume with no pause outstanding leaves the count at zero.
  void PauseInstruments() override {
    ++pause_count;
    log_.push_back("pause");
  }
  void ResumeInstruments() override {
    if (pause_count > 0 && --pause_count == 0) log_.push_back("timer restarted");
    log_.push_back("resume");
  }
  void KillInstrumentTimers() override { log_.push_back("kill timers"); }
  // With children_agree false, the close must stop before anything is written.
  bool ChildrenCanClose() override {
    log_.push_back("children");
    return children_agree;
  }
  void ApplySettings(const AppSettings& s) override { applied_grid = s.grid_small; }
  bool LoadSymbols(bool) override { return symbols_ok; }
  // The snapshot number goes into the log entry: a first start expects "netlist 0" while the
  // circuit loads and "netlist 1" at the end.
  void BuildNetlist(int snapshot) override {
    log_.push_back("netlist " + std::to_string(snapshot));
  }
  void RestartAnalysis() override {}
  bool CircuitModified() const override { return modified; }
  void SetCircuitModified(bool m) override { modified = m; }
  void ColorsChanged() override { ++colour_changes; }

  IntRect created{};
  WindowPlacement placement{0, 1, {0, 0}, {-1, -1}, {50, 60, 850, 660}};
  std::string title;
  int pause_count = 0;
  bool children_agree = true;
  bool symbols_ok = true;
  bool modified = false;
  int applied_grid = 0;
  int colour_changes = 0;

 private:
  std::vector<std::string>& log_;
};

class FakeFiles : public CircuitFiles {
 public:
  FakeFiles(std::vector<std::string>& log, fs::path settings) : log_(log), settings_(settings) {}
  // Logs only the file's name, plus " interactive" when asked. A missing file gives kNotRead and
  // leaves kind untouched; otherwise kind and the outcome come from the two public fields, so a
  // test can make an existing exit state read as damaged.
  CircuitReadOutcome ReadCircuitFile(const fs::path& file, bool interactive, int& kind) override {
    log_.push_back("read " + file.filename().string() + (interactive ? " interactive" : ""));
    if (!fs::exists(file)) return CircuitReadOutcome::kNotRead;
    kind = read_kind;
    return read_outcome;
  }
  // Notes whether the settings file exists at the moment of the save; CloseOrder deletes that file
  // first, so a true value shows the settings were written before the exit state. The file is
  // written so that the next start finds it.
  CircuitSaveResult SaveCircuit(const fs::path& file, bool interactive) override {
    log_.push_back("save " + file.filename().string() + (interactive ? " interactive" : ""));
    settings_written_before_save = fs::exists(settings_);
    std::ofstream(file) << "state";
    return CircuitSaveResult::kSaved;
  }
  int read_kind = 2745;
  CircuitReadOutcome read_outcome = CircuitReadOutcome::kRead;
  bool settings_written_before_save = false;

 private:
  std::vector<std::string>& log_;
  fs::path settings_;
};

class FakeCompanion : public CompanionLink {
 public:
  explicit FakeCompanion(std::vector<std::string>& log) : log_(log) {}
  // Returning false here is how a test makes the companion library count as missing.
  bool Bind(const fs::path&) override {
    log_.push_back("bind");
    return present;
  }
  void ShowLibraryError(const void*) override { log_.push_back("library error"); }
  // Both number allocations log the requested value and always return 0.
  int AllocScopeNumber(int r) override {
    log_.push_back("scope " + std::to_string(r));
    return 0;
  }
  int AllocAnalyzerNumber(int r) override {
    log_.push_back("analyser " + std::to_string(r));
    return 0;
  }
  bool present = true;

 private:
  std::vector<std::string>& log_;
};

class FakeGenerators : public GeneratorLineTables {
 public:
  // Every index passed is kept in order; a first start expects exactly one reset, of -1.
  void ResetSourceDefs(int index) override { resets.push_back(index); }
  std::vector<int> resets;
};

class FakePrinter : public PrinterSetup {
 public:
  // The orientation lives in a plain field, so a test sees the value the application set from the
  // settings.
  bool Ready() override { return true; }
  int Orientation() const override { return orientation; }
  void SetOrientation(int o) override { orientation = o; }
  int orientation = 1;
};

// Counts the opens of the files of one name in a folder, by whoever opens
// them. Closes are watched too: the system merges an event into an equal one
// just before it, so that opens alone would count as one.
class FileOpens {
 public:
  // Watches the folder rather than the file and filters events by name. IN_NONBLOCK lets Count
  // drain the queue without blocking once it is empty. If inotify_init1 fails, fd_ is negative,
  // Watching reports false, and no watch is added.
  FileOpens(const fs::path& folder, std::string name)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(std::move(name)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE);
  }
  ~FileOpens() {
    if (fd_ >= 0) close(fd_);
  }
  FileOpens(const FileOpens&) = delete;
  FileOpens& operator=(const FileOpens&) = delete;
  bool Watching() const { return fd_ >= 0; }
  // Reads every queued event and adds the opens of name_ to a running total, so repeated calls
  // keep counting. With no events, or no descriptor, read returns -1 at once and the total stands.
  int Count() {
    // The alignment lets each record in the buffer be read through an inotify_event pointer.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (const char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        // Events about the watched folder itself carry no name (len 0) and are skipped. Each
        // record is its header plus len bytes of name, which is how p steps to the next one.
        if ((event->mask & IN_OPEN) && event->len > 0 && name_ == event->name) ++count_;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return count_;
  }

 private:
  int fd_;
  std::string name_;
  int count_ = 0;
};

using FakeShell = testing_support::ShellFoldersUnder;

class ZolveryAppTest : public ::testing::Test {
 protected:
  // The root carries the process id and the test's name so that separate runs do not meet, and
  // remove_all clears anything left over. FileList.tdf names the guide by a relative path; a first
  // start copies it into the user folder, which later tests check.
  void SetUp() override {
    // InitInstance sets StartupStatus, and the value lasts across tests, so every test starts from
    // 0.
    StartupStatus = 0;
    root_ = fs::temp_directory_path() /
            (std::string("zb_app_") + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog" / "data" / "ZvmData" / "Doc");
    std::ofstream(root_ / "prog" / "data" / "ZvmData" / "Doc" / "~IntroZb.zvm") << "guide";
    std::ofstream(root_ / "prog" / "data" / "FileList.tdf") << ".\\ZvmData\\Doc\\~IntroZb.zvm\n";
    user_ = root_ / "appdata" / "Quendrix" / "Zb40";
  }
  void TearDown() override {
    StartupStatus = 0;
    fs::remove_all(root_);
  }

  // Clears the log and replaces every fake. Any application built earlier must already be
  // destroyed, since it points at the fakes replaced here.
  std::unique_ptr<TZolveryApp> MakeApp(std::vector<std::string> args = {"/prog/zolvemberanth"}) {
    log.clear();
    windows = std::make_unique<FakeWindows>(log);
    // FakeFiles gets the user settings path so SaveCircuit can tell whether the settings were
    // written first.
    files = std::make_unique<FakeFiles>(log, user_ / "Zolvery.ini");
    companion = std::make_unique<FakeCompanion>(log);
    AppPorts ports;
    ports.windows = windows.get();
    ports.files = files.get();
    ports.companion = companion.get();
    ports.generators = &generators;
    ports.metrics = &metrics;
    // Null unless a test sets it; PrinterKeepsThePageOrientation covers both cases.
    ports.printer = printer;
    // Only the text before the first '/' is logged, so tests compare a fixed prefix of the
    // argument.
    ports.start_first_run_program = [this](const fs::path&, const std::string& arg) {
      log.push_back("first run program " + arg.substr(0, arg.find('/')));
      return true;
    };
    shell = std::make_unique<FakeShell>(root_);
    return std::make_unique<TZolveryApp>(std::move(args), root_ / "prog", *shell, ports);
  }
  bool Logged(const std::string& what) const {
    return std::find(log.begin(), log.end(), what) != log.end();
  }
  // For an entry that is absent this gives log.size(). For example, with log {"children",
  // "pause"}, Position("pause") is 1 and Position("x") is 2.
  std::ptrdiff_t Position(const std::string& what) const {
    return std::find(log.begin(), log.end(), what) - log.begin();
  }

 public:
  fs::path root_;
  fs::path user_;
  std::vector<std::string> log;
  std::unique_ptr<FakeWindows> windows;
  std::unique_ptr<FakeFiles> files;
  std::unique_ptr<FakeCompanion> companion;
  std::unique_ptr<FakeShell> shell;
  FakeGenerators generators;
  FakePrinter* printer = nullptr;
  FixedWindowMetrics metrics{1300, 1040};
};

TEST_F(ZolveryAppTest, NormalFirstStartLoadsTheGuideAndFinishes) {
  platform::MessageBoxRecorder boxes;
  auto app = MakeApp();
  EXPECT_EQ(app->Name(), "Zolvem  Beranth");
  EXPECT_EQ(app->signal_file_folder, std::filesystem::path("WaveData"));
  app->InitInstance();
  // With the 1300 by 1040 metrics, the frame checked next works out as 1300/13 = 100 and 1040/12 =
  // 86 (truncated), 1300 - 185 = 1115 wide and 1040 - 208 = 832 high.
  EXPECT_EQ(StartupStatus, kStartupFinished);
  // Frame: x = cx/13, y = cy/12, width cx - cx/7, height cy - cy/5.
  EXPECT_EQ(windows->created, (IntRect{100, 86, 100 + 1115, 86 + 832}));
  EXPECT_EQ(generators.resets, std::vector<int>{-1});
  // The log is narrowed to these entries, so other calls may fall between them, but these must
  // appear in exactly this order. The guide is read and netlist 0 built inside a pause and resume;
  // netlist 1 comes last, after the stored instruments are shown.
  const std::vector<std::string> expected_order = {
      "create", "scope 30004",       "analyser 30004", "bind",     "setup",
      "pause",  "read ~IntroZb.zvm", "netlist 0",      "resume",   "layout",
      "show 1", "restore",           "instruments",    "netlist 1"};
  std::vector<std::string> seen;
  for (const auto& e : log) {
    if (std::find(expected_order.begin(), expected_order.end(), e) != expected_order.end()) {
      seen.push_back(e);
    }
  }
  EXPECT_EQ(seen, expected_order);
  // The copy of the first run happened, and the outside program was started.
  EXPECT_TRUE(fs::exists(user_ / "ZvmData" / "Doc" / "~IntroZb.zvm"));
  EXPECT_TRUE(Logged("first run program Zolvemberanth 4.0QVE"));
  EXPECT_EQ(windows->title, "Zolvemberanth  Version4.0");
  // The palette came from the default colour file, which is missing here.
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].caption, "ﾌｧｲﾙ読み込み ｴﾗｰ情報");
  EXPECT_NE(
      boxes.boxes()[0].text.find("GryColor.REF のﾌｧｲﾙが開けません！\nﾃﾞｨﾌｫﾙﾄの配色になります。"),
      std::string::npos);
  // With the colour file missing, start-up falls back to the built-in colour code.
  EXPECT_EQ(app->Settings().color_code, kColorCodeBuiltIn);
}

TEST_F(ZolveryAppTest, StartupStatusDecides) {
  struct Case {
    const char* name;
    std::function<void(ZolveryAppTest&)> arrange;
    int status;
    const char* message;
    const char* logged;
  };
  // arrange runs after MakeApp, because MakeApp creates the fakes it changes. message and logged
  // are optional checks, skipped when null.
  const Case cases[] = {
      {"library missing", [](ZolveryAppTest& t) { t.companion->present = false; },
       kStartupNoLibrary, nullptr, "library error"},
      {"symbols unreadable", [](ZolveryAppTest& t) { t.windows->symbols_ok = false; },
       kStartupNoSymbols, "Zolvemberanthは､実行できません。", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartupStatus = 0;
    platform::MessageBoxRecorder boxes;
    auto app = MakeApp();
    c.arrange(*this);
    const int quits = QuitRequestCount();
    app->InitInstance();
    EXPECT_EQ(StartupStatus, c.status);
    // Both failures ask the program to quit at least once, and neither shows the frame nor builds
    // the final netlist.
    EXPECT_GE(QuitRequestCount(), quits + 1);
    EXPECT_FALSE(Logged("show 1"));
    EXPECT_FALSE(Logged("netlist 1"));
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
    if (c.message) {
      bool found = false;
      for (const auto& b : boxes.boxes()) found |= b.text == c.message;
      EXPECT_TRUE(found);
    }
    // A failed start copies nothing.
    EXPECT_FALSE(Logged("first run program Zolvemberanth 4.0QVE"));
    // Removing the user folder makes the next case a first start again.
    fs::remove_all(user_);
  }
}

TEST_F(ZolveryAppTest, TimerRefusedAndMemoryFailureEndTheProgram) {
  auto app = MakeApp();
  {
    platform::MessageBoxRecorder boxes;
    StartupStatus = kStartupNoTimer;
    const int quits = QuitRequestCount();
    // DecideStartup alone acts on a status set by hand, without InitInstance.
    app->DecideStartup();
    EXPECT_EQ(QuitRequestCount(), quits + 1);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              "計測機器用タイマを作成できません\nZolvemberanthは､実行できません。");
    EXPECT_EQ(boxes.boxes()[0].caption, "Zolvemberanthの警告");
    EXPECT_EQ(boxes.boxes()[0].flags & platform::kMbIconMask, platform::kMbIconHand);
  }
  {
    platform::MessageBoxRecorder boxes;
    StartupStatus = 0;
    // The memory routine shows its own box and sets the status to 100; DecideStartup then quits
    // without adding a second box.
    ShowOutOfMemoryAndQuit(windows.get(), "CC-10");
    EXPECT_EQ(StartupStatus, 100);
    const int quits = QuitRequestCount();
    app->DecideStartup();
    EXPECT_EQ(QuitRequestCount(), quits + 1);
    EXPECT_EQ(boxes.boxes().size(), 1u);  // only the memory box
    EXPECT_FALSE(Logged("show 1"));
  }
}

TEST_F(ZolveryAppTest, SecondStartReadsTheExitStateAndCopiesNothing) {
  {
    auto app = MakeApp();
    app->InitInstance();
    // Changed before CanClose so the close writes them: Window.Left becomes 70 and the next start
    // shows with 3.
    windows->placement.normal = {70, 80, 970, 780};
    windows->placement.show_cmd = 3;
    ASSERT_TRUE(app->CanClose());
  }
  EXPECT_TRUE(fs::exists(user_ / "_zbstart.stt"));
  EXPECT_EQ(platform::ReadProfileString(user_ / "Zolvery.ini", "Zolvem Beranth", "Window.Left", ""),
            "70");
  // Removing the copied guide shows that a second start does not copy it again.
  fs::remove(user_ / "ZvmData" / "Doc" / "~IntroZb.zvm");
  StartupStatus = 0;
  auto app = MakeApp();
  app->InitInstance();
  EXPECT_TRUE(Logged("read _zbstart.stt"));
  EXPECT_FALSE(Logged("read ~IntroZb.zvm"));
  EXPECT_TRUE(Logged("show 3"));
  EXPECT_FALSE(fs::exists(user_ / "ZvmData" / "Doc" / "~IntroZb.zvm"));
  EXPECT_FALSE(Logged("first run program Zolvemberanth 4.0QVE"));
}

// The first run copies the colour files into the user folder; the palette
// is read from there, so the user's edited "UsrColor.REF" takes effect. A
// colour file missing there still comes from the shipped copy.
TEST_F(ZolveryAppTest, ColourFilesAreReadWhereTheFirstRunCopiesThem) {
  // The shipped file and the user's copy give entry 5 different colours, and the settings select
  // code 5, so the palette shows which file was read.
  std::ofstream(root_ / "prog" / "data" / "UsrColor.REF") << "shipped\n5 10 20 30\n";
  fs::create_directories(user_);
  platform::WriteProfileString(user_ / "Zolvery.ini", "Color Select", "FileNameCode", "5");
  struct Case {
    const char* name;
    bool user_copy;
    PaletteEntry expected;
  } const cases[] = {
      {"the user's copy", true, {200, 100, 50, 0}},
      {"no copy: the shipped file", false, {10, 20, 30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // fs::remove returns false rather than failing when the file is absent, so each case starts
    // without a user copy.
    fs::remove(user_ / "UsrColor.REF");
    if (c.user_copy) std::ofstream(user_ / "UsrColor.REF") << "edited\n5 200 100 50\n";
    platform::MessageBoxRecorder boxes;
    StartupStatus = 0;
    auto app = MakeApp();
    app->InitInstance();
    EXPECT_EQ(app->Settings().color_code, 5);
    EXPECT_EQ(app->Palette()[5], c.expected);
  }
}

// No exit-state file exists, so FakeFiles answers kNotRead and the placement comes from the four
// stored window keys instead.
TEST_F(ZolveryAppTest, UnreadableStartFileTakesTheStoredPlacement) {
  fs::create_directories(user_);
  platform::WriteProfileString(user_ / "Zolvery.ini", "Zolvem Beranth", "Window.Left", "11");
  platform::WriteProfileString(user_ / "Zolvery.ini", "Zolvem Beranth", "Window.Top", "12");
  platform::WriteProfileString(user_ / "Zolvery.ini", "Zolvem Beranth", "Window.Right", "811");
  platform::WriteProfileString(user_ / "Zolvery.ini", "Zolvem Beranth", "Window.Bottom", "612");
  platform::WriteProfileString(user_ / "Zolvery.ini", "Start Zolvemberanth", "IsNewFile", "0");
  auto app = MakeApp();
  windows->modified = true;
  app->InitInstance();
  EXPECT_TRUE(Logged("read _zbstart.stt"));
  EXPECT_EQ(windows->placement.normal, (IntRect{11, 12, 811, 612}));
  // Although the settings say IsNewFile 0, the unread start file leaves the circuit untitled and
  // clears the modified flag.
  EXPECT_EQ(app->is_new_file, 1);
  EXPECT_FALSE(windows->modified);
}

// The settings file keeps the current circuit's name for the next start as
// a line of at most 259 bytes. A name it could not give back whole (a line
// feed in it, or too long) is not kept: the circuit comes back untitled, so
// that Save asks for a name instead of writing another file.
TEST_F(ZolveryAppTest, ACircuitNameTheSettingsCannotHoldComesBackUntitled) {
  const fs::path folder = root_ / "circuits";
  const struct {
    std::string name;
    bool kept;
  } cases[] = {
      {"plain.zvm", true},
      {"a\rb.zvm", true},
      {"a\nb.zvm", false},
      {std::string(250, 'n') + ".zvm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      StartupStatus = 0;
      auto app = MakeApp();
      app->InitInstance();
      app->SetCurrentPath((folder / c.name).string());
      app->is_new_file = 0;
      ASSERT_TRUE(app->CanClose());
    }
    StartupStatus = 0;
    auto app = MakeApp();
    app->InitInstance();
    EXPECT_EQ(app->is_new_file, c.kept ? 0 : 1);
    if (c.kept) {
      EXPECT_EQ(app->circuit_folder / app->current_file_name, folder / c.name);
    } else {
      // The untitled name must not be the dropped name, which begins with 'a' or 'n' in these
      // cases.
      EXPECT_NE(app->current_file_name.substr(0, 1), "a");
      EXPECT_NE(app->current_file_name.substr(0, 1), "n");
    }
    ASSERT_TRUE(app->CanClose());
  }
}

// What a damaged exit state kept is not the named file's circuit: Save
// then asks for a name.
TEST_F(ZolveryAppTest, ADamagedExitStateIsNotSavedUnderTheFilesName) {
  fs::create_directories(user_);
  std::ofstream(user_ / "_zbstart.stt") << "cut";
  platform::WriteProfileString(user_ / "Zolvery.ini", "Start Zolvemberanth", "IsNewFile", "0");
  // The same settings and exit-state file are read twice; only the kDamaged outcome may mark the
  // circuit untitled.
  for (const auto outcome : {CircuitReadOutcome::kRead, CircuitReadOutcome::kDamaged}) {
    StartupStatus = 0;
    auto app = MakeApp();
    files->read_outcome = outcome;
    app->InitInstance();
    EXPECT_EQ(app->is_new_file, outcome == CircuitReadOutcome::kDamaged ? 1 : 0);
  }
}

TEST_F(ZolveryAppTest, WithoutSaveStateNoCircuitIsLoadedAndTheCopyRunsOnce) {
  fs::create_directories(user_);
  // With WinSaveFlag 0, no circuit and no placement are restored, and closing leaves the grid
  // settings unwritten.
  platform::WriteProfileString(user_ / "Zolvery.ini", "Save Flag", "WinSaveFlag", "0");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    StartupStatus = 0;
    auto app = MakeApp();
    app->InitInstance();
    EXPECT_FALSE(Logged("read ~IntroZb.zvm"));
    EXPECT_FALSE(Logged("read _zbstart.stt"));
    EXPECT_FALSE(Logged("placement"));  // the frame keeps its start rectangle
    // The first-run program starts only on the first of the two starts.
    EXPECT_EQ(Logged("first run program Zolvemberanth 4.0QVE"), run == 0);
    ASSERT_TRUE(app->CanClose());
    EXPECT_EQ(platform::ReadProfileString(user_ / "Zolvery.ini", "Grid Select", "Small", "none"),
              "none");
  }
}

TEST_F(ZolveryAppTest, CloseOrder) {
  struct Case {
    const char* name;
    int win_save_flag;
    bool modified;
    int answer;
    bool closes;
    bool asked;
  };
  const Case cases[] = {
      {"state saved at exit: no question", 1, true, 0, true, false},
      {"unchanged circuit: no question", 0, false, 0, true, false},
      {"changed, No", 0, true, platform::kIdNo, true, true},
      {"changed, Cancel", 0, true, platform::kIdCancel, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(user_);
    fs::create_directories(user_);
    platform::WriteProfileString(user_ / "Zolvery.ini", "Save Flag", "WinSaveFlag",
                                 std::to_string(c.win_save_flag));
    StartupStatus = 0;
    auto app = MakeApp();
    app->InitInstance();
    // The settings written during start-up are deleted, so settings_written_before_save can only
    // be true if the close wrote them again before saving.
    fs::remove(user_ / "Zolvery.ini");
    windows->modified = c.modified;
    log.clear();
    platform::MessageBoxRecorder boxes;
    // An answer is scripted only for the cases that expect a question.
    if (c.answer) boxes.Answer(c.answer);
    EXPECT_EQ(app->CanClose(), c.closes);
    EXPECT_EQ(boxes.boxes().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(boxes.boxes()[0].text, "この回路図を保存しますか？");
      EXPECT_EQ(boxes.boxes()[0].caption, "回路は変更されています");
    }
    // Settings first, then the exit state, whatever the answer.
    EXPECT_TRUE(files->settings_written_before_save);
    EXPECT_LT(Position("children"), Position("pause"));
    EXPECT_LT(Position("pause"), Position("save _zbstart.stt"));
    EXPECT_TRUE(fs::exists(user_ / "_zbstart.stt"));
    // Timers are killed only on a close that goes through; a cancelled close must resume, leaving
    // no pause outstanding.
    EXPECT_EQ(Logged("kill timers"), c.closes);
    if (!c.closes) {
      EXPECT_TRUE(Logged("timer restarted"));
      EXPECT_EQ(windows->pause_count, 0);
    }
  }
}

TEST_F(ZolveryAppTest, RefusingChildStopsTheCloseBeforeAnythingIsWritten) {
  auto app = MakeApp();
  app->InitInstance();
  fs::remove(user_ / "Zolvery.ini");
  log.clear();
  windows->children_agree = false;
  EXPECT_FALSE(app->CanClose());
  // The settings file deleted above must not come back: a refusing child stops the close before
  // anything is written.
  EXPECT_FALSE(fs::exists(user_ / "Zolvery.ini"));
  EXPECT_FALSE(Logged("save _zbstart.stt"));
}

TEST_F(ZolveryAppTest, PageHistorySurvivesARestart) {
  {
    auto app = MakeApp();
    app->InitInstance();
    app->PageHistory().Push("first.zvm");
    // Pages the file could not give back whole are not kept: a line ends at
    // a line feed, a carriage return before it goes with the line end, and
    // a line is cut at its limit. A carriage return inside a name stays.
    app->PageHistory().Push("a\nb.zvm");
    // A trailing carriage return would be read back as part of the line end, and a line longer
    // than kPageHistoryLineMax would be cut, so both pages are dropped.
    app->PageHistory().Push("c.zvm\r");
    app->PageHistory().Push(std::string(kPageHistoryLineMax + 1, 'p'));
    app->PageHistory().Push("d\r.zvm");
    app->PageHistory().Push("second.zvm");
    ASSERT_TRUE(app->CanClose());
  }
  const fs::path history = user_ / "VeZid" / "ZbRet.sys";
  std::ifstream in(history, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The history is written newest first, one page per line ending in a line feed, holding only the
  // three pages that survive.
  EXPECT_EQ(text.str(), "second.zvm\nd\r.zvm\nfirst.zvm\n");
  StartupStatus = 0;
  {
    auto app = MakeApp();
    app->InitInstance();
    ASSERT_EQ(app->PageHistory().Count(), 3);
    EXPECT_EQ(app->PageHistory().Pop(), "second.zvm");
    EXPECT_EQ(app->PageHistory().Pop(), "d\r.zvm");
    EXPECT_EQ(app->PageHistory().Pop(), "first.zvm");
  }
  // A last line without its line end keeps all its characters.
  std::ofstream(history, std::ios::binary) << "second.zvm\r\nfirst.zvm";
  StartupStatus = 0;
  auto app = MakeApp();
  app->InitInstance();
  // The "\r\n" ending is taken off the first line, and the last line has no ending to take off.
  ASSERT_EQ(app->PageHistory().Count(), 2);
  EXPECT_EQ(app->PageHistory().Pop(), "second.zvm");
  EXPECT_EQ(app->PageHistory().Pop(), "first.zvm");
}

// Start-up takes every key it needs from one reading of each settings
// file, not one reading per key.
TEST_F(ZolveryAppTest, StartupReadsEachSettingsFileOnce) {
  // A program-side settings file is created so that both folders have one to open. The first start
  // and close create the user-side one before any watch begins.
  std::ofstream(root_ / "prog" / "data" / "Zolvery.ini") << "[Path]\r\nAction=0\r\n";
  {
    auto app = MakeApp();
    app->InitInstance();
    ASSERT_TRUE(app->CanClose());
  }
  ASSERT_TRUE(fs::exists(user_ / "Zolvery.ini"));
  StartupStatus = 0;
  FileOpens program_opens(root_ / "prog" / "data", "Zolvery.ini");
  FileOpens user_opens(user_, "Zolvery.ini");
  ASSERT_TRUE(program_opens.Watching() && user_opens.Watching());
  auto app = MakeApp();
  app->InitInstance();
  ASSERT_EQ(StartupStatus, kStartupFinished);
  // Exactly one open of each settings file during the second start.
  EXPECT_EQ(program_opens.Count(), 1);
  EXPECT_EQ(user_opens.Count(), 1);
}

TEST_F(ZolveryAppTest, PrinterKeepsThePageOrientation) {
  fs::create_directories(user_);
  platform::WriteProfileString(user_ / "Zolvery.ini", "Print Set", "Orientation", "2");
  FakePrinter fake;
  printer = &fake;
  {
    auto app = MakeApp();
    app->InitInstance();
    // The stored orientation of 2 is handed to the printer at start-up and written back at close.
    EXPECT_EQ(fake.orientation, 2);
    ASSERT_TRUE(app->CanClose());
    EXPECT_EQ(platform::ReadProfileString(user_ / "Zolvery.ini", "Print Set", "Orientation", ""),
              "2");
  }
  // Without a printer there is no orientation to keep.
  printer = nullptr;
  StartupStatus = 0;
  auto app = MakeApp();
  app->InitInstance();
  ASSERT_TRUE(app->CanClose());
  // Without a printer, the stored 2 is replaced by 1 at close.
  EXPECT_EQ(platform::ReadProfileString(user_ / "Zolvery.ini", "Print Set", "Orientation", ""),
            "1");
}

TEST_F(ZolveryAppTest, CommandLineFileWaitsForTheFirstTick) {
  auto app = MakeApp({"/prog/zolvemberanth", "/tmp/x.zvm"});
  app->InitInstance();
  // A file named on the command line is not opened during InitInstance; it stays pending.
  EXPECT_EQ(app->pending_open_action, kPendingOpenWaiting);
}

TEST_F(ZolveryAppTest, TitleAndCurrentPath) {
  auto app = MakeApp();
  app->SetCurrentPath("/data/circuits/amp.zvm");
  EXPECT_EQ(app->circuit_folder, fs::path("/data/circuits"));
  EXPECT_EQ(app->current_file_name, "amp.zvm");
  app->UpdateTitle("/data/circuits/amp.zvm");
  EXPECT_EQ(windows->title, "Zolvemberanth  Version4.0  < amp.zvm >");
  // A wildcard name and a guide page both give the bare title without a file name.
  app->UpdateTitle("/data/*.zvm");
  EXPECT_EQ(windows->title, "Zolvemberanth  Version4.0");
  app->file_kind_word = kFileKindGuidePage;
  app->UpdateTitle("/data/guide.zvm");
  EXPECT_EQ(windows->title, "Zolvemberanth  Version4.0");
  // An empty path resets the folder to ZvmData under the shell's documents folder and the name to
  // "*.zvm".
  app->SetCurrentPath("");
  EXPECT_EQ(app->circuit_folder, root_ / "docs" / "Quendrix" / "Zb40" / "ZvmData");
  EXPECT_EQ(app->current_file_name, "*.zvm");
}

}  // namespace
}  // namespace zb
