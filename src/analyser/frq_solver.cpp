#include "analyser/frq_solver.h"

#include <algorithm>
#include <vector>

#include "common/fir_design.h"
#include "common/standard_messages.h"
#include "simulation/ac_dispatch.h"
#include "simulation/ac_matrix.h"

namespace zb {

FrqSolver::FrqSolver(const void* owner_window) {
  const size_t planes = 2 * static_cast<size_t>(kMatrixSize) * kMatrixSize;
  if (!block_.Take(planes + 2 * static_cast<size_t>(kMatrixSize), kMemFrqMatrix)) {
    ShowOutOfMemoryAndQuit(owner_window, kMemFrqMatrix);
    return;
  }
  double* m = block_.Items().data();
  for (int r = 0; r < kMatrixSize; ++r) {
    re_rows_[r] = m + static_cast<size_t>(r) * kMatrixSize;
    im_rows_[r] = m + static_cast<size_t>(kMatrixSize + r) * kMatrixSize;
  }
  rhs_re_ = block_.Items().subspan(planes, kMatrixSize);
  rhs_im_ = block_.Items().subspan(planes + kMatrixSize, kMatrixSize);
}

void FrqSolver::PrepareFilters(std::span<const FilterCoefRecord> filters) {
  std::array<FirDesignSpec, kMaxFilters> designs{};
  // The design may write into the curve it samples; it works on copies.
  std::array<std::vector<double>, kMaxFilters> re;
  std::array<std::vector<double>, kMaxFilters> im;
  for (int i = 0; i < kMaxFilters; ++i) {
    FirFilterState& state = filters_[i];
    state = FirFilterState{};
    if (i >= static_cast<int>(filters.size())) continue;
    const FilterCoefRecord& rec = filters[i];
    // A tap count the coefficient buffer cannot hold leaves the filter
    // unused.
    if (rec.tap_count <= 0 || rec.tap_count > kFirMaxTaps) continue;
    const size_t points = std::min(
        {rec.real.size(), rec.imag.size(), static_cast<size_t>(std::max(rec.point_count, 0))});
    re[i].assign(rec.real.begin(), rec.real.begin() + static_cast<std::ptrdiff_t>(points));
    im[i].assign(rec.imag.begin(), rec.imag.begin() + static_cast<std::ptrdiff_t>(points));
    FirDesignSpec& d = designs[i];
    d.curve.point_count = static_cast<int32_t>(points);
    d.curve.start = rec.low_frequency;
    d.curve.end = rec.high_frequency;
    d.curve.per_decade = rec.log_sweep;
    d.curve.re = re[i];
    d.curve.im = im[i];
    d.tap_count = rec.tap_count;
    d.sampling_frequency = rec.sampling_frequency;
    d.window = rec.window;
    d.mode = rec.design_mode;
    state.tap_count = rec.tap_count;
    state.sampling_frequency = rec.sampling_frequency;
    state.coefficients.assign(kFirMaxTaps, 0.0);
    state.delay_line.assign(static_cast<size_t>(rec.tap_count), 0.0);
  }
  FirDesign(designs, filters_, 0.0, 0, 1);
}

bool FrqSolver::SolveAt(const AcModel& model, double f) {
  const int n = model.NodeCount;
  if (!Ready() || model.TooLarge || n < 2 || n + kFrqClearMargin > kMatrixSize) return false;
  const int used = n + kFrqClearMargin;
  for (int r = 0; r < used; ++r) {
    std::fill(re_rows_[r], re_rows_[r] + used, 0.0);
    std::fill(im_rows_[r], im_rows_[r] + used, 0.0);
  }
  std::fill(rhs_re_.begin(), rhs_re_.begin() + used, 0.0);
  std::fill(rhs_im_.begin(), rhs_im_.begin() + used, 0.0);

  AcStampContext ctx;
  ctx.Re = re_rows_.data();
  ctx.Im = im_rows_.data();
  ctx.N = n;
  ctx.SetFrequency(f);
  ctx.Tables = &model.Tables;
  ctx.OpAmpRecords = model.OpAmpRecords.Items();
  ctx.TransformerRecords = model.TransformerRecords.Items();
  ctx.NextBranch = n - model.BranchExtras;
  ctx.Filters = filters_;
  // The taps are not centred: the response carries the whole filter's
  // delay.
  ctx.FilterCentreOff = true;

  StampAcList(ctx, AcList::kPassive, model.General, model.GeneralCount);
  StampAcList(ctx, AcList::kDevice, model.Transistors, model.TransistorCount);
  // The active rows replace what the passive stamps put there before the
  // input's column goes to the right-hand side: a replaced row keeps no
  // current from the input, and an active input on node 1 reads it.
  StampAcList(ctx, AcList::kActive, model.Active, model.ActiveCount);
  MoveInputColumnAc(ctx.Re, ctx.Im, rhs_re_.data(), rhs_im_.data(), n);
  SolveComplexAc(ctx.Re, ctx.Im, rhs_re_.data(), rhs_im_.data(), n);
  rhs_re_[0] = rhs_im_[0] = 0.0;
  rhs_re_[1] = 1.0;
  rhs_im_[1] = 0.0;
  return true;
}

int FrqSolver::TargetImpedanceProbe(AcModel& model, int n) {
  if (n < 1 || n >= kFrqProbes) return 0;
  const int32_t probe = model.ProbeNodes[n];
  if (probe == 0 || model.TestElement < 0 || model.TestFeed < 0) return 0;
  ElementRecord& test = model.Active[model.TestElement];
  test.Nodes[0] = probe;
  model.General[model.TestFeed].Nodes[1] = probe;
  return (test.Nodes[2] << 16) | probe;
}

}  // namespace zb
