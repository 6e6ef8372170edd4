#pragma once
// The oscilloscope's fixed facts: codes of its face controls, trigger
// modes, couplings, timers, table sizes and the limits of its scales.
#include <cstdint>

namespace zb {

// Samples each channel ring holds.
inline constexpr int kRingSize = 110000;
inline constexpr int kScopeChannels = 4;
// Probe slots per oscilloscope: CH1+ CH1- ... CH4+ CH4-.
inline constexpr int kScopeProbesPerScope = 8;

// TriggerMode.
inline constexpr int kTriggerSingle = 6;
inline constexpr int kTriggerNorm = 7;
inline constexpr int kTriggerAuto = 8;

// CouplingCode.
inline constexpr int kCouplingDc = 11;
inline constexpr int kCouplingAc = 12;
inline constexpr int kCouplingGnd = 13;

// ChannelKind.
inline constexpr int kChannelVoltage = 1;
inline constexpr int kChannelCurrent = 2;

// RunState of the FREEZE button.
inline constexpr int kRunning = 0;
inline constexpr int kFreezeRequested = 1;
inline constexpr int kHeld = 2;

// TimeBaseMode: "T/DIV", "fs[Hz]", "Ts/DIV".
inline constexpr int kTimeBaseTime = 0;
inline constexpr int kTimeBaseRate = 1;
inline constexpr int kTimeBaseSampleTime = 2;

// Codes of the held face control (PressedControl); a per-channel control
// adds the channel.
namespace control {
inline constexpr int kSpButton = 19;
inline constexpr int kScaleUp = 20;
inline constexpr int kScaleDown = 30;
inline constexpr int kTraceUp = 40;
inline constexpr int kTraceDown = 50;
inline constexpr int kTimeBaseDown = 60;
inline constexpr int kTimeBaseUp = 70;
inline constexpr int kCoupling = 80;
inline constexpr int kTriggerSource = 90;
inline constexpr int kLevelUp = 91;
inline constexpr int kLevelDown = 92;
inline constexpr int kPointLeft = 93;
inline constexpr int kPointRight = 94;
inline constexpr int kTriggerSetupOpener = 95;
inline constexpr int kTriggerSlope = 96;
inline constexpr int kChannelCount = 100;
inline constexpr int kCursorForward = 110;
inline constexpr int kCursorBack = 120;
inline constexpr int kCursorSelect = 130;
inline constexpr int kFftWindow = 140;
inline constexpr int kPanels = 150;
}  // namespace control

// Window timers of the oscilloscope.
inline constexpr int kRepeatTimer = 9;        // 50 ms auto-repeat of a held control
inline constexpr int kRepeatDelayTimer = 11;  // 500 ms before the repeat starts
inline constexpr int kTriggerHoldTimer = 13;  // 3000 ms: the trigger strip closes in AUTO
inline constexpr int kRepeatMilliseconds = 50;
inline constexpr int kRepeatDelayMilliseconds = 500;
inline constexpr int kTriggerHoldMilliseconds = 3000;

// Time base.
inline constexpr double kMinSweepTime = 1e-11;
inline constexpr double kMaxSweepTime = 5000.0;
// Per-division scales (V/DIV, A/DIV) are refused beyond these.
inline constexpr double kMaxScalePerDivision = 5.01e5;
inline constexpr double kMinScalePerDivision = 9.99e-13;
// Stored places that are fractions of the screen (trigger point and level,
// cursors) lie within a thousand screens of it, and a stored range's zero
// line within a thousand screens' divisions of its top: the face never puts
// them so far, and the pixels they become must stay within int.
inline constexpr double kMaxScreenFraction = 1000.0;
inline constexpr double kMaxZeroLineDivisions = 8 * kMaxScreenFraction;
// FFT sampling frequency limits of the face buttons.
inline constexpr double kMaxFftSampleRate = 3.9e11;
inline constexpr double kMinFftSampleRate = 0.001999;
// FFT lengths of the face buttons, and of a stored record.
inline constexpr int kMinFftButtonSize = 128;
inline constexpr int kMaxFftSize = 8192;
inline constexpr int kMinFftSize = 64;
inline constexpr int kDefaultFftSize = 512;
// Sub-points per dot a record or the conditions dialog may give.
inline constexpr int kMinSubPoints = 1;
inline constexpr int kMaxSubPoints = 10000;

// Floating-panel size factor (ten times the panels' scale).
inline constexpr double kMinPanelSizeFactor = 5.0;
inline constexpr double kMaxPanelSizeFactor = 100.0;
inline constexpr double kDefaultPanelSizeFactor = 15.0;
// The layout scale a size event may give at most.
inline constexpr double kMaxFaceZoom = 13.25;
// Height over width of the face.
inline constexpr double kFaceAspect = 0.651428571;

// The instrument icon (shared with the analyser).
inline constexpr int kInstrumentIconId = 1001;

}  // namespace zb
