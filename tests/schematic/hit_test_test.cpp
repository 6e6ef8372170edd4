// Hit testing of junctions, wires, parts and texts, the order of
// HitTestAll, the near-part and through-wire searches, and snapping a point
// onto the item under it.
#include "schematic/hit_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/message_box_recorder.h"
#include "schematic/part_terminals.h"
#include "schematic/point_lookup.h"
#include "schematic/symbol_file.h"

namespace zb {
namespace {

// Builds a record centred at (x, y) with its variant, and sets its turn through SetRotation. In
// the cases below one turn maps a box (l, t, r, b) to (-b, -r, -t, -l).
PartRecord Part(PartKind kind, int x, int y, int rotation = 0, int variant = 0) {
  PartRecord p;
  p.kind = kind;
  p.x = x;
  p.y = y;
  p.variant = variant;
  p.SetRotation(rotation);
  return p;
}

// expected is the index of the item hit, or -1 for none.
struct PointCase {
  const char* name;
  int x;
  int y;
  int expected;
};

// A junction catches points up to 4 units from its centre on each axis, edges included, and misses
// at 5. The returned box is that square: for (300, 300) it is (296, 296, 304, 304).
TEST(HitTestTest, JunctionSquareIncludesItsEdges) {
  const std::vector<JunctionRecord> junctions = {{100, 100}, {300, 300}};
  const PointCase cases[] = {
      {"centre", 100, 100, 0},   {"4 left and up", 96, 96, 0}, {"4 right and down", 104, 104, 0},
      {"5 right", 105, 100, -1}, {"5 up", 100, 95, -1},        {"second", 303, 297, 1},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JunctionAt(junctions, c.x, c.y), c.expected);
  }
  IntRect box;
  ASSERT_EQ(JunctionAt(junctions, 299, 301, &box), 1);
  EXPECT_EQ(box, (IntRect{296, 296, 304, 304}));
}

// Across the wire a hit reaches 4 units to one side and 4 to the other, with 5 missing on both.
// Along the wire a point before the first end still hits, the second end hits, and one unit past
// it misses.
TEST(HitTestTest, WireBoxesAreWidenedAndHalfOpen) {
  const std::vector<WireRecord> wires = {
      {100, 200, 300, 200, 1, 0},  // horizontal
      {500, 100, 500, 300, 2, 0},  // vertical
  };
  const PointCase cases[] = {
      {"horizontal: left of the first end", 99, 204, 0},
      {"horizontal: one past the second end", 301, 200, -1},
      {"horizontal: on the second end", 300, 200, 0},
      {"horizontal: 5 below", 100, 205, -1},
      {"horizontal: 4 above", 200, 196, 0},
      {"horizontal: 5 above", 200, 195, -1},
      {"vertical: above the first end", 504, 99, 1},
      {"vertical: 5 right", 505, 200, -1},
      {"vertical: 4 left", 496, 200, 1},
      {"vertical: past the end", 500, 301, -1},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WireHitAt(wires, c.x, c.y), c.expected);
  }
}

