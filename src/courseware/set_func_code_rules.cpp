/*
 * Copies bits 0-15 of the word to the check boxes and reads them back. CmOk builds a new word, so
 * bits 16-31 of the word given to SetupWindow are not kept.
 */
#include "courseware/set_func_code_rules.h"

#include "courseware/courseware_dialog_ids.h"

namespace zb {

namespace id = set_func_code;

void SetFuncCodeRules::SetupWindow(std::uint32_t word) {
  for (int bit = 0; bit < id::kBitCount; ++bit) {
    controls_.SetChecked(id::kFirstBit + bit, ((word >> bit) & 1u) != 0);
  }
}

std::uint32_t SetFuncCodeRules::CmOk() const {
  std::uint32_t word = 0;
  for (int bit = 0; bit < id::kBitCount; ++bit) {
    if (controls_.Checked(id::kFirstBit + bit)) word |= 1u << bit;
  }
  return word;
}

}  // namespace zb
