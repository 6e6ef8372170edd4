// The schematic window's instruments: commands 803, 804 and 806 with the
// frame's numbers and a stand-in factory, replacing a window, the tester's
// automatic analysis and notices, and the circuit reader's instrument hooks.
#include <gtest/gtest.h>

#include <QPointer>

#include "common/standard_messages.h"
#include "model/signal_file_slots.h"
#include "platform/message_box_recorder.h"
#include "schematic/fake_instrument_numbers.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_reader_host.h"
#include "simulation/cir_analysis.h"
#include "simulation/engine_host.h"
#include "stand_in_instruments.h"

namespace zb {
namespace {

using Kind = InstrumentKind;

// Each test builds a fresh window that takes its instrument windows from the test factory and its
// free numbers from the fake numbers. The recorder and the numbers are declared before the window,
// so they are built before it and destroyed after it.
class InstrumentWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    win_.resize(400, 300);
    // Both the factory and the numbers must be in place before any instrument is made; without
    // either, creation returns null, as a later test checks.
    win_.SetInstrumentFactory(test::StandInFactory());
    win_.SetInstrumentNumbers(&numbers_);
  }
  // Returns null both when slot n is empty and when it holds some other window type, because
  // dynamic_cast of a null pointer gives null.
  test::StandInTester* Tester(int n) {
    return dynamic_cast<test::StandInTester*>(win_.TesterWindows[n]);
  }

  platform::MessageBoxRecorder boxes_;
  test::FakeInstrumentNumbers numbers_;
  TCircuitWin win_;
};

// The window title counts from 1, so scope slot 0 is titled ".1". A new instrument goes to the
// front of the z-order (index 0), and its probes get fixed sheet positions.
TEST_F(InstrumentWindowsTest, CommandsMakeShowAndProbeTheInstruments) {
  const std::int32_t generation = win_.Model().NetlistGeneration;
  EXPECT_TRUE(win_.EvCommand(kCmOscilloscope));
  TBaseZolveryWindow* scope = win_.ScopeWindows[0];
  ASSERT_NE(scope, nullptr);
  EXPECT_FALSE(scope->isHidden());
  EXPECT_EQ(scope->windowTitle(), "4CH OscilloScope.1");
  EXPECT_EQ(scope->parentWidget(), win_.InstrumentParent());
  EXPECT_EQ(win_.Model().ZOrder.IndexOf(TCircuitWin::ZOrderKey(scope)), 0);
  EXPECT_EQ(win_.Model().ScopeProbes[7].x, 30);
  EXPECT_EQ(win_.Model().ScopeProbes[7].y, 70);
  // The netlist was built with the new probes.
  EXPECT_NE(win_.Model().NetlistGeneration, generation);
  EXPECT_EQ(win_.Tick().WindowCount(), 2u);  // the analysis and the scope

  EXPECT_TRUE(win_.EvCommand(kCmAnalyzer));
  ASSERT_NE(win_.AnalyzerWindows[0], nullptr);
  EXPECT_EQ(win_.AnalyzerWindows[0]->windowTitle(), "4CH FrequencyAnalyzer.1");
  EXPECT_EQ(win_.Model().ZOrder.IndexOf(TCircuitWin::ZOrderKey(win_.AnalyzerWindows[0])), 0);

  // A third oscilloscope: none is free, the two stay.
  EXPECT_TRUE(win_.EvCommand(kCmOscilloscope));
  TBaseZolveryWindow* second = win_.ScopeWindows[1];
  ASSERT_NE(second, nullptr);
  // Passing -1 asks for any free number, so with both numbers taken the call returns null.
  EXPECT_EQ(win_.CreateOscilloscope(-1), nullptr);
  EXPECT_TRUE(win_.EvCommand(kCmOscilloscope));
  EXPECT_EQ(win_.ScopeWindows[0], scope);
  EXPECT_EQ(win_.ScopeWindows[1], second);
}

