// The oscilloscope's own run on the circuit model's netlist: dots per tick,
// the set-up's gate and limit, the probe lines of each scope, the sweep and
// the trigger, and an RC circuit whose samples follow backward Euler.
#include "scope/scope_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/part_kind.h"
#include "model/part_param_defaults.h"
#include "simulation/cir_analysis.h"
#include "simulation/device_models.h"
#include "simulation/engine_host.h"
#include "simulation/model_tables.h"
#include "simulation/never_settling_element.h"
#include "sources/sound.h"
#include "support/ngspice_deck.h"

namespace zb {
namespace {

// Tester 1 measures current when `ammeter` is set.
class QuietModelHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
  TesterState Tester(int tester) const override {
    TesterState t;
    if (tester == 1 && ammeter) {
      t.exists = true;
      t.mode = kTesterCurrentMode;
      t.resistance = resistance;
    }
    return t;
  }
  bool ammeter = false;
  double resistance = 0.001;
};

class CountingEngineHost : public EngineHost {
 public:
  int ShowMessage(std::string_view text, std::string_view caption, unsigned) override {
    messages.push_back(std::string(text) + "|" + std::string(caption));
    return 1;
  }
  std::vector<std::string> messages;
};

class RedrawHost : public ScopeFaceHost {
 public:
  void Redraw(ScopeArea area, int) override { areas.push_back(area); }
  void DrawTriggerCross(IntPoint) override {}
  void DrawZeroMarker(int, bool) override {}
  void DrawCursorLines(int) override {}
  bool StartTimer(int, int) override { return true; }
  void KillTimer(int) override {}
  bool InstrumentsOperable() const override { return true; }
  bool PanelsExist() const override { return false; }
  void PauseInstruments() override {}
  void ResumeInstruments() override {}
  void RunSoundSettings(WaveFormat&) override {}
  std::optional<std::filesystem::path> ChooseSoundFile() override {
    if (sound_file.empty()) return std::nullopt;
    return sound_file;
  }
  bool BeginWaveFile(const std::filesystem::path& path, int slot,
                     const WaveFormat& format) override {
    return !sound || sound->BeginWaveFile(path, slot, format);
  }
  void FinishWaveFile(int slot) override {
    if (sound) finished = sound->CloseFile(slot, kSoundOutput);
  }
  int PutSoundSample(int slot, double value) override {
    return sound ? sound->PutSample(slot, value) : 0;
  }
  void TogglePanels() override {}
  double SamplingPartValue() const override { return 0.0; }
  int NetlistGeneration() const override { return 0; }
  std::vector<ScopeArea> areas;
  bool WindowIconic() const override { return iconic; }
  void FlashWindow() override { ++flashes; }
  TSound* sound = nullptr;
  std::filesystem::path sound_file;
  bool finished = false;
  bool iconic = false;
  int flashes = 0;
};

// The engine host with parameter tables.
class ModelEngineHost : public CountingEngineHost {
 public:
  ParamTables GetParamTables() override { return models.View(); }
  test::ModelTables models;
};

// One scope laid out at scale 1 (a 120-dot screen) on its own model.
struct Scope {
  explicit Scope(CircuitModel& model, CountingEngineHost& engine, int number = 0,
                 const ElementDispatch* rows = nullptr) {
    ArrangeChannels(face.State(), 4, 0, 0);
    face.State().ScopeNumber = number;
    buffers.Allocate();
    face.SetBuffers(&buffers);
    face.SetZoom(1.0, true, false);
    run = rows ? std::make_unique<ScopeRun>(model, face, host, engine, *rows)
               : std::make_unique<ScopeRun>(model, face, host, engine);
  }
  ScopeState& S() { return face.State(); }
  RedrawHost host;
  ScopeBuffers buffers;
  ScopeFace face{host};
  std::unique_ptr<ScopeRun> run;
};

class ScopeRunTest : public ::testing::Test {
 protected:
  ScopeRunTest() : model_(model_host_) {}
  void SetNetlist(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      NetlistLine& l = model_.NetlistLines[i];
      l.fill('\0');
      lines[i].copy(l.data(), l.size() - 1);
      model_.NetlistLinePart[i] = -1;
    }
    model_.NetlistLineCount = static_cast<std::int32_t>(lines.size());
    model_.NetlistReady = 1;
    ++model_.NetlistGeneration;
    ++model_.ProbeNetGeneration;
  }
  // A chain of resistors from node 1 to `nodes`, driven at node 1 (the
  // source adds one unknown), probed by channel 1.
  static std::vector<std::string> Chain(int nodes) {
    std::vector<std::string> lines = {"ee1 1 0 0 1", ".vout 1 2", ".vout 0 1"};
    for (int i = 1; i < nodes; ++i) {
      lines.push_back("rr" + std::to_string(i) + " " + std::to_string(i) + " " +
                      std::to_string(i + 1) + " 0 1000");
    }
    lines.push_back("rr0 " + std::to_string(nodes) + " 0 0 1000");
    return lines;
  }

