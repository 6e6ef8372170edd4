#pragma once
// The rules of the multiplier dialog: one input times a constant (with a
// one-click step of the constant) or two inputs multiplied, the
// quantization of the result and the symbol size.
#include <string>

#include "common/dialog_controls.h"
#include "model/part_record.h"
#include "partdlg/dialog_timer.h"
#include "partdlg/quantizer_fields.h"

namespace zb {

class MultSetRules {
 public:
  MultSetRules(DialogControls& controls, PartRecord& part, DialogTimer& timer, const void* owner)
      : c_(controls), part_(part), timer_(timer), owner_(owner) {}

  void Open();
  // A change of the constant, step or position: timer 10 again (1800 ms),
  // whose expiry repaints the symbol.
  void ConstantChanged();
  void OnTimer() { timer_.Kill(); }
  // The up-down control of the position: +1 or -1.
  void StepPosition(int delta);
  // The bit count, range or one of the check boxes changed.
  void QuantizerChanged() { ShowLsb(c_, kIds); }
  // The variant the radios choose.
  std::int32_t ChosenVariant() const;
  bool Ok();

  static constexpr QuantizerIds kIds{5609, 5610, 5611, 5612, 5613, 5614, 5615};

 private:
  DialogControls& c_;
  PartRecord& part_;
  DialogTimer& timer_;
  const void* owner_;
  Quantizer stored_;
};

}  // namespace zb
