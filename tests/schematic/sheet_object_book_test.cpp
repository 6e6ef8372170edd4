// The books on sheet objects with fake windows: stacking order by kind,
// look-up and forgetting, graphs told of a change, the characteristic-graph
// data of a part, and the Mark-button link slots with their row order and
// their drawing.
#include "schematic/sheet_object_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "schematic/mark_link_drawing.h"
#include "schematic/part_graph_data.h"

namespace zb {
namespace {

// Stands in for a sheet object window. Its id is the kind it was made with, and its text and
// target are its name. It records the mark states, graph refreshes and repaints the book asks for.
class FakeObject : public SheetObjectWindow {
 public:
  FakeObject(int kind, std::string name, IntRect rect = {})
      : kind_(kind), name_(std::move(name)), rect_(rect) {}

  std::int32_t WindowId() const override { return kind_; }
  bool HasWindow() const override { return true; }
  // Only the tester kind answers false, which is why FindObjectWindow never returns a tester by
  // kind.
  bool IsSheetObject() const override { return kind_ != kTesterWindowKind; }
  IntRect SheetRect() const override { return rect_; }
  std::string GetText() const override { return name_; }
  std::string GetTarget() const override { return name_; }
  // The mark set on an answer box goes to mark. The button state read through MarkState and
  // cleared by ResetMark is kept apart in button_state, so a test can check both on one object.
  void SetMarkState(int state) override { mark = state; }
  void RefreshGraph(int part) override { refreshed.push_back(part); }
  bool IsMarkButton() const override { return name_.starts_with("Mark"); }
  int MarkState() const override { return button_state; }
  void ResetMark() override { button_state = 0; }
  void Repaint() override { ++repaints; }

  const std::string& name() const { return name_; }
  int mark = 0;
  int button_state = 0;
  int repaints = 0;
  std::vector<int> refreshed;

 private:
  int kind_;
  std::string name_;
  IntRect rect_;
};

// Siblings from the top; a new window starts on top, as a new child does.
class FakeHost : public SheetObjectHost {
 public:
  // Order runs from the top, so placing behind means just after above: with {A, B}, PlaceBehind(C,
  // A) gives {A, C, B}. A null or unlisted above puts the window on top, and erasing first moves a
  // listed window without duplicating it.
  void PlaceBehind(SheetObjectWindow& window, SheetObjectWindow* above) override {
    std::erase(order, &window);
    auto at = std::find(order.begin(), order.end(), above);
    order.insert(above && at != order.end() ? at + 1 : order.begin(), &window);
  }
  bool IsAnswerCorrect(std::string_view name) const override {
    return correct.count(std::string(name)) != 0;
  }
  void InvalidateAll(bool) override { ++invalidations; }
  // Records the corner moved 20 right and 20 down, so in ResetMarks each erased entry comes out as
  // (20, 10), the mark point of a box at (0, 0).
  void InvalidateSheetRect(int left, int top, int, int, bool) override {
    erased.push_back({left + 20, top + 20});
  }

  std::vector<SheetObjectWindow*> order;
  std::set<std::string> correct;
  int invalidations = 0;
  std::vector<IntPoint> erased;
};

class SheetObjectBookTest : public ::testing::Test {
 protected:
  // The window goes on top of the host's order before it is registered, as a new child starts on
  // top, so the book restacks from there. The returned reference stays valid because objects_
  // holds unique pointers.
  FakeObject& Make(int kind, std::string name, IntRect rect = {}) {
    objects_.push_back(std::make_unique<FakeObject>(kind, std::move(name), rect));
    FakeObject& o = *objects_.back();
    host_.order.insert(host_.order.begin(), &o);
    book_.RegisterObjectWindow(o);
    return o;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (SheetObjectWindow* w : host_.order) names.push_back(w->GetText());
    return names;
  }
  // Answer boxes are 40 by 20 from the given corner. With correct false the name stays out of the
  // host's set, and linking leaves that box unmarked.
  FakeObject& Answer(const char* name, int left, int top, bool correct = true) {
    if (correct) host_.correct.insert(name);
    return Make(kSheetAnswerBox, name, {left, top, left + 40, top + 20});
  }

