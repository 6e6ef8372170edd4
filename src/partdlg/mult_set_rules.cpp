/*
 * Moves a multiplier part's settings between its record and the dialog controls. Open splits the
 * value text at its first TAB: before it are the constant and the quantizer tokens, after it the
 * position and the step; the variant bits set the radios. For a one-input part the edit shows the
 * stored constant minus step times position, and Ok adds that product back. Ok builds the whole
 * text and the variant first, and stores them only when the text fits. It then stops the repaint
 * timer that ConstantChanged starts.
 */
#include "partdlg/mult_set_rules.h"

#include <cmath>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "platform/cp932.h"

namespace zb {

namespace id = partdlg_id;

namespace {

// Variant bit set for the one-input (constant) type. ChosenVariant rewrites only this bit and
// kSmallBit.
constexpr std::int32_t kOneInputBit = 1;
constexpr std::int32_t kSmallBit = 4;
constexpr int kPlainStyle = 31;
// What is left of a constant that the step cancels is rounding.
constexpr double kCancelled = 1e-15;

// Keeps the shared quantizer ids in step with the multiplier's own control ids at both ends of the
// range.
static_assert(MultSetRules::kIds.fs == id::kMultFs && MultSetRules::kIds.lsb == id::kMultLsb);

}  // namespace

void MultSetRules::Open() {
  const std::string_view text = RecordText(part_.value_text);
  const std::size_t tab = text.find('\t');
  // Tokens before the TAB are the constant, then "fs bits range negative-range"; QuantizerOf skips
  // the first.
  const std::vector<std::string_view> tokens = SplitTokens(text.substr(0, tab), " ");
  stored_ = QuantizerOf(tokens);
  const bool one_input = (part_.variant & kOneInputBit) != 0;
  c_.SetChecked(id::kMultConstantType, one_input);
  c_.SetChecked(id::kMultTwoInputs, !one_input);
  const bool small = (part_.variant & kSmallBit) != 0;
  c_.SetChecked(id::kMultNormal, !small);
  c_.SetChecked(id::kMultSmall, small);

  std::vector<std::string_view> tail;
  if (tab != std::string_view::npos) tail = SplitTokens(text.substr(tab + 1), " ");
  // A missing position or step reads as "0", so the subtraction below removes nothing.
  const std::string position = tail.size() > 0 ? std::string(tail[0]) : "0";
  const std::string step = tail.size() > 1 ? std::string(tail[1]) : "0";
  c_.SetText(id::kMultPosition, platform::Cp932ToUtf8(position));
  c_.SetText(id::kMultStep, platform::Cp932ToUtf8(step));
  // With no tokens the constant is 1. Example: stored "3", step "0.5", position "2" shows 3 - 0.5
  // * 2 = 2.
  double constant = tokens.empty() ? 1.0 : ParseSiValue(tokens[0]);
  if (one_input) constant -= ParseSiValue(step) * LeadingInt(position);
  c_.SetText(id::kMultConstant, FormatSiValue(constant, kPlainStyle));
  ShowQuantizer(c_, kIds, stored_);
}

void MultSetRules::ConstantChanged() {
  timer_.Kill();
  timer_.Start(id::kVirtualDelay);
}

void MultSetRules::StepPosition(int delta) {
  // A non-numeric position reads as 0, so one click from such a text gives "1" or "-1".
  c_.SetText(id::kMultPosition, std::to_string(ReadEditInt(c_, id::kMultPosition) + delta));
  ConstantChanged();
}

std::int32_t MultSetRules::ChosenVariant() const {
  // Keeps every variant bit other than the two the radios own.
  std::int32_t v = part_.variant & ~(kOneInputBit | kSmallBit);
  if (c_.Checked(id::kMultConstantType)) v |= kOneInputBit;
  if (c_.Checked(id::kMultSmall)) v |= kSmallBit;
  return v;
}

bool MultSetRules::Ok() {
  const double entered = ReadEditValue(c_, id::kMultConstant);
  const std::string position = ReadEdit(c_, id::kMultPosition);
  const std::string step = ReadEdit(c_, id::kMultStep);
  // Reverses Open: from the example above, 2 * 0.5 + 2 stores 3 again.
  double constant = LeadingInt(position) * ParseSiValue(step) + entered;
  // A sum far smaller than the entered value is only the rounding left after the two terms cancel,
  // so it is stored as an exact 0.
  if (std::fabs(constant) < kCancelled * std::fabs(entered)) constant = 0.0;
  std::string text = FormatSiValue(constant, kPlainStyle) + " " + QuantizerText(c_, kIds, stored_);
  const std::int32_t variant = ChosenVariant();
  // Only a one-input part keeps position and step after a TAB; a two-input part's text ends at the
  // quantizer tokens.
  if (variant & kOneInputBit) text += "\t" + position + " " + step;
  if (!TextFitsRecord(text, owner_)) return false;
  SetRecordText(part_.value_text, text);
  part_.variant = variant;
  timer_.Kill();
  return true;
}

}  // namespace zb
