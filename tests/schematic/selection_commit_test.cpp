// The commit of a dragged set: the checks that refuse it (in their order,
// with their messages, nothing changed), the move with its re-traced nets,
// the copy with its limits, and a junction that lands on a junction.
#include <gtest/gtest.h>

#include "model/wires_junctions.h"
#include "schematic/fixed_messages.h"
#include "selection_fixture.h"

namespace zb::test {
namespace {

struct Placed {
  PartKind kind;
  int x, y, rotation;
};

TEST_F(SelectionTest, CommitChecksRefuseInTheirOrderAndChangeNothing) {
  struct Case {
    const char* name;
    std::vector<Placed> parts;
    std::vector<std::pair<SheetPoint, SheetPoint>> wires;
    std::vector<SheetPoint> junctions;
    std::vector<IntRect> objects;  // selected sheet objects, added to the band's set
    IntRect band;
    SheetPoint offset;
    bool copy;
    std::string_view message;  // empty: accepted
  };
  const Case cases[] = {
      // Four resistors end at (500, 500); a ground brought there would be
      // the fifth terminal.
      {"terminal meeting five",
       {{kKindResistor, 480, 500, 0},
        {kKindResistor, 520, 500, 0},
        {kKindResistor, 500, 480, 1},
        {kKindResistor, 500, 520, 1},
        {kKindGround, 300, 300, 0}},
       {},
       {},
       {},
       {290, 290, 310, 310},
       {200, 200},
       false,
       kCommitTerminalText},
      {"copy onto its own source",
       {{kKindResistor, 200, 200, 0}},
       {},
       {},
       {},
       {150, 150, 250, 250},
       {0, 0},
       true,
       kCommitOverlapText},
      {"move by nothing",
       {{kKindResistor, 200, 200, 0}},
       {},
       {},
       {},
       {150, 150, 250, 250},
       {0, 0},
       false,
       ""},
      {"move onto another part",
       {{kKindResistor, 200, 200, 0}, {kKindCapacitor, 200, 400, 0}},
       {},
       {},
       {},
       {150, 150, 250, 250},
       {0, 200},
       false,
       kCommitOverlapText},
      // The junction lies past the edge too, but the sheet object is tested
      // first.
      {"sheet object first",
       {{kKindResistor, 10000, 300, 0}},
       {},
       {{10050, 500}},
       {{10050, 100, 10090, 120}},
       {9900, 200, 10150, 600},
       {150, 0},
       false,
       kCommitPartOutsideText},
      {"junction before wire",
       {},
       {{{10000, 600}, {10100, 600}}},
       {{10100, 500}},
       {},
       {9900, 400, 10150, 700},
       {100, 0},
       false,
       kCommitJunctionOutsideText},
      {"wire end past the edge",
       {},
       {{{10000, 600}, {10100, 600}}},
       {},
       {},
       {9900, 400, 10150, 700},
       {95, 0},
       false,
       kCommitWireOutsideText},
      {"x 10195 is outside",
       {{kKindResistor, 10090, 300, 0}},
       {},
       {},
       {},
       {10000, 200, 10150, 400},
       {105, 0},
       false,
       kCommitPartOutsideText},
      {"x 10190 is inside",
       {{kKindResistor, 10090, 300, 0}},
       {},
       {},
       {},
       {10000, 200, 10150, 400},
       {100, 0},
       false,
       ""},
      {"y 7095 is outside",
       {{kKindResistor, 300, 7000, 0}},
       {},
       {},
       {},
       {200, 6900, 400, 7050},
       {0, 95},
       false,
       kCommitPartOutsideText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    host_.copy_buffers.clear();
    for (const Placed& p : c.parts) Place(p.kind, p.x, p.y, p.rotation);
    for (const auto& [a, b] : c.wires) ASSERT_TRUE(AddWire(m(), a, b));
    for (SheetPoint j : c.junctions) ASSERT_TRUE(AddJunction(m(), j));
    std::vector<std::unique_ptr<SheetObjectStub>> objects;
    SelectBand(c.band);
    for (const IntRect& r : c.objects) {
      objects.push_back(std::make_unique<SheetObjectStub>(kKindPicture, r));
      e().SelObjects.push_back({objects.back().get(), r});
    }
    e().SetDragActive = true;
    e().MoveSelectionFeedback(c.offset.x, c.offset.y, false);
    e().DragCopy = c.copy;
    const Snapshot before = Circuit();
    const bool ok = s().CommitDrag();
    EXPECT_FALSE(e().HasSelection());
    EXPECT_FALSE(e().SetDragActive);
    if (c.message.empty()) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, c.message);
    EXPECT_EQ(boxes_.boxes()[0].caption, kCommitCaption);
    EXPECT_TRUE(Circuit() == before);
    EXPECT_TRUE(host_.copy_buffers.empty());
    for (const auto& o : objects) EXPECT_EQ(o->end_edits, 1);
    boxes_.Clear();
  }
}

TEST_F(SelectionTest, MovedPartLeavesItsWireAndCopiedPartJoinsAnother) {
  // A resistor wired to a capacitor: moved down, its wire keeps only the
  // capacitor.
  const int r = Place(kKindResistor, 200, 200);
  const int c = Place(kKindCapacitor, 300, 200);
  ASSERT_TRUE(AddWire(m(), {220, 200}, {280, 200}));
  CheckConnections(m(), m().ChangedPoints);
  m().ChangedPoints.clear();
  ASSERT_EQ(m().Parts[r].nets[1], m().Parts[c].nets[0]);
  // The move tool's band around the resistor only, then a drag from it.
  e().SetTool(kToolMove);
  Drag({150, 150}, {250, 250});
  ASSERT_EQ(m().SelectedPartCount, 1);
  Drag({200, 200}, {200, 300});
  EXPECT_EQ(m().Parts[r].y, 300);
  EXPECT_NE(m().Parts[r].nets[1], m().Parts[c].nets[0]);
  EXPECT_EQ(m().Wires[0].net, m().Parts[c].nets[0]);
  EXPECT_EQ(host_.copy_buffers, std::vector<int>{kCopyBufferMoved});
  // Ctrl at the release copies: a new resistor with the next number, its
  // left end on the capacitor's right end.
  Drag({150, 250}, {250, 350});
  ASSERT_EQ(m().SelectedPartCount, 1);
  Drag({200, 300}, {340, 200}, kModifierCtrl);
  ASSERT_EQ(m().PartCount, 3);
  const PartRecord& copy = m().Parts[2];
  EXPECT_EQ(copy.kind, kKindResistor);
  EXPECT_EQ(copy.x, 340);
  EXPECT_EQ(copy.y, 200);
  EXPECT_EQ(copy.DesignatorNumber(), 2);
  EXPECT_EQ(m().Parts[r].y, 300);
  EXPECT_EQ(copy.nets[0], m().Parts[c].nets[1]);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SelectionTest, JunctionMovedOrCopiedOntoAJunctionLeavesOne) {
  // A tee at (200, 100) and a lone junction at (400, 300).
  ASSERT_TRUE(AddWire(m(), {100, 100}, {300, 100}));
  ASSERT_TRUE(AddWire(m(), {200, 100}, {200, 200}));
  ASSERT_TRUE(AddJunction(m(), {200, 100}));
  ASSERT_TRUE(AddJunction(m(), {400, 300}));
  CheckConnections(m(), m().ChangedPoints);
  m().ChangedPoints.clear();
  auto at_tee = [this] {
    int n = 0;
    for (int j = 0; j < m().JunctionCount; ++j) {
      n += m().Junctions[j].x == 200 && m().Junctions[j].y == 100;
    }
    return n;
  };
  for (const bool copy : {true, false}) {
    SCOPED_TRACE(copy ? "copied" : "moved");
    SelectBand({390, 290, 410, 310});
    ASSERT_EQ(m().SelectedJunctionCount, 1);
    e().SetDragActive = true;
    e().MoveSelectionFeedback(-200, -200, false);
    e().DragCopy = copy;
    ASSERT_TRUE(s().CommitDrag());
    EXPECT_EQ(at_tee(), 1);
    EXPECT_EQ(m().JunctionCount, copy ? 2 : 1);
  }
  // The tee still joins its three wires.
  ASSERT_EQ(m().WireCount, 3);
  EXPECT_EQ(m().Wires[0].net, m().Wires[1].net);
  EXPECT_EQ(m().Wires[1].net, m().Wires[2].net);
}

TEST_F(SelectionTest, CopiesStopAtEachLimitKeepingWhatCameBefore) {
  // Sheet objects: graphs up to 10, pictures and buttons up to 150 together,
  // text and answer boxes up to 300 together with one message.
  host_.existing[kKindGraph] = 5;
  host_.existing[kKindTextBox] = 290;
  host_.existing[kKindAnswerBox] = 8;
  std::vector<std::unique_ptr<SheetObjectStub>> sources;
  auto add = [&](std::int32_t kind, int n) {
    for (int i = 0; i < n; ++i) {
      sources.push_back(std::make_unique<SheetObjectStub>(kind, IntRect{0, 0, 40, 20}));
      e().SelObjects.push_back({sources.back().get(), {100, 100 + 30 * i, 140, 120 + 30 * i}});
    }
  };
  add(kKindGraph, 10);
  add(kKindTextBox, 4);
  add(kKindAnswerBox, 1);
  // Wires: 999 there, two copies; junctions: 399 there, two copies.
  for (int i = 0; i < 999; ++i) {
    ASSERT_TRUE(AddWire(m(), {10 * i, 6000}, {10 * i, 6005}));
  }
  for (int i = 0; i < 399; ++i) ASSERT_TRUE(AddJunction(m(), {10 * i, 5000}));
  m().ChangedPoints.clear();
  m().WireCopy[0] = {100, 200, 200, 200, kNetNotTraced, 0};
  m().WireCopy[1] = {100, 300, 200, 300, kNetNotTraced, 0};
  m().SelectedWires[0] = m().SelectedWires[1] = -1;
  m().SelectedWireCount = 2;
  m().JunctionCopy[0] = {500, 500};
  m().JunctionCopy[1] = {600, 500};
  m().SelectedJunctions[0] = m().SelectedJunctions[1] = -1;
  m().SelectedJunctionCount = 2;
  s().CommitPastedSet(kCommitCopy);

  EXPECT_EQ(host_.CountSheetObjects(kKindGraph), 10);
  EXPECT_EQ(host_.CountSheetObjects(kKindTextBox) + host_.CountSheetObjects(kKindAnswerBox), 300);
  EXPECT_EQ(host_.made.size(), 7u);
  EXPECT_EQ(host_.made[0]->SheetRect(), (IntRect{100, 100, 140, 120}));
  ASSERT_EQ(m().WireCount, 1000);
  EXPECT_EQ(m().Wires[999].y1, 200);
  ASSERT_EQ(m().JunctionCount, 400);
  EXPECT_EQ(m().Junctions[399].x, 500);
  const std::vector<std::string> expected{std::string(kTextLimitText),
                                          std::string(kCopyWireLimitText),
                                          std::string(kCopyJunctionLimitText)};
  EXPECT_EQ(Boxes(), expected);
}

TEST_F(SelectionTest, CopiedSetStopsRegisteringAtThePartLimit) {
  // 399 parts: a copy of two resistors adds one; the second is refused by
  // the registration's own message.
  for (int i = 0; i < 399; ++i) Place(kKindResistor, 100 + 50 * (i % 150), 100 + 100 * (i / 150));
  const int before = m().PartCount;
  SelectBand({140, 90, 210, 110});
  ASSERT_EQ(m().SelectedPartCount, 2);
  e().SetDragActive = true;
  e().MoveSelectionFeedback(0, 1000, false);
  e().DragCopy = true;
  ASSERT_TRUE(s().CommitDrag());
  EXPECT_EQ(m().PartCount, before + 1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{std::string(kRegisterPartsText)});
}

}  // namespace
}  // namespace zb::test
