/*
 * Shared edit reading and checking for the constant dialogs. Every reader goes through ReadEdit,
 * which converts the text to CP932 and cuts it at a byte limit without splitting a double-byte
 * character. ParamCheck reads values in the order its Take calls come. After the first refusal it
 * shows no further box and reads no more. TextFitsRecord is the last gate before a dialog stores
 * its texts.
 */
#include "partdlg/param_edits.h"

#include <cmath>

#include "common/si_value.h"
#include "common/standard_messages.h"
#include "common/text_scan.h"
#include "partdlg/partdlg_messages.h"
#include "platform/cp932.h"
#include "platform/message_box.h"

namespace zb {

// Any rule number other than 1..4 passes, including kRuleFinite, which Check tests on its own.
bool PassesRule(double value, int rule) {
  switch (rule) {
    case kRulePositive:
      return value > 0.0;
    case kRuleNotNegative:
      return value >= 0.0;
    case kRuleNotZero:
      return value != 0.0;
    case kRuleNegative:
      return value < 0.0;
    default:
      return true;
  }
}

std::string ReadEdit(const DialogControls& c, int id, std::size_t max_bytes) {
  std::string text = platform::Utf8ToCp932(c.Text(id));
  // The cut happens after the conversion, so the limit counts CP932 bytes.
  text.resize(platform::SafePrefixLengthCp932(text, max_bytes));
  return text;
}

double ReadEditValue(const DialogControls& c, int id, std::size_t max_bytes) {
  return ParseSiValue(ReadEdit(c, id, max_bytes));
}

int ReadEditInt(const DialogControls& c, int id, std::size_t max_bytes) {
  return LeadingInt(ReadEdit(c, id, max_bytes));
}

void ShowValue(DialogControls& c, int id, double value, int kind, int digits) {
  c.SetText(id, FormatSiValue(value, kind, digits));
}

double ParamCheck::Take(int id, int rule, std::string_view name) {
  // After a refusal the edit is not read at all.
  if (!ok_) return 0.0;
  return Check(id, ReadEditValue(c_, id, read_max_), rule, name);
}

double ParamCheck::Check(int id, double value, int rule, std::string_view name) {
  if (!ok_) return 0.0;
  // A number past the range of a double is refused whatever the rule.
  const bool finite = std::isfinite(value);
  // Finiteness is tested before the rule, so a non-finite value is reported as rule 5 whatever
  // rule was asked for.
  if (finite && PassesRule(value, rule)) return value;
  ok_ = false;
  ShowParamError(owner_, name, finite ? rule : kRuleFinite);
  // The refused edit gets the focus, and the caller sees 0 together with ok() false.
  c_.Focus(id);
  return 0.0;
}

bool TextFitsRecord(std::string_view cp932, const void* owner, std::size_t room) {
  // Accepts only texts shorter than kRecordTextSize bytes; the box names `room`, not the length
  // that was given.
  if (cp932.size() < static_cast<std::size_t>(kRecordTextSize)) return true;
  const std::string text = std::string(partdlg_text::kTextTooLongHead) + std::to_string(room) +
                           std::string(partdlg_text::kTextTooLongTail);
  platform::MessageBox(owner, text, partdlg_text::kParamCaption,
                       platform::kMbOk | platform::kMbIconExclamation);
  return false;
}

}  // namespace zb
