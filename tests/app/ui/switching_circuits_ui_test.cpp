// Circuits that switch regeneratively, opened through File > Open into the
// program's own objects and run by the schematic window's tick: the LED
// blinker with a tester on each LED under the continuous analysis, and an
// astable and a Schmitt trigger under an oscilloscope. What a user reads
// must come from converged points: the LEDs blink at the period ngspice
// gives, with no false switch, the testers follow every edge, and the
// oscilloscope's value boxes stay within the supply.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analyser/ui/frq_win.h"
#include "app/command_ids.h"
#include "app/companion_binding.h"
#include "app/companion_circuit_files.h"
#include "app/shell_instrument_numbers.h"
#include "app/switching_circuit_files.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/qt_frame_metrics.h"
#include "app/ui/shell_frq_environment.h"
#include "app/ui/shell_scope_environment.h"
#include "app/zolvery_app.h"
#include "common/si_value.h"
#include "common/standard_messages.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/stand_in_instruments.h"
#include "scope/ui/trn_win.h"
#include "simulation/cir_analysis.h"
#include "sources/ui/dg_tester.h"
#include "support/ngspice_deck.h"
#include "support/shell_folders_under.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using testing_support::Num;
using testing_support::RunNgspice;

constexpr double kSupply = 9.0;
constexpr double kAnalysisStep = 0.2;  // seconds, the continuous analysis' step

