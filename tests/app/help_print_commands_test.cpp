// Help, guide, load options and the printing entry points of the
// application, with the windows, files and printer stood in for.
#include <gtest/gtest.h>

#include <fstream>

#include "app/command_ids.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "platform/message_box_recorder.h"
#include "platform/open_document.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Stands in for the shell windows. Most calls do nothing. Pauses and resumes move one counter up
// and down, so zero after a command means each pause was matched by a resume. Colour changes,
// instrument activity and the grey bitmap are recorded for the tests to read.
class Windows : public ShellWindows {
 public:
  void CreateMainWindow(const IntRect&) override {}
  void SetupFrameWindow() override {}
  WindowPlacement GetFramePlacement() const override { return {}; }
  void SetFramePlacement(const WindowPlacement&) override {}
  void ShowFrame(int) override {}
  void SetTitle(const std::string&) override {}
  const void* BoxOwner() const override { return this; }
  void PauseInstruments() override { ++pauses; }
  void ResumeInstruments() override { --pauses; }
  void KillInstrumentTimers() override {}
  bool ChildrenCanClose() override { return true; }
  void ApplySettings(const AppSettings&) override {}
  bool LoadSymbols(bool) override { return true; }
  void BuildNetlist(int) override {}
  void RestartAnalysis() override {}
  bool CircuitModified() const override { return false; }
  void SetCircuitModified(bool) override {}
  void ColorsChanged() override { ++colour_changes; }
  void SetInstrumentsActive(bool active) override { instruments_active = active; }
  void SetBitmapGrey(bool grey) override { bitmap_grey = grey; }

  int pauses = 0;
  int colour_changes = 0;
  bool instruments_active = true;
  bool bitmap_grey = false;
};

class Files : public CircuitFiles {
 public:
  // Records each path the application asks to read. A path with no file on disk reports not read
  // and leaves kind untouched. An existing one reports read as a guide page, so a test picks the
  // outcome by writing the file or not.
  CircuitReadOutcome ReadCircuitFile(const fs::path& file, bool, int& kind) override {
    reads.push_back(file);
    if (!fs::exists(file)) return CircuitReadOutcome::kNotRead;
    kind = kFileKindGuidePage;
    return CircuitReadOutcome::kRead;
  }
  // Every options set is kept, so a test can read the options the reader was given at the latest
  // read.
  void SetReadOptions(const CircuitReadOptions& o) override { options.push_back(o); }
  // Writes a real file, so tests can check whether the held circuit file exists afterwards.
  CircuitSaveResult SaveCircuit(const fs::path& file, bool) override {
    std::ofstream(file) << "circuit in use";
    return CircuitSaveResult::kSaved;
  }
  std::vector<fs::path> reads;
  std::vector<CircuitReadOptions> options;
};

class Shell : public ShellFolders {
 public:
  explicit Shell(fs::path root) : root_(std::move(root)) {}
  fs::path Folder(int number) const override {
    // Only folder number 26 maps under the test root; every other number gives an empty path.
    return number == 26 ? root_ / "appdata" : fs::path();
  }

 private:
  fs::path root_;
};

// A printer whose print records the palette it was printed with.
class Printer : public PrinterSetup {
 public:
  // Holds a reference to the fixture's pointer rather than the pointer's value. The printer is
  // built while that pointer is still null, and SetUp fills it in after creating the application.
  explicit Printer(const TZolveryApp*& app) : app_(app) {}
  bool Ready() override { return ready; }
  bool Failed() const override { return !ready; }
  int Orientation() const override { return 1; }
  void SetOrientation(int) override {}
  void RenewIfDefaultChanged() override { ++renewals; }
  bool Print(const std::string& title) override {
    titles.push_back(title);
    // Copies the palette and printing count at the moment of printing, so a test can compare them
    // with the values left once the command returns.
    printed_palette = app_->Palette();
    printing_count = app_->printing_count;
    return true;
  }
  void RunPreview() override { ++previews; }
  bool ready = true;
  int renewals = 0, previews = 0, printing_count = 0;
  std::vector<std::string> titles;
  PaletteTable printed_palette{};

