#include "simulation/linear_solver.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zb {

int SolveLinearSystem(double* pivot_recip, double** rows, double* b, int n) {
  if (n <= 0) return 0;
  // A circuit whose ground row is empty gets a tiny diagonal so the first
  // pivot is never exactly zero for a lone node.
  if (rows[0][0] == 0.0) rows[1][1] += 1e-15;

  for (int i = 1; i < n; ++i) {
    int p = i;
    double best = std::fabs(rows[i][i]);
    for (int r = i + 1; r <= n; ++r) {
      const double m = std::fabs(rows[r][i]);
      if (m > best) {
        best = m;
        p = r;
      }
    }
    if (p != i) {
      std::swap(rows[i], rows[p]);
      std::swap(b[i], b[p]);
    }
    const double* pivot_row = rows[i];
    pivot_recip[i] = pivot_row[i] == 0.0 ? 1e-32 : 1.0 / pivot_row[i];
    for (int j = i + 1; j <= n; ++j) {
      double* row = rows[j];
      if (row[i] == 0.0) continue;
      const double m = row[i] * pivot_recip[i];
      row[i] = m;
      for (int k = i + 1; k <= n; ++k) {
        if (pivot_row[k] != 0.0) row[k] -= m * pivot_row[k];
      }
    }
  }
  pivot_recip[n] = rows[n][n] == 0.0 ? 1e32 : 1.0 / rows[n][n];

  for (int i = 2; i <= n; ++i) {
    const double* row = rows[i];
    double s = b[i];
    for (int j = 1; j < i; ++j) {
      if (row[j] != 0.0) s -= row[j] * b[j];
    }
    b[i] = s;
  }
  for (int i = n; i >= 1; --i) {
    const double* row = rows[i];
    double s = b[i];
    for (int j = n; j > i; --j) {
      if (row[j] != 0.0) s -= row[j] * b[j];
    }
    s *= pivot_recip[i];
    // NaN passes std::clamp unchanged; the caller's clamp turns it into 0.
    b[i] = std::clamp(s, -1e50, 1e50);
  }
  return 0;
}

}  // namespace zb
