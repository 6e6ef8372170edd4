#pragma once
// Message texts of the part constant dialogs (UTF-8).
#include <string_view>

namespace zb::partdlg_text {

inline constexpr std::string_view kParamCaption = "パラメータ設定エラー";
// A designator number read from a file that cannot index the parameter
// tables.
inline constexpr std::string_view kNumberOutsideTables =
    "この部品の番号は1～700の範囲にないため、定数を設定できません。";
// A value or label text that would not fit its 80-byte field: the box
// names, between these two, how many bytes the typed part may have, as
// single-byte characters with the double-byte ones counted twice.
inline constexpr std::string_view kTextTooLongHead =
    "設定が長すぎます。\n数値や文字を短くして、半角";
inline constexpr std::string_view kTextTooLongTail =
    "文字以内に収めてください（全角は1文字が半角2文字分です）。";
inline constexpr std::string_view kTimerRefused = "ﾀｲﾏを起動できません。";
inline constexpr std::string_view kTimerCaption = "Zolvem Beranth";

}  // namespace zb::partdlg_text
