/*
 * Fixes the integer ids by which the generator, supply and sound-file dialogs name their controls
 * and timers, and by which the digital tester's popup menu items report their commands. Each group
 * is used within its own dialog or menu, so the sound dialog's 3001-3016 can share the 30xx range
 * with the generator's ids. Each value only makes sense together with the dialog layout or menu
 * that carries the same number.
 */
#pragma once
// Resource and control ids of the generator, supply and sound dialogs and
// their timers, and the digital tester's menu and commands.
namespace zb::source_id {

// Signal generator dialog.
inline constexpr int kSigGenDlg = 3000;
// One radio button per waveform kind; the ids do not run in the order listed, so stepping from one
// to the next by adding 1 does not work.
inline constexpr int kRadioSin = 3061, kRadioCos = 3060, kRadioPulse = 3059, kRadioTria = 3058,
                     kRadioRmpu = 3057, kRadioRmpd = 3056, kRadioImp = 3071, kRadioNoise = 3075,
                     kRadioExt = 3028;
// kBoxRmpu (3041) lies below kBoxRmpd (3042), the reverse of the radio ids' order.
inline constexpr int kBoxSin = 3046, kBoxCos = 3045, kBoxPulse = 3044, kBoxTria = 3043,
                     kBoxRmpu = 3041, kBoxRmpd = 3042;
inline constexpr int kSinStart = 3055, kSinFreq = 3054, kSinPhase = 3083, kSinOut = 3053;
inline constexpr int kPulseRise = 3052, kPulseFall = 3051, kPulseHold = 3084, kPulseOut = 3050;
inline constexpr int kRampStart = 3049, kRampEnd = 3048, kRampHold = 3085, kRampOut = 3047;
inline constexpr int kImpStart = 3072, kImpOut = 3073;
inline constexpr int kNoiseStart = 3076, kNoiseOut = 3077;
inline constexpr int kPeriod = 3080, kOffset = 3081;
inline constexpr int kResistance = 3032;
inline constexpr int kVoltageOut = 3030, kCurrentOut = 3031;
// The seven unit labels are kept as an array so they can be walked in a loop rather than named one
// by one.
inline constexpr int kUnitStatics[] = {3033, 3034, 3035, 3036, 3074, 3078, 3082};
inline constexpr int kLoadFile = 3026, kDisconnect = 3027;
inline constexpr int kFileName = 3018;
inline constexpr int kRateLabel = 3063, kRateValue = 3019, kRateUnit = 3062;
inline constexpr int kChannelText = 3024;
inline constexpr int kChannelFirst = 3025, kChannelSecond = 3022;
inline constexpr int kLength = 3020, kBitLength = 3021;
inline constexpr int kExtOut = 3023;
inline constexpr int kStepOutput = 3065, kStepFrequency = 3066;
inline constexpr int kStepWidth = 3067, kStepPosition = 3068, kStepUpDown = 3069, kStepValue = 3070;
// The generator timer shares the value 100 with kSupplyTimer.
inline constexpr int kSigGenTimer = 100;
// The edit delay is ten times the quick one (2000 against 200), and kSupplyDelay equals the edit
// delay.
inline constexpr int kSigGenQuickDelay = 200, kSigGenEditDelay = 2000;

// DC power supply dialog.
inline constexpr int kPowerSplyDlg = 4100;
inline constexpr int kSupplyVoltage = 4101, kSupplyCurrent = 4102;
inline constexpr int kSupplyBase = 4103, kSupplyUnit = 4104, kSupplyStep = 4106,
                     kSupplyPosition = 4107, kSupplyUpDown = 4108, kSupplyValue = 4109;
inline constexpr int kSupplyTimer = 100;
inline constexpr int kSupplyDelay = 2000;

// Sound-file conditions dialog.
inline constexpr int kWaveSetDlg = 22300;
inline constexpr int kWaveMono = 3001, kWaveStereo = 3002;
inline constexpr int kWave8k = 3003, kWave11k = 3004, kWave22k = 3005, kWave44k = 3006;
inline constexpr int kWave8Bit = 3012, kWave16Bit = 3013;
inline constexpr int kWaveTime = 3016, kWaveMaxVoltage = 3015, kWaveSize = 3014;
inline constexpr int kWaveTimer = 7;
inline constexpr int kWaveTimerPeriod = 1000;

// Digital tester: its popup menu and commands.
inline constexpr int kTesterMenu = 14030;
inline constexpr int kTesterDigitsMenu = 14032;
// The five digit commands are consecutive, so a count d from 3 to 7 maps to kCmTesterDigits3 + (d
// - 3), e.g. 5 digits gives 14035, and an id maps back to its count by subtracting 14030.
inline constexpr int kCmTesterDigits3 = 14033;  // 14033-14037: 3 to 7 digits
inline constexpr int kCmTesterDigits4 = 14034;
inline constexpr int kCmTesterDigits5 = 14035;
inline constexpr int kCmTesterDigits6 = 14036;
inline constexpr int kCmTesterDigits7 = 14037;
inline constexpr int kCmTesterMeter = 14038;
inline constexpr int kCmTesterSingleStep = 14039;
inline constexpr int kCmTesterStepTime = 14040;
inline constexpr int kCmTesterHold = 14041;
inline constexpr int kCmTesterReset = 14042;
inline constexpr int kCmTesterClose = 14043;

}  // namespace zb::source_id
