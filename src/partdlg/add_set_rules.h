#pragma once
// The rules of the adder dialog: two inputs (type A or B) or three, the
// quantization of the sum and the symbol size. The value text's first token
// is kept.
#include "common/dialog_controls.h"
#include "model/part_record.h"
#include "partdlg/quantizer_fields.h"

namespace zb {

class AddSetRules {
 public:
  AddSetRules(DialogControls& controls, PartRecord& part, const void* owner)
      : c_(controls), part_(part), owner_(owner) {}

  void Open();
  void QuantizerChanged() { ShowLsb(c_, kIds); }
  std::int32_t ChosenVariant() const;
  bool Ok();

  static constexpr QuantizerIds kIds{5556, 5557, 5558, 5559, 5560, 5561, 5562};

 private:
  DialogControls& c_;
  PartRecord& part_;
  const void* owner_;
  Quantizer stored_;
};

}  // namespace zb
