#pragma once
// The texts of the File commands' boxes (UTF-8).
#include <filesystem>
#include <string>
#include <string_view>

namespace zb {

inline constexpr std::string_view kFileWriteErrorCaption = "ﾌｧｲﾙ書き込み ｴﾗｰ情報";
inline constexpr std::string_view kGuidePageNotSavedText =
    "このファイルは変更しても保存することはできません。";

inline constexpr std::string_view kSaveQuestionText = "この回路図を保存しますか？";
inline constexpr std::string_view kSaveQuestionCaption = "回路は変更されています";
inline constexpr std::string_view kCommandLineQuestionText =
    "今表示されている回路図は前回終了時のものです。この回路図は変更されていますが保存してありませ"
    "ん。\nこの回路図を保存してから新しいファイルを読み込むには［はい］を選択してください。\nこの回"
    "路の変更を破棄して新しいファイルを読み込むには［いいえ］を選択してください。\n新しいファイルの"
    "読み込みを中止するには［キャンセル］を選択してください。";
inline constexpr std::string_view kCommandLineQuestionCaption = "回路図読み込み時メッセージ";

inline constexpr std::string_view kOverwriteCaption = "ファイルの上書き確認";

inline constexpr std::string_view kHeldCaption = "ゾルベムベラントの情報";
inline constexpr std::string_view kHeldCommonText =
    "活用ガイドを開く前に作成していた回路図情報を保持していますが、その回路図を表示しますか？\n"
    "［はい］を選択すれば保持している回路図が表示されますので保存することもできます。\n"
    "［いいえ］を選択して表示しない場合は、保持している回路図情報は消去されて元には戻せません。\n";

// "ファイル名 ... <name>\nこのファイルは既にありますが、..."
inline std::string OverwriteQuestionText(const std::filesystem::path& path) {
  return "ファイル名 ... " + path.filename().string() +
         "\nこのファイルは既にありますが、上書きしてもよろしいですか？";
}

// A file that could not be written.
inline std::string FileNotWrittenText(const std::filesystem::path& path) {
  return "ファイル名 " + path.string() + "\nファイルへの書き込みができません！";
}

// The exit state could not be written: the user may still close.
inline std::string ExitStateNotSavedText(const std::filesystem::path& path) {
  return FileNotWrittenText(path) +
         "\n終了時の回路図の状態は保存されません。このまま終了しますか？";
}

// A signal file or coefficient file whose name the save left out: a circuit
// file could not give it back (after the reader's prefixes).
inline constexpr std::string_view kSignalFileLeftOutText =
    "\nのファイル名は回路図ファイルに保存できないため、信号ファイルを外して保存しました。";
// After "ファイル名 " and a picture's or a page button's path the save left
// out: neither its path relative to the circuit file nor its whole path fits.
inline constexpr std::string_view kSheetPathLeftOutText =
    "\nのパスが長すぎるため、回路図ファイルに保存できませんでした。\n"
    "フォルダ名とファイル名を合わせて半角255文字以内にしてください。";
inline constexpr std::string_view kFilterFileLeftOutText =
    "\nのファイル名は回路図ファイルに保存できないため、フィルタ係数を回路図ファイルに保存しま"
    "した。";

// The held-circuit question: the asking action's line, the common part and
// the action's Cancel line.
inline std::string HeldQuestionText(int action) {
  switch (action) {
    case 1:
      return std::string("新規作成コマンドを実行しようとしています。\n") +
             std::string(kHeldCommonText) +
             "［キャンセル］を選択すれば新規作成コマンドは実行されず、回路図情報は引き続き保持"
             "されます。";
    case 2:
      return std::string("ドラッグ＆ドロップされたファイルを開こうとしています。\n") +
             std::string(kHeldCommonText) +
             "［キャンセル］を選択すればドラッグ＆ドロップされたファイルは開かれず、回路図情報は"
             "引き続き保持されます。";
    case 4:
      return std::string("活用ガイドを開こうとしています。\n") + std::string(kHeldCommonText) +
             "［キャンセル］を選択すれば活用ガイドは開かれず、回路図情報は引き続き保持されます。";
    default:
      return std::string("回路ファイルを開くコマンドを実行しようとしています。\n") +
             std::string(kHeldCommonText) +
             "［キャンセル］を選択すれば開くコマンドは実行されず、回路図情報は引き続き保持されま"
             "す。";
  }
}

}  // namespace zb
