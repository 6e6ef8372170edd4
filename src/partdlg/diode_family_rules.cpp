/*
 * Rules of the diode, Zener and LED constants dialogs. Each Open fills the edits from the part's
 * value text and its diode record. Each Ok reads and checks every edit first and writes nothing
 * until all checks pass and the new value text fits, so a refused OK leaves the part and its
 * record unchanged. The value text holds the rated current for the diode, VZ for the Zener and the
 * colour letter for the LED. BV is never typed directly: it is derived from the typed reverse
 * voltage together with N and IBV.
 */
#include "partdlg/diode_family_rules.h"

#include "common/si_value.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "partdlg/reverse_voltage.h"
#include "platform/cp932.h"

namespace zb {

namespace id = partdlg_id;
using P = DiodeParam;

namespace {

constexpr int kResistanceStyle = 31;
constexpr int kCapacitanceStyle = 32;
constexpr int kCurrentStyle = 34;

// Field names handed to ParamCheck, which uses them when it reports a value that breaks its rule.
constexpr const char* kRatedCurrent = "定格電流";
constexpr const char* kAnodeResistance = "ｱﾉｰﾄﾞ抵抗";
constexpr const char* kCapacitance = "0ﾊﾞｲｱｽ接合容量";
constexpr const char* kReverseVoltage = "逆方向降伏電圧";

// The colour decides N: LedSetRules::Ok copies the chosen colour's N into the record and uses it
// for BV.
constexpr LedColour kColours[kLedColourCount] = {
    {partdlg_id::kLedRed, 'R', 2.5846},
    {partdlg_id::kLedGreen, 'G', 2.7385},
    {partdlg_id::kLedYellow, 'Y', 2.6615},
    {partdlg_id::kLedBlue, 'B', 2.8154},
};

// The value text is stored as CP932 and converted to UTF-8 for the edit control.
std::string ValueText(const PartRecord& part) {
  return platform::Cp932ToUtf8(RecordText(part.value_text));
}

void ShowReverseVoltage(DialogControls& c, int id, const DiodeParamRecord& r) {
  // The shown reverse voltage is computed from the stored BV with the record's own N and IBV.
  c.SetText(id, ReverseVoltageText(ReverseVoltageFromBreakdown(r[P::BV], r[P::N], r[P::IBV])));
}

}  // namespace

const LedColour* LedColours() { return kColours; }

void DiodSetRules::Open() {
  c_.SetText(id::kDiodRatedCurrent, ValueText(part_));
  ShowValue(c_, id::kDiodRs, rec_[P::RS], kResistanceStyle);
  ShowValue(c_, id::kDiodCjo, rec_[P::CJO], kCapacitanceStyle);
  ShowReverseVoltage(c_, id::kDiodVb, rec_);
}

bool DiodSetRules::Ok() {
  ParamCheck check(c_, owner_);
  // All edits are taken before check.ok() is tested, so every field is checked in one pass.
  const double rated = check.Take(id::kDiodRatedCurrent, kRulePositive, kRatedCurrent);
  const double rs = check.Take(id::kDiodRs, kRuleNotNegative, kAnodeResistance);
  const double cjo = check.Take(id::kDiodCjo, kRuleNotNegative, kCapacitance);
  const double vb = check.Check(id::kDiodVb, RoundedReverseVoltage(ReadEditValue(c_, id::kDiodVb)),
                                kRulePositive, kReverseVoltage);
  if (!check.ok()) return false;
  // The rated current is formatted back into text, so the value text gets a normalised form rather
  // than the raw typing.
  const std::string value = FormatSiValue(rated, kCurrentStyle);
  if (!TextFitsRecord(value, owner_)) return false;
  // BV is rebuilt from the rounded typed voltage with the unchanged N and IBV.
  rec_[P::BV] = BreakdownFromReverseVoltage(vb, rec_[P::N], rec_[P::IBV]);
  rec_[P::CJO] = cjo;
  rec_[P::RS] = rs;
  // The rated current is stored as IS: for example, an IF of 2 A becomes an IS of 2e-13.
  rec_[P::IS] = rated * kRatedCurrentScale;
  SetRecordText(part_.value_text, value);
  return true;
}

void ZdSetRules::Open() {
  // Unlike the diode dialog, VZ is shown straight from the value text, not derived from BV.
  c_.SetText(id::kZdVz, ValueText(part_));
  ShowValue(c_, id::kZdRs, rec_[P::RS], kResistanceStyle);
  ShowValue(c_, id::kZdCjo, rec_[P::CJO], kCapacitanceStyle);
  ShowValue(c_, id::kZdRatedCurrent, rec_[P::IS] / kRatedCurrentScale, kCurrentStyle);
}

bool ZdSetRules::Ok() {
  ParamCheck check(c_, owner_);
  // The typed VZ is reformatted through ReverseVoltageText and then parsed again, so the value
  // checked and the text stored come from the same string.
  const std::string vz_text = ReverseVoltageText(ReadEditValue(c_, id::kZdVz));
  const double vz = check.Check(id::kZdVz, ParseSiValue(vz_text), kRulePositive, "ﾂｪﾅｰ電圧");
  const double rated = check.Take(id::kZdRatedCurrent, kRulePositive, kRatedCurrent);
  const double rs = check.Take(id::kZdRs, kRuleNotNegative, kAnodeResistance);
  const double cjo = check.Take(id::kZdCjo, kRuleNotNegative, kCapacitance);
  if (!check.ok() || !TextFitsRecord(vz_text, owner_)) return false;
  rec_[P::CJO] = cjo;
  rec_[P::RS] = rs;
  rec_[P::IS] = rated * kRatedCurrentScale;
  rec_[P::BV] = BreakdownFromReverseVoltage(vz, rec_[P::N], rec_[P::IBV]);
  SetRecordText(part_.value_text, vz_text);
  return true;
}

void LedSetRules::Open() {
  const std::string_view value = RecordText(part_.value_text);
  // An empty value text counts as red, and so does a first letter that no colour uses.
  const char letter = value.empty() ? 'R' : value[0];
  int radio = id::kLedRed;
  for (const LedColour& colour : kColours) {
    if (colour.letter == letter) radio = colour.radio;
  }
  // Exactly one radio is checked, even if the dialog showed a different state before.
  for (const LedColour& colour : kColours) c_.SetChecked(colour.radio, colour.radio == radio);
  ShowValue(c_, id::kLedRs, rec_[P::RS], kResistanceStyle);
  ShowValue(c_, id::kLedCjo, rec_[P::CJO], kCapacitanceStyle);
  ShowReverseVoltage(c_, id::kLedVb, rec_);
}

bool LedSetRules::Ok() {
  ParamCheck check(c_, owner_);
  const double rs = check.Take(id::kLedRs, kRuleNotNegative, kAnodeResistance);
  const double cjo = check.Take(id::kLedCjo, kRuleNotNegative, kCapacitance);
  const double vb = check.Check(id::kLedVb, RoundedReverseVoltage(ReadEditValue(c_, id::kLedVb)),
                                kRulePositive, kReverseVoltage);
  if (!check.ok()) return false;

  // Blue, yellow, green in that order; none of them is red.
  const LedColour* colour = &kColours[0];
  // The loop stops at index 1, so red is the fallback when none of the other three radios is
  // checked.
  for (int i = kLedColourCount - 1; i > 0; --i) {
    if (c_.Checked(kColours[i].radio)) {
      colour = &kColours[i];
      break;
    }
  }
  // The letter replaces the whole first character, a double-byte one too.
  const std::string_view old = RecordText(part_.value_text);
  std::size_t first = 0;
  // A lead byte counts as two bytes only when a trail byte follows it. For example, "R5mm" becomes
  // "B5mm" when blue is chosen, and an empty text becomes just the letter.
  if (!old.empty())
    first = platform::IsCp932LeadByte(static_cast<unsigned char>(old[0])) && old.size() > 1 ? 2 : 1;
  const std::string value = colour->letter + std::string(old.substr(first));
  if (!TextFitsRecord(value, owner_)) return false;

  rec_[P::CJO] = cjo;
  rec_[P::RS] = rs;
  SetRecordText(part_.value_text, value);
  rec_[P::N] = colour->n;
  // BV uses the new colour's N, so changing the colour while keeping the same typed voltage stores
  // a different BV.
  rec_[P::BV] = BreakdownFromReverseVoltage(vb, colour->n, rec_[P::IBV]);
  return true;
}

}  // namespace zb
