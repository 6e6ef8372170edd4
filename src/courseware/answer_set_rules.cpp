/*
 * Moves an answer box's settings between the dialog controls and AnswerBoxSettings: SetupWindow
 * fills the controls, and CmOk reads them back.
 */
#include "courseware/answer_set_rules.h"

#include <optional>

#include "courseware/courseware_dialog_ids.h"
#include "courseware/typed_number.h"
#include "partlib/definition_text.h"  // CutText
#include "platform/cp932.h"

namespace zb {

namespace id = answer_set;

void AnswerSetRules::SetupWindow(const AnswerBoxSettings& settings) {
  controls_.SetText(id::kWidth, std::to_string(settings.rect.Width()));
  controls_.SetText(id::kQuestion, platform::Cp932ToUtf8(settings.question));
  controls_.SetText(id::kX, std::to_string(settings.rect.left));
  controls_.SetText(id::kY, std::to_string(settings.rect.top));
}

bool AnswerSetRules::CmOk(AnswerBoxSettings& settings) const {
  // Width may be 1..sheet width, and X and Y 0..sheet size minus 1; each refusal returns before
  // `settings` is touched.
  const std::optional<int> width = ReadTypedWhole(controls_, id::kWidth, "幅", 1, sheet_.x, owner_);
  if (!width) return false;
  const std::optional<int> x = ReadTypedWhole(controls_, id::kX, "X座標", 0, sheet_.x - 1, owner_);
  if (!x) return false;
  const std::optional<int> y = ReadTypedWhole(controls_, id::kY, "Y座標", 0, sheet_.y - 1, owner_);
  if (!y) return false;
  const int height = settings.rect.Height();
  // The old height is kept: old rect {2,3,12,8} with width 5, X 4 and Y 6 becomes {4,6,9,11}.
  settings.rect = {*x, *y, *x + *width, *y + height};
  settings.question =
      CutText(platform::Utf8ToCp932(controls_.Text(id::kQuestion)), id::kQuestionLimit);
  return true;
}

}  // namespace zb