// The program as its start-up connects it, with its own oscilloscopes and
// testers, and File > Open answered by a scripted chooser.
class SwitchingCircuitsUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    root_ = fs::temp_directory_path() /
            (std::string("zb_switching_") + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog" / "data");
    window_ = new TCircuitWin;
    window_->SetSourceLines(&lines_);
    frame_ = std::make_unique<TCirDecFrame>(window_, metrics_);
    frame_metrics_ = std::make_unique<QtFrameMetrics>(*frame_, *window_, metrics_);
    reader_host_ =
        std::make_unique<FrameReaderHost>(*window_, *frame_, metrics_, frame_metrics_.get());
    reader_ = std::make_unique<CircuitFileReader>(window_->Model(), records_, state_, *reader_host_,
                                                  courseware_);
    ASSERT_TRUE(binding_.Bind(ZB_PROGRAM_DIR));
    files_ = std::make_unique<CompanionCircuitFiles>(
        binding_, *frame_, [this] { return &window_->Model(); }, reader_.get(), &state_, &lines_);
    shell_ = std::make_unique<testing_support::ShellFoldersUnder>(root_);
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
    window_->Model().PinAttributes.ReadFile(ZB_SOURCE_DATA_DIR);
    frame_->show();
    state_.LoadInstFlag = true;
  }
  void TearDown() override {
    window_->CloseAllInstruments();
    window_->UndoPorts().SetInstrumentRecords(nullptr);
    frame_.reset();
    app_.reset();
    fs::remove_all(root_);
  }

  // Writes circuit `c` beside the build's other pictures of the program
  // (so that it can be opened by hand as well) and opens it with File >
  // Open. The tick is then walked by the test alone.
  test::SwitchingCircuitLayout Open(test::SwitchingCircuit c, const std::string& name) {
    const fs::path file = fs::path(ZB_BUILD_DIR) / "switching_circuits" / name;
    const test::SwitchingCircuitLayout layout = test::WriteSwitchingCircuit(c, file);
    window_->Model().Modified = 0;  // nothing to save first
    platform::ScriptedFileChooser chooser;
    chooser.Answer(file);
    frame_->EvCommand(kCmFileOpen);
    QCoreApplication::processEvents();
    window_->Tick().KillTimer();
    return layout;
  }
  void Tick() { window_->Tick().OnTimer(kInstrumentTimerId); }
  // A click of the tool in hand at sheet point `p`.
  void Click(SheetPoint p) {
    const IntPoint origin = window_->GetScrollOrigin(false);
    const int zoom = window_->ZoomValue();
    const QPoint at((p.x - origin.x) * zoom / 10, (p.y - origin.y) * zoom / 10);
    QTest::mouseMove(window_->viewport(), at);
    QTest::mouseClick(window_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  fs::path root_;
  FixedWindowMetrics metrics_{1600, 1200};
  GeneratorLines lines_;
  TCircuitWin* window_ = nullptr;
  std::unique_ptr<TCirDecFrame> frame_;
  std::unique_ptr<QtFrameMetrics> frame_metrics_;
  std::unique_ptr<FrameReaderHost> reader_host_;
  StoredInstrumentRecords records_;
  CircuitFileState state_;
  CoursewareHost courseware_;
  std::unique_ptr<CircuitFileReader> reader_;
  CompanionBinding binding_;
  ShellInstrumentNumbers numbers_{binding_};
  ShellScopeEnvironment scopes_{metrics_, numbers_, [] { return nullptr; }};
  ShellFrqEnvironment analysers_{metrics_, numbers_, [] { return nullptr; }};
  std::unique_ptr<CompanionCircuitFiles> files_;
  std::unique_ptr<testing_support::ShellFoldersUnder> shell_;
  std::unique_ptr<TZolveryApp> app_;
};

// The blinker's period in ngspice: the same circuit (the parts bar's
// transistor and red LED), backward Euler with the analysis' step as its
// largest, tipped at the start by 9 V falling over two steps into the first
// base through 10 uF. The mean from the second rise of the first collector
// to the last.
double NgspiceBlinkerPeriod() {
  const std::string deck =
      "V1 1 0 9\n"
      "R1 1 7 1000\nD1 7 3 DL\nR2 1 8 1000\nD2 8 5 DL\n"
      "R3 1 2 47000\nR4 1 4 47000\nC1 3 4 100u\nC2 5 2 100u\n"
      "VT 6 0 PWL(0 0 0.4 -9)\nC3 6 2 10u\n"
      "Q1 3 2 0 QB\nQ2 5 4 0 QB\n"
      ".model QB NPN(IS=" +
      Num(1e-14 * 180.0 / 181.0) +
      " BF=180 BR=4 NF=1 NR=1 VAF=150 VAR=30 CJE=5e-12 CJC=3e-12 VJE=0.75 VJC=0.75 MJE=0.33 "
      "MJC=0.33 FC=0.5)\n"
      ".model DL D(IS=1e-14 N=2.5846 CJO=1e-11 VJ=1 M=0.5 FC=0.5 BV=28.76213762 IBV=1e-10)\n"
      ".options method=gear maxord=1 trtol=1e9 itl4=1000";
  const auto spice = RunNgspice(deck, "tran " + Num(kAnalysisStep * 100.0 / 128.0) + " 60 0 " +
                                          Num(kAnalysisStep) + "\nwrdata OUT v(3)");
  if (!spice) return 0.0;
  const int column = spice->Column("v(3)");
  double low = 1e300, high = -1e300;
  for (const auto& row : spice->Rows) {
    low = std::min(low, row[column]);
    high = std::max(high, row[column]);
  }
  const double level = 0.5 * (low + high);
  std::vector<double> rises;
  for (size_t i = 1; i < spice->Rows.size(); ++i) {
    const double t0 = spice->Rows[i - 1][0], v0 = spice->Rows[i - 1][column];
    const double t1 = spice->Rows[i][0], v1 = spice->Rows[i][column];
    if (v0 < level && v1 >= level) rises.push_back(t0 + (level - v0) / (v1 - v0) * (t1 - t0));
  }
  if (rises.size() < 4) return 0.0;
  return (rises.back() - rises[1]) / static_cast<double>(rises.size() - 2);
}

// Where a series changes, and the lengths of the spells between its
// changes (without the first and the last, cut short by the start and the
// end).
std::vector<int> Changes(const std::vector<bool>& series) {
  std::vector<int> changes;
  for (size_t i = 1; i < series.size(); ++i) {
    if (series[i] != series[i - 1]) changes.push_back(static_cast<int>(i));
  }
  return changes;
}
std::vector<int> InnerSpells(const std::vector<bool>& series) {
  const std::vector<int> changes = Changes(series);
  std::vector<int> spells;
  for (size_t k = 1; k < changes.size(); ++k) spells.push_back(changes[k] - changes[k - 1]);
  return spells;
}

// A tester's reading in amperes ("7.563mA" and the like).
double ReadingAmperes(const std::string& line) {
  std::string text = line;
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  if (!text.empty() && text.back() == 'A') text.pop_back();
  return ParseSiValue(text);
}

// The 100 uF blinker as a learner draws it, run at the continuous analysis'
// 0.2 s step. Opened without its last wire, it rests with both LEDs lit;
// the wire drawn with the wire tool while the analysis runs starts it. From
// its first edge on, each LED must be lit and dark in turn, every spell at
// least a quarter of a half-period (a false switch lasts a step or two),
// the period ngspice's within one step, every analysis call a new step, and
// each tester's reading on its LED's side of the lit threshold at every step.
TEST_F(SwitchingCircuitsUiTest, TheLedBlinkerBlinksAtNgspicesPeriodAndTheTestersFollowIt) {
  if (!testing_support::NgspiceAvailable()) {
    GTEST_SKIP() << "ngspice is not installed (./test.sh installs it)";
  }
  platform::MessageBoxRecorder boxes;
  const test::SwitchingCircuitLayout layout =
      Open(test::SwitchingCircuit::kLedBlinker, "LedBlinker.zvm");
  CircuitModel& m = window_->Model();
  ASSERT_EQ(m.PartCount, 12);
  std::array<TDgTester*, 2> testers{};
  for (int n = 0; n < 2; ++n) {
    testers[n] = dynamic_cast<TDgTester*>(window_->TesterWindows[n]);
    ASSERT_NE(testers[n], nullptr);
    EXPECT_TRUE(testers[n]->State().IsAmmeter());
  }
  ASSERT_EQ(m.NetlistReady, 1);
  for (int tick = 0; tick < 20; ++tick) Tick();
  EXPECT_EQ(m.Parts[layout.led1].variant, 1);
  EXPECT_EQ(m.Parts[layout.led2].variant, 1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
  window_->SetTool(QCursor(Qt::CrossCursor), kToolWire, false);
  Click(layout.last_wire[0]);
  Click(layout.last_wire[1]);
  QTest::keyClick(window_, Qt::Key_Escape);
  QTest::keyClick(window_, Qt::Key_Escape);
  ASSERT_EQ(m.Parts[layout.c2].nets[0], m.Parts[layout.q1].nets[0]);

  // One record per analysis call (every fourth tick of 50 ms).
  constexpr int kCalls = 150;
  std::vector<bool> lit[2];
  std::vector<double> reading[2];
  std::vector<std::vector<double>> published;
  for (int tick = 0; static_cast<int>(published.size()) < kCalls && tick < 8 * kCalls; ++tick) {
    Tick();
    if (window_->Tick().AnalysisTickCount() != 0) continue;
    const TCirAnalysis& analysis = window_->CirAnalysis();
    const double* v = analysis.NodeVoltages();
    published.emplace_back(v, v + 9);
    for (int k = 0; k < 2; ++k) {
      lit[k].push_back(m.Parts[k == 0 ? layout.led1 : layout.led2].variant == 1);
      reading[k].push_back(ReadingAmperes(testers[k]->State().Lines[0]));
    }
  }
  ASSERT_EQ(static_cast<int>(published.size()), kCalls);
  EXPECT_TRUE(boxes.boxes().empty());

  const double period = NgspiceBlinkerPeriod();
  ASSERT_GT(period, 1.0);
  const int least_spell = static_cast<int>(period / 2.0 / 4.0 / kAnalysisStep);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("LED " + std::to_string(k + 1));
    const std::vector<int> spells = InnerSpells(lit[k]);
    // Some 30 s: at least four periods once it runs.
    ASSERT_GE(spells.size(), 8u);
    for (size_t s = 0; s < spells.size(); ++s) {
      EXPECT_GE(spells[s], least_spell) << "spell " << s << " of " << spells.size();
    }
    // The mean time from one lighting to the next, from the second on.
    std::vector<int> lightings;
    for (const int change : Changes(lit[k])) {
      if (lit[k][change]) lightings.push_back(change);
    }
    ASSERT_GE(lightings.size(), 4u);
    const double mean = (lightings.back() - lightings[1]) * kAnalysisStep /
                        static_cast<double>(lightings.size() - 2);
    EXPECT_NEAR(mean, period, kAnalysisStep) << "ngspice: " << period << " s";
  }

  // Every call takes the next step and publishes it: a call that only went
  // on with a step it could not finish would leave the readings standing.
  for (int call = 1; call < kCalls; ++call) {
    EXPECT_NE(published[call], published[call - 1]) << "call " << call << " took no step";
  }
  // Each tester reads its LED's current, and the LED is lit from 2 mA: the
  // two agree at every step, edges included.
  const double lit_from = LedLitThreshold(0.0);  // red
  for (int k = 0; k < 2; ++k) {
    for (int call = 0; call < kCalls; ++call) {
      EXPECT_EQ(reading[k][call] >= lit_from, lit[k][call])
          << "tester " << k + 1 << " reads " << reading[k][call] << " A at call " << call;
    }
  }
}

// An oscilloscope on a circuit that switches regeneratively: its value
// boxes show the sweep's highest point, which must be a point of the
// circuit, within its 9 V supply, and its traces cross the middle at each
// edge.
TEST_F(SwitchingCircuitsUiTest, TheScopesValueBoxesStayWithinTheSupply) {
  const struct {
    const char* what;
    test::SwitchingCircuit circuit;
    const char* file;
    int ticks;
    // Crossings of the middle each channel's trace shows at least.
    std::array<int, 2> edges;
  } cases[] = {
      {"astable, 10 uF", test::SwitchingCircuit::kAstable, "Astable10u.zvm", 3000, {100, 100}},
      {"Schmitt trigger", test::SwitchingCircuit::kSchmittTrigger, "Schmitt.zvm", 1500, {40, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::MessageBoxRecorder boxes;
    Open(c.circuit, c.file);
    auto* scope = dynamic_cast<TTrnWin*>(window_->ScopeWindows[0]);
    ASSERT_NE(scope, nullptr);
    const ScopeState& s = scope->State();
    std::array<double, 2> highest{-1e300, -1e300};
    std::array<double, 2> highest_shown{-1e300, -1e300};
    std::array<std::vector<double>, 2> samples;
    int ring = s.RawRingIndex;
    for (int tick = 0; tick < c.ticks; ++tick) {
      Tick();
      for (int ch = 0; ch < 2; ++ch) {
        highest[ch] = std::max(highest[ch], s.PeakValue[ch]);
        highest_shown[ch] = std::max(highest_shown[ch], s.PeakDisplay[ch]);
      }
      for (; ring != s.RawRingIndex; ring = (ring + 1) % kRingSize) {
        for (int ch = 0; ch < 2; ++ch) {
          samples[ch].push_back(scope->Face().Buffers()->RawRing[ch][ring]);
        }
      }
    }
    EXPECT_TRUE(boxes.boxes().empty());
    for (int ch = 0; ch < 2; ++ch) {
      SCOPED_TRACE("channel " + std::to_string(ch + 1));
      EXPECT_LE(highest[ch], kSupply + 1e-3);
      EXPECT_LE(highest_shown[ch], kSupply + 1e-3);
      ASSERT_FALSE(samples[ch].empty());
      const auto [low, high] = std::minmax_element(samples[ch].begin(), samples[ch].end());
      EXPECT_GE(*low, -1e-3);
      EXPECT_LE(*high, kSupply + 1e-3);
      const double middle = 0.5 * (*low + *high);
      int edges = 0;
      for (size_t i = 1; i < samples[ch].size(); ++i) {
        edges += (samples[ch][i - 1] < middle) != (samples[ch][i] < middle);
      }
      EXPECT_GE(edges, c.edges[ch]) << samples[ch].size() << " samples";
    }
    window_->CloseAllInstruments();
  }
}

}  // namespace
}  // namespace zb
