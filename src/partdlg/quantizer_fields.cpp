/*
 * Reads and shows the quantization fields of a value text. QuantizerOf parses the stored tokens,
 * and ShowQuantizer puts them into the controls and derives the LSB. QuantizerText rebuilds "fs
 * bits range negative-range" from the controls. Read supplies the stored values where the entries
 * give none. ShowLsb uses the defaults of Quantizer{} as that fallback.
 */
#include "partdlg/quantizer_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "partdlg/param_edits.h"

namespace zb {

namespace {

constexpr int kPlainStyle = 31;
constexpr int kFsDigits = 10;
constexpr int kLsbDigits = 8;
constexpr int kMaxBits = 100;

bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Bits, range and negative range as the controls give them.
struct Entered {
  int bits;
  double range;
  double negative;
};
Entered Read(const DialogControls& c, const QuantizerIds& ids, const Quantizer& previous) {
  // The bit count is made positive and capped at 100; 0, or text with no number, falls back to the
  // previous count.
  int bits = std::min(std::abs(ReadEditInt(c, ids.bits)), kMaxBits);
  if (bits == 0) bits = std::abs(previous.bits);
  const std::string range_text = ReadEdit(c, ids.range);
  // A range with no digit uses the previous range text, so an empty edit gives the default "1".
  double range = std::fabs(ParseSiValue(HasDigit(range_text) ? range_text : previous.range));
  // The floating check turns the count negative; the unipolar check makes the negative range 0.
  return {c.Checked(ids.floating) ? -bits : bits, range, c.Checked(ids.unipolar) ? 0.0 : range};
}

}  // namespace

Quantizer QuantizerOf(const std::vector<std::string_view>& tokens) {
  Quantizer q;
  if (tokens.size() > 1) q.fs = std::string(tokens[1]);
  if (tokens.size() > 2) q.bits = LeadingInt(tokens[2]);
  if (tokens.size() > 3) q.range = std::string(tokens[3]);
  // Without a fifth token the negative range equals the range, so the input is bipolar.
  q.negative_range = tokens.size() > 4 ? ParseSiValue(tokens[4]) : ParseSiValue(q.range);
  return q;
}

void ShowQuantizer(DialogControls& c, const QuantizerIds& ids, const Quantizer& q) {
  c.SetText(ids.fs, q.fs);
  c.SetText(ids.bits, std::to_string(std::abs(q.bits)));
  // A count of 0 or less shows as floating point.
  c.SetChecked(ids.floating, !(q.bits > 0));
  c.SetChecked(ids.unipolar, q.negative_range == 0.0);
  c.SetText(ids.range, q.range);
  ShowLsb(c, ids);
}

void ShowLsb(DialogControls& c, const QuantizerIds& ids) {
  c.SetText(ids.sign, c.Checked(ids.unipolar) ? "+" : "+,-");
  if (c.Checked(ids.floating)) {
    c.SetText(ids.lsb, "--- ");
    return;
  }
  const Entered e = Read(c, ids, Quantizer{});
  // Example: range 1, bipolar, 16 bits gives (1 + 1) / 65536, about 30.5 µ.
  c.SetText(ids.lsb, FormatSiValue((e.range + e.negative) / std::ldexp(1.0, std::abs(e.bits)),
                                   kPlainStyle, kLsbDigits));
}

std::string QuantizerText(const DialogControls& c, const QuantizerIds& ids,
                          const Quantizer& previous) {
  const Entered e = Read(c, ids, previous);
  // The fs text is parsed and written again with 10 digits, not copied as typed.
  return FormatSiValue(ParseSiValue(ReadEdit(c, ids.fs)), kPlainStyle, kFsDigits) + " " +
         std::to_string(e.bits) + " " + FormatSiValue(e.range, kPlainStyle) + " " +
         FormatSiValue(e.negative, kPlainStyle);
}

}  // namespace zb
