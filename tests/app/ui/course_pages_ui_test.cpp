// The sample course's first page handled as an author handles it, with the
// program's File commands, guide and page buttons on the real frame: saved
// into other folders, held by the guide and brought back, and kept through
// an exit, it still shows its picture and its Next button still opens the
// second page; a page button whose page is missing says so. Pictures of the
// frame go under the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "app/circuit_save.h"
#include "app/command_ids.h"
#include "app/companion_binding.h"
#include "app/companion_circuit_files.h"
#include "app/shell_instrument_numbers.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/main_menu_bar.h"
#include "app/ui/page_navigation.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/edit_text.h"
#include "courseware/ui/graph.h"
#include "courseware/ui/input_text.h"
#include "model/part_kind.h"
#include "model/part_registration.h"
#include "platform/cp932.h"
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
    window_->SetUserFolder(app_->Folders().user);  // where a deleted part is kept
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
  QAction* Action(int command) const { return frame_->Menu().actions.at(command).front(); }
  fs::path CurrentFile() const { return app_->circuit_folder / app_->current_file_name; }
  TInputText* TextStartingWith(const std::string& start) {
    QApplication::processEvents();
    sheet_->IdleAll();
    for (SimpleWin* o : sheet_->Objects()) {
      auto* t = dynamic_cast<TInputText*>(o);
      if (t && o->WindowId() == kKindTextBox && Shown(t).starts_with(start)) return t;
    }
    return nullptr;
  }
  // What a box shows, in the bytes a page stores: CP932 with CR LF line ends.
  static std::string Shown(const TInputText* box) {
    return platform::Utf8ToCp932(
        box->Edit()->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toStdString());
  }
  // Into the box's text at its middle (or `at`, pixels of the box).
  static void ClickInto(TInputText* box, std::optional<QPoint> at = std::nullopt) {
    QWidget* view = box->Edit()->viewport();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                      view->mapFrom(box, at.value_or(box->rect().center())));
    QApplication::processEvents();
  }
  static QWidget* Focus() {
    QWidget* focus = QApplication::focusWidget();
    EXPECT_NE(focus, nullptr);
    return focus;
  }
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget* focus = Focus()) QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
  }
  // Keys as a keyboard sends them to the focus: a line end is Return, a
  // character beyond ASCII comes as the text of a key, as a kana layout
  // gives it.
  static void Type(const QString& text) {
    for (const QChar c : text) {
      QWidget* focus = Focus();
      if (!focus) return;
      if (c == u'\n') {
        QTest::keyClick(focus, Qt::Key_Return);
      } else if (c.unicode() < 0x80) {
        QTest::keyClick(focus, c.toLatin1());
      } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &press);
        QApplication::sendEvent(focus, &release);
      }
    }
    QApplication::processEvents();
  }
  static void PasteWithCtrlV(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
    Key(Qt::Key_V, Qt::ControlModifier);
  }
  // An input method's commit, as a Japanese input method sends it.
  static void Commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    if (QWidget* focus = Focus()) QApplication::sendEvent(focus, &event);
    QApplication::processEvents();
  }
  // Text dragged in from another program and dropped into the box.
  static void Drop(TInputText* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    QWidget* view = box->Edit()->viewport();
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    QApplication::processEvents();
  }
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

  // Nothing of a sheet object that stood at `place` is left: no selection
  // entry, no frame in the pictures the editing draws, no dark line where
  // its edges were once the sheet is empty.
  void ExpectNothingLeftOf(const IntRect& place, const std::string& shot) {
    SCOPED_TRACE(shot);
    QApplication::processEvents();
    sheet_->IdleAll();
    EXPECT_TRUE(window_->Selection().objects.empty());
    for (const FeedbackItem& item : window_->EditingHost().Ledger().Shown()) {
      ADD_FAILURE() << "a picture of kind " << static_cast<int>(item.kind) << " at "
                    << item.rect.left << "," << item.rect.top << " is left";
    }
    Shoot(shot);
    if (!sheet_->Objects().empty() || window_->Model().PartCount > 0) return;
    const QImage sheet = window_->viewport()->grab().toImage();
    const IntPoint origin = window_->GetScrollOrigin(false);
    const int zoom = window_->ZoomValue();
    int dark = 0;
    for (int x = place.left; x < place.right; ++x) {
      for (const int y : {place.top, place.bottom - 1}) {
        const QPoint at((x - origin.x) * zoom / 10, (y - origin.y) * zoom / 10);
        if (sheet.rect().contains(at) && qGray(sheet.pixel(at)) < 100) ++dark;
      }
    }
    EXPECT_EQ(dark, 0);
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

// A page's texts take 3,000 bytes as the page stores them (CP932, a line end
// CR LF) and no more: keys, a paste, an input method's commit and a drop
// stop there, a double-byte character or a line end that would pass it
// stays out whole, and a paste brings what fits. The page saved with Ctrl+S
// and opened again shows what it showed: the title, the answer box and a new
// text box.
TEST_F(CoursePagesUiTest, APagesTextsShowWhatTheSaveKeeps) {
  constexpr std::size_t kLimit = 3000;
  Open(course_ / "page1.zvm");
  Shoot("page1_before_typing");
  TInputText* title = TextStartingWith("Page 1: a transistor");
  TInputText* answer = Object(kKindAnswerBox);
  ASSERT_TRUE(title && answer);

  // 3,200 characters typed after the title's end: lines of 49 letters up
  // to one byte short of the limit, then a line end and a kanji that do not
  // fit, a letter that does, and the rest that does not.
  ClickInto(title);
  ASSERT_TRUE(title->Edit()->hasFocus());
  Key(Qt::Key_End, Qt::ControlModifier);
  const std::size_t start = Shown(title).size();
  const QString line = QString(49, u'x') + u'\n';  // 51 bytes stored
  const std::size_t lines = (kLimit - 1 - start) / 51;
  QString typed = line.repeated(static_cast<qsizetype>(lines)) +
                  QString(static_cast<qsizetype>(kLimit - 1 - start - lines * 51), u'y');
  const QString kept = typed + u'z';
  typed += QStringLiteral("\n\u6f22z");
  typed += QString(3200 - typed.size(), u'q');
  ASSERT_EQ(typed.size(), 3200);
  const std::string before = Shown(title);
  Type(typed);
  EXPECT_EQ(Shown(title),
            before + platform::Utf8ToCp932(
                         QString(kept).replace(u'\n', QStringLiteral("\r\n")).toStdString()));
  EXPECT_EQ(Shown(title).size(), kLimit);

  // A paste at the limit brings the kanji that fit; one that would pass
  // it stays out. Its own undo and redo still work, and a refused key
  // leaves no step.
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Backspace);
  const std::string cut = Shown(title);
  PasteWithCtrlV(QStringLiteral("\u3044\u308d\u306f\u306b\u307b"));  // いろはにほ
  EXPECT_EQ(Shown(title), cut + "\x82\xa2\x82\xeb");                 // いろ
  Type(QStringLiteral("\u3078"));
  EXPECT_EQ(Shown(title), cut + "\x82\xa2\x82\xeb");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Shown(title), cut);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Shown(title), cut + "\x82\xa2\x82\xeb");
  EXPECT_FALSE(title->Edit()->document()->isRedoAvailable());

  // The answer box: one line pasted, a drop and an input method's commit
  // fill it; a key past the limit types nothing.
  ClickInto(answer);
  ASSERT_TRUE(answer->Edit()->hasFocus());
  Key(Qt::Key_End, Qt::ControlModifier);
  PasteWithCtrlV(QString(static_cast<qsizetype>(kLimit) - 4, u'1'));
  Drop(answer, QStringLiteral("ab\ncd"));  // an answer takes the first line
  EXPECT_EQ(Shown(answer).size(), kLimit - 2);
  Commit(QStringLiteral("\u6f22\u5b57"));  // 漢字: the second would pass
  EXPECT_EQ(Shown(answer).size(), kLimit);
  EXPECT_NE(Shown(answer).find("ab"), std::string::npos);
  EXPECT_NE(Shown(answer).find("\x8a\xbf"), std::string::npos);  // 漢
  Type(QStringLiteral("1"));
  EXPECT_EQ(Shown(answer).size(), kLimit);

  // A new text box: a paste of lines brings whole lines and what fits of
  // the next; Return at the limit types nothing.
  QTest::mouseClick(window_->viewport(), Qt::LeftButton, Qt::NoModifier, {500, 420});
  frame_->EvCommand(kCmNewText);
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  Type(QStringLiteral("Hi"));
  TInputText* fresh = TextStartingWith("Hi");
  ASSERT_NE(fresh, nullptr);
  PasteWithCtrlV(QStringLiteral("abcd\r\n").repeated(600));
  std::string lines_kept = "Hi";
  for (int i = 0; i < 499; ++i) lines_kept += "abcd\r\n";
  EXPECT_EQ(Shown(fresh), lines_kept + "abcd");
  Key(Qt::Key_Return);
  Type(QStringLiteral("e"));
  EXPECT_EQ(Shown(fresh).size(), kLimit);
  Shoot("page1_texts_at_their_limit");

  const std::string title_shown = Shown(title);
  const std::string answer_shown = Shown(answer);
  const std::string fresh_shown = Shown(fresh);
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(window_->Model().Modified, 0);
  boxes_.Clear();
  EXPECT_NE(FileText(course_ / "page1.zvm").find(title_shown + "\b1"), std::string::npos);

  Open(course_ / "page2.zvm");
  Shoot("page2_after_page1_saved");
  Open(course_ / "page1.zvm");
  Shoot("page1_texts_saved_and_opened_again");
  TInputText* title_again = TextStartingWith("Page 1: a transistor");
  TInputText* fresh_again = TextStartingWith("Hi");
  ASSERT_TRUE(title_again && fresh_again && Object(kKindAnswerBox));
  EXPECT_EQ(Shown(title_again), title_shown);
  EXPECT_EQ(Shown(Object(kKindAnswerBox)), answer_shown);
  EXPECT_EQ(Shown(fresh_again), fresh_shown);
  for (const auto& box : boxes_.boxes()) ADD_FAILURE() << box.text;
}

