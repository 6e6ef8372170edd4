/*
 * Message box texts and file dialog filters for the filter designer's file reading and writing and
 * for its channel chooser. In the frequency-file import, every refusal is shown under
 * kReadCaption. An open failure is composed as kFileNamePrefix, then the path, then kCannotRead.
 */
#pragma once
// Message texts of the filter designer's file operations and its channel
// chooser (UTF-8).
#include <string_view>

namespace zb::filter_text {

inline constexpr std::string_view kReadCaption = "ﾌｧｲﾙ読み込み ｴﾗｰ情報";
inline constexpr std::string_view kFileNamePrefix = "ﾌｧｲﾙ名 ";
inline constexpr std::string_view kCannotRead = "\nﾌｧｲﾙの読み込みができません！";
// Shown for a malformed text header and also for a binary file that ends before its header or its
// arrays are complete.
inline constexpr std::string_view kBadHeader = "ﾌｧｲﾙ内の項番の値が異常です。読み込みを中止します。";
inline constexpr std::string_view kBadMode =
    "ﾌｧｲﾙ内の記録方式の指定が不正です。読み込みを中止します。";
// Shown once for each data row whose index reaches the point count; that row is skipped and
// reading goes on.
inline constexpr std::string_view kItemTooLarge =
    "ﾌｧｲﾙ内のﾃﾞｰﾀ数(項番)の値が大き過ぎます。このﾃﾞｰﾀは読み込まれません。";
inline constexpr std::string_view kNoSuchChannel =
    "指定されたﾁｬﾝﾈﾙと一致するﾃﾞｰﾀがありません!!\n読込みを中止します。";
// Real and imaginary parts on the dB scale ("Log2"/"Log4" with dB heads):
// magnitudes only, the signs are gone.
inline constexpr std::string_view kSignsLost =
    "このﾌｧｲﾙは実部と虚部をdB値で記録しているため、符号がわかりません。\n"
    "読み込みを中止します。";
inline constexpr std::string_view kNotBinary =
    "このﾌｧｲﾙは、ﾊﾞｲﾅﾘの周波数特性ﾌｧｲﾙではありません！\nﾌｧｲﾙの読み込みを中止します。";

inline constexpr std::string_view kOverwritePrefix = "ファイル名 ... ";
inline constexpr std::string_view kOverwriteQuestion =
    "\nこのファイルは既にありますが\n上書きしてもよろしいですか？";
inline constexpr std::string_view kOverwriteCaption = "ファイルの上書き確認";
inline constexpr std::string_view kSaveNamePrefix = "ファイル名 ";
inline constexpr std::string_view kBadExtension = "\nファイル名の拡張子が違っています！";
inline constexpr std::string_view kBadExtensionCaption = "ファイル名 エラー情報";
inline constexpr std::string_view kCannotWrite = "\nファイルへの書き込みができません！";
inline constexpr std::string_view kWriteCaption = "ファイル書き込み エラー情報";

inline constexpr std::string_view kNoChannelChosen =
    "割り当てるﾁｬﾝﾈﾙが選択されていません!!\n何れかのﾁｬﾝﾈﾙを選択して下さい。";
inline constexpr std::string_view kNoChannelCaption = "ﾁｬﾝﾈﾙ選択 ｴﾗｰ情報";

// File dialogs.
inline constexpr std::string_view kFrequencyFileFilter =
    "f特ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|f特ﾊﾞｲﾅﾘﾌｧｲﾙ(*.frq)|*.frq|";
inline constexpr std::string_view kTapFileFilter = "ﾌｨﾙﾀ係数ﾌｧｲﾙ (*.tap)|*.tap|";

}  // namespace zb::filter_text
