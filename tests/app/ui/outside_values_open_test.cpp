// Circuit files holding values far outside anything the program writes,
// opened through File > Open into the program's own objects: sheet objects,
// oscilloscopes, analysers, testers and the sound-file slots. Each file
// carries one kind of value that once went unchecked; it opens with the
// value held or refused, and the sanitizer build runs these opens too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "analyser/frq_record_transfer.h"
#include "analyser/ui/frq_win.h"
#include "app/command_ids.h"
#include "app/companion_binding.h"
#include "app/companion_circuit_files.h"
#include "app/shell_instrument_numbers.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/qt_frame_metrics.h"
#include "app/ui/shell_frq_environment.h"
#include "app/ui/shell_scope_environment.h"
#include "app/zolvery_app.h"
#include "common/byte_stream.h"
#include "common/standard_messages.h"
#include "courseware/sheet_object_record.h"
#include "courseware/sheet_object_texts.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/input_text.h"
#include "model/circuit_file_fixture.h"
#include "model/part_kind.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/instrument_record_link.h"
#include "schematic/ui/stand_in_instruments.h"
#include "scope/osc_record_transfer.h"
#include "scope/ui/trn_win.h"
#include "sources/sound.h"
#include "sources/tester_record.h"
#include "sources/ui/dg_tester.h"
#include "support/shell_folders_under.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::CircuitFileBuilder;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

using Shell = testing_support::ShellFoldersUnder;

// The program as its start-up connects it, with the real instrument windows
// and sheet objects, and File > Open answered by a scripted chooser.
class OutsideValuesOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    root_ = fs::temp_directory_path() /
            (std::string("zb_outside_") + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog" / "data");
    fs::create_directories(root_ / "circuits");
    window_ = new TCircuitWin;
    window_->SetSourceLines(&lines_);
    window_->SetSignalFiles(&sound_);
    frame_ = std::make_unique<TCirDecFrame>(window_, metrics_);
    frame_metrics_ = std::make_unique<QtFrameMetrics>(*frame_, *window_, metrics_);
    reader_host_ =
        std::make_unique<FrameReaderHost>(*window_, *frame_, metrics_, frame_metrics_.get());
    reader_host_->SetDocumentFolder(root_ / "docs");
    CoursewareContext context;
    context.base_folder = [] { return std::string(); };
    sheet_ = std::make_unique<CoursewareSheet>(*window_, std::move(context));
    sheet_->Install();
    sheet_->SetPlaceholder(kPlaceholder);
    reader_ = std::make_unique<CircuitFileReader>(window_->Model(), records_, state_, *reader_host_,
                                                  *sheet_);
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
    reader_host_->SetResetCircuit([this] { app_->ResetCircuit(); });
    InstrumentWindowFactory factory = test::StandInFactory();
    factory.Oscilloscope = [this](InstrumentOwner& owner, const QString& caption,
                                  int number) -> TBaseZolveryWindow* {
      return new TTrnWin(owner, caption, number, scopes_);
    };
    factory.Analyzer = MakeFrqWindowMaker(analysers_);
    factory.Tester = TesterWindowMaker();
    window_->SetInstrumentFactory(std::move(factory));
    window_->SetInstrumentNumbers(&numbers_);
    window_->UndoPorts().SetInstrumentRecords(&records_);
    frame_->SetApp(app_.get());
    window_->SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    app_->Bars().LargeButtons = 0;
    app_->Bars().BuildToolBars();
    frame_->CreateMainWindow({0, 0, 1000, 800});
    frame_->SetupFrameWindow();
    ASSERT_TRUE(window_->LoadSymbols(false));
    frame_->show();
    // The instruments of a file replace the open ones, as the load option
    // for instruments asks.
    state_.LoadInstFlag = true;
  }
  void TearDown() override {
    window_->CloseAllInstruments();
    window_->UndoPorts().SetInstrumentRecords(nullptr);
    sheet_.reset();
    frame_.reset();
    app_.reset();
    fs::remove_all(root_);
  }

  fs::path Circuit(const std::string& name) const { return root_ / "circuits" / name; }
  // Writes `file` into the circuits folder and opens it through File > Open.
  void Open(const CircuitFileBuilder& file, const std::string& name) {
    const fs::path path = Circuit(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.bytes.data()),
               static_cast<std::streamsize>(file.bytes.size()));
    platform::ScriptedFileChooser chooser;
    chooser.Answer(path);
    frame_->EvCommand(kCmFileOpen);
    QCoreApplication::processEvents();
    sheet_->IdleAll();
  }
  fs::path WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path path = Circuit(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The one object of `kind` the sheet holds.
  SimpleWin* Only(std::int32_t kind) const {
    SimpleWin* found = nullptr;
    for (SimpleWin* o : sheet_->Objects()) {
      if (o->WindowId() != kind) continue;
      EXPECT_EQ(found, nullptr);
      found = o;
    }
    return found;
  }

  const QImage kPlaceholder = QImage(5, 5, QImage::Format_RGB32);
  fs::path root_;
  FixedWindowMetrics metrics_{1600, 1200};
  GeneratorLines lines_;
  TSound sound_;
  TCircuitWin* window_ = nullptr;
  std::unique_ptr<TCirDecFrame> frame_;
  std::unique_ptr<QtFrameMetrics> frame_metrics_;
  std::unique_ptr<FrameReaderHost> reader_host_;
  std::unique_ptr<CoursewareSheet> sheet_;
  StoredInstrumentRecords records_;
  CircuitFileState state_;
  std::unique_ptr<CircuitFileReader> reader_;
  CompanionBinding binding_;
  ShellInstrumentNumbers numbers_{binding_};
  ShellScopeEnvironment scopes_{metrics_, numbers_, [] { return nullptr; }};
  ShellFrqEnvironment analysers_{metrics_, numbers_, [] { return nullptr; }};
  std::unique_ptr<CompanionCircuitFiles> files_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<TZolveryApp> app_;
};