// A page another program wrote with a title longer than typing makes opens
// with the title whole; it does not grow, and the save keeps it whole.
TEST_F(CoursePagesUiTest, ATitleAFileBringsLongerIsKeptAndDoesNotGrow) {
  std::string page = FileText(course_ / "page1.zvm");
  const std::string title_end = "shown on the right.";
  const std::size_t at = page.find(title_end);
  ASSERT_NE(at, std::string::npos);
  // The record text's length (a 16-bit word) stands before the title.
  const std::size_t text_start = page.rfind("Page 1: a transistor", at);
  ASSERT_NE(text_start, std::string::npos);
  const std::string more = "\r\n" + std::string(3050, 'L');
  page.insert(at + title_end.size(), more);
  const int length = static_cast<unsigned char>(page[text_start - 2]) +
                     256 * static_cast<unsigned char>(page[text_start - 1]) +
                     static_cast<int>(more.size());
  page[text_start - 2] = static_cast<char>(length & 0xFF);
  page[text_start - 1] = static_cast<char>(length >> 8);
  std::ofstream(course_ / "long.zvm", std::ios::binary) << page;

  Open(course_ / "long.zvm");
  TInputText* title = TextStartingWith("Page 1: a transistor");
  ASSERT_NE(title, nullptr);
  const std::string whole = Shown(title);
  EXPECT_EQ(whole.size(), 56 + more.size());
  EXPECT_TRUE(whole.ends_with(more));
  ClickInto(title, QPoint(10, 5));
  ASSERT_TRUE(title->Edit()->hasFocus());
  Key(Qt::Key_End, Qt::ControlModifier);
  Type(QStringLiteral("x"));
  EXPECT_EQ(Shown(title), whole);
  Key(Qt::Key_Backspace);
  Type(QStringLiteral("xy"));
  EXPECT_EQ(Shown(title), whole.substr(0, whole.size() - 1) + "x");
  Key(Qt::Key_S, Qt::ControlModifier);
  boxes_.Clear();
  Open(course_ / "page1.zvm");
  Open(course_ / "long.zvm");
  TInputText* again = TextStartingWith("Page 1: a transistor");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Shown(again), whole.substr(0, whole.size() - 1) + "x");
}

