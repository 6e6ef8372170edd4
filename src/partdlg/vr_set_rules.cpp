/*
 * Keeps a variable resistor's resistance and division count in its value text, and its wiper
 * position in part_.variant. divisions_ holds the count last applied. The combo box's choice is
 * applied by the periodic timer or at OK, and the wiper is rescaled to the new count. Every write
 * of the wiper clamps it into 0..divisions_.
 */
#include "partdlg/vr_set_rules.h"

#include <algorithm>

#include "common/text_scan.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "platform/cp932.h"

namespace zb {

namespace id = partdlg_id;

// A count of 0 or less gives 0 and avoids dividing by zero. For example, 7 of 20 moved to 10 gives
// 7 / 20 × 10 + 0.5 = 4.0, so 4.
int RescaleWiper(int wiper, int from, int to) {
  if (from <= 0) return 0;
  return SaturatedInt(static_cast<double>(wiper) / from * to + 0.5);
}

void VrSetRules::Open() {
  // For "10k 10", token 0 is the resistance and token 1 the count; a missing or non-positive count
  // falls back to kVrDefaultDivisions.
  const std::vector<std::string_view> tokens = SplitTokens(RecordText(part_.value_text), " ");
  c_.SetText(id::kVrResistance, tokens.empty() ? std::string() : platform::Cp932ToUtf8(tokens[0]));
  divisions_ = tokens.size() > 1 ? LeadingInt(tokens[1]) : 0;
  if (divisions_ <= 0) divisions_ = kVrDefaultDivisions;
  // A stored wiper outside the range is shown clamped into it.
  c_.SetText(id::kVrWiper, std::to_string(std::clamp(part_.variant, 0, divisions_)));
  c_.SetText(id::kVrDivisions, std::to_string(divisions_));
  StartTimerWithRetry(timer_, id::kVrPeriod, owner_);
}

void VrSetRules::ApplyDivisions() {
  const int chosen = LeadingInt(platform::Utf8ToCp932(c_.Text(id::kVrDivisions)));
  // A choice that is no positive number keeps the count.
  if (chosen <= 0 || chosen == divisions_) return;
  // The unclamped wiper is rescaled first and then clamped to the new count.
  const int wiper = ReadEditInt(c_, id::kVrWiper);
  const int moved = std::clamp(RescaleWiper(wiper, divisions_, chosen), 0, chosen);
  c_.SetText(id::kVrWiper, std::to_string(moved));
  divisions_ = chosen;
}

void VrSetRules::OnTimer() { ApplyDivisions(); }

void VrSetRules::StepWiper(int delta) {
  const int wiper = std::clamp(ReadEditInt(c_, id::kVrWiper), 0, divisions_);
  c_.SetText(id::kVrWiper, std::to_string(std::clamp(wiper + delta, 0, divisions_)));
}

bool VrSetRules::Ok() {
  // Applies a choice the timer has not reached yet, so the count written below is the one shown.
  ApplyDivisions();
  // The count of divisions rides behind the resistance, in the same field.
  const std::string count = " " + std::to_string(divisions_);
  const std::string text = ReadEdit(c_, id::kVrResistance, id::kWideEditRead) + count;
  // The limit leaves room for the count and one more byte.
  if (!TextFitsRecord(text, owner_, kRecordTextSize - 1 - count.size())) return false;
  SetRecordText(part_.value_text, text);
  // Clamped again because the edit may hold any number the user typed.
  part_.variant = std::clamp(ReadEditInt(c_, id::kVrWiper), 0, divisions_);
  timer_.Kill();
  return true;
}

}  // namespace zb
