/*
 * Decides where a part's designator and value texts go and what they read. LayoutFor picks a mode
 * and anchors in sheet units from the kind, quarter turn, variant and options. MakePartLabelTexts
 * takes the texts from the part and its label overrides. PartLabels applies the layout's value
 * hiding and ratio reversal, then PlaceLabelTexts scales the anchors to the zoom and drops empty
 * texts.
 */
#include "schematic/part_labels.h"

#include <algorithm>

#include "common/text_scan.h"
#include "model/designator_text.h"
#include "model/record_text.h"
#include "platform/cp932.h"

namespace zb {

namespace {

// Builds the layouts of the three line modes. y2 defaults to 0, which the one-line mode never
// reads.
PartLabelLayout Lines(LabelMode mode, LabelAlign align, std::int32_t x, std::int32_t y1,
                      std::int32_t y2 = 0) {
  PartLabelLayout l;
  l.mode = mode;
  l.align = align;
  l.x = x;
  l.y1 = y1;
  l.y2 = y2;
  return l;
}

PartLabelLayout OneLine(std::int32_t x, std::int32_t y, LabelAlign align = LabelAlign::kCentre) {
  return Lines(LabelMode::kOneLine, align, x, y);
}
PartLabelLayout TwoLine(std::int32_t x, std::int32_t y1, std::int32_t y2,
                        LabelAlign align = LabelAlign::kLeft) {
  return Lines(LabelMode::kTwoLine, align, x, y1, y2);
}
PartLabelLayout Separate(std::int32_t x, std::int32_t y1, std::int32_t y2,
                         LabelAlign align = LabelAlign::kLeft) {
  return Lines(LabelMode::kSeparate, align, x, y1, y2);
}
PartLabelLayout Pair(IntPoint p1, LabelAlign a1, IntPoint p2, LabelAlign a2) {
  PartLabelLayout l;
  l.mode = LabelMode::kPair;
  l.p1 = p1;
  l.p2 = p2;
  l.align1 = a1;
  l.align2 = a2;
  return l;
}

constexpr LabelAlign kLeft = LabelAlign::kLeft;
constexpr LabelAlign kCentre = LabelAlign::kCentre;
constexpr LabelAlign kRight = LabelAlign::kRight;

// The common layout of the boxed blocks (op-amps, filter, most virtual
// parts): texts stacked above the box, or beside it when turned.
PartLabelLayout BlockLayout(int r, std::int32_t x, std::int32_t y) {
  // r is the quarter turn. Separate puts the designator at y1 and the value at y2, so unturned the
  // value sits 10 units above the designator. Turned halfway, both texts are right-aligned to end
  // at x - 3.
  switch (r) {
    case 0:
      return Separate(x + 3, y - 10, y - 20);
    case 1:
      return Separate(x + 13, y, y - 10);
    case 2:
      return Separate(x - 3, y - 10, y - 20, kRight);
    default:
      return Separate(x + 13, y + 10, y + 20);
  }
}

PartLabelLayout LayoutFor(const PartRecord& part, const LabelOptions& options) {
  const std::int32_t x = part.x;
  const std::int32_t y = part.y;
  const std::int32_t v = part.variant;
  const int r = part.Rotation();
  // small is set for variant 4 and up, which the gates and the flip-flop use for tighter offsets.
  // side is true for a quarter or three-quarter turn.
  const bool small = v >= 4;
  const bool side = r == 1 || r == 3;
  switch (part.kind) {
    case kKindGround:
      // A ground's empty layout has mode kNone, so PartLabels shows nothing for it.
      return {};
    case kKindOpAmp:
    case kKindOpAmpSupply:
    case kKindDigitalFilter:
    case kKindSubtractor:
    case kKindDivider:
    case kKindPower:
    case kKindIntegrator:
    case kKindDifferentiator:
      return BlockLayout(r, x, y);
    case kKindNpn:
    case kKindPnp:
    case kKindNJfet:
    case kKindPJfet:
    case kKindNMos:
    case kKindPMos:
      if (r == 0) return TwoLine(x + 14, y, y + 10);
      if (r == 2) return TwoLine(x - 14, y, y + 10, kRight);
      return TwoLine(x + 12, y, y + 10);
    case kKindExOr:
    case kKindAnd:
    case kKindOr: {
      // The exclusive-OR's texts sit 2 units closer in x. Example: an unturned AND of variant 0
      // gets one left-aligned line at (x - 8, y - 16).
      const std::int32_t k = part.kind == kKindExOr ? 6 : 8;
      if (r == 0) return OneLine(x - k, small ? y - 9 : y - 16, kLeft);
      if (r == 2) return OneLine(x + k, small ? y - 9 : y - 16, kRight);
      return TwoLine(small ? x + 9 : x + 16, y, y + 10);
    }
    case kKindNot:
      switch (r) {
        case 0:
          return small ? Separate(x + 3, y - 5, y - 15) : Separate(x + 3, y - 9, y - 19);
        case 1:
          return small ? Separate(x + 4, y - 4, y - 14) : Separate(x + 7, y - 7, y - 17);
        case 2:
          return small ? Separate(x - 3, y - 5, y - 17, kRight)
                       : Separate(x - 4, y - 8, y - 20, kRight);
        default:
          return small ? Separate(x + 4, y + 14, y + 24) : Separate(x + 6, y + 18, y + 28);
      }
    case kKindNMosBackGate:
    case kKindPMosBackGate:
      if (r == 0) return Separate(x + 14, y - 1, y + 11);
      if (r == 2) return Separate(x - 14, y - 1, y + 11, kRight);
      return TwoLine(x + 12, y, y + 10);
    case kKindVariableResistor:
      switch (r) {
        case 0:
          return OneLine(x + 1, y - 5);
        case 1:
          return TwoLine(x - 4, y, y + 10, kRight);
        case 2:
          return OneLine(x + 1, y + 14);
        default:
          return TwoLine(x + 6, y, y + 10);
      }
    case kKindSwitch:
      return side ? TwoLine(x + 6, y, y + 10) : OneLine(x + 1, y + 14);
    case kKindDcSupply:
    case kKindGenerator:
      // With options.has_step, the one-line text sits one unit higher, at y - 10.
      return side ? TwoLine(x + 10, y, y + 10) : OneLine(x + 1, options.has_step ? y - 10 : y - 9);
    case kKindLed:
      // The JIS symbol set has its own anchor for each of the four turns; otherwise the LED
      // follows the sideways/upright pattern.
      if (options.jis_symbols) {
        switch (r) {
          case 0:
            return OneLine(x + 1, y + 16);
          case 1:
            return TwoLine(x + 7, y, y + 10);
          case 2:
            return OneLine(x + 1, y - 6);
          default:
            return TwoLine(x - 24, y, y + 10);
        }
      }
      return side ? TwoLine(x + 7, y, y + 10) : OneLine(x + 1, y - 6);
    case kKindAdder:
      if (v == 0) return BlockLayout(r, x, y);
      // Adders other than variant 0 put the value right at the part position. The designator goes
      // to y - 19 for variants above 3, else to y - 25.
      return Pair({x + 2, v > 3 ? y - 19 : y - 25}, kLeft, {x, y}, kLeft);
    case kKindMultiplier: {
      // With variant bit 1 clear, the block layout is used. With it set, a pair whose anchors
      // depend on the turn and on the variant being above 3; bit 0 clear then hides the value.
      if ((v & 2) == 0) return BlockLayout(r, x, y);
      const bool big = v > 3;
      PartLabelLayout l;
      switch (r) {
        case 0:
          l = Pair({x + 2, big ? y - 16 : y - 19}, kLeft, {x, big ? y - 26 : y - 31}, kCentre);
          break;
        case 1:
          l = Pair({x + 8, big ? y - 6 : y - 9}, kLeft, {x + 6, big ? y - 16 : y - 19}, kLeft);
          break;
        case 2:
          l = Pair({x - 2, big ? y - 16 : y - 19}, kRight, {x, big ? y - 26 : y - 31}, kCentre);
          break;
        default:
          l = Pair({x + 11, big ? y - 4 : y - 1}, kLeft, {x + 8, big ? y + 6 : y + 9}, kLeft);
          break;
      }
      l.hide_value = (v & 1) == 0;
      return l;
    }
    case kKindDelay: {
      // Without variant bit 1 the delay is laid out as the other blocks,
      // second line included, so its value stays beside the part.
      if ((v & 2) == 0) return BlockLayout(r, x, y);
      // Variant bit 0 moves the value from above the part, at (x + 2, y - 12), to near its
      // position, at (x, y + 2).
      const IntPoint value = (v & 1) != 0 ? IntPoint{x, y + 2} : IntPoint{x + 2, y - 12};
      return Pair({side ? x + 2 : x - 3, v > 3 ? y - 26 : y - 29}, kLeft, value, kCentre);
    }
    case kKindFlipFlop:
      // Small flip-flops take the same anchors whether mirrored or not. Larger mirrored ones swap
      // the anchors of the unturned and half-turned cases; the quarter turns move from x + 14 and
      // x + 25 to x + 24 and x + 15.
      if (small) {
        switch (r) {
          case 0:
          case 2:
            return Separate(x + 5, y - 21, y - 31);
          case 1:
            return Separate(x + 14, y - 16, y - 26);
          default:
            return Separate(x + 15, y - 16, y - 26);
        }
      }
      if (part.Mirrored()) {
        switch (r) {
          case 0:
            return Separate(x + 5, y - 21, y - 31);
          case 1:
            return Separate(x + 24, y - 21, y - 31);
          case 2:
            return Separate(x + 5, y - 31, y - 41);
          default:
            return Separate(x + 15, y - 21, y - 31);
        }
      }
      switch (r) {
        case 0:
          return Separate(x + 5, y - 31, y - 41);
        case 1:
          return Separate(x + 14, y - 21, y - 31);
        case 2:
          return Separate(x + 5, y - 21, y - 31);
        default:
          return Separate(x + 25, y - 21, y - 31);
      }
    case kKindTransformer: {
      PartLabelLayout l;
      switch (r) {
        case 0:
          return TwoLine(x + 17, y - 5, y + 5);
        case 1:
          return OneLine(x - 5, y - 17);
        case 2:
          // Turned halfway, the transformer also shows its ratio reversed, "a:b" as "b:a".
          l = TwoLine(x + 17, y + 5, y + 15);
          l.ratio_reversed = true;
          return l;
        default:
          return OneLine(x + 5, y - 17);
      }
    }
    case kKindTransformerPrimaryTap: {
      PartLabelLayout l;
      switch (r) {
        case 0:
          return Separate(x - 5, y - 27, y - 17);
        case 1:
          return Separate(x + 18, y - 5, y + 5);
        case 2:
          l = Separate(x + 5, y - 27, y - 17, kRight);
          l.ratio_reversed = true;
          return l;
        default:
          return Separate(x + 18, y + 5, y + 15);
      }
    }
    case kKindTransformerBothTaps: {
      if (side) return Separate(x + 24, y, y + 10);
      // An upright transformer with both taps centres its texts above the part and reverses the
      // ratio only when turned halfway.
      PartLabelLayout l = Separate(x, y - 30, y - 20, kCentre);
      l.ratio_reversed = r == 2;
      return l;
    }
    default:
      // Every other kind gets two lines beside it when turned sideways. Otherwise it gets one
      // centred line above it, one unit higher with a step.
      if (side) return TwoLine(x + 7, y, y + 10);
      return OneLine(x + 1, options.has_step ? y - 8 : y - 7);
  }
}

}  // namespace

PartLabelLayout PartLabelLayoutFor(const PartRecord& part, const LabelOptions& options) {
  // Kinds below kFirstPartKind get the empty kNone layout, as grounds do.
  if (part.kind < kFirstPartKind) return {};
  return LayoutFor(part, options);
}

// Example: a value text of three tokens whose third is "2" gives 2; two tokens give -1.
int SwitchGangCode(std::string_view value_text) {
  const std::vector<std::string_view> tokens = SplitTokens(value_text, " ");
  return tokens.size() < 3 ? -1 : LeadingInt(tokens[2]);
}

PartLabelTexts MakePartLabelTexts(const PartRecord& part, std::string_view default_value) {
  PartLabelTexts out;
  out.designator = FormatPartLabel(part);
  if (part.kind == kKindSwitch) {
    // Switches of one gang carry the gang's letter: SW1a, SW2a, SW3b ...
    const int gang = SwitchGangCode(RecordText(part.value_text));
    // Only codes 0 to 31 append a letter: code 0 gives 'a' and code 2 gives 'c', so "SW1" becomes
    // "SW1c".
    if (gang >= 0 && gang <= 31) out.designator += static_cast<char>('a' + gang);
  }
  const PartLabelFields fields = SplitPartLabel(RecordText(part.label_text));
  std::string text;
  // An override replaces the designator, gang letter included. An empty override empties it, and
  // PlaceLabelTexts then drops it.
  if (GetDisplayOverride(fields.first, 0, text)) out.designator = text;
  out.value = StripBraces(fields.second);
  if (out.value.empty()) out.value = std::string(default_value);
  // The value override wins over both the model text and default_value.
  if (GetDisplayOverride(fields.first, 1, text)) out.value = text;
  return out;
}

std::string ReverseRatio(std::string_view value) {
  // CP932 trail bytes never take the values of ':' or a blank, so a plain
  // byte split cannot cut a double-byte character.
  std::vector<std::string_view> pieces;
  std::size_t i = 0;
  auto is_split = [](char c) { return c == ':' || c == ' '; };
  // Runs of ':' and blanks separate the pieces, and scanning stops after two. Example: "1:2 CT"
  // yields "1" and "2" and returns "2:1"; the rest is dropped.
  while (i < value.size() && pieces.size() < 2) {
    while (i < value.size() && is_split(value[i])) ++i;
    const std::size_t begin = i;
    while (i < value.size() && !is_split(value[i])) ++i;
    if (i > begin) pieces.push_back(value.substr(begin, i - begin));
  }
  if (pieces.size() < 2) return std::string(value);
  return std::string(pieces[1]) + ":" + std::string(pieces[0]);
}

std::vector<PlacedLabel> PlaceLabelTexts(const PartLabelLayout& layout, const PartLabelTexts& texts,
                                         std::int32_t zoom) {
  std::vector<PlacedLabel> out;
  auto add = [&](const std::string& text, std::int32_t x, std::int32_t y, LabelAlign align) {
    if (!text.empty()) out.push_back({text, {x, y}, align});
  };
  const std::string& d = texts.designator;
  const std::string& v = texts.value;
  // Only the anchors are scaled. By the header's rule, x = 14 at zoom 15 becomes (210 + 5) / 10 =
  // 21.
  const std::int32_t x = ZoomCoord(layout.x, zoom);
  const std::int32_t y1 = ZoomCoord(layout.y1, zoom);
  switch (layout.mode) {
    case LabelMode::kNone:
      break;
    case LabelMode::kOneLine:
      if (!d.empty() && !v.empty()) {
        add(d + " " + v, x, y1, layout.align);
      } else {
        add(d.empty() ? v : d, x, y1, layout.align);
      }
      break;
    case LabelMode::kTwoLine:
    case LabelMode::kSeparate: {
      const std::int32_t y2 = ZoomCoord(layout.y2, zoom);
      if (!d.empty() && !v.empty()) {
        add(d, x, y1, layout.align);
        add(v, x, y2, layout.align);
      } else {
        // A lone text in two-line mode goes midway between the lines: y1 = 0 and y2 = 10 at zoom
        // 10 put it at 5. Separate mode keeps it at y1.
        const std::int32_t y = layout.mode == LabelMode::kSeparate ? y1 : (y1 + y2) / 2;
        add(d.empty() ? v : d, x, y, layout.align);
      }
      break;
    }
    case LabelMode::kPair:
      // Pair mode places each text on its own, so an empty designator leaves the value at its own
      // anchor.
      add(d, ZoomCoord(layout.p1.x, zoom), ZoomCoord(layout.p1.y, zoom), layout.align1);
      add(v, ZoomCoord(layout.p2.x, zoom), ZoomCoord(layout.p2.y, zoom), layout.align2);
      break;
  }
  return out;
}

std::vector<PlacedLabel> PartLabels(const PartRecord& part, const LabelOptions& options,
                                    std::string_view default_value, std::int32_t zoom) {
  const PartLabelLayout layout = PartLabelLayoutFor(part, options);
  if (layout.mode == LabelMode::kNone) return {};
  PartLabelTexts texts = MakePartLabelTexts(part, default_value);
  // Hiding comes before reversing, so a hidden value stays empty.
  if (layout.hide_value) texts.value.clear();
  if (layout.ratio_reversed) texts.value = ReverseRatio(texts.value);
  return PlaceLabelTexts(layout, texts, zoom);
}

}  // namespace zb
