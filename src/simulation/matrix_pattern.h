#pragma once
// Which entries of a circuit's matrix its elements can stamp, one bit per
// entry. Unknowns are 1..n; ground (0) is stamped but never solved, so it is
// not part of the pattern.
#include <bitset>
#include <vector>

#include "simulation/limits.h"

namespace zb {

class MatrixPattern {
 public:
  using Row = std::bitset<kMatrixSize>;

  // An empty pattern of order n (every diagonal entry present).
  void Reset(int n);
  int Order() const { return n_; }

  // Marks every entry between the listed unknowns (ground and indices out of
  // range are skipped). Returns true when a bit was new.
  bool MarkClique(const int* unknowns, int count);
  bool Has(int r, int c) const { return rows_[r][c]; }
  const Row& RowBits(int r) const { return rows_[r]; }

 private:
  int n_ = 0;
  std::vector<Row> rows_;
};

}  // namespace zb
