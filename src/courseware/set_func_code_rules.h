#pragma once
// The rules of SetFuncCodeDlg: the sixteen low switches of a circuit's
// FunctionCodeWord as check boxes 5801-5816 (bit 0 first).
#include <cstdint>

#include "common/dialog_controls.h"

namespace zb {

class SetFuncCodeRules {
 public:
  explicit SetFuncCodeRules(DialogControls& controls) : controls_(controls) {}

  // Each box shows its bit of `word`.
  void SetupWindow(std::uint32_t word);
  // OK: the word from the checked boxes; bits 16-31 are 0.
  std::uint32_t CmOk() const;

 private:
  DialogControls& controls_;
};

}  // namespace zb
