// Zoom geometry, FET parameter scaling and the merge of result rows.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "common/fet_param.h"
#include "common/result_rows.h"
#include "common/zoom_geometry.h"

namespace zb {
namespace {

// Zoom is in tenths, with 10 meaning 100 %. Each coordinate becomes (v * zoom + 5) / 10 with C++
// truncation. So -7 at zoom 10 gives (-70 + 5) / 10 = -6, while 7 at zoom 15 gives 110 / 10 = 11.
TEST(ZoomGeometry, ZoomRectRoundsHalfUpAndTruncatesTowardZero) {
  struct Case {
    IntRect in;
    int zoom;
    IntRect out;
  };
  const Case cases[] = {
      {{7, 0, 123, 40}, 10, {7, 0, 123, 40}},
      // The + 5 is not mirrored for negative coordinates: they move by one
      // even at 100 %.
      {{-7, -40, -1, -5}, 10, {-6, -39, 0, -4}},
      {{7, -7, 0, 1}, 15, {11, -10, 0, 2}},
      {{3, 5, -3, -5}, 5, {2, 3, -1, -2}},
      {{100, 200, 300, 400}, 40, {400, 800, 1200, 1600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    IntRect r = c.in;
    ZoomRect(r, c.zoom);
    EXPECT_EQ(r, c.out);
  }
}

// One quarter turn maps (x, y) to (y, -x) and reorders the corners, so {1, 2, 30, 40} becomes {2,
// -30, 40, -1}. Four turns give the start back, and -1 equals three turns.
TEST(ZoomGeometry, RotateRectQuarterTurns) {
  const IntRect start{1, 2, 30, 40};
  struct Case {
    int n;
    IntRect out;
  };
  const Case cases[] = {
      {0, start}, {1, {2, -30, 40, -1}},  {2, {-30, -40, -1, -2}},
      {4, start}, {-1, {-40, 1, -2, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    IntRect r = start;
    RotateRect(r, c.n);
    EXPECT_EQ(r, c.out);
  }
}

// Centres use the same rounding as ZoomRect: (10 * 4 + 5) / 10 = 4. A radius of 1 at zoom 4 comes
// out as 2, although that rounding would give 0.
TEST(ZoomGeometry, CircleAndFrames) {
  struct Case {
    IntPoint centre;
    int radius, zoom;
    ZoomedCircleShape out;
  };
  const Case cases[] = {
      {{10, 20}, 1, 4, {{4, 8}, 2}},
      {{7, -7}, 10, 15, {{10, -10}, 15}},
      {{100, 50}, 6, 10, {{100, 50}, 6}},
  };
  for (const Case& c : cases) {
    const ZoomedCircleShape s = ZoomedCircleGeometry(c.centre, c.radius, c.zoom);
    EXPECT_EQ(s.centre, c.out.centre);
    EXPECT_EQ(s.radius, c.out.radius);
  }
  // The frame is a closed five-point outline of the zoomed corners. 10, 20, 30 and 40 at zoom 15
  // become 15, 30, 45 and 60, and the last point repeats the first.
  const auto outer = ZoomedFramePoints(10, 20, 30, 40, 15, false);
  const std::array<IntPoint, 5> expected_outer = {
      IntPoint{15, 30}, IntPoint{15, 60}, IntPoint{45, 60}, IntPoint{45, 30}, IntPoint{15, 30}};
  EXPECT_EQ(outer, expected_outer);
  // The inner frame moves the far corner in by one to (44, 59) and keeps the start point.
  const auto inner = ZoomedFramePoints(10, 20, 30, 40, 15, true);
  EXPECT_EQ(inner[2], (IntPoint{44, 59}));
  EXPECT_EQ(inner[4], (IntPoint{15, 30}));
}

TEST(FetParam, ScaleAndUnscale) {
  struct Case {
    int kind;
    double value, size, scaled;
  };
  // Value 3 is scaled by the size according to kind. It becomes 12 for kind 49 with size 2 and for
  // kind 50 with size -2, 6 for kind 51, and 3e-6 for kind 53 with size 1e-6. Kind 52 and a zero
  // size leave it at 3. Unscaling must return 3 in every case.
  const Case cases[] = {
      {49, 3, 2, 12}, {50, 3, -2, 12},  {51, 3, 2, 6},
      {49, 3, 0, 3},  {52, 3, 5e-7, 3}, {53, 3, 1e-6, 3e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.size);
    EXPECT_DOUBLE_EQ(ScaleFetParam(c.kind, c.value, c.size), c.scaled);
    EXPECT_DOUBLE_EQ(UnscaleFetParam(c.kind, c.scaled, c.size), c.value);
  }
}

// strncpy zero-pads the rest of the array; a string as long as the array would be left
// unterminated.
ResultName Name(const char* s) {
  ResultName n{};
  std::strncpy(n.data(), s, n.size());
  return n;
}

TEST(MergeResultRows, CopiesTheFirstRowOfEachNameAndFlagsTheRest) {
  const std::vector<ResultName> a = {Name("R1"), Name("C2"), Name("Q3"), Name("R1x")};
  const std::vector<ResultName> b = {Name("C2"), Name("R1"), Name("C2"), Name("R1x ")};
  std::array<std::vector<double>, kResultColumns> src_store, dst_store;
  for (int c = 0; c < kResultColumns; ++c) {
    src_store[c] = {10.0 + c, 20.0 + c, 30.0 + c, 40.0 + c};
    dst_store[c] = std::vector<double>(4, -1.0);
  }
  ConstResultColumns src;
  ResultColumns dst;
  for (int c = 0; c < kResultColumns; ++c) {
    src[c] = src_store[c];
    dst[c] = dst_store[c];
  }
  std::vector<std::int32_t> found(4, 7);
  MergeResultRows(a, 4, b, 4, dst, found, src);
  // Q3 has no row in b, and "R1x" differs from "R1x " by its trailing space. So both get 0, every
  // preset 7 is overwritten, and dst rows 2 and 3 keep -1.
  EXPECT_EQ(found, (std::vector<std::int32_t>{1, 1, 0, 0}));
  for (int c = 0; c < kResultColumns; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(dst_store[c][0], 20.0 + c);  // R1 at row 1 of B
    EXPECT_EQ(dst_store[c][1], 10.0 + c);  // first of the two C2 rows
    EXPECT_EQ(dst_store[c][2], -1.0);
  }
}

// Counts of 500 are limited to the two rows each vector holds. A name that fills its whole array
// without a terminator still matches its copy, so X is found at row 1 of b and the all-Z name at
// row 0.
TEST(MergeResultRows, CountsBeyondTheRowsAreClamped) {
  std::vector<ResultName> a = {Name("X")};
  ResultName unterminated;
  unterminated.fill('Z');
  std::vector<ResultName> b = {unterminated, Name("X")};
  a.push_back(unterminated);
  std::array<std::vector<double>, kResultColumns> src_store, dst_store;
  ConstResultColumns src;
  ResultColumns dst;
  for (int c = 0; c < kResultColumns; ++c) {
    src_store[c] = {1.0, 2.0};
    dst_store[c] = {0.0, 0.0};
    src[c] = src_store[c];
    dst[c] = dst_store[c];
  }
  std::vector<std::int32_t> found(2, 9);
  MergeResultRows(a, 500, b, 500, dst, found, src);
  EXPECT_EQ(found, (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(dst_store[0][0], 2.0);
  EXPECT_EQ(dst_store[0][1], 1.0);
  MergeResultRows(a, -3, b, 2, dst, found, src);  // nothing to do
  // found keeps the 1 from the previous call, so the negative count wrote nothing.
  EXPECT_EQ(found[0], 1);
}

}  // namespace
}  // namespace zb
