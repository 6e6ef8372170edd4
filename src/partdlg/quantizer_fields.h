#pragma once
// The quantization fields the multiplier and adder dialogs share: the
// sampling frequency, the bit count (stored negative for floating point),
// the input range and the negative range (0 for a unipolar input), kept in
// the value text as "fs bits range negative-range".
#include <string>
#include <string_view>
#include <vector>

#include "common/dialog_controls.h"

namespace zb {

// The controls of one dialog's fields.
struct QuantizerIds {
  int fs, bits, floating, unipolar, sign, range, lsb;
};

// A value text's quantization tokens (the text after its first token).
struct Quantizer {
  std::string fs = "32k";
  int bits = -16;
  std::string range = "1";
  double negative_range = 1.0;
};
// From the tokens after the first; missing ones keep the defaults.
Quantizer QuantizerOf(const std::vector<std::string_view>& tokens);

void ShowQuantizer(DialogControls& c, const QuantizerIds& ids, const Quantizer& q);
// The 1-LSB voltage, or "--- " for floating point; and the sign text.
void ShowLsb(DialogControls& c, const QuantizerIds& ids);
// "fs bits range negative-range" from the controls; `previous` supplies
// what an entry cannot (a bit count of 0, a range without digits).
std::string QuantizerText(const DialogControls& c, const QuantizerIds& ids,
                          const Quantizer& previous);

}  // namespace zb
