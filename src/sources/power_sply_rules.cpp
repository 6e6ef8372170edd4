/*
 * Loads a DC supply part's stored value text into the dialog, keeps the shown value equal to base
 * plus position times step while the user steps, and writes the text back on OK. Open splits the
 * stored text into the value, position and step, and works out the base by taking position times
 * step off the stored value. EffectiveValue and Ok rebuild the value from the edits only. The
 * output kind is kept in part_.variant, where nonzero means current.
 */
#include "sources/power_sply_rules.h"

#include <cmath>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/record_text.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "sources/source_ids.h"
#include "sources/source_line.h"
#include "sources/source_messages.h"

namespace zb {

namespace id = source_id;

namespace {

// Significant digits passed to FormatSiValue for every value this dialog shows or stores.
constexpr int kDigits = 12;

std::string Format(double value) { return FormatSiValue(value, kKindDcSupply, kDigits); }

}  // namespace

void PowerSplyRules::Open() {
  // A nonzero variant means constant current; Ok writes 1 for current and 0 for voltage, so any
  // other nonzero stored value reads as current here.
  const bool current = part_.variant != 0;
  c_.SetChecked(id::kSupplyCurrent, current);
  c_.SetChecked(id::kSupplyVoltage, !current);
  c_.SetText(id::kSupplyUnit, current ? "A" : "V");

  const std::string value = platform::Cp932ToUtf8(RecordText(part_.value_text));
  const GeneratorValueText split = GeneratorValueText::Split(value);
  c_.SetText(id::kSupplyValue, split.line);
  // An empty position or step is shown as "0", so the parse below gives zero and the base equals
  // the stored value.
  const std::string position = split.position.empty() ? "0" : split.position;
  const std::string step_text = split.step.empty() ? "0" : split.step;
  c_.SetText(id::kSupplyPosition, position);
  c_.SetText(id::kSupplyStep, step_text);

  const double step = ParseSiValue(step_text);
  // Example: stored value 5, position 3 and step 1 give base 5 - 3 x 1 = 2, and EffectiveValue
  // then shows 2 + 3 x 1 = 5 again.
  double base = ParseSiValue(split.line) - LeadingInt(position) * step;
  // What is left of a base of 0 after the subtraction is rounding.
  if (std::fabs(base) < std::fabs(step) * 1e-10) base = 0.0;
  c_.SetText(id::kSupplyBase, Format(base));
}

std::string PowerSplyRules::EffectiveValue() const {
  const double base = ParseSiValue(FieldFromEdit(c_.Text(id::kSupplyBase)));
  const int position = LeadingInt(FieldFromEdit(c_.Text(id::kSupplyPosition)));
  const double step = ParseSiValue(FieldFromEdit(c_.Text(id::kSupplyStep)));
  // Only the integer start of the position edit is used, so a position of "2.7" counts as 2.
  return Format(base + position * step);
}

void PowerSplyRules::ShowEffectiveValue() { c_.SetText(id::kSupplyValue, EffectiveValue()); }

void PowerSplyRules::StepPosition(int delta) {
  const long long position = LeadingInt(FieldFromEdit(c_.Text(id::kSupplyPosition)));
  c_.SetText(id::kSupplyPosition, std::to_string(position + delta));
  ShowEffectiveValue();
}

void PowerSplyRules::ChooseOutput(int radio) {
  const bool current = radio == id::kSupplyCurrent;
  c_.SetChecked(id::kSupplyCurrent, current);
  c_.SetChecked(id::kSupplyVoltage, !current);
  c_.SetText(id::kSupplyUnit, current ? "A" : "V");
}

bool PowerSplyRules::Ok() {
  // The stored layout is the effective value, a TAB, then the position and step joined by a space.
  // It is converted to CP932 before the length test, so the limit counts CP932 bytes.
  const std::string text =
      platform::Utf8ToCp932(EffectiveValue() + "\t" + FieldFromEdit(c_.Text(id::kSupplyPosition)) +
                            " " + FieldFromEdit(c_.Text(id::kSupplyStep)));
  // On refusal the part is left untouched and the dialog stays open.
  if (text.size() > kSourceTextMax) {
    platform::MessageBox(owner_, source_text::kTextTooLong, source_text::kParamCaption);
    return false;
  }
  part_.variant = c_.Checked(id::kSupplyVoltage) ? 0 : 1;
  SetRecordText(part_.value_text, text);
  return true;
}

}  // namespace zb
