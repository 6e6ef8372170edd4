// The File commands on the real frame and schematic window, with the real
// companion library, reader and writer: a circuit saved, replaced by New and
// opened again; files dropped on the frame; the netlist export; the
// program's instrument windows in the frame through Exit, New and Open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "analyser/ui/frq_win.h"
#include "app/circuit_save.h"
#include "app/command_ids.h"
#include "app/companion_binding.h"
#include "app/companion_circuit_files.h"
#include "app/file_messages.h"
#include "app/sample_circuit_writer.h"
#include "app/shell_instrument_numbers.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/instrument_save_records.h"
#include "app/ui/part_dialog_registration.h"
#include "app/ui/qt_frame_metrics.h"
#include "app/ui/shell_frq_environment.h"
#include "app/ui/shell_scope_environment.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "model/net_tracing.h"
#include "model/part_deletion.h"
#include "model/part_registration.h"
#include "model/record_text.h"
#include "model/selection_block.h"
#include "model/wires_junctions.h"
#include "partlib/model_dialog_ids.h"
#include "partlib/ui/parts_param_set.h"
#include "platform/cp932.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/qt_clipboard_port.h"
#include "schematic/ui/stand_in_instruments.h"
#include "scope/ui/trn_win.h"
#include "sources/sound.h"
#include "sources/sound_fixture.h"
#include "sources/source_ids.h"
#include "sources/ui/dg_tester.h"
#include "support/shell_folders_under.h"

