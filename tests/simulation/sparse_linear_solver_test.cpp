#include "simulation/sparse_linear_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "simulation/linear_solver.h"
#include "simulation/minimum_degree_order.h"

namespace zb {
namespace {

// A system in the engines' layout (rows and columns 0..n, 0 ground) with the
// structure its stamps may touch, solved by the sparse solve and, on a copy,
// by the dense elimination.
class SparseSystem {
 public:
  explicit SparseSystem(int n)
      : n_(n), scratch_((n + 1) * (n + 1), 0.0), rows_(n + 1), b(n + 1, 0.0) {
    for (int i = 0; i <= n; ++i) rows_[i] = &scratch_[i * (n + 1)];
    pattern_.Reset(n);
  }
  // Marks (r, c) as an entry the elements may stamp.
  void Allow(int r, int c) {
    const int both[] = {r, c};
    pattern_.MarkClique(both, 2);
  }
  void Analyse() { solver_.Analyse(pattern_, rows_.data()); }

  // Stamps the matrix `a` (rows 0..n) into the scratch.
  void Stamp(const std::vector<std::vector<double>>& a) {
    for (int r = 0; r <= n_; ++r)
      for (int c = 0; c <= n_; ++c) rows_[r][c] += a[r][c];
  }
  std::vector<double> SolveSparse(const std::vector<std::vector<double>>& a) {
    Stamp(a);
    std::vector<double> x = b;
    solver_.Solve(x.data());
    return x;
  }
  std::vector<double> SolveDense(std::vector<std::vector<double>> a) const {
    std::vector<double*> rows(n_ + 1);
    for (int r = 0; r <= n_; ++r) rows[r] = a[r].data();
    std::vector<double> x = b, recip(n_ + 1);
    SolveLinearSystem(recip.data(), rows.data(), x.data(), n_);
    return x;
  }
  bool ScratchIsClear() const {
    return std::all_of(scratch_.begin(), scratch_.end(), [](double v) { return v == 0.0; });
  }
  const SparseLinearSolver& Solver() const { return solver_; }

 private:
  int n_;
  std::vector<double> scratch_;
  std::vector<double*> rows_;
  MatrixPattern pattern_;
  SparseLinearSolver solver_;

 public:
  std::vector<double> b;
};

using Matrix = std::vector<std::vector<double>>;

// A modified-nodal system: a random conductance graph over `nodes` nodes with
// a hub node that reaches many others (a supply rail), `sources` voltage
// sources whose branch rows have no diagonal, and a few one-sided entries
// like a controlled source's.
struct CircuitSystem {
  Matrix a;
  std::vector<std::pair<int, int>> entries;
};

CircuitSystem MakeCircuit(int nodes, int sources, std::mt19937& rng) {
  const int n = nodes + sources;
  std::uniform_real_distribution<double> g(1e-3, 1.0);
  std::uniform_int_distribution<int> node(0, nodes);
  CircuitSystem s{Matrix(n + 1, std::vector<double>(n + 1, 0.0)), {}};
  auto conductance = [&](int p, int q, double v) {
    s.a[p][p] += v;
    s.a[q][q] += v;
    s.a[p][q] -= v;
    s.a[q][p] -= v;
    s.entries.push_back({p, q});
  };
  conductance(1, 0, g(rng));
  for (int i = 1; i < nodes; ++i) conductance(i, i + 1, g(rng));
  for (int i = 1; i <= nodes; i += 3) conductance(i, node(rng), g(rng));
  const int hub = nodes / 2 + 1;
  for (int i = 1; i <= nodes; i += 4) conductance(hub, i, g(rng));
  for (int k = 0; k < sources; ++k) {
    const int j = nodes + 1 + k;
    const int p = 1 + k;  // one source per node
    s.a[p][j] += 1.0;
    s.a[j][p] += 1.0;
    s.entries.push_back({p, j});
  }
  for (int i = 2; i <= nodes; i += 5) {
    const int p = node(rng);
    s.a[i][p] += 0.1 * g(rng);
    s.entries.push_back({i, p});
  }
  return s;
}

TEST(SparseLinearSolverTest, AgreesWithDenseEliminationOnCircuitSystems) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int nodes : {1, 4, 30, 150, 280}) {
    for (int sources : {0, 1, 6}) {
      if (sources > nodes) continue;
      SCOPED_TRACE(nodes);
      SCOPED_TRACE(sources);
      const CircuitSystem c = MakeCircuit(nodes, sources, rng);
      const int n = nodes + sources;
      SparseSystem s(n);
      for (auto [p, q] : c.entries) s.Allow(p, q);
      s.Analyse();
      for (int round = 0; round < 3; ++round) {
        // The same structure with other values: refactorised on the pattern
        // found first, or found anew where the pivots move.
        Matrix a = c.a;
        for (auto& row : a)
          for (double& v : row) v *= 1.0 + 0.5 * round * u(rng);
        for (int i = 1; i <= n; ++i) s.b[i] = u(rng);
        const std::vector<double> dense = s.SolveDense(a);
        const std::vector<double> sparse = s.SolveSparse(a);
        for (int i = 1; i <= n; ++i) {
          EXPECT_NEAR(sparse[i], dense[i], 1e-12 * std::max(1.0, std::fabs(dense[i]))) << i;
        }
        EXPECT_TRUE(s.ScratchIsClear());
      }
    }
  }
}

