#pragma once
// The rules of the logic part dialog: the function (the part's kind among
// the gates and the flip-flop), the symbol size and the form (bits 2 and
// 0-1 of the variant), and the maximum output voltage. OK keeps only the
// negated pins the new form has.
#include <cstdint>
#include <span>
#include <string_view>

#include "common/dialog_controls.h"
#include "model/part_param_record.h"
#include "model/part_record.h"

namespace zb {

// The captions of the four form radios for a kind.
std::string_view LogicFormCaption(PartKind kind, int form);
// The pins of a form as a mask: bit i for pin i.
std::int32_t LogicPinMask(PartKind kind, int form);

class LogicSetRules {
 public:
  LogicSetRules(DialogControls& controls, PartRecord& part, LogicParamRecord& record)
      : c_(controls), part_(part), rec_(record), kind_(part.kind), variant_(part.variant) {}

  void Open();
  // A function radio (5252..5255, 5264): the kind and the form captions.
  void ChooseFunction(int radio);
  // 5257 or 5258.
  void ChooseSize(int radio);
  // 5260..5263.
  void ChooseForm(int radio);
  // Writes the part and its record; nothing is refused.
  void Ok();

  PartKind Kind() const { return kind_; }
  std::int32_t Variant() const { return variant_; }

 private:
  void SetFormCaptions();
  void CheckOnly(std::span<const int> group, int radio);

  DialogControls& c_;
  PartRecord& part_;
  LogicParamRecord& rec_;
  PartKind kind_;
  std::int32_t variant_;
};

}  // namespace zb
