#pragma once
// Resource and control ids, timer and limits of the digital-filter designer
// and its channel chooser.
#include <cstdint>

namespace zb::filter_id {

// The designer (ディジタルフィルタの設定).
inline constexpr int kMakeDfDlg = 3400;
inline constexpr int kOk = 1, kCancel = 2;
inline constexpr int kGainBar = 3403, kGainEdit = 3404;
inline constexpr int kRateBar = 3405, kRateEdit = 3406;
inline constexpr int kCommitGroup = 3407, kWindowGroup = 3408;
inline constexpr int kWindowRectangular = 3409, kWindowHanning = 3410, kWindowHamming = 3411;
inline constexpr int kRateGroup = 3412, kGainGroup = 3413;
inline constexpr int kShowGainPhase = 3414, kShowRealImag = 3415, kDisplayGroup = 3416;
inline constexpr int kAutoGain = 3417;
inline constexpr int kShowCoefResponse = 3418;
inline constexpr int kTapBar = 3419, kTapEdit = 3420;
inline constexpr int kLoadFrequencyFile = 3421;
inline constexpr int kShowTarget = 3423;
inline constexpr int kSaveTapFile = 3424, kLoadTapFile = 3425;
inline constexpr int kTapGroup = 362;

// Timer 20 polls the three edits.
inline constexpr int kPollTimer = 20;
inline constexpr int kPollMs = 3000;

// Scroll bars: the gain bar shows 30 - step, the rate bar ladder positions,
// the tap bar the tap count itself.
inline constexpr int kGainBarMax = 30, kGainBarPage = 3;
inline constexpr int kRateBarMax = 99, kRateBarPage = 9;
inline constexpr int kTapBarMin = 4, kTapBarMax = 1024, kTapBarLine = 4, kTapBarPage = 32;

// Limits of the typed values.
inline constexpr double kMinRate = 0.1, kMaxRate = 1e10;
inline constexpr std::int32_t kMinTaps = 4, kMaxTaps = 4096;
inline constexpr double kMinGain = 1e-5, kMaxGain = 1e5;

// Places of the coefficient and response arrays.
inline constexpr int kDesignArraySize = 8192;

// The channel chooser (ディジタルフィルタのセット).
inline constexpr int kPresetDfDlg = 3530;
inline constexpr int kChannelRadio1 = 3531;  // CH 1; CH 2..4 follow
inline constexpr int kChannelGroup = 3535;

}  // namespace zb::filter_id