  std::vector<std::unique_ptr<FakeObject>> objects_;
  FakeHost host_;
  SheetObjectBook book_{host_};
};

TEST_F(SheetObjectBookTest, KindsStackTestersButtonsAnswersTextsGraphsFromTheTop) {
  Make(kSheetGraph, "graph");
  Make(kSheetTextBox, "text1");
  Make(kSheetButton, "button");
  Make(kTesterWindowKind, "tester");
  // From the top the kinds run tester, buttons, answers, texts, graphs, and within one kind the
  // newest lies above the older ones.
  EXPECT_EQ(Order(), (std::vector<std::string>{"tester", "button", "text1", "graph"}));
  Make(kSheetAnswerBox, "answer1");
  Make(kSheetTextBox, "text2");  // directly under the first answer box
  Make(kSheetAnswerBox, "answer2");
  Make(kSheetGraph, "graph2");  // under the first text box
  const std::vector<std::string> stacked{"tester", "button", "answer2", "answer1",
                                         "text2",  "text1",  "graph2",  "graph"};
  EXPECT_EQ(Order(), stacked);
  // Objects put back in another order (a paste) are stacked again.
  std::reverse(host_.order.begin(), host_.order.end());
  book_.Restack();
  EXPECT_EQ(Order(), stacked);
}

TEST_F(SheetObjectBookTest, FindForgetAndNotify) {
  FakeObject& g1 = Make(kSheetGraph, "g1");
  FakeObject& b1 = Make(kSheetButton, "b1");
  FakeObject& b2 = Make(kSheetButton, "b2");
  FakeObject& g2 = Make(kSheetGraph, "g2");
  // Of two buttons the look-up returns b1, the first registered, even though b2 lies above it.
  EXPECT_EQ(book_.FindObjectWindow(kSheetButton), &b1);
  EXPECT_EQ(book_.FindObjectWindow(kSheetPicture), nullptr);
  EXPECT_EQ(book_.FindObjectWindow(kTesterWindowKind), nullptr);

  book_.NotifyGraphs(4);
  book_.NotifyGraphs(-1);
  EXPECT_EQ(g1.refreshed, (std::vector<int>{4, -1}));
  EXPECT_EQ(g2.refreshed, (std::vector<int>{4, -1}));

  book_.under_mouse = &b1;
  book_.held[1] = &b1;
  // Forgetting b1 drops every reference the book holds to it, so the kind look-up falls through to
  // b2.
  book_.ForgetObject(&b1);
  EXPECT_EQ(book_.under_mouse, nullptr);
  EXPECT_EQ(book_.held[1], nullptr);
  EXPECT_EQ(book_.FindObjectWindow(kSheetButton), &b2);
  // An answer box now goes under the button that became the first.
  FakeObject& a = Make(kSheetAnswerBox, "a");
  auto at = [&](SheetObjectWindow* w) {
    return std::find(host_.order.begin(), host_.order.end(), w);
  };
  EXPECT_EQ(at(&a), at(&b2) + 1);
  EXPECT_EQ(book_.SheetObjects().size(), 4u);
}

TEST_F(SheetObjectBookTest, MarksRunRowByRowLeftToRight) {
  // Tops 8 apart are one row (left first), 11 apart two rows (upper first).
  Answer("Q1-1", 300, 100);
  Answer("Q1-2", 100, 108);
  Answer("Q1-3", 200, 130);
  Answer("Q1-4", 50, 141);
  Answer("Q1-5", 400, 400, false);  // not answered correctly
  FakeObject& mark = Make(kSheetButton, "Mark Q1");
  // Each correctly answered Q1 box gives one point at its corner plus (20, 10). Q1-2 at (100, 108)
  // gives (120, 118) and shares a row with Q1-1 at (300, 100), so it comes first as the one
  // further left. Q1-3 at top 130 and Q1-4 at top 141 each form a row of their own.
  book_.LinkAnswerObject(mark);
  const MarkLinkSlot& slot = book_.Slots()[0];
  EXPECT_EQ(slot.button, &mark);
  EXPECT_EQ(slot.marks, (std::vector<IntPoint>{{120, 118}, {320, 110}, {220, 140}, {70, 151}}));
  EXPECT_TRUE(book_.HasLinkedObjects());
  EXPECT_EQ(book_.LinkSlotOf(&mark), 0);
  // objects_ keeps creation order, so index 0 is Q1-1, which is marked, and index 4 is Q1-5, left
  // at 0 because its answer is wrong.
  EXPECT_EQ(objects_[0]->mark, 1);
  EXPECT_EQ(objects_[4]->mark, 0);
}

TEST_F(SheetObjectBookTest, APrefixTakesItsOwnQuestionsOnly) {
  FakeObject& q21 = Answer("Q2-1", 0, 0);
  FakeObject& q210 = Answer("Q2-10", 100, 0);
  FakeObject& q31 = Answer("Q3-1", 200, 0);
  FakeObject& mark = Make(kSheetButton, "Mark Q2");
  book_.LinkAnswerObject(mark);
  EXPECT_EQ(book_.Slots()[0].marks.size(), 2u);
  EXPECT_EQ(q21.mark, 1);
  EXPECT_EQ(q210.mark, 1);
  EXPECT_EQ(q31.mark, 0);

  // Unlinking sets the marks of the slot's boxes back to 0 and frees the slot.
  book_.UnlinkTextObject(mark);
  EXPECT_EQ(q21.mark, 0);
  EXPECT_EQ(q210.mark, 0);
  EXPECT_EQ(book_.LinkSlotOf(&mark), -1);
  EXPECT_FALSE(book_.HasLinkedObjects());
}

TEST_F(SheetObjectBookTest, AThirdMarkButtonMarksNothing) {
  FakeObject& box = Answer("A", 0, 0);
  FakeObject& m1 = Make(kSheetButton, "Mark");
  FakeObject& m2 = Make(kSheetButton, "Mark");
  FakeObject& m3 = Make(kSheetButton, "Mark");
  book_.LinkAnswerObject(m1);
  book_.LinkAnswerObject(m2);
  box.mark = 0;
  // Two slots are already taken, so m3 gets none and sets no mark. That is why box.mark is cleared
  // to 0 before the call.
  book_.LinkAnswerObject(m3);
  EXPECT_EQ(book_.LinkSlotOf(&m3), -1);
  EXPECT_EQ(box.mark, 0);
  // Mark buttons are counted in registration order, so index 2 is m3 even without a slot.
  EXPECT_EQ(book_.GetMarkButton(2), &m3);
  EXPECT_EQ(book_.GetMarkButton(3), nullptr);

  // An answer changed: the marked buttons go back and the marks are erased.
  m1.button_state = kMarkButtonMarked;
  // Only the marked button is reset and repainted, one mark is erased for each of the two slots,
  // and both slots end empty.
  book_.ResetMarks();
  EXPECT_EQ(m1.button_state, 0);
  EXPECT_EQ(m1.repaints, 1);
  EXPECT_EQ(m2.repaints, 0);
  EXPECT_EQ(host_.erased, (std::vector<IntPoint>{{20, 10}, {20, 10}}));
  EXPECT_EQ(book_.LinkSlotOf(&m1), -1);
  EXPECT_EQ(book_.LinkSlotOf(&m2), -1);
}

class RecordingPainter : public CircuitPainter {
 public:
  void SetPen(const PenSpec& pen) override { widths.push_back(pen.width); }
  void Polyline(std::span<const IntPoint> points) override {
    lines.emplace_back(points.begin(), points.end());
  }
  void Pixel(int, int) override {}
  void Commands(std::span<const DrawCommand>) override {}
  void Text(int, int, std::string_view, int) override {}
  std::vector<int> widths;
  std::vector<std::vector<IntPoint>> lines;
};

TEST_F(SheetObjectBookTest, MarksAreDrawnAsTheLinkSymbolWhileTheirSlotIsHeld) {
  Answer("A", 0, 0);
  FakeObject& mark = Make(kSheetButton, "Mark");
  book_.LinkAnswerObject(mark);
  SymbolRecord symbol;
  symbol.stroke_counts = {2, 2};
  symbol.points_per_variant = 4;
  symbol.variant_count = 1;
  symbol.points = {{-8, -1}, {-3, 6}, {-8, -2}, {9, -10}};
  RecordingPainter painter;
  // Each point is (mark + symbol point) × zoom / 10. The first point (-8, -1) gives ((20 - 8) × 2,
  // (10 - 1) × 2) = (24, 18), and (9, -10) gives (58, 0).
  DrawMarkLinks(book_, symbol, 20, painter);
  // Mark at (20, 10); zoom 20: points doubled, strokes 6 and 4 pixels wide.
  EXPECT_EQ(painter.widths, (std::vector<int>{6, 4}));
  ASSERT_EQ(painter.lines.size(), 2u);
  EXPECT_EQ(painter.lines[0], (std::vector<IntPoint>{{24, 18}, {34, 32}}));
  EXPECT_EQ(painter.lines[1], (std::vector<IntPoint>{{24, 16}, {58, 0}}));

  book_.ClearLinkSlots(-1, false);
  RecordingPainter after;
  DrawMarkLinks(book_, symbol, 20, after);
  EXPECT_TRUE(after.lines.empty());
}

TEST(PartGraphDataLookup, TheChosenModelNamesTheDataSet) {
  PartGraphLibrary lib;
  lib.categories = {{"Diod", "1S1588"}, {"Fet", "2SK30"}, {"OpAmp", "uA741"}};
  lib.graphs = {{"1S1588", 3, {1, 2, 3}}, {"J2SK30", 2, {4, 5}}, {"Zd_g", 1, {6}}};
  struct Case {
    PartKind kind;
    const char* name;  // null: no data
  };
  // The diode and the N-channel JFET find sets tied to their category models, and the Zener finds
  // Zd_g, which no category names. The op-amp gets nothing, because no graph is named uA741.
  const Case cases[] = {
      {kKindDiode, "1S1588"}, {kKindZener, "Zd_g"},     {kKindLed, nullptr},  // no "Led_g"
      {kKindNJfet, "J2SK30"}, {kKindNMos, nullptr},     {kKindOpAmp, nullptr},
      {kKindNpn, nullptr},    {kKindResistor, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The count starts at -1 so that a count left unwritten is caught. A found set must report its
    // own point_count, and a miss must report 0.
    int count = -1;
    const GraphDataSet* set = GetPartGraphData(lib, c.kind, count);
    if (c.name) {
      ASSERT_NE(set, nullptr);
      EXPECT_EQ(set->name, c.name);
      EXPECT_EQ(count, set->point_count);
    } else {
      EXPECT_EQ(set, nullptr);
      EXPECT_EQ(count, 0);
    }
  }
}

}  // namespace
}  // namespace zb