  QuietModelHost model_host_;
  CircuitModel model_{model_host_};
  CountingEngineHost engine_;
};

TEST(ScopeRunRules, DotsPerTickByUnknownsAndSound) {
  const struct {
    int unknowns;
    bool sound;
    int dots;
  } cases[] = {{60, false, 5},  {61, false, 3},  {100, false, 3}, {101, false, 1},
               {60, true, 250}, {61, true, 125}, {101, true, 62}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScopeStepsPerTick(c.unknowns, c.sound, 250), c.dots) << c.unknowns << c.sound;
  }
}

TEST(ScopeRunRules, PeakReadoutKeepsFiveDigitsCutTowardsZero) {
  EXPECT_DOUBLE_EQ(PeakDisplayValue(1.234567), 1.2345);
  EXPECT_DOUBLE_EQ(PeakDisplayValue(-0.00098765432), -0.00098765);
  EXPECT_EQ(PeakDisplayValue(0.0), 0.0);
  EXPECT_EQ(PeakDisplayValue(1e-60), 0.0);
}

TEST(ScopeRunRules, SweepEndStaysInsideTheRings) {
  ScopeState s;
  s.DotsPerScreen = 120;
  EXPECT_EQ(ScopeSweepEnd(s, false), 120);
  s.SweepTime = 1.0;
  s.FixStepTime = 1e-6;  // a million points
  EXPECT_EQ(ScopeSweepEnd(s, true), kRingSize - 1);
  s.FftMode = 1;
  s.FftSize = 8192;
  EXPECT_EQ(ScopeSweepEnd(s, false), 8192);
}

// A 1 kHz sine into R = 1k, C = 0.1u, one time point per dot: the capacitor's
// voltage at every dot is the backward Euler step from the last one.
TEST_F(ScopeRunTest, RcSamplesFollowBackwardEuler) {
  SetNetlist({"ee1 1 0 0 1", ".sin ee1 0 1000 0 0 0", "rr1 1 2 0 1000", "cc1 2 0 0 1e-7",
              ".vout 2 0", ".vout 0 1", ".vout 1 2", ".vout 0 3"});
  Scope scope(model_, engine_);
  scope.S().SubPoints = 1;
  for (int tick = 0; tick < 30; ++tick) scope.run->Step();
  ScopeState& s = scope.S();
  ASSERT_EQ(scope.run->ProbeLineCount, 4);
  ASSERT_GT(s.DisplayRingIndex, 50);
  const double h = s.TimePerDot;
  const double a = h / (1000 * 1e-7);
  double vc = 0.0;  // the operating point of a sine starting at 0
  for (int k = 0; k < s.DisplayRingIndex; ++k) {
    const double vin = scope.buffers.DisplayRing[1][k];
    EXPECT_NEAR(vin, std::sin(2 * M_PI * 1000 * h * k), 1e-9)
        << k;  // the source clock runs after the point
    vc = (vc + a * vin) / (1 + a);
    ASSERT_NEAR(scope.buffers.DisplayRing[0][k], vc, 1e-9) << k;
  }
  EXPECT_TRUE(std::find(scope.host.areas.begin(), scope.host.areas.end(), ScopeArea::kTraces) !=
              scope.host.areas.end());
}