 private:
  const TZolveryApp*& app_;
};

class HelpPrintCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder named after it, removed first so leftovers from an earlier run
    // cannot change the result.
    root_ = fs::temp_directory_path() /
            (std::string("zb_help_print_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog" / "data");
    shell_ = std::make_unique<Shell>(root_);
    AppPorts ports;
    ports.windows = &windows;
    ports.files = &files;
    ports.printer = &printer;
    ports.metrics = &metrics_;
    app = std::make_unique<TZolveryApp>(std::vector<std::string>{"zolvemberanth"}, root_ / "prog",
                                        *shell_, ports);
    app_view_ = app.get();
    fs::create_directories(app->Folders().user);
    // Documents are recorded instead of opened; TearDown puts the previous launcher back.
    previous_launcher_ = platform::SetDocumentLauncher([this](const platform::DocumentTarget& t) {
      opened.push_back(t.target);
      return true;
    });
  }
  void TearDown() override {
    platform::SetDocumentLauncher(previous_launcher_);
    // A test sets this flag, and it is reset here so later tests start with no dialog open.
    DialogOpenFlag = 0;
    fs::remove_all(root_);
  }
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  FixedWindowMetrics metrics_{1300, 1040};
  fs::path root_;
  std::unique_ptr<Shell> shell_;
  Windows windows;
  Files files;
  // Must be declared before printer, which binds to it during construction.
  const TZolveryApp* app_view_ = nullptr;
  Printer printer{app_view_};
  std::unique_ptr<TZolveryApp> app;
  std::vector<std::string> opened;
  platform::DocumentLauncher previous_launcher_;
  platform::MessageBoxRecorder boxes;
};

TEST_F(HelpPrintCommandsTest, HelpOpensTheShippedDocumentOrSaysItCannotBeRead) {
  // With no help file yet, nothing is opened and one read-error box is shown; once the file exists
  // it is opened and the box count stays at one.
  app->EvCommand(kCmHelp);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].caption, kFileReadErrorCaption);

  Write(app->HelpFile(), "<html></html>");
  app->EvCommand(kCmHelp);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(fs::path(opened[0]), app->HelpFile());
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(HelpPrintCommandsTest, GuideOpensWithItsFlagsAndEmptiesThePageHistory) {
  Write(app->Folders().ProgramIntroCircuit(), "guide");
  app->PageHistory().Push("page1.zvm");
  // The history pushed before the command must be empty afterwards, and both guide flags are back
  // to zero once the read is done.
  app->EvCommand(kCmGuide);
  ASSERT_FALSE(files.reads.empty());
  EXPECT_EQ(files.reads.back(), app->Folders().ProgramIntroCircuit());
  ASSERT_FALSE(files.options.empty());
  EXPECT_TRUE(files.options.back().guide_open);
  EXPECT_TRUE(files.options.back().guide_load);
  EXPECT_TRUE(app->PageHistory().Pop().empty());
  EXPECT_TRUE(fs::exists(app->HeldCircuitFile()));
  EXPECT_EQ(app->guide_open_flag, 0);
  EXPECT_EQ(app->guide_load_flag, 0);
}

TEST_F(HelpPrintCommandsTest, GuideThatCannotBeReadDropsTheHeldFileItWrote) {
  // No guide file exists here, so the read fails and the held file written for it is removed
  // again.
  app->EvCommand(kCmGuide);
  EXPECT_FALSE(fs::exists(app->HeldCircuitFile()));
  EXPECT_EQ(app->guide_open_flag, 0);
  // On a guide page the held file is the user's earlier circuit: it stays.
  app->file_kind_word = kFileKindGuidePage;
  Write(app->HeldCircuitFile(), "user's circuit");
  app->EvCommand(kCmGuide);
  EXPECT_TRUE(fs::exists(app->HeldCircuitFile()));
}

