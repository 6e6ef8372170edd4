#include "common/labels_apart.h"

namespace zb {

std::vector<int> LabelsApart(std::span<const LabelSpan> spans, int gap) {
  const int n = static_cast<int>(spans.size());
  auto apart = [&](const LabelSpan& a, const LabelSpan& b) {
    return a.high + gap <= b.low || b.high + gap <= a.low;
  };
  int step = 1;
  for (; step < n; ++step) {
    bool clear = true;
    for (int i = step; i < n && clear; i += step) clear = apart(spans[i - step], spans[i]);
    if (clear) break;
  }
  std::vector<int> kept;
  for (int i = 0; i < n; i += step) kept.push_back(i);
  return kept;
}

}  // namespace zb