// Asking for number 1 takes only that number, so 0 stays free. The created window stays hidden
// because showing it is left to the caller.
TEST_F(InstrumentWindowsTest, AskingForANumberLeavesTheLowerOneFree) {
  TBaseZolveryWindow* scope = win_.CreateOscilloscope(1);
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(win_.ScopeWindows[1], scope);
  EXPECT_EQ(win_.ScopeWindows[0], nullptr);
  EXPECT_EQ(numbers_.free[Kind::kScope], (std::set<int>{0}));
  EXPECT_TRUE(scope->isHidden());  // the caller shows it
  EXPECT_EQ(win_.Model().ScopeProbes[8].y, 90);
}

TEST_F(InstrumentWindowsTest, ReplacedWindowLeavesTickStackAndTable) {
  // The QPointer becomes null once the window is deleted, so the test can tell that the old window
  // is gone rather than kept.
  QPointer<TBaseZolveryWindow> old = win_.CreateAnalyzer(0);
  ASSERT_TRUE(old);
  // The number came back (File New) while the window stayed.
  numbers_.GiveBack(Kind::kAnalyzer, 0);
  // Creating at a number that is still held deletes the window there and puts the new one in its
  // place, so the z-order still holds one entry and the tick holds the analysis plus one window.
  TBaseZolveryWindow* fresh = win_.CreateAnalyzer(0);
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(win_.AnalyzerWindows[0], fresh);
  EXPECT_EQ(win_.Model().ZOrder.GetCount(), 1);
  EXPECT_EQ(win_.Tick().WindowCount(), 2u);
  // A window deleted by its owner leaves as well.
  delete fresh;
  EXPECT_EQ(win_.AnalyzerWindows[0], nullptr);
  EXPECT_EQ(win_.Model().ZOrder.GetCount(), 0);
  EXPECT_EQ(win_.Tick().WindowCount(), 1u);
}

TEST_F(InstrumentWindowsTest, TesterRunsTheAnalysisAndHearsFromIt) {
  // AutoAnalysis is cleared first so that the later check proves creating a tester turns it on.
  win_.Model().AutoAnalysis = 0;
  win_.Model().TesterProbes[14].net = kNetProbeUnused;
  ASSERT_NE(win_.CreateTester(7), nullptr);
  test::StandInTester* tester = Tester(7);
  ASSERT_NE(tester, nullptr);
  EXPECT_EQ(tester->windowTitle(), "7ﾃﾞｨｼﾞﾀﾙﾃｽﾀ");
  EXPECT_EQ(win_.Model().AutoAnalysis, 1);
  EXPECT_EQ(win_.Model().ZOrder.GetCount(), 0);  // testers are not stacked
  // Tester 7 takes probes 14 and 15, its plus and minus probes, placed 10 sheet units apart.
  EXPECT_EQ(win_.Model().TesterProbes[14].x, 10);
  EXPECT_EQ(win_.Model().TesterProbes[14].y, 430);
  EXPECT_EQ(win_.Model().TesterProbes[15].y, 440);
  // Beside its plus probe: ((10 + 21) x 10 + 5) / 10, ((430 + 9) x 10 + 5) / 10.
  EXPECT_EQ(tester->pos(), QPoint(31, 439));

  // The model host numbers testers from 1, so window slot 7 answers as tester 8 and slot 7 reports
  // none.
  EXPECT_FALSE(win_.Tester(7).exists);
  ModelHost::TesterState state = win_.Tester(8);
  EXPECT_TRUE(state.exists);
  EXPECT_EQ(state.resistance, 1e12);
  // Setting ammeter mode switches the reported state from a 1e12 ohm voltmeter to current mode
  // with 0.001 ohm.
  tester->ammeter = true;
  state = win_.Tester(8);
  EXPECT_EQ(state.mode, ModelHost::kTesterCurrentMode);
  EXPECT_EQ(state.resistance, 0.001);
  win_.RequestTesterUpdate(8);
  EXPECT_EQ(tester->update_requests, 1);
  win_.NotifyTesters();
  EXPECT_EQ(tester->update_flags, 1);
}

