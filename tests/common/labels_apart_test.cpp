// A row of labels the axis rule puts too close keeps both its ends and,
// between them, every other one, or every third..., from the first.
#include "common/labels_apart.h"

#include <gtest/gtest.h>

#include <vector>

namespace zb {
namespace {

TEST(LabelsApart, TooCloseLeaveOutEveryOtherOrMoreButKeepBothEnds) {
  // Spans `width` wide whose starts are `pitch` apart.
  auto row = [](int count, int pitch, int width) {
    std::vector<LabelSpan> spans;
    for (int i = 0; i < count; ++i) spans.push_back({i * pitch, i * pitch + width});
    return spans;
  };
  struct Case {
    const char* what;
    std::vector<LabelSpan> spans;
    int gap;
    std::vector<int> kept;
  };
  const Case cases[] = {
      {"apart", row(5, 10, 8), 2, {0, 1, 2, 3, 4}},
      {"touching leaves no gap", row(5, 10, 9), 2, {0, 2, 4}},
      {"every third", row(7, 5, 12), 2, {0, 3, 6}},
      {"one wide pair decides", {{0, 4}, {10, 14}, {20, 33}, {30, 34}, {40, 44}}, 2, {0, 2, 4}},
      // The far end stays; the one the step puts next to it gives way.
      {"from the top down", {{40, 48}, {34, 42}, {28, 36}, {22, 30}}, 0, {0, 3}},
      {"the last of an odd step gives way", row(8, 10, 15), 2, {0, 2, 4, 7}},
      {"every third, the last giving way", row(15, 7, 15), 0, {0, 3, 6, 9, 14}},
      {"the last of the step apart from the end",
       {{0, 10}, {12, 22}, {18, 28}, {36, 46}},
       0,
       {0, 2, 3}},
      {"the ends alone", row(4, 10, 25), 2, {0, 3}},
      {"two apart", row(2, 10, 5), 2, {0, 1}},
      // The ends themselves run into each other: the first is drawn.
      {"two on one spot", row(2, 10, 15), 2, {0}},
      {"nothing fits beside the first", {{0, 100}, {10, 20}, {30, 40}}, 2, {0}},
      {"one", {{0, 5}}, 2, {0}},
      {"none", {}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LabelsApart(c.spans, c.gap), c.kept);
  }
}

}  // namespace
}  // namespace zb
