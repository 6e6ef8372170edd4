/*
 * Shows and stores an op-amp's constants. The gain lives in the part's value text, the saturation
 * voltage in the label after its TAB (plus 10), and the rest in the op-amp parameter record. Ok
 * checks the four ruled edits in order and stops at the first refusal. It then clamps the
 * saturation and checks that both texts fit. Only after all of this does it write anything.
 */
#include "partdlg/op_amp_set_rules.h"

#include <algorithm>

#include "common/si_value.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "platform/cp932.h"

namespace zb {

namespace id = partdlg_id;
using P = OpAmpParam;

namespace {

constexpr int kGainStyle = 34;
constexpr int kValueStyle = 31;
constexpr int kLabelStyle = 40;
constexpr double kGainForZero = 10000.0;  // +80 dB
constexpr double kInfinite = -1.0;
constexpr double kSaturationMax = 10.0;
constexpr double kLabelOffset = 10.0;  // the label carries the voltage plus 10

}  // namespace

// Example: label "\tA\tB" keeps "\tA" (first is 1, tab is 2) and returns "\tA\t" + number. A label
// with no later TAB, or with only TABs, is kept whole before the new TAB.
std::string OpAmpLabelWithSaturation(std::string_view label, std::string_view number) {
  const std::size_t first = label.find_first_not_of('\t');
  const std::size_t tab = first == std::string_view::npos ? first : label.find('\t', first);
  std::string out(label.substr(0, tab));
  out += '\t';
  out += number;
  return out;
}

void OpAmpSetRules::Open() {
  c_.SetText(id::kOpAmpGain, platform::Cp932ToUtf8(RecordText(part_.value_text)));
  ShowValue(c_, id::kOpAmpBandwidth, rec_[P::BW], kValueStyle);
  ShowValue(c_, id::kOpAmpSlewRate, rec_[P::SR], kValueStyle);
  ShowValue(c_, id::kOpAmpOutputR, rec_[P::ROUT], kValueStyle);
  ShowValue(c_, id::kOpAmpSaturation, rec_[P::HEAD_POS], kValueStyle);
}

bool OpAmpSetRules::Ok() {
  ParamCheck check(c_, owner_);
  double gain = check.Take(id::kOpAmpGain, kRuleNotNegative, "ｵｰﾌﾟﾝﾙｰﾌﾟｹﾞｲﾝ");
  const double bandwidth = check.Take(id::kOpAmpBandwidth, kRuleNotZero, "帯域幅");
  const double slew = check.Take(id::kOpAmpSlewRate, kRuleNotZero, "ｽﾙｰﾚｰﾄ");
  const double rout = check.Take(id::kOpAmpOutputR, kRuleNotNegative, "出力抵抗");
  if (!check.ok()) return false;

  // The saturation is not a ruled value: anything outside 0..10 is clamped, and a text with no
  // number reads as 0.
  const double saturation =
      std::clamp(ReadEditValue(c_, id::kOpAmpSaturation), 0.0, kSaturationMax);
  // A gain of 0 passes its rule and is stored as 10000.
  if (gain == 0.0) gain = kGainForZero;
  const std::string label = OpAmpLabelWithSaturation(
      RecordText(part_.label_text), FormatSiValue(saturation + kLabelOffset, kLabelStyle));
  const std::string value = FormatSiValue(gain, kGainStyle);
  // Both texts are checked before any field changes, so a refusal leaves the record as it was.
  if (!TextFitsRecord(label, owner_) || !TextFitsRecord(value, owner_)) return false;

  rec_[P::ROUT] = rout;
  // Zero cannot pass kRuleNotZero, so only a negative slew rate or bandwidth gets here, and it is
  // stored as -1.
  rec_[P::SR] = slew > 0.0 ? slew : kInfinite;
  rec_[P::BW] = bandwidth > 0.0 ? bandwidth : kInfinite;
  rec_[P::HEAD_POS] = saturation;
  // One saturation value is written to both the positive and the negative limit.
  rec_[P::HEAD_NEG] = saturation;
  SetRecordText(part_.label_text, label);
  SetRecordText(part_.value_text, value);
  rec_[P::GAIN] = gain;
  return true;
}

}  // namespace zb
