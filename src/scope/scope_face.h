#pragma once
// The oscilloscope face without a window: its layout at the current scale,
// the hit test and action of every control, the auto-repeat timers, the
// time base, the trigger marker's moves and the sound output. Everything it
// shows changes through ScopeFaceHost: areas to redraw, XOR marks, timers,
// dialogs and the sound file.
#include <filesystem>
#include <optional>
#include <utility>

#include "common/int_point.h"
#include "scope/scope_layout.h"
#include "scope/scope_state.h"

namespace zb {

// What a redraw request names.
enum class ScopeArea {
  kWholeFace,
  kScreenClear,  // the graticule: the traces are cleared
  kTraces,       // the traces redrawn from the sweep's history
  kZeroMarkers,
  kTimeBaseArea,
  kTimeBaseReadout,
  kTriggerModeButtons,
  kTriggerSetupArea,
  kFreezeButton,
  kNewButton,
  kPanelsButton,
  kLastChannelButton,
  kExportButton,
  kChannelPanel,  // argument: the channel
  kScaleReadout,  // argument: the channel
  kMeasureArea,
  kMeasureReadouts,
  kSoundSetButton,
  kSoundWriteButton,
  kProgressBars,
  kFftButtons,
  kFrqMaxArea,
  kFftWindowButton,
  kSpectra,
};

class ScopeFaceHost {
 public:
  virtual ~ScopeFaceHost() = default;
  virtual void Redraw(ScopeArea area, int argument) = 0;
  // Inverts the trigger marker's cross at a screen pixel (from the screen's
  // top-left corner).
  virtual void DrawTriggerCross(IntPoint at) = 0;
  virtual void DrawZeroMarker(int channel, bool draw) = 0;
  // Inverts the cursor lines (bit 0 the first, bit 1 the second).
  virtual void DrawCursorLines(int which) = 0;
  // False when the timer could not be started.
  virtual bool StartTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;
  // Off during print preview and board transfer.
  virtual bool InstrumentsOperable() const = 0;
  // The floating panels exist.
  virtual bool PanelsExist() const = 0;
  virtual void PauseInstruments() = 0;
  virtual void ResumeInstruments() = 0;
  // The sound-file conditions dialog on `format`.
  virtual void RunSoundSettings(WaveFormat& format) = 0;
  // Where to record; none when the user cancelled.
  virtual std::optional<std::filesystem::path> ChooseSoundFile() = 0;
  virtual bool BeginWaveFile(const std::filesystem::path& path, int slot,
                             const WaveFormat& format) = 0;
  // Writes the recording of `slot` to its file, telling the user when that
  // failed.
  virtual void FinishWaveFile(int slot) = 0;
  // Appends one sample to the recording of `slot`: the data bytes written
  // so far, -1 once the format's length is reached, 0 on a write error.
  virtual int PutSoundSample(int /*slot*/, double /*value*/) { return 0; }
  // Opens or closes the floating panels (the panel button's release).
  virtual void TogglePanels() = 0;
  // A floating panel lays the face out at its own scale to pass a click on:
  // the face goes back to its own scale before the click acts, so that what
  // it sets is counted in the face's pixels.
  virtual void SyncOwnerScale() {}
  // The value of the circuit's first sampling part, 0 when it has none.
  virtual double SamplingPartValue() const = 0;
  // The schematic's netlist generation.
  virtual int NetlistGeneration() const = 0;
  // The analysis' parts of an acquisition reset, of the AC means, of the
  // spectra and of the digital filters for a new sample rate.
  virtual void ResetAnalysisAcquisition() {}
  virtual void UpdateChannelMeans() {}
  virtual void RefreshSpectra() {}
  virtual void RedesignFilters(double /*sample_rate*/) {}
  // Writes the analysis text of the displayed sweep (the MF request).
  virtual void ExportAnalysisText() {}
  // The window (or the frame holding it) is minimised; the flash asks the
  // user to look at it.
  virtual bool WindowIconic() const { return false; }
  virtual void FlashWindow() {}
};

class ScopeFace {
 public:
  explicit ScopeFace(ScopeFaceHost& host) : host_(host) {}

  ScopeState& State() { return s_; }
  const ScopeState& State() const { return s_; }
  const ScopeLayout& Layout() const { return layout_; }
  ScopeLayout& Layout() { return layout_; }
  ScopeBuffers* Buffers() { return buffers_; }
  void SetBuffers(ScopeBuffers* buffers) { buffers_ = buffers; }

  // Lays the face out for `scale` and returns the previous scale. Unless
  // `layout_only` the time base follows the new screen width and, with
  // `reset`, the acquisition starts afresh.
  double SetZoom(double scale, bool reset, bool layout_only);

  // The three mouse operations of the face (points in face pixels, at the
  // layout in force: a floating panel's scale while it passes a click on).
  void PanelMouseDown(IntPoint p);
  void PanelMouseMove(IntPoint p);
  void PanelMouseUp(IntPoint p);
  // Timers 9, 11 and 13 (others are killed).
  void OnTimer(int id);

  // The time base one step (+1 longer, -1 shorter, 0 snap) for the screen.
  void StepTimeBase(int direction);
  // The acquisition restarts; the analysis' part goes to the host.
  void ResetAcquisition();
  void RestartSweep();
  // Ends the sound output: the file is always written; only the redraws
  // are left out while minimised, held or showing readouts.
  void StopSoundOutput();

  // The trigger marker's cross (XOR): toggled, erased when shown, drawn when
  // hidden, moved one step (axis 0 level, 1 point; channel -1 the trigger
  // source).
  void DrawTriggerMarker();
  void HideTriggerMarker();
  void ShowTriggerMarker();
  void MoveTriggerMarker(int axis, int step, int channel);

  // The cursors in dots from their fractions; one step of the held cursor.
  void UpdateCursorPixels();
  void StepCursor();
  void HideCursorLines(int which);
  void ShowCursorLines(int which);

  // The rectangle of a control code (0 size when there is none).
  FaceRect ControlRect(int code) const;

 private:
  void Press(int code) { s_.PressedControl = code; }
  void RestartHoldTimer();
  void StartRepeatTimer();
  void KillRepeatTimers();
  // The controls of a press are found in `shown`, the layout the click
  // was made on; what they change is counted in the face's own layout.
  bool TriggerStripDown(const ScopeLayout& shown, IntPoint p);
  bool TimeBaseDown(const ScopeLayout& shown, IntPoint p);
  bool TriggerModeDown(const ScopeLayout& shown, IntPoint p);
  bool ChannelBlockDown(const ScopeLayout& shown, IntPoint p);
  bool MeasureAreaDown(const ScopeLayout& shown, IntPoint p);
  bool FftButtonDown(const ScopeLayout& shown, IntPoint p);
  void SetTriggerMode(int mode);
  void ToggleFftMode();
  void ToggleSoundOutput();
  // The live cursors are saved into the pair of the view they belong to and
  // those of the view entered are taken.
  void SaveCursorPair();
  void LoadCursorPair();
  // Cursor limits: the last dot the selected cursor may reach forward.
  int CursorLimit() const;
  int& MovingCursor();
  // The area that shows a control.
  std::pair<ScopeArea, int> AreaOfControl(int code) const;
  void ClearTraces() { host_.Redraw(ScopeArea::kScreenClear, 0); }
  void RedrawTimeBase();
  bool PassedScreenEnd() const;

  ScopeFaceHost& host_;
  ScopeState s_;
  ScopeLayout layout_ = ComputeScopeLayout(0.1, false, false);
  ScopeBuffers* buffers_ = nullptr;
};

}  // namespace zb