TEST_F(InstrumentWindowsTest, GeneratorsPlayTheSignalFilesOfTheSoundSlots) {
  // Generator 3 has a file of 100 samples, each 0.25 V.
  struct PlayingSlots : SignalFileSlots {
    void CloseFile(int) override {}
    bool OpenSignalFile(std::string_view, int) override { return true; }
    std::string GetFileName(int) const override { return {}; }
    double SignalValue(int generator, int, double& time) override {
      time = 0.5;
      return generator == 3 ? 0.25 : 0.0;
    }
    int32_t SignalDataLength(int generator) const override { return generator == 3 ? 100 : 0; }
  } files;
  // The engine host reads signal data through the slots set on the window; with no slots, both
  // length and value are 0.
  EngineHost& host = win_.CirAnalysis().Host();
  double time = 2.0;
  EXPECT_EQ(host.SignalDataLength(3), 0);  // no slots: nothing plays
  EXPECT_EQ(host.SignalValue(3, 1, time), 0.0);
  win_.SetSignalFiles(&files);
  EXPECT_EQ(host.SignalDataLength(3), 100);
  EXPECT_EQ(host.SignalDataLength(2), 0);
  EXPECT_EQ(host.SignalValue(3, 1, time), 0.25);
  EXPECT_EQ(time, 0.5);
  // The slots are cleared because files is destroyed at the end of the test body, before the
  // fixture's window.
  win_.SetSignalFiles(nullptr);
}

TEST_F(InstrumentWindowsTest, NothingIsMadeWithoutAMakerOrNumbers) {
  InstrumentWindowFactory only_scopes = test::StandInFactory();
  only_scopes.Tester = nullptr;
  win_.SetInstrumentFactory(only_scopes);
  // With no tester maker, no number is even asked for, so the journal stays empty.
  EXPECT_EQ(win_.CreateTester(-1), nullptr);
  EXPECT_TRUE(numbers_.journal.empty());
  win_.SetInstrumentNumbers(nullptr);
  EXPECT_EQ(win_.CreateOscilloscope(-1), nullptr);
}

TEST_F(InstrumentWindowsTest, ReaderHooksCreateFindAndDeleteInstruments) {
  CircuitWinReaderHost host(win_);
  host.SetAnalysisTimeStep(0.05);
  EXPECT_EQ(win_.CirAnalysis().TimeStep, 0.05);

  EXPECT_TRUE(host.CreateInstrument(Kind::kAnalyzer, 1));
  // The reader host refuses a number that is already taken and leaves new windows hidden.
  EXPECT_FALSE(host.CreateInstrument(Kind::kAnalyzer, 1));  // its number is taken
  EXPECT_TRUE(host.HasInstrumentWindow(Kind::kAnalyzer, 1));
  EXPECT_FALSE(host.InstrumentVisible(Kind::kAnalyzer, 1));
  Kind kind = Kind::kScope;
  int number = -1;
  ASSERT_TRUE(
      host.IdentifyInstrument(TCircuitWin::ZOrderKey(win_.AnalyzerWindows[1]), kind, number));
  EXPECT_EQ(kind, Kind::kAnalyzer);
  EXPECT_EQ(number, 1);
  // A key that belongs to no instrument, here the circuit window itself, is not identified.
  EXPECT_FALSE(host.IdentifyInstrument(&win_, kind, number));

  host.DeleteInstrument(Kind::kAnalyzer, 1);
  EXPECT_FALSE(host.HasInstrumentWindow(Kind::kAnalyzer, 1));
  // Deleting an instrument returns its number to the free set.
  EXPECT_EQ(numbers_.free[Kind::kAnalyzer], (std::set<int>{0, 1}));

  EXPECT_TRUE(host.CreateInstrument(Kind::kScope, 0));
  EXPECT_TRUE(host.CreateInstrument(Kind::kTester, 3));
  EXPECT_EQ(win_.Model().TesterCount, 1);
  // Closing every instrument clears all slots, resets the tester count, returns all eight tester
  // numbers, and leaves only the analysis on the tick.
  host.CloseAllInstruments();
  EXPECT_EQ(win_.ScopeWindows[0], nullptr);
  EXPECT_EQ(win_.TesterWindows[3], nullptr);
  EXPECT_EQ(win_.Model().TesterCount, 0);
  EXPECT_EQ(numbers_.free[Kind::kTester].size(), 8u);
  EXPECT_EQ(win_.Tick().WindowCount(), 1u);
}

}  // namespace
}  // namespace zb
