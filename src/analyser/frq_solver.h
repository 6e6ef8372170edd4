#pragma once
// One AC solution of the analyser's model at one frequency: the shared AC
// system (simulation/ac_system.h) built from the model's tables, with the
// digital filters designed from their records and their phase taken from
// the first tap. The solution's node k is SolutionRe()[k] + j SolutionIm()[k].
#include <array>
#include <span>

#include "analyser/ac_model.h"
#include "common/fir_filter.h"
#include "model/filter_coef_record.h"
#include "simulation/ac_system.h"

namespace zb {

class FrqSolver {
 public:
  // `owner_window` owns the out-of-memory box of the matrix block.
  explicit FrqSolver(const void* owner_window = nullptr);
  FrqSolver(const FrqSolver&) = delete;
  FrqSolver& operator=(const FrqSolver&) = delete;

  bool Ready() const { return system_.Ready(); }

  // Designs the coefficients of every filter whose record is in use (a
  // non-zero tap count) from its target characteristic; the others stamp
  // nothing.
  void PrepareFilters(std::span<const FilterCoefRecord> filters);

  // Builds and solves the system of `model` at `f` Hz. False, leaving the
  // solution as it was, for a model too large to solve or one without a
  // node besides ground and the input.
  bool SolveAt(const AcModel& model, double f);

  // Impedance mode: points the test element and its feed at channel `n`'s
  // node. 0 when that probe has node 0, else (test node << 16) | probe node.
  static int TargetImpedanceProbe(AcModel& model, int n);

  std::span<double> SolutionRe() const { return system_.SolutionRe(); }
  std::span<double> SolutionIm() const { return system_.SolutionIm(); }
  const std::array<FirFilterState, kMaxFilters>& Filters() const { return filters_; }

 private:
  AcSystem system_;
  std::array<FirFilterState, kMaxFilters> filters_{};
};

}  // namespace zb
