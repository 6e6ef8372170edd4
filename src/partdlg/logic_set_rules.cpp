/*
 * Maps the logic dialog's function, size and form radios and its voltage edit onto a part's kind
 * and variant. The variant holds the form in its low two bits and the small-symbol flag as the
 * value 4. The Choose methods change only the copies kind_ and variant_ and the radio checks. Ok
 * writes the copies to the part and keeps only the negated pins the chosen form has. It also sets
 * the threshold from the typed maximum voltage.
 */
#include "partdlg/logic_set_rules.h"

#include <string>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"

namespace zb {

namespace id = partdlg_id;

namespace {

constexpr int kForms = 4;
constexpr std::int32_t kSmallBit = 4;
constexpr int kVoltageStyle = 31;

struct Function {
  int radio;
  PartKind kind;
};
constexpr Function kFunctions[] = {
    {id::kLogicAnd, kKindAnd},           {id::kLogicOr, kKindOr},
    {id::kLogicNot, kKindNot},           {id::kLogicExOr, kKindExOr},
    {id::kLogicFlipFlop, kKindFlipFlop},
};

constexpr int kFunctionRadios[] = {id::kLogicAnd, id::kLogicOr, id::kLogicNot, id::kLogicExOr,
                                   id::kLogicFlipFlop};
constexpr int kSizeRadios[] = {id::kLogicStandard, id::kLogicSmall};
constexpr int kFormRadios[] = {id::kLogicForm0, id::kLogicForm0 + 1, id::kLogicForm0 + 2,
                               id::kLogicForm0 + 3};

constexpr const char* kGateForms[kForms] = {"2入力", "3入力", "4入力", "8入力"};
constexpr const char* kNotForms[kForms] = {"標準", "ﾋｽﾃﾘｼｽ", "3ｽﾃｰﾄ", "ﾋｽﾃﾘｼｽ+3ｽﾃｰﾄ"};
constexpr const char* kFlipFlopForms[kForms] = {"D-Type", "J-K F/F", "D-Latch", "SRT F/F"};

// Stored variants outside 0..7 keep to the radios' range.
int FormOf(std::int32_t variant) { return variant & 3; }
// Any variant of 4 or more counts as small, so 5 is a small symbol with form 1.
bool IsSmall(std::int32_t variant) { return variant >= kSmallBit; }

}  // namespace

std::string_view LogicFormCaption(PartKind kind, int form) {
  if (form < 0 || form >= kForms) return {};
  if (kind == kKindNot) return kNotForms[form];
  if (kind == kKindFlipFlop) return kFlipFlopForms[form];
  return kGateForms[form];
}

std::int32_t LogicPinMask(PartKind kind, int form) {
  // NOT forms 2 and 3 get three pins (mask 7), the others two (mask 3).
  if (kind == kKindNot) return form >= 2 ? 7 : 3;
  // Flip-flop forms 1 and 3 have seven pins (127), forms 0 and 2 six (63).
  if (kind == kKindFlipFlop) return form == 1 || form == 3 ? 127 : 63;
  // Gate forms 0..2 give masks 7, 15 and 31, one more pin per form; form 3 jumps to nine pins,
  // 511.
  return form == 3 ? 511 : (1 << (form + 3)) - 1;
}

void LogicSetRules::SetFormCaptions() {
  for (int form = 0; form < kForms; ++form) {
    c_.SetText(id::kLogicForm0 + form, LogicFormCaption(kind_, form));
  }
}

void LogicSetRules::CheckOnly(std::span<const int> group, int radio) {
  for (const int r : group) c_.SetChecked(r, r == radio);
}

void LogicSetRules::Open() {
  SetFormCaptions();
  // A kind that matches no function leaves function at 0, which equals no radio, so the whole
  // group ends up unchecked.
  int function = 0;
  for (const Function& f : kFunctions) {
    if (f.kind == kind_) function = f.radio;
  }
  CheckOnly(kFunctionRadios, function);
  CheckOnly(kSizeRadios, IsSmall(variant_) ? id::kLogicSmall : id::kLogicStandard);
  CheckOnly(kFormRadios, id::kLogicForm0 + FormOf(variant_));
  c_.SetText(id::kLogicVoltage, FormatSiValue(rec_[LogicParam::VMAX], kVoltageStyle));
}

void LogicSetRules::ChooseFunction(int radio) {
  for (const Function& f : kFunctions) {
    if (f.radio == radio) kind_ = f.kind;
  }
  CheckOnly(kFunctionRadios, radio);
  SetFormCaptions();
}

void LogicSetRules::ChooseSize(int radio) {
  // The size bit is replaced and the form kept: variant 6 (small, form 2) becomes 2 when the
  // standard radio is chosen.
  variant_ = FormOf(variant_) + (radio == id::kLogicSmall ? kSmallBit : 0);
  CheckOnly(kSizeRadios, radio);
}

void LogicSetRules::ChooseForm(int radio) {
  const int form = radio - id::kLogicForm0;
  // A radio outside the four form radios changes nothing.
  if (form < 0 || form >= kForms) return;
  variant_ = (IsSmall(variant_) ? kSmallBit : 0) + form;
  CheckOnly(kFormRadios, radio);
}

void LogicSetRules::Ok() {
  part_.kind = kind_;
  part_.variant = variant_;
  // Negated pins the new form lacks are dropped.
  const std::int32_t mask = LogicPinMask(kind_, FormOf(variant_));
  // The number at the start of the value text is masked to the new form's pins and written back as
  // decimal: 12 with gate form 0 (mask 7) becomes "4".
  SetRecordText(part_.value_text, std::to_string(LeadingInt(RecordText(part_.value_text)) & mask));
  const double vmax = ReadEditValue(c_, id::kLogicVoltage);
  rec_[LogicParam::VMAX] = vmax;
  // The threshold is always half the maximum, so 5 V gives 2.5 V.
  rec_[LogicParam::VTH] = vmax / 2.0;
}

}  // namespace zb
