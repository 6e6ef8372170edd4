/*
 * ScopeFace runs the oscilloscope face's controls over the shared ScopeState s_ and the current
 * layout_. Mouse-down handlers hit-test the layout in a fixed order and change state; mouse-move
 * and mouse-up release the control recorded in PressedControl; timers repeat held buttons and
 * close the trigger set-up. All drawing and window-system work goes through host_, mostly as
 * Redraw requests for face areas. SetZoom must have built layout_ for the current scale before any
 * hit-test or pixel conversion. The trigger marker and cursor lines are drawn by toggling, so
 * their Shown flags must match what is on the screen.
 */
#include "scope/scope_face.h"

#include <algorithm>
#include <cmath>

#include "common/standard_messages.h"
#include "platform/message_box.h"
#include "scope/time_base.h"

namespace zb {

namespace {

constexpr std::string_view kTimerRefusedText = "ﾀｲﾏｰを起動できません。";
constexpr std::string_view kScopeCaption = "OscilloScope";

// Rounds half away from zero: 2.5 gives 3 and −2.5 gives −3.
int RoundAway(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

}  // namespace

// --- Layout and time base.

double ScopeFace::SetZoom(double scale, bool reset, bool layout_only) {
  // The layout is rebuilt first, because every pixel value below is derived from it. With
  // layout_only, only the layout, the panel offset and Zoom change.
  layout_ = ComputeScopeLayout(scale, host_.PanelsExist(), s_.FftMode != 0);
  if (s_.PanelMode) s_.PanelOffset = PanelModeOffset(layout_);
  if (!layout_only) {
    s_.DotsPerScreen = layout_.ScreenWidth;
    if (!s_.Printing) {
      // The sweep on the screen counts as finished; the next step starts a
      // new one at the new width.
      const double dots = s_.TimePerDot != 0.0 ? std::round(s_.SweepTime / s_.TimePerDot) : 0.0;
      s_.SampleIndex =
          dots > layout_.ScreenWidth ? layout_.ScreenWidth + 2 : layout_.ScreenWidth + 1;
      // With an external source period and a time-base mode other than time, the dot time stays
      // fixed and the sweep time follows the new width. Otherwise the sweep time stays and is
      // spread over the width; for example, 10 ms over 500 dots gives 20 µs per dot.
      if (s_.ExtSourcePeriod > 0 && s_.TimeBaseMode != kTimeBaseTime) {
        s_.SweepTime = s_.DotsPerScreen * s_.TimePerDot;
      } else if (s_.DotsPerScreen > 0) {
        s_.TimePerDot = s_.SweepTime / s_.DotsPerScreen;
      }
    }
    const int w = layout_.ScreenWidth, h = layout_.ScreenHeight;
    for (std::size_t c = 0; c < kScopeChannels; ++c) {
      const double span = s_.RangeTop[c] - s_.RangeBottom[c];
      // A zero range gives 0 pixels per unit instead of dividing by zero. Marker pixels are
      // rebuilt from the stored fractions of width and height.
      s_.PixelsPerUnit[c] = span != 0.0 ? h / span : 0.0;
      s_.TriggerMarkerPx[c] = {RoundAway(w * s_.TriggerPointPos[c]),
                               RoundAway(h * s_.TriggerMarkerYPos[c])};
    }
    if (reset) {
      ResetAcquisition();
      s_.DisplayHeld = false;
      s_.RedrawSourceProgress = 1;
      host_.Redraw(ScopeArea::kWholeFace, 0);
      // A held or freezing scope runs its set-up again at its next step.
      if (s_.RunState != kRunning && s_.NetlistGenerationSeen >= host_.NetlistGeneration()) {
        s_.NetlistGenerationSeen += 1000;
      }
    }
  }
  // Returns the zoom in force before this call.
  const double previous = s_.Zoom;
  s_.Zoom = scale;
  return previous;
}

void ScopeFace::StepTimeBase(int direction) {
  // When the shared time-base step refuses the change, nothing is redrawn.
  if (!zb::StepTimeBase(s_, direction, layout_.ScreenWidth, host_.SamplingPartValue(),
                        RememberedStep(s_.ScopeNumber))) {
    return;
  }
  RedrawTimeBase();
}

void ScopeFace::RedrawTimeBase() {
  // Below zoom 1 the whole time-base area is redrawn; at zoom 1 and above, only its readout.
  host_.Redraw(s_.Zoom < 1.0 ? ScopeArea::kTimeBaseArea : ScopeArea::kTimeBaseReadout, 0);
}

void ScopeFace::ResetAcquisition() {
  ResetAcquisitionState(s_, buffers_);
  host_.ResetAnalysisAcquisition();
  // The FFT set-up is rebuilt after the reset, so it uses the current screen width.
  if (s_.FftMode) SetupFft(s_, layout_.ScreenWidth);
}

void ScopeFace::RestartSweep() {
  RestartSweepState(s_, layout_.ScreenOriginX);
  host_.Redraw(ScopeArea::kNewButton, 0);
}

bool ScopeFace::PassedScreenEnd() const {
  // True for a frozen or held scope whose sample index has passed the sweep end; scale and trace
  // moves redraw the traces only in that case.
  return s_.RunState != kRunning && s_.SampleIndex > s_.SweepEnd;
}

// --- Timers.

void ScopeFace::RestartHoldTimer() {
  // Only AUTO trigger mode runs the hold timer that closes the trigger set-up; starting it again
  // postpones the close.
  if (s_.TriggerMode == kTriggerAuto) host_.StartTimer(kTriggerHoldTimer, kTriggerHoldMilliseconds);
}

void ScopeFace::StartRepeatTimer() {
  // Keeps asking while the timer cannot start; any answer but Retry leaves the repeat timer off.
  while (!host_.StartTimer(kRepeatTimer, kRepeatMilliseconds)) {
    const int answer =
        platform::MessageBox(nullptr, kTimerRefusedText, kScopeCaption,
                             platform::kMbRetryCancel | platform::kMbIconExclamation);
    if (answer != platform::kIdRetry) return;
  }
}

void ScopeFace::KillRepeatTimers() {
  host_.KillTimer(kRepeatTimer);
  host_.KillTimer(kRepeatDelayTimer);
}

void ScopeFace::OnTimer(int id) {
  if (id == kRepeatTimer || id == kRepeatDelayTimer) {
    // A tick with no button held stops both repeat timers and does nothing else.
    const bool held = s_.HeldLevelUp || s_.HeldLevelDown || s_.HeldPointLeft || s_.HeldPointRight ||
                      s_.CursorStepUp || s_.CursorStepDown;
    if (!held) {
      KillRepeatTimers();
      return;
    }
    RestartHoldTimer();
    // The delay timer fires once: after the first delayed step it is swapped for the steady repeat
    // timer.
    if (id == kRepeatDelayTimer) {
      host_.KillTimer(kRepeatDelayTimer);
      StartRepeatTimer();
    }
    switch (s_.PressedControl) {
      case control::kLevelUp:
        MoveTriggerMarker(0, 1, -1);
        break;
      case control::kLevelDown:
        MoveTriggerMarker(0, -1, -1);
        break;
      case control::kPointLeft:
        MoveTriggerMarker(1, -1, -1);
        break;
      case control::kPointRight:
        MoveTriggerMarker(1, 1, -1);
        break;
      case control::kCursorForward:
        if (MovingCursor() < CursorLimit()) StepCursor();
        host_.Redraw(ScopeArea::kMeasureReadouts, 0);
        break;
      case control::kCursorBack:
        // Back steps are refused at 0 only in the FFT dB view; elsewhere StepCursor itself keeps
        // the cursor at 0 or above.
        if (MovingCursor() > 0 || !(s_.FftMode && s_.FftDb)) StepCursor();
        host_.Redraw(ScopeArea::kMeasureReadouts, 0);
        break;
      default:
        KillRepeatTimers();
        break;
    }
    return;
  }
  if (id == kTriggerHoldTimer) {
    // When the hold timer expires outside FFT, the marker is hidden and the trigger set-up closed.
    // Killing the timer here makes it fire only once.
    if (!s_.FftMode) {
      HideTriggerMarker();
      s_.TriggerSetupShown = 0;
      s_.TriggerSetupRequested = 0;
      host_.Redraw(ScopeArea::kTriggerSetupArea, 0);
    }
    host_.KillTimer(kTriggerHoldTimer);
    return;
  }
  // Any other timer id is simply stopped.
  host_.KillTimer(id);
}

// --- Mouse.

void ScopeFace::PanelMouseDown(IntPoint p) {
  // Clicks are ignored while a dialog is open or the instruments cannot be operated.
  if (DialogOpenFlag || !host_.InstrumentsOperable()) return;
  // Found where the click was made; acting at the face's own scale.
  const ScopeLayout shown = layout_;
  host_.SyncOwnerScale();
  // In panel mode the trigger strip, New, Freeze, time-base, trigger-mode and channel blocks are
  // not hit-tested; the export, measure and button-row controls still are.
  if (!s_.PanelMode) {
    if (TriggerStripDown(shown, p)) return;
    if (shown.NewButton.Contains(p)) {
      if (!s_.SoundOutput) {
        s_.RestartRequest = !s_.RestartRequest;
        host_.Redraw(ScopeArea::kNewButton, 0);
      }
      return;
    }
    if (shown.FreezeButton.Contains(p)) {
      // Cycles RunState through three values; coming back to running releases a held display.
      s_.RunState = (s_.RunState + 1) % 3;
      if (s_.RunState == kRunning && s_.DisplayHeld) {
        s_.DisplayHeld = false;
        host_.Redraw(ScopeArea::kMeasureArea, 0);
      }
      host_.Redraw(ScopeArea::kFreezeButton, 0);
      return;
    }
    if (TimeBaseDown(shown, p) || TriggerModeDown(shown, p) || ChannelBlockDown(shown, p)) return;
  }
  if (shown.ExportButton.Contains(p)) {
    s_.ExportRequest = !s_.ExportRequest;
    host_.Redraw(ScopeArea::kExportButton, 0);
    return;
  }
  if (MeasureAreaDown(shown, p)) return;
  if (shown.ChannelCountButton.Contains(p)) {
    Press(control::kChannelCount);
    s_.HeldChannelCount = true;
    if (!s_.SoundOutput) {
      // Channel count cycles 4 → 2 → 1 → 4, that is LastChannel 3 → 1 → 0 → 3; a LastChannel of 2
      // goes to 3.
      s_.LastChannel = s_.LastChannel == 3 ? 1 : s_.LastChannel == 1 ? 0 : 3;
      ResetChannelChoice(s_);
      const std::array<int, kScopeChannels> shift =
          ArrangeChannels(s_, s_.LastChannel + 1, 3, layout_.ScreenHeight);
      for (int c = 0; c <= s_.LastChannel; ++c) {
        if (shift[static_cast<std::size_t>(c)] != 0) {
          MoveTriggerMarker(0, shift[static_cast<std::size_t>(c)], c);
        }
      }
      for (std::size_t c = 0; c < kScopeChannels; ++c) {
        const double span = s_.RangeTop[c] - s_.RangeBottom[c];
        s_.PixelsPerUnit[c] = span != 0.0 ? layout_.ScreenHeight / span : 0.0;
      }
      if (!s_.DisplayHeld) {
        RestartSweep();
        ClearTraces();
        host_.Redraw(ScopeArea::kProgressBars, 0);
      }
    }
    host_.Redraw(ScopeArea::kWholeFace, 0);
    return;
  }
  if (shown.PanelButton.Contains(p)) {
    Press(control::kPanels);
    host_.Redraw(ScopeArea::kPanelsButton, 0);
    return;
  }
  if (FftButtonDown(shown, p)) return;
  if (shown.SpButton.Contains(p)) {
    Press(control::kSpButton);
    if (!s_.SoundOutput) {
      if (s_.FftMode) {
        // The dB scale cycles 3 → 2 → 1 → 3.
        s_.FftDbScale = s_.FftDbScale == 3 ? 2 : s_.FftDbScale == 2 ? 1 : 3;
        host_.Redraw(ScopeArea::kSpectra, 0);
      } else if (!s_.DisplayHeld) {
        s_.CursorPanel = !s_.CursorPanel;
        host_.Redraw(ScopeArea::kMeasureArea, 0);
      }
    }
    host_.Redraw(ScopeArea::kFftButtons, 0);
  }
}

bool ScopeFace::TriggerStripDown(const ScopeLayout& l, IntPoint p) {
  if (s_.TriggerSetupShown) {
    if (l.TriggerSourceButton.Contains(p)) {
      Press(control::kTriggerSource);
      s_.HeldTriggerSource = true;
      RestartHoldTimer();
      HideTriggerMarker();
      // The trigger source wraps to channel 0 after LastChannel. The marker is hidden before the
      // change and shown after it, so the cross moves to the new channel.
      s_.TriggerSource = s_.TriggerSource + 1 > s_.LastChannel ? 0 : s_.TriggerSource + 1;
      ShowTriggerMarker();
      host_.Redraw(ScopeArea::kTriggerSetupArea, 0);
      return true;
    }
    if (l.TriggerSlopeButton.Contains(p)) {
      Press(control::kTriggerSlope);
      s_.HeldSlope = true;
      RestartHoldTimer();
      s_.TriggerRising = s_.TriggerRising ? 0 : 1;
      host_.Redraw(ScopeArea::kTriggerSetupArea, 0);
      return true;
    }
    // Level +1 moves the marker one pixel down the screen.
    struct MarkerButton {
      int code, axis, step;
      bool ScopeState::*held;
    };
    // Each marker button holds its control code, an axis (0 moves the level, 1 moves the point), a
    // pixel step and its held flag. The first step happens on press; OnTimer repeats the step
    // after the delay.
    static constexpr MarkerButton kButtons[4] = {
        {control::kLevelUp, 0, 1, &ScopeState::HeldLevelUp},
        {control::kLevelDown, 0, -1, &ScopeState::HeldLevelDown},
        {control::kPointLeft, 1, -1, &ScopeState::HeldPointLeft},
        {control::kPointRight, 1, 1, &ScopeState::HeldPointRight},
    };
    for (int i = 0; i < 4; ++i) {
      if (!l.TriggerMarkerButtons[static_cast<std::size_t>(i)].Contains(p)) continue;
      const MarkerButton& b = kButtons[i];
      Press(b.code);
      host_.StartTimer(kRepeatDelayTimer, kRepeatDelayMilliseconds);
      s_.*b.held = true;
      MoveTriggerMarker(b.axis, b.step, -1);
      host_.Redraw(ScopeArea::kTriggerSetupArea, 0);
      return true;
    }
    return false;
  }
  if (!l.TriggerStrip.Contains(p)) return false;
  // In FFT mode the trigger strip is the window-function button, cycling four codes. Otherwise the
  // press only requests the set-up, and PanelMouseUp opens it on release.
  if (s_.FftMode) {
    Press(control::kFftWindow);
    s_.HeldFftWindow = true;
    s_.FftWindowCode = (s_.FftWindowCode + 1) % 4;
    host_.Redraw(ScopeArea::kFftWindowButton, 0);
    host_.RefreshSpectra();
    if (s_.DisplayHeld) host_.Redraw(ScopeArea::kMeasureReadouts, 0);
  } else {
    Press(control::kTriggerSetupOpener);
    s_.TriggerSetupRequested = 1;
    host_.Redraw(ScopeArea::kTriggerSetupArea, 0);
  }
  return true;
}

bool ScopeFace::TimeBaseDown(const ScopeLayout& l, IntPoint p) {
  if (!l.TimeBaseBlock.Contains(p)) return false;
  const int rx = p.x - l.TimeBaseBlock.x, ry = p.y - l.TimeBaseBlock.y;
  // The readout inside the block switches the time-base mode, but only with an external source
  // period outside FFT; a click there is consumed either way.
  if (rx >= 2 && rx < LayoutUnits(36, l.zoom) - 1 && ry >= 2 && ry < LayoutUnits(10, l.zoom) - 3 &&
      !s_.SoundOutput) {
    if (s_.ExtSourcePeriod > 0 && !s_.FftMode) {
      s_.TimeBaseMode = (s_.TimeBaseMode + 1) % 3;
      StepTimeBase(0);
      host_.Redraw(ScopeArea::kTimeBaseArea, 0);
    }
    return true;
  }
  const bool up = l.TimeBaseUp.Contains(p);
  // A click in the block that misses both step buttons is still consumed.
  if (!up && !l.TimeBaseDown.Contains(p)) return true;
  Press(up ? control::kTimeBaseUp : control::kTimeBaseDown);
  if (!s_.SoundOutput) {
    if (s_.FftMode) {
      const int n = up ? s_.FftSize * 2 : s_.FftSize / 2;
      // Doubling and halving keep the FFT length between kMinFftButtonSize and kMaxFftSize.
      if (n > kMaxFftSize || n < kMinFftButtonSize) {
        // At its end the length stays; nothing else changes.
        s_.FftSize = n > kMaxFftSize ? kMaxFftSize : kMinFftButtonSize;
        return true;
      }
      s_.FftSize = n;
      // The sweep spans one screen width of samples at the sample rate, and the record time spans
      // FftSize samples; 1024 points at 44100 Hz give about 23.2 ms.
      s_.SweepTime = layout_.ScreenWidth / s_.FftSampleRate;
      s_.TimePerDot = s_.SweepTime / layout_.ScreenWidth;
      s_.FftRecordTime = s_.FftSize / s_.FftSampleRate;
      if (!s_.DisplayHeld) {
        ClearTraces();
        ResetAcquisition();
      }
    } else {
      StepTimeBase(up ? 1 : -1);
      if (s_.FixStep && !s_.DisplayHeld) {
        ClearTraces();
        ResetAcquisition();
      }
    }
  }
  host_.Redraw(ScopeArea::kTimeBaseArea, 0);
  return true;
}

bool ScopeFace::TriggerModeDown(const ScopeLayout& l, IntPoint p) {
  if (s_.FftMode) {
    const bool up = l.FftRateUp.Contains(p);
    // Away from the rate buttons, a point inside the trigger-mode block still counts as a hit,
    // which ends the search.
    if (!up && !l.FftRateDown.Contains(p)) return l.TriggerModeBlock.Contains(p);
    Press(up ? control::kTimeBaseUp : control::kTimeBaseDown);
    if (!s_.SoundOutput) {
      // When the rate cannot step further, only the frequency readout is redrawn.
      if (const std::optional<double> rate = StepFftSampleRate(s_.FftSampleRate, up ? 1 : -1)) {
        s_.FftSampleRate = *rate;
        SetupFft(s_, layout_.ScreenWidth);
        host_.Redraw(s_.Zoom >= 2 ? ScopeArea::kTimeBaseReadout : ScopeArea::kTimeBaseArea, 0);
        if (!s_.DisplayHeld) {
          RestartSweep();
          ClearTraces();
        }
      }
    }
    host_.Redraw(ScopeArea::kFrqMaxArea, 0);
    return true;
  }
  int mode = 0;
  if (l.SingleButton.Contains(p)) {
    mode = kTriggerSingle;
  } else if (l.NormButton.Contains(p)) {
    mode = kTriggerNorm;
  } else if (l.AutoButton.Contains(p)) {
    mode = kTriggerAuto;
  } else {
    return l.TriggerModeBlock.Contains(p);
  }
  if (!s_.SoundOutput) SetTriggerMode(mode);
  return true;
}

void ScopeFace::SetTriggerMode(int mode) {
  const int old = s_.TriggerMode;
  // Held means frozen or stopped with the display held.
  const bool held = s_.RunState != kRunning && s_.DisplayHeld;
  bool restart;
  // AUTO restarts only a running scope that comes from another mode. SINGL or NORM restart unless
  // the scope comes from the partner mode or the display is held; pressing the current mode again
  // restarts it too.
  if (mode == kTriggerAuto) {
    restart = old != kTriggerAuto && s_.RunState == kRunning;
  } else {
    // SINGL and NORM share the running sweep.
    const int partner = mode == kTriggerSingle ? kTriggerNorm : kTriggerSingle;
    restart = old != partner && !held;
  }
  if (restart) {
    ClearTraces();
    RestartSweep();
  }
  if (mode == kTriggerAuto) {
    HideTriggerMarker();
  } else {
    ShowTriggerMarker();
  }
  s_.TriggerMode = mode;
  host_.Redraw(ScopeArea::kTriggerModeButtons, 0);
  s_.TriggerSetupRequested = 0;
  // The set-up stays open for SINGL and NORM and closes for AUTO; the hold timer is stopped in
  // both cases.
  s_.TriggerSetupShown = mode == kTriggerAuto ? 0 : 1;
  host_.Redraw(ScopeArea::kTriggerSetupArea, 0);
  host_.KillTimer(kTriggerHoldTimer);
}

bool ScopeFace::ChannelBlockDown(const ScopeLayout& shown, IntPoint p) {
  // Each of the two panel slots shows one channel, so a channel's buttons are hit only through the
  // slot that shows it.
  for (int c = 0; c < s_.ChannelCount; ++c) {
    const std::size_t ci = static_cast<std::size_t>(c);
    for (int b = 0; b < 2; ++b) {
      if (s_.PanelSlotChannel[static_cast<std::size_t>(b)] != c) continue;
      const ChannelBlockRects& r = shown.ChannelBlocks[static_cast<std::size_t>(b)];
      if (r.kind.Contains(p)) {
        if (!s_.SoundOutput) {
          s_.ChannelKind[ci] =
              s_.ChannelKind[ci] == kChannelVoltage ? kChannelCurrent : kChannelVoltage;
          // The peak restarts from PeakStart, because the old peak belongs to the other quantity.
          s_.PeakValue[ci] = PeakStart(s_);
          s_.PeakChanged[ci] = 0;
          host_.Redraw(ScopeArea::kChannelPanel, c);
        }
        return true;
      }
      if (r.title.Contains(p)) {
        int& slot = s_.PanelSlotChannel[static_cast<std::size_t>(b)];
        // With four channels, clicking the title of the channel already selected swaps the slot to
        // its pair: 0 and 2, or 1 and 3, by XOR with 2.
        if (s_.LastChannel > 2 && c == s_.SelectedChannel) slot = c ^ 2;
        // With a single channel the choice is always channel 0.
        const int chosen = s_.LastChannel == 0 ? 0 : slot;
        s_.SelectedChannel = chosen;
        // The chosen channel is drawn last, on top.
        auto it = std::find(s_.TraceOrder.begin(), s_.TraceOrder.end(), chosen);
        // The rotation moves the chosen channel to the end and keeps the others in order:
        // [2,0,1,3] with 0 chosen becomes [2,1,3,0].
        if (it != s_.TraceOrder.end()) std::rotate(it, it + 1, s_.TraceOrder.end());
        (b == 0 ? s_.MeasureChannelA : s_.MeasureChannelB) = chosen;
        host_.Redraw(ScopeArea::kChannelPanel, s_.PanelSlotChannel[0]);
        host_.Redraw(ScopeArea::kChannelPanel, s_.PanelSlotChannel[1]);
        host_.Redraw(ScopeArea::kZeroMarkers, 0);
        host_.Redraw(ScopeArea::kTraces, 0);
        if (s_.CursorPanel) host_.Redraw(ScopeArea::kMeasureReadouts, 0);
        return true;
      }
      const bool scale_up = r.scale_up.Contains(p);
      if (scale_up || r.scale_down.Contains(p)) {
        Press((scale_up ? control::kScaleUp : control::kScaleDown) + c);
        // A division is an eighth of the range.
        const double per_division = (s_.RangeTop[ci] - s_.RangeBottom[ci]) * 0.125;
        if (const std::optional<double> next =
                StepScalePerDivision(per_division, scale_up ? 1 : -1)) {
          // Both ends scale by the same ratio, so the zero line stays put; going from 1 V/div to 2
          // V/div doubles top and bottom.
          const double k = *next / per_division;
          s_.RangeTop[ci] *= k;
          s_.RangeBottom[ci] *= k;
          s_.PixelsPerUnit[ci] = layout_.ScreenHeight / (s_.RangeTop[ci] - s_.RangeBottom[ci]);
          if (PassedScreenEnd()) host_.Redraw(ScopeArea::kTraces, 0);
        }
        host_.Redraw(ScopeArea::kChannelPanel, c);
        return true;
      }
      const bool trace_up = r.trace_up.Contains(p);
      if (trace_up || r.trace_down.Contains(p)) {
        Press((trace_up ? control::kTraceUp : control::kTraceDown) + c);
        host_.DrawZeroMarker(c, false);
        // Half a division is a sixteenth of the range, matched on screen by height/16 pixels; a
        // 400-pixel screen gives 25.
        const double half = (s_.RangeTop[ci] - s_.RangeBottom[ci]) * 0.125 * 0.5;
        const double shift = trace_up ? -half : half;
        s_.RangeTop[ci] += shift;
        s_.RangeBottom[ci] += shift;
        // Half a division of the screen, the way the trace went.
        const int pixels = RoundAway(layout_.ScreenHeight / 16.0);
        MoveTriggerMarker(0, trace_up ? -pixels : pixels, c);
        host_.DrawZeroMarker(c, true);
        if (PassedScreenEnd()) host_.Redraw(ScopeArea::kTraces, 0);
        host_.Redraw(ScopeArea::kChannelPanel, c);
        return true;
      }
      if (r.coupling.Contains(p)) {
        Press(control::kCoupling + c);
        if (!s_.SoundOutput) {
          const int old = s_.Coupling[ci];
          // Coupling cycles DC → AC → GND → DC. Entering AC has the host update the channel means,
          // and leaving AC clears this channel's mean.
          s_.Coupling[ci] = old == kCouplingDc   ? kCouplingAc
                            : old == kCouplingAc ? kCouplingGnd
                                                 : kCouplingDc;
          if (s_.Coupling[ci] == kCouplingAc) host_.UpdateChannelMeans();
          if (old == kCouplingAc) s_.ChannelMean[ci] = 0.0;
        }
        host_.Redraw(ScopeArea::kChannelPanel, c);
        return true;
      }
    }
  }
  return false;
}

bool ScopeFace::MeasureAreaDown(const ScopeLayout& l, IntPoint p) {
  // The sound buttons respond only while the display is neither held nor showing the cursor panel.
  if (!s_.DisplayHeld && !s_.CursorPanel) {
    if (l.SoundSetButton.Contains(p)) {
      if (!s_.FftMode) {
        s_.SoundSetOpen = true;
        host_.Redraw(ScopeArea::kSoundSetButton, 0);
        host_.PauseInstruments();
        // The instruments are paused around the modal settings dialog.
        host_.RunSoundSettings(s_.SoundFormat);
        host_.ResumeInstruments();
        s_.SoundSetOpen = false;
        host_.Redraw(ScopeArea::kSoundSetButton, 0);
      }
      return true;
    }
    if (l.SoundWriteButton.Contains(p)) {
      // Sound writing can start only in AUTO trigger mode outside FFT.
      if (!s_.FftMode && s_.TriggerMode == kTriggerAuto) ToggleSoundOutput();
      return true;
    }
  }
  const bool forward = l.CursorForward.Contains(p);
  if (forward || l.CursorBack.Contains(p)) {
    // With a held display the arrows step the selected cursor and start the repeat delay. With the
    // cursor panel shown they choose between maximum and minimum peak.
    if (s_.DisplayHeld) {
      Press(forward ? control::kCursorForward : control::kCursorBack);
      host_.StartTimer(kRepeatDelayTimer, kRepeatDelayMilliseconds);
      (forward ? s_.CursorStepUp : s_.CursorStepDown) = true;
      if (forward ? MovingCursor() < CursorLimit() : MovingCursor() > 0) StepCursor();
      host_.Redraw(ScopeArea::kMeasureReadouts, 0);
    } else if (s_.CursorPanel) {
      s_.PeakIsMax = forward;
      host_.Redraw(ScopeArea::kMeasureArea, 0);
    }
    return true;
  }
  if (l.CursorSelectButton.Contains(p) && (s_.FftMode || s_.DisplayHeld)) {
    Press(control::kCursorSelect);
    // In FFT with a held display, the selection goes 0 → 1 → 2. From 2 it returns to 0 and
    // switches between the linear and dB cursor pairs.
    if (s_.FftMode && s_.DisplayHeld) {
      HideCursorLines(3);
      if (s_.CursorSelected == 2) {
        s_.CursorSelected = 0;
        // The pair is saved before FftDb flips and loaded after, because both calls pick their
        // slot from FftDb.
        SaveCursorPair();
        s_.FftDb = !s_.FftDb;
        LoadCursorPair();
      } else {
        ++s_.CursorSelected;
      }
      ShowCursorLines(3);
    } else if (s_.FftMode && s_.CursorPanel) {
      SaveCursorPair();
      s_.FftDb = !s_.FftDb;
      LoadCursorPair();
    } else if (s_.DisplayHeld) {
      s_.CursorSelected = (s_.CursorSelected + 1) % 3;
    }
    host_.Redraw(ScopeArea::kMeasureArea, 0);
    return true;
  }
  if ((s_.DisplayHeld || s_.CursorPanel) && s_.LastChannel > 2) {
    if (l.CursorChannelButtonA.Contains(p)) {
      // Button A switches its channel between 0 and 2, and button B between 1 and 3.
      s_.MeasureChannelA = s_.MeasureChannelA == 0 ? 2 : 0;
      host_.Redraw(ScopeArea::kMeasureReadouts, 0);
      return true;
    }
    if (l.CursorChannelButtonB.Contains(p)) {
      s_.MeasureChannelB = s_.MeasureChannelB == 1 ? 3 : 1;
      host_.Redraw(ScopeArea::kMeasureReadouts, 0);
      return true;
    }
  }
  return false;
}

bool ScopeFace::FftButtonDown(const ScopeLayout& shown, IntPoint p) {
  if (shown.FftButton.Contains(p)) {
    if (!s_.SoundOutput) ToggleFftMode();
    return true;
  }
  if (!s_.FftMode) return false;
  for (int c = 0; c <= s_.LastChannel && c < kScopeChannels; ++c) {
    if (!shown.FftChannelStrip(c).Contains(p)) continue;
    if (!s_.SoundOutput) {
      std::uint8_t& shown = s_.FftChannelShown[static_cast<std::size_t>(c)];
      shown = shown ? 0 : 1;
      host_.Redraw(ScopeArea::kFftButtons, 0);
      host_.Redraw(ScopeArea::kSpectra, 0);
    }
    return true;
  }
  return false;
}

void ScopeFace::ToggleFftMode() {
  const bool entering = !s_.FftMode;
  // The time-domain sweep time is kept on entering FFT and put back on leaving it.
  if (entering) s_.SavedSweepTime = s_.SweepTime;
  s_.DisplayHeld = false;
  // The cursor pair is saved under the old mode before FftMode flips, and LoadCursorPair below
  // reads the new mode's pair.
  SaveCursorPair();
  s_.FftMode = entering ? 1 : 0;
  // SetZoom with reset rebuilds the layout for the new view and resets the acquisition.
  SetZoom(s_.Zoom, true, false);
  if (entering) {
    HideTriggerMarker();
    s_.TriggerSetupShown = 0;
    s_.TriggerSetupRequested = 0;
    // The FFT view always runs with AUTO trigger.
    s_.TriggerMode = kTriggerAuto;
  } else {
    s_.SweepTime = s_.SavedSweepTime;
    if (s_.DotsPerScreen > 0) s_.TimePerDot = s_.SweepTime / s_.DotsPerScreen;
  }
  RestartSweep();
  LoadCursorPair();
  host_.Redraw(ScopeArea::kWholeFace, 0);
}

void ScopeFace::ToggleSoundOutput() {
  if (s_.SoundOutput) {
    StopSoundOutput();
    return;
  }
  // The flag is set and the button redrawn before the file dialog opens.
  s_.SoundOutput = 1;
  host_.Redraw(ScopeArea::kSoundWriteButton, 0);
  host_.PauseInstruments();
  const std::optional<std::filesystem::path> file = host_.ChooseSoundFile();
  host_.ResumeInstruments();
  if (!file) {
    StopSoundOutput();
    return;
  }
  if (!host_.BeginWaveFile(*file, s_.ScopeNumber, s_.SoundFormat)) {
    // Nothing to finish: the recording never started.
    s_.SoundOutput = 0;
    host_.Redraw(ScopeArea::kSoundWriteButton, 0);
    return;
  }
  s_.SavedSweepTimeSound = s_.SweepTime;
  // While recording there is one dot per audio sample: 44100 Hz gives about 22.7 µs per dot, and a
  // 500-dot screen spans about 11.3 ms.
  s_.TimePerDot = 1.0 / s_.SoundFormat.rate;
  s_.SweepTime = s_.DotsPerScreen * s_.TimePerDot;
  s_.SoundProgress = -1;
  host_.Redraw(ScopeArea::kTimeBaseArea, 0);
  host_.Redraw(ScopeArea::kProgressBars, 0);
}

void ScopeFace::StopSoundOutput() {
  if (!s_.SoundOutput) return;
  s_.SoundOutput = 0;
  host_.FinishWaveFile(s_.ScopeNumber);
  s_.SweepTime = s_.SavedSweepTimeSound;
  if (s_.DotsPerScreen > 0) s_.TimePerDot = s_.SweepTime / s_.DotsPerScreen;
  // The filters are redesigned for the dots per second of the restored time base.
  host_.RedesignFilters(s_.DotsPerScreen / s_.SweepTime);
  // The face areas are not redrawn while minimised, held or showing the cursor panel.
  if (s_.Minimized || s_.DisplayHeld || s_.CursorPanel) return;
  host_.Redraw(ScopeArea::kSoundWriteButton, 0);
  host_.Redraw(ScopeArea::kTimeBaseArea, 0);
  host_.Redraw(ScopeArea::kProgressBars, 0);
}

void ScopeFace::PanelMouseMove(IntPoint p) {
  const int code = s_.PressedControl;
  // Nothing happens while the pointer stays on the pressed control. Leaving it releases the
  // control without the action a mouse-up would perform.
  if (code == 0 || ControlRect(code).Contains(p)) return;
  switch (code) {
    case control::kTriggerSource:
      s_.HeldTriggerSource = false;
      break;
    case control::kTriggerSlope:
      s_.HeldSlope = false;
      break;
    case control::kLevelUp:
      s_.HeldLevelUp = false;
      break;
    case control::kLevelDown:
      s_.HeldLevelDown = false;
      break;
    case control::kPointLeft:
      s_.HeldPointLeft = false;
      break;
    case control::kPointRight:
      s_.HeldPointRight = false;
      break;
    case control::kCursorForward:
      s_.CursorStepUp = false;
      s_.CursorRepeat = 0;
      break;
    case control::kCursorBack:
      s_.CursorStepDown = false;
      s_.CursorRepeat = 0;
      break;
    case control::kTriggerSetupOpener:
      s_.TriggerSetupRequested = 0;
      break;
    case control::kChannelCount:
      s_.HeldChannelCount = false;
      break;
    case control::kFftWindow:
      s_.HeldFftWindow = false;
      break;
    default:
      break;
  }
  s_.PressedControl = 0;
  // The range test relies on the control codes' numeric order from kLevelUp to
  // kTriggerSetupOpener.
  const bool repeating = (code >= control::kLevelUp && code <= control::kTriggerSetupOpener) ||
                         code == control::kCursorForward || code == control::kCursorBack;
  if (repeating) KillRepeatTimers();
  const auto [area, argument] = AreaOfControl(code);
  host_.Redraw(area, argument);
}

std::pair<ScopeArea, int> ScopeFace::AreaOfControl(int code) const {
  // Channel button codes are a base plus the channel number, so code % 10 gives the channel;
  // ControlRect recovers the base with code / 10 * 10.
  if (code >= control::kScaleUp && code < control::kTimeBaseDown) {
    return {ScopeArea::kChannelPanel, code % 10};
  }
  if (code >= control::kCoupling && code < control::kCoupling + kScopeChannels) {
    return {ScopeArea::kChannelPanel, code - control::kCoupling};
  }
  switch (code) {
    case control::kSpButton:
      return {ScopeArea::kFftButtons, 0};
    case control::kTimeBaseDown:
    case control::kTimeBaseUp:
      return {s_.FftMode ? ScopeArea::kFrqMaxArea : ScopeArea::kTimeBaseArea, 0};
    case control::kFftWindow:
      return {ScopeArea::kFftWindowButton, 0};
    case control::kChannelCount:
      return {ScopeArea::kLastChannelButton, 0};
    case control::kCursorForward:
    case control::kCursorBack:
    case control::kCursorSelect:
      return {ScopeArea::kMeasureArea, 0};
    case control::kPanels:
      return {ScopeArea::kPanelsButton, 0};
    default:
      return {ScopeArea::kTriggerSetupArea, 0};
  }
}

void ScopeFace::PanelMouseUp(IntPoint /*p*/) {
  // The trigger marker shown at a release is placed on the face's screen.
  host_.SyncOwnerScale();
  const int code = s_.PressedControl;
  s_.PressedControl = 0;
  switch (code) {
    // Releasing the opener shows the set-up and the marker; in AUTO the hold timer closes them
    // again later.
    case control::kTriggerSetupOpener:
      s_.TriggerSetupRequested = 0;
      s_.TriggerSetupShown = 1;
      host_.Redraw(ScopeArea::kTriggerSetupArea, 0);
      ShowTriggerMarker();
      if (s_.TriggerMode == kTriggerAuto) {
        host_.StartTimer(kTriggerHoldTimer, kTriggerHoldMilliseconds);
      }
      break;
    case control::kTriggerSource:
    case control::kTriggerSlope:
    case control::kLevelUp:
    case control::kLevelDown:
    case control::kPointLeft:
    case control::kPointRight:
      // Every trigger button's held flag is cleared, whichever one was pressed.
      s_.HeldTriggerSource = s_.HeldSlope = false;
      s_.HeldLevelUp = s_.HeldLevelDown = s_.HeldPointLeft = s_.HeldPointRight = false;
      host_.Redraw(ScopeArea::kTriggerSetupArea, 0);
      break;
    case control::kCursorForward:
    case control::kCursorBack:
      s_.CursorStepUp = s_.CursorStepDown = false;
      s_.CursorRepeat = 0;
      host_.Redraw(ScopeArea::kMeasureArea, 0);
      break;
    case control::kCursorSelect:
      host_.Redraw(ScopeArea::kMeasureArea, 0);
      break;
    case control::kFftWindow:
      s_.HeldFftWindow = false;
      host_.Redraw(ScopeArea::kFftWindowButton, 0);
      break;
    case control::kPanels:
      // The panels are toggled on release, not on press.
      host_.TogglePanels();
      host_.Redraw(ScopeArea::kPanelsButton, 0);
      break;
    case control::kTimeBaseDown:
    case control::kTimeBaseUp:
      host_.Redraw(s_.FftMode ? ScopeArea::kFrqMaxArea : ScopeArea::kTimeBaseArea, 0);
      break;
    case control::kSpButton:
      host_.Redraw(ScopeArea::kFftButtons, 0);
      break;
    case control::kChannelCount:
      s_.HeldChannelCount = false;
      host_.Redraw(ScopeArea::kLastChannelButton, 0);
      break;
    default:
      if (code >= control::kScaleUp && code < control::kTimeBaseDown) {
        host_.Redraw(ScopeArea::kChannelPanel, code % 10);
      } else if (code >= control::kCoupling && code < control::kCoupling + kScopeChannels) {
        host_.Redraw(ScopeArea::kChannelPanel, code - control::kCoupling);
      }
      break;
  }
  if ((code >= control::kTriggerSource && code <= control::kTriggerSlope) ||
      code == control::kCursorForward || code == control::kCursorBack) {
    KillRepeatTimers();
  }
}

FaceRect ScopeFace::ControlRect(int code) const {
  const ScopeLayout& l = layout_;
  // Finds the panel slot showing the channel; without one, the control gets an empty rectangle.
  auto block_of = [&](int c) -> const ChannelBlockRects* {
    for (int b = 0; b < 2; ++b) {
      if (s_.PanelSlotChannel[static_cast<std::size_t>(b)] == c) {
        return &l.ChannelBlocks[static_cast<std::size_t>(b)];
      }
    }
    return nullptr;
  };
  if (code >= control::kScaleUp && code < control::kTimeBaseDown) {
    const ChannelBlockRects* b = block_of(code % 10);
    if (!b) return {};
    switch (code / 10 * 10) {
      case control::kScaleUp:
        return b->scale_up;
      case control::kScaleDown:
        return b->scale_down;
      case control::kTraceUp:
        return b->trace_up;
      default:
        return b->trace_down;
    }
  }
  if (code >= control::kCoupling && code < control::kCoupling + kScopeChannels) {
    const ChannelBlockRects* b = block_of(code - control::kCoupling);
    return b ? b->coupling : FaceRect{};
  }
  switch (code) {
    case control::kSpButton:
      return l.SpButton;
    case control::kTimeBaseDown:
      return s_.FftMode ? l.FftRateDown : l.TimeBaseDown;
    case control::kTimeBaseUp:
      return s_.FftMode ? l.FftRateUp : l.TimeBaseUp;
    case control::kTriggerSource:
      return l.TriggerSourceButton;
    case control::kLevelUp:
    case control::kLevelDown:
    case control::kPointLeft:
    case control::kPointRight:
      // The four marker buttons are indexed by offset from kLevelUp, so their codes must be
      // consecutive in that order.
      return l.TriggerMarkerButtons[static_cast<std::size_t>(code - control::kLevelUp)];
    case control::kTriggerSetupOpener:
    case control::kFftWindow:
      return l.TriggerStrip;
    case control::kTriggerSlope:
      return l.TriggerSlopeButton;
    case control::kChannelCount:
      return l.ChannelCountButton;
    case control::kCursorForward:
      return l.CursorForward;
    case control::kCursorBack:
      return l.CursorBack;
    case control::kCursorSelect:
      return l.CursorSelectButton;
    case control::kPanels:
      return l.PanelButton;
    default:
      return {};
  }
}

// --- Trigger marker.

void ScopeFace::DrawTriggerMarker() {
  if (s_.Minimized) return;
  // Drawing toggles, so one call both hides a shown marker and shows a hidden one; the flag flips
  // to match. While minimised, neither the flag nor the screen changes.
  s_.TriggerMarkerShown = !s_.TriggerMarkerShown;
  const std::size_t c = static_cast<std::size_t>(s_.TriggerSource);
  const IntPoint at = s_.TriggerMarkerPx[c];
  // The marker place is kept as fractions of the screen, which SetZoom turns back into pixels at
  // the new size.
  if (layout_.ScreenWidth > 0)
    s_.TriggerPointPos[c] = static_cast<double>(at.x) / layout_.ScreenWidth;
  if (layout_.ScreenHeight > 0) {
    s_.TriggerMarkerYPos[c] = static_cast<double>(at.y) / layout_.ScreenHeight;
  }
  host_.DrawTriggerCross(at);
}

void ScopeFace::HideTriggerMarker() {
  if (s_.TriggerMarkerShown) DrawTriggerMarker();
}

void ScopeFace::ShowTriggerMarker() {
  if (!s_.TriggerMarkerShown) DrawTriggerMarker();
}

void ScopeFace::MoveTriggerMarker(int axis, int step, int channel) {
  const int ch = channel < 0 ? s_.TriggerSource : channel;
  if (ch < 0 || ch >= kScopeChannels) return;
  const std::size_t c = static_cast<std::size_t>(ch);
  const int h = layout_.ScreenHeight, w = layout_.ScreenWidth;
  if (h <= 0 || w <= 0) return;
  // d is the level's own pixel row taken from TriggerLevelPos, not the marker's y, so the level
  // can lie beyond a marker parked at the edge.
  const int d = RoundAway(s_.TriggerLevelPos[c] * h);
  const bool fast = std::abs(step) > 1;
  // Only the source channel's marker is on the screen; it is erased before the move and drawn
  // again after it.
  const bool shown = ch == s_.TriggerSource && s_.TriggerMarkerShown;
  if (shown) HideTriggerMarker();
  IntPoint& px = s_.TriggerMarkerPx[c];
  if (axis == 1) {
    const int x = px.x + step;
    // The point stays within 2 to w − 2; a step that would leave this range is ignored.
    if (x >= 2 && x <= w - 2) {
      px.x = x;
      if (!shown) s_.TriggerPointPos[c] = static_cast<double>(x) / w;
    }
  } else {
    const int n = d + step;
    if (n >= 2 && n <= h - 2) {
      px.y = n;
      s_.TriggerLevelPos[c] = static_cast<double>(n) / h;
      if (!shown) s_.TriggerMarkerYPos[c] = static_cast<double>(n) / h;
    } else if (fast) {
      // The marker waits at the edge while the level goes on beyond it.
      px.y = n < 2 ? 2 : h - 2;
      s_.TriggerLevelPos[c] += static_cast<double>(step) / h;
    } else if ((n < 2 && n > d) || (n > h - 2 && n < d)) {
      s_.TriggerLevelPos[c] += static_cast<double>(step) / h;
    }
  }
  if (shown) ShowTriggerMarker();
}

// --- Cursors.

void ScopeFace::UpdateCursorPixels() {
  // Pixel = dots × fraction, rounded; 500 dots at 0.25 gives 125.
  s_.CursorPx[0] = static_cast<int>(s_.SweepDots * s_.CursorPos1 + 0.5);
  s_.CursorPx[1] = static_cast<int>(s_.SweepDots * s_.CursorPos2 + 0.5);
}

// Selection 0 moves the first cursor; selections 1 and 2 move the second.
int& ScopeFace::MovingCursor() { return s_.CursorPx[s_.CursorSelected == 0 ? 0 : 1]; }

int ScopeFace::CursorLimit() const {
  if (!s_.FftMode) return s_.SweepDots;
  return s_.FftDb ? s_.FftSize / 2 : s_.FftSize;
}

void ScopeFace::StepCursor() {
  HideCursorLines(3);
  ++s_.CursorRepeat;
  const int dots = s_.SweepDots;
  // The first 19 repeats move one dot each; after that the step is base × (repeats / 20). With
  // 12000 dots, repeat 45 moves 40 × 2 = 80.
  const int base = dots >= 50000 ? 100 : dots >= 10000 ? 40 : dots >= 2000 ? 10 : 2;
  const int step = s_.CursorRepeat < 20 ? 1 : base * (s_.CursorRepeat / 20);
  int& px = MovingCursor();
  if (s_.CursorStepUp) {
    // In the FFT dB view the cursor stops at half the dots.
    const int limit = s_.FftMode && s_.FftDb ? dots / 2 : dots;
    px = std::min(px + step, limit);
  } else if (s_.CursorStepDown) {
    px = std::max(px - step, 0);
  }
  ShowCursorLines(3);
  const double fraction = dots > 0 ? static_cast<double>(px) / dots : 0.0;
  (s_.CursorSelected == 0 ? s_.CursorPos1 : s_.CursorPos2) = fraction;
}

void ScopeFace::HideCursorLines(int which) {
  // The lines are drawn by toggling, so they are erased only when shown.
  if (s_.CursorLinesShown) host_.DrawCursorLines(which);
  s_.CursorLinesShown = false;
}

void ScopeFace::ShowCursorLines(int which) {
  // Cursor lines appear only on a held display.
  if (!s_.CursorLinesShown && s_.DisplayHeld) {
    host_.DrawCursorLines(which);
    s_.CursorLinesShown = true;
  }
}

void ScopeFace::SaveCursorPair() {
  // Each view keeps its own cursor pair: time, FFT linear and FFT dB.
  if (!s_.FftMode) {
    s_.CursorTime1 = s_.CursorPos1;
    s_.CursorTime2 = s_.CursorPos2;
  } else if (!s_.FftDb) {
    s_.CursorFft1 = s_.CursorPos1;
    s_.CursorFft2 = s_.CursorPos2;
  } else {
    s_.CursorFftDb1 = s_.CursorPos1;
    s_.CursorFftDb2 = s_.CursorPos2;
  }
}

void ScopeFace::LoadCursorPair() {
  if (!s_.FftMode) {
    s_.CursorPos1 = s_.CursorTime1;
    s_.CursorPos2 = s_.CursorTime2;
  } else if (!s_.FftDb) {
    s_.CursorPos1 = s_.CursorFft1;
    s_.CursorPos2 = s_.CursorFft2;
  } else {
    s_.CursorPos1 = s_.CursorFftDb1;
    s_.CursorPos2 = s_.CursorFftDb2;
  }
  UpdateCursorPixels();
}

}  // namespace zb
