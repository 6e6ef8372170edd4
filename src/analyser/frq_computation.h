#pragma once
// What one analyser computes: its AC model of the circuit, prepared at a
// rebuild, and the sweep over it, a batch of points per tick. The analyser
// window owns one and drives it from its step; the response-file maker
// solves the same model at its own frequencies.
#include <memory>
#include <span>

#include "analyser/ac_model.h"
#include "analyser/ac_preparation.h"
#include "analyser/frq_plot_sink.h"
#include "analyser/frq_settings.h"
#include "analyser/frq_solver.h"
#include "analyser/frq_sweep.h"

namespace zb {

class TrnAnalysis;

class FrqComputation {
 public:
  // `owner_window` owns the out-of-memory boxes of the model's blocks.
  explicit FrqComputation(const void* owner_window = nullptr);
  ~FrqComputation();
  FrqComputation(const FrqComputation&) = delete;
  FrqComputation& operator=(const FrqComputation&) = delete;

  // False while a block is missing: nothing is prepared or solved.
  bool Ready() const;

  // The model anew: with a new operating point (the netlist changed, or the
  // model-change word asks for it) or on the previous one (only the
  // analyser probes' nets changed), then read into the tables for the
  // settings' mode and analyser number. False when no operating point was
  // found; the model is then read from the previous line copy (none at the
  // first rebuild, so there is nothing to sweep), or, when the engine
  // refused the circuit as too large, marked too large.
  bool Rebuild(const FrqCircuit& circuit, const FrqSettings& settings, bool new_operating_point);

  // The model has too many nodes or elements to be solved.
  bool TooLarge() const { return model_.TooLarge; }
  int NodeCount() const { return model_.NodeCount; }

  // Back to the sweep's first point; true when a probe has a node, so that
  // there is something to sweep.
  bool StartSweep(const FrqSettings& settings, int graph_width);
  // The digital filters' coefficients for the sweep.
  void PrepareFilters(const FrqCircuit& circuit) { solver_.PrepareFilters(circuit.Filters); }

  // Solves the next points of the sweep (10 below 60 nodes, 5 below 100,
  // else 2), handing each to `sink`. False once the sweep has ended.
  bool SweepBatch(const FrqSettings& settings, FrqPlotSink& sink);

  // One solution at `f` Hz into the solution arrays.
  bool SolveAt(double f) { return solver_.SolveAt(model_, f); }
  int TargetImpedanceProbe(int n) { return FrqSolver::TargetImpedanceProbe(model_, n); }
  std::span<double> SolutionRe() const { return solver_.SolutionRe(); }
  std::span<double> SolutionIm() const { return solver_.SolutionIm(); }

  const AcModel& Model() const { return model_; }
  const FrqSweep& Sweep() const { return sweep_; }
  const FrqSolver& Solver() const { return solver_; }

 private:
  // In impedance mode, each channel's impedance at `f` into its node of the
  // solution arrays.
  void SolveImpedances(double f);

  AcModel model_;
  FrqSolver solver_;
  FrqSweep sweep_;
  std::unique_ptr<TrnAnalysis> trn_;
  EngineHost* trn_host_ = nullptr;
};

}  // namespace zb
