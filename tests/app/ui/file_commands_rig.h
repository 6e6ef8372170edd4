/*
 * A gtest fixture that gives each test its own folder tree under the system temp directory and
 * builds the program's objects on it. ScratchShellFolders maps shell folder numbers into that
 * tree, so the application's documents and data folders land there too. SetUp creates the objects
 * in dependency order: window, client, frame, metrics, reader host and reader; then the binding,
 * companion files and application; then the callbacks, which reach into app_. TearDown drops the
 * frame before the application and deletes the tree. Place, Circuit and Settle are shortcuts for
 * the tests.
 */
#pragma once
// The program's frame, schematic window, companion library, reader and
// writer connected as its start-up connects them, for tests of the File
// commands; instruments are stand-ins unless a test gives its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/companion_binding.h"
#include "app/companion_circuit_files.h"
#include "app/shell_instrument_numbers.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/circuit_win_client.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/instrument_save_records.h"
#include "app/ui/qt_frame_metrics.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "model/part_registration.h"
#include "schematic/ui/stand_in_instruments.h"

namespace zb::test {

namespace fs = std::filesystem;

// The documents (5) and application-data (26) folders inside a test's own.
class ScratchShellFolders : public ShellFolders {
 public:
  explicit ScratchShellFolders(fs::path root) : root_(std::move(root)) {}
  // Only numbers 26 and 5 map into the root, and any other number gives an empty path. With root
  // /tmp/x, Folder(26) is /tmp/x/appdata.
  fs::path Folder(int number) const override {
    if (number == 26) return root_ / "appdata";
    if (number == 5) return root_ / "docs";
    return {};
  }

 private:
  fs::path root_;
};

// The program's objects as its start-up connects them, without the settings
// file and the first run.
class FileCommandsRig : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    // The process id and test name keep each test's folder apart. remove_all first clears whatever
    // an earlier run with the same id left there.
    root_ = fs::temp_directory_path() /
            (std::string("zb_file_ui_") + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog" / "data");
    fs::create_directories(root_ / "circuits");
    window_ = new TCircuitWin;
    window_->SetSourceLines(&lines_);
    client_ = std::make_unique<CircuitWinClient>(window_);
    frame_ = std::make_unique<TCirDecFrame>(client_.get(), metrics_);
    frame_metrics_ = std::make_unique<QtFrameMetrics>(*frame_, *window_, metrics_);
    reader_host_ =
        std::make_unique<FrameReaderHost>(*window_, *frame_, metrics_, frame_metrics_.get());
    reader_ = std::make_unique<CircuitFileReader>(window_->Model(), records_, state_, *reader_host_,
                                                  Courseware());
    // A failed ASSERT in SetUp returns from SetUp with the rest unbuilt, and gtest then skips the
    // test body.
    ASSERT_TRUE(binding_.Bind(ZB_PROGRAM_DIR));
    files_ = std::make_unique<CompanionCircuitFiles>(
        binding_, *frame_, [this] { return &window_->Model(); }, reader_.get(), &state_, &lines_);
    shell_ = std::make_unique<ScratchShellFolders>(root_);
    AppPorts ports;
    ports.windows = frame_.get();
    ports.files = files_.get();
    ports.metrics = &metrics_;
    // The application is made after the frame and the companion files, because its ports carry
    // both.
    app_ = std::make_unique<TZolveryApp>(std::vector<std::string>{"zolvemberanth"}, root_ / "prog",
                                         *shell_, ports);
    // These setters capture app_ or point into it, so they must follow its creation.
    files_->SetUntitledFlag(&app_->is_new_file);
    files_->SetViewSource([this] {
      return SchematicView{window_->ZoomValue(), window_->StandardZoom,
                           window_->GetScrollOrigin(false)};
    });
    reader_host_->SetResetCircuit([this] { app_->ResetCircuit(); });
    files_->SetTimeStepSource([this] { return window_->CirAnalysis().TimeStep; });
    files_->SetRecordFiller(
        [this](CircuitSaveRecord& record) { FillInstrumentRecords(record, *window_, records_); });
    window_->SetInstrumentFactory(test::StandInFactory());
    window_->SetInstrumentNumbers(&numbers_);
    frame_->SetApp(app_.get());
    window_->SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    TCircuitWin::NetlistExportContext context;
    context.document_folder = app_->Folders().document;
    context.caption = [this] { return app_->title; };
    context.circuit_folder = [this] { return app_->circuit_folder; };
    context.open_text_file = [this](const fs::path& file) { opened_.push_back(file); };
    window_->SetNetlistExport(std::move(context));
    app_->Bars().LargeButtons = 0;
    app_->Bars().BuildToolBars();
    frame_->CreateMainWindow({0, 0, 1000, 800});
    frame_->SetupFrameWindow();
    // A failure to load the symbols from ZB_SOURCE_DATA_DIR stops SetUp here, before drops are
    // accepted and the frame is shown.
    ASSERT_TRUE(window_->LoadSymbols(false));
    frame_->AcceptDroppedFiles();
    frame_->show();
    app_->UpdateTitle("");
  }
  void TearDown() override {
    // frame_ goes before app_. The unique_ptr members still held are destroyed later, in reverse
    // declaration order, when the fixture is destroyed.
    frame_.reset();
    app_.reset();
    fs::remove_all(root_);
  }

  // What the reader makes sheet objects with: nothing here.
  virtual CoursewareHost& Courseware() { return courseware_; }

  CircuitModel& Model() { return window_->Model(); }
  void Place(PartKind kind, int x, int y) {
    // A failing ASSERT here returns only from Place, so Modified is then left as it was.
    ASSERT_EQ(RegisterPart(Model(), -1, false, PartPlacement{kind, x, y}), kRegisterDone);
    Model().Modified = 1;
  }
  // Circuit("divider") is root_/circuits/divider, with no extension added.
  fs::path Circuit(const std::string& name) const { return root_ / "circuits" / name; }
  // Runs the events already queued once, without waiting for more.
  static void Settle() { QCoreApplication::processEvents(); }

  fs::path root_;
  FixedWindowMetrics metrics_{1600, 1200};
  GeneratorLines lines_;
  TCircuitWin* window_ = nullptr;
  std::unique_ptr<CircuitWinClient> client_;
  std::unique_ptr<TCirDecFrame> frame_;
  std::unique_ptr<QtFrameMetrics> frame_metrics_;
  std::unique_ptr<FrameReaderHost> reader_host_;
  StoredInstrumentRecords records_;
  CircuitFileState state_;
  CoursewareHost courseware_;
  std::unique_ptr<CircuitFileReader> reader_;
  CompanionBinding binding_;
  // Members are initialised in declaration order, so binding_ must stay declared above numbers_,
  // which is built from it.
  ShellInstrumentNumbers numbers_{binding_};
  std::unique_ptr<CompanionCircuitFiles> files_;
  std::unique_ptr<ScratchShellFolders> shell_;
  std::unique_ptr<TZolveryApp> app_;
  // The files the netlist export asked to open, in call order.
  std::vector<fs::path> opened_;
};

}  // namespace zb::test
