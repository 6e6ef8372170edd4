// The File commands on the real frame and schematic window, with the real
// companion library, reader and writer: a circuit saved, replaced by New and
// opened again; files dropped on the frame; the netlist export.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/command_ids.h"
#include "app/companion_binding.h"
#include "app/companion_circuit_files.h"
#include "app/shell_instrument_numbers.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/circuit_win_client.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/instrument_save_records.h"
#include "app/ui/qt_frame_metrics.h"
#include "app/ui/shell_scope_environment.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "model/part_registration.h"
#include "model/record_text.h"
#include "platform/cp932.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/stand_in_instruments.h"
#include "scope/ui/trn_win.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class Shell : public ShellFolders {
 public:
  explicit Shell(fs::path root) : root_(std::move(root)) {}
  fs::path Folder(int number) const override {
    if (number == 26) return root_ / "appdata";
    if (number == 5) return root_ / "docs";
    return {};
  }

 private:
  fs::path root_;
};

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's objects as its start-up connects them, without the settings
// file and the first run.
class FileCommandsUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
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
                                                  courseware_);
    ASSERT_TRUE(binding_.Bind(ZB_PROGRAM_DIR));
    files_ = std::make_unique<CompanionCircuitFiles>(
        binding_, *frame_, [this] { return &window_->Model(); }, reader_.get(), &state_, &lines_);
    shell_ = std::make_unique<Shell>(root_);
    AppPorts ports;
    ports.windows = frame_.get();
    ports.files = files_.get();
    ports.metrics = &metrics_;
    app_ = std::make_unique<TZolveryApp>(std::vector<std::string>{"zolvemberanth"}, root_ / "prog",
                                         *shell_, ports);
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
    ASSERT_TRUE(window_->LoadSymbols(false));
    frame_->AcceptDroppedFiles();
    frame_->show();
    app_->UpdateTitle("");
  }
  void TearDown() override {
    frame_.reset();
    app_.reset();
    fs::remove_all(root_);
  }

  CircuitModel& Model() { return window_->Model(); }
  void Place(PartKind kind, int x, int y) {
    ASSERT_EQ(RegisterPart(Model(), -1, false, PartPlacement{kind, x, y}), kRegisterDone);
    Model().Modified = 1;
  }
  fs::path Circuit(const std::string& name) const { return root_ / "circuits" / name; }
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
  ShellInstrumentNumbers numbers_{binding_};
  std::unique_ptr<CompanionCircuitFiles> files_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<TZolveryApp> app_;
  std::vector<fs::path> opened_;
};

TEST_F(FileCommandsUiTest, SavedCircuitComesBackAfterNewWithItsView) {
  platform::MessageBoxRecorder boxes;
  Place(kKindDcSupply, 100, 200);
  Place(kKindResistor, 180, 140);
  window_->BuildNetlist(1);
  window_->RestoreView(14, {300, 200});
  EXPECT_TRUE(frame_->EvCommandEnable(kCmFileSave).enabled);

  platform::ScriptedFileChooser chooser;
  chooser.Answer(Circuit("divider"));
  frame_->EvCommand(kCmFileSave);  // never saved: Save As
  ASSERT_TRUE(fs::exists(Circuit("divider.zvm")));
  EXPECT_EQ(frame_->windowTitle().toStdString(), "Zolvemberanth  Version4.0  < divider.zvm >");
  EXPECT_EQ(Model().Modified, 0);
  EXPECT_EQ(app_->is_new_file, 0);
  EXPECT_FALSE(frame_->EvCommandEnable(kCmFileSave).enabled);

  frame_->EvCommand(kCmFileNew);
  EXPECT_EQ(Model().PartCount, 0);
  EXPECT_EQ(frame_->windowTitle().toStdString(), "Zolvemberanth  Version4.0");
  EXPECT_EQ(window_->GetScrollOrigin(false), (IntPoint{0, 0}));
  EXPECT_EQ(Model().ScopeProbesPrimary[1].x, 30);
  EXPECT_EQ(Model().TesterProbesPrimary[15].y, 440);
  window_->RestoreView(10, {0, 0});

  chooser.Answer(Circuit("divider.zvm"));
  frame_->EvCommand(kCmFileOpen);
  ASSERT_EQ(Model().PartCount, 2);
  EXPECT_EQ(Model().Parts[0].kind, kKindDcSupply);
  EXPECT_EQ(Model().Parts[1].kind, kKindResistor);
  EXPECT_EQ(window_->ZoomValue(), 14);
  EXPECT_EQ(window_->GetScrollOrigin(false), (IntPoint{300, 200}));
  EXPECT_EQ(frame_->windowTitle().toStdString(), "Zolvemberanth  Version4.0  < divider.zvm >");
  EXPECT_EQ(app_->circuit_folder, root_ / "circuits");
  EXPECT_TRUE(boxes.boxes().empty());
}