TEST_F(HelpPrintCommandsTest, OptionsToggleWithTheirCheckMarks) {
  // Each option starts enabled and checked; one command clears the check mark.
  for (const int command : {kCmLoadInstruments, kCmLoadWindowState, kCmLoadBarState}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(app->EvCommandEnable(command), (CommandState{true, true}));
    app->EvCommand(command);
    EXPECT_EQ(app->EvCommandEnable(command), (CommandState{true, false}));
  }
  // The reader takes the options at the next read.
  app->OpenCircuit(root_ / "any.zvm", true);
  ASSERT_FALSE(files.options.empty());
  EXPECT_FALSE(files.options.back().load_inst);
  EXPECT_FALSE(files.options.back().load_win);
  EXPECT_FALSE(files.options.back().load_cnt_bar);

  EXPECT_EQ(app->EvCommandEnable(kCmMonoBitmap), (CommandState{true, false}));
  app->EvCommand(kCmMonoBitmap);
  EXPECT_TRUE(windows.bitmap_grey);
  EXPECT_EQ(app->EvCommandEnable(kCmMonoBitmap), (CommandState{true, true}));
}

TEST_F(HelpPrintCommandsTest, BlackAndWhitePrintingRestoresTheChosenColours) {
  // The chosen colour file is gone since it was loaded: restoring from it
  // would leave the print colours in place.
  Write(app->Folders().user / "PrnColor.REF", "print\n3 1 2 3\n");
  const PaletteTable chosen = app->Palette();
  app->print_monochrome = 1;
  app->EvCommand(kCmPrint);
  ASSERT_EQ(printer.titles.size(), 1u);
  // A new file prints under this placeholder title.
  EXPECT_EQ(printer.titles[0], "-----.zvm");
  EXPECT_EQ(printer.printed_palette[3], (PaletteEntry{1, 2, 3, 0}));
  // The count is 1 while printing and 0 afterwards. The chosen palette is back in place, and the
  // printer was checked for a changed default exactly once.
  EXPECT_EQ(printer.printing_count, 1);
  EXPECT_EQ(app->Palette(), chosen);
  EXPECT_EQ(app->printing_count, 0);
  EXPECT_EQ(windows.pauses, 0);
  EXPECT_EQ(printer.renewals, 1);

  // Colour printing of a named file uses its name as the title and prints with the chosen palette
  // unchanged.
  app->print_monochrome = 0;
  app->is_new_file = 0;
  app->current_file_name = "amp.zvm";
  app->EvCommand(kCmPrint);
  EXPECT_EQ(printer.titles.back(), "amp.zvm");
  EXPECT_EQ(printer.printed_palette, chosen);
}

TEST_F(HelpPrintCommandsTest, PrintCommandsNeedAPrinterAndThePreviewNoDialog) {
  EXPECT_TRUE(app->EvCommandEnable(kCmPrint)->enabled);
  EXPECT_TRUE(app->EvCommandEnable(kCmPreview)->enabled);
  // While a dialog is open, the preview is disabled and its command does nothing.
  DialogOpenFlag = 1;
  EXPECT_FALSE(app->EvCommandEnable(kCmPreview)->enabled);
  app->EvCommand(kCmPreview);
  EXPECT_EQ(printer.previews, 0);
  DialogOpenFlag = 0;
  app->EvCommand(kCmPreview);
  EXPECT_EQ(printer.previews, 1);
  EXPECT_TRUE(windows.instruments_active);
  EXPECT_EQ(windows.pauses, 0);
  // A printer that is not ready disables printing, print setup and preview alike.
  printer.ready = false;
  for (const int command : {kCmPrint, kCmPrintSetup, kCmPreview}) {
    EXPECT_FALSE(app->EvCommandEnable(command)->enabled);
  }
}

}  // namespace
}  // namespace zb
