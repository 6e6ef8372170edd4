#pragma once
// The rules of the op-amp constants dialog: open-loop gain (the value text),
// bandwidth, slew rate, output resistance and the saturation voltage, which
// the label also carries after its TAB as the voltage plus 10.
#include "common/dialog_controls.h"
#include "model/part_param_record.h"
#include "model/part_record.h"

namespace zb {

class OpAmpSetRules {
 public:
  OpAmpSetRules(DialogControls& controls, PartRecord& part, OpAmpParamRecord& record,
                const void* owner)
      : c_(controls), part_(part), rec_(record), owner_(owner) {}

  void Open();
  // True when every value passed and the part was written.
  bool Ok();

 private:
  DialogControls& c_;
  PartRecord& part_;
  OpAmpParamRecord& rec_;
  const void* owner_;
};

// The label with the saturation-voltage number after its TAB replaced: kept
// up to the first TAB after its first non-TAB character, then a TAB and
// `number` (CP932 throughout).
std::string OpAmpLabelWithSaturation(std::string_view label, std::string_view number);

}  // namespace zb