// Window positions in the failure messages.
inline void PrintTo(const QPoint& p, std::ostream* os) {
  *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace zb {
namespace {

namespace fs = std::filesystem;

using Shell = testing_support::ShellFoldersUnder;

using testing_support::FileText;

// The program's objects as its start-up connects them, without the settings
// file and the first run.
class FileCommandsUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    // Parameterised tests' names hold a '/'.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    root_ = fs::temp_directory_path() /
            (std::string("zb_file_ui_") + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog" / "data");
    fs::create_directories(root_ / "circuits");
    Start();
  }
  void TearDown() override {
    frame_.reset();
    app_.reset();
    fs::remove_all(root_);
  }

  // The program's objects made afresh, as a start makes them.
  void Start() {
    window_ = new TCircuitWin;
    window_->SetSourceLines(&lines_);
    frame_ = std::make_unique<TCirDecFrame>(window_, metrics_);
    frame_metrics_ = std::make_unique<QtFrameMetrics>(*frame_, *window_, metrics_);
    positions_ = std::make_unique<InstrumentPositions>(*frame_metrics_);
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
    files_->SetFrameMetrics([this] { return frame_metrics_.get(); });
    files_->SetTimeStepSource([this] { return window_->CirAnalysis().TimeStep; });
    files_->SetRecordFiller([this](CircuitSaveRecord& record) {
      FillInstrumentRecords(record, *window_, records_, positions_.get());
    });
    window_->SetInstrumentPositions(positions_.get());
    window_->SetInstrumentFactory(test::StandInFactory());
    window_->SetInstrumentNumbers(&numbers_);
    frame_->SetApp(app_.get());
    window_->SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    window_->SetFileState(&state_);
    PartsLibraryFolders library;
    library.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    library.shipped = ZB_SOURCE_DATA_DIR;
    window_->SetPartsLibraryFolders(library);
    TCircuitWin::NetlistExportContext context;
    context.document_folder = app_->Folders().document;
    context.caption = [this] { return app_->title; };
    context.circuit_folder = [this] { return app_->circuit_folder; };
    context.open_text_file = [this](const fs::path& file) {
      opened_.push_back(file);
      return editor_opens_;
    };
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
  // The program ends and starts again on the same folders: nothing of the
  // first run stays but its files.
  void Restart() {
    frame_.reset();
    app_.reset();
    files_.reset();
    reader_.reset();
    reader_host_.reset();
    positions_.reset();
    frame_metrics_.reset();
    records_ = {};
    state_ = {};
    lines_ = {};
    Start();
    app_->ReadSettings();
  }

  CircuitModel& Model() { return window_->Model(); }
  // The generators' signal files in `sound` and the generator dialog, as the
  // program connects them.
  void UseSignalFiles(TSound& sound, fs::path& signal_folder) {
    const fs::path docs = app_->Folders().document;
    window_->SetSignalFiles(&sound);
    reader_host_->SetDocumentFolder(docs);
    files_->SetSignalFiles(&sound, docs);
    RegisterSourceDialogs(*window_, {&lines_, &sound, &signal_folder, docs});
  }
  static void WriteWav(const fs::path& file) {
    fs::create_directories(file.parent_path());
    const std::vector<std::uint8_t> wav = test::MakeWav(test::WavSpec{}, test::Bytes(800, 0x80));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
  }
  // The first part's generator dialog as a double click opens it: the file
  // the chooser answers loaded, its waveform chosen, OK.
  void PickSignalFile() {
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      for (const int control : {source_id::kLoadFile, source_id::kRadioExt}) {
        auto* button = dialog->findChild<QAbstractButton*>(QString::number(control));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
      }
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(window_->EditPartProperties(3, 0, true));
  }
  void Place(PartKind kind, int x, int y) {
    ASSERT_EQ(RegisterPart(Model(), -1, false, PartPlacement{kind, x, y}), kRegisterDone);
    Model().Modified = 1;
  }
  fs::path Circuit(const std::string& name) const { return root_ / "circuits" / name; }
  // File > Exit in the running event loop: 0 when the program ended, 7 when
  // it is still running once the command is done.
  int Exit() {
    QTimer still_running;  // later than the end an accepted close queues
    still_running.setSingleShot(true);
    QObject::connect(&still_running, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    QTimer::singleShot(0, frame_.get(), [this, &still_running] {
      frame_->EvCommand(kCmExit);
      still_running.start(100);
    });
    return QCoreApplication::exec();
  }
  static void Settle() { QCoreApplication::processEvents(); }
  // The program's own oscilloscopes, analysers and testers, their
  // placements kept with the application's settings, their records where
  // the save and the start-up take them.
  void UseProgramInstruments() {
    InstrumentWindowFactory factory;
    factory.Oscilloscope = [this](InstrumentOwner& owner, const QString& caption,
                                  int number) -> TBaseZolveryWindow* {
      return new TTrnWin(owner, caption, number, scope_env_);
    };
    factory.Analyzer = MakeFrqWindowMaker(frq_env_);
    factory.Tester = TesterWindowMaker();
    window_->SetInstrumentFactory(std::move(factory));
    window_->UndoPorts().SetInstrumentRecords(&records_);
    fs::create_directories(app_->Folders().user);
  }
  // Opens an instrument with its command and puts its window at `at`.
  QWidget* OpenInstrument(int command, QPoint at) {
    const auto before = OpenWindows();
    EXPECT_TRUE(window_->EvCommand(command));
    Settle();
    for (QWidget* w : OpenWindows()) {
      if (std::find(before.begin(), before.end(), w) != before.end()) continue;
      w->move(at);
      Settle();
      return w;
    }
    ADD_FAILURE() << "no window for command " << command;
    return nullptr;
  }
  std::vector<QWidget*> OpenWindows() const {
    std::vector<QWidget*> open;
    for (auto* table : {&window_->ScopeWindows, &window_->AnalyzerWindows}) {
      for (TBaseZolveryWindow* w : *table) {
        if (w) open.push_back(w);
      }
    }
    return open;
  }

  // PartModels.zvm opened; its diode and then its transistor double-clicked
  // where they stand (the diode's model dialog stays open unedited), and a
  // parameter of the transistor typed into its parameter window.
  struct ModelEdit {
    QDialog* dialog = nullptr;  // the transistor's
    QLineEdit* field = nullptr;
    QString shown;  // the field's text before the edit
    int number = 0;
    TransistorParamRecord model;
  };
  void EditPartModel(ModelEdit& edit) {
    window_->ReadDialogLayouts();
    window_->ReadParamTables();
    Model().Modified = 0;  // nothing to save first
    platform::ScriptedFileChooser chooser;
    chooser.Answer(PartModelsFile());
    frame_->EvCommand(kCmFileOpen);
    ASSERT_EQ(Model().PartCount, 4);
    ASSERT_EQ(Model().Parts[2].kind, kKindNpn);
    edit.number = Model().Parts[2].DesignatorNumber();
    edit.model = Model().TransistorParams[edit.number - 1];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    const IntPoint origin = window_->GetScrollOrigin(false);
    const int zoom = window_->ZoomValue();
    for (const int part : {1, 2}) {
      const QPoint at((Model().Parts[part].x - origin.x) * zoom / 10,
                      (Model().Parts[part].y - origin.y) * zoom / 10);
      QTest::mouseDClick(window_->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(window_->viewport(), Qt::LeftButton, {}, at);
    }
    const QList<QDialog*> dialogs = ModelDialogs();
    ASSERT_EQ(dialogs.size(), 2);
    edit.dialog = dialogs[1];
    ASSERT_TRUE(edit.dialog->inherits("zb::TrSetPro"));
    QTest::mouseClick(
        edit.dialog->findChild<QPushButton*>(QStringLiteral("c%1").arg(model_dialog::kParamWindow)),
        Qt::LeftButton);
    auto* params = edit.dialog->findChild<PartsParamSet*>();
    ASSERT_NE(params, nullptr);
    edit.field = qobject_cast<QLineEdit*>(params->Fields().FieldWidget(0));
    ASSERT_NE(edit.field, nullptr);
    edit.shown = edit.field->text();
    edit.field->selectAll();
    // The command follows at once, before the window's 200 ms tick has
    // taken the edit: the question must see it all the same.
    QTest::keyClicks(edit.field, "123");
  }
  // A copy of the shipped PartModels.zvm, so that no save can reach the
  // shipped file.
  fs::path PartModelsFile() const {
    const fs::path copy = Circuit("PartModels.zvm");
    if (!fs::exists(copy)) {
      fs::copy_file(fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "PartModels.zvm", copy);
    }
    return copy;
  }
  // The shown part-model dialogs (their own header cannot be included here
  // beside the analyser's).
  QList<QDialog*> ModelDialogs() const {
    QList<QDialog*> dialogs;
    for (QDialog* d : window_->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
      if (d->inherits("zb::PartsSetupProDlg") && d->isVisible()) dialogs.push_back(d);
    }
    return dialogs;
  }
  // A menu item of the frame chosen in the running event loop.
  void ChooseMenuItem(int command) {
    QAction* item = nullptr;
    for (QAction* a : frame_->findChildren<QAction*>()) {
      if (a->data().toInt() == command && !a->menu()) item = a;
    }
    ASSERT_NE(item, nullptr);
    QTimer::singleShot(0, frame_.get(), [item] {
      item->trigger();
      QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
  }

  fs::path root_;
  FixedWindowMetrics metrics_{1600, 1200};
  GeneratorLines lines_;
  TCircuitWin* window_ = nullptr;
  std::unique_ptr<TCirDecFrame> frame_;
  std::unique_ptr<QtFrameMetrics> frame_metrics_;
  std::unique_ptr<InstrumentPositions> positions_;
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
  ShellScopeEnvironment scope_env_{metrics_, numbers_, [this] { return &app_->Settings(); }};
  ShellFrqEnvironment frq_env_{metrics_, numbers_, [this] { return &app_->Settings(); }};
  bool editor_opens_ = true;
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

// A damaged circuit file says so, naming the file; what could be read stays
// shown under the file's name, and Save asks for a name instead of writing
// over the file.
TEST_F(FileCommandsUiTest, ADamagedFileSaysSoAndSaveAsksForAName) {
  const std::string whole =
      FileText(fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm");
  std::string changed = whole;  // a part's length word among them
  for (std::size_t i = 200; i < 260; ++i) changed[i] = 0x55;
  struct Case {
    const char* name;
    std::string bytes;
    int parts, wires;  // what could be read
  };
  const Case cases[] = {
      {"cut to half its length", whole.substr(0, whole.size() / 2), 4, 8},
      {"the first 40 bytes only", whole.substr(0, 40), 0, 0},
      {"60 bytes changed after offset 200", changed, 3, 0},
  };
  const fs::path file = Circuit("damaged.zvm");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    platform::MessageBoxRecorder boxes;
    platform::ScriptedFileChooser chooser;
    chooser.Answer(file);
    frame_->EvCommand(kCmFileOpen);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text.rfind("ファイル名 " + file.string() + "\n", 0), 0u);
    EXPECT_EQ(Model().PartCount, c.parts);
    EXPECT_EQ(Model().WireCount, c.wires);
    EXPECT_EQ(frame_->windowTitle().toStdString(), "Zolvemberanth  Version4.0  < damaged.zvm >");

    Place(kKindResistor, 400, 300);
    chooser.Answer(std::nullopt);
    frame_->EvCommand(kCmFileSave);
    ASSERT_EQ(chooser.requests().size(), 2u);
    EXPECT_TRUE(chooser.requests()[1].save);
    EXPECT_EQ(chooser.requests()[1].initial_name, "damaged.zvm");
    EXPECT_EQ(FileText(file), c.bytes);
    boxes.Answer(platform::kIdNo);
    frame_->EvCommand(kCmFileNew);
  }
}

// The guide circuit saved with R1 deleted and three transistors added (Q1
// of a model of its own, Q2 deleted again), cut short around its numbering
// section (which the writer puts after the parts, wires and junctions) and
// opened in a new program: the parts kept keep their numbers, parts placed
// by mouse get numbers of their own, Q1's model stays, and the circuit saved
// as another file, as opened or with the new parts, opens whole.
struct CutFileCase {
  const char* name;
  int offset;  // bytes of the numbering section kept
  bool damaged;
};

class CutCircuitFileUiTest : public FileCommandsUiTest,
                             public ::testing::WithParamInterface<CutFileCase> {
 protected:
  // Places the command's part by a click into the schematic window.
  void PlaceByMouse(int command, QPoint at) {
    const int before = Model().PartCount;
    frame_->EvCommand(command);
    QTest::mouseMove(window_->viewport(), at);
    QTest::mouseClick(window_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
    ASSERT_EQ(Model().PartCount, before + 1);
  }
};

TEST_P(CutCircuitFileUiTest, OpenPlaceSaveAndOpenAgain) {
  const CutFileCase& c = GetParam();
  constexpr double kOwnBeta = 321.0;
  test::SymbolModelHost host;
  auto saved = std::make_unique<CircuitModel>(host);
  test::BuildSupplyLoop(*saved, kKindResistor, "2k");
  for (const int x : {400, 480, 560}) test::PlaceWithValue(*saved, kKindNpn, x, 300, "180");
  auto erase = [&saved](PartKind kind, int number) {
    for (int i = 0; i < saved->PartCount; ++i) {
      if (saved->Parts[i].kind == kind && saved->Parts[i].DesignatorNumber() == number) {
        DeletePart(*saved, i);
        test::Retrace(*saved);
        return;
      }
    }
    ADD_FAILURE() << kind << " " << number;
  };
  erase(kKindResistor, 1);
  erase(kKindNpn, 2);
  saved->TransistorParams[0][TransistorParam::BF] = kOwnBeta;  // Q1's
  CircuitSaveRecord record(saved.get(), WindowPlacement{});
  const std::vector<std::uint8_t> image = test::SaveImage(record.Get());

  // The numbering section: its tag 0, its length and the row count 70.
  int length = 2;
  for (int kind = kFirstPartKind; kind <= kLastTablePartKind; ++kind) {
    length += 4 + 2 * saved->PartsNum.GetCnt(kind);
  }
  const std::uint8_t head[] = {
      0,  0, static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8),
      70, 0};
  const auto at = std::search(image.begin(), image.end(), std::begin(head), std::end(head));
  ASSERT_NE(at, image.end());
  const fs::path file = Circuit("cut.zvm");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), (at - image.begin()) + c.offset);

  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;
  chooser.Answer(file);
  frame_->EvCommand(kCmFileOpen);
  EXPECT_EQ(boxes.boxes().size(), c.damaged ? 1u : 0u);
  ASSERT_EQ(Model().PartCount, saved->PartCount);
  chooser.Answer(Circuit("recovered"));
  frame_->EvCommand(kCmFileSaveAs);
  ASSERT_TRUE(fs::exists(Circuit("recovered.zvm")));

  PlaceByMouse(kCmResistor, {520, 420});
  PlaceByMouse(kCmNpn, {640, 420});
  std::vector<std::pair<int, int>> numbers;
  for (int i = 0; i < Model().PartCount; ++i) {
    numbers.emplace_back(Model().Parts[i].kind, Model().Parts[i].DesignatorNumber());
    EXPECT_GE(numbers.back().second, kMinDesignatorNumber);
  }
  std::vector<std::pair<int, int>> distinct = numbers;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::adjacent_find(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(Model().TransistorParams[0][TransistorParam::BF], kOwnBeta);

  chooser.Answer(Circuit("resaved"));
  frame_->EvCommand(kCmFileSaveAs);
  ASSERT_TRUE(fs::exists(Circuit("resaved.zvm")));
  boxes.Clear();
  chooser.Answer(Circuit("recovered.zvm"));
  frame_->EvCommand(kCmFileOpen);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(Model().PartCount, saved->PartCount);
  boxes.Clear();
  chooser.Answer(Circuit("resaved.zvm"));
  frame_->EvCommand(kCmFileOpen);
  EXPECT_TRUE(boxes.boxes().empty());
  ASSERT_EQ(Model().PartCount, static_cast<int>(numbers.size()));
  for (int i = 0; i < Model().PartCount; ++i) {
    EXPECT_EQ(std::make_pair(Model().Parts[i].kind, Model().Parts[i].DesignatorNumber()),
              numbers[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(Model().TransistorParams[0][TransistorParam::BF], kOwnBeta);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, CutCircuitFileUiTest,
    // Rows 30 to 35 take 4 + 6 + 4 * 4 bytes after the section's 6.
    ::testing::Values(CutFileCase{"BeforeTheNumbering", 0, false},
                      CutFileCase{"AfterTheTransistorRowsCount", 6 + 26 + 2, true},
                      CutFileCase{"AfterTheTransistorRowsNextNew", 6 + 26 + 4, true}),
    [](const ::testing::TestParamInfo<CutFileCase>& info) { return info.param.name; });

// A supply, an LED and a ground, the cathode wired back in a chain (right,
// down, left) ending on the ground wire. A wire of the chain cut in each way
// a user has: the LED goes dark, undo lights it and redo darkens it again,
// and the cut is what the file keeps; a resistor wired into the gap is in
// series with the LED.
TEST_F(FileCommandsUiTest, ACutCathodeWireDarkensTheLedThroughUndoSaveAndOpen) {
  platform::MessageBoxRecorder boxes;
  constexpr int kLed = 1;
  const SheetPoint bottom{220, 330};
  const SheetPoint middle{280, 260};
  auto wire = [this](SheetPoint a, SheetPoint b) {
    ASSERT_TRUE(AddWire(Model(), a, b));
    CheckConnections(Model(), std::vector<SheetPoint>(std::move(Model().ChangedPoints)));
    Model().ChangedPoints.clear();
  };
  auto draw = [&] {
    frame_->EvCommand(kCmFileNew);
    Place(kKindDcSupply, 100, 300);  // plus (80,300), minus (120,300)
    Place(kKindLed, 200, 200);       // anode (180,200), cathode (220,200)
    Place(kKindGround, 160, 360);
    wire({80, 300}, {80, 200});
    wire({80, 200}, {180, 200});
    wire({120, 300}, {160, 300});
    wire({160, 300}, {160, 360});
    wire({220, 200}, {280, 200});
    wire({280, 200}, {280, 330});
    wire({280, 330}, {160, 330});
    ASSERT_TRUE(AddJunction(Model(), {160, 330}));
    CheckConnections(Model(), std::vector<SheetPoint>(std::move(Model().ChangedPoints)));
    Model().ChangedPoints.clear();
    window_->BuildNetlist(1);
  };
  auto client = [this](SheetPoint p) {
    const IntPoint origin = window_->GetScrollOrigin(false);
    const int zoom = window_->ZoomValue();
    return QPoint((p.x - origin.x) * zoom / 10, (p.y - origin.y) * zoom / 10);
  };
  // The right button selects the wire and opens the context menu; `choose`
  // is the item taken from it, or none (Escape).
  auto right_click = [&](SheetPoint at, int choose) {
    QTimer::singleShot(0, [choose] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      for (QAction* a : menu->actions()) {
        if (choose && a->data().toInt() == choose) menu->setActiveAction(a);
      }
      QTest::keyClick(menu, choose ? Qt::Key_Return : Qt::Key_Escape);
    });
    QTest::mouseClick(window_->viewport(), Qt::RightButton, {}, client(at));
  };
  // Two of the analysis's 200 ms intervals.
  auto lit = [this] {
    for (int tick = 0; tick < 8; ++tick) window_->Tick().OnTimer(kInstrumentTimerId);
    return Model().Parts[kLed].variant == 1;
  };
  auto cathode_on_ground = [this] { return Model().Parts[kLed].nets[1] == kNetGround; };

  auto press = [&](SheetPoint p) {
    QTest::mouseMove(window_->viewport(), client(p));
    QTest::mousePress(window_->viewport(), Qt::LeftButton, {}, client(p));
  };
  auto drag_to = [&](SheetPoint p) {
    QMouseEvent move(QEvent::MouseMove, client(p), window_->viewport()->mapToGlobal(client(p)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(window_->viewport(), &move);
  };
  auto release = [&](SheetPoint p) {
    QTest::mouseRelease(window_->viewport(), Qt::LeftButton, {}, client(p));
  };
  auto click = [&](SheetPoint p) {
    press(p);
    release(p);
  };
  struct Way {
    const char* name;
    std::function<void()> cut;
  };
  const Way ways[] = {
      {"the context menu's delete on the bottom wire",
       [&] { right_click(bottom, kCmDeleteSelection); }},
      {"the context menu's delete on the middle wire",
       [&] { right_click(middle, kCmDeleteSelection); }},
      {"Cut",
       [&] {
         right_click(middle, 0);
         frame_->EvCommand(kCmEditCut);
       }},
      {"Del",
       [&] {
         right_click(middle, 0);
         frame_->EvCommand(kCmDeleteSelection);
       }},
      {"the delete tool",
       [&] {
         frame_->EvCommand(kCmDeleteTool);
         click(middle);
       }},
      {"the delete tool on the junction",
       [&] {
         frame_->EvCommand(kCmDeleteTool);
         click({160, 330});
       }},
      {"the move tool dragging the middle wire away",
       [&] {
         frame_->EvCommand(kCmMoveTool);
         press(middle);
         drag_to({330, 260});
         drag_to({380, 260});
         release({380, 260});
       }},
      {"the middle wire's lower end lifted and drawn short",
       [&] {
         frame_->EvCommand(kCmSelectTool);
         click({280, 330});
         click({280, 300});
         QTest::keyClick(window_->viewport(), Qt::Key_Escape);
       }},
  };
  // The new parts take their models from the tables; deleted items go to
  // the user folder's copy buffer.
  window_->ReadParamTables();
  fs::create_directories(app_->Folders().user);
  window_->SetUserFolder(app_->Folders().user);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
  platform::ScriptedFileChooser chooser;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    draw();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(cathode_on_ground());
    EXPECT_TRUE(lit());
    way.cut();
    Settle();
    EXPECT_FALSE(cathode_on_ground());
    EXPECT_FALSE(lit());
    frame_->EvCommand(kCmUndo);
    EXPECT_TRUE(cathode_on_ground());
    EXPECT_TRUE(lit());
    frame_->EvCommand(kCmRedo);
    EXPECT_FALSE(cathode_on_ground());
    EXPECT_FALSE(lit());

    chooser.Answer(Circuit("cut"));
    frame_->EvCommand(kCmFileSaveAs);
    frame_->EvCommand(kCmFileNew);
    chooser.Answer(Circuit("cut.zvm"));
    frame_->EvCommand(kCmFileOpen);
    ASSERT_EQ(Model().PartCount, 3);
    EXPECT_FALSE(cathode_on_ground());
    EXPECT_FALSE(lit());
    fs::remove(Circuit("cut.zvm"));
  }
  // A resistor wired into the gap the middle wire leaves: the LED's cathode
  // on one end, ground on the other, and the LED lit through it.
  draw();
  frame_->EvCommand(kCmDeleteTool);
  click(middle);
  ASSERT_FALSE(cathode_on_ground());
  // Standing: (280,280) below, (280,240) above.
  ASSERT_EQ(RegisterPart(Model(), -1, false, PartPlacement{kKindResistor, 280, 260, 1}),
            kRegisterDone);
  SetRecordText(Model().Parts[3].value_text, "330");
  wire({280, 200}, {280, 240});
  wire({280, 280}, {280, 330});
  window_->BuildNetlist(1);
  const PartRecord& r1 = Model().Parts[3];
  EXPECT_EQ(r1.nets[0], kNetGround);
  EXPECT_EQ(r1.nets[1], Model().Parts[kLed].nets[1]);
  EXPECT_NE(r1.nets[1], kNetGround);
  EXPECT_TRUE(lit());
  EXPECT_TRUE(boxes.boxes().empty());
}

// The zoom comes back as saved, also 20 tenths below the standard zoom and
// an odd number of tenths away from it.
TEST_F(FileCommandsUiTest, TheZoomComesBackAsSaved) {
  const struct { int standard, zoom; } cases[] = {{28, 8}, {10, 15}, {4, 30}};
  Place(kKindResistor, 180, 140);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " at standard " << c.standard);
    window_->StandardZoom = c.standard;
    Model().Modified = 1;
    window_->RestoreView(c.zoom, {0, 0});
    ASSERT_TRUE(app_->SaveCircuit(Circuit("zoom.zvm"), true));
    window_->RestoreView(c.standard, {0, 0});
    ASSERT_TRUE(app_->OpenFileByName(Circuit("zoom.zvm")));
    EXPECT_EQ(window_->ZoomValue(), c.zoom);
  }
}

// The guide circuit is an ordinary circuit file: choosing the guide again,
// with or without editing it, must not hold it over the user's circuit.
TEST_F(FileCommandsUiTest, ASecondGuideCommandKeepsTheHeldCircuit) {
  const fs::path guide = app_->Folders().ProgramIntroCircuit();
  fs::create_directories(guide.parent_path());
  fs::copy_file(fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm", guide);
  fs::create_directories(app_->Folders().user);
  for (const bool edit_guide : {false, true}) {
    SCOPED_TRACE(edit_guide ? "guide edited" : "guide as shipped");
    platform::MessageBoxRecorder boxes;
    Place(kKindDcSupply, 100, 200);
    Place(kKindResistor, 180, 140);
    boxes.Answer(platform::kIdNo);  // do not save the user's circuit
    frame_->EvCommand(kCmGuide);
    ASSERT_EQ(Model().PartCount, 4);
    if (edit_guide) {
      Place(kKindResistor, 400, 300);
      boxes.Answer(platform::kIdNo);  // nor the edited guide
    }
    frame_->EvCommand(kCmGuide);
    ASSERT_EQ(Model().PartCount, 4);

    boxes.Answer(platform::kIdYes);  // bring the held circuit back
    frame_->EvCommand(kCmFileNew);
    ASSERT_EQ(Model().PartCount, 2);
    EXPECT_EQ(Model().Parts[0].kind, kKindDcSupply);
    EXPECT_EQ(Model().Parts[1].kind, kKindResistor);
    EXPECT_FALSE(fs::exists(app_->HeldCircuitFile()));
    EXPECT_EQ(boxes.boxes().back().caption, "ゾルベムベラントの情報");
    boxes.Answer(platform::kIdNo);  // the restored circuit counts as changed
    frame_->EvCommand(kCmFileNew);
    ASSERT_EQ(Model().PartCount, 0);
  }
}

// A circuit the guide holds outlives the run in "~TmpFile.zvm". The next
// run's guide tells that file from a circuit it holds itself: neither the
// earlier circuit nor the one in use goes without the user's answer.
TEST_F(FileCommandsUiTest, AHeldCircuitFromAnEarlierRunIsNeverDroppedUnasked) {
  const fs::path guide = app_->Folders().ProgramIntroCircuit();
  fs::create_directories(guide.parent_path());
  fs::copy_file(fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm", guide);
  platform::MessageBoxRecorder boxes;
  const auto kinds = [this] {
    std::vector<PartKind> in_use;
    for (int i = 0; i < Model().PartCount; ++i) in_use.push_back(Model().Parts[i].kind);
    return in_use;
  };
  const std::vector<PartKind> resistor{kKindResistor}, capacitor{kKindCapacitor};
  // A first start with "save state at exit" as given: a resistor placed,
  // held by the guide (not saved), File > Exit; then the next start.
  const auto first_run = [&](bool save_state) {
    fs::remove_all(app_->Folders().user);
    fs::create_directories(app_->Folders().user);  // as the first start's copy makes it
    Restart();
    if ((app_->Settings().win_save_flag != 0) != save_state) frame_->EvCommand(kCmSaveStateFlag);
    frame_->EvCommand(kCmFileNew);
    Place(kKindResistor, 180, 140);
    boxes.Answer(platform::kIdNo);
    frame_->EvCommand(kCmGuide);
    ASSERT_TRUE(app_->HeldCircuitReady());
    ASSERT_EQ(Exit(), 0);
    Restart();
    boxes.Clear();
  };
  const std::string held_question_at_guide =
      "活用ガイドを開こうとしています。\n" + std::string(kHeldCommonText);

  // Not saved at exit: the next run starts empty, a capacitor is placed and
  // the guide asked for. The earlier circuit is offered first.
  struct Case {
    const char* name;
    std::vector<int> answers;  // the held question, then the save question
    bool guide_shown;
    std::vector<PartKind> in_use, brought_back_by_new;
  };
  const Case cases[] = {
      {"Cancel: nothing happens", {platform::kIdCancel}, false, capacitor, resistor},
      {"No: the earlier circuit goes, the capacitor is held",
       {platform::kIdNo, platform::kIdNo},
       true,
       {},
       capacitor},
      {"Yes: the earlier circuit comes back instead of the guide",
       {platform::kIdYes, platform::kIdNo},
       false,
       resistor,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first_run(false);
    ASSERT_EQ(Model().PartCount, 0);
    Place(kKindCapacitor, 180, 140);
    for (const int answer : c.answers) boxes.Answer(answer);
    frame_->EvCommand(kCmGuide);
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes()[0].caption, "ゾルベムベラントの情報");
    EXPECT_EQ(boxes.boxes()[0].text.rfind(held_question_at_guide, 0), 0u);
    EXPECT_EQ(boxes.boxes().size(), c.answers.size());
    EXPECT_EQ(app_->current_file_name == kIntroCircuitName, c.guide_shown);
    if (!c.guide_shown) {
      EXPECT_EQ(kinds(), c.in_use);
    }
    EXPECT_EQ(app_->HeldCircuitReady(), !c.brought_back_by_new.empty());
    if (c.brought_back_by_new.empty()) continue;

    boxes.Clear();
    if (Model().Modified) boxes.Answer(platform::kIdNo);  // the circuit in use is not saved
    boxes.Answer(platform::kIdYes);                       // the held one comes back
    frame_->EvCommand(kCmFileNew);
    EXPECT_EQ(kinds(), c.brought_back_by_new);
    EXPECT_FALSE(app_->HeldCircuitReady());
    // Back without a file of its own, it is nowhere else: the next New asks.
    boxes.Clear();
    boxes.Answer(platform::kIdCancel);
    frame_->EvCommand(kCmFileNew);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, kSaveQuestionText);
    EXPECT_EQ(kinds(), c.brought_back_by_new);
  }

  // Saved at exit: the next run starts on the guide the held circuit waits
  // under; the guide again asks nothing and keeps it.
  first_run(true);
  ASSERT_EQ(app_->current_file_name, kIntroCircuitName);
  frame_->EvCommand(kCmGuide);
  EXPECT_TRUE(boxes.boxes().empty());
  ASSERT_TRUE(app_->HeldCircuitReady());
  boxes.Answer(platform::kIdYes);
  frame_->EvCommand(kCmFileNew);
  EXPECT_EQ(kinds(), resistor);
}

// The open instruments are saved with their records, an oscilloscope's
// position in the form that follows the frame, and the analysis keeps its
// step.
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
  // Read as at start-up, which then puts the stored position back on the
  // screen for the frame.
  ASSERT_EQ(reader_->Read(Circuit("scope.zvm"), false), CircuitReadResult::kRead);
  EXPECT_NE(window_->ScopeWindows[1], nullptr);
  EXPECT_EQ(window_->ScopeWindows[0], nullptr);
  EXPECT_NE(window_->TesterWindows[2], nullptr);
  window_->UndoPorts().SetInstrumentRecords(&records_);
  frame_->RestoreWindowPlacement();
  window_->UndoPorts().SetInstrumentRecords(nullptr);
  EXPECT_EQ(GetI32(records_.scope[1], record_offset::kWindowX), 600);
  EXPECT_EQ(GetI32(records_.scope[1], record_offset::kWindowY), 450);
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
  factory.Oscilloscope = [&scopes](InstrumentOwner& owner, const QString& caption,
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

// File Exit with two oscilloscopes and an analyser open: the exit state is
// saved with the three instruments in it and the event loop ends.
TEST_F(FileCommandsUiTest, FileExitEndsTheProgramWhateverInstrumentsAreOpen) {
  UseProgramInstruments();
  OpenInstrument(kCmOscilloscope, {500, 300});
  OpenInstrument(kCmOscilloscope, {700, 300});
  OpenInstrument(kCmAnalyzer, {500, 600});
  // A window that closes itself tells the one who asked that it closed.
  QWidget* second = OpenInstrument(kCmAnalyzer, {700, 600});
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->close());
  Settle();
  ASSERT_EQ(OpenWindows().size(), 3u);
  platform::MessageBoxRecorder boxes;
  QTimer::singleShot(0, frame_.get(), [this] { frame_->EvCommand(kCmExit); });
  // A program that stays up fails the test instead of hanging it.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_FALSE(frame_->isVisible());

  // The exit state holds all three, as the next start reads it.
  ASSERT_EQ(reader_->Read(app_->ExitStateFile(), false), CircuitReadResult::kRead);
  EXPECT_NE(window_->ScopeWindows[0], nullptr);
  EXPECT_NE(window_->ScopeWindows[1], nullptr);
  EXPECT_NE(window_->AnalyzerWindows[0], nullptr);
}

// File > Exit with a part-model dialog holding an edited parameter asks the
// dialog first, with the state saved at exit or not: Cancel keeps the
// program, the dialog with its edit and the circuit as they were; OK ends it.
TEST_F(FileCommandsUiTest, ExitAsksAnEditedPartModelDialogFirst) {
  platform::MessageBoxRecorder boxes;
  ModelEdit edit;
  EditPartModel(edit);
  if (HasFatalFailure()) return;
  QDialog* dialog = edit.dialog;
  QLineEdit* field = edit.field;
  const QString shown = edit.shown;
  const int number = edit.number;
  const TransistorParamRecord model = edit.model;
  ASSERT_TRUE(boxes.boxes().empty());

  for (const int save_state : {1, 0}) {
    SCOPED_TRACE(save_state ? "state saved at exit" : "state not saved");
    if (app_->Settings().win_save_flag != save_state) frame_->EvCommand(kCmSaveStateFlag);
    boxes.Clear();
    boxes.Answer(platform::kIdCancel);
    EXPECT_EQ(Exit(), 7);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "操作の警告");
    EXPECT_NE(boxes.boxes()[0].text.find("パラメータが変更されています。"), std::string::npos);
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(field->text(), shown);  // the edit, held to the parameter's limits
    EXPECT_EQ(std::memcmp(&Model().TransistorParams[number - 1], &model, sizeof model), 0);
    EXPECT_EQ(Model().Modified, 0);
    // Nothing of the shutdown ran.
    EXPECT_FALSE(fs::exists(app_->ExitStateFile()));
    EXPECT_FALSE(fs::exists(app_->UserSettingsFile()));
  }
  boxes.Clear();
  boxes.Answer(platform::kIdOk);  // the edit may go
  EXPECT_EQ(Exit(), 0);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].caption, "操作の警告");
  EXPECT_FALSE(frame_->isVisible());
  EXPECT_TRUE(fs::exists(app_->ExitStateFile()));
}

// File > New, File > Open, a dropped file and a held circuit brought back
// replace the circuit: a part-model dialog with unsaved edits asks first, as
// at Exit. Cancel leaves the program, the dialog with its edit and the
// circuit as they were, and asks nothing more; OK lets the command go on.
TEST_F(FileCommandsUiTest, NewAndOpenAskAnEditedPartModelDialogFirst) {
  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;
  const fs::path held = app_->HeldCircuitFile();
  const auto ask_and_cancel = [&](const std::function<void()>& command) {
    ModelEdit edit;
    EditPartModel(edit);
    ASSERT_FALSE(HasFatalFailure());
    Model().Modified = 1;  // a save question would come next
    boxes.Clear();
    const std::size_t chooser_asked = chooser.requests().size();
    boxes.Answer(platform::kIdCancel);
    command();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "操作の警告");
    EXPECT_NE(boxes.boxes()[0].text.find("パラメータが変更されています。"), std::string::npos);
    EXPECT_EQ(chooser.requests().size(), chooser_asked);
    EXPECT_TRUE(edit.dialog->isVisible());
    EXPECT_NE(edit.field->text(), edit.shown);
    EXPECT_EQ(Model().PartCount, 4);
    EXPECT_EQ(Model().Modified, 1);
    EXPECT_EQ(
        std::memcmp(&Model().TransistorParams[edit.number - 1], &edit.model, sizeof edit.model), 0);
    boxes.Clear();
    Model().Modified = 0;
  };

  {
    SCOPED_TRACE("File > New");
    ask_and_cancel([&] { ChooseMenuItem(kCmFileNew); });
    boxes.Answer(platform::kIdOk);
    ChooseMenuItem(kCmFileNew);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(Model().PartCount, 0);
    EXPECT_TRUE(ModelDialogs().empty());
  }
  {
    SCOPED_TRACE("File > Open of the same file");
    ask_and_cancel([&] { ChooseMenuItem(kCmFileOpen); });
    boxes.Answer(platform::kIdOk);
    chooser.Answer(PartModelsFile());
    ChooseMenuItem(kCmFileOpen);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(Model().PartCount, 4);
    EXPECT_TRUE(ModelDialogs().empty());
  }
  {
    SCOPED_TRACE("a dropped file");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(PartModelsFile().string()))});
    const auto drop = [&] {
      QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(frame_.get(), &enter);
      QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(frame_.get(), &event);
      Settle();
    };
    ask_and_cancel(drop);
    boxes.Answer(platform::kIdOk);
    drop();
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(ModelDialogs().empty());
  }
  {
    // The held circuit is brought back from File > New: one question for
    // the dialog, then the held circuit's.
    SCOPED_TRACE("a held circuit brought back");
    ask_and_cancel([&] {
      fs::create_directories(held.parent_path());
      fs::copy_file(PartModelsFile(), held);
      ChooseMenuItem(kCmFileNew);
    });
    EXPECT_TRUE(fs::exists(held));
    boxes.Answer(platform::kIdOk);
    boxes.Answer(platform::kIdYes);  // bring it back
    ChooseMenuItem(kCmFileNew);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].caption, "ゾルベムベラントの情報");
    EXPECT_EQ(Model().PartCount, 4);
    EXPECT_FALSE(fs::exists(held));
    EXPECT_TRUE(ModelDialogs().empty());
  }
  {
    // The same for the other roads to another circuit: a page link and
    // the guide (which holds the circuit first).
    SCOPED_TRACE("a page link");
    ask_and_cancel([&] { app_->OpenFileByName(PartModelsFile()); });
    boxes.Answer(platform::kIdOk);
    EXPECT_TRUE(app_->OpenFileByName(PartModelsFile()));
    EXPECT_TRUE(ModelDialogs().empty());
  }
  {
    SCOPED_TRACE("the guide");
    const fs::path guide = app_->Folders().ProgramIntroCircuit();
    fs::create_directories(guide.parent_path());
    fs::copy_file(fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm", guide);
    ask_and_cancel([&] { ChooseMenuItem(kCmGuide); });
    EXPECT_FALSE(fs::exists(held));
    boxes.Answer(platform::kIdOk);
    ChooseMenuItem(kCmGuide);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(fs::exists(held));
    EXPECT_EQ(app_->current_file_name, kIntroCircuitName);
    EXPECT_TRUE(ModelDialogs().empty());
  }
}

