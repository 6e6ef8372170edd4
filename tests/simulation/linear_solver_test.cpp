#include "simulation/linear_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "simulation/newton_iteration.h"

namespace zb {
namespace {

// A system of order n in the solver's layout: rows 0..n, column 0 ground.
struct System {
  // Storage is one contiguous (n+1) by (n+1) block, and rows points at each row start. This lets
  // the solver exchange rows by swapping pointers, which the pivot test detects.
  explicit System(int order)
      : n(order),
        storage((order + 1) * (order + 1), 0.0),
        rows(order + 1),
        b(order + 1, 0.0),
        recip(order + 1, 0.0) {
    // Runs after storage is sized; storage is never resized afterwards, so these pointers stay
    // valid for the object's life.
    for (int i = 0; i <= n; ++i) rows[i] = &storage[i * (n + 1)];
  }
  double& A(int r, int c) { return storage[r * (n + 1) + c]; }
  int Solve() { return SolveLinearSystem(recip.data(), rows.data(), b.data(), n); }

  int n;
  std::vector<double> storage;
  std::vector<double*> rows;
  std::vector<double> b;
  std::vector<double> recip;
};

// Gauss-Jordan with full pivoting in long double: an independent reference.
std::vector<double> ReferenceSolve(std::vector<std::vector<long double>> a,
                                   std::vector<long double> y) {
  const int n = static_cast<int>(y.size());
  std::vector<int> col(n);
  for (int i = 0; i < n; ++i) col[i] = i;
  for (int i = 0; i < n; ++i) {
    // Full pivoting searches the whole trailing submatrix for the largest magnitude, not just
    // column i.
    int pr = i, pc = i;
    for (int r = i; r < n; ++r)
      for (int c = i; c < n; ++c)
        if (std::fabs(a[r][c]) > std::fabs(a[pr][pc])) pr = r, pc = c;
    std::swap(a[i], a[pr]);
    std::swap(y[i], y[pr]);
    for (auto& row : a) std::swap(row[i], row[pc]);
    std::swap(col[i], col[pc]);
    // Eliminates above and below the pivot, so the matrix ends diagonal. The inner loop starts at
    // c = i because earlier columns of every row are already zero.
    for (int r = 0; r < n; ++r) {
      if (r == i) continue;
      const long double f = a[r][i] / a[i][i];
      for (int c = i; c < n; ++c) a[r][c] -= f * a[i][c];
      y[r] -= f * y[i];
    }
  }
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) x[col[i]] = static_cast<double>(y[i] / a[i][i]);
  return x;
}

TEST(LinearSolverTest, OrderZeroTouchesNothing) {
  System s(0);
  s.A(0, 0) = 0.0;
  s.b[0] = 7.0;
  EXPECT_EQ(s.Solve(), 0);
  EXPECT_EQ(s.A(0, 0), 0.0);
  EXPECT_EQ(s.b[0], 7.0);
}

TEST(LinearSolverTest, MatchesReferenceOnRandomWellConditionedSystems) {
  std::mt19937 rng(4711);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int n : {1, 2, 5, 17, 60, 150}) {
    SCOPED_TRACE(n);
    System s(n);
    std::vector<std::vector<long double>> a(n, std::vector<long double>(n));
    std::vector<long double> y(n);
    s.A(0, 0) = 1.0;  // grounded: no tiny diagonal added
    for (int r = 1; r <= n; ++r) {
      for (int c = 1; c <= n; ++c) {
        // Sparse off-diagonal entries exercise the zero skipping; a dominant
        // diagonal keeps the system well conditioned.
        double v = (rng() % 3 == 0) ? u(rng) : 0.0;
        // Magnitude n + 1 exceeds the sum of the at most n - 1 off-diagonal entries, each below 1,
        // so every row is strictly diagonally dominant.
        if (r == c) v = (n + 1) * (u(rng) > 0 ? 1.0 : -1.0);
        s.A(r, c) = v;
        a[r - 1][c - 1] = v;
      }
      s.b[r] = u(rng) * 10.0;
      y[r - 1] = s.b[r];
    }
    s.Solve();
    const std::vector<double> x = ReferenceSolve(a, y);
    // The tolerance is relative for large solutions and absolute near zero.
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(s.b[i], x[i - 1], 1e-12 * (1.0 + std::fabs(x[i - 1])));
  }
}

