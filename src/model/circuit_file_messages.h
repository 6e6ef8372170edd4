#pragma once
// Texts and captions of the circuit-file reader's message boxes (UTF-8).
#include <string>
#include <string_view>

namespace zb::reader_text {

inline constexpr std::string_view kCaption = "ﾌｧｲﾙ読み込み ｴﾗｰ情報";
inline constexpr std::string_view kWarningCaption = "Zolvemberanthの警告";
inline constexpr std::string_view kNotCircuitFile =
    "このﾌｧｲﾙはｿﾞﾙﾍﾞﾑﾍﾞﾗﾝﾄの回路ﾌｧｲﾙではありません！\nﾌｧｲﾙの読み込みを中止します。";
inline constexpr std::string_view kFileNamePrefix = "ファイル名 ";
inline constexpr std::string_view kCannotOpen = "\nﾌｧｲﾙが開けません！";
inline constexpr std::string_view kKindNotReadable =
    "この回路ﾌｧｲﾙのﾌｧｲﾙ形式は読み込むことができません。\nﾌｧｲﾙの読み込みを中止します。";
inline constexpr std::string_view kContentsBroken =
    "ﾌｧｲﾙの内容が異状です！\nﾌｧｲﾙの読み込みを中止します。";
inline constexpr std::string_view kNewerFile =
    "いま読み込もうとしている回路ファイルには、不明なデータや新しい機能情報が含まれています。\n"
    "これらのデータや機能情報は読み込まれませんがシミュレーションは可能です。\n"
    "また、読み込んだ回路ファイルを上書きして保存すると、これらのデータや機能情報は削除されてしまい"
    "\n"
    "ますのでご注意ください。";
// After kFileNamePrefix and the file's path: the file ends inside a section
// or a count or length in it runs past its end.
inline constexpr std::string_view kDamagedFile =
    "\n回路ﾌｧｲﾙが途中で切れているか、内容が壊れています！\n"
    "読み込めたところまでを表示します。保存するときはﾌｧｲﾙ名を確かめてください。";
inline constexpr std::string_view kUnknownData =
    "回路ﾌｧｲﾙに未知のﾃﾞｰﾀがあります！\nﾌｧｲﾙの読み込みを中止します。";
inline constexpr std::string_view kTooManyParts =
    "回路ﾌｧｲﾙに部品点数が多すぎます！\n部品の読み込みを中止します。";
inline constexpr std::string_view kTooManyWires =
    "回路ﾌｧｲﾙに配線数が多すぎます！\n配線の読み込みを中止します。";
inline constexpr std::string_view kTooManyJunctions =
    "回路ﾌｧｲﾙに接合点が多すぎます！\n接合点の読み込みを中止します。";
inline constexpr std::string_view kTooManyGenerators =
    "ｼｸﾞﾅﾙｼﾞｪﾈﾚｰﾀの読み込み台数が規定を越えています！\nこのｼｸﾞﾅﾙｼﾞｪﾈﾚｰﾀの読み込みを中止します。";
inline constexpr std::string_view kTooManyTexts =
    "回路ﾌｧｲﾙにﾃｷｽﾄの数が多すぎます！\nﾃｷｽﾄの読み込みを中止します。";
inline constexpr std::string_view kTooManyButtons =
    "回路ﾌｧｲﾙにﾎﾞﾀﾝの数が多すぎます！\nﾎﾞﾀﾝの読み込みを中止します。";
inline constexpr std::string_view kSignalFilePrefix = "信号ファイル名 ";
inline constexpr std::string_view kFilterFilePrefix = "ﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀ ﾌｧｲﾙ名 ";
inline constexpr std::string_view kNamedFileCannotOpen = "\nのﾌｧｲﾙが開けません！";

// A signal file (its name as shown, UTF-8) that does not open.
inline std::string SignalFileNotOpenedText(std::string_view name) {
  return std::string(kSignalFilePrefix) + std::string(name) + std::string(kNamedFileCannotOpen);
}

}  // namespace zb::reader_text