// A signal file picked through the generator dialog, saved with the circuit
// and opened again. A circuit file holds the name as stored (".\\" and the
// path below the documents folder, or that path alone where the two bytes
// would not fit; CP932) in at most 254 bytes: such a file comes back with
// its generator. A longer name is refused where it is picked, so what is
// saved afterwards opens whole (a name of 255 bytes used to make the file
// read as damaged, one of 256 not read at all).
TEST_F(FileCommandsUiTest, APickedSignalFileIsSavedAndOpensAgainOrIsRefusedWhenPicked) {
  const fs::path docs = app_->Folders().document;
  TSound sound(root_);
  fs::path signal_folder = "WaveData";
  UseSignalFiles(sound, signal_folder);
  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;
  // Bytes below the documents folder: stored with ".\\", without it, too long.
  for (const std::size_t stored : {std::size_t{252}, std::size_t{254}, std::size_t{255}}) {
    SCOPED_TRACE(stored);
    // 120 + "\\" + name: a folder and a file each within a name's limit.
    const fs::path folder = docs / std::string(120, 'd');
    const fs::path file = folder / (std::string(stored - 120 - 1 - 4, 'w') + ".wav");
    WriteWav(file);
    const bool fits = stored <= 254;
    frame_->EvCommand(kCmFileNew);
    Place(kKindGenerator, 200, 200);
    boxes.Clear();
    chooser.Answer(file);
    PickSignalFile();
    EXPECT_EQ(boxes.boxes().size(), fits ? 0u : 1u);
    EXPECT_EQ(sound.GetFileName(0), fits ? file.string() : std::string());

    chooser.Answer(Circuit("g" + std::to_string(stored) + ".zvm"));
    frame_->EvCommand(kCmFileSaveAs);
    frame_->EvCommand(kCmFileNew);
    ASSERT_EQ(Model().PartCount, 0);
    ASSERT_EQ(sound.GetFileName(0), "");
    boxes.Clear();
    chooser.Answer(Circuit("g" + std::to_string(stored) + ".zvm"));
    frame_->EvCommand(kCmFileOpen);
    EXPECT_TRUE(boxes.boxes().empty());  // neither damaged nor refused
    ASSERT_EQ(Model().PartCount, 1);
    EXPECT_EQ(app_->is_new_file, 0);
    EXPECT_EQ(sound.GetFileName(0), fits ? file.string() : std::string());
    EXPECT_EQ(RecordText(Model().Parts[0].value_text).substr(0, 4), "ext ");
  }
}