// The oscilloscope's own run steps the circuits the continuous analysis
// steps: a transistor with its base straight on a 9 V sine and its collector
// on 1 kohm to 12 V. The collector must leave
// saturation with the base at the falling zero crossing, dot for dot as
// ngspice solves it, within 2 % of the 12 V; above 3 V the model clamps the
// junction and the collector is the clamp's.
TEST(ScopeRunSwitching, ATransistorLeavesSaturationAsNgspiceSolvesIt) {
  if (!testing_support::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  QuietModelHost model_host;
  CircuitModel model(model_host);
  ModelEngineHost engine;
  engine.models.Set(1, NewTransistorParams(kKindNpn));
  const std::vector<std::string> lines = {"ee1 1 0 0 9",   ".sin ee1 0 1000 0 0 0",
                                          "ev2 2 0 0 12",  "rr1 2 3 0 1000",
                                          "qn1 1 3 0 0 0", "cc1b 1 3 0 0",
                                          "cc2e 1 0 0 0",  "cc3c 3 0 0 0",
                                          ".vout 3 0",     ".vout 0 1",
                                          ".vout 1 2",     ".vout 0 3"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    NetlistLine& l = model.NetlistLines[i];
    l.fill('\0');
    lines[i].copy(l.data(), l.size() - 1);
    model.NetlistLinePart[i] = -1;
  }
  model.NetlistLineCount = static_cast<std::int32_t>(lines.size());
  model.NetlistReady = 1;
  ++model.NetlistGeneration;
  ++model.ProbeNetGeneration;
  Scope scope(model, engine);
  ScopeState& s = scope.S();
  for (int tick = 0; tick < 24; ++tick) scope.run->Step();
  // A sweep of at least a millisecond: the base falls through 0 V within
  // it. A dot is the last of its points.
  const double dot = s.TimePerDot;
  const double h = dot / s.SubPoints;
  ASSERT_GT(s.DisplayRingIndex * dot, 0.6e-3);
  const auto spice = testing_support::RunNgspice(
      "V1 1 0 SIN(0 9 1000)\nV2 2 0 12\nR1 2 3 1000\nQ1 3 1 0 QB\n.model QB NPN(IS=" +
          testing_support::Num(1e-14 * 180.0 / 181.0) +
          " BF=180 BR=4 NF=1 NR=1 VAF=150 VAR=30 CJE=5e-12 CJC=3e-12 VJE=0.75 VJC=0.75 MJE=0.33 "
          "MJC=0.33 FC=0.5)\n.options method=gear maxord=1 trtol=1e9 itl4=1000",
      "tran " + testing_support::Num(h * 100.0 / 128.0) + " " +
          testing_support::Num(s.DisplayRingIndex * dot) + " 0 " + testing_support::Num(h) +
          "\nwrdata OUT v(1) v(3)");
  ASSERT_TRUE(spice.has_value());
  int compared = 0;
  for (int k = 0; k < s.DisplayRingIndex; ++k) {
    const double t = k * dot;  // the source clock runs after the point
    ASSERT_NEAR(scope.buffers.DisplayRing[1][k], spice->Interpolate("v(1)", t), 1e-6) << k;
    if (std::abs(spice->Interpolate("v(1)", t)) >= 3.0) continue;
    ++compared;
    EXPECT_NEAR(scope.buffers.DisplayRing[0][k], spice->Interpolate("v(3)", t), 0.02 * 12.0)
        << "dot " << k;
  }
  EXPECT_GT(compared, 20);
}

// The first tick finds the operating point; five dots of ten points follow
// per tick at a small circuit, and the operating point counts as the ninth.
TEST_F(ScopeRunTest, DotsFollowTheOperatingPointAndTheSweepRestarts) {
  SetNetlist(Chain(3));
  Scope scope(model_, engine_);
  ScopeState& s = scope.S();
  scope.run->Step();
  EXPECT_EQ(s.AnalysisState, 3);
  EXPECT_EQ(s.SampleIndex, 5);
  EXPECT_EQ(s.SweepEnd, 120);
  EXPECT_EQ(model_.AnalysisResetBits & 1, 0);
  for (int tick = 0; tick < 24; ++tick) scope.run->Step();
  EXPECT_EQ(s.SampleIndex, 121);  // complete: 0..120
  EXPECT_EQ(s.SweepHistoryCount, 121);
  // AUTO waits 15 ticks, then starts a new sweep with the newest dot.
  for (int tick = 0; tick < 16; ++tick) scope.run->Step();
  EXPECT_LT(s.SampleIndex, 10);
  EXPECT_NEAR(scope.buffers.SweepHistory[0][0], 1.0, 1e-9);
}

TEST_F(ScopeRunTest, TooLargeCircuitIsReportedOnceAndSmallerOneRuns) {
  SetNetlist(Chain(299));
  Scope scope(model_, engine_);
  scope.run->Step();
  EXPECT_EQ(scope.S().AnalysisState, 1);
  EXPECT_EQ(scope.S().ErrorTooLarge, 1);
  ASSERT_EQ(engine_.messages.size(), 1u);
  EXPECT_EQ(engine_.messages[0],
            std::string(kScopeTooLargeText) + "|" + std::string(kScopeTooLargeCaption));

  SetNetlist(Chain(298));
  scope.S().ErrorTooLarge = 0;  // the tick walk clears it at the new netlist
  scope.run->Step();
  EXPECT_EQ(scope.run->Unknowns(), 299);
  EXPECT_EQ(scope.S().ErrorTooLarge, 0);
  EXPECT_EQ(engine_.messages.size(), 1u);
  EXPECT_GT(scope.S().SampleIndex, 0);
}

// An element numbered past its model table is refused as a circuit too
// large is, with a box that names it.
TEST_F(ScopeRunTest, AnElementNumberPastItsModelTableIsRefused) {
  std::vector<std::string> lines = Chain(3);
  lines.push_back("qn701 2 3 0 0 0");
  SetNetlist(lines);
  Scope scope(model_, engine_);
  scope.run->Step();
  EXPECT_EQ(scope.S().AnalysisState, 1);
  EXPECT_EQ(scope.S().ErrorTooLarge, 1);
  ASSERT_EQ(engine_.messages.size(), 1u);
  EXPECT_EQ(engine_.messages[0],
            NumberPastTableText("qn701") + "|" + std::string(kScopeTooLargeCaption));
}

TEST_F(ScopeRunTest, EachScopeTakesOnlyItsOwnProbeLines) {
  SetNetlist({"ee1 1 0 0 2", "rr1 1 2 0 1000", "rr2 2 0 0 1000", ".vout 1 2", ".vout 0 1",
              ".vout 2 8", ".vout 0 9", ".vout 1 10", ".vout 2 11"});
  Scope first(model_, engine_, 0);
  Scope second(model_, engine_, 1);
  model_.AnalysisResetBits = 3;
  first.run->Step();
  second.run->Step();
  EXPECT_EQ(first.run->ProbeLineCount, 2);
  EXPECT_EQ(second.run->ProbeLineCount, 4);
  EXPECT_NEAR(first.run->ChannelValue(0), 2.0, 1e-9);
  EXPECT_NEAR(second.run->ChannelValue(0), 1.0, 1e-9);
  EXPECT_NEAR(second.run->ChannelValue(1), 1.0, 1e-9);

  // Scope 0's reset bit spares scope 1's sweep.
  for (int tick = 0; tick < 3; ++tick) second.run->Step();
  const int before = second.S().SampleIndex;
  model_.AnalysisResetBits = 1;
  second.run->Step();
  EXPECT_GT(second.S().SampleIndex, before);
  EXPECT_EQ(model_.AnalysisResetBits, 1);
}

TEST_F(ScopeRunTest, ParkedProbesLeaveTheStateAsItWas) {
  SetNetlist({"ee1 1 0 0 2", "rr1 1 0 0 1000"});
  Scope scope(model_, engine_);
  scope.run->Step();
  EXPECT_EQ(scope.run->ProbeLineCount, 0);
  EXPECT_EQ(scope.S().AnalysisState, 1);
  EXPECT_EQ(scope.S().SampleIndex, 0);
}

// NORM: nothing is recorded before the trigger; the rising edge through the
// level redraws the dots before the marker from the ring, so the trigger
// instant lies at the marker's x (24), and the sweep goes on from dot 25.
TEST_F(ScopeRunTest, NormTriggerPutsTheEdgeAtTheMarker) {
  SetNetlist({"ee1 1 0 0 1", ".sin ee1 0 200 0 0 0", "rr1 1 0 0 1000", ".vout 1 2", ".vout 0 1"});
  Scope scope(model_, engine_);
  ScopeState& s = scope.S();
  s.TriggerMode = kTriggerNorm;
  s.SubPoints = 1;
  ASSERT_EQ(s.TriggerMarkerPx[0].x, 24);
  bool fired = false;
  for (int tick = 0; tick < 200 && !fired; ++tick) {
    scope.run->Step();
    fired = s.TriggerFired;
  }
  ASSERT_TRUE(fired);
  const double level = s.RangeTop[0] - s.TriggerMarkerPx[0].y / s.PixelsPerUnit[0];
  // The row at the marker is the first above the level, the one before it
  // below.
  EXPECT_GT(scope.buffers.SweepHistory[0][24], level);
  EXPECT_LE(scope.buffers.SweepHistory[0][23], level);
  EXPECT_GE(s.SweepHistoryCount, 25);
  EXPECT_EQ(s.SampleIndex, s.SweepHistoryCount);
}

// A current channel: on the plus probe of an ammeter it reads the meter's
// current, on its minus probe the negative, at a point with no path 0 and
// "not found", while a rebuild is pending 0; a current below 1e-15 A reads 0.
TEST_F(ScopeRunTest, CurrentChannelsReadAnAmmeterAtTheirProbePoints) {
  SetNetlist({"ee1 1 0 0 1", "rr1 1 2 0 1000", "rr2 2 0 0 1000", ".vout 1 2", ".vout 2 1"});
  model_host_.ammeter = true;
  // Both table sets hold the probes and no rebuild is pending, as after a
  // netlist build.
  model_.CircuitChanged = 0;
  model_.TesterProbesPrimary[0] = model_.TesterProbesSecond[0] = ProbeSlot{100, 100, 1, {}};
  model_.TesterProbesPrimary[1] = model_.TesterProbesSecond[1] = ProbeSlot{200, 100, 2, {}};
  Scope scope(model_, engine_);
  scope.S().ChannelKind[0] = kChannelCurrent;
  model_.ScopeProbesPrimary[0] = model_.ScopeProbesSecond[0] = ProbeSlot{100, 100, 1, {}};
  model_.ScopeProbesPrimary[1] = model_.ScopeProbesSecond[1] = ProbeSlot{500, 500, 1, {}};
  scope.run->Step();
  int found = 0;
  EXPECT_NEAR(scope.run->ProbeCurrent({100, 100}, 0, found), 500.0, 1e-6);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(scope.run->ProbeArrowKind[0], 0x20);
  EXPECT_NEAR(scope.run->ProbeCurrent({200, 100}, 1, found), -500.0, 1e-6);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(scope.run->ProbeCurrent({500, 500}, 1, found), 0.0);
  EXPECT_EQ(found, 0);

  EXPECT_NEAR(scope.run->ChannelValue(0), 500.0, 1e-6);
  EXPECT_EQ(scope.run->ProbeCurrentSign[0], 1);
  EXPECT_EQ(scope.run->ProbeCurrentSign[1], 0x10);
  // A rebuild pending: the tables of the built circuit are not to be had.
  model_.CircuitChanged = 1;
  EXPECT_EQ(scope.run->ChannelValue(0), 0.0);
  EXPECT_EQ(scope.run->ProbeCurrentSign[0], 1);
  model_.CircuitChanged = 0;

  model_host_.resistance = 1e15;  // 0.5 V / 1e15 ohm = 5e-16 A
  EXPECT_EQ(scope.run->ProbeCurrent({100, 100}, 0, found), 0.0);
  EXPECT_EQ(found, 1);
}

// An edit that leaves the circuit as it was (a part placed apart from it,
// the nodes renumbered) carries the running circuit over: the capacitor's
// voltage and the coil's current go on by element name, so the sweep of a
// pulse into an RLC network is the same dot for dot as one without the edit.
TEST_F(ScopeRunTest, CarriedRebuildKeepsTheRunningCircuitsState) {
  const std::vector<std::string> before = {"ee1 1 0 0 1",      ".pulse ee1 0.001 0.001 0 0",
                                           "rr1 1 2 0 220",    "ll1 2 3 0 0.1",
                                           "cc1 3 0 0 2.5e-7", ".vout 3 0",
                                           ".vout 0 1",        ".vout 2 2",
                                           ".vout 0 3"};
  const std::vector<std::string> after = {"ee1 1 0 0 1",    ".pulse ee1 0.001 0.001 0 0",
                                          "rr9 2 0 0 1000", "rr1 1 3 0 220",
                                          "ll1 3 4 0 0.1",  "cc1 4 0 0 2.5e-7",
                                          ".vout 4 0",      ".vout 0 1",
                                          ".vout 3 2",      ".vout 0 3"};
  std::vector<std::vector<double>> sweeps;
  for (const bool edited : {false, true}) {
    SetNetlist(before);
    Scope scope(model_, engine_);
    ScopeState& s = scope.S();
    bool edit_done = false;
    for (int tick = 0; tick < 200 && s.SampleIndex <= s.SweepEnd; ++tick) {
      if (edited && !edit_done && s.SampleIndex >= 60) {  // halfway
        SetNetlist(after);
        edit_done = true;
      }
      const int last = s.SampleIndex;
      scope.run->Step();
      ASSERT_GE(s.SampleIndex, last) << "the sweep restarted at tick " << tick;
    }
    ASSERT_GT(s.SampleIndex, s.SweepEnd);
    EXPECT_EQ(edit_done, edited);
    // The capacitor's voltage, and the coil's end that its current sets.
    for (int c = 0; c < 2; ++c) {
      const std::vector<double>& dots = scope.buffers.SweepHistory[static_cast<std::size_t>(c)];
      sweeps.emplace_back(dots.begin(), dots.begin() + s.SweepEnd + 1);
    }
  }
  // The pulse has charged the capacitor by the middle of the sweep.
  ASSERT_GT(std::fabs(sweeps[0][sweeps[0].size() / 2]), 0.1);
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t k = 0; k < sweeps[c].size(); ++k) {
      ASSERT_NEAR(sweeps[c + 2][k], sweeps[c][k], 1e-9) << "channel " << c << " dot " << k;
    }
  }
}