// The open instruments are saved with their records, an oscilloscope's
// position relative to the frame, and the analysis keeps its step.
TEST_F(FileCommandsUiTest, InstrumentsAndTheTimeStepAreSaved) {
  WindowPlacement placement;
  placement.normal = {100, 50, 1100, 850};
  frame_->SetFramePlacement(placement);
  ASSERT_NE(window_->CreateOscilloscope(1), nullptr);
  ASSERT_NE(window_->CreateTester(2), nullptr);
  SetI32(records_.scope[1], record_offset::kWindowX, 600);
  SetI32(records_.scope[1], record_offset::kWindowY, 450);
  records_.tester[2][40] = 0x5A;
  window_->CirAnalysis().SetTimeStep(0.05);
  ASSERT_TRUE(app_->SaveCircuit(Circuit("scope.zvm"), true));

  window_->CloseAllInstruments();
  records_ = {};
  window_->CirAnalysis().SetTimeStep(1);
  // Read as at start-up, where the records keep the stored positions.
  ASSERT_EQ(reader_->Read(Circuit("scope.zvm"), false), CircuitReadResult::kRead);
  EXPECT_NE(window_->ScopeWindows[1], nullptr);
  EXPECT_EQ(window_->ScopeWindows[0], nullptr);
  EXPECT_NE(window_->TesterWindows[2], nullptr);
  EXPECT_EQ(GetI32(records_.scope[1], record_offset::kWindowX), 500);
  EXPECT_EQ(GetI32(records_.scope[1], record_offset::kWindowY), 400);
  EXPECT_EQ(records_.tester[2][40], 0x5A);
  EXPECT_EQ(window_->CirAnalysis().TimeStep, 0.05);
}

// A real oscilloscope writes its settings into its slot of the saved file;
// opening the circuit shows it again from that record, at the position the
// reader gives the record.
TEST_F(FileCommandsUiTest, AnOscilloscopesRecordIsSavedAndReadBack) {
  WindowPlacement placement;
  placement.normal = {100, 50, 1100, 850};
  frame_->SetFramePlacement(placement);
  ShellScopeEnvironment scopes(metrics_, numbers_, [] { return nullptr; });
  InstrumentWindowFactory factory = test::StandInFactory();
  factory.Oscilloscope = [&scopes](TCircuitWin& owner, const QString& caption,
                                   int number) -> TBaseZolveryWindow* {
    return new TTrnWin(owner, caption, number, scopes);
  };
  window_->SetInstrumentFactory(factory);
  window_->UndoPorts().SetInstrumentRecords(&records_);
  ASSERT_TRUE(window_->EvCommand(kCmOscilloscope));
  auto* scope = dynamic_cast<TTrnWin*>(window_->ScopeWindows[0]);
  ASSERT_NE(scope, nullptr);
  scope->State().SweepTime = 0.02;
  scope->State().TriggerMode = kTriggerNorm;
  scope->move(600, 450);
  Settle();
  ASSERT_TRUE(app_->SaveCircuit(Circuit("scope.zvm"), true));

  window_->CloseAllInstruments();
  records_ = {};
  state_.LoadInstFlag = true;
  ASSERT_EQ(reader_->Read(Circuit("scope.zvm"), true), CircuitReadResult::kRead);
  Settle();
  auto* back = dynamic_cast<TTrnWin*>(window_->ScopeWindows[0]);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->isVisible());
  EXPECT_DOUBLE_EQ(back->State().SweepTime, 0.02);
  EXPECT_EQ(back->State().TriggerMode, kTriggerNorm);
  EXPECT_EQ(back->pos(), QPoint(GetI32(records_.scope[0], record_offset::kWindowX),
                                GetI32(records_.scope[0], record_offset::kWindowY)));
  window_->CloseAllInstruments();
  window_->UndoPorts().SetInstrumentRecords(nullptr);
}

