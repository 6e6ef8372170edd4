// Checks every symbol of the two shipped symbol files against what the rest
// of the program hard-wires: pin counts per kind and form (the element
// routines and dialogs), variant counts the drawing rules select from, the
// terminal grid, the hit boxes, and that the mirrored and turned terminal
// points always land on the mirrored and turned drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/message_box_recorder.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_drawing.h"
#include "schematic/symbol_file.h"

namespace zb {
namespace {

bool SizedKind(PartKind k) {
  return k == 39 || k == 46 || k == 47 || k == 48 || k == 56 || k == 58 || k == 63 || k == 66;
}

// Variant counts the drawing rules choose from.
int ExpectedVariants(PartKind k) {
  if (SizedKind(k)) return 8;  // form in bits 0-1, small size in bit 2
  switch (k) {
    case 31:
    case 32:
    case 33:
    case 41:  // plain, with one-click step marks
    case 45:  // open, closed
    case 51:
    case 52:
    case 53:
    case 54:  // enhancement, depletion
      return 2;
    case 40:  // voltage, current, each plain and with step marks
      return 4;
    case 55:  // wiper positions 0..10 of the default "10k 10"
      return 11;
    default:
      return 1;
  }
}

// Terminal counts from the element routines and the logic dialog's forms.
int ExpectedPins(PartKind k, int v) {
  const int form = v & 3;
  switch (k) {
    case 30:
      return 3;
    case 38:
      return 5;
    case 35:
      return 1;
    case 36:
    case 37:
    case 49:
    case 50:
    case 51:
    case 52:
    case 55:
    case 57:
    case 59:
    case 60:
      return 3;
    case 53:
    case 54:
      return 4;
    case 39:
    case 46:
    case 47:
      return std::vector<int>{3, 4, 5, 9}[static_cast<std::size_t>(form)];
    case 48:
      return std::vector<int>{2, 2, 3, 3}[static_cast<std::size_t>(form)];
    case 66:
      return std::vector<int>{6, 7, 6, 7}[static_cast<std::size_t>(form)];
    case 56:
      return form == 3 ? 4 : 3;
    case 58:
      return (v & 1) ? 2 : 3;  // one-input type multiplies by a constant
    case 90:
      return 4;
    case 91:
      return 5;
    case 92:
      return 6;
    default:
      return 2;
  }
}

struct Box {
  int l, t, r, b;
};

// Part hit boxes before rotation, by kind and variant.
Box HitBox(PartKind k, int v) {
  const bool big = v < 4;
  if (k == 30 || k == 38 || k == 44 || (k >= 56 && k <= 63)) {
    return big ? Box{-17, -17, 17, 17} : Box{-12, -12, 12, 12};
  }
  if (k == 39 || k == 46 || k == 47) return big ? Box{-8, -11, 15, 11} : Box{-7, -7, 7, 7};
  if (k == 48) return big ? Box{-8, -7, 13, 10} : Box{-7, -3, 7, 5};
  if (k == 66) return big ? Box{-13, -25, 13, 13} : Box{-15, -15, 15, 15};
  if (k == 35) return {-8, -1, 8, 10};
  if (k == 36 || k == 37 || (k >= 49 && k <= 54)) return {-8, -8, 10, 8};
  if (k == 90) return {-14, -17, 14, 7};
  if (k == 91 || k == 92) return {-14, -14, 14, 14};
  return {-14, -7, 14, 7};
}

void SetText(PartRecord& part, const char* text) {
  part.value_text.fill(0);
  std::strncpy(part.value_text.data(), text, part.value_text.size() - 1);
}

class ShippedSymbolsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    platform::MessageBoxRecorder boxes;
    ASSERT_TRUE(ReadSymbolFile(symbols, ZB_SOURCE_DATA_DIR, GetParam()));
  }
  SymbolStore symbols;
};

