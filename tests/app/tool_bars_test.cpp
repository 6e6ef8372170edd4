/*
 * Tests ToolBars against a FakeHarbor that keeps each bar's window state in a two-entry array
 * indexed by bar and logs every remove, dock and float call. The fixture wires one ToolBars to one
 * harbor. Tests build and lay out the bars, place them from recorded rectangles, move them, hide
 * them and switch button size. They then check the harbor log, the gadget lists (a grip first only
 * while docked), bar directions and the settings values derived from where the bars sit. Tests
 * that need a first layout from nothing make their own ToolBars and harbor pair.
 */
#include "app/tool_bars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_ids.h"

namespace zb {
namespace {

// A harbor that keeps what was inserted where: docked bars sit in rows of
// 40 pixels along their edge in the order they came.
class FakeHarbor : public BarHarbor {
 public:
  // The harbor asks the bars for their size when floating one, so the ToolBars must outlive it.
  explicit FakeHarbor(ToolBars& bars) : bars_(bars) {}
  void Remove(int bar) override {
    // Resetting the state clears in_harbor, which is how hidden bars look to ToolBars.
    s[bar] = {};
    log.push_back("remove " + std::to_string(bar));
  }
  void InsertDocked(int bar, DockEdge edge) override {
    // The row is the count of other bars already docked, not floating, on the same edge, so
    // insertion order decides the row: tool bar then parts bar on the top gives the parts bar row
    // 1, position {0, 40}.
    int row = 0;
    for (int other : {kToolBar, kPartsBar}) {
      if (other != bar && s[other].in_harbor && !s[other].floating && s[other].edge == edge) ++row;
    }
    BarWindowState& b = s[bar];
    b = {};
    b.in_harbor = true;
    b.edge = edge;
    // Fixed dock rectangles inside the 1000 x 800 frame; the bar's parent is its dock.
    b.dock = edge == DockEdge::kTop      ? IntRect{0, 0, 1000, 80}
             : edge == DockEdge::kBottom ? IntRect{0, 700, 1000, 780}
             : edge == DockEdge::kLeft   ? IntRect{0, 0, 80, 700}
                                         : IntRect{920, 0, 1000, 700};
    const bool across = edge == DockEdge::kTop || edge == DockEdge::kBottom;
    // Rows stack downward on the top and bottom edges and rightward on the left and right edges.
    b.position = across ? IntPoint{0, 40 * row} : IntPoint{40 * row, 0};
    b.parent = b.dock;
    // The edge is logged as its integer, so the first-start log shows 1 for the top.
    log.push_back("dock " + std::to_string(bar) + " " + std::to_string(static_cast<int>(edge)));
  }
  void InsertFloating(int bar, IntPoint at) override {
    BarWindowState& b = s[bar];
    b = {};
    b.in_harbor = true;
    b.floating = true;
    // A floating bar's parent rectangle starts at `at` and takes the bar's current rectangular
    // size, so it follows the button size.
    const IntPoint dims = bars_.RectangularDimensions(bar);
    b.parent = {at.x, at.y, at.x + dims.x, at.y + dims.y};
    log.push_back("float " + std::to_string(bar) + " " + std::to_string(at.x) + "," +
                  std::to_string(at.y));
  }
  void Relayout(int) override {}
  BarWindowState State(int bar) const override { return s[bar]; }
  // ToolBars keeps floating bars on this 1280 x 1024 screen; the 1000 x 800 frame is smaller.
  IntPoint ScreenSize() const override { return {1280, 1024}; }
  IntRect FrameRect() const override { return {0, 0, 1000, 800}; }

  // Indexed by bar number; the logs expect the tool bar to be 0 and the parts bar 1.
  BarWindowState s[2];
  std::vector<std::string> log;

 private:
  ToolBars& bars_;
};

class ToolBarsTest : public ::testing::Test {
 protected:
  ToolBarsTest() { bars.SetHarbor(&harbor); }
  // Scans the tool bar's gadget list for the button carrying kCmPartsBar and returns its picture,
  // or -1 if no such button is in the list.
  int PictureOfToolBar2117() const {
    for (int i : bars.Gadgets(kToolBar)) {
      const BarGadget& g = BarGadgetTable()[static_cast<std::size_t>(i)];
      if (g.kind == BarGadget::kButton && g.command == kCmPartsBar) return g.picture;
    }
    return -1;
  }

