/*
 * Fills and reads the delay dialog. Open shows the value text's three tokens (or defaults) and the
 * delay time. Each count edit restarts a timer, and when it fires the count is rewritten in its
 * corrected form. Ok stores the three values as one text and sets the size bit.
 */
#include "partdlg/delay_set2_rules.h"

#include <cmath>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "platform/cp932.h"

namespace zb {

namespace id = partdlg_id;

namespace {

constexpr std::int32_t kSmallBit = 4;
constexpr int kMaxCount = 1000;
constexpr int kPlainStyle = 31;
constexpr int kFsDigits = 10;
constexpr int kDigits = 5;

}  // namespace

int DelayCountOf(double entered) {
  const double magnitude = std::fabs(entered);
  if (!(magnitude < kMaxCount)) return kMaxCount;  // NaN too
  const int count = static_cast<int>(magnitude);
  // Truncates toward zero, and a magnitude under 1 becomes 1: -2.7 gives 2 and 0.4 gives 1.
  return count == 0 ? 1 : count;
}

void DelaySet2Rules::Open() {
  const std::vector<std::string_view> tokens = SplitTokens(RecordText(part_.value_text), " ");
  c_.SetText(id::kDelayFs, tokens.size() > 0 ? platform::Cp932ToUtf8(tokens[0]) : "32k");
  c_.SetText(id::kDelayCount, tokens.size() > 1 ? platform::Cp932ToUtf8(tokens[1]) : "1");
  c_.SetText(id::kDelayInitial, tokens.size() > 2 ? platform::Cp932ToUtf8(tokens[2]) : "0");
  const bool small = (part_.variant & kSmallBit) != 0;
  c_.SetChecked(id::kDelayNormal, !small);
  c_.SetChecked(id::kDelaySmall, small);
  ShowDelayTime(DelayCountOf(ReadEditValue(c_, id::kDelayCount)));
}

void DelaySet2Rules::ShowDelayTime(int count) {
  const double fs = ReadEditValue(c_, id::kDelayFs);
  // The delay time is count / fs: 32 samples at fs 32000 give 0.001 s. A frequency of zero or less
  // shows a dash.
  c_.SetText(id::kDelayTime, fs > 0.0 ? FormatSiValue(count / fs, kPlainStyle, kDigits) : "-");
}

void DelaySet2Rules::CountChanged() {
  // Killing first restarts the wait on every change, so the count is corrected only after no
  // change for the whole timer period.
  timer_.Kill();
  timer_.Start(id::kVirtualDelay);
}

void DelaySet2Rules::OnTimer() {
  timer_.Kill();
  const int count = DelayCountOf(ReadEditValue(c_, id::kDelayCount));
  c_.SetText(id::kDelayCount, std::to_string(count));
  ShowDelayTime(count);
}

bool DelaySet2Rules::Ok() {
  const int count = DelayCountOf(ReadEditValue(c_, id::kDelayCount));
  const std::string text =
      FormatSiValue(ReadEditValue(c_, id::kDelayFs), kPlainStyle, kFsDigits) + " " +
      FormatSiValue(count, kPlainStyle, kDigits) + " " +
      FormatSiValue(ReadEditValue(c_, id::kDelayInitial), kPlainStyle, kDigits);
  if (!TextFitsRecord(text, owner_)) return false;
  SetRecordText(part_.value_text, text);
  part_.variant = (part_.variant & ~kSmallBit) | (c_.Checked(id::kDelaySmall) ? kSmallBit : 0);
  // Stops a pending correction once the text is stored.
  timer_.Kill();
  return true;
}

}  // namespace zb
