/*
 * Splits and rebuilds a part's value text of the form "value TAB position blank step", and keeps
 * the dialog's base, step, position and value-at-position controls consistent with it. Open works
 * backwards from the stored value to the base; ValueAtPosition works forwards from the edits. An
 * edit change restarts the timer, and OnTimer refreshes the shown value once; UpDown refreshes it
 * at once. Ok writes the rebuilt text only when it fits the record.
 */
#include "partdlg/val_param_rules.h"

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "platform/cp932.h"

namespace zb {

namespace id = partdlg_id;

namespace {
// The digit count passed to FormatSiValue for each value this file formats.
constexpr int kDigits = 12;
}  // namespace

// For example, "13k\t3 1k" gives "13k", "3" and "1k"; "13k\t3" leaves step empty, and text without
// a TAB is all value.
ValueTextParts SplitValueText(std::string_view text) {
  ValueTextParts parts;
  const std::size_t tab = text.find('\t');
  parts.value = std::string(text.substr(0, tab));
  if (tab == std::string_view::npos) return parts;
  std::string_view rest = text.substr(tab + 1);
  const std::size_t blank = rest.find(' ');
  parts.position = std::string(rest.substr(0, blank));
  if (blank == std::string_view::npos) return parts;
  rest = rest.substr(blank + 1);
  parts.step = std::string(rest.substr(0, rest.find(' ')));
  return parts;
}

void ValParamRules::Open() {
  c_.SetText(id::kValPrompt, prompt_);
  const ValueTextParts parts = SplitValueText(RecordText(part_.value_text));
  c_.SetText(id::kValAtPosition, platform::Cp932ToUtf8(parts.value));
  const bool has_position = !parts.position.empty();
  // A step counts only when a position precedes it.
  const bool has_step = has_position && !parts.step.empty();
  c_.SetText(id::kValPosition, has_position ? platform::Cp932ToUtf8(parts.position) : "0");
  c_.SetText(id::kValStep, has_step ? platform::Cp932ToUtf8(parts.step) : "0");
  const int position = has_position ? LeadingInt(parts.position) : 0;
  const double step = has_step ? ParseSiValue(parts.step) : 0.0;
  // For example, a value of 13k at position 3 with a 1k step gives a base of 13000 - 3 × 1000 =
  // 10000.
  const double base = ParseSiValue(parts.value) - position * step;
  c_.SetText(id::kValBase, FormatSiValue(base, part_.kind, kDigits));
}

std::string ValParamRules::ValueAtPosition() const {
  const double step = ReadEditValue(c_, id::kValStep);
  const int position = ReadEditInt(c_, id::kValPosition);
  const double base = ReadEditValue(c_, id::kValBase);
  return FormatSiValue(base + position * step, part_.kind, kDigits);
}

void ValParamRules::EditChanged() {
  // Killing and then starting pushes the refresh back by the whole delay on every change.
  timer_.Kill();
  timer_.Start(id::kValDelay);  // without a timer 4086 follows the arrows and OK only
}

void ValParamRules::OnTimer() {
  c_.SetText(id::kValAtPosition, ValueAtPosition());
  // Killed after one update, so each burst of edits causes a single refresh.
  timer_.Kill();
}

void ValParamRules::UpDown(int delta) {
  // Widened before subtracting so that an extreme position cannot overflow int; for example,
  // position 5 with delta -1 from the upper arrow gives 6.
  const long long position = static_cast<long long>(ReadEditInt(c_, id::kValPosition)) - delta;
  c_.SetText(id::kValPosition, std::to_string(position));
  c_.SetText(id::kValAtPosition, ValueAtPosition());
}

bool ValParamRules::Ok() {
  // The value is recomputed from the edits rather than taken from the shown text, so a refresh the
  // timer has not made yet does not matter.
  const std::string text =
      ValueAtPosition() + "\t" + ReadEdit(c_, id::kValPosition) + " " + ReadEdit(c_, id::kValStep);
  // A text too long for the record leaves part_ untouched, and the dialog's accept then keeps the
  // dialog open.
  if (!TextFitsRecord(text, owner_)) return false;
  SetRecordText(part_.value_text, text);
  return true;
}

}  // namespace zb
