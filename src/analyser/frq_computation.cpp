/*
 * Holds the analyser's AC model and solver. Rebuild prepares the model, with a fresh operating
 * point from a transient engine or on the previous one, and reads it for the settings. StartSweep
 * and then repeated SweepBatch calls step the sweep, solving each point and handing it to a plot
 * sink. Impedance mode replaces each probe node's solution with the impedance at that probe.
 */
#include "analyser/frq_computation.h"

#include <array>
#include <complex>

#include "simulation/trn_analysis.h"

namespace zb {

FrqComputation::FrqComputation(const void* owner_window)
    : model_(owner_window), solver_(owner_window) {}

FrqComputation::~FrqComputation() = default;

bool FrqComputation::Ready() const { return model_.Ready() && solver_.Ready(); }

bool FrqComputation::Rebuild(const FrqCircuit& circuit, const FrqSettings& settings,
                             bool new_operating_point) {
  if (!Ready()) return false;
  AcPreparation preparation(model_);
  // Stays kPrepared on the light path, so only a full preparation or a missing host can make
  // Rebuild return false.
  AcPreparation::Outcome outcome = AcPreparation::Outcome::kPrepared;
  if (new_operating_point && circuit.Host) {
    // One engine serves every operating point; each starts from a reset.
    if (!trn_ || trn_host_ != circuit.Host) {
      // Made again only when the host differs, so rebuilds against one host reuse the same engine.
      trn_ = std::make_unique<TrnAnalysis>(*circuit.Host);
      trn_host_ = circuit.Host;
    }
    outcome = preparation.PrepareFull(*trn_, circuit);
  } else if (new_operating_point) {
    outcome = AcPreparation::Outcome::kNoOperatingPoint;
  } else {
    preparation.PrepareLight(circuit);
  }
  preparation.Parse(circuit, settings.InstrumentNumber, settings.ImpedanceMode);
  // A circuit the engine cannot even load is too large for the analyser,
  // whatever the previous copy held.
  if (outcome == AcPreparation::Outcome::kRefused) model_.TooLarge = true;
  return outcome == AcPreparation::Outcome::kPrepared;
}

bool FrqComputation::StartSweep(const FrqSettings& settings, int graph_width) {
  sweep_.Start(settings, graph_width);
  return model_.AnyProbe();
}

void FrqComputation::SolveImpedances(double f) {
  std::array<std::complex<double>, kFrqProbes> z{};
  // Every probe is solved before any result is written back, because each SolveAt overwrites the
  // solution arrays and an impedance written between solves would be lost.
  for (int n = 1; n < kFrqProbes; ++n) {
    if (model_.ProbeNodes[n] == 0) continue;
    const int code = TargetImpedanceProbe(n);
    SolveAt(f);
    const int test = code >> 16;
    if (test >= static_cast<int>(solver_.SolutionRe().size())) continue;
    // The impedance is the negated solution at the test index in the code's upper 16 bits; a probe
    // whose index lies outside the arrays keeps zero.
    z[n] = -std::complex<double>(solver_.SolutionRe()[test], solver_.SolutionIm()[test]);
  }
  for (int n = 1; n < kFrqProbes; ++n) {
    const int32_t node = model_.ProbeNodes[n];
    if (node <= 0 || node >= static_cast<int>(solver_.SolutionRe().size())) continue;
    solver_.SolutionRe()[node] = z[n].real();
    solver_.SolutionIm()[node] = z[n].imag();
  }
}

bool FrqComputation::SweepBatch(const FrqSettings& settings, FrqPlotSink& sink) {
  if (model_.TooLarge) return false;
  const int n = model_.NodeCount;
  // Fewer points per tick as the model grows; for example, 75 nodes picks kFrqBatchMedium.
  const int points = n < 60 ? kFrqBatchSmall : n < 100 ? kFrqBatchMedium : kFrqBatchLarge;
  for (int i = 0; i < points; ++i) {
    const double f = sweep_.Frequency(settings);
    if (settings.ImpedanceMode) {
      SolveImpedances(f);
    } else {
      SolveAt(f);
    }
    FrqSolvedPoint point;
    point.Frequency = f;
    point.Point = sweep_.Point();
    point.Decade = sweep_.Decade();
    point.Re = solver_.SolutionRe();
    point.Im = solver_.SolutionIm();
    point.ProbeNodes = model_.ProbeNodes;
    sink.PlotPoint(point);
    // The sink gets the point before Advance, so the last point is plotted even though the sweep
    // then ends.
    if (!sweep_.Advance(settings)) return false;
  }
  return true;
}

}  // namespace zb