// FREEZE holds the sweep it completes: no new dots while held, and a
// minimised window asks for attention every sixth tick of the hold.
TEST_F(ScopeRunTest, FreezeHoldsTheCompletedSweepAndAMinimisedWindowFlashes) {
  SetNetlist(Chain(3));
  for (const bool iconic : {true, false}) {
    Scope scope(model_, engine_);
    ScopeState& s = scope.S();
    scope.host.iconic = iconic;
    s.RunState = kFreezeRequested;
    for (int tick = 0; tick < 40 && !s.DisplayHeld; ++tick) scope.run->Step();
    ASSERT_TRUE(s.DisplayHeld);
    EXPECT_EQ(s.RunState, kHeld);
    EXPECT_EQ(s.SweepHistoryCount, 121);
    const int index = s.DisplayRingIndex;
    for (int tick = 0; tick < 12; ++tick) scope.run->Step();
    EXPECT_EQ(s.DisplayRingIndex, index);
    EXPECT_EQ(s.SweepHistoryCount, 121);
    EXPECT_LE(s.WaitTicks, 15);
    EXPECT_EQ(scope.host.flashes, iconic ? 2 : 0);
  }
}

// SINGL holds the first triggered sweep; NORM without a trigger records
// nothing and starts each sweep again at once.
TEST_F(ScopeRunTest, SingleHoldsTheTriggeredSweepAndNormRestartsWithoutATrigger) {
  SetNetlist({"ee1 1 0 0 1", ".sin ee1 0 200 0 0 0", "rr1 1 0 0 1000", ".vout 1 2", ".vout 0 1"});
  {
    Scope scope(model_, engine_);
    ScopeState& s = scope.S();
    s.TriggerMode = kTriggerSingle;
    s.SubPoints = 1;
    for (int tick = 0; tick < 300 && !s.DisplayHeld; ++tick) scope.run->Step();
    ASSERT_TRUE(s.DisplayHeld);
    EXPECT_EQ(s.RunState, kHeld);
    EXPECT_EQ(scope.run->SingleFired, 1);
    EXPECT_TRUE(s.TriggerFired);
    EXPECT_EQ(s.SweepHistoryCount, 121);
    const double level = s.RangeTop[0] - s.TriggerMarkerPx[0].y / s.PixelsPerUnit[0];
    EXPECT_GT(scope.buffers.SweepHistory[0][24], level);
    EXPECT_LE(scope.buffers.SweepHistory[0][23], level);
  }
  SetNetlist(Chain(3));  // a steady 1 V never crosses the level
  Scope scope(model_, engine_);
  ScopeState& s = scope.S();
  s.TriggerMode = kTriggerNorm;
  int restarts = 0;
  int last = 0;
  for (int tick = 0; tick < 60; ++tick) {
    scope.run->Step();
    if (s.SampleIndex < last) ++restarts;
    last = s.SampleIndex;
    ASSERT_EQ(s.WaitTicks, 0) << tick;
  }
  EXPECT_GE(restarts, 2);
  EXPECT_FALSE(s.TriggerFired);
  EXPECT_EQ(s.SweepHistoryCount, 0);
  EXPECT_EQ(s.RunState, kRunning);
}

