// Probe markers: the shape chosen from the instrument's two words, the
// origin beside the probe, the window at a zoom, the strokes, and what a
// step makes the marker do.
#include "schematic/probe_marker_geometry.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/message_box_recorder.h"

namespace zb {
namespace {

// Bit 0x20 of o picks the diagonal family: d 0 is short, d 1 points down-right, d 2 points
// up-left. Otherwise bit 0 of o picks horizontal or vertical, so o 2 counts as vertical. Flag 0x10
// in d makes a gap bar, and o's own 0x10 does not change the shape.
TEST(ProbeMarkerTest, ShapeFromOrientationAndDirection) {
  struct Case {
    int o;
    int d;
    MarkerShape shape;
  };
  using S = MarkerShape;
  const Case cases[] = {
      {0x20, 0, S::kShortDiagonal},
      {0x21, 1, S::kArrowDownRight},
      {0x20, 2, S::kArrowUpLeft},
      {0x30, 0x11, S::kArrowDownRight},  // the diagonal ignores d's flag
      {1, 0x10, S::kGapBarH},
      {1, 0, S::kBarH},
      {1, 1, S::kArrowRight},
      {1, 2, S::kArrowLeft},
      {0x11, 1, S::kArrowRight},
      {0x11, 0x12, S::kGapBarH},
      {0, 0x12, S::kGapBarV},
      {0, 0, S::kBarV},
      {0, 1, S::kArrowDown},
      {0, 2, S::kArrowUp},
      {2, 1, S::kArrowDown},
      {0x10, 2, S::kArrowUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "o " << c.o << " d " << c.d);
    EXPECT_EQ(MarkerShapeFor(c.o, c.d), c.shape);
  }
}

// From the probe at (100, 200): a diagonal's origin is at +4, +10. A horizontal one is at +1, -6
// and a vertical one at -6, +1. With o's 0x10 flag the origin moves to the probe's corner.
TEST(ProbeMarkerTest, OriginBesideTheProbe) {
  struct Case {
    int o;
    IntPoint origin;
  };
  const Case cases[] = {
      {0x20, {104, 210}}, {0x21, {104, 210}},  // diagonal
      {0x10, {94, 192}},  {0x11, {92, 194}},   // on the probe's corner
      {0, {94, 201}},     {1, {101, 194}},    {2, {94, 201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.o);
    EXPECT_EQ(MarkerOrigin({100, 200}, c.o), c.origin);
  }
}

// Each value is scaled as (v × zoom + 5) / 10 after the scroll is taken off. At zoom 15 with
// scroll (50, 100), 51 gives 77, 94 gives 141, and the 8 by 5 size becomes 12 by 8. An upright
// marker swaps the size to 5 by 8.
TEST(ProbeMarkerTest, WindowAtZoomAndScroll) {
  struct Case {
    int o;
    SheetPoint scroll;
    int zoom;
    IntRect rect;  // left, top, width, height
  };
  const Case cases[] = {
      {1, {0, 0}, 10, {101, 194, 8, 5}},
      {1, {0, 0}, 20, {202, 388, 16, 10}},  // zooming in doubles the window
      {0x11, {50, 100}, 15, {77, 141, 12, 8}},
      {0, {0, 0}, 10, {101, 194, 5, 8}},  // upright
      {0, {0, 0}, 4, {40, 78, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "o " << c.o << " zoom " << c.zoom);
    EXPECT_EQ(MarkerWindowRect({101, 194}, c.scroll, c.o, c.zoom), c.rect);
  }
}

TEST(ProbeMarkerTest, StrokesScaleEachPoint) {
  using St = MarkerStroke;
  const auto arrow = MarkerStrokes(MarkerShape::kArrowRight, {0, 0}, 10);
  // (-1 x 10 + 5) / 10 truncates toward zero to 0.
  EXPECT_EQ(arrow[0], (St{{7, 2}, {0, 2}}));
  EXPECT_EQ(arrow[1], (St{{5, 4}, {7, 2}}));
  EXPECT_EQ(arrow[2], (St{{5, 0}, {7, 2}}));
  // At zoom 20 it becomes (-20 + 5) / 10 = -1.
  const auto big = MarkerStrokes(MarkerShape::kArrowRight, {0, 0}, 20);
  EXPECT_EQ(big[0], (St{{14, 4}, {-1, 4}}));
  // Sheet-relative for printing: the origin is added before scaling.
  const auto printed = MarkerStrokes(MarkerShape::kArrowDownRight, {101, 194}, 10);
  // The origin (101, 194) plus the point (4, 4) is (105, 198), and (105 × 10 + 5) / 10 is 105.
  EXPECT_EQ(printed[0], (St{{105, 198}, {100, 193}}));
  const auto bar = MarkerStrokes(MarkerShape::kBarV, {10, 10}, 15);
  // (10 + 2) × 15 + 5 is 185, giving 18; the bar runs from y 15 to (16 × 15 + 5) / 10 = 24.
  EXPECT_EQ(bar[0], (St{{18, 15}, {18, 24}}));
  EXPECT_EQ(bar[1].from, bar[1].to);  // the unused strokes have no length
}

TEST(ProbeMarkerTest, StepShowsMovesAndRepaints) {
  ProbeMarkerState m;
  std::int32_t shared = 0;
  // A new state starts as a horizontal right arrow, before any update.
  EXPECT_EQ(m.shape(), MarkerShape::kArrowRight);
  EXPECT_EQ(m.orientation(), 1);

  struct Step {
    const char* name;
    bool placed;
    SheetPoint point;
    int o;
    int d;
    bool show;
    bool move;
    bool repaint;
    MarkerShape shape;
    int shared_after;
  };
  using S = MarkerShape;
  // Move is set when the point or orientation changes, and repaint when the marker moves or its
  // shape changes. A change of d alone repaints without moving. Whenever the probe is placed,
  // shared takes o without its 0x10 flag: 1, 1, 2, then 0.
  const Step steps[] = {
      // A parked probe keeps the marker hidden and changes nothing.
      {"parked", false, {0, 0}, 1, 1, false, false, false, S::kArrowRight, 0},
      {"placed", true, {100, 200}, 1, 1, true, true, true, S::kArrowRight, 1},
      {"unchanged", true, {100, 200}, 1, 1, true, false, false, S::kArrowRight, 1},
      {"current reverses", true, {100, 200}, 1, 2, true, false, true, S::kArrowLeft, 1},
      {"probe moved", true, {110, 200}, 1, 2, true, true, true, S::kArrowLeft, 1},
      {"corner flag", true, {110, 200}, 0x11, 2, true, true, true, S::kArrowLeft, 1},
      // An orientation 2 hides the marker although the probe is placed.
      {"axis 2", true, {110, 200}, 2, 2, false, true, true, S::kArrowUp, 2},
      {"upright", true, {110, 200}, 0x10, 0, true, true, true, S::kBarV, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const MarkerUpdate u = m.Update(s.placed, s.point, s.o, s.d, shared);
    EXPECT_EQ(u.show, s.show);
    EXPECT_EQ(u.move, s.move);
    EXPECT_EQ(u.repaint, s.repaint);
    EXPECT_EQ(m.shape(), s.shape);
    EXPECT_EQ(shared, s.shared_after);
  }
  // The last step is (110, 200) with flag 0x10. Its corner offset of -6, -8 gives (104, 192).
  EXPECT_EQ(m.Origin(), (IntPoint{104, 192}));
}

// The words encode the slot they were read from: o is 0x100 plus the slot and d is 0x200 plus the
// slot, so d is always o + 0x100.
struct FakeInstrument : ProbeMarkerInstrument {
  explicit FakeInstrument(Kind k) : kind(k) {}
  Kind MarkerInstrumentKind() const override { return kind; }
  void MarkerWords(int slot, std::int32_t& o, std::int32_t& d) const override {
    o = 0x100 + slot;
    d = 0x200 + slot;
  }
  Kind kind;
};

TEST(ProbeMarkerTest, InfoFromTheProbeSlots) {
  platform::MessageBoxRecorder boxes;
  struct QuietHost : ModelHost {
    const void* OwnerWindow() const override { return nullptr; }
  } host;
  auto model = std::make_unique<CircuitModel>(host);
  // Scope slot 9 is placed on net 5, and slot 3 is marked unused. Tester slots 4 and 5 are tester
  // 2's probes; slot 4 counts as placed even on net -1.
  model->ScopeProbes[9] = {300, 400, 5, {}};
  model->ScopeProbes[3] = {10, 20, kNetProbeUnused, {}};
  model->TesterProbes[4] = {70, 80, -1, {}};
  model->TesterProbes[5] = {90, 80, 2, {}};
  const FakeInstrument scope(ProbeMarkerInstrument::Kind::kScope);
  const FakeInstrument tester(ProbeMarkerInstrument::Kind::kTester);
  struct Case {
    const char* name;
    const ProbeMarkerInstrument* instrument;
    int marker;
    ProbeDragState drag;
    bool ok;
    SheetPoint point;
    int o;
  };
  // Scope marker 9 reads probe slot 9 and word slot 1. Tester marker 20 reads probe slot 4 and
  // word slot 0. Marker 21, the minus probe, is never shown. Drag states {false, 0, 9} and {false,
  // 2, 4} hide their marker while {false, 2, 9} does not. Markers 32 and -1 are out of range.
  const Case cases[] = {
      {"scope slot 9: its channel slot 1", &scope, 9, {}, true, {300, 400}, 0x101},
      {"parked slot", &scope, 3, {}, false, {}, 0},
      {"wrong kind", &tester, 9, {}, false, {}, 0},
      {"no instrument", nullptr, 9, {}, false, {}, 0},
      {"dragged alone", &scope, 9, {false, 0, 9}, false, {}, 0},
      {"another slot dragged", &scope, 9, {false, 2, 9}, true, {300, 400}, 0x101},
      {"tester plus probe", &tester, 20, {}, true, {70, 80}, 0x100},
      {"tester minus probe", &tester, 21, {}, false, {}, 0},
      {"tester slot dragged", &tester, 20, {false, 2, 4}, false, {}, 0},
      {"outside", &scope, 32, {}, false, {}, 0},
      {"negative", &scope, -1, {}, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetPoint p{-1, -1};
    std::int32_t o = 0;
    std::int32_t d = 0;
    EXPECT_EQ(GetProbeMarkerInfo(*model, c.instrument, c.marker, c.drag, p, o, d), c.ok);
    if (c.ok) {
      EXPECT_EQ(p, c.point);
      EXPECT_EQ(o, c.o);
      EXPECT_EQ(d, c.o + 0x100);
    }
  }
  // A selected slot hides only while the set is dragged.
  model->ScopeProbeSelected[9] = 2;
  SheetPoint p;
  std::int32_t o = 0;
  std::int32_t d = 0;
  EXPECT_TRUE(GetProbeMarkerInfo(*model, &scope, 9, {}, p, o, d));
  // Once slot 9 is selected, a drag state whose first field is true hides it.
  EXPECT_FALSE(GetProbeMarkerInfo(*model, &scope, 9, {true, -1, -1}, p, o, d));
}

}  // namespace
}  // namespace zb
