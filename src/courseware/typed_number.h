#pragma once
// Whole numbers typed into a settings dialog's edits. A text that is not a
// whole number within its range is refused with a message naming the field
// and the range; the edit takes the focus and nothing is read.
#include <optional>
#include <string>
#include <string_view>

#include "common/dialog_controls.h"

namespace zb {

// "<name>には、<min>から<max>までの整数を入力して下さい。"
std::string WholeNumberRangeText(std::string_view name, int min, int max);

// Blanks around, an optional sign and decimal digits, nothing else.
std::optional<int> ParseWholeNumber(std::string_view text);

// The number in edit `id` when it lies in [min, max]; otherwise the message
// (caption "パラメータ設定エラー") over `owner`, the focus to the edit, and
// no value.
std::optional<int> ReadTypedWhole(DialogControls& controls, int id, std::string_view name, int min,
                                  int max, const void* owner);

}  // namespace zb
