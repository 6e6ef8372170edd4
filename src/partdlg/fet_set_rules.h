#pragma once
// The rules of the junction-FET and MOS-FET constants dialogs. The user
// gives Idss (JFET) or gm (MOSFET) and the dialogs keep BETA; the
// dispatcher writes the part's value text from the record after OK.
#include "common/dialog_controls.h"
#include "model/part_param_record.h"
#include "model/part_record.h"

namespace zb {

class JfetSetRules {
 public:
  JfetSetRules(DialogControls& controls, PartKind kind, JfetParamRecord& record, const void* owner)
      : c_(controls), kind_(kind), rec_(record), owner_(owner) {}
  void Open();
  bool Ok();

 private:
  DialogControls& c_;
  PartKind kind_;
  JfetParamRecord& rec_;
  const void* owner_;
};

class MosfetSetRules {
 public:
  MosfetSetRules(DialogControls& controls, PartKind kind, MosfetParamRecord& record,
                 const void* owner)
      : c_(controls), kind_(kind), rec_(record), owner_(owner) {}
  void Open();
  bool Ok();

 private:
  DialogControls& c_;
  PartKind kind_;
  MosfetParamRecord& rec_;
  const void* owner_;
};

}  // namespace zb
