/*
 * Control, dialog, picture and timer ids, plus read lengths, shared by the part constant dialogs
 * and their rule classes. Each group holds one dialog's resource id followed by the ids of its
 * controls. Rule classes bind these through QuantizerIds or DialogControls calls. The read lengths
 * are the default byte limits that ReadEdit and ParamCheck cut an edit's text to.
 */
#pragma once
// Resource and control ids of the part constant dialogs, their pictures,
// timers and read limits.
#include <cstddef>

namespace zb::partdlg_id {

// How much of an edit the dialogs read: 29 bytes, 254 in the FET dialogs,
// 255 of the variable resistor's resistance (the one-value prompt's below).
// An edit takes no more than is read of it, so that what it shows counts.
inline constexpr std::size_t kEditRead = 29;
// Passed explicitly where a dialog reads longer texts than the 29-byte default of ReadEdit,
// ReadEditValue, ReadEditInt and ParamCheck.
inline constexpr std::size_t kFetEditRead = 254;
inline constexpr std::size_t kWideEditRead = 255;

// Op-amp constants.
inline constexpr int kOpAmpSetDlg = 4050;
// Edits read by OpAmpSetRules in this order, gain through saturation.
inline constexpr int kOpAmpGain = 4051, kOpAmpBandwidth = 4052, kOpAmpSlewRate = 4053,
                     kOpAmpOutputR = 4054, kOpAmpSaturation = 4055;
// Picture id paired with the op-amp dialog.
inline constexpr int kOpAmpPicture = 1376;

// Diode, Zener diode and LED constants.
inline constexpr int kDiodSetDlg = 4020;
// Diode edits follow the dialog id 4020 in order 4021..4024.
inline constexpr int kDiodRatedCurrent = 4021, kDiodRs = 4022, kDiodCjo = 4023, kDiodVb = 4024;
inline constexpr int kDiodPicture = 1373;
inline constexpr int kZdSetDlg = 4040;
inline constexpr int kZdVz = 4041, kZdRs = 4042, kZdCjo = 4043, kZdRatedCurrent = 4044;
inline constexpr int kZdPicture = 1375;
inline constexpr int kLedSetDlg = 4030;
// The four LED colour controls take consecutive ids 4031..4034.
inline constexpr int kLedRed = 4031, kLedGreen = 4032, kLedYellow = 4033, kLedBlue = 4034;
inline constexpr int kLedRs = 4035, kLedCjo = 4036, kLedVb = 4037;
inline constexpr int kLedPicture = 1374;

// Transistor and FET constants.
inline constexpr int kTrSetDlg = 4000;
inline constexpr int kTrHfe = 4001, kTrRb = 4002, kTrCjc = 4003, kTrCje = 4004, kTrVaf = 4005;
// Two pictures, one per transistor polarity.
inline constexpr int kTrPictureNpn = 1365, kTrPicturePnp = 1366;
inline constexpr int kJfetSetDlg = 4200;
// Each Cgd and Cgs edit sits right after its label static.
inline constexpr int kJfetVto = 4201, kJfetIdss = 4202, kJfetLambda = 4203, kJfetCgdLabel = 4204,
                     kJfetCgd = 4205, kJfetCgsLabel = 4206, kJfetCgs = 4207;
// Two pictures, one per JFET channel type.
inline constexpr int kJfetPictureN = 1367, kJfetPictureP = 1368;
inline constexpr int kMosfetSetDlg = 4220;
inline constexpr int kMosVto = 4221, kMosGm = 4222, kMosLambda = 4223, kMosCgdLabel = 4224,
                     kMosCgd = 4225, kMosCgsLabel = 4226, kMosCgs = 4227, kMosCgb = 4228,
                     kMosCds = 4229;
// Picture is kMosPictureFirst + kind - 51: kind 53 shows 1371.
inline constexpr int kMosPictureFirst = 1369;  // kinds 51..54 show 1369..1372

// Value prompts.
inline constexpr int kInputParameterDlg = 4060;
inline constexpr int kInputPrompt = 4061, kInputEdit = 4062;
// Byte limit for the one-value prompt's edit.
inline constexpr std::size_t kInputRead = 79;
inline constexpr int kValParamDlg = 4080;
inline constexpr int kValPrompt = 4081, kValBase = 4082, kValStep = 4083, kValPosition = 4084,
                     kValUpDown = 4085, kValAtPosition = 4086, kValStepGroup = 4087;
// Timer id and delay of the value prompt.
inline constexpr int kValTimer = 100, kValDelay = 2000;

// Variable resistor.
inline constexpr int kVrSetDlg = 3800;
inline constexpr int kVrResistanceGroup = 3801, kVrResistance = 3802, kVrDivisionGroup = 3803,
                     kVrDivisions = 3804, kVrUpDown = 3805, kVrWiper = 3806, kVrWiperGroup = 3807;
// Timer id and period of the variable resistor dialog.
inline constexpr int kVrTimer = 60, kVrPeriod = 1000;

// Transformer.
inline constexpr int kTransDlg = 3840;
inline constexpr int kTransTopLine = 3841, kTransPrimaryGroup = 3842, kTransPrimaryRef = 3843,
                     kTransL1 = 3844, kTransN1 = 3845, kTransP1 = 3846, kTransSecondaryGroup = 3847,
                     kTransSecondaryRef = 3848, kTransL2 = 3849, kTransN2 = 3850, kTransP2 = 3851,
                     kTransResistanceGroup = 3852, kTransR1Upper = 3853, kTransR1Lower = 3854,
                     kTransR2Upper = 3855, kTransR2Lower = 3856;
// Picture is kTransPictureFirst + kind - 90: kind 91 shows 1352.
inline constexpr int kTransPictureFirst = 1351;  // kinds 90..92 show 1351..1353
// Timer id and delay of the transformer dialog.
inline constexpr int kTransTimer = 3, kTransDelay = 1500;

// Logic parts.
inline constexpr int kLogicSetDlg = 5250;
inline constexpr int kLogicFunctionGroup = 5251, kLogicAnd = 5252, kLogicOr = 5253,
                     kLogicNot = 5254, kLogicExOr = 5255, kLogicFlipFlop = 5264;
inline constexpr int kLogicSizeGroup = 5256, kLogicStandard = 5257, kLogicSmall = 5258;
// The four form radios are kLogicForm0 + 0..3; the flip-flop radio at 5264 follows them.
inline constexpr int kLogicFormGroup = 5259, kLogicForm0 = 5260;  // 5260..5263
inline constexpr int kLogicCommonGroup = 5265, kLogicVoltage = 5266;

// The settings dialogs no command opens.
inline constexpr int kWireX1 = 5651, kWireY1 = 5652, kWireX2 = 5653, kWireY2 = 5654,
                     kWireDrawn = 5655, kWireWidth = 5656, kWireRed = 5660, kWireGreen = 5661,
                     kWireBlue = 5662;
inline constexpr int kMultSetDlg = 5600;
// kMultConstantType and kMultTwoInputs are the two type radios, and kMultNormal and kMultSmall the
// two size radios, that MultSetRules sets opposite each other. kMultFs..kMultLsb run 5609..5615 in
// QuantizerIds order: fs, bits, floating, unipolar, sign, range, lsb.
inline constexpr int kMultConstantType = 5602, kMultStep = 5603, kMultPosition = 5604,
                     kMultUpDown = 5605, kMultConstant = 5606, kMultTwoInputs = 5607,
                     kMultFs = 5609, kMultBits = 5610, kMultFloat = 5611, kMultUnipolar = 5612,
                     kMultSign = 5613, kMultRange = 5614, kMultLsb = 5615, kMultNormal = 5617,
                     kMultSmall = 5618;
inline constexpr int kAddSetDlg = 5550;
// kAddFs..kAddLsb run 5556..5562 in the same QuantizerIds order as the multiplier's fields.
inline constexpr int kAddTypeA = 5552, kAddTypeB = 5553, kAddThree = 5554, kAddFs = 5556,
                     kAddBits = 5557, kAddFloat = 5558, kAddUnipolar = 5559, kAddSign = 5560,
                     kAddRange = 5561, kAddLsb = 5562, kAddNormal = 5564, kAddSmall = 5565;
inline constexpr int kDelaySet2Dlg = 5500;
inline constexpr int kDelayFs = 5501, kDelayCount = 5503, kDelayTime = 5504, kDelayInitial = 5506,
                     kDelayNormal = 5508, kDelaySmall = 5509;
// MultSetRules::ConstantChanged restarts its timer with kVirtualDelay.
inline constexpr int kVirtualTimer = 10, kVirtualDelay = 1800;
inline constexpr int kDelaySetDlg = 4150;
// The note static has no id of its own in the resource; 4160 is ours.
inline constexpr int kSamplerFs = 4152, kSamplerNote = 4160, kSamplerLoad = 4163,
                     kSamplerSupply = 4164, kSamplerUpDown = 4165, kSamplerFromScope = 4170;

}  // namespace zb::partdlg_id
