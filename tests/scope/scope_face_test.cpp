/*
 * Drives ScopeFace through a RecordingHost that logs the redraws, markers, timers, pauses and
 * sound-file calls it receives instead of acting on them, then presses controls by their layout
 * rectangles and checks the ScopeState. Each test starts from four arranged channels at zoom 1.0.
 * Clicks go through the face's mouse-down and mouse-up handlers, so both press and release
 * behaviour are exercised, while timers are fired by calling OnTimer directly. The fixture clears
 * the global dialog flag on teardown so that one test cannot block the clicks of the next.
 */
#include "scope/scope_face.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/standard_messages.h"

namespace zb {
namespace {

// Records what the face asks of its window.
class RecordingHost : public ScopeFaceHost {
 public:
  // Logs every call so that tests can check order and arguments; nothing is drawn.
  void Redraw(ScopeArea area, int argument) override { redraws.push_back({area, argument}); }
  void DrawTriggerCross(IntPoint at) override { crosses.push_back(at); }
  void DrawZeroMarker(int channel, bool draw) override { zero_markers.push_back({channel, draw}); }
  void DrawCursorLines(int which) override { cursor_lines.push_back(which); }
  // Keeps the period for each timer id; KillTimer removes the id, so a missing id means the timer
  // is off. Starting always reports success.
  bool StartTimer(int id, int milliseconds) override {
    timers[id] = milliseconds;
    return true;
  }
  void KillTimer(int id) override { timers.erase(id); }
  bool InstrumentsOperable() const override { return operable; }
  bool PanelsExist() const override { return false; }
  // pauses goes up on each pause and down on each resume; zero after a test means every pause was
  // resumed.
  void PauseInstruments() override { ++pauses; }
  void ResumeInstruments() override { --pauses; }
  // Sets 16 bits so that a test can see that SET reached the settings call.
  void RunSoundSettings(WaveFormat& format) override { format.bits = 16; }
  // An empty chosen path acts as a cancelled file choice.
  std::optional<std::filesystem::path> ChooseSoundFile() override { return chosen; }
  bool BeginWaveFile(const std::filesystem::path&, int slot, const WaveFormat&) override {
    began.push_back(slot);
    return true;
  }
  void FinishWaveFile(int slot) override { finished.push_back(slot); }
  void TogglePanels() override { ++panel_toggles; }
  double SamplingPartValue() const override { return 0.0; }
  int NetlistGeneration() const override { return 0; }
  void ResetAnalysisAcquisition() override { ++acquisition_resets; }

  struct Area {
    ScopeArea area;
    int argument;
  };
  std::vector<Area> redraws;
  std::vector<IntPoint> crosses;
  std::vector<std::pair<int, bool>> zero_markers;
  std::vector<int> cursor_lines;
  std::map<int, int> timers;
  bool operable = true;
  int pauses = 0;
  std::optional<std::filesystem::path> chosen;
  std::vector<int> began, finished;
  int panel_toggles = 0;
  int acquisition_resets = 0;
};

class ScopeFaceTest : public ::testing::Test {
 protected:
  ScopeFaceTest() {
    // Four channels at zoom 1.0: an 80-pixel screen of eight 10-pixel divisions.
    ArrangeChannels(face.State(), 4, 0, 0);
    face.SetZoom(1.0, true, false);
  }
  // DialogOpenFlag is global, so it is cleared here to keep a test that sets it from blocking the
  // next.
  ~ScopeFaceTest() override { DialogOpenFlag = 0; }
  // A click on the middle of a control.
  void Click(const FaceRect& r) {
    // Presses and releases at the control's centre, so actions taken on release fire too.
    const IntPoint p{r.x + r.w / 2, r.y + r.h / 2};
    face.PanelMouseDown(p);
    face.PanelMouseUp(p);
  }
  const ScopeLayout& L() { return face.Layout(); }
  ScopeState& S() { return face.State(); }

