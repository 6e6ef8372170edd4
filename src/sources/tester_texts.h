#pragma once
// The digital tester's own texts (UTF-8): its popup menu and the step-time
// prompt.
#include <string_view>

namespace zb::tester_text {

inline constexpr std::string_view kMenuTitle = "ﾃﾞｨｼﾞﾀﾙﾃｽﾀ";
inline constexpr std::string_view kDigitsMenu = "表示桁数の設定(&S)";
// "3桁表示(&3)" ... "7桁表示(&7)": the count, "桁表示(&", the count, ")".
inline constexpr std::string_view kDigitsItem = "桁表示(&";
inline constexpr std::string_view kMeter = "電流/電圧の切替(&E)";
inline constexpr std::string_view kSingleStep = "ｽﾃｯﾌﾟ実行(&S)";
inline constexpr std::string_view kStepTime = "解析ｽﾃｯﾌﾟ時間の設定...(&T)";
inline constexpr std::string_view kHold = "表示をﾎｰﾙﾄﾞ(&H)";
inline constexpr std::string_view kReset = "解析のﾘｾｯﾄ(&R)";
inline constexpr std::string_view kClose = "使用を終了する(&X)";

inline constexpr std::string_view kStepTimeCaption = "パラメータ値の入力";
inline constexpr std::string_view kStepTimePrompt =
    "ﾃｽﾀとLEDの解析ｽﾃｯﾌﾟ時間(単位は秒)を入力してください。\n"
    "この指定は他の全てのﾃｽﾀとLEDにも適用されます。";

}  // namespace zb::tester_text