  ToolBars bars;
  // Declared after `bars` so it is built after the ToolBars it refers to; the fixture's
  // constructor then hands it to the bars.
  FakeHarbor harbor{bars};
};

TEST_F(ToolBarsTest, TableRunsAndIndices) {
  // Pins pictures and commands at named slots, the length of the runs from each large grip, the
  // last index of each small run and the empty slots 68 to 74, so any shift of the table's entries
  // changes one of these.
  const auto table = BarGadgetTable();
  EXPECT_EQ(table[kLargeToolBarAltSlot].picture, 2248);
  EXPECT_EQ(table[kLargePartsBarAltButton].picture, 2249);
  EXPECT_EQ(table[kSmallPartsBarAltButton].picture, 2118);
  EXPECT_EQ(table[kSmallScopeButton].command, kCmOscilloscope);
  EXPECT_EQ(table[kSmallAnalyzerButton].command, kCmAnalyzer);
  EXPECT_EQ(BarGadgetRun(kLargeToolGrip).size(), 25u);
  EXPECT_EQ(BarGadgetRun(kLargePartsGrip).size(), 39u);
  EXPECT_EQ(BarGadgetRun(kSmallToolGrip).back(), 99);
  EXPECT_EQ(BarGadgetRun(kSmallPartsGrip).back(), 139);
  for (int i = 68; i <= 74; ++i)
    EXPECT_EQ(table[static_cast<std::size_t>(i)].kind, BarGadget::kEmpty);
}

TEST_F(ToolBarsTest, FirstStartDocksBothAtTheTopWithTheDefaultSizes) {
  // A fresh pair per round, so LayoutToolBars starts with no bar in the harbor: it removes both,
  // then docks the tool bar and then the parts bar on the top.
  for (int large : {1, 0}) {
    SCOPED_TRACE(large);
    ToolBars b;
    FakeHarbor h(b);
    b.SetHarbor(&h);
    b.LargeButtons = static_cast<std::uint8_t>(large);
    b.BuildToolBars();
    b.LayoutToolBars();
    EXPECT_EQ(h.log, (std::vector<std::string>{"remove 0", "remove 1", "dock 0 1", "dock 1 1"}));
    // The default sizes differ per button size; these are what LayoutToolBars leaves as each bar's
    // rectangular dimensions.
    const IntPoint tool = large ? IntPoint{244, 187} : IntPoint{172, 139};
    const IntPoint parts = large ? IntPoint{316, 218} : IntPoint{220, 158};
    EXPECT_EQ(b.RectangularDimensions(kToolBar), tool);
    EXPECT_EQ(b.RectangularDimensions(kPartsBar), parts);
    // Docked bars carry their grips.
    EXPECT_EQ(b.Gadgets(kToolBar).front(), large ? kLargeToolGrip : kSmallToolGrip);
    EXPECT_EQ(b.Gadgets(kPartsBar).front(), large ? kLargePartsGrip : kSmallPartsGrip);
  }
}

TEST_F(ToolBarsTest, FloatingRecordsAreClampedAndKeptOnTheScreen) {
  struct Case {
    const char* name;
    int bar;
    IntRect record;
    std::string placed;
  } const cases[] = {
      {"tool bar at the right edge", kToolBar, {1250, 100, 1400, 200}, "float 0 1230,100"},
      {"parts bar at the right edge", kPartsBar, {1250, 100, 1400, 200}, "float 1 1200,100"},
      {"tool bar at the bottom", kToolBar, {100, 1000, 300, 1100}, "float 0 100,924"},
      {"parts bar at the bottom", kPartsBar, {100, 1000, 300, 1100}, "float 1 100,954"},
      {"negative corner", kToolBar, {-5000, -20, -4800, 80}, "float 0 0,0"},
  };
  // The last argument true floats the bar; each record's corner is moved back so the bar stays on
  // the 1280 x 1024 screen, by a different amount per bar, and a corner far off to the left and
  // top comes back at 0,0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harbor.log.clear();
    bars.PlaceBar(c.bar, c.record, 172, 139, true);
    EXPECT_EQ(harbor.log.back(), c.placed);
    // A floating bar is always laid out rectangular.
    EXPECT_EQ(bars.Direction(c.bar), BarDirection::kRectangular);
  }
  // A record without area floats at the default size.
  bars.PlaceBar(kToolBar, {200, 200, 200, 200}, 172, 139, true);
  // The zero-area record gives way to the 172 x 139 passed in.
  EXPECT_EQ(bars.RectangularDimensions(kToolBar), (IntPoint{172, 139}));
}

TEST_F(ToolBarsTest, DockedRecordsChooseTheirEdge) {
  struct Case {
    IntRect record;
    DockEdge edge;
  } const cases[] = {
      {{0, 0, 900, 40}, DockEdge::kTop},
      {{0, 700, 900, 740}, DockEdge::kBottom},
      {{0, 0, 40, 600}, DockEdge::kLeft},
      {{940, 0, 980, 600}, DockEdge::kRight},
  };
  // With false the record docks the bar: wide rectangles near the top or bottom of the frame pick
  // those edges, tall ones near the left or right pick theirs, and the side edges make the bar
  // vertical.
  for (const Case& c : cases) {
    bars.PlaceBar(kPartsBar, c.record, 220, 158, false);
    EXPECT_EQ(harbor.s[kPartsBar].edge, c.edge);
    EXPECT_EQ(bars.Direction(kPartsBar), c.edge == DockEdge::kLeft || c.edge == DockEdge::kRight
                                             ? BarDirection::kVertical
                                             : BarDirection::kHorizontal);
  }
}

TEST_F(ToolBarsTest, FloatingDropsTheGripAndDockingBringsItBack) {
  bars.BuildToolBars();
  bars.LayoutToolBars();
  ASSERT_EQ(bars.Gadgets(kToolBar).front(), kSmallToolGrip);
  // kNone means floating: the grip leaves the list, which then starts at the entry after it.
  bars.BarMoved(kToolBar, DockEdge::kNone);
  EXPECT_EQ(bars.Gadgets(kToolBar).front(), kSmallToolGrip + 1);
  // Docking again puts the grip back in front, and the left edge turns the bar vertical.
  bars.BarMoved(kToolBar, DockEdge::kLeft);
  EXPECT_EQ(bars.Gadgets(kToolBar).front(), kSmallToolGrip);
  EXPECT_EQ(bars.Direction(kToolBar), BarDirection::kVertical);
}

TEST_F(ToolBarsTest, PartsBarButtonFollowsThePartsBar) {
  for (int large : {1, 0}) {
    SCOPED_TRACE(large);
    ToolBars b;
    FakeHarbor h(b);
    b.SetHarbor(&h);
    b.LargeButtons = static_cast<std::uint8_t>(large);
    b.BuildToolBars();
    b.LayoutToolBars();
    // Only the local pair is used below; the fixture's bars are detached from their harbor.
    bars.SetHarbor(nullptr);
    auto picture = [&b] {
      for (int i : b.Gadgets(kToolBar)) {
        const BarGadget& g = BarGadgetTable()[static_cast<std::size_t>(i)];
        if (g.command == kCmPartsBar) return g.picture;
      }
      return -1;
    };
    // While the parts bar is shown the tool bar carries the button with the shown picture for the
    // current button size.
    EXPECT_EQ(picture(), large ? 2249 : 2118);
    // CmPartsBar toggles: hiding clears PartsBarShown, removes the bar from the harbor and swaps
    // the button's picture; showing docks it at the top again.
    b.CmPartsBar();  // hide
    EXPECT_EQ(b.PartsBarShown, 0);
    EXPECT_FALSE(h.s[kPartsBar].in_harbor);
    EXPECT_EQ(picture(), large ? 2248 : 2117);
    b.CmPartsBar();  // show
    EXPECT_EQ(picture(), large ? 2249 : 2118);
    EXPECT_EQ(h.s[kPartsBar].edge, DockEdge::kTop);
    // The button stays in its place before the print buttons' separator.
    const std::vector<int>& g = b.Gadgets(kToolBar);
    // The alt button must sit where the own button was, so the entry after it is still the one
    // that followed OwnPartsBarButton.
    const auto at = std::find(g.begin(), g.end(), b.PartsBarAltButton());
    ASSERT_NE(at, g.end());
    EXPECT_EQ(*(at + 1), b.OwnPartsBarButton() + 1);
  }
}

TEST_F(ToolBarsTest, RectanglesConvertBetweenButtonSizes) {
  struct Case {
    IntRect small, large;
  } const cases[] = {
      // 2 cells of 24 beyond the margins, and 5 pixels more.
      {{10, 20, 10 + 20 + 48 + 5, 20 + 29 + 24}, {10, 20, 10 + 20 + 72 + 5, 20 + 29 + 36}},
      {{0, 0, 20, 29}, {0, 0, 20, 29}},
      {{100, 100, 100 + 20 + 240, 100 + 29 + 48 + 7},
       {100, 100, 100 + 20 + 360, 100 + 29 + 72 + 7}},
  };
  for (const Case& c : cases) {
    // Full 24-pixel cells beyond the 20 x 29 margins become 36-pixel cells and the remainder is
    // kept: width 20 + 48 + 5 becomes 20 + 72 + 5, and the bare margins stay as they are; the
    // conversion must hold in both directions.
    EXPECT_EQ(ToolBars::BarRectToLarge(c.small), c.large);
    EXPECT_EQ(ToolBars::BarRectToSmall(c.large), c.small);
  }
}

TEST_F(ToolBarsTest, SwitchingToLargeKeepsAFloatingToolBarFloatingAndGrowsIt) {
  bars.BuildToolBars();
  // A 5 x 2 cell record in small geometry, and FloatingBar 1 makes the first layout float the tool
  // bar.
  bars.ToolBarRect = {100, 100, 100 + 20 + 5 * 24, 100 + 29 + 2 * 24};
  bars.FloatingBar = 1;
  bars.LayoutToolBars();
  ASSERT_TRUE(harbor.s[kToolBar].floating);
  bars.CmBigIconsBars();
  EXPECT_EQ(bars.LargeButtons, 1);
  EXPECT_TRUE(harbor.s[kToolBar].floating);
  EXPECT_EQ(bars.FloatingBar, 1);
  EXPECT_EQ(bars.FastBar, 2);
  // The floating size grows cell by cell: 20 + 5 * 36 by 29 + 2 * 36.
  EXPECT_EQ(bars.RectangularDimensions(kToolBar), (IntPoint{20 + 5 * 36, 29 + 2 * 36}));
  // The record itself stays in small-button geometry.
  EXPECT_EQ(bars.ToolBarRect, (IntRect{100, 100, 100 + 20 + 5 * 24, 100 + 29 + 2 * 24}));
  EXPECT_EQ(bars.Gadgets(kToolBar).front(), kLargeToolGrip + 1);  // floating: no grip
}

TEST_F(ToolBarsTest, BarOrderFromTheDocks) {
  struct Case {
    const char* name;
    DockEdge tool_edge, parts_edge;
    bool parts_first;  // inserted first, so in the outer row
    bool tool_floats, parts_floats;
    int floating, fast, code;
  } const cases[] = {
      {"top, tool bar first", DockEdge::kTop, DockEdge::kTop, false, false, false, 0, 1, 1},
      {"top, parts bar first", DockEdge::kTop, DockEdge::kTop, true, false, false, 0, 2, 2},
      {"left, parts bar first", DockEdge::kLeft, DockEdge::kLeft, true, false, false, 0, 2, 2},
      {"left, tool bar first", DockEdge::kLeft, DockEdge::kLeft, false, false, false, 0, 1, 1},
      {"bottom, parts bar outer", DockEdge::kBottom, DockEdge::kBottom, false, false, false, 0, 2,
       2},
      {"right, parts bar outer", DockEdge::kRight, DockEdge::kRight, false, false, false, 0, 2, 2},
      {"different docks", DockEdge::kTop, DockEdge::kLeft, true, false, false, 0, 1, 1},
      {"tool bar floats", DockEdge::kTop, DockEdge::kTop, false, true, false, 1, 2, 12},
      {"both float", DockEdge::kTop, DockEdge::kTop, false, true, true, 3, 2, 32},
      {"parts bar floats", DockEdge::kTop, DockEdge::kTop, false, false, true, 2, 1, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared each case so rows count from zero and no earlier bar is seen as docked.
    harbor.s[0] = harbor.s[1] = {};
    auto place = [&](int bar, DockEdge edge, bool floats) {
      if (floats) {
        harbor.InsertFloating(bar, {500, 500});
      } else {
        harbor.InsertDocked(bar, edge);
      }
    };
    if (c.parts_first) {
      place(kPartsBar, c.parts_edge, c.parts_floats);
      place(kToolBar, c.tool_edge, c.tool_floats);
    } else {
      place(kToolBar, c.tool_edge, c.tool_floats);
      place(kPartsBar, c.parts_edge, c.parts_floats);
    }
    int floating = -1, fast = -1;
    // From the cases: floating is 0 with none, 1 for the tool bar, 2 for the parts bar and 3 for
    // both; fast is 1 or 2 from which bar is outer on a shared top or left edge, the
    // later-inserted one counting as outer on the bottom and right.
    bars.BarOrderForSettings(floating, fast);
    EXPECT_EQ(floating, c.floating);
    EXPECT_EQ(fast, c.fast);
    // With a bar floating the code is floating * 10 + fast, as in 12, 32 and 21; otherwise it is
    // fast alone.
    EXPECT_EQ(bars.LayoutCode(), c.code);
  }
  // Hidden bars add to the code.
  bars.ToolBarShown = 0;
  bars.PartsBarShown = 0;
  harbor.s[0] = harbor.s[1] = {};
  // With both bars hidden and out of the harbor the code is 30001.
  EXPECT_EQ(bars.LayoutCode(), 30001);
}

TEST_F(ToolBarsTest, InstrumentButtonsKeepTheirState) {
  // State 2 disables the scope button and reads back as 2; state 1 leaves the analyzer button
  // enabled.
  bars.SetInstrumentButton(kCmOscilloscope, 2);
  EXPECT_FALSE(bars.Gadget(kSmallScopeButton).enabled);
  EXPECT_EQ(bars.GetInstrumentButton(kCmOscilloscope), 2);
  bars.SetInstrumentButton(kCmAnalyzer, 1);
  EXPECT_TRUE(bars.Gadget(kSmallAnalyzerButton).enabled);
  EXPECT_EQ(bars.GetInstrumentButton(kCmAnalyzer), 1);
  bars.SetInstrumentButton(kCmTester, 2);  // not one of the two
  // A command that has no instrument button still reports back the state it was given.
  EXPECT_EQ(bars.GetInstrumentButton(kCmTester), 2);
}

TEST_F(ToolBarsTest, RecordedRectanglesTakeTheParentsAndFloatingBits) {
  bars.LargeButtons = 1;
  bars.BuildToolBars();
  // The tool bar floats at the large size, 4 cells by 1 of 36 pixels.
  bars.PlaceBar(kToolBar, {100, 100, 100 + 20 + 4 * 36, 100 + 29 + 36}, 244, 187, true);
  harbor.Remove(kPartsBar);  // hidden: its record stays
  bars.PartsBarRect = {1, 2, 3, 4};
  // The recorded rectangle is the harbor's parent rectangle converted back to small geometry, and
  // a floating tool bar sets FloatingBar to 1; a bar out of the harbor keeps its old record.
  bars.RecordBarRects(true);
  EXPECT_EQ(bars.ToolBarRect, (IntRect{100, 100, 100 + 20 + 4 * 24, 100 + 29 + 24}));
  EXPECT_EQ(bars.PartsBarRect, (IntRect{1, 2, 3, 4}));
  EXPECT_EQ(bars.FloatingBar, 1);
}

TEST(KeepBarRectTest, Cases) {
  // A rectangle already on the screen comes back unchanged.
  EXPECT_EQ(KeepBarRectOnScreen({10, 10, 110, 60}, {1280, 1024}, {172, 139}),
            (IntRect{10, 10, 110, 60}));
  // Corners at the int32 limits come back as {0, 994, 1280, 999}, inside the screen.
  EXPECT_EQ(KeepBarRectOnScreen({INT32_MIN, INT32_MAX - 5, INT32_MAX, INT32_MAX}, {1280, 1024},
                                {172, 139}),
            (IntRect{0, 994, 1280, 999}));
}

}  // namespace
}  // namespace zb
