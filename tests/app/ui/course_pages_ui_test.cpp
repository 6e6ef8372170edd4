// The sample course's first page handled as an author handles it, with the
// program's File commands, guide and page buttons on the real frame: saved
// into other folders, held by the guide and brought back, and kept through
// an exit, it still shows its picture and its Next button still opens the
// second page; a page button whose page is missing says so. Pictures of the
// frame go under the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/circuit_save.h"
#include "app/command_ids.h"
#include "app/companion_binding.h"
#include "app/companion_circuit_files.h"
#include "app/shell_instrument_numbers.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/page_navigation.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/edit_text.h"
#include "courseware/ui/input_text.h"
#include "model/part_kind.h"
#include "model/part_registration.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "platform/paths.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/guide_fixture.h"
#include "schematic/ui/stand_in_instruments.h"
#include "support/shell_folders_under.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

const fs::path kCourse = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "Course";

using Shell = testing_support::ShellFoldersUnder;

using testing_support::FileText;

// The program's objects as its start-up connects them, the courseware's
// sheet objects and page buttons included, without the settings file and
// the first run; the sample course copied into a folder of its own.
class CoursePagesUiTest : public ::testing::Test {
 protected:
  static fs::path TestRoot() {
    return fs::temp_directory_path() /
           ("zb_course_ui_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void SetUp() override {
    StartupStatus = 0;
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog" / "data");
    fs::create_directories(course_);
    for (const char* name : {"page1.zvm", "page2.zvm", "course.bmp"}) {
      fs::copy_file(kCourse / name, course_ / name);
    }
    Start();
    fs::create_directories(app_->Folders().user);
  }
  void TearDown() override {
    Stop();
    fs::remove_all(root_);
  }

  void Start() {
    window_ = new TCircuitWin;
    window_->SetSourceLines(&lines_);
    frame_ = std::make_unique<TCirDecFrame>(window_, metrics_);
    reader_host_ = std::make_unique<FrameReaderHost>(*window_, *frame_, metrics_);
    CoursewareContext context;
    context.base_folder = [this] {
      return app_ ? platform::NativeToStored(app_->circuit_folder.string()) : std::string();
    };
    context.state_circuit_folder = [this](std::string_view file) {
      return app_ ? platform::NativeToStored(
                        app_->StateFileCircuitFolder(std::string(file)).string())
                  : std::string();
    };
    sheet_ = std::make_unique<CoursewareSheet>(*window_, std::move(context));
    sheet_->Install();
    reader_ = std::make_unique<CircuitFileReader>(window_->Model(), records_, state_, *reader_host_,
                                                  *sheet_);
    ASSERT_TRUE(binding_.Bind(ZB_PROGRAM_DIR));
    files_ = std::make_unique<CompanionCircuitFiles>(
        binding_, *frame_, [this] { return &window_->Model(); }, reader_.get(), &state_, &lines_);
    files_->SetRecordFiller([this](CircuitSaveRecord& record) {
      sheet_->FillSave(record.Tables(), &record.LeftOutPaths());
    });
    AppPorts ports;
    ports.windows = frame_.get();
    ports.files = files_.get();
    ports.metrics = &metrics_;
    app_ = std::make_unique<TZolveryApp>(std::vector<std::string>{"zolvemberanth"}, root_ / "prog",
                                         shell_, ports);
    files_->SetUntitledFlag(&app_->is_new_file);
    reader_host_->SetResetCircuit([this] { app_->ResetCircuit(); });
    window_->Pages().SetNavigation(PageNavigation(*app_, *frame_));
    window_->SetInstrumentFactory(test::StandInFactory());
    window_->SetInstrumentNumbers(&numbers_);
    window_->SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    window_->SetPalette(test::ShellPalette("GryColor.REF"));
    window_->SetFileState(&state_);
    PartsLibraryFolders library;
    library.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    library.shipped = ZB_SOURCE_DATA_DIR;
    window_->SetPartsLibraryFolders(library);
    window_->ReadDialogLayouts();
    window_->ReadParamTables();
    frame_->SetApp(app_.get());
    app_->Bars().LargeButtons = 0;
    app_->Bars().BuildToolBars();
    frame_->CreateMainWindow({0, 0, 1000, 800});
    frame_->SetupFrameWindow();
    ASSERT_TRUE(window_->LoadSymbols(false));
    frame_->show();
    app_->UpdateTitle("");
  }
  void Stop() {
    sheet_.reset();  // its objects go while their window stands
    frame_.reset();
    app_.reset();
    files_.reset();
    reader_.reset();
    reader_host_.reset();
  }
  // The program ends and starts again on the same folders.
  void Restart() {
    Stop();
    records_ = {};
    state_ = {};
    lines_ = {};
    Start();
    app_->ReadSettings();
    boxes_.Clear();  // the colour files a first run would have copied
  }
  // File > Exit in the running event loop; true when the program ended.
  bool Exit() {
    QTimer still_running;
    still_running.setSingleShot(true);
    QObject::connect(&still_running, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    QTimer::singleShot(0, frame_.get(), [this, &still_running] {
      frame_->EvCommand(kCmExit);
      still_running.start(100);
    });
    return QCoreApplication::exec() == 0;
  }

  void Open(const fs::path& file) {
    chooser_.Answer(file);
    frame_->EvCommand(kCmFileOpen);
  }
  void SaveAs(const fs::path& file) {
    fs::create_directories(file.parent_path());
    chooser_.Answer(file);
    frame_->EvCommand(kCmFileSaveAs);
  }
  TInputText* Object(std::int32_t kind) {
    QApplication::processEvents();
    sheet_->IdleAll();
    for (SimpleWin* o : sheet_->Objects()) {
      if (o->WindowId() == kind) return dynamic_cast<TInputText*>(o);
    }
    return nullptr;
  }
  fs::path CurrentFile() const { return app_->circuit_folder / app_->current_file_name; }
  // The frame as it shows the page, under the build folder.
  void Shoot(const std::string& name) {
    QApplication::processEvents();
    sheet_->IdleAll();
    QApplication::processEvents();
    const fs::path dir = fs::path(ZB_BUILD_DIR) / "course_renders";
    fs::create_directories(dir);
    EXPECT_TRUE(frame_->grab().save(QString::fromStdString((dir / (name + ".png")).string())));
  }
  // Page 1 as it is in use, under the name it was opened by: its own
  // picture, not the placeholder, and a Next button that opens page 2 of the
  // course.
  void ExpectPage1Whole(const std::string& name, const std::string& shot) {
    SCOPED_TRACE(shot);
    ASSERT_EQ(app_->current_file_name, name);
    TInputText* picture = Object(kKindPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture().size(), QSize(64, 40));
    Shoot(shot);
    TInputText* next = Object(kKindCommandButton);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->Button().caption, "Next");
    next->grab();  // the paint checks the command
    EXPECT_TRUE(next->IsUsable());
    QTest::mouseClick(next, Qt::LeftButton, Qt::NoModifier, next->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(CurrentFile(), course_ / "page2.zvm");
    for (const auto& box : boxes_.boxes()) ADD_FAILURE() << box.text;
  }

  const fs::path root_ = TestRoot();
  const fs::path course_ = root_ / "course";
  platform::MessageBoxRecorder boxes_;
  platform::ScriptedFileChooser chooser_;
  FixedWindowMetrics metrics_{1600, 1200};
  GeneratorLines lines_;
  TCircuitWin* window_ = nullptr;
  std::unique_ptr<TCirDecFrame> frame_;
  std::unique_ptr<FrameReaderHost> reader_host_;
  std::unique_ptr<CoursewareSheet> sheet_;
  StoredInstrumentRecords records_;
  CircuitFileState state_;
  std::unique_ptr<CircuitFileReader> reader_;
  CompanionBinding binding_;
  ShellInstrumentNumbers numbers_{binding_};
  std::unique_ptr<CompanionCircuitFiles> files_;
  Shell shell_{root_};
  std::unique_ptr<TZolveryApp> app_;
};

// Save As into a second folder and from there into a third: each copy
// points at the course's picture and pages where they are, and the course
// itself is left as it was.
TEST_F(CoursePagesUiTest, SaveAsIntoOtherFoldersKeepsThePictureAndTheLinks) {
  const std::string page1 = FileText(course_ / "page1.zvm");
  Open(course_ / "page1.zvm");
  ExpectPage1Whole("page1.zvm", "page1_as_shipped");

  const fs::path second = root_ / "second" / "c5.zvm";
  const fs::path third = root_ / "third" / "deeper" / "c6.zvm";
  Open(course_ / "page1.zvm");
  SaveAs(second);
  ASSERT_TRUE(fs::exists(second));
  Open(second);
  ExpectPage1Whole("c5.zvm", "page1_saved_as_c5");
  Open(second);
  SaveAs(third);
  Open(third);
  ExpectPage1Whole("c6.zvm", "page1_saved_as_c6");
  EXPECT_EQ(FileText(course_ / "page1.zvm"), page1);

  // Saved back beside its pages, the page stores its files as the course
  // does: relative to its own folder.
  Open(third);
  SaveAs(course_ / "copy.zvm");
  const std::string copy = FileText(course_ / "copy.zvm");
  EXPECT_NE(copy.find("1 .\\course.bmp"), std::string::npos);
  EXPECT_NE(copy.find("Next;Load .\\page2.zvm/"), std::string::npos);
}

// A page whose picture and next page lie so deep that Save As into another
// folder could store neither their relative nor their whole path: the save
// leaves them out rather than cut (cut, they would name other files) and
// says which; the copy opens whole, the course is left as it was.
TEST_F(CoursePagesUiTest, SaveAsNamesThePathsItCannotStore) {
  const fs::path deep = root_ / std::string(200, 'c') / std::string(60, 'd');
  fs::create_directories(deep);
  for (const char* name : {"page1.zvm", "page2.zvm", "course.bmp"}) {
    fs::copy_file(course_ / name, deep / name);
  }
  Open(deep / "page1.zvm");
  ASSERT_EQ(app_->current_file_name, "page1.zvm");
  boxes_.Clear();
  SaveAs(root_ / "other" / "far.zvm");
  auto left_out = [](const fs::path& file) {
    return "ファイル名 " + file.string() +
           "\nのパスが長すぎるため、回路図ファイルに保存できませんでした。\n"
           "フォルダ名とファイル名を合わせて半角255文字以内にしてください。";
  };
  std::vector<std::string> texts;
  for (const auto& box : boxes_.boxes()) texts.push_back(box.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), left_out(deep / "course.bmp")), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), left_out(deep / "page2.zvm")), texts.end());
  EXPECT_EQ(app_->current_file_name, "far.zvm");

  boxes_.Clear();
  Open(root_ / "other" / "far.zvm");
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_EQ(app_->current_file_name, "far.zvm");
  EXPECT_NE(Object(kKindPicture), nullptr);
  const std::string copy = FileText(root_ / "other" / "far.zvm");
  EXPECT_EQ(copy.find("course.bmp"), std::string::npos);
  EXPECT_EQ(copy.find("page2.zvm"), std::string::npos);
  EXPECT_EQ(FileText(deep / "page1.zvm"), FileText(course_ / "page1.zvm"));
}