TEST(LinearSolverTest, PivotsOnStrictlyLargerMagnitudeOnly) {
  struct Case {
    double a21;
    bool swapped;
  };
  // Against the pivot 2 in row 1, a21 = -2 or 2 ties in magnitude and keeps the order. Only -2.5
  // is strictly larger and swaps the rows.
  for (const Case& c : {Case{-2.0, false}, Case{2.0, false}, Case{-2.5, true}}) {
    SCOPED_TRACE(c.a21);
    System s(2);
    s.A(0, 0) = 1.0;
    s.A(1, 1) = 2.0;
    s.A(1, 2) = 1.0;
    s.A(2, 1) = c.a21;
    s.A(2, 2) = 3.0;
    s.b[1] = 1.0;
    s.b[2] = 2.0;
    double* row1 = s.rows[1];
    s.Solve();
    EXPECT_EQ(s.rows[1] != row1, c.swapped);
    // Whatever the pivot order, the answer solves the original system.
    const double det = 2.0 * 3.0 - 1.0 * c.a21;
    EXPECT_NEAR(s.b[1], (1.0 * 3.0 - 1.0 * 2.0) / det, 1e-15);
    EXPECT_NEAR(s.b[2], (2.0 * 2.0 - c.a21 * 1.0) / det, 1e-15);
  }
}

TEST(LinearSolverTest, FloatingNodeStaysBounded) {
  // Node 2 connects to nothing: its row and column are empty.
  System s(2);
  s.A(1, 1) = 1e-3;
  s.b[1] = 1.0;
  s.b[2] = 1.0;
  s.Solve();
  // Ground row empty: 1e-15 was added to [1][1].
  EXPECT_NEAR(s.b[1], 1.0 / (1e-3 + 1e-15), 1e-6);
  // The empty last row gets 1e32 as its reciprocal, so b[2] = 1 * 1e32.
  EXPECT_EQ(s.recip[2], 1e32);
  EXPECT_EQ(s.b[2], 1e32);
  EXPECT_LE(std::fabs(s.b[2]), 1e50);
}

TEST(LinearSolverTest, ZeroPivotInsideUsesTinyReciprocalAndResultsAreLimited) {
  System s(3);
  s.A(0, 0) = 1.0;
  // Column 2 is empty below row 1: the pivot of row 2 is exactly 0.
  s.A(1, 1) = 1.0;
  s.A(1, 2) = 1.0;
  s.A(3, 3) = 1e-60;
  s.b[1] = 1.0;
  s.b[3] = 1.0;
  s.Solve();
  // An exactly zero pivot inside the matrix gets reciprocal 1e-32, unlike the 1e32 of the empty
  // last row above.
  EXPECT_EQ(s.recip[2], 1e-32);
  EXPECT_EQ(s.b[3], 1e50);  // 1 / 1e-60 limited
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::isfinite(s.b[i]));
}

TEST(LinearSolverTest, ClampTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in, out;
  };
  // Magnitudes below 1e-50 become 0, magnitudes above 1e15 (infinities too) clip to plus or minus
  // 1e15, and NaN becomes 0.
  const Case cases[] = {{3e-51, 0.0}, {-3e-51, 0.0}, {1e-50, 1e-50}, {-2e15, -1e15}, {2e15, 1e15},
                        {1e15, 1e15}, {0.5, 0.5},    {inf, 1e15},    {-inf, -1e15},  {nan, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ClampSolutionEntry(c.in), c.out);
  }
}

}  // namespace
}  // namespace zb
