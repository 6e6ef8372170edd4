#pragma once
// Everything one oscilloscope knows: its time base, channels, trigger, face
// state, FFT view, cursors, sound output, panels and the acquisition's
// indexes. The face, the controls, the settings record and the analysis all
// work on this one state; the window only shows it.
#include <array>
#include <cstdint>
#include <vector>

#include "common/int_point.h"
#include "scope/scope_limits.h"
#include "sources/wave_format.h"

namespace zb {

// The oscilloscope's sound-file conditions: 8-bit mono at 22050 Hz for
// 13230 bytes, scale 1.
WaveFormat DefaultScopeSoundFormat();

struct ScopeState {
  // --- Identity.
  int ScopeNumber = 0;
  int ChannelCount = kScopeChannels;
  int LastChannel = kScopeChannels - 1;  // 3 four channels, 1 two, 0 one

  // --- Time base and analysis control.
  double SweepTime = 0.005;  // across the ten divisions, seconds
  double TimePerDot = 2e-5;
  int DotsPerScreen = 10;
  int SubPoints = 10;
  int SubPointsSaved = 10;  // used while the fixed step is on
  int SubPointsForced = 0;  // when not 0, used instead of both
  bool FixStep = false;
  double FixStepTime = 2e-6;
  double StepNow = 0.0;           // the fixed step in use when not 0
  double ExtSourcePeriod = -1.0;  // > 0: the circuit has a sampled source
  int TimeBaseMode = kTimeBaseTime;
  int RunState = kRunning;
  int TriggerMode = kTriggerAuto;
  int TriggerSource = 0;
  int TriggerRising = 1;
  int AnalysisState = 1;  // 1 rebuild, 3 ready, 4 iterating, 5 converged
  int NetlistGenerationSeen = -1;
  int ProbeNetGenerationSeen = 0;

  // --- Channels.
  std::array<int, kScopeChannels> Coupling{kCouplingDc, kCouplingDc, kCouplingDc, kCouplingDc};
  std::array<int, kScopeChannels> ChannelKind{kChannelVoltage, kChannelVoltage, kChannelVoltage,
                                              kChannelVoltage};
  std::array<double, kScopeChannels> RangeTop{};
  std::array<double, kScopeChannels> RangeBottom{};
  std::array<double, kScopeChannels> PixelsPerUnit{};
  std::array<double, kScopeChannels> ChannelMean{};
  std::array<int, kScopeChannels> TraceOrder{3, 2, 1, 0};
  std::array<int, kScopeChannels> MeanWindow{};

  // --- Trigger markers: x the trigger point, y the level, in screen pixels.
  std::array<IntPoint, kScopeChannels> TriggerMarkerPx{};
  std::array<double, kScopeChannels> TriggerLevelPos{};    // may lie off the screen
  std::array<double, kScopeChannels> TriggerPointPos{};    // x / screen width
  std::array<double, kScopeChannels> TriggerMarkerYPos{};  // drawn y / screen height
  std::array<int, kScopeChannels> TriggerArmedSide{};
  bool TriggerMarkerShown = false;
  int TriggerSetupShown = 0;
  int TriggerSetupRequested = 0;

  // --- Face and interaction.
  int PanelMode = 0;  // the face drawn with PanelOffset as origin
  IntPoint PanelOffset{};
  int PressedControl = 0;
  bool Printing = false;
  bool RestoredFromRecord = false;
  bool DisplayHeld = false;
  int FitWindowToFace = 1;
  int RedrawSourceProgress = 0;
  int ErrorArithmetic = 0;
  int ErrorTooLarge = 0;
  int Minimized = 0;
  bool CursorPanel = true;  // the measurement area shows readouts, else the sound controls
  std::array<int, 2> PanelSlotChannel{0, 1};
  int SelectedChannel = 0;
  int MeasureChannelA = 0;
  int MeasureChannelB = 1;
  bool PeakIsMax = true;
  // Held flags of the auto-repeating and latching buttons.
  bool HeldTriggerSource = false;
  bool HeldSlope = false;
  bool HeldLevelUp = false;
  bool HeldLevelDown = false;
  bool HeldPointLeft = false;
  bool HeldPointRight = false;
  bool CursorStepUp = false;    // 110
  bool CursorStepDown = false;  // 120
  bool HeldChannelCount = false;
  bool HeldFftWindow = false;
  bool SoundSetOpen = false;  // the sound-conditions dialog is open
  // The restart request of NEW (pending while set) and the set-up's ready
  // flag.
  bool RestartRequest = false;
  bool FreshSweep = false;

