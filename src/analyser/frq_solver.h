#pragma once
// One AC solution of the analyser's model at one frequency: the complex
// nodal system with node 1 driven by 1 + 0j, stamped element by element by
// the engine's AC routines and solved in place. The solution's node k is
// SolutionRe()[k] + j SolutionIm()[k].
#include <array>
#include <span>

#include "analyser/ac_model.h"
#include "common/fir_filter.h"
#include "model/filter_coef_record.h"
#include "simulation/global_array.h"

namespace zb {

class FrqSolver {
 public:
  // `owner_window` owns the out-of-memory box of the matrix block.
  explicit FrqSolver(const void* owner_window = nullptr);
  FrqSolver(const FrqSolver&) = delete;
  FrqSolver& operator=(const FrqSolver&) = delete;

  bool Ready() const { return !block_.Empty(); }

  // Designs the coefficients of every filter whose record is in use (a
  // non-zero tap count) from its target characteristic; the others stamp
  // nothing.
  void PrepareFilters(std::span<const FilterCoefRecord> filters);

  // Builds and solves the system of `model` at `f` Hz. False, leaving the
  // solution as it was, for a model too large to solve.
  bool SolveAt(const AcModel& model, double f);

  // Impedance mode: points the test element and its feed at channel `n`'s
  // node. 0 when that probe has node 0, else (test node << 16) | probe node.
  static int TargetImpedanceProbe(AcModel& model, int n);

  std::span<double> SolutionRe() const { return rhs_re_; }
  std::span<double> SolutionIm() const { return rhs_im_; }
  const std::array<FirFilterState, kMaxFilters>& Filters() const { return filters_; }

 private:
  GlobalArray<double> block_;
  std::array<double*, kMatrixSize> re_rows_{};
  std::array<double*, kMatrixSize> im_rows_{};
  std::span<double> rhs_re_;
  std::span<double> rhs_im_;
  std::array<FirFilterState, kMaxFilters> filters_{};
};

}  // namespace zb
