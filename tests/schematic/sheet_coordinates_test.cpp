// Zoom step with centring and cursor placement, scroll origin and range,
// sheet rectangles on the client, status text, junction variant, grid points
// and the drawing extent.
#include "schematic/sheet_coordinates.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace zb {
namespace {

TEST(SheetCoordinatesTest, ZoomStepsAndTargets) {
  struct Case {
    const char* name;
    ZoomRequest in;
    bool changed;
    int zoom;
    IntPoint scroll;
    IntPoint cursor;
  } cases[] = {
      // P (100, 50): D = (20, 10); Pc = (100, 50); M = (-100, -100). The
      // scroll would fall below 0, so the cursor goes to P's new place.
      {"step in near the origin",
       {-1, 1, 10, {100, 50}, {0, 0}, {400, 300}, 10200, 7100},
       true,
       12,
       {0, 0},
       {120, 60}},
      // P (2003, 1002) rounds to (2005, 1000): D = (401, 200); Pc = (2005 - 1500,
      // 1000 - 800) = (505, 200); M = (305, 50); delta = (706, 250).
      {"step in centres the point",
       {-1, 1, 10, {2003, 1002}, {1500, 800}, {400, 300}, 10200, 7100},
       true,
       12,
       {2206, 1050},
       {200, 150}},
      // Step out negates D: (-401, -200) + M (305, 50).
      {"step out",
       {-1, -1, 10, {2005, 1000}, {1500, 800}, {400, 300}, 10200, 7100},
       true,
       8,
       {1404, 650},
       {200, 150}},
      {"in at 30 does nothing",
       {-1, 1, 30, {500, 500}, {10, 10}, {400, 300}, 10200, 7100},
       false,
       30,
       {10, 10},
       {0, 0}},
      {"out at 4 does nothing",
       {-1, -1, 4, {500, 500}, {10, 10}, {400, 300}, 10200, 7100},
       false,
       4,
       {10, 10},
       {0, 0}},
      // A zoom from a file may be odd: its step stops at the limit.
      {"in from 29 stops at 30",
       {-1, 1, 29, {0, 0}, {0, 0}, {400, 300}, 10200, 7100},
       true,
       30,
       {0, 0},
       {0, 0}},
      {"out from 5 stops at 4",
       {-1, -1, 5, {0, 0}, {0, 0}, {400, 300}, 10200, 7100},
       true,
       4,
       {0, 0},
       {0, 0}},
      {"a target beyond the limits goes to the limit",
       {31, 0, 29, {0, 0}, {0, 0}, {400, 300}, 10200, 7100},
       true,
       30,
       {0, 0},
       {0, 0}},
      {"target equal to the zoom",
       {10, 0, 10, {500, 500}, {10, 10}, {400, 300}, 10200, 7100},
       false,
       10,
       {10, 10},
       {0, 0}},
      {"target 0 does nothing",
       {0, 1, 10, {500, 500}, {10, 10}, {400, 300}, 10200, 7100},
       false,
       10,
       {10, 10},
       {0, 0}},
      // 30 -> 6: f = -12, D = -12 x (200, 100); Pc = (3000 - 2500, 1500 - 1000)
      // = (500, 500); M = (200, 300); new scroll (300, 100) inside the range.
      {"absolute 6 from 30",
       {6, 0, 30, {1000, 500}, {2500, 1000}, {600, 400}, 10200, 7100},
       true,
       6,
       {300, 100},
       {300, 200}},
      // Range at zoom 4 with a 400 x 300 client: (4080 - 400, 2840 - 300).
      {"scroll is kept inside the new range",
       {4, 0, 10, {10000, 7000}, {9800, 6800}, {400, 300}, 10200, 7100},
       true,
       4,
       {3680, 2540},
       {200, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZoomResult r = ComputeZoom(c.in);
    EXPECT_EQ(r.changed, c.changed);
    EXPECT_EQ(r.zoom, c.zoom);
    EXPECT_EQ(r.scroll, c.scroll);
    if (c.changed) {
      EXPECT_EQ(r.cursor, c.cursor);
    }
  }
}

TEST(SheetCoordinatesTest, StepWithoutDirectionNeverReachesZero) {
  ZoomRequest q{-1, 0, 4, {0, 0}, {0, 0}, {400, 300}, 10200, 7100};
  EXPECT_FALSE(ComputeZoom(q).changed);
}

TEST(SheetCoordinatesTest, ScrollOriginRangeAndClientRects) {
  EXPECT_EQ(ScrollOriginInSheet({250, 101}, 10), (IntPoint{250, 101}));
  EXPECT_EQ(ScrollOriginInSheet({250, 101}, 20), (IntPoint{125, 51}));  // (1010 + 10) / 20
  EXPECT_EQ(ScrollRange(10, 10200, 7100, 800, 600), (IntPoint{9400, 6500}));
  EXPECT_EQ(ScrollRange(15, 10200, 7100, 800, 600), (IntPoint{14500, 10050}));
  EXPECT_EQ(ClampScrollPosition({-5, 99999}, {100, -20}), (IntPoint{0, 0}));
  // A rectangle at the scroll origin with zoom 15: (0, 0, (15w+5)/10, (15h+5)/10).
  const IntPoint origin{300, 200};
  EXPECT_EQ(SheetRectToClient({300, 200, 300 + 33, 200 + 7}, origin, 15), (IntRect{0, 0, 50, 11}));
  EXPECT_EQ(SheetRectToClient({310, 210, 320, 230}, origin, 20), (IntRect{20, 20, 40, 60}));
}

TEST(SheetCoordinatesTest, StoredZoomIsClamped) {
  const std::pair<int, int> cases[] = {{-3, 4},  {0, 4},   {3, 4},   {4, 4},
                                       {17, 17}, {30, 30}, {31, 30}, {1000, 30}};
  for (auto [in, out] : cases) EXPECT_EQ(ClampStoredZoom(in), out) << in;
}

TEST(SheetCoordinatesTest, StatusTextAroundTheNodeLimit) {
  EXPECT_EQ(ZoomStatusText(12, 10, 150),
            "[ 表示倍率 = 120% / 標準表示倍率 = 100% ] 現在のノード数は ..... 150 です。 "
            "あと残りノード数は ... 0 です。");
  EXPECT_EQ(ZoomStatusText(10, 8, 151),
            "[ 表示倍率 = 100% / 標準表示倍率 = 80% ] 現在のノード数は ..... 151 です。 "
            "減らさなければならないノード数は ... 1 です。");
}

TEST(SheetCoordinatesTest, JunctionVariantByZoom) {
  struct Case {
    int zoom, flag, count, variant;
  } cases[] = {{6, 0, 3, 1},  {6, 2, 3, 1},  {4, 0, 1, 0},  {10, 2, 3, 2},
               {15, 1, 3, 1}, {16, 2, 3, 0}, {30, 1, 3, 0}, {10, 2, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom * 100 + c.flag);
    EXPECT_EQ(JunctionGlyphVariant(c.zoom, c.flag, c.count), c.variant);
  }
}

TEST(SheetCoordinatesTest, GridPointsAndSteps) {
  // Zoom 4 with fine grid 10: a dot every 4 pixels, none on x = 0 or y = 0.
  std::set<std::pair<int, int>> dots, crosses;
  auto dot = [&](int x, int y) { dots.insert({x, y}); };
  auto cross = [&](int x, int y) { crosses.insert({x, y}); };
  ForEachGridPoint(PlanGrid(10, 60, 4), {0, 0, 13, 9}, dot, cross);
  EXPECT_EQ(dots,
            (std::set<std::pair<int, int>>{{4, 4}, {8, 4}, {12, 4}, {4, 8}, {8, 8}, {12, 8}}));
  EXPECT_TRUE(crosses.empty());  // coarse step 24 lies outside

  // Coarse grid 100 at zoom 10: crosses offset by half a step.
  dots.clear();
  ForEachGridPoint(PlanGrid(10, 100, 10), {0, 0, 200, 120}, nullptr, cross);
  EXPECT_EQ(crosses, (std::set<std::pair<int, int>>{{50, 50}, {150, 50}}));

  // A rectangle that starts between grid points begins at the multiples below
  // its edges (fine step 20, coarse step 120).
  crosses.clear();
  ForEachGridPoint(PlanGrid(10, 60, 20), {130, 125, 161, 141}, dot, cross);
  EXPECT_EQ(dots, (std::set<std::pair<int, int>>{
                      {120, 120}, {140, 120}, {160, 120}, {120, 140}, {140, 140}, {160, 140}}));
  EXPECT_EQ(crosses, (std::set<std::pair<int, int>>{{120, 120}}));
}

TEST(SheetCoordinatesTest, StepsBelowOnePixelDrawNothing) {
  const GridPlan plan = PlanGrid(1, 1, 4);
  EXPECT_EQ(plan.fine, 0);
  EXPECT_EQ(plan.coarse, 0);
  int calls = 0;
  ForEachGridPoint(
      plan, {0, 0, 100, 100}, [&](int, int) { ++calls; }, [&](int, int) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(PlanGrid(10, 0, 10).coarse, 0);
}

class QuietHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

TEST(SheetCoordinatesTest, DrawingExtent) {
  QuietHost host;
  auto model = std::make_unique<CircuitModel>(host);
  IntRect empty = DrawingExtent(*model);
  EXPECT_GT(empty.left, empty.right);
  EXPECT_EQ(empty, (IntRect{10200, 7100, 0, 0}));
  PartRecord part;
  part.x = 500;
  part.y = 400;
  model->Parts[model->PartCount++] = part;
  model->Wires[model->WireCount++] = WireRecord{100, 900, 700, 900, 1, 0};
  model->Junctions[model->JunctionCount++] = {800, 300};
  const IntRect extra[] = {{450, 200, 460, 210}};
  EXPECT_EQ(DrawingExtent(*model, extra), (IntRect{100, 200, 805, 900}));
}

}  // namespace
}  // namespace zb