// The recording: the Write button records the coupled CH1 (and CH2) of
// every dot, frames in channel order, until the format's length is reached;
// then the output stops by itself and the file holds exactly that length.
TEST_F(ScopeRunTest, SoundOutputRecordsTheChannelsUntilTheDataLengthIsReached) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / (std::string("zb_scope_sound_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  SetNetlist({"ee1 1 0 0 0.5", "rr1 1 2 0 1000", "rr2 2 0 0 1000", ".vout 1 2", ".vout 0 1",
              ".vout 2 2", ".vout 0 3"});
  const struct {
    int channels, bits, bytes;
    std::vector<int> frame;  // the sample bytes of one frame
  } cases[] = {
      {2, 8, 40, {192, 160}},     // 0.5 V and 0.25 V, CH1 first
      {1, 16, 30, {0x00, 0x40}},  // 0.5 V = 16384, little-endian
  };
  for (const auto& c : cases) {
    TSound sound(folder);
    Scope scope(model_, engine_);
    ScopeState& s = scope.S();
    scope.host.sound = &sound;
    scope.host.sound_file = folder / ("rec" + std::to_string(c.channels) + ".wav");
    s.SoundFormat.channels = c.channels;
    s.SoundFormat.bits = c.bits;
    s.SoundFormat.block_align = c.channels * c.bits / 8;
    s.SoundFormat.data_count = c.bytes;
    s.CursorPanel = false;  // the measurement area shows the sound controls
    const double sweep_time = s.SweepTime;
    const FaceRect& write = scope.face.Layout().SoundWriteButton;
    const IntPoint centre{write.x + write.w / 2, write.y + write.h / 2};
    scope.face.PanelMouseDown(centre);
    scope.face.PanelMouseUp(centre);
    ASSERT_EQ(s.SoundOutput, 1);
    ASSERT_TRUE(sound.IsRecording(0));
    for (int tick = 0; tick < 10 && s.SoundOutput; ++tick) scope.run->Step();
    EXPECT_EQ(s.SoundOutput, 0) << c.channels;
    EXPECT_TRUE(scope.host.finished);
    EXPECT_FALSE(sound.IsRecording(0));
    EXPECT_DOUBLE_EQ(s.SweepTime, sweep_time);

    std::ifstream in(scope.host.sound_file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 44u + static_cast<std::size_t>(c.bytes)) << c.channels;
    for (int i = 0; i < c.bytes; ++i) {
      ASSERT_EQ(static_cast<unsigned char>(bytes[44 + static_cast<std::size_t>(i)]),
                c.frame[static_cast<std::size_t>(i) % c.frame.size()])
          << c.channels << " byte " << i;
    }
  }
  fs::remove_all(folder);
}

