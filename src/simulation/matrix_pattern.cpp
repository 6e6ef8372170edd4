/*
 * Keeps one bitset row per unknown; Reset must run first because MarkClique checks indices against
 * the order it stores.
 */
#include "simulation/matrix_pattern.h"

namespace zb {

void MatrixPattern::Reset(int n) {
  n_ = n;
  // Row 0 lets unknowns index rows directly and stays empty.
  rows_.assign(static_cast<size_t>(n) + 1, Row{});
  for (int i = 1; i <= n; ++i) rows_[i].set(i);
}

bool MatrixPattern::MarkClique(const int* unknowns, int count) {
  bool added = false;
  for (int a = 0; a < count; ++a) {
    const int r = unknowns[a];
    if (r < 1 || r > n_) continue;
    for (int b = 0; b < count; ++b) {
      const int c = unknowns[b];
      if (c < 1 || c > n_ || rows_[r][c]) continue;
      rows_[r].set(c);
      added = true;
    }
  }
  return added;
}

}  // namespace zb