Bytes SheetRecord(const IntRect& rect, bool text_object) {
  SheetObjectRecord r;
  r.rect = rect;
  if (text_object) r.font = DefaultTextFont();
  const SheetObjectImage image = r.ToImage();
  Bytes bytes(image.begin(), image.end());
  // The rectangle goes to the file as given, whatever a read makes of it.
  ByteWriter out;
  out.Rect(rect);
  std::copy(out.out().begin(), out.out().end(), bytes.begin());
  return bytes;
}

std::string WithZero(std::string text) { return text + '\0'; }

// Answer, text and button rectangles over the whole int range: the objects
// stand on the sheet, no larger than it.
TEST_F(OutsideValuesOpenTest, SheetObjectRectanglesAreHeldToTheSheet) {
  platform::MessageBoxRecorder boxes;
  TextObjectFields answer;
  answer.text = "42";
  answer.colour = "Q1";
  TextObjectFields text;
  text.text = "far right";
  ButtonFields button;
  button.caption = "Next";
  auto file = CircuitFileBuilder("4.032");
  file.SheetObject(kKindAnswerBox, SheetRecord({-2147483647, -2147483647, kIntMax, kIntMax}, true),
                   WithZero(FormatTextObjectText(answer, true)));
  file.SheetObject(kKindTextBox, SheetRecord({2147483600, 10, kIntMax, 22}, true),
                   WithZero(FormatTextObjectText(text, false)));
  file.SheetObject(kKindCommandButton, SheetRecord({100, 2147483000, 156, 2147483026}, false),
                   WithZero(FormatButtonText(button, false, "")));
  Open(file, "rects.zvm");
  SimpleWin* a = Only(kKindAnswerBox);
  SimpleWin* t = Only(kKindTextBox);
  SimpleWin* b = Only(kKindCommandButton);
  ASSERT_TRUE(a && t && b);
  EXPECT_EQ(a->SheetRect(), (IntRect{0, 0, kSheetWidth, kSheetHeight}));
  EXPECT_EQ(t->SheetRect().left, kSheetWidth);
  EXPECT_EQ(b->SheetRect(), (IntRect{100, kSheetHeight, 156, kSheetHeight + 26}));
  for (int zoom : {4, 30}) {
    window_->RestoreView(zoom, {0, 0});
    sheet_->IdleAll();
    EXPECT_LE(a->width(), kSheetWidth * zoom / 10 + 1);
  }
  window_->grab();  // the faces and the layout drawn at the last zoom
  EXPECT_TRUE(boxes.boxes().empty());
}

// A picture whose colour count runs past 2^32 - 14 is refused before a
// decoder sees it; the placeholder stands in.
TEST_F(OutsideValuesOpenTest, APictureWithAWrappingColourCountShowsThePlaceholder) {
  ByteWriter bmp;
  bmp.U8('B');
  bmp.U8('M');
  bmp.U32(14 + 40 + 64 + 8);
  bmp.U32(0);
  bmp.U32(14 + 40 + 64);
  bmp.U32(40);
  bmp.I32(3);
  bmp.I32(2);
  bmp.U16(1);
  bmp.U16(8);
  bmp.U32(0);
  bmp.U32(8);
  bmp.U32(0);
  bmp.U32(0);
  bmp.U32(0xFFFFFFF3);  // colours used
  bmp.U32(0);
  bmp.Zeros(64 + 8);
  WriteFile("wrap.bmp", std::string(bmp.out().begin(), bmp.out().end()));
  PictureFields picture;
  picture.path = "wrap.bmp";
  auto file = CircuitFileBuilder("4.032");
  file.SheetObject(kKindPicture, SheetRecord({40, 40, 90, 90}, false),
                   WithZero(FormatPictureText(picture)));
  Open(file, "picture.zvm");
  auto* p = dynamic_cast<TInputText*>(Only(kKindPicture));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Picture().size(), kPlaceholder.size());
}

OscRecordBytes ScopeRecord() {
  ScopeState s;
  ArrangeChannels(s, kScopeChannels, 0, 0);
  ScopeWindowGeometry g;
  g.Attributes = {0, 0, 0x00CF0000, 100, 50, 240, 172};
  std::array<ProbeSlot, 8> probes{};
  return SaveToRecord(s, g, probes, 10).Bytes();
}

