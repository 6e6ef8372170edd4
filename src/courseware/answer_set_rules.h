#pragma once
// The rules of AnswerSetDlg: an answer box's width (5201), question name
// (5202) and place (5203, 5204). OK takes the width from the left edge (the
// height kept), the question name cut to 29 bytes, and moves the box to the
// typed place keeping its size. Width and place are whole sheet units on
// the sheet; a value outside is refused and nothing changes.
#include <string>

#include "common/dialog_controls.h"
#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

struct AnswerBoxSettings {
  IntRect rect;          // sheet units
  std::string question;  // CP932
};

class AnswerSetRules {
 public:
  AnswerSetRules(DialogControls& controls, IntPoint sheet_size, const void* owner)
      : controls_(controls), sheet_(sheet_size), owner_(owner) {}

  void SetupWindow(const AnswerBoxSettings& settings);
  // False, with `settings` untouched, when a typed value was refused.
  bool CmOk(AnswerBoxSettings& settings) const;

 private:
  DialogControls& controls_;
  IntPoint sheet_;
  const void* owner_;
};

}  // namespace zb