// Q1, which the page's graph shows, deleted by the Del key and brought back
// and deleted again by Ctrl+Z and Ctrl+Y, the menu item and the accelerator,
// round after round: the graph follows, the history stands where the keys
// put it and the Edit menu says what can be done.
TEST_F(CoursePagesUiTest, UndoAndRedoOfTheGraphsPartRoundAfterRound) {
  Open(course_ / "page1.zvm");
  Graph* graph = nullptr;
  for (SimpleWin* o : sheet_->Objects()) {
    if (!graph) graph = dynamic_cast<Graph*>(o);
  }
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(graph->HasPart());
  CircuitModel& m = window_->Model();
  ASSERT_EQ(m.PartCount, 1);
  frame_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    QApplication::processEvents();
  };
  const auto menu_enabled = [this](int command) {
    frame_->UpdateCommandStates();  // as the opened menu asks
    return Action(command)->isEnabled();
  };
  // The step the history stands at: 0 the page as opened, 1 without Q1.
  const auto expect_at = [&](int step, const std::string& shot) {
    SCOPED_TRACE(shot);
    int oldest, current, newest;
    window_->UndoHistory().GetPoints(oldest, current, newest);
    EXPECT_EQ(oldest, 0);
    EXPECT_EQ(current, step);
    EXPECT_EQ(newest, 1);
    EXPECT_EQ(m.PartCount, step == 0 ? 1 : 0);
    EXPECT_EQ(graph->HasPart(), step == 0);
    EXPECT_EQ(graph->GetPartLabel(), step == 0 ? "Q1" : "");
    EXPECT_EQ(menu_enabled(kCmUndo), step == 1);
    EXPECT_EQ(menu_enabled(kCmRedo), step == 0);
    EXPECT_EQ(m.Modified, 1);
    Shoot(shot);
  };

  const PartRecord& q1 = m.Parts[0];
  QTest::mouseClick(window_->viewport(), Qt::LeftButton, {}, QPoint(q1.x, q1.y));
  QApplication::processEvents();
  ASSERT_EQ(m.SelectedPartCount, 1);
  key(Qt::Key_Delete);
  expect_at(1, "page1_q1_deleted");
  const std::function<void()> redos[] = {
      [&] { key(Qt::Key_Y, Qt::ControlModifier); },
      [&] {
        ASSERT_TRUE(menu_enabled(kCmRedo));
        Action(kCmRedo)->trigger();
        QApplication::processEvents();
      },
      [&] { key(Qt::Key_Y, Qt::ControlModifier); },
  };
  for (std::size_t round = 0; round < std::size(redos); ++round) {
    const std::string n = std::to_string(round + 1);
    key(Qt::Key_Z, Qt::ControlModifier);
    expect_at(0, "page1_q1_undone_" + n);
    redos[round]();
    expect_at(1, "page1_q1_redone_" + n);
  }
  // Nothing more to redo; undo goes back to the page as opened, once.
  key(Qt::Key_Y, Qt::ControlModifier);
  expect_at(1, "page1_q1_redo_at_the_end");
  key(Qt::Key_Z, Qt::ControlModifier);
  key(Qt::Key_Z, Qt::ControlModifier);
  expect_at(0, "page1_q1_undone_at_the_start");
  for (const auto& box : boxes_.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// Edits of the page's sheet objects undone, then Ctrl+Z once more with
// nothing left to undo: Ctrl+Y still brings the edit back, each round.
TEST_F(CoursePagesUiTest, AnUndoneSheetObjectEditKeepsItsRedo) {
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    QApplication::processEvents();
  };
  // A rubber band drawn over the sheet with the mouse, then Del.
  const auto drag_and_delete = [&](QPoint from, QPoint to) {
    QWidget* sheet = window_->viewport();
    QTest::mousePress(sheet, Qt::LeftButton, {}, from);
    QTest::mouseMove(sheet, (from + to) / 2);
    QTest::mouseMove(sheet, to);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, to);
    QApplication::processEvents();
    key(Qt::Key_Delete);
  };
  // What the edit changed: the page's objects and the answer typed.
  const auto state = [this] {
    std::string s = std::to_string(sheet_->Objects().size()) + " objects, answer '";
    if (TInputText* answer = Object(kKindAnswerBox)) s += answer->GetText();
    return s + "'";
  };
  const struct {
    const char* what;
    std::function<void()> edit;
  } cases[] = {
      {"the title deleted",
       [&] {
         drag_and_delete({30, 10}, {240, 60});
       }},
      {"the texts and the picture deleted",
       [&] {
         drag_and_delete({30, 10}, {300, 145});
       }},
      {"an answer typed",
       [&] {
         QTest::mouseClick(Object(kKindAnswerBox)->Edit()->viewport(), Qt::LeftButton, {}, {3, 3});
         key(Qt::Key_7);
         sheet_->IdleAll();
         // The sheet takes the focus back: the answer is a step.
         QTest::mouseClick(window_->viewport(), Qt::LeftButton, {}, QPoint(700, 500));
         QApplication::processEvents();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Answer(platform::kIdNo);  // the last case's page is not saved
    Open(course_ / "page1.zvm");
    boxes_.Clear();
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    const std::string opened = state();
    c.edit();
    const std::string edited = state();
    ASSERT_NE(edited, opened);
    for (int round = 0; round < 2; ++round) {
      key(Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(state(), opened);
      key(Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(state(), opened);
      ASSERT_TRUE(window_->UndoHistory().CanRedo());
      key(Qt::Key_Y, Qt::ControlModifier);
      EXPECT_EQ(state(), edited);
    }
    for (const auto& box : boxes_.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  }
}

// Return on a page opened without a page history cannot be pressed: a
// click on it does nothing, the button keeps its face, and once another page
// is opened nothing of it is left on the sheet.
TEST_F(CoursePagesUiTest, AReturnWithNowhereToGoDoesNothingAndLeavesNothing) {
  const struct {
    const char* what;
    std::function<void()> go_on;
  } ways_on[] = {
      {"page1", [this] { Open(course_ / "page1.zvm"); }},
      {"new", [this] { frame_->EvCommand(kCmFileNew); }},
  };
  for (const auto& way : ways_on) {
    SCOPED_TRACE(way.what);
    Open(course_ / "page2.zvm");
    ASSERT_EQ(app_->PageHistory().Count(), 0);
    TInputText* back = Object(kKindCommandButton);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Button().caption, "Return");
    const QImage face = back->grab().toImage();  // the paint checks the command
    ASSERT_FALSE(back->IsUsable());
    const IntRect place = back->SheetRect();
    QTest::mouseClick(back, Qt::LeftButton, Qt::NoModifier, back->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(CurrentFile(), course_ / "page2.zvm");
    EXPECT_TRUE(window_->Selection().objects.empty());
    EXPECT_EQ(back->grab().toImage(), face);
    Shoot(std::string("page2_return_clicked_before_") + way.what);

    way.go_on();
    ExpectNothingLeftOf(place, std::string("after_page2_return_then_") + way.what);
  }
  for (const auto& box : boxes_.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A sheet object of each kind selected by the author (Ctrl and a click, as
// the edit mode selects), then the page goes (a new circuit, another page)
// or the edit before is undone: no selection keeps the object and no frame
// of it stays on the sheet.
TEST_F(CoursePagesUiTest, ASelectedSheetObjectLeavesNothingBehind) {
  const std::int32_t kinds[] = {kKindCommandButton, kKindGraph, kKindTextBox};
  const struct {
    const char* what;
    std::function<void()> go_on;
  } ways_on[] = {
      {"new", [this] { frame_->EvCommand(kCmFileNew); }},
      {"page2", [this] { Open(course_ / "page2.zvm"); }},
      {"undo",
       [] {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
         QApplication::processEvents();
       }},
  };
  for (const std::int32_t kind : kinds) {
    for (const auto& way : ways_on) {
      const std::string name = std::to_string(kind) + "_then_" + way.what;
      SCOPED_TRACE(name);
      boxes_.Answer(platform::kIdNo);  // the answer typed is not saved
      Open(course_ / "page1.zvm");
      boxes_.Clear();
      frame_->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
      // An edit for the undo to take back.
      QTest::mouseClick(Object(kKindAnswerBox)->Edit()->viewport(), Qt::LeftButton, {}, {3, 3});
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
      sheet_->IdleAll();
      QTest::mouseClick(window_->viewport(), Qt::LeftButton, {}, QPoint(700, 500));
      QApplication::processEvents();
      ASSERT_TRUE(window_->UndoHistory().CanUndo());

      SimpleWin* object = nullptr;
      for (SimpleWin* o : sheet_->Objects()) {
        if (!object && o->WindowId() == kind) object = o;
      }
      ASSERT_NE(object, nullptr);
      const IntRect place = object->SheetRect();
      QWidget* target = object;
      if (auto* text = dynamic_cast<TInputText*>(object); text && text->Edit()) {
        target = text->Edit()->viewport();
      }
      QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control);
      QTest::mouseClick(target, Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3));
      QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
      QApplication::processEvents();
      ASSERT_EQ(window_->Selection().objects.size(), 1u);
      ASSERT_EQ(window_->Selection().objects[0].object, object);

      way.go_on();
      ExpectNothingLeftOf(place, name);
    }
  }
  for (const auto& box : boxes_.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
}  // namespace zb
