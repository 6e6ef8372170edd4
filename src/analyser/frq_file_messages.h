#pragma once
// The texts of the response-file maker and its dialog (UTF-8).
#include <string_view>

namespace zb::frq_file_text {

inline constexpr std::string_view kCaption = "周波数特性ファイルの作成";
inline constexpr std::string_view kMeasuring = "周波数特性を計測中...";
// Followed by the percentage and kProgressEnd.
inline constexpr std::string_view kProgress = "周波数特性を計測中...  ";
inline constexpr std::string_view kProgressEnd = " % 終了";
inline constexpr std::string_view kNotMeasurable =
    "回路の周波数特性が計測できません !!\n何れかのプローブを測定点に置いてやり直して下さい。";
inline constexpr std::string_view kNoValue = " ------";
inline constexpr std::string_view kPressCancel = "\nCANCEL ボタンを押して下さい。";
inline constexpr std::string_view kReady =
    "上記内容で周波数特性ﾌｧｲﾙを作成します。\nOK ボタンを押すとファイル名を聞いてきます。";
inline constexpr std::string_view kRangeLabel = "ﾃﾞｰﾀを保持する周波数範囲  :";
inline constexpr std::string_view kCountLabel = "周波数特性のﾃﾞｰﾀ数　　　  :";
inline constexpr std::string_view kChannelGroup = "ｾｰﾌﾞする信号の選択";

inline constexpr std::string_view kWriteErrorCaption = "ファイル書き込み エラー情報";
inline constexpr std::string_view kNotFinished =
    "解析が正常に終了していない為\nファイルを作成できませんでした。";
inline constexpr std::string_view kNoChannel =
    "セーブするチャンネルが選択されていません！\n"
    "セーブしたいチャンネルを選択してもう一度 OK ボタンを押して下さい。";
inline constexpr std::string_view kFileFilter =
    "f特ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|f特ﾊﾞｲﾅﾘﾌｧｲﾙ(*.frq)|*.frq|";
inline constexpr std::string_view kOverwriteCaption = "ファイルの上書き確認";
inline constexpr std::string_view kOverwrite =
    "このファイルは既にありますが\n上書きしてもよろしいですか？";
inline constexpr std::string_view kFileName = "ファイル名 ";
inline constexpr std::string_view kNameErrorCaption = "ファイル名 エラー情報";
inline constexpr std::string_view kWrongExtension = "\nファイル名の拡張子が違っています！";
inline constexpr std::string_view kCannotWrite = "\nファイルへの書き込みができません！";
// Asked before a text table of real and imaginary parts on the dB scale,
// which keeps their magnitudes only (caption kCaption, Yes and No).
inline constexpr std::string_view kSignsLost =
    "実部と虚部をdB値で保存すると、符号の情報が失われます。\n"
    "(符号を残すには、dB以外の目盛で表示するか、ﾊﾞｲﾅﾘ形式(*.frq)で保存して下さい。)\n"
    "このまま保存してもよろしいですか？";
inline constexpr std::string_view kTimerCaption = "Zolvem Beranth";
inline constexpr std::string_view kTimerFailed = "ﾀｲﾏｰを起動できません。";

}  // namespace zb::frq_file_text
