#pragma once
// The rules of the DC power supply dialog: constant voltage or current, the
// base value and the one-click step, kept in the part's value text as the
// effective value followed by a TAB, the position and the step.
#include <string>

#include "common/dialog_controls.h"
#include "model/part_record.h"

namespace zb {

class PowerSplyRules {
 public:
  PowerSplyRules(DialogControls& controls, PartRecord& part, const void* owner)
      : c_(controls), part_(part), owner_(owner) {}

  void Open();
  // Base + position x step as the value text shows it.
  std::string EffectiveValue() const;
  // Timer 100 and the up-down control (+1 or -1).
  void ShowEffectiveValue();
  void StepPosition(int delta);
  // 4101 or 4102: only the unit changes until OK.
  void ChooseOutput(int radio);
  // True when the part was written and the dialog closes with 1.
  bool Ok();

 private:
  DialogControls& c_;
  PartRecord& part_;
  const void* owner_;
};

}  // namespace zb