// The unturned resistor box is (-14, -7, 14, 7), edges included: 514 hits and 515 misses. One turn
// makes it tall instead of wide.
TEST(HitTestTest, PartBoxesTurnWithThePart) {
  struct Case {
    const char* name;
    PartRecord part;
    int x;
    int y;
    bool hit;
  };
  const Case cases[] = {
      {"resistor top left corner", Part(31, 500, 500), 486, 493, true},
      {"resistor bottom right corner", Part(31, 500, 500), 514, 507, true},
      {"resistor past the right edge", Part(31, 500, 500), 515, 500, false},
      {"resistor below", Part(31, 500, 500), 500, 508, false},
      {"turned resistor is tall", Part(31, 500, 500, 1), 493, 486, true},
      {"turned resistor is narrow", Part(31, 500, 500, 1), 486, 493, false},
      {"small gate box", Part(46, 0, 0, 0, 4), 7, 7, true},
      {"small gate box edge", Part(46, 0, 0, 0, 4), 8, 0, false},
      {"large gate box", Part(46, 0, 0, 0, 3), 15, 11, true},
      {"large gate box left", Part(46, 0, 0, 0, 3), -9, 0, false},
      // (-8, -11, 15, 11) turned once is (-11, -15, 11, 8).
      {"gate turned once", Part(46, 100, 100, 1), 100, 85, true},
      {"gate turned once, right", Part(46, 100, 100, 1), 111, 100, true},
      {"gate turned once, below", Part(46, 100, 100, 1), 100, 109, false},
      // (-8, -1, 8, 10) turned twice is (-8, -10, 8, 1).
      {"ground turned over", Part(35, 0, 0, 2), 0, -10, true},
      {"ground turned over, below", Part(35, 0, 0, 2), 0, 2, false},
      {"flip-flop", Part(66, 0, 0), -13, -25, true},
      {"small flip-flop", Part(66, 0, 0, 0, 4), -13, -25, false},
      {"transformer", Part(90, 0, 0), 14, -17, true},
      {"transformer bottom", Part(90, 0, 0), 0, 8, false},
  };
  // Each case puts its part alone in the list, so a hit is index 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PartRecord> parts = {c.part};
    EXPECT_EQ(PartAt(parts, c.x, c.y), c.hit ? 0 : -1);
  }
  // The box returned is in sheet coordinates: the turned resistor's (-7, -14, 7, 14) moved to
  // (500, 500).
  const std::vector<PartRecord> parts = {Part(31, 500, 500, 1)};
  IntRect box;
  ASSERT_EQ(PartAt(parts, 500, 500, &box), 0);
  EXPECT_EQ(box, (IntRect{493, 486, 507, 514}));
}

