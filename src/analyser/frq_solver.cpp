/*
 * Wraps AcSystem for the analyser. The constructor hands the system its matrix memory block and
 * the owner window. PrepareFilters designs the FIR states, and each later SolveAt passes those
 * states, together with the model's tables, to a fresh AcCircuit and solves at one frequency.
 * Before any PrepareFilters call the states are default ones. TargetImpedanceProbe rewires the
 * model's test element for impedance mode.
 */
#include "analyser/frq_solver.h"

#include <algorithm>
#include <vector>

#include "common/fir_design.h"

namespace zb {

FrqSolver::FrqSolver(const void* owner_window) { system_.Take(kMemFrqMatrix, owner_window); }

void FrqSolver::PrepareFilters(std::span<const FilterCoefRecord> filters) {
  std::array<FirDesignSpec, kMaxFilters> designs{};
  // The design may write into the curve it samples; it works on copies.
  std::array<std::vector<double>, kMaxFilters> re;
  std::array<std::vector<double>, kMaxFilters> im;
  // Every slot is reset first, so a slot with no record, or with a bad tap count, ends empty.
  for (int i = 0; i < kMaxFilters; ++i) {
    FirFilterState& state = filters_[i];
    state = FirFilterState{};
    if (i >= static_cast<int>(filters.size())) continue;
    const FilterCoefRecord& rec = filters[i];
    // A tap count the coefficient buffer cannot hold leaves the filter
    // unused.
    if (rec.tap_count <= 0 || rec.tap_count > kFirMaxTaps) continue;
    // Takes the smallest of the two arrays and the point count, with a negative count treated as
    // 0; e.g. 100 real parts, 80 imaginary parts and a count of 120 give 80.
    const size_t points = std::min(
        {rec.real.size(), rec.imag.size(), static_cast<size_t>(std::max(rec.point_count, 0))});
    re[i].assign(rec.real.begin(), rec.real.begin() + static_cast<std::ptrdiff_t>(points));
    im[i].assign(rec.imag.begin(), rec.imag.begin() + static_cast<std::ptrdiff_t>(points));
    FirDesignSpec& d = designs[i];
    d.curve.point_count = static_cast<int32_t>(points);
    d.curve.start = rec.low_frequency;
    d.curve.end = rec.high_frequency;
    d.curve.per_decade = rec.log_sweep;
    // The curve refers to the local copies, which live until FirDesign returns.
    d.curve.re = re[i];
    d.curve.im = im[i];
    d.tap_count = rec.tap_count;
    d.sampling_frequency = rec.sampling_frequency;
    d.window = rec.window;
    d.mode = rec.design_mode;
    state.tap_count = rec.tap_count;
    state.sampling_frequency = rec.sampling_frequency;
    // The coefficient buffer is always kFirMaxTaps long and zeroed, while the delay line has
    // exactly tap_count entries.
    state.coefficients.assign(kFirMaxTaps, 0.0);
    state.delay_line.assign(static_cast<size_t>(rec.tap_count), 0.0);
  }
  // Every slot's spec is passed in one call, with a default spec for the skipped ones; the results
  // are written into filters_.
  FirDesign(designs, filters_, 0.0, 0, 1);
}

bool FrqSolver::SolveAt(const AcModel& model, double f) {
  // Returns before anything is built, so the previous solution stays.
  if (model.TooLarge || model.NodeCount < 2) return false;
  AcCircuit c;
  c.Passive = model.General;
  c.Device = model.Transistors;
  c.Active = model.Active;
  c.PassiveCount = model.GeneralCount;
  c.DeviceCount = model.TransistorCount;
  c.ActiveCount = model.ActiveCount;
  c.Order = model.NodeCount;
  c.BranchExtras = model.BranchExtras;
  c.Tables = &model.Tables;
  c.OpAmpRecords = model.OpAmpRecords.Items();
  c.TransformerRecords = model.TransformerRecords.Items();
  c.Filters = filters_;
  // The taps are not centred: the response carries the whole filter's
  // delay.
  c.FilterCentreOff = true;
  return system_.Solve(c, f);
}

int FrqSolver::TargetImpedanceProbe(AcModel& model, int n) {
  // Only channels 1..kFrqProbes - 1 qualify; slot 0 is the input probe.
  if (n < 1 || n >= kFrqProbes) return 0;
  const int32_t probe = model.ProbeNodes[n];
  // Also 0 when the model has no test element or feed.
  if (probe == 0 || model.TestElement < 0 || model.TestFeed < 0) return 0;
  ElementRecord& test = model.Active[model.TestElement];
  test.Nodes[0] = probe;
  model.General[model.TestFeed].Nodes[1] = probe;
  // For example, test node 5 and probe node 12 give (5 << 16) | 12 = 327692.
  return (test.Nodes[2] << 16) | probe;
}

}  // namespace zb
