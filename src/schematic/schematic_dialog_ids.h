#pragma once
// Resource numbers of the dialogs the schematic window opens and the control
// ids of its own dialogs (the Qt dialogs name their widgets by these).
namespace zb {

// The property dialogs of the part kinds, by resource number. Their dialogs
// live in other subsystems and are registered in the window's
// PartDialogTable under these numbers.
namespace part_dialog {
inline constexpr int kSigGen = 3000;
inline constexpr int kMakeDf = 3400;  // digital-filter designer
inline constexpr int kVrSet = 3800;
inline constexpr int kTrans = 3840;
inline constexpr int kTrSet = 4000;
inline constexpr int kDiodSet = 4020;
inline constexpr int kLedSet = 4030;
inline constexpr int kZdSet = 4040;
inline constexpr int kOpAmpSet = 4050;
inline constexpr int kInputParameter = 4060;
inline constexpr int kValParam = 4080;
inline constexpr int kPowerSply = 4100;
inline constexpr int kJfetSet = 4200;
inline constexpr int kMosfetSet = 4220;
inline constexpr int kLogicSet = 5250;
}  // namespace part_dialog

// Part display dialog (ChangeCirNum).
namespace change_cir_num {
inline constexpr int kDialog = 4070;
inline constexpr int kPartText = 4071;
inline constexpr int kUpDown = 4072;
inline constexpr int kShowNumber = 4073;
inline constexpr int kNumberEdit = 4074;
inline constexpr int kShowValue = 4075;
inline constexpr int kValueEdit = 4076;
inline constexpr int kApply = 4077;
// 79 bytes of an edit are read, and an edit takes no more.
inline constexpr int kEditRead = 79;
}  // namespace change_cir_num

// Find dialog (FindObjectDlg).
namespace find_object {
inline constexpr int kDialog = 5450;
inline constexpr int kEdit = 5451;
inline constexpr int kUpDown = 5452;
inline constexpr int kList = 5453;
inline constexpr int kResult = 5454;
inline constexpr int kEditRead = 29;
}  // namespace find_object

// Text settings dialog (TextSetDlg).
namespace text_set {
inline constexpr int kDialog = 5400;
inline constexpr int kLeft = 5401;
inline constexpr int kTop = 5402;
inline constexpr int kFont = 5403;
inline constexpr int kTextColour = 5404;
inline constexpr int kBackColour = 5405;
inline constexpr int kRed = 5406;
inline constexpr int kGreen = 5407;
inline constexpr int kBlue = 5408;
inline constexpr int kStandard = 5409;
inline constexpr int kPositionGroup = 5411;
inline constexpr int kColourGroup = 5412;
inline constexpr int kChooseColour = 5413;
inline constexpr int kColourRead = 9;
}  // namespace text_set

// Size of the instruments' floating panels (OperateSetDlg).
inline constexpr int kOperateSetDlgId = 5350;
inline constexpr int kOperateSetFactorEdit = 5351;
inline constexpr int kOperateSetStandardButton = 5352;

}  // namespace zb