// A point that its shorter steps leave unconverged is no reading: the
// channel holds the last converged point's value, on the trace and in the
// value boxes, and reads again at the next converged point.
TEST_F(ScopeRunTest, APointLeftUnconvergedHoldsTheLastConvergedValue) {
  ElementDispatch rows;
  RegisterAllElementRoutines(rows);
  rows.Register('x', 0, &test::StampNeverSettling);
  SetNetlist({"ee1 1 0 0 5", ".sin ee1 0 1000 0 0 0", "rr1 1 2 0 1000", "xx1 2 0 0 1", ".vout 2 0",
              ".vout 0 1"});
  Scope scope(model_, engine_, 0, &rows);
  scope.run->Step();
  scope.run->Step();
  const double held = scope.run->ChannelValue(0);
  const double peak = scope.S().PeakValue[0];
  test::NeverSettles = true;
  scope.run->Step();
  test::NeverSettles = false;
  EXPECT_FALSE(scope.run->Engine().LastStep.Settled());
  EXPECT_EQ(scope.run->ChannelValue(0), held);
  EXPECT_EQ(scope.S().PeakValue[0], peak);
  const double* v = scope.run->Engine().PrevStep();
  EXPECT_NE(v[2], held);  // the run itself went on
  scope.run->Step();
  EXPECT_TRUE(scope.run->Engine().LastStep.Settled());
  EXPECT_EQ(scope.run->ChannelValue(0), scope.run->Engine().LastIterate()[2]);
}

}  // namespace
}  // namespace zb
