#pragma once
// Which labels of a row a graph draws where its axis rule puts them closer
// than they are wide (or high): both ends, and between them every other
// one, or as many as it takes, so that no two run into each other.
#include <span>
#include <vector>

namespace zb {

// Where a label lies along its axis, in pixels: from `low` to `high`.
struct LabelSpan {
  int low = 0;
  int high = 0;
};

// The labels of a row that are drawn: the first and the last, and between
// them every k-th from the first, k the smallest that leaves at least `gap`
// pixels between neighbours once those of them that stand too close to the
// last have given way. Only the first where the two ends themselves are too
// close. Indices into `spans`, in order.
std::vector<int> LabelsApart(std::span<const LabelSpan> spans, int gap);

}  // namespace zb
