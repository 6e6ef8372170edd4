#pragma once
// The part-model dialogs' fixed facts: dialog and control ids, the layout
// rows of a category section, timers, the queue id of the part-number edit,
// the categories and the texts of their boxes.
#include <string_view>

namespace zb {

namespace model_dialog {

inline constexpr int kDialog = 5000;

// Controls of dialog 5000.
inline constexpr int kPartCaption = 5001;
inline constexpr int kModelName = 5002;
inline constexpr int kSubTypeCaption = 5003;
inline constexpr int kSubType = 5004;
inline constexpr int kNumberCaption = 5005;
inline constexpr int kPartNumber = 5006;
inline constexpr int kNumberSteps = 5007;
inline constexpr int kRegister = 5008;
inline constexpr int kDelete = 5009;
inline constexpr int kParamWindow = 5010;
inline constexpr int kGraphWindow = 5011;
inline constexpr int kApply = 5012;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
// The families' kind choices: a group box and its buttons.
inline constexpr int kChoiceGroup = 100;
inline constexpr int kChoiceFirst = 101;

// Layout rows of a category section.
inline constexpr int kRowPosition = 0;
inline constexpr int kRowSize = 1;
inline constexpr int kRowTable = 2;
inline constexpr int kRowParamWindow = 3;
inline constexpr int kRowGraphWindow = 4;
inline constexpr int kRowSubject = 5;
inline constexpr int kRowFirstControl = 7;     // static 5001
inline constexpr int kRowSubTypeCaption = 11;  // static 5003
inline constexpr int kRowSubTypeList = 12;
inline constexpr int kRowParamButton = 16;
inline constexpr int kRowGraphButton = 17;
inline constexpr int kRowLastControl = 20;  // Cancel
inline constexpr int kPaintedRows = 30;

// How PlaceControl uses a row's text.
enum class RowUse {
  kPaintedText = 0,
  kListItems = 1,
  kCaptionPair = 2,
  kWindowText = 3,
  kListBoxItems = 4,
  kPositionOnly = 5
};

// Timers: the 200 ms poll, the quiet period after an edit, the delayed
// update after a kind control changed.
inline constexpr int kPollTimer = 100;
inline constexpr int kPollMilliseconds = 200;
inline constexpr int kQueueTimer = 101;
inline constexpr int kQueueMilliseconds = 2000;
inline constexpr int kDelayedTimer = 102;
inline constexpr int kDelayedMilliseconds = 2000;
inline constexpr std::string_view kSetupTimerCaption = "Zolvemberanth";
inline constexpr std::string_view kTimerCaption = "Zolvem Beranth";

// The queue's id of the part-number edit (table fields are 0 and up).
inline constexpr int kPartNumberEdit = 114;

// Readers of the model-name box take at most this many bytes.
inline constexpr std::size_t kModelNameText = 29;
inline constexpr std::size_t kLabelTextMax = 79;
inline constexpr int kFormatTexts = 100;

// In-dialog table: its default origin; the dialog ends 10 pixels right of and
// 40 below it, OK and Cancel 20 above the bottom.
inline constexpr int kTableDefaultX = 5;
inline constexpr int kTableDefaultY = 130;
inline constexpr int kTableRightGap = 10;
inline constexpr int kTableBottomGap = 40;
inline constexpr int kOkCancelRise = 20;

// The part picture's place.
inline constexpr int kPictureX = 2;
inline constexpr int kPictureY = 18;
inline constexpr int kPictureWidth = 184;
inline constexpr int kPictureHeight = 115;

// Categories.
inline constexpr std::string_view kFetCategory = "Fet";
inline constexpr std::string_view kDiodCategory = "Diod";
inline constexpr std::string_view kTrCategory = "Tr";
inline constexpr std::string_view kOpAmpCategory = "OpAmp";

// Texts.
inline constexpr std::string_view kDialogCaption = "部品定数の設定";
inline constexpr std::string_view kParamWindowCaption = "パラメータ設定";
inline constexpr std::string_view kGraphWindowCaption = "特性ｸﾞﾗﾌ";
inline constexpr std::string_view kApplyMissingText = "この部品は見つからない為設定できません。";
inline constexpr std::string_view kApplyMissingCaption = "部品の設定エラー";
inline constexpr std::string_view kDiscardCaption = "操作の警告";
inline constexpr std::string_view kNameChanged = "部品名";
inline constexpr std::string_view kParamsChanged = "パラメータ";
inline constexpr std::string_view kListJoin = " , ";

}  // namespace model_dialog

}  // namespace zb