// A Linux file name may hold a line feed, which would end the name in the
// circuit file and make the rest read as sections (the circuit opened with
// no parts). Such a file is refused where it is picked, as one whose name
// is too long; a carriage return ends nothing and the file is kept.
TEST_F(FileCommandsUiTest, ASignalFileWhoseNameHoldsALineFeedIsRefusedWhenPicked) {
  const fs::path docs = app_->Folders().document;
  TSound sound(root_);
  fs::path signal_folder = "WaveData";
  UseSignalFiles(sound, signal_folder);
  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;
  const struct {
    const char* name;
    bool kept;
  } cases[] = {{"a\nb.wav", false}, {"a\rb.wav", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = docs / "WaveData" / c.name;
    WriteWav(file);
    frame_->EvCommand(kCmFileNew);
    Place(kKindGenerator, 200, 200);
    boxes.Clear();
    chooser.Answer(file);
    PickSignalFile();
    if (c.kept) {
      EXPECT_TRUE(boxes.boxes().empty());
    } else {
      ASSERT_EQ(boxes.boxes().size(), 1u);
      EXPECT_EQ(
          boxes.boxes()[0].text,
          "サウンドファイル名 " + file.string() +
              "\nのファイル名には回路図ファイルに保存できない文字（改行など）が含まれています。"
              "\nファイル名を変更してから読み込んでください。");
    }
    EXPECT_EQ(sound.GetFileName(0), c.kept ? file.string() : std::string());

    chooser.Answer(Circuit("lf.zvm"));
    frame_->EvCommand(kCmFileSaveAs);
    frame_->EvCommand(kCmFileNew);
    boxes.Clear();
    chooser.Answer(Circuit("lf.zvm"));
    frame_->EvCommand(kCmFileOpen);
    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_EQ(Model().PartCount, 1);
    EXPECT_EQ(sound.GetFileName(0), c.kept ? file.string() : std::string());
  }
}

// Earlier circuits may store a signal file below the documents folder
// without ".\\" ("snd\\a.wav"). A name that opened saves again: at 253 and
// 254 bytes the two bytes of ".\\" would take it past what a circuit file
// holds, so it is stored as it came, and opens again.
TEST_F(FileCommandsUiTest, ASignalFileNameStoredWithoutItsDotSavesAgainUnchanged) {
  const fs::path docs = app_->Folders().document;
  TSound sound(root_);
  fs::path signal_folder = "WaveData";
  UseSignalFiles(sound, signal_folder);
  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;
  for (const std::size_t stored : {std::size_t{252}, std::size_t{253}, std::size_t{254}}) {
    SCOPED_TRACE(stored);
    const std::string folder(120, 'd');
    const std::string name = std::string(stored - 120 - 1 - 4, 'w') + ".wav";
    const fs::path file = docs / folder / name;
    const std::string old = "old" + std::to_string(stored) + ".zvm";
    const std::string again = "again" + std::to_string(stored) + ".zvm";
    WriteWav(file);
    // The circuit as an earlier writer left it: saved by this one with a
    // short name, which is then put as the earlier one stored it.
    const fs::path short_file = docs / "s.wav";
    WriteWav(short_file);
    frame_->EvCommand(kCmFileNew);
    Place(kKindGenerator, 200, 200);
    ASSERT_TRUE(sound.OpenSignalFile(short_file.string(), 0));
    chooser.Answer(Circuit(old));
    frame_->EvCommand(kCmFileSaveAs);
    std::string bytes = FileText(Circuit(old));
    const std::size_t at = bytes.find(".\\s.wav\n");
    ASSERT_NE(at, std::string::npos);
    const std::string earlier = folder + "\\" + name;
    bytes.replace(at, 8, earlier + "\n");
    std::ofstream(Circuit(old), std::ios::binary) << bytes;

    frame_->EvCommand(kCmFileNew);
    boxes.Clear();
    chooser.Answer(Circuit(old));
    frame_->EvCommand(kCmFileOpen);
    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_EQ(sound.GetFileName(0), file.string());
    Model().Modified = 1;
    chooser.Answer(Circuit(again));
    frame_->EvCommand(kCmFileSaveAs);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_NE(FileText(Circuit(again)).find((stored <= 252 ? ".\\" : "") + earlier + "\n"),
              std::string::npos);
    frame_->EvCommand(kCmFileNew);
    chooser.Answer(Circuit(again));
    frame_->EvCommand(kCmFileOpen);
    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_EQ(Model().PartCount, 1);
    EXPECT_EQ(sound.GetFileName(0), file.string());
  }
}

// A pasted block brings names from outside. One its reader would take cut
// (a line feed or a zero inside, or a coefficient-file name whose last byte
// would begin a double-byte character) is refused with the block. One a circuit
// file cannot hold (a signal file far from the documents folder, a
// coefficient-file name of 255 bytes) still pastes and works, but the save
// leaves it out, and says which; the circuit opens again whole.
TEST_F(FileCommandsUiTest, APastedNameACircuitFileCannotHoldIsNamedWhenSaved) {
  TSound sound(root_);
  fs::path signal_folder = "WaveData";
  UseSignalFiles(sound, signal_folder);
  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;
  const fs::path far = root_ / std::string(120, 'f') / (std::string(120, 'w') + ".wav");
  WriteWav(far);
  const std::string long_filter = "flt\\" + std::string(251, 'c');
  auto block = [](const std::string& signal, const std::string& filter) {
    SelectionBlock b;
    for (const PartKind kind : {kKindGenerator, kKindDigitalFilter}) {
      BlockPart& part = b.parts.emplace_back();
      part.record.kind = kind;
      part.record.SetDesignatorNumber(1);
      part.record.x = 100 * static_cast<int>(b.parts.size());
      part.record.nets.fill(kNetNoTerminal);
      part.tail = EmptyBlockTail(kind);
    }
    SetRecordText(b.parts[0].record.value_text, DefaultGeneratorLine(0));
    auto& generator = std::get<GeneratorTail>(b.parts[0].tail);
    for (int t = 0; t < kGeneratorTables; ++t) {
      SetRecordText(generator.lines[t], DefaultGeneratorLine(t));
    }
    generator.file_name = signal;
    auto& set = std::get<FilterTail>(b.parts[1].tail);
    set.record = FilterCoefRecord::NewFilter(4, 1.0, 1000.0);
    set.record.real = {1, 2, 3, 4};
    // Byte for byte: a block from outside may end a name anywhere.
    ASSERT_LT(filter.size(), set.name.size());
    set.name.fill(0);
    std::memcpy(set.name.data(), filter.data(), filter.size());
    const std::vector<std::uint8_t> bytes = WriteSelectionBlock(b, kBlockModeSelection, true);
    auto* data = new QMimeData;
    data->setData(kSelectionBlockMimeType,
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
  };
  const QPoint at = window_->viewport()->rect().center();
  auto paste = [&] {
    QTest::mouseMove(window_->viewport(), at);
    window_->EvCommand(kCmEditPaste);
    QTest::mouseClick(window_->viewport(), Qt::LeftButton, {}, at);
  };

  // The clipboard offers no such block: Paste stays grayed, as for any
  // damaged block there.
  for (const auto& [signal, filter] :
       std::vector<std::pair<std::string, std::string>>{{far.string() + "\n", "lp.tap"},
                                                        {std::string("a\0b.wav", 7), "lp.tap"},
                                                        {"a\nb.wav", "lp.tap"},
                                                        {"", "lp\n.tap"},
                                                        {"", "lp\x83"}}) {
    SCOPED_TRACE(signal + filter);
    boxes.Clear();
    block(signal, filter);
    EXPECT_FALSE(window_->CanPaste());
    paste();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(Model().PartCount, 0);
  }
  boxes.Clear();
  block(far.string(), long_filter);
  paste();
  EXPECT_TRUE(boxes.boxes().empty());
  ASSERT_EQ(Model().PartCount, 2);
  EXPECT_EQ(sound.GetFileName(0), far.string());
  chooser.Answer(Circuit("pasted.zvm"));
  frame_->EvCommand(kCmFileSaveAs);
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(
      boxes.boxes()[0].text,
      "信号ファイル名 " + far.string() +
          "\nのファイル名は回路図ファイルに保存できないため、信号ファイルを外して保存しました。");
  EXPECT_EQ(boxes.boxes()[1].text, "ﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀ ﾌｧｲﾙ名 " + long_filter +
                                       "\nのファイル名は回路図ファイルに保存できないため、"
                                       "フィルタ係数を回路図ファイルに保存しました。");
  EXPECT_EQ(boxes.boxes()[0].caption, "ﾌｧｲﾙ書き込み ｴﾗｰ情報");
  EXPECT_EQ(app_->is_new_file, 0);

  frame_->EvCommand(kCmFileNew);
  boxes.Clear();
  chooser.Answer(Circuit("pasted.zvm"));
  frame_->EvCommand(kCmFileOpen);
  EXPECT_TRUE(boxes.boxes().empty());
  ASSERT_EQ(Model().PartCount, 2);
  EXPECT_EQ(sound.GetFileName(0), "");
  EXPECT_EQ(RecordText(Model().FilterNames[0]), "");
  EXPECT_EQ(Model().FilterCoefs[0].real, (std::vector<double>{1, 2, 3, 4}));
}

// However an instrument window ends, its probes leave the sheet: parked, so
// they are neither drawn nor picked up, their markers hidden. File New
// keeps the windows and so their probes.
TEST_F(FileCommandsUiTest, ProbesOfEveryClosedInstrumentAreParked) {
  ASSERT_TRUE(app_->SaveCircuit(Circuit("plain.zvm"), true));
  UseProgramInstruments();
  OpenInstrument(kCmOscilloscope, {500, 300});
  QWidget* second = OpenInstrument(kCmOscilloscope, {700, 300});
  OpenInstrument(kCmAnalyzer, {500, 600});
  ASSERT_TRUE(window_->EvCommand(kCmTester));
  ASSERT_NE(window_->TesterWindows[0], nullptr);
  Settle();
  const auto parked = [this](InstrumentKind kind, int number) {
    for (const ProbeSlot& slot : InstrumentProbeSlots(Model(), kind, number)) {
      if (slot.net != kNetProbeUnused) return false;
    }
    return true;
  };
  const auto markers_hidden = [this](int first, int count) {
    for (int i = first; i < first + count; ++i) {
      if (window_->Markers()[i].Shown()) return false;
    }
    return true;
  };

  // The close box.
  ASSERT_TRUE(second->close());
  Settle();
  EXPECT_TRUE(parked(InstrumentKind::kScope, 1));
  EXPECT_TRUE(markers_hidden(kScopeProbesPerScope, kScopeProbesPerScope));

  // File New: the open instruments stay with their probes at their
  // default places.
  frame_->EvCommand(kCmFileNew);
  Settle();
  ASSERT_EQ(OpenWindows().size(), 2u);
  EXPECT_FALSE(parked(InstrumentKind::kScope, 0));
  EXPECT_FALSE(parked(InstrumentKind::kAnalyzer, 0));
  EXPECT_TRUE(parked(InstrumentKind::kScope, 1));

  // File Open of a circuit without instruments (as a page button opens a
  // page) closes every window.
  platform::ScriptedFileChooser chooser;
  chooser.Answer(Circuit("plain.zvm"));
  frame_->EvCommand(kCmFileOpen);
  Settle();
  EXPECT_TRUE(OpenWindows().empty());
  EXPECT_EQ(window_->TesterWindows[0], nullptr);
  for (InstrumentKind kind :
       {InstrumentKind::kScope, InstrumentKind::kAnalyzer, InstrumentKind::kTester}) {
    for (int n = 0; n < InstrumentLimit(kind); ++n) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " " << n);
      EXPECT_TRUE(parked(kind, n));
    }
  }
  EXPECT_TRUE(markers_hidden(0, 2 * kScopeProbesPerScope));
  EXPECT_TRUE(markers_hidden(kFirstTesterMarker, 2));
  EXPECT_EQ(Model().TesterCount, 0);
}