// Boxes are relative to the part's centre before any turn. They depend on the variant as well as
// the kind, for example 66 with variant 0 against variant 5.
TEST(HitTestTest, PartHitBoxesByKindAndVariant) {
  struct Case {
    PartKind kind;
    int variant;
    IntRect box;
  };
  const Case cases[] = {
      {30, 0, {-17, -17, 17, 17}}, {63, 4, {-12, -12, 12, 12}}, {56, 3, {-17, -17, 17, 17}},
      {39, 0, {-8, -11, 15, 11}},  {47, 7, {-7, -7, 7, 7}},     {48, 0, {-8, -7, 13, 10}},
      {48, 4, {-7, -3, 7, 5}},     {66, 0, {-13, -25, 13, 13}}, {66, 5, {-15, -15, 15, 15}},
      {35, 9, {-8, -1, 8, 10}},    {54, 4, {-8, -8, 10, 8}},    {90, 4, {-14, -17, 14, 7}},
      {92, 0, {-14, -14, 14, 14}}, {43, 1, {-14, -7, 14, 7}},   {64, 0, {-14, -7, 14, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << c.variant);
    EXPECT_EQ(PartHitBox(c.kind, c.variant), c.box);
  }
}

// The resistor at (500, 500) spans x 486..514. The wires end on its box edges, and the junction
// sits on the far end of wire 1. Scene copies the vectors, so a test can change them between
// calls.
class SceneTest : public testing::Test {
 protected:
  HitScene Scene() {
    HitScene s;
    s.parts = parts;
    s.wires = wires;
    s.junctions = junctions;
    s.objects = objects;
    return s;
  }

  std::vector<PartRecord> parts = {Part(31, 500, 500)};
  std::vector<WireRecord> wires = {{400, 500, 486, 500, 1, 0}, {514, 500, 600, 500, 2, 0}};
  std::vector<JunctionRecord> junctions = {{600, 500}};
  std::vector<SheetObjectHit> objects;
};

// Priority is text, then junction, then wire, then part. (486, 500) is both a wire end and the
// part's edge and gives the wire, while (512, 506) is in the part but outside the text box
// (495..505). With no hit, the index is -1 and kind keeps the value the caller set.
TEST_F(SceneTest, HitTestAllOrderTextJunctionWirePart) {
  // A text box over the resistor, an older answer box beside it.
  objects = {{{495, 495, 505, 505}, kKindTextBox, true},
             {{590, 490, 640, 510}, kKindAnswerBox, true}};
  struct Case {
    const char* name;
    int x;
    int y;
    int index;
    int kind;
  };
  const Case cases[] = {
      {"text box over the part", 500, 500, 0, kHitText},
      {"answer box over the junction", 600, 500, 1, kHitText},
      {"wire end inside the part box", 486, 500, 0, kHitWire},
      {"part outside the text box", 512, 506, 0, kHitPart},
      {"nothing", 700, 700, -1, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int kind = -7;
    EXPECT_EQ(HitTestAll(Scene(), c.x, c.y, kind), c.index);
    EXPECT_EQ(kind, c.kind);
  }
  objects.clear();
  int kind = 0;
  // (603, 497) lies within 4 of the junction and inside wire 1's box.
  EXPECT_EQ(HitTestAll(Scene(), 603, 497, kind), 0);
  EXPECT_EQ(kind, kHitJunction);  // before the wire that ends in it
}

TEST_F(SceneTest, TextTestOrderAndVisibility) {
  objects = {
      {{0, 0, 100, 100}, kKindTextBox, true},     // 0
      {{50, 50, 150, 150}, kKindTextBox, true},   // 1, newer
      {{60, 60, 70, 70}, kKindAnswerBox, true},   // 2
      {{200, 0, 300, 100}, kKindTextBox, false},  // 3, hidden
      {{0, 200, 100, 300}, kKindPicture, true},   // 4
  };
  HitScene s = Scene();
  IntRect box;
  EXPECT_EQ(TextAt(s, 80, 80, &box), 1);  // the newest text box on top
  EXPECT_EQ(box, (IntRect{50, 50, 150, 150}));
  EXPECT_EQ(TextAt(s, 65, 65), 2);  // answer boxes first
  EXPECT_EQ(TextAt(s, 10, 10), 0);
  EXPECT_EQ(TextAt(s, 100, 10), -1);  // right edge excluded
  EXPECT_EQ(TextAt(s, 250, 50), -1);  // hidden
  EXPECT_EQ(TextAt(s, 50, 250), -1);  // pictures are no texts

  // The selection set is searched first to last, hidden or not.
  s.selection = true;
  EXPECT_EQ(TextAt(s, 80, 80), 0);
  EXPECT_EQ(TextAt(s, 250, 50), 3);

  // The mouse over a sheet object's own window: in the circuit the text box
  // itself wherever the point is, nothing for other kinds; in the selection
  // the first frame under the point, of any kind.
  s.selection = false;
  s.mouse_on_object = true;
  // Object 3 is the hidden text box, yet it is found with the point far outside it.
  s.mouse_object = 3;
  EXPECT_EQ(TextAt(s, 900, 900), 3);
  s.mouse_object = 4;
  EXPECT_EQ(TextAt(s, 50, 250), -1);
  // With no object window under the mouse, nothing is found even over text box 0.
  s.mouse_object = -1;
  EXPECT_EQ(TextAt(s, 10, 10), -1);
  s.selection = true;
  EXPECT_EQ(TextAt(s, 50, 250), 4);
  EXPECT_EQ(TextAt(s, 900, 900), -1);
}

TEST_F(SceneTest, WhatSelectsOneKind) {
  // Only the asked kind counts: (600, 500) is junction 0 and also the end of wire 1. Kind value 9
  // finds nothing.
  EXPECT_EQ(HitTest(Scene(), 600, 500, kHitJunction), 0);
  EXPECT_EQ(HitTest(Scene(), 600, 500, kHitWire), 1);
  EXPECT_EQ(HitTest(Scene(), 600, 500, kHitPart), -1);
  EXPECT_EQ(HitTest(Scene(), 500, 500, kHitPart), 0);
  EXPECT_EQ(HitTest(Scene(), 500, 500, 9), -1);
}

TEST(HitTestTest, SelectionSceneUsesTheCopies) {
  platform::MessageBoxRecorder boxes;
  struct QuietHost : ModelHost {
    const void* OwnerWindow() const override { return nullptr; }
  } host;
  auto model = std::make_unique<CircuitModel>(host);
  model->Parts[0] = Part(31, 100, 100);
  model->PartCount = 1;
  model->PartCopy[0] = Part(32, 300, 300);
  model->SelectedPartCount = 1;
  model->JunctionCopy[0] = {50, 50};
  // kind goes in as kHitInSelection and comes back as kHitPart. The selection scene sees PartCopy
  // and JunctionCopy, the circuit scene only Parts. With the second argument 0, the junction copy
  // at (50, 50) is not found.
  int kind = kHitInSelection;
  EXPECT_EQ(HitTestAll(SelectionHitScene(*model, 1), 300, 300, kind), 0);
  EXPECT_EQ(kind, kHitPart);
  EXPECT_EQ(HitTest(SelectionHitScene(*model, 1), 50, 50, kHitJunction), 0);
  EXPECT_EQ(HitTest(SelectionHitScene(*model, 0), 50, 50, kHitJunction), -1);
  EXPECT_EQ(HitTest(CircuitHitScene(*model), 300, 300, kHitPart), -1);
  EXPECT_EQ(HitTest(CircuitHitScene(*model), 100, 100, kHitPart), 0);
}

// From the point, the search covers parts from 100 to the left inclusive up to less than 100 to
// the right. A resistor at 1010 is found from 910 but not from 1110. With the fourth argument true
// the resistor is skipped and the part at 1090 is found.
TEST(HitTestTest, PartNearAndLogicOnly) {
  const std::vector<PartRecord> parts = {Part(31, 1010, 1000), Part(66, 1090, 1000),
                                         Part(46, 900, 900)};
  EXPECT_EQ(PartNear(parts, 1000, 1000, false, 0), 0);
  EXPECT_EQ(PartNear(parts, 1000, 1000, true, 0), 1);   // the resistor is ignored
  EXPECT_EQ(PartNear(parts, 1000, 1000, true, 2), -1);  // X + 100 is outside
  EXPECT_EQ(PartNear(parts, 800, 800, false, 0), 2);    // X - 100 is inside
  EXPECT_EQ(PartNear(parts, 1000, 1000, true, 3), -1);
  EXPECT_EQ(PartNear({parts.data(), 1}, 1110, 1000, false, 0), -1);
  EXPECT_EQ(PartNear({parts.data(), 1}, 910, 1000, false, 0), 0);
}

// With the last argument true a wire end counts, so (100, 200) is wire 0. With false only
// interiors count, which leaves the vertical wire 1. With the third argument 1, wire 0 is never
// returned. Unlike WireHitAt there is no widening, so (200, 201) misses.
TEST(HitTestTest, WireAtWithAndWithoutEnds) {
  const std::vector<WireRecord> wires = {{100, 200, 300, 200, 1, 0}, {100, 0, 100, 400, 2, 0}};
  EXPECT_EQ(WireAt(wires, {100, 200}, 0, true), 0);
  EXPECT_EQ(WireAt(wires, {100, 200}, 0, false), 1);  // inside the vertical one only
  EXPECT_EQ(WireAt(wires, {300, 200}, 0, false), -1);
  EXPECT_EQ(WireAt(wires, {200, 200}, 1, true), -1);
  EXPECT_EQ(WireAt(wires, {100, 400}, 1, true), 1);
  EXPECT_EQ(WireAt(wires, {200, 201}, 0, true), -1);
}

class SnapTest : public testing::Test {
 protected:
  // The symbol file is read once for the whole suite, with a MessageBoxRecorder alive during the
  // read. SymbolPartGeometry takes the terminal points from the store it is given.
  static void SetUpTestSuite() {
    platform::MessageBoxRecorder boxes;
    symbols_ = new SymbolStore;
    ASSERT_TRUE(ReadSymbolFile(*symbols_, ZB_SOURCE_DATA_DIR, false));
  }
  static void TearDownTestSuite() {
    delete symbols_;
    symbols_ = nullptr;
  }
  static SymbolStore* symbols_;
};
SymbolStore* SnapTest::symbols_ = nullptr;

TEST_F(SnapTest, SnapsOntoWirePartTerminalOrMouse) {
  SymbolPartGeometry geometry(*symbols_);
  // Resistor terminals at (480, 500) and (520, 500).
  const std::vector<PartRecord> parts = {Part(31, 500, 500)};
  const std::vector<WireRecord> wires = {{600, 300, 800, 300, 1, 0}, {900, 100, 900, 400, 2, 0}};
  SnapContext ctx;
  ctx.placing_step = 1;
  ctx.snapped_mouse = {1230, 1240};
  // A point on a wire drops onto its line, and is held at the wire's end when it lies past it. A
  // point inside a part box goes to the centre, and a point within 4 of a terminal goes to the
  // terminal, while 5 away stays put. Over nothing the result is ctx.snapped_mouse at any step.
  // Points off the sheet are held at 10170 and 7070, or at 0 on the left.
  struct Case {
    const char* name;
    SheetPoint in;
    int step;
    SheetPoint out;
  };
  const Case cases[] = {
      {"on a horizontal wire", {650, 303}, 1, {650, 300}},
      {"past its first end", {599, 297}, 1, {600, 300}},
      {"on a vertical wire", {896, 250}, 1, {900, 250}},
      {"near the vertical wire's start", {902, 99}, 1, {900, 100}},
      {"inside the part box", {510, 505}, 1, {500, 500}},
      {"3 beside a terminal", {523, 502}, 1, {520, 500}},
      {"4 beside a terminal", {476, 504}, 1, {480, 500}},
      {"5 beside a terminal", {525, 500}, 1, {525, 500}},
      {"nothing, grid step 10", {2000, 2000}, 10, {1230, 1240}},
      {"nothing, grid step 5", {2000, 2000}, 5, {1230, 1240}},
      {"off the right of the sheet", {10190, 20}, 1, {10170, 20}},
      {"off the bottom, negative x", {-5, 7090}, 1, {0, 7070}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.placing_step = c.step;
    EXPECT_EQ(SnapToItem(parts, wires, &geometry, c.in, ctx), c.out);
  }
}

TEST_F(SnapTest, IsOnConnection) {
  SymbolPartGeometry geometry(*symbols_);
  const std::vector<PartRecord> parts = {Part(31, 500, 500), Part(31, 500, 500, 1)};
  const std::vector<WireRecord> wires = {{100, 100, 200, 100, 1, 0}};
  // Wire ends and interiors count but one unit off the line does not. Terminals count only
  // exactly: 481 is one off 480. With no geometry, terminals are not found at all.
  EXPECT_TRUE(IsOnConnection(parts, wires, &geometry, {100, 100}));
  EXPECT_TRUE(IsOnConnection(parts, wires, &geometry, {150, 100}));
  EXPECT_FALSE(IsOnConnection(parts, wires, &geometry, {150, 101}));
  EXPECT_TRUE(IsOnConnection(parts, wires, &geometry, {480, 500}));
  // The turned resistor's terminals are (500, 520) and (500, 480).
  EXPECT_TRUE(IsOnConnection(parts, wires, &geometry, {500, 480}));
  EXPECT_FALSE(IsOnConnection(parts, wires, &geometry, {481, 500}));
  EXPECT_FALSE(IsOnConnection(parts, wires, nullptr, {480, 500}));
}

}  // namespace
}  // namespace zb