// The guide holds page 1 and New brings it back: the page is as it was held,
// and once typed into and saved it still points at its picture and pages,
// where it stands and saved into another folder.
TEST_F(CoursePagesUiTest, APageTheGuideHeldComesBackWhole) {
  const fs::path guide = app_->Folders().ProgramIntroCircuit();
  fs::create_directories(guide.parent_path());
  fs::copy_file(fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm", guide);
  Open(course_ / "page1.zvm");
  frame_->EvCommand(kCmGuide);
  ASSERT_TRUE(app_->HeldCircuitReady());
  ASSERT_EQ(app_->current_file_name, kIntroCircuitName);

  boxes_.Answer(platform::kIdYes);  // bring the held page back
  frame_->EvCommand(kCmFileNew);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  boxes_.Clear();
  EXPECT_FALSE(app_->HeldCircuitReady());
  EXPECT_EQ(CurrentFile(), course_ / "page1.zvm");
  EXPECT_EQ(frame_->windowTitle().toStdString(), "Zolvemberanth  Version4.0  < page1.zvm >");
  EXPECT_EQ(window_->Model().Modified, 0);
  TInputText* answer = Object(kKindAnswerBox);
  ASSERT_NE(answer, nullptr);
  QTest::keyClick(answer->Edit(), Qt::Key_1);
  QApplication::processEvents();
  sheet_->IdleAll();
  ASSERT_EQ(window_->Model().Modified, 1);
  boxes_.Answer(platform::kIdYes);  // over the page as it was
  frame_->EvCommand(kCmFileSave);
  ASSERT_EQ(window_->Model().Modified, 0);
  boxes_.Clear();
  EXPECT_NE(FileText(course_ / "page1.zvm").find("1 .\\course.bmp"), std::string::npos);
  SaveAs(root_ / "second" / "page1.zvm");
  Open(root_ / "second" / "page1.zvm");
  ExpectPage1Whole("page1.zvm", "page1_after_the_guide_saved_elsewhere");
  Open(course_ / "page1.zvm");
  ExpectPage1Whole("page1.zvm", "page1_after_the_guide");
}

// The state kept at exit lies in the user folder: page 1 comes back whole at
// the next start, and so does a page the guide held over the exit.
TEST_F(CoursePagesUiTest, APageKeptOverAnExitComesBackWhole) {
  const fs::path guide = app_->Folders().ProgramIntroCircuit();
  fs::create_directories(guide.parent_path());
  fs::copy_file(fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm", guide);
  if (app_->Settings().win_save_flag == 0) frame_->EvCommand(kCmSaveStateFlag);
  Open(course_ / "page1.zvm");
  ASSERT_TRUE(Exit());
  Restart();
  app_->LoadStartCircuit();
  EXPECT_EQ(CurrentFile(), course_ / "page1.zvm");
  ExpectPage1Whole("page1.zvm", "page1_after_an_exit");

  Open(course_ / "page1.zvm");
  frame_->EvCommand(kCmGuide);
  ASSERT_TRUE(app_->HeldCircuitReady());
  ASSERT_TRUE(Exit());
  Restart();
  app_->LoadStartCircuit();
  boxes_.Answer(platform::kIdYes);
  frame_->EvCommand(kCmFileNew);
  boxes_.Clear();
  EXPECT_EQ(CurrentFile(), course_ / "page1.zvm");
  ExpectPage1Whole("page1.zvm", "page1_held_over_an_exit");
}

// Earlier runs wrote the held page and the exit state with their paths
// relative to the page's own folder: such files, still lying in the user
// folder, bring the page back whole too, and a save keeps its paths.
TEST_F(CoursePagesUiTest, StateFilesAnEarlierRunWroteBringThePageBackWhole) {
  const fs::path guide = app_->Folders().ProgramIntroCircuit();
  fs::create_directories(guide.parent_path());
  fs::copy_file(fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm", guide);
  if (app_->Settings().win_save_flag == 0) frame_->EvCommand(kCmSaveStateFlag);
  const auto as_an_earlier_run_wrote = [this](const fs::path& state_file) {
    fs::copy_file(course_ / "page1.zvm", state_file, fs::copy_options::overwrite_existing);
  };

  Open(course_ / "page1.zvm");
  frame_->EvCommand(kCmGuide);
  ASSERT_TRUE(app_->HeldCircuitReady());
  as_an_earlier_run_wrote(app_->HeldCircuitFile());
  boxes_.Answer(platform::kIdYes);
  frame_->EvCommand(kCmFileNew);
  boxes_.Clear();
  ASSERT_EQ(Object(kKindPicture)->Picture().size(), QSize(64, 40));
  window_->Model().Modified = 1;
  boxes_.Answer(platform::kIdYes);  // over the page as it was
  frame_->EvCommand(kCmFileSave);
  boxes_.Clear();
  EXPECT_NE(FileText(course_ / "page1.zvm").find("1 .\\course.bmp"), std::string::npos);
  ExpectPage1Whole("page1.zvm", "page1_held_by_an_earlier_run");

  Open(course_ / "page1.zvm");
  ASSERT_TRUE(Exit());
  as_an_earlier_run_wrote(app_->ExitStateFile());
  Restart();
  app_->LoadStartCircuit();
  ExpectPage1Whole("page1.zvm", "page1_kept_by_an_earlier_run");
}

// A page a button links to that is not there is named, before any save
// question about the page in use, and the learner stays where they are:
// Next on a changed page 1, Return on page 2 to a page 1 that has gone.
TEST_F(CoursePagesUiTest, APageButtonWhosePageIsMissingSaysWhichFile) {
  const auto button = [this](const char* caption) -> TInputText* {
    QApplication::processEvents();
    sheet_->IdleAll();
    for (SimpleWin* o : sheet_->Objects()) {
      auto* b = dynamic_cast<TInputText*>(o);
      if (b && o->WindowId() == kKindCommandButton && b->Button().caption == caption) {
        b->grab();  // the paint checks the command
        return b;
      }
    }
    return nullptr;
  };
  const auto click = [](TInputText* b) {
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    QApplication::processEvents();
  };
  const auto not_found = [](const fs::path& file) {
    return "ファイル名 " + file.string() + "\nﾌｧｲﾙが開けません！";
  };
  Open(course_ / "page1.zvm");
  fs::rename(course_ / "page2.zvm", course_ / "page2.bak");
  QTest::keyClick(Object(kKindAnswerBox)->Edit(), Qt::Key_1);
  QApplication::processEvents();
  sheet_->IdleAll();
  ASSERT_EQ(window_->Model().Modified, 1);
  TInputText* next = button("Next");
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->IsUsable());
  click(next);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, not_found(course_ / "page2.zvm"));
  EXPECT_EQ(boxes_.boxes()[0].caption, "ﾌｧｲﾙ読み込み ｴﾗｰ情報");
  EXPECT_EQ(CurrentFile(), course_ / "page1.zvm");
  EXPECT_EQ(window_->Model().Modified, 1);
  EXPECT_EQ(app_->PageHistory().Count(), 0);

  fs::rename(course_ / "page2.bak", course_ / "page2.zvm");
  boxes_.Answer(platform::kIdNo);  // page 1's answer is not saved
  click(button("Next"));
  ASSERT_EQ(CurrentFile(), course_ / "page2.zvm");
  fs::remove(course_ / "page1.zvm");
  boxes_.Clear();
  TInputText* back = button("Return");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->IsUsable());
  click(back);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, not_found(course_ / "page1.zvm"));
  EXPECT_EQ(CurrentFile(), course_ / "page2.zvm");
  EXPECT_EQ(app_->PageHistory().Count(), 1);
}