// The oscilloscope and analyser windows belong to the frame: tool windows
// (transients of the frame's window, which the window system keeps them
// above and minimises them with), each with its caption, its boxes and the
// size of its face.
TEST_F(FileCommandsUiTest, InstrumentWindowsAreOwnedByTheFrame) {
  UseProgramInstruments();
  const struct {
    int command;
    const char* caption;
  } cases[] = {{kCmOscilloscope, "4CH OscilloScope.1"}, {kCmAnalyzer, "4CH FrequencyAnalyzer.1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    QWidget* w = OpenInstrument(c.command, {500, 300});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowType(), Qt::Tool);
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), frame_->windowHandle());
    for (Qt::WindowType hint :
         {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
      EXPECT_TRUE(w->windowFlags().testFlag(hint)) << hint;
    }
    EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(w->pos(), QPoint(500, 300));
    EXPECT_GT(w->width(), 200);
    EXPECT_GT(w->height(), 100);
  }
}

// Oscilloscopes and analysers come back exactly where they stood, cycle
// after cycle: saved, New and opened again, and through an exit and the next
// start, with the frame normal and maximised.
TEST_F(FileCommandsUiTest, InstrumentWindowsComeBackWhereTheyStood) {
  UseProgramInstruments();
  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;
  WindowPlacement placement;
  placement.normal = {100, 50, 1100, 850};
  frame_->SetFramePlacement(placement);
  frame_->LayoutToolBars();
  Settle();
  // The docked bars count as the frame's top slip.
  EXPECT_GT(frame_metrics_->DockedBarHeight(true), 0);
  // Every place lies on the screen, where the program keeps its windows.
  const std::vector<QPoint> places{{500, 300}, {540, 330}, {520, 610}};
  OpenInstrument(kCmOscilloscope, places[0]);
  OpenInstrument(kCmOscilloscope, places[1]);
  OpenInstrument(kCmAnalyzer, places[2]);
  const auto where = [this] {
    std::vector<QPoint> at;
    for (QWidget* w : {static_cast<QWidget*>(window_->ScopeWindows[0]),
                       static_cast<QWidget*>(window_->ScopeWindows[1]),
                       static_cast<QWidget*>(window_->AnalyzerWindows[0])}) {
      at.push_back(w ? w->pos() : QPoint(-1, -1));
    }
    return at;
  };
  ASSERT_EQ(where(), places);
  int saves = 0;
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised frame" : "normal frame");
    if (maximised) frame_->showMaximized();
    Settle();
    for (int cycle = 0; cycle < 2; ++cycle) {
      SCOPED_TRACE(cycle);
      const fs::path file = Circuit("bench" + std::to_string(++saves) + ".zvm");
      ASSERT_TRUE(app_->SaveCircuit(file, true));
      frame_->EvCommand(kCmFileNew);
      chooser.Answer(file);
      frame_->EvCommand(kCmFileOpen);
      Settle();
      EXPECT_EQ(where(), places) << "saved and opened";

      // The program ends (its windows go with it) and starts again.
      ASSERT_TRUE(app_->CanClose());
      window_->CloseAllInstruments();
      StartupStatus = kStartupRunning;
      app_->LoadStartCircuit();
      app_->DecideStartup();
      // The first tick ends the start.
      StartupStatus = kStartupRunning;
      Settle();
      EXPECT_EQ(where(), places) << "exited and started";
      EXPECT_EQ(frame_->isMaximized(), maximised);
    }
  }
  EXPECT_TRUE(boxes.boxes().empty());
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
  QString status;
  window_->SetStatusSink([&status](const QString& text) { status = text; });
  EXPECT_TRUE(frame_->EvCommandEnable(24335).enabled);
  frame_->EvCommand(24335);
  ASSERT_EQ(chooser.requests().size(), 1u);
  EXPECT_EQ(chooser.requests()[0].initial_name, "amp.net");
  EXPECT_EQ(chooser.requests()[0].folder, root_ / "circuits");
  EXPECT_FALSE(chooser.requests()[0].must_exist);
  EXPECT_EQ(status.toStdString(),
            "ネットリストを " + Circuit("amp.net").string() + " に書き込みました。");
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

  // Without an editor to show it, a box says where the file went.
  editor_opens_ = false;
  platform::MessageBoxRecorder boxes;
  chooser.Answer(Circuit("amp2.net"));
  frame_->EvCommand(24335);
  ASSERT_TRUE(fs::exists(Circuit("amp2.net")));
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text,
            "ネットリストを " + Circuit("amp2.net").string() + " に書き込みました。");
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
