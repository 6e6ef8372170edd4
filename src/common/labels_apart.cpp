#include "common/labels_apart.h"

namespace zb {

std::vector<int> LabelsApart(std::span<const LabelSpan> spans, int gap) {
  const int n = static_cast<int>(spans.size());
  auto apart = [&](int a, int b) {
    const LabelSpan& s = spans[static_cast<std::size_t>(a)];
    const LabelSpan& t = spans[static_cast<std::size_t>(b)];
    return s.high + gap <= t.low || t.high + gap <= s.low;
  };
  if (n <= 1) return n == 1 ? std::vector<int>{0} : std::vector<int>{};
  const int last = n - 1;
  std::vector<int> kept;
  for (int step = 1; step <= last; ++step) {
    kept.clear();
    for (int i = 0; i < last; i += step) kept.push_back(i);
    // The far end is the axis's too: the one the step puts too near it
    // gives way, never the end.
    while (kept.size() > 1 && !apart(kept.back(), last)) kept.pop_back();
    kept.push_back(last);
    bool clear = true;
    for (std::size_t i = 1; i < kept.size() && clear; ++i) clear = apart(kept[i - 1], kept[i]);
    if (clear) return kept;
  }
  // The two ends run into each other: the first is drawn.
  return {0};
}

}  // namespace zb
