#pragma once
// The circuit's linear system solved on its structure. The unknowns are
// ordered once per build to keep fill-in small; the first factorisation finds
// the pattern of the factors (with its fill-in) under the pivot rule of
// SolveLinearSystem, and later factorisations walk only that pattern for as
// long as the rule picks the same pivots. Only the stamped entries of the
// stamping scratch are read, and they are cleared as they are read.
#include <cstdint>
#include <vector>

#include "simulation/matrix_pattern.h"

namespace zb {

class SparseLinearSolver {
 public:
  struct Counters {
    int64_t Factorisations = 0;   // numeric factorisations
    int64_t Reuses = 0;           // solves that reused the last factors unchanged
    int64_t PatternSearches = 0;  // factorisations that had to find (part of) the pattern
  };

  // Takes the structure of a system of order n and the stamping scratch
  // `rows` (rows and columns 0..n, 0 being ground) that Solve gathers from.
  // Orders the unknowns and sizes every array, so Solve allocates nothing.
  // The scratch must be zero when Solve is first called.
  void Analyse(const MatrixPattern& pattern, double* const* rows);

  // Reads the stamped entries and clears them (with the ground row and
  // column), factorises unless the matrix is the one factorised last, and
  // solves b[1..n] in place. Pivot choice, zero pivots and the limit of the
  // results are those of SolveLinearSystem: in each column the row of largest
  // magnitude (ties: the row that comes first), a zero pivot's reciprocal
  // 1e-32 (1e32 in the last column), every result within +-1e50.
  void Solve(double* b);

  int Order() const { return n_; }
  // Entries of the factors below and above the diagonal.
  int FactorEntries() const { return n_ > 0 ? lp_[n_] + up_[n_] : 0; }
  const Counters& Stats() const { return stats_; }

 private:
  void Factorise();
  // The pattern of columns k.. is found anew while they are factorised.
  void FactoriseSearching(int k);
  // Column k on the known pattern; false when the pivot rule picks another row.
  bool RefactoriseColumn(int k);
  void AcceptPivot(int k, int row);
  int Reach(int k);
  void SolveFactored(double* b) const;

  int n_ = 0;
  double* const* rows_ = nullptr;
  std::vector<int> perm_;  // position in the order -> unknown
  int ground_fix_slot_ = -1;

  // The matrix in the order of the unknowns, by columns.
  std::vector<int> ap_, ai_;
  std::vector<double> ax_, ax_last_;
  std::vector<double*> gather_src_;
  std::vector<int> gather_dst_;

  // Factors by columns: L unit lower (rows as row ids), U strictly upper
  // (entries as pivot steps, in the order their updates are applied).
  std::vector<int> lp_, li_, up_, uj_;
  std::vector<double> lx_, ux_;
  std::vector<int> pivot_row_, step_of_row_;
  std::vector<double> recip_;
  // Where each row stands in the exchanged order of rows: ties go to the
  // row standing first, as they do in the dense elimination.
  std::vector<int> row_at_pos_, pos_of_row_;

  bool factored_ = false;
  bool pattern_known_ = false;
  std::vector<double> x_;
  mutable std::vector<double> w_, y_;
  std::vector<int> mark_, stack_, pstack_, reach_;
  int stamp_ = 0;
  Counters stats_;
};

}  // namespace zb
