// The stroke interpreter, the point transforms, the variant a part is drawn
// in and the pin decorations, on symbols built in the tests.
#include "schematic/symbol_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace zb {
namespace {

using Type = DrawCommand::Type;

void SetText(PartRecord& part, const char* text) {
  part.value_text.fill(0);
  std::strncpy(part.value_text.data(), text, part.value_text.size() - 1);
}

TEST(SymbolDrawingTest, ZoomRoundsHalfUpAndTruncates) {
  EXPECT_EQ(ZoomCoordinate(3, 4, 15), 11);    // (7 * 15 + 5) / 10 = 11
  EXPECT_EQ(ZoomCoordinate(0, 1, 15), 2);     // 20 / 10
  EXPECT_EQ(ZoomCoordinate(0, -7, 15), -10);  // -100 / 10
  EXPECT_EQ(ZoomCoordinate(100, 0, 4), 40);   // 405 / 10
}

TEST(SymbolDrawingTest, InterpretsArcPolylinePolygonAndGlyph) {
  // Arc header with two further points, a polygon of 4, a pivot and its
  // glyph stroke.
  const std::vector<std::int32_t> counts = {8, 0, 4, 1, 2};
  const std::vector<SymbolPoint> pts = {{1, 1}, {1, 1},  {-8, -8}, {8, 8},   {8, 0},
                                        {8, 0}, {10, 0}, {20, 0},  {0, 0},   {4, 0},
                                        {4, 4}, {0, 4},  {30, 30}, {28, 30}, {32, 30}};
  const auto cmds = InterpretStrokes(counts, pts, 100, 50, 10);
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].type, Type::kArc);
  EXPECT_EQ(cmds[0].points, (std::vector<SymbolPoint>{{92, 42}, {108, 58}, {108, 50}, {108, 50}}));
  EXPECT_EQ(cmds[1].type, Type::kPolyline);
  EXPECT_EQ(cmds[1].points, (std::vector<SymbolPoint>{{110, 50}, {120, 50}}));
  EXPECT_EQ(cmds[2].type, Type::kPolygon);
  EXPECT_EQ(cmds[2].points.size(), 4u);
  EXPECT_EQ(cmds[3].type, Type::kGlyphStroke);
  EXPECT_EQ(cmds[3].pivot, (SymbolPoint{130, 80}));

  // Without the (1, 1) markers, or with a first count of 5, no arc.
  const std::vector<SymbolPoint> plain = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  EXPECT_EQ(InterpretStrokes(std::vector<std::int32_t>{6}, plain, 0, 0, 10)[0].type,
            Type::kPolyline);
  const std::vector<SymbolPoint> five = {{1, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  EXPECT_EQ(InterpretStrokes(std::vector<std::int32_t>{5}, five, 0, 0, 10)[0].type,
            Type::kPolyline);
}

TEST(SymbolDrawingTest, CountsBeyondThePointsStopDrawing) {
  const std::vector<SymbolPoint> pts = {{0, 0}, {1, 0}, {2, 0}};
  const auto cmds = InterpretStrokes(std::vector<std::int32_t>{2, 5, 2}, pts, 0, 0, 10);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_TRUE(InterpretStrokes(std::vector<std::int32_t>{0}, pts, 0, 0, 10).empty());
  EXPECT_TRUE(InterpretStrokes(std::vector<std::int32_t>{2}, pts, 0, 0, 10, 2).empty());
}

TEST(SymbolDrawingTest, TurnsAndMirrorsKeepGlyphsUpright) {
  // A line from (10, 0) to (20, 0), then a "+" glyph pivoted at (10, -10).
  const std::vector<std::int32_t> counts = {2, 1, 2};
  const std::vector<SymbolPoint> base = {{10, 0}, {20, 0}, {10, -10}, {8, -10}, {12, -10}};

  auto turned = base;
  RotateSymbol(counts, turned, 1, {0, 0});
  EXPECT_EQ(turned[0], (SymbolPoint{0, -10}));
  EXPECT_EQ(turned[1], (SymbolPoint{0, -20}));
  EXPECT_EQ(turned[2], (SymbolPoint{-10, -10}));  // the pivot moves with the part
  // ... but the glyph's stroke keeps its horizontal shape around it.
  EXPECT_EQ(turned[3], (SymbolPoint{-12, -10}));
  EXPECT_EQ(turned[4], (SymbolPoint{-8, -10}));

  // Turning about another centre: (x, y) -> (cx - cy + y, cx + cy - x).
  auto about = base;
  RotateSymbol(counts, about, 1, {5, 5});
  EXPECT_EQ(about[0], (SymbolPoint{0, 0}));

  auto mirrored = base;
  std::vector<std::int32_t> c2 = {2, 1, 2};
  mirrored[3] = {8, -12};  // a glyph stroke above its pivot stays above it
  EXPECT_EQ(MirrorSymbol(c2, mirrored, 0, {0, 0}), 5);
  EXPECT_EQ(mirrored[1], (SymbolPoint{20, 0}));
  EXPECT_EQ(mirrored[2], (SymbolPoint{10, 10}));
  EXPECT_EQ(mirrored[3], (SymbolPoint{8, 8}));

  // The six points of an arc header are left alone.
  std::vector<SymbolPoint> arc = {{1, 1}, {1, 1}, {-8, -8}, {8, 8},
                                  {8, 0}, {8, 0}, {20, 0},  {30, 0}};
  RotateSymbol(std::vector<std::int32_t>{8}, arc, 1, {0, 0});
  EXPECT_EQ(arc[4], (SymbolPoint{8, 0}));
  EXPECT_EQ(arc[6], (SymbolPoint{0, -20}));
}

TEST(SymbolDrawingTest, OffsetKeepsArcMarkers) {
  const std::vector<SymbolPoint> src = {{1, 1}, {1, 1}, {-8, -8}, {8, 8}};
  std::vector<SymbolPoint> dst(4);
  OffsetSymbolPoints(dst, src, 100, 200);
  EXPECT_EQ(dst, (std::vector<SymbolPoint>{{1, 1}, {1, 1}, {92, 192}, {108, 208}}));
  const std::vector<SymbolPoint> plain = {{1, 1}, {2, 2}};
  OffsetSymbolPoints(dst, plain, 1, 1);
  EXPECT_EQ(dst[0], (SymbolPoint{2, 2}));
}

SymbolRecord Variants(int n) {
  SymbolRecord r;
  r.stroke_counts = {2};
  r.points_per_variant = 2;
  r.variant_count = n;
  r.points.assign(static_cast<std::size_t>(2 * n), SymbolPoint{});
  return r;
}

TEST(SymbolDrawingTest, VariantFollowsThePartState) {
  struct Case {
    const char* what;
    PartKind kind;
    int variant_word;
    const char* value;
    PartDrawState state;
    int symbol_variants;
    int expected;
  };
  const Case cases[] = {
      {"resistor with a step", 31, 0, "10k", {true, 0, -1}, 2, 1},
      {"resistor without", 31, 0, "10k", {false, 0, -1}, 2, 0},
      {"generator with a step", 41, 1, "sin", {true, 0, -1}, 2, 1},
      {"current supply with a step", 40, 1, "1", {true, 0, -1}, 4, 3},
      {"voltage supply", 40, 0, "10", {false, 0, -1}, 4, 0},
      {"wiper 3 of 10 in 11 pictures", 55, 3, "10k 10", {}, 11, 3},
      {"wiper 4 of 10 in 6 pictures", 55, 4, "10k 10", {}, 6, 2},
      {"wiper 5 of 10 in 5 pictures, half up", 55, 5, "10k 10", {}, 5, 3},
      {"wiper without a position count", 55, 4, "10k", {}, 11, 0},
      // The position, not the picture number, is divided: the wiper at the
      // end of a 20-position range shows the last picture.
      {"wiper 20 of 20 in 11 pictures", 55, 20, "10k 20", {}, 11, 10},
      {"switch closed", 45, 1, "0 1", {}, 2, 1},
      {"switch with gang code", 45, 1, "0 1 3", {}, 2, 1},
      {"few positions spread over the pictures", 55, 1, "10k 2", {}, 11, 5},
      {"N MOSFET negative threshold", 51, 0, "6m", {false, -1.0, -1}, 2, 1},
      {"N MOSFET positive threshold", 53, 0, "6m", {false, 1.0, -1}, 2, 0},
      {"P MOSFET positive threshold", 52, 0, "6m", {false, 0.5, -1}, 2, 1},
      {"P MOSFET negative threshold", 54, 0, "6m", {false, -0.5, -1}, 2, 0},
      {"logic form and size", 46, 6, "0", {}, 8, 6},
      {"logic word beyond the symbol", 66, 12, "0", {}, 8, 7},
      {"kind without states", 34, 5, "1", {true, 0, -1}, 3, 0},
      {"forced variant", 31, 0, "10k", {false, 0, 1}, 2, 1},
      {"forced beyond the symbol", 46, 0, "0", {false, 0, 20}, 8, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PartRecord part;
    part.kind = c.kind;
    part.variant = c.variant_word;
    SetText(part, c.value);
    EXPECT_EQ(PartDrawVariant(Variants(c.symbol_variants), part, c.state), c.expected);
  }
}

TEST(SymbolDrawingTest, InversionMaskAndDecorationIndex) {
  PartRecord part;
  part.kind = 48;
  SetText(part, "0");
  EXPECT_EQ(LogicInversionMask(part), 2);  // NOT: the output bubble
  SetText(part, "2");
  EXPECT_EQ(LogicInversionMask(part), 0);  // buffer: none
  part.kind = 46;
  SetText(part, "10");
  EXPECT_EQ(LogicInversionMask(part), 10);

  EXPECT_EQ(PinDecorationIndex({-20, 0}, {-9, 0}, false), 0);
  EXPECT_EQ(PinDecorationIndex({0, 20}, {0, 9}, false), 1);
  EXPECT_EQ(PinDecorationIndex({20, 0}, {9, 0}, true), 6);
  EXPECT_EQ(PinDecorationIndex({0, -20}, {0, -9}, true), 7);
}

// A NOT gate whose two pins get decorations: the output bubble (decoration
// 6) only when the mask says so.
TEST(SymbolDrawingTest, LogicPinsGetTheirDecorations) {
  SymbolStore store;
  SymbolRecord& gate = store.main[48 - 30];
  gate.stroke_counts = {2};
  gate.points_per_variant = 2;
  gate.variant_count = 1;
  gate.points = {{-9, 0}, {9, 0}};
  gate.pins = {{{-20, 0}, {20, 0}}};
  gate.inner = {{{-9, 0}, {9, 0}}};
  for (int d = 0; d < kPinDecorationCount; ++d) {
    SymbolRecord& deco = store.decorations[static_cast<std::size_t>(d)];
    deco.stroke_counts = {2};
    deco.points_per_variant = 2;
    deco.variant_count = 2;
    deco.points = {{0, 0}, {d, 100}, {0, 0}, {d, 200}};  // the second point names it
  }
  PartRecord part;
  part.kind = 48;
  part.x = 500;
  part.y = 500;
  SetText(part, "0");
  SymbolStrokes s = BuildPartStrokes(store, part, {});
  ASSERT_EQ(s.counts, (std::vector<std::int32_t>{2, 2, 2}));
  EXPECT_EQ(s.points[2], (SymbolPoint{-20, 0}));    // at the input terminal
  EXPECT_EQ(s.points[3], (SymbolPoint{-20, 100}));  // decoration 0: plain, left
  EXPECT_EQ(s.points[5], (SymbolPoint{26, 100}));   // decoration 6: bubble, right

  SetText(part, "2");
  part.SetRotation(1);
  s = BuildPartStrokes(store, part, {});
  // Decoration 2 at (20, 0), then turned with the part: (x, y) -> (y, -x).
  EXPECT_EQ(s.points[5], (SymbolPoint{100, -22}));

  const auto ghost = GhostStrokeCounts(store, 48);
  EXPECT_EQ(ghost, (std::vector<std::int32_t>{2, 2, 2}));
}

TEST(SymbolDrawingTest, LedLampIsTheTurnedTriangle) {
  SymbolStore store;
  SymbolRecord& led = store.main[43 - 30];
  led.stroke_counts = {2, 4};
  led.points_per_variant = 6;
  led.variant_count = 1;
  led.points = {{-20, 0}, {-6, 0}, {-6, -6}, {-6, 6}, {6, 0}, {-6, -6}};
  PartRecord part;
  part.kind = 43;
  part.x = 100;
  part.y = 100;
  part.SetRotation(1);
  SymbolPoint tri[3];
  ASSERT_TRUE(LedLampTriangle(store, part, tri));
  EXPECT_EQ(tri[0], (SymbolPoint{94, 106}));
  EXPECT_EQ(tri[1], (SymbolPoint{106, 106}));
  EXPECT_EQ(tri[2], (SymbolPoint{100, 94}));
}

}  // namespace
}  // namespace zb