TEST_P(ShippedSymbolsTest, EverySymbolIsThere) {
  for (int i = 0; i < kSymbolJunction + kSymbolSpecialCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(symbols.main[static_cast<std::size_t>(i)].Empty());
  }
  EXPECT_EQ(symbols.main[kSymbolJunction].variant_count, 3);  // normal, small, large
  EXPECT_EQ(symbols.main[kSymbolAnalyzerProbe].variant_count, 2);
  // Every decoration has a normal and a small form, and all share the first
  // stroke count, as the placing outline assumes.
  for (const auto& d : symbols.decorations) {
    ASSERT_EQ(d.variant_count, 2);
    EXPECT_EQ(d.stroke_counts.at(0), symbols.decorations[0].stroke_counts.at(0));
  }
  EXPECT_GE(symbols.link_mark.stroke_counts.size(), 2u);
}

TEST_P(ShippedSymbolsTest, VariantsPinsGridLeadsAndHitBoxes) {
  for (PartKind k = 30; k <= 99; ++k) {
    SCOPED_TRACE(k);
    const SymbolRecord& s = *symbols.PartSymbol(k);
    ASSERT_EQ(s.variant_count, ExpectedVariants(k));
    ASSERT_EQ(static_cast<int>(s.pins.size()), s.variant_count);  // every variant has pins
    for (const auto c : s.stroke_counts) EXPECT_LE(c, kMaxStrokePoints);
    for (int v = 0; v < s.variant_count; ++v) {
      SCOPED_TRACE(v);
      const auto& pins = s.pins[static_cast<std::size_t>(v)];
      const auto& inner = s.inner[static_cast<std::size_t>(v)];
      EXPECT_EQ(static_cast<int>(pins.size()), ExpectedPins(k, v));
      // Small logic and signal-block forms sit on the 5-unit grid that wire
      // ends snap to on existing items; everything else on the 10-unit grid.
      const int grid = SizedKind(k) && v >= 4 ? 5 : 10;
      std::set<std::pair<int, int>> distinct;
      Box area = HitBox(k, v);
      for (std::size_t j = 0; j < pins.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(pins[j].x % grid, 0);
        EXPECT_EQ(pins[j].y % grid, 0);
        distinct.insert({pins[j].x, pins[j].y});
        // The lead runs straight from the terminal to where it meets the body.
        EXPECT_TRUE(inner[j] != pins[j]);
        EXPECT_TRUE(inner[j].x == pins[j].x || inner[j].y == pins[j].y);
        area = {std::min(area.l, pins[j].x), std::min(area.t, pins[j].y),
                std::max(area.r, pins[j].x), std::max(area.b, pins[j].y)};
      }
      EXPECT_EQ(distinct.size(), pins.size());
      // The drawing stays within the hit box and the leads to the terminals,
      // with a few units of slack for the body's outline.
      const int slack = 5;
      for (const SymbolPoint& p : s.VariantPoints(v)) {
        if (p == SymbolPoint{1, 1}) continue;  // arc header marker
        EXPECT_TRUE(p.x >= area.l - slack && p.x <= area.r + slack && p.y >= area.t - slack &&
                    p.y <= area.b + slack)
            << p.x << "," << p.y;
      }
      // The hit box centre lies inside the drawing's extent.
      const auto pts = s.VariantPoints(v);
      const Box hb = HitBox(k, v);
      int l = 1 << 20, t = 1 << 20, r = -(1 << 20), b = -(1 << 20);
      for (const auto& p : pts) {
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
      }
      EXPECT_TRUE((hb.l + hb.r) / 2 >= l && (hb.l + hb.r) / 2 <= r && (hb.t + hb.b) / 2 >= t &&
                  (hb.t + hb.b) / 2 <= b);
    }
  }
}

TEST_P(ShippedSymbolsTest, LedLampIsATriangleInsideTheBody) {
  const SymbolRecord& led = *symbols.PartSymbol(43);
  const auto p = led.VariantPoints(0);
  const int area2 = (p[3].x - p[2].x) * (p[4].y - p[2].y) - (p[4].x - p[2].x) * (p[3].y - p[2].y);
  EXPECT_NE(area2, 0);
  const Box hb = HitBox(43, 0);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_TRUE(p[i].x > hb.l && p[i].x < hb.r && p[i].y > hb.t && p[i].y < hb.b);
  }
}