  // --- FFT view.
  int FftMode = 0;
  int FftSize = kDefaultFftSize;
  double FftSampleRate = 20000.0;
  double FftRecordTime = kDefaultFftSize / 20000.0;
  int FftWindowCode = 1;
  int FftDbScale = 3;
  bool FftDb = false;
  std::array<std::uint8_t, kScopeChannels> FftChannelShown{1, 1, 1, 1};
  double SavedSweepTime = 0.005;
  bool FftDataReady = false;
  bool SpectraDrawn = false;

  // --- Cursors: positions as fractions of the sweep, in dots, and the saved
  // pairs of the time, linear FFT and dB FFT views.
  double CursorPos1 = 0.15;
  double CursorPos2 = 0.85;
  std::array<int, 2> CursorPx{};
  double CursorTime1 = 0.15, CursorTime2 = 0.85;
  double CursorFft1 = 0.15, CursorFft2 = 0.85;
  double CursorFftDb1 = 0.15, CursorFftDb2 = 0.42;
  int CursorSelected = 0;  // 0 first, 1 second, 2 both
  bool CursorLinesShown = false;
  int CursorRepeat = 0;

  // --- Sound output and export.
  WaveFormat SoundFormat = DefaultScopeSoundFormat();
  int SoundOutput = 0;
  double SavedSweepTimeSound = 0.005;
  int ExportRequest = 0;
  int SoundProgress = -1;               // bytes written, the progress bar's value
  std::array<int, 2> SourceProgress{};  // position and window of the source bar

  // --- Peaks (kept by the acquisition).
  std::array<double, kScopeChannels> PeakValue{};
  std::array<double, kScopeChannels> PeakDisplay{};
  std::array<std::uint8_t, kScopeChannels> PeakChanged{};

  // --- Acquisition indexes (the analysis owns their meaning).
  int DotIndex = 0;
  int SampleIndex = 0;
  int SubPointCounter = 0;
  int SweepEnd = 0;
  int SweepDots = 0;
  bool TriggerFired = false;
  int WaitTicks = 0;
  int DisplayRingIndex = 0;
  int RawRingIndex = 0;
  int SweepHistoryCount = 0;
  int HistoryRowFill = 0;
  int LastTraceX = 0;
  std::array<int, kScopeChannels> LastTraceY{};
  double DisplayedSweepTime = 0.005;
  double DisplayedSampleRate = 20000.0;

  // --- Floating panels: ten times their scale, and their positions relative
  // to the window (layout tenths in a record, pixels here).
  double PanelSizeFactor = kDefaultPanelSizeFactor;
  bool PanelsShown = false;
  bool AttachPanelsOnCreate = false;
  bool HiddenByRecord = false;
  IntPoint OperatePanelPos{};
  IntPoint CheckPanelPos{};

  // --- Layout scale (pixels per layout unit; 0.1 until the first size).
  double Zoom = 0.1;
};

// The channel rings of the acquisition, allocated once with the window.
struct ScopeBuffers {
  std::array<std::vector<double>, kScopeChannels> DisplayRing;
  std::array<std::vector<double>, kScopeChannels> RawRing;
  std::array<std::vector<double>, kScopeChannels> SweepHistory;
  // False when the memory could not be had.
  bool Allocate();
  void Clear();
};

// Lays out the ranges and trigger markers of the first `count` channels:
// mode 0 the default layout (one unit per division, zero lines at 1, 3, 5, 7
// divisions; 2 and 6; 4), mode 3 keeps each scale and moves the zero line
// back to its place, returning per channel the marker's level shift in
// pixels for `screen_height`.
std::array<int, kScopeChannels> ArrangeChannels(ScopeState& s, int count, int mode,
                                                int screen_height);

// The acquisition starts afresh: ring indexes, trace indexes, rings, mean
// windows, sweep indexes, sub-point counter and the trigger-seen mark.
void ResetAcquisitionState(ScopeState& s, ScopeBuffers* buffers);

// The FFT view's time base from its sampling frequency for a screen
// `screen_width` dots wide; an FFT length below 128 is chosen by the width.
void SetupFft(ScopeState& s, int screen_width);

// A new sweep: trigger re-armed, indexes back to the screen's left.
void RestartSweepState(ScopeState& s, int screen_origin_x);

// Sub-points per dot in force.
int SubPointsInUse(const ScopeState& s);

// The trigger-source and readout channels, the channel blocks and the
// selection after the number of channels in use changed.
void ResetChannelChoice(ScopeState& s);

// The peak a channel starts from: below every value when tracking maxima.
double PeakStart(const ScopeState& s);

}  // namespace zb
