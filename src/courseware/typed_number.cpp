/*
 * Parses and range-checks whole numbers typed into dialog edits. When a text is refused it shows
 * the range message and moves the focus back to the edit.
 */
#include "courseware/typed_number.h"

#include "common/standard_messages.h"
#include "common/text_scan.h"
#include "platform/message_box.h"

namespace zb {

std::string WholeNumberRangeText(std::string_view name, int min, int max) {
  return std::string(name) + "には、" + std::to_string(min) + "から" + std::to_string(max) +
         "までの整数を入力して下さい。";
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && IsCSpace(text.back())) text.remove_suffix(1);
  const IntScan scan = ScanInt(text);
  // "12x" is refused because 2 bytes are used of 3, and so is a saturated scan.
  if (scan.used == 0 || scan.used != text.size() || scan.saturated) return std::nullopt;
  return scan.value;
}

std::optional<int> ReadTypedWhole(DialogControls& controls, int id, std::string_view name, int min,
                                  int max, const void* owner) {
  const std::optional<int> value = ParseWholeNumber(controls.Text(id));
  if (value && *value >= min && *value <= max) return value;
  platform::MessageBox(owner, WholeNumberRangeText(name, min, max), kParamErrorCaption,
                       platform::kMbOk | platform::kMbIconExclamation);
  controls.Focus(id);
  return std::nullopt;
}

}  // namespace zb
