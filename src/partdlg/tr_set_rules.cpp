/*
 * Open shows five transistor parameters from the record in their edits. Ok reads them back under
 * their rules, and only when all of them pass and the formatted hFE fits the record's text does it
 * write the record and make hFE the part's value text.
 */
#include "partdlg/tr_set_rules.h"

#include "common/si_value.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"

namespace zb {

namespace id = partdlg_id;
using P = TransistorParam;

namespace {
constexpr int kResistanceStyle = 31;
constexpr int kPlainStyle = 32;
constexpr int kVoltageStyle = 34;
}  // namespace

void TrSetRules::Open() {
  ShowValue(c_, id::kTrHfe, rec_[P::BF], kPlainStyle);
  ShowValue(c_, id::kTrRb, rec_[P::RB], kResistanceStyle);
  ShowValue(c_, id::kTrCjc, rec_[P::CJC], kPlainStyle);
  ShowValue(c_, id::kTrCje, rec_[P::CJE], kPlainStyle);
  ShowValue(c_, id::kTrVaf, rec_[P::VAF], kVoltageStyle);
}

bool TrSetRules::Ok() {
  ParamCheck check(c_, owner_);
  const double hfe = check.Take(id::kTrHfe, kRulePositive, "直流電流増幅度");
  const double rb = check.Take(id::kTrRb, kRuleNotNegative, "ﾍﾞｰｽ抵抗");
  const double cjc = check.Take(id::kTrCjc, kRuleNotNegative, "BC間0ﾊﾞｲｱｽ接合容量");
  const double cje = check.Take(id::kTrCje, kRuleNotNegative, "BE間0ﾊﾞｲｱｽ接合容量");
  const double vaf = check.Take(id::kTrVaf, kRulePositive, "順方向ｱｰﾘｰ電圧");
  // A failing entry returns before anything is written, so the record and part stay unchanged.
  if (!check.ok()) return false;
  const std::string value = FormatSiValue(hfe, kPlainStyle);
  // The text is checked before any assignment, so a value too long for the record also leaves the
  // record as it was.
  if (!TextFitsRecord(value, owner_)) return false;
  rec_[P::VAF] = vaf;
  rec_[P::CJE] = cje;
  rec_[P::CJC] = cjc;
  rec_[P::RB] = rb;
  rec_[P::BF] = hfe;
  SetRecordText(part_.value_text, value);
  return true;
}

}  // namespace zb
