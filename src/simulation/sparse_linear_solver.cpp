#include "simulation/sparse_linear_solver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "simulation/minimum_degree_order.h"

namespace zb {

void SparseLinearSolver::Analyse(const MatrixPattern& pattern, double* const* rows) {
  const int n = pattern.Order();
  n_ = n;
  rows_ = rows;
  perm_ = MinimumDegreeOrder(pattern);
  std::vector<int> pos(static_cast<size_t>(n) + 1, 0);
  for (int q = 0; q < n; ++q) pos[perm_[q]] = q;

  // Columns of the ordered matrix; the gather walks the scratch row by row.
  ap_.assign(static_cast<size_t>(n) + 1, 0);
  for (int r = 1; r <= n; ++r) {
    const MatrixPattern::Row& bits = pattern.RowBits(r);
    for (int c = 1; c <= n; ++c) {
      if (bits[c]) ++ap_[pos[c] + 1];
    }
  }
  for (int q = 0; q < n; ++q) ap_[q + 1] += ap_[q];
  const int nnz = n > 0 ? ap_[n] : 0;
  ai_.assign(nnz, 0);
  ax_.assign(nnz, 0.0);
  ax_last_.assign(nnz, 0.0);
  gather_src_.assign(nnz, nullptr);
  gather_dst_.assign(nnz, 0);
  std::vector<int> next(ap_.begin(), ap_.end() - (n > 0 ? 1 : 0));
  int g = 0;
  ground_fix_slot_ = -1;
  for (int r = 1; r <= n; ++r) {
    const MatrixPattern::Row& bits = pattern.RowBits(r);
    for (int c = 1; c <= n; ++c) {
      if (!bits[c]) continue;
      const int slot = next[pos[c]]++;
      ai_[slot] = pos[r];
      gather_src_[g] = rows[r] + c;
      gather_dst_[g] = slot;
      ++g;
      if (r == 1 && c == 1) ground_fix_slot_ = slot;
    }
  }

  // Neither triangle can hold more than n (n - 1) / 2 entries, so finding the
  // pattern again never has to grow them.
  const size_t triangle = static_cast<size_t>(n) * (n > 0 ? n - 1 : 0) / 2;
  lp_.assign(static_cast<size_t>(n) + 1, 0);
  up_.assign(static_cast<size_t>(n) + 1, 0);
  li_.assign(triangle, 0);
  lx_.assign(triangle, 0.0);
  uj_.assign(triangle, 0);
  ux_.assign(triangle, 0.0);
  pivot_row_.assign(n, 0);
  step_of_row_.assign(n, -1);
  recip_.assign(n, 0.0);
  row_at_pos_.assign(n, 0);
  pos_of_row_.assign(n, 0);
  x_.assign(n, 0.0);
  w_.assign(n, 0.0);
  y_.assign(n, 0.0);
  mark_.assign(n, 0);
  stack_.assign(n, 0);
  pstack_.assign(n, 0);
  reach_.assign(n, 0);
  stamp_ = 0;
  factored_ = false;
  pattern_known_ = false;
}

void SparseLinearSolver::Solve(double* b) {
  if (rows_ == nullptr) return;
  const int n = n_;
  const bool ground_empty = rows_[0][0] == 0.0;
  const int entries = static_cast<int>(gather_dst_.size());
  for (int g = 0; g < entries; ++g) {
    double* src = gather_src_[g];
    ax_[gather_dst_[g]] = *src;
    *src = 0.0;
  }
  std::fill(rows_[0], rows_[0] + n + 1, 0.0);
  for (int r = 1; r <= n; ++r) rows_[r][0] = 0.0;
  if (n == 0) return;
  // A circuit whose ground row is empty gets a tiny diagonal so the first
  // pivot is never exactly zero for a lone node.
  if (ground_empty) ax_[ground_fix_slot_] += 1e-15;

  // A matrix equal to the last one (a linear circuit at an unchanged step)
  // has the same factors.
  const size_t bytes = ax_.size() * sizeof(double);
  if (factored_ && std::memcmp(ax_.data(), ax_last_.data(), bytes) == 0) {
    ++stats_.Reuses;
  } else {
    Factorise();
    std::memcpy(ax_last_.data(), ax_.data(), bytes);
    factored_ = true;
  }
  SolveFactored(b);
}

void SparseLinearSolver::Factorise() {
  ++stats_.Factorisations;
  for (int i = 0; i < n_; ++i) row_at_pos_[i] = pos_of_row_[i] = i;
  if (pattern_known_) {
    for (int k = 0; k < n_; ++k) {
      if (RefactoriseColumn(k)) continue;
      // The rule picks another pivot here: the factors from this column on
      // take another pattern, found now.
      for (int j = k; j < n_; ++j) step_of_row_[pivot_row_[j]] = -1;
      FactoriseSearching(k);
      return;
    }
    return;
  }
  std::fill(step_of_row_.begin(), step_of_row_.end(), -1);
  FactoriseSearching(0);
  pattern_known_ = true;
}

void SparseLinearSolver::AcceptPivot(int k, int row) {
  pivot_row_[k] = row;
  step_of_row_[row] = k;
  const int from = pos_of_row_[row];
  const int displaced = row_at_pos_[k];
  row_at_pos_[k] = row;
  row_at_pos_[from] = displaced;
  pos_of_row_[row] = k;
  pos_of_row_[displaced] = from;
}

bool SparseLinearSolver::RefactoriseColumn(int k) {
  double* x = x_.data();
  for (int p = ap_[k]; p < ap_[k + 1]; ++p) x[ai_[p]] = ax_[p];
  // Earlier columns in the order their updates reach this one; each value is
  // final when it is read.
  for (int p = up_[k]; p < up_[k + 1]; ++p) {
    const int j = uj_[p];
    const int r = pivot_row_[j];
    const double xr = x[r];
    x[r] = 0.0;
    ux_[p] = xr;
    if (xr == 0.0) continue;
    for (int q = lp_[j]; q < lp_[j + 1]; ++q) x[li_[q]] -= lx_[q] * xr;
  }

  const int pivot = pivot_row_[k];
  int best = row_at_pos_[k];
  double best_mag = std::fabs(x[best]);
  auto consider = [&](int r) {
    const double m = std::fabs(x[r]);
    if (m > best_mag || (m == best_mag && pos_of_row_[r] < pos_of_row_[best])) {
      best = r;
      best_mag = m;
    }
  };
  consider(pivot);
  for (int q = lp_[k]; q < lp_[k + 1]; ++q) consider(li_[q]);
  if (best != pivot) {
    for (int q = lp_[k]; q < lp_[k + 1]; ++q) x[li_[q]] = 0.0;
    x[pivot] = 0.0;
    return false;
  }

  const double d = x[pivot];
  x[pivot] = 0.0;
  const double recip = d == 0.0 ? (k == n_ - 1 ? 1e32 : 1e-32) : 1.0 / d;
  recip_[k] = recip;
  for (int q = lp_[k]; q < lp_[k + 1]; ++q) {
    double& v = x[li_[q]];
    lx_[q] = v != 0.0 ? v * recip : 0.0;
    v = 0.0;
  }
  AcceptPivot(k, pivot);
  return true;
}

// Rows that column k's values reach through the columns already factorised,
// in the order their updates must be applied (depth-first, as in
// Gilbert-Peierls). Returns the first index of reach_ that is in use.
int SparseLinearSolver::Reach(int k) {
  if (stamp_ >= INT_MAX - 1) {
    std::fill(mark_.begin(), mark_.end(), 0);
    stamp_ = 0;
  }
  const int stamp = ++stamp_;
  int top = n_;
  for (int p = ap_[k]; p < ap_[k + 1]; ++p) {
    const int start = ai_[p];
    if (mark_[start] == stamp) continue;
    int head = 0;
    stack_[0] = start;
    while (head >= 0) {
      const int r = stack_[head];
      const int j = step_of_row_[r];
      if (mark_[r] != stamp) {
        mark_[r] = stamp;
        pstack_[head] = j < 0 ? 0 : lp_[j];
      }
      bool done = true;
      if (j >= 0) {
        const int end = lp_[j + 1];
        for (int q = pstack_[head]; q < end; ++q) {
          const int i = li_[q];
          if (mark_[i] == stamp) continue;
          pstack_[head] = q + 1;
          stack_[++head] = i;
          done = false;
          break;
        }
      }
      if (done) {
        --head;
        reach_[--top] = r;
      }
    }
  }
  return top;
}

void SparseLinearSolver::FactoriseSearching(int k0) {
  ++stats_.PatternSearches;
  double* x = x_.data();
  int lnz = lp_[k0];
  int unz = up_[k0];
  for (int k = k0; k < n_; ++k) {
    lp_[k] = lnz;
    up_[k] = unz;
    const int top = Reach(k);
    for (int p = ap_[k]; p < ap_[k + 1]; ++p) x[ai_[p]] = ax_[p];
    for (int t = top; t < n_; ++t) {
      const int r = reach_[t];
      const int j = step_of_row_[r];
      if (j < 0) continue;
      const double xr = x[r];
      uj_[unz] = j;
      ux_[unz] = xr;
      ++unz;
      x[r] = 0.0;
      if (xr == 0.0) continue;
      for (int q = lp_[j]; q < lp_[j + 1]; ++q) x[li_[q]] -= lx_[q] * xr;
    }

    // The pivot rule of the dense elimination: the row of largest magnitude,
    // the row standing first on a tie; the row standing at k when every
    // candidate is zero.
    int best = row_at_pos_[k];
    double best_mag = std::fabs(x[best]);
    for (int t = top; t < n_; ++t) {
      const int r = reach_[t];
      if (step_of_row_[r] >= 0) continue;
      const double m = std::fabs(x[r]);
      if (m > best_mag || (m == best_mag && pos_of_row_[r] < pos_of_row_[best])) {
        best = r;
        best_mag = m;
      }
    }
    const double d = x[best];
    x[best] = 0.0;
    const double recip = d == 0.0 ? (k == n_ - 1 ? 1e32 : 1e-32) : 1.0 / d;
    recip_[k] = recip;
    AcceptPivot(k, best);
    for (int t = top; t < n_; ++t) {
      const int r = reach_[t];
      if (step_of_row_[r] >= 0) continue;
      const double v = x[r];
      x[r] = 0.0;
      li_[lnz] = r;
      lx_[lnz] = v != 0.0 ? v * recip : 0.0;
      ++lnz;
    }
  }
  lp_[n_] = lnz;
  up_[n_] = unz;
}

void SparseLinearSolver::SolveFactored(double* b) const {
  const int n = n_;
  double* w = w_.data();
  double* y = y_.data();
  for (int q = 0; q < n; ++q) w[q] = b[perm_[q]];
  for (int k = 0; k < n; ++k) {
    const double v = w[pivot_row_[k]];
    y[k] = v;
    if (v == 0.0) continue;
    for (int q = lp_[k]; q < lp_[k + 1]; ++q) w[li_[q]] -= lx_[q] * v;
  }
  for (int k = n - 1; k >= 0; --k) {
    // NaN passes std::clamp unchanged; the caller's clamp turns it into 0.
    const double v = std::clamp(y[k] * recip_[k], -1e50, 1e50);
    b[perm_[k]] = v;
    if (v == 0.0) continue;
    for (int p = up_[k]; p < up_[k + 1]; ++p) y[uj_[p]] -= ux_[p] * v;
  }
}

}  // namespace zb