// A page named without a folder stands in the user folder: its button finds
// it there and opens it there, whatever folder the program is working in.
TEST_F(CoursePagesUiTest, APageNamedWithoutAFolderOpensFromTheUserFolder) {
  std::string page = FileText(course_ / "page1.zvm");
  const std::string dotted = "Next;Load .\\page2.zvm/";
  const std::size_t at = page.find(dotted);
  ASSERT_NE(at, std::string::npos);
  page.replace(at, dotted.size(), "Next;Load page2.zvm  /");  // blanks are trimmed
  std::ofstream(course_ / "bare.zvm", std::ios::binary) << page;
  fs::copy_file(course_ / "page2.zvm", app_->Folders().user / "page2.zvm");
  fs::current_path(course_);
  fs::rename(course_ / "page2.zvm", course_ / "page2.bak");
  Open(course_ / "bare.zvm");
  TInputText* next = Object(kKindCommandButton);
  ASSERT_NE(next, nullptr);
  next->grab();  // the paint checks the command
  ASSERT_TRUE(next->IsUsable());
  QTest::mouseClick(next, Qt::LeftButton, Qt::NoModifier, next->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(CurrentFile(), app_->Folders().user / "page2.zvm");
  for (const auto& box : boxes_.boxes()) ADD_FAILURE() << box.text;
  fs::current_path(fs::temp_directory_path());  // the course goes with the test
}

// Undo and Redo after a Save As into another folder: the page keeps its
// picture and links, and the steps are those of the edits.
TEST_F(CoursePagesUiTest, UndoAfterSaveAsElsewhereKeepsThePage) {
  Open(course_ / "page1.zvm");
  window_->BuildNetlist(1);  // the page as opened
  ASSERT_EQ(RegisterPart(window_->Model(), -1, false, PartPlacement{kKindResistor, 600, 400}),
            kRegisterDone);
  window_->Model().Modified = 1;
  window_->BuildNetlist(1);
  const int parts = window_->Model().PartCount;
  SaveAs(root_ / "second" / "c5.zvm");
  ASSERT_EQ(app_->current_file_name, "c5.zvm");
  frame_->EvCommand(kCmUndo);
  EXPECT_EQ(window_->Model().PartCount, parts - 1);
  EXPECT_EQ(Object(kKindPicture)->Picture().size(), QSize(64, 40));
  frame_->EvCommand(kCmRedo);
  EXPECT_EQ(window_->Model().PartCount, parts);
  EXPECT_EQ(Object(kKindPicture)->Picture().size(), QSize(64, 40));
  TInputText* next = Object(kKindCommandButton);
  next->grab();  // the paint checks the command
  EXPECT_TRUE(next->IsUsable());
  Shoot("page1_saved_as_c5_undone_and_redone");
  EXPECT_TRUE(boxes_.boxes().empty());
}

}  // namespace
}  // namespace zb