TEST_P(ShippedSymbolsTest, OpAmpPointRangesFlipWithTheirPins) {
  // The drawing flips points 10-21 with mirror bit 2 and 26 on with bit 3;
  // the inputs (terminals 0, 1) must be drawn there, the supplies (3, 4)
  // there, and nothing else.
  const SymbolRecord& s = *symbols.PartSymbol(38);
  const auto pts = s.VariantPoints(0);
  auto in_range = [&](SymbolPoint t, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i <= to && i < pts.size(); ++i) {
      if (pts[i] == t) return true;
    }
    return false;
  };
  const auto& pins = s.pins[0];
  EXPECT_TRUE(in_range(pins[0], 10, 21));
  EXPECT_TRUE(in_range(pins[1], 10, 21));
  EXPECT_FALSE(in_range(pins[2], 10, 21));
  EXPECT_TRUE(in_range(pins[3], 26, pts.size() - 1));
  EXPECT_TRUE(in_range(pins[4], 26, pts.size() - 1));
  // The points outside both ranges are symmetric about y = 0, so the body
  // needs no flip of its own.
  std::multiset<std::pair<int, int>> outside, flipped;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if ((i >= 10 && i <= 21) || i >= 26) continue;
    outside.insert({pts[i].x, pts[i].y});
    flipped.insert({pts[i].x, -pts[i].y});
  }
  EXPECT_EQ(outside, flipped);
}

// Ends of every drawn line after the part drawing's transforms.
std::set<std::pair<int, int>> DrawnPoints(const std::vector<DrawCommand>& cmds) {
  std::set<std::pair<int, int>> out;
  for (const auto& c : cmds) {
    for (const auto& p : c.points) out.insert({p.x, p.y});
  }
  return out;
}

TEST_P(ShippedSymbolsTest, TerminalsLandOnTheDrawingInEveryPose) {
  for (PartKind k = 30; k <= 99; ++k) {
    const SymbolRecord& s = *symbols.PartSymbol(k);
    // Mirror states the editing can give a kind.
    std::vector<int> mirrors(1, 0);
    const std::set<PartKind> mirrorable = {30, 36, 37, 39, 46, 47, 48, 51,
                                           52, 56, 57, 58, 59, 60, 66};
    if (mirrorable.count(k)) mirrors.push_back(PartRecord::kMirrorBit);
    if (k == 38) {
      mirrors.push_back(PartRecord::kMirrorBit);
      mirrors.push_back(PartRecord::kSecondFlipBit);
      mirrors.push_back(PartRecord::kMirrorBit | PartRecord::kSecondFlipBit);
    }
    for (int v = 0; v < s.variant_count; ++v) {
      for (int m : mirrors) {
        for (int rot = 0; rot < 4; ++rot) {
          SCOPED_TRACE(::testing::Message()
                       << "kind " << k << " v" << v << " mirror " << m << " rot " << rot);
          PartRecord part;
          part.kind = k;
          part.variant = v;
          part.x = 1000;
          part.y = 700;
          part.attribute = static_cast<std::uint16_t>(m | rot);
          SetText(part, k == 55 ? "10k 10" : (k == 45 ? "0 1" : "0"));
          PartDrawState state;
          state.forced_variant = v;
          const auto drawn = DrawnPoints(PartDrawCommands(symbols, part, state, 10));
          TerminalList t;
          PartTerminals(symbols, part, t);
          ASSERT_EQ(t.count, static_cast<int>(s.pins[static_cast<std::size_t>(v)].size()));
          for (int j = 0; j < t.count; ++j) {
            const auto& p = t.points[static_cast<std::size_t>(j)];
            EXPECT_TRUE(drawn.count({p.x, p.y})) << "terminal " << j << " at " << p.x << "," << p.y;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSets, ShippedSymbolsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Jis" : "Standard"; });

}  // namespace
}  // namespace zb