TEST_F(FileCommandsUiTest, TheFirstDroppedLocalFileOpens) {
  Place(kKindResistor, 180, 140);
  ASSERT_TRUE(app_->SaveCircuit(Circuit("b.zvm"), true));
  frame_->EvCommand(kCmFileNew);
  ASSERT_EQ(Model().PartCount, 0);

  QMimeData data;
  data.setUrls({QUrl("https://example.com/a.zvm"),
                QUrl::fromLocalFile(QString::fromStdString(Circuit("b.zvm").string())),
                QUrl::fromLocalFile(QString::fromStdString(Circuit("c.zvm").string()))});
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame_.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame_.get(), &drop);
  Settle();
  EXPECT_EQ(Model().PartCount, 1);
  EXPECT_EQ(frame_->windowTitle().toStdString(), "Zolvemberanth  Version4.0  < b.zvm >");

  // Links alone are nothing to open.
  QMimeData links;
  links.setUrls({QUrl("https://example.com/a.zvm")});
  QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &links, Qt::LeftButton, Qt::NoModifier);
  refused.setAccepted(false);
  QApplication::sendEvent(frame_.get(), &refused);
  EXPECT_FALSE(refused.isAccepted());
}

TEST_F(FileCommandsUiTest, NetlistExportWritesTheTextAndOpensIt) {
  Place(kKindResistor, 180, 140);
  window_->BuildNetlist(1);
  ASSERT_TRUE(app_->SaveCircuit(Circuit("amp.zvm"), true));
  platform::ScriptedFileChooser chooser;
  chooser.Answer(Circuit("amp.net"));
  EXPECT_TRUE(frame_->EvCommandEnable(24335).enabled);
  frame_->EvCommand(24335);
  ASSERT_EQ(chooser.requests().size(), 1u);
  EXPECT_EQ(chooser.requests()[0].initial_name, "amp.net");
  EXPECT_EQ(chooser.requests()[0].folder, root_ / "circuits");
  EXPECT_FALSE(chooser.requests()[0].must_exist);
  const std::string text = FileText(Circuit("amp.net"));
  EXPECT_EQ(
      text.rfind(platform::Utf8ToCp932("回路ファイル名 amp.zvm のネットリスト\r\n\r\nR1  "), 0),
      0u);
  EXPECT_NE(text.find("  10000\r\n"), std::string::npos);
  EXPECT_EQ(opened_, std::vector<fs::path>{Circuit("amp.net")});

  // A user's own table in the documents folder takes the shipped one's place.
  fs::create_directories(app_->Folders().document);
  std::ofstream(app_->Folders().document / "NetName.txt") << "2\nRES T2 T1\n";
  chooser.Answer(Circuit("amp.net"));
  frame_->EvCommand(24335);
  EXPECT_NE(FileText(Circuit("amp.net")).find("\r\nRES1  "), std::string::npos);
}

TEST_F(FileCommandsUiTest, NetlistExportWithoutItsTablesSaysWhichIsMissing) {
  window_->SetSymbolFolder(root_ / "prog" / "data");
  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;
  frame_->EvCommand(24335);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "ファイル名 SysNet.def\nファイルの読み込みができません！");
  EXPECT_TRUE(chooser.requests().empty());
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace zb