  RecordingHost host;
  ScopeFace face{host};
};

TEST_F(ScopeFaceTest, ScaleButtonsStepAndRefuse) {
  const ChannelBlockRects& block = L().ChannelBlocks[0];
  Click(block.scale_up);  // 1 V/div -> 2
  // The range grows from 8 to 16 units about zero: top 1 becomes 2 and bottom -7 becomes -14, and
  // 80 pixels over 16 units gives 5 pixels per unit.
  EXPECT_DOUBLE_EQ((S().RangeTop[0] - S().RangeBottom[0]) / 8, 2.0);
  EXPECT_DOUBLE_EQ(S().RangeTop[0], 2.0);  // stretched about zero
  EXPECT_DOUBLE_EQ(S().PixelsPerUnit[0], 80 / 16.0);
  // At 5e5 per division the button is refused, and the range stays as it is.
  S().RangeTop[0] = 4 * 5e5;
  S().RangeBottom[0] = -4 * 5e5;
  Click(block.scale_up);
  EXPECT_DOUBLE_EQ(S().RangeTop[0], 4 * 5e5);
}

TEST_F(ScopeFaceTest, TraceButtonsMoveTheZeroLineAndTheMarker) {
  const ChannelBlockRects& block = L().ChannelBlocks[1];
  const int marker = S().TriggerMarkerPx[1].y;
  Click(block.trace_up);
  // Half a division: the values at the edges 0.5 lower, the marker 5 up.
  EXPECT_DOUBLE_EQ(S().RangeTop[1], 2.5);
  // Half of a 10-pixel division is 5 pixels.
  EXPECT_EQ(S().TriggerMarkerPx[1].y, marker - 5);
  // The old zero marker is erased, then drawn at its new place.
  ASSERT_EQ(host.zero_markers.size(), 2u);
  EXPECT_FALSE(host.zero_markers[0].second);
  EXPECT_TRUE(host.zero_markers[1].second);
  Click(block.trace_down);
  EXPECT_DOUBLE_EQ(S().RangeTop[1], 3.0);
  EXPECT_EQ(S().TriggerMarkerPx[1].y, marker);
}

TEST_F(ScopeFaceTest, CouplingCyclesAndLeavingAcForgetsTheMean) {
  const FaceRect& button = L().ChannelBlocks[1].coupling;
  std::vector<int> seen;
  S().ChannelMean[1] = 0.3;
  for (int i = 0; i < 3; ++i) {
    Click(button);
    seen.push_back(S().Coupling[1]);
  }
  // Coupling cycles DC, AC, GND and back to DC; leaving AC clears the stored mean.
  EXPECT_EQ(seen, (std::vector<int>{kCouplingAc, kCouplingGnd, kCouplingDc}));
  EXPECT_EQ(S().ChannelMean[1], 0.0);
}

TEST_F(ScopeFaceTest, TriggerSourceCyclesThroughTheChannelsInUse) {
  S().LastChannel = 1;
  S().TriggerSetupShown = 1;
  std::vector<int> sources;
  for (int i = 0; i < 3; ++i) {
    Click(L().TriggerSourceButton);
    sources.push_back(S().TriggerSource);
  }
  // With two channels in use, the source alternates between 0 and 1, starting from 0.
  EXPECT_EQ(sources, (std::vector<int>{1, 0, 1}));
}

TEST_F(ScopeFaceTest, ChannelCountStepsAndLaysTheChannelsOut) {
  std::vector<int> last;
  for (int i = 0; i < 3; ++i) {
    Click(L().ChannelCountButton);
    last.push_back(S().LastChannel);
  }
  // From four channels the count steps to two, then one, then four again.
  EXPECT_EQ(last, (std::vector<int>{1, 0, 3}));
  Click(L().ChannelCountButton);  // two channels: zero lines at 2 and 6 divisions
  EXPECT_DOUBLE_EQ(S().RangeTop[0], 2.0);
  EXPECT_DOUBLE_EQ(S().RangeTop[1], 6.0);
  EXPECT_EQ(S().TriggerSource, 0);
}

TEST_F(ScopeFaceTest, FftLengthStopsAtItsEndsWithNothingRedrawn) {
  Click(L().FftButton);
  ASSERT_TRUE(S().FftMode);
  S().FftSize = 8192;
  host.redraws.clear();
  Click(L().TimeBaseUp);
  // 8192 is the top FFT length and 128 the bottom; a refused step redraws no time-base area.
  EXPECT_EQ(S().FftSize, 8192);
  for (const auto& r : host.redraws) EXPECT_NE(r.area, ScopeArea::kTimeBaseArea);
  S().FftSize = 128;
  Click(L().TimeBaseDown);
  EXPECT_EQ(S().FftSize, 128);
  S().FftSize = 512;
  Click(L().TimeBaseUp);
  EXPECT_EQ(S().FftSize, 1024);
  // 512 doubles to 1024, giving a record time of 1024 / 20000 = 51.2 ms.
  EXPECT_DOUBLE_EQ(S().FftRecordTime, 1024 / 20000.0);
}

TEST_F(ScopeFaceTest, FftViewKeepsAndRestoresTheTimeBase) {
  S().SweepTime = 0.02;
  Click(L().FftButton);
  EXPECT_EQ(S().TriggerMode, kTriggerAuto);
  // The FFT view forces AUTO, sets the sweep to 120 / 20000 = 6 ms and halves the screen to 40
  // pixels; leaving the view restores the 0.02 s sweep and 80 pixels.
  EXPECT_DOUBLE_EQ(S().SweepTime, 120 / 20000.0);
  EXPECT_EQ(L().ScreenHeight, 40);
  Click(L().FftButton);
  EXPECT_DOUBLE_EQ(S().SweepTime, 0.02);
  EXPECT_EQ(L().ScreenHeight, 80);
}

TEST_F(ScopeFaceTest, SingleAndNormShareTheSweepAutoToSingleRestarts) {
  S().SampleIndex = 50;
  // Only AUTO to SINGLE restarts the sweep at sample 0; NORM and SINGLE switch between each other
  // without restarting, while returning to AUTO restarts the sweep and hides the trigger set-up.
  Click(L().SingleButton);  // from AUTO: restarts
  EXPECT_EQ(S().SampleIndex, 0);
  EXPECT_EQ(S().TriggerSetupShown, 1);
  S().SampleIndex = 50;
  Click(L().NormButton);
  EXPECT_EQ(S().SampleIndex, 50);
  Click(L().SingleButton);
  EXPECT_EQ(S().SampleIndex, 50);
  Click(L().AutoButton);
  EXPECT_EQ(S().SampleIndex, 0);
  EXPECT_EQ(S().TriggerSetupShown, 0);
}

TEST_F(ScopeFaceTest, NoClickWhileADialogIsOpenOrInstrumentsAreOff) {
  // A click is dropped while the global dialog flag is set or while the host reports the
  // instruments inoperable.
  DialogOpenFlag = 1;
  Click(L().FreezeButton);
  EXPECT_EQ(S().RunState, kRunning);
  DialogOpenFlag = 0;
  host.operable = false;
  Click(L().FreezeButton);
  EXPECT_EQ(S().RunState, kRunning);
  host.operable = true;
  Click(L().FreezeButton);
  EXPECT_EQ(S().RunState, kFreezeRequested);
}

TEST_F(ScopeFaceTest, HeldCursorRepeatsAfterTheDelayAndStopsWhenLeft) {
  S().DisplayHeld = true;
  S().SweepDots = 500;
  const FaceRect& forward = L().CursorForward;
  const IntPoint on{forward.x + forward.w / 2, forward.y + forward.h / 2};
  // The press arms the 500 ms delay. When the delay fires it is killed and the 50 ms repeat
  // starts, each tick stepping the cursor (2 pixels here). Moving off the control kills the repeat
  // and clears the pressed control.
  face.PanelMouseDown(on);
  EXPECT_EQ(host.timers[kRepeatDelayTimer], 500);
  const int after_press = S().CursorPx[0];
  face.OnTimer(kRepeatDelayTimer);
  EXPECT_EQ(host.timers.count(kRepeatDelayTimer), 0u);
  EXPECT_EQ(host.timers[kRepeatTimer], 50);
  face.OnTimer(kRepeatTimer);
  EXPECT_EQ(S().CursorPx[0], after_press + 2);
  face.PanelMouseMove({forward.x - 5, forward.y - 5});
  EXPECT_EQ(host.timers.count(kRepeatTimer), 0u);
  EXPECT_EQ(S().PressedControl, 0);
}

TEST_F(ScopeFaceTest, CursorStepsGrowWithTheRepeatsAndTheSweep) {
  S().DisplayHeld = true;
  S().CursorStepUp = true;
  struct Case {
    int dots, repeats, step;
  };
  // The step grows with the repeat count and with the sweep's dot count: at 500 dots it is 1, 2
  // and 4 pixels after 1, 20 and 40 repeats, and at 60000 dots it is 100 and 200.
  for (const Case& c : {Case{500, 1, 1}, Case{500, 20, 2}, Case{500, 40, 4}, Case{60000, 20, 100},
                        Case{60000, 40, 200}}) {
    SCOPED_TRACE(c.repeats);
    S().SweepDots = c.dots;
    S().CursorPx[0] = 100;
    S().CursorRepeat = c.repeats - 1;
    face.StepCursor();
    EXPECT_EQ(S().CursorPx[0], 100 + c.step);
  }
}

TEST_F(ScopeFaceTest, TriggerLevelFastStepsPastTheTop) {
  // A level of 5 / 80 of the screen matches the marker's 5 pixels.
  S().TriggerLevelPos[0] = 5.0 / 80;
  S().TriggerMarkerPx[0].y = 5;
  face.MoveTriggerMarker(0, -4, 0);  // n = 1: the marker stops at 2
  EXPECT_EQ(S().TriggerMarkerPx[0].y, 2);
  // A second fast step carries the level above the screen while the marker stays pinned at 2.
  face.MoveTriggerMarker(0, -4, 0);
  EXPECT_LT(S().TriggerLevelPos[0], 0.0);
  EXPECT_EQ(S().TriggerMarkerPx[0].y, 2);
  // Single steps back only move the level until it is on the screen.
  const double level = S().TriggerLevelPos[0];
  face.MoveTriggerMarker(0, 1, 0);
  // One pixel's worth of level, 1 / 80 of the screen.
  EXPECT_DOUBLE_EQ(S().TriggerLevelPos[0], level + 1.0 / 80);
  EXPECT_EQ(S().TriggerMarkerPx[0].y, 2);
  // A single step further away changes nothing.
  face.MoveTriggerMarker(0, -1, 0);
  EXPECT_DOUBLE_EQ(S().TriggerLevelPos[0], level + 1.0 / 80);
}

TEST_F(ScopeFaceTest, RecordingIsWrittenEvenWhenTheReadoutsShow) {
  S().CursorPanel = false;
  host.chosen = std::filesystem::path("rec.wav");
  Click(L().SoundWriteButton);
  // Writing starts in slot 0 and sets the time per dot to one sample at the default 22050 Hz.
  ASSERT_EQ(S().SoundOutput, 1);
  EXPECT_EQ(host.began, (std::vector<int>{0}));
  EXPECT_DOUBLE_EQ(S().TimePerDot, 1.0 / 22050);
  // The user switches to the readouts; closing still writes the file.
  S().CursorPanel = true;
  face.StopSoundOutput();
  // Stopping finishes slot 0 and restores the 0.005 s sweep.
  EXPECT_EQ(host.finished, (std::vector<int>{0}));
  EXPECT_EQ(S().SoundOutput, 0);
  EXPECT_DOUBLE_EQ(S().SweepTime, 0.005);
}

TEST_F(ScopeFaceTest, CancelledSoundFileEndsTheOutput) {
  S().CursorPanel = false;
  // host.chosen is empty, so the file choice is cancelled: no output, nothing begun, and no pause
  // left outstanding.
  Click(L().SoundWriteButton);
  EXPECT_EQ(S().SoundOutput, 0);
  EXPECT_TRUE(host.began.empty());
  EXPECT_EQ(host.pauses, 0);
  // SET edits the format with the instruments paused.
  Click(L().SoundSetButton);
  EXPECT_EQ(S().SoundFormat.bits, 16);
}

TEST_F(ScopeFaceTest, PanelButtonActsOnRelease) {
  const FaceRect& r = L().PanelButton;
  face.PanelMouseDown({r.x + 2, r.y + 2});
  EXPECT_EQ(host.panel_toggles, 0);
  face.PanelMouseUp({r.x + 2, r.y + 2});
  // The toggle fires only on release.
  EXPECT_EQ(host.panel_toggles, 1);
}

TEST_F(ScopeFaceTest, SetZoomLaysOutAndResetsTheAcquisition) {
  S().SweepTime = 0.012;
  S().TriggerPointPos[0] = 0.5;
  // Returns 1.0, the fixture's zoom. At 2.0 a screen holds 240 dots, so the 0.012 s sweep gives
  // 5e-5 s per dot and a trigger point at 0.5 lands at x 120; the acquisition is also reset.
  EXPECT_DOUBLE_EQ(face.SetZoom(2.0, true, false), 1.0);
  EXPECT_EQ(S().DotsPerScreen, 240);
  EXPECT_DOUBLE_EQ(S().TimePerDot, 0.012 / 240);
  EXPECT_EQ(S().TriggerMarkerPx[0].x, 120);
  EXPECT_GT(host.acquisition_resets, 0);
  // Layout only: the time base stays.
  face.SetZoom(1.0, false, true);
  EXPECT_EQ(S().DotsPerScreen, 240);
}

}  // namespace
}  // namespace zb
