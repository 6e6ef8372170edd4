#pragma once
// The rules of the bipolar transistor constants dialog: hFE (the value
// text), base resistance, the two junction capacitances and the Early
// voltage.
#include "common/dialog_controls.h"
#include "model/part_param_record.h"
#include "model/part_record.h"

namespace zb {

class TrSetRules {
 public:
  TrSetRules(DialogControls& controls, PartRecord& part, TransistorParamRecord& record,
             const void* owner)
      : c_(controls), part_(part), rec_(record), owner_(owner) {}
  void Open();
  bool Ok();

 private:
  DialogControls& c_;
  PartRecord& part_;
  TransistorParamRecord& rec_;
  const void* owner_;
};

}  // namespace zb
