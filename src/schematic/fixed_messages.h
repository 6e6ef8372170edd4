#pragma once
// Three fixed message boxes of the schematic window: the text-box limit and
// the two boxes of a page change refused until the answers are right.
#include <string_view>

namespace zb {

inline constexpr std::string_view kTextLimitText =
    "テキストの使用個数を越えてしまいました。\n\n"
    "不要なテキストを削除したり、近くにあるテキストを一つにするなどして下さい。";
inline constexpr std::string_view kTextLimitCaption = "テキストの使用制限ダイアログ";
inline constexpr std::string_view kPageMoveBlockedAskText =
    "このページにある四角い枠の中（解答欄）に正しい答えを記入してください。\n"
    "半角数字で入力してください。正解になるまでこの操作は禁止されています。\n"
    "キャンセルを選択すれば一時的にページ移動の禁止が解除されますので、\n"
    "もう一度この操作を繰返してください。";
inline constexpr std::string_view kPageMoveBlockedText =
    "このページにある四角い枠の中（解答欄）に正しい答えを記入してください。\n"
    "半角数字で入力してください。正解になるまでこの操作は禁止されています。";
inline constexpr std::string_view kPageMoveBlockedCaption = "ページ移動禁止メッセージ";

// OK box: more than the 300 text and answer boxes were asked for.
void ShowTextLimitMessage(const void* owner);
// OK/Cancel box; returns the button pressed (Cancel lifts the block for a
// moment, which the caller decides).
int AskPageMoveBlocked(const void* owner);
// OK box with the same caption, without the Cancel way out.
void ShowPageMoveBlocked(const void* owner);

}  // namespace zb
