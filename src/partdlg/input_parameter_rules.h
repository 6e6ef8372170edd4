#pragma once
// The rules of the one-value prompt: the text up to the first TAB is
// edited, the rest from the TAB on is kept and put back behind it.
#include <array>
#include <string>
#include <string_view>

#include "common/dialog_controls.h"
#include "model/limits.h"

namespace zb {

class InputParameterRules {
 public:
  // `value_text` is the 80-byte CP932 text edited in place on OK.
  InputParameterRules(DialogControls& controls, std::string_view prompt,
                      std::array<char, kRecordTextSize>& value_text, const void* owner);

  void Open();
  // True when the text was written.
  bool Ok();

 private:
  DialogControls& c_;
  std::string prompt_;
  std::array<char, kRecordTextSize>& text_;
  std::string edited_;  // up to the first TAB
  std::string kept_;    // from the first TAB on
  const void* owner_;
};

}  // namespace zb
