/*
 * Keeps a text box's two colours in one set of three edits: the colour not shown waits as strings
 * in saved_, and showing_back_ tells which is where. The radio handlers swap edits and saved
 * texts; CmOk reads both wherever they sit, masks each to a byte and writes three numbers, or six
 * when the background differs from the schematic's.
 */
#include "schematic/text_set_rules.h"

#include <vector>

#include "common/text_scan.h"
#include "schematic/schematic_dialog_ids.h"

namespace zb {

namespace {

namespace id = text_set;

constexpr int kColourEdits[3] = {id::kRed, id::kGreen, id::kBlue};

// k = 0 is the low byte; 0x00336699 gives 0x99, 0x66, 0x33 for k = 0, 1, 2.
int Component(ColorRef colour, int k) { return static_cast<int>((colour >> (8 * k)) & 0xFF); }

// A typed number: what stands at the start of its first 9 characters, 0
// when that is no number.
int NumberOf(std::string_view text) { return LeadingInt(text.substr(0, id::kColourRead)); }

}  // namespace

void TextSetRules::SetupWindow(const IntRect& rect, std::string_view colour_text) {
  showing_back_ = false;
  controls_.SetChecked(id::kTextColour, true);
  controls_.SetChecked(id::kBackColour, false);
  // A text without colours has the schematic's background: what the other
  // colour shows until the text says otherwise.
  for (int k = 0; k < 3; ++k)
    saved_[static_cast<std::size_t>(k)] = std::to_string(Component(background_, k));
  // An empty text writes only the edits, so saved_ keeps the background seeded above.
  FillColours(colour_text);
  controls_.SetText(id::kLeft, std::to_string(rect.left));
  controls_.SetText(id::kTop, std::to_string(rect.top));
}

void TextSetRules::ShowTextColour() {
  if (!showing_back_) return;
  SwapColours();
  showing_back_ = false;
}

void TextSetRules::ShowBackColour() {
  if (showing_back_) return;
  SwapColours();
  showing_back_ = true;
}

void TextSetRules::Standard() { FillColours(""); }

ColorRef TextSetRules::ShownColour() const {
  ColorRef colour = 0;
  for (int k = 0; k < 3; ++k) {
    // Each leading number is masked to 0..255, so 300 becomes 44 and -1 becomes 255.
    colour |= static_cast<ColorRef>(NumberOf(controls_.Text(kColourEdits[k])) & 0xFF) << (8 * k);
  }
  return colour;
}

void TextSetRules::SetShownColour(ColorRef colour) {
  for (int k = 0; k < 3; ++k)
    controls_.SetText(kColourEdits[k], std::to_string(Component(colour, k)));
}

TextSetRules::Accepted TextSetRules::CmOk(const IntRect& rect) const {
  Accepted out;
  const int x = NumberOf(controls_.Text(id::kLeft));
  const int y = NumberOf(controls_.Text(id::kTop));
  out.rect = {x, y, x + rect.Width(), y + rect.Height()};
  const std::array<int, 3> text = Colour(false);
  const std::array<int, 3> back = Colour(true);
  for (int k = 0; k < 3; ++k) out.colour_text += std::to_string(text[k]) + ",";
  // Packed in ColorRef byte order so it compares with background_, which the constructor masked to
  // 24 bits.
  const ColorRef b = static_cast<ColorRef>(back[0] | (back[1] << 8) | (back[2] << 16));
  if (b != background_) {
    for (int k = 0; k < 3; ++k) out.colour_text += std::to_string(back[k]) + ",";
  }
  // Drops the trailing comma; at least three numbers were always written, so the text is never
  // empty here.
  out.colour_text.pop_back();
  return out;
}

void TextSetRules::FillColours(std::string_view colour_text) {
  if (colour_text.empty()) {
    for (int k = 0; k < 3; ++k) {
      controls_.SetText(kColourEdits[k],
                        showing_back_ ? std::to_string(Component(background_, k)) : "0");
    }
    return;
  }
  const std::vector<std::string_view> numbers = SplitTokens(colour_text, ",");
  // Numbers the text lacks are taken from the schematic's background, one
  // component after the other.
  int missing = 0;
  auto number = [&](std::size_t i) {
    if (i < numbers.size()) return std::to_string(LeadingInt(numbers[i]));
    // Example: text "255,0,0" puts 255, 0, 0 in the text colour and the schematic background's
    // components 0, 1, 2 in the background group.
    return std::to_string(Component(background_, missing++ % 3));
  };
  for (std::size_t group = 0; group < 2; ++group) {
    // The text colour goes where the text colour is kept.
    const bool to_edits = (group == 0) != showing_back_;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string value = number(3 * group + k);
      if (to_edits) {
        controls_.SetText(kColourEdits[k], value);
      } else {
        saved_[k] = value;
      }
    }
  }
}

void TextSetRules::SwapColours() {
  for (int k = 0; k < 3; ++k) {
    std::string shown = controls_.Text(kColourEdits[k]);
    controls_.SetText(kColourEdits[k], saved_[static_cast<std::size_t>(k)]);
    saved_[static_cast<std::size_t>(k)] = std::move(shown);
  }
}

std::array<int, 3> TextSetRules::Colour(bool back) const {
  std::array<int, 3> out{};
  for (int k = 0; k < 3; ++k) {
    // A colour comes from the edits when it is the one shown, otherwise from saved_.
    const std::string text = back == showing_back_ ? controls_.Text(kColourEdits[k])
                                                   : saved_[static_cast<std::size_t>(k)];
    out[static_cast<std::size_t>(k)] = NumberOf(text) & 0xFF;
  }
  return out;
}

}  // namespace zb
