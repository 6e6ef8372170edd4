#pragma once
// The two texts beside every placed part, its designator ("R12") and its
// value, and where they go: a layout by kind, quarter turns and variant, the
// overrides of the part's label field, and the placing of the texts in
// device units at a zoom. The painter in ui/ only draws what this decides.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/zoom_geometry.h"
#include "model/part_record.h"

namespace zb {

// How the two texts share their positions:
// - one-line: "designator value" (or the one present) at (x, y1);
// - two-line: designator at (x, y1), value at (x, y2); a single text at the
//   middle of the two lines;
// - separate: as two-line, but a single text stays at (x, y1);
// - pair: designator at p1, value at p2, each with its own alignment.
enum class LabelMode { kNone, kOneLine, kTwoLine, kSeparate, kPair };

// Horizontal alignment at the anchor; texts always sit on their baseline.
enum class LabelAlign { kLeft = 0, kCentre = 1, kRight = 2 };

// One part's layout in sheet units, the part position already added.
struct PartLabelLayout {
  LabelMode mode = LabelMode::kNone;
  LabelAlign align = LabelAlign::kLeft;  // one-line, two-line and separate
  std::int32_t x = 0;
  std::int32_t y1 = 0;
  std::int32_t y2 = 0;
  IntPoint p1;  // pair mode
  IntPoint p2;
  LabelAlign align1 = LabelAlign::kLeft;
  LabelAlign align2 = LabelAlign::kLeft;
  bool ratio_reversed = false;  // a transformer turned over shows a:b as b:a
  bool hide_value = false;      // a multiplier showing its sign only

  friend bool operator==(const PartLabelLayout&, const PartLabelLayout&) = default;
};

// What the layout needs beyond the part record.
struct LabelOptions {
  bool has_step = false;     // the value text carries a one-click step
  bool jis_symbols = false;  // the JIS symbol set is drawn
};

PartLabelLayout PartLabelLayoutFor(const PartRecord& part, const LabelOptions& options);

struct PartLabelTexts {
  std::string designator;  // CP932
  std::string value;       // CP932
};

// The texts a part shows: its designator (a switch in a gang with the gang's
// letter appended) and, from its label field, the model display text without
// its {...} parts or else `default_value`; the display overrides "0..." and
// "1..." of the label field replace either.
PartLabelTexts MakePartLabelTexts(const PartRecord& part, std::string_view default_value);

// The gang of a switch: the third blank-separated token of its value text as
// a decimal number, -1 with fewer than three tokens.
int SwitchGangCode(std::string_view value_text);

// "a:b" shown as "b:a" (the text split at ':' and blanks); a text with fewer
// than two pieces stays as it is.
std::string ReverseRatio(std::string_view value);

// One text to draw: its baseline anchor in device units and its alignment.
struct PlacedLabel {
  std::string text;  // CP932
  IntPoint at;
  LabelAlign align = LabelAlign::kLeft;

  friend bool operator==(const PlacedLabel&, const PlacedLabel&) = default;
};

// The texts of a layout at `zoom` (tenths), each anchor scaled by
// (v x zoom + 5) / 10. Empty texts are not listed.
std::vector<PlacedLabel> PlaceLabelTexts(const PartLabelLayout& layout, const PartLabelTexts& texts,
                                         std::int32_t zoom);

// Layout, texts and placing of one part together. Kinds below 30 and grounds
// show nothing.
std::vector<PlacedLabel> PartLabels(const PartRecord& part, const LabelOptions& options,
                                    std::string_view default_value, std::int32_t zoom);

}  // namespace zb