// An oscilloscope probe at the int's end, a channel range 1e-3 high at 1e10
// and a trigger point 1e300 screens along: the probe is held within the
// sheet's reach, range and trigger point are the channel's defaults, and the
// face's layout, the netlist's probe refresh and the channel arrangement run
// on them.
TEST_F(OutsideValuesOpenTest, ScopeProbesRangesAndTriggerPlacesAreHeldWhenRead) {
  OscRecordBytes scope = ScopeRecord();
  SetI32(scope, 304, kIntMin);
  SetI32(scope, 308, kIntMin);
  SetF64(scope, 182, 1e10);
  SetF64(scope, 190, 1e10 - 1e-3);
  SetF64(scope, 98, 1e300);
  TesterRecordBytes tester{};
  TesterRecord t;
  t.plus = {kIntMin, kIntMax};
  t.minus = {10, 260};
  t.ToBytes(tester);
  auto file = CircuitFileBuilder("4.032");
  file.Numbered(500, 0, Bytes(scope.begin(), scope.end()));
  file.Numbered(502, 0, Bytes(tester.begin(), tester.end()));
  Open(file, "probes.zvm");
  auto* trn = dynamic_cast<TTrnWin*>(window_->ScopeWindows[0]);
  ASSERT_NE(trn, nullptr);
  EXPECT_EQ(window_->Model().ScopeProbesPrimary[0].x, -kCoordinateLimit);
  EXPECT_EQ(window_->Model().ScopeProbesPrimary[0].y, -kCoordinateLimit);
  EXPECT_EQ(window_->Model().TesterProbesPrimary[0].x, -kCoordinateLimit);
  EXPECT_EQ(window_->Model().TesterProbesPrimary[0].y, kCoordinateLimit);
  EXPECT_DOUBLE_EQ(trn->State().RangeTop[0], 1.0);
  EXPECT_DOUBLE_EQ(trn->State().RangeBottom[0], -7.0);
  EXPECT_DOUBLE_EQ(trn->State().TriggerPointPos[0], 0.2);
  window_->BuildNetlist(1);
  QCoreApplication::processEvents();
  const std::array<int, kScopeChannels> shift =
      ArrangeChannels(trn->State(), kScopeChannels, 3, 1000);
  EXPECT_EQ(shift[0], 0);
}

// A panel left of and above the analyser keeps its place over an open and a
// save (it crept towards zero by one or two at each before).
TEST_F(OutsideValuesOpenTest, AnAnalysersNegativePanelPlaceSurvivesOpenAndSave) {
  FrqWindowGeometry g;
  g.Attributes = {0, 0, 0x00CF0000, 300, 120, 400, 300};
  g.OuterWidth = 400;
  g.OuterHeight = 300;
  g.OperatePanel = {-63, -59};
  g.CheckPanel = {-57, -1};
  std::array<IntPoint, kFrqProbes> probes{};
  probes[0] = {kIntMin, kIntMax};
  const FrqRecordBytes analyser = SaveToRecord(FrqSettings{}, g, probes, 10).Bytes();
  auto file = CircuitFileBuilder("4.032");
  file.Numbered(501, 0, Bytes(analyser.begin(), analyser.end()));
  Open(file, "analyser.zvm");
  auto* link = dynamic_cast<InstrumentRecordLink*>(window_->AnalyzerWindows[0]);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(window_->Model().AnalyzerProbesPrimary[0].x, -kCoordinateLimit);
  // What the next save stores of the window.
  FrqRecordBytes saved{};
  link->SaveToRecord(saved);
  for (std::size_t at : {144u, 148u, 152u, 156u}) {
    EXPECT_EQ(GetI32(saved, at), GetI32(analyser, at)) << at;
  }
}

// Signal text files whose period and bit time lie far below any step: the
// generators' files open and give their values at once.
TEST_F(OutsideValuesOpenTest, SignalFilesWithTinyPeriodsPlayAtOnce) {
  const fs::path free_form = WriteFile("tiny.txt", ".Signal: Free\r\n0=0,1e-300=1\r\n");
  const fs::path pulse =
      WriteFile("pulse.txt", ".Signal: Pulse\r\n.PulseWidth: 1e-300\r\n0: 0101\r\n");
  auto file = CircuitFileBuilder("4.032");
  for (const fs::path& signal : {free_form, pulse}) {
    file.Generator(10, {}).Generator(13, {}).Text(signal.string() + "\n");
  }
  Open(file, "signals.zvm");
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    ASSERT_TRUE(sound_.IsSlotOpen(slot));
    for (double start : {0.25, 3747030.205016403}) {
      double t = start;
      const double v = sound_.GetSignalValue(slot, t, 1);
      EXPECT_TRUE(v >= 0.0 && v <= 1.0) << v;
      EXPECT_LT(t, 1e-299);
    }
  }
}

}  // namespace
}  // namespace zb