TEST(SparseLinearSolverTest, PivotMovingFindsTheFactorsAgain) {
  // Node 1 to ground, a source branch 2 on node 1: the pivot of node 1's
  // column is its own row while the conductance exceeds the source's 1, and
  // the branch row once it falls below.
  SparseSystem s(2);
  s.Allow(1, 2);
  s.Analyse();
  auto system = [](double g) {
    Matrix a(3, std::vector<double>(3, 0.0));
    a[0][0] = g;
    a[1][1] = g;
    a[1][2] = 1.0;
    a[2][1] = 1.0;
    return a;
  };
  s.b = {0.0, 0.0, 5.0};  // 5 V on node 1
  struct Case {
    double g;
    int searches;
  };
  // The order puts node 1 first (lowest index of equal degree).
  for (const Case& c : {Case{2.0, 1}, Case{4.0, 1}, Case{0.5, 2}, Case{0.25, 2}, Case{3.0, 3}}) {
    SCOPED_TRACE(c.g);
    const std::vector<double> x = s.SolveSparse(system(c.g));
    EXPECT_DOUBLE_EQ(x[1], 5.0);
    EXPECT_DOUBLE_EQ(x[2], -5.0 * c.g);
    EXPECT_EQ(s.Solver().Stats().PatternSearches, c.searches);
  }
}

TEST(SparseLinearSolverTest, UnchangedMatrixReusesItsFactors) {
  SparseSystem s(2);
  s.Allow(1, 2);
  s.Analyse();
  Matrix a = {{1.0, -1.0, 0.0}, {-1.0, 3.0, -2.0}, {0.0, -2.0, 2.5}};
  for (double v : {1.0, 2.0, -4.0}) {
    s.b = {0.0, v, 0.0};
    const std::vector<double> x = s.SolveSparse(a);
    // 3 x1 - 2 x2 = v, -2 x1 + 2.5 x2 = 0
    EXPECT_NEAR(x[1], v * 2.5 / 3.5, 1e-15);
    EXPECT_NEAR(x[2], v * 2.0 / 3.5, 1e-15);
  }
  EXPECT_EQ(s.Solver().Stats().Factorisations, 1);
  EXPECT_EQ(s.Solver().Stats().Reuses, 2);
  a[2][2] = 3.0;
  s.SolveSparse(a);
  EXPECT_EQ(s.Solver().Stats().Factorisations, 2);
}

TEST(SparseLinearSolverTest, EmptyGroundFloatingNodesAndZeroPivotsStayBounded) {
  // Node 2 connects to nothing and node 3 only through a vanishing
  // conductance: an empty ground row adds 1e-15 to node 1's diagonal, the
  // empty column's pivot is 0 and no result leaves +-1e50.
  SparseSystem s(3);
  s.Analyse();
  Matrix a(4, std::vector<double>(4, 0.0));
  a[1][1] = 1e-3;
  a[3][3] = 1e-60;
  s.b = {0.0, 1.0, 1.0, 1.0};
  const std::vector<double> x = s.SolveSparse(a);
  EXPECT_NEAR(x[1], 1.0 / (1e-3 + 1e-15), 1e-6);
  EXPECT_EQ(x[3], 1e50);
  // Node 2 is eliminated before the last column: reciprocal 1e-32.
  EXPECT_EQ(x[2], 1e-32);
  EXPECT_TRUE(s.ScratchIsClear());
}

TEST(SparseLinearSolverTest, OrderZeroClearsTheGroundEntry) {
  SparseSystem s(0);
  s.Analyse();
  s.b = {7.0};
  const std::vector<double> x = s.SolveSparse({{3.0}});
  EXPECT_EQ(x[0], 7.0);
  EXPECT_TRUE(s.ScratchIsClear());
}

TEST(SparseLinearSolverTest, RailAnywhereBringsNoFillIn) {
  // A chain of 20 nodes with a rail tied to every node (a supply): eliminated
  // first, the rail would fill the whole matrix in; the order leaves it to
  // the end, so the factors hold just the stamped entries, wherever the rail
  // is numbered.
  const int n = 20;
  for (int rail : {1, n}) {
    SCOPED_TRACE(rail);
    SparseSystem s(n);
    Matrix a(n + 1, std::vector<double>(n + 1, 0.0));
    int off_diagonal = 0;
    auto conductance = [&](int p, int q, double g) {
      s.Allow(p, q);
      a[p][p] += g;
      a[q][q] += g;
      a[p][q] -= g;
      a[q][p] -= g;
      off_diagonal += 2;
    };
    const int first = rail == 1 ? 2 : 1;
    const int last = rail == 1 ? n : n - 1;
    for (int i = first; i < last; ++i) conductance(i, i + 1, 1.0);
    for (int i = first; i <= last; ++i) conductance(rail, i, 0.5);
    a[rail][rail] += 1.0;
    s.Analyse();
    s.b[rail] = 1.0;
    const std::vector<double> x = s.SolveSparse(a);
    EXPECT_EQ(s.Solver().FactorEntries(), off_diagonal);
    EXPECT_NEAR(x[rail], 1.0, 1e-13);  // nothing flows into the rest
    EXPECT_NEAR(x[first], 1.0, 1e-13);
  }
}

TEST(MinimumDegreeOrderTest, EveryUnknownOnce) {
  MatrixPattern p;
  p.Reset(5);
  const int clique[] = {1, 4, 5};
  p.MarkClique(clique, 3);
  std::vector<int> order = MinimumDegreeOrder(p);
  // The unconnected 2 and 3 come first, then the clique.
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4, 5}));
}

}  // namespace
}  // namespace zb
