#pragma once
// Message texts of the generator, supply and sound dialogs (UTF-8).
#include <string_view>

namespace zb::source_text {

inline constexpr std::string_view kSoundFilePrefix = "サウンドファイル名 ";
inline constexpr std::string_view kSignalFilePrefix = "信号定義ファイル名 ";
inline constexpr std::string_view kBadSignalFile = "\nのファイルが異常か開くことができません！";
// After the prefix and the path of a file whose name a circuit file cannot
// hold (kStoredFileNameMax).
inline constexpr std::string_view kSignalFileNameTooLong =
    "\nのファイル名が長すぎるため、回路図ファイルに保存できません。\n"
    "フォルダ名とファイル名を合わせて半角254文字以内にしてください。";
// After the prefix and the path of a file whose name a circuit file would
// not give back as the same file (a line feed, a character CP932 lacks).
inline constexpr std::string_view kSignalFileNameUnstorable =
    "\nのファイル名には回路図ファイルに保存できない文字（改行など）が含まれています。\n"
    "ファイル名を変更してから読み込んでください。";
inline constexpr std::string_view kFileReadCaption = "ﾌｧｲﾙ読み込み ｴﾗｰ情報";
inline constexpr std::string_view kCannotWrite = "\nファイルへの書き込みができません！";
inline constexpr std::string_view kFileWriteCaption = "ファイル書き込み エラー情報";
inline constexpr std::string_view kRampEndBeforeStart =
    "終了時間は、必ず印加時間より大きくしてください。";
inline constexpr std::string_view kParamCaption = "パラメータ設定エラー";
inline constexpr std::string_view kTextTooLong =
    "設定が長すぎます。\n数値を短くして、79文字以内に収めてください。";
inline constexpr std::string_view kNoGeneratorSlot =
    "このシグナルジェネレータの番号は1～8ではないため、設定できません。";
inline constexpr std::string_view kTimerRefused = "ﾀｲﾏを起動できません。";
inline constexpr std::string_view kTimerCaption = "Zolvem Beranth";

}  // namespace zb::source_text
