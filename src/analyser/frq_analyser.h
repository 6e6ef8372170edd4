#pragma once
// One frequency analyser without its window: the settings, the panel layout,
// the AC computation and the plot, with the sweep state that the tick's step
// drives. The window draws what a step asks for through FrqAnalyserView and
// paints the panel from the state kept here.
#include <cstdint>

#include "analyser/frq_computation.h"
#include "analyser/frq_layout.h"
#include "analyser/frq_plot.h"
#include "analyser/frq_settings.h"

namespace zb {

// What a step reads of the schematic window.
struct FrqCircuitState {
  FrqCircuit Circuit;
  std::int32_t NetlistGeneration = 0;
  std::int32_t ProbeGeneration = 0;  // AnalyserProbeGeneration
  bool NetlistValid = false;
  // The analyser's bit of the model-change word: a new operating point is
  // due even when only the probes moved.
  bool ModelChanged = false;
  bool FrameMinimised = false;
};

// What a step draws or reports, in the window's client context.
class FrqAnalyserView {
 public:
  virtual ~FrqAnalyserView() = default;
  // Curve segments and marker lines.
  virtual FrqGraphPainter& Graph() = 0;
  // The empty graph: frame and grid (the markers come back when shown).
  virtual void DrawGraphFrame() = 0;
  virtual void DrawReadouts() = 0;
  // The too-large message box, once per latch.
  virtual void ShowTooLarge() = 0;
  // Clears the analyser's bit of the model-change word.
  virtual void ClearModelChanged() = 0;
};

enum class FrqSweepState : int { kRedrawPending = 0, kIdle = 1, kSweeping = 3 };

class FrqAnalyser : private FrqPlotSink {
 public:
  // `owner` owns the out-of-memory boxes of the global blocks.
  explicit FrqAnalyser(const void* owner = nullptr);
  // False when a global block could not be had: the analyser is not made.
  bool Ready() const { return computation_.Ready() && plot_.Ready(); }

  FrqSettings& Settings() { return settings_; }
  const FrqSettings& Settings() const { return settings_; }
  FrqPlot& Plot() { return plot_; }
  const FrqPlot& Plot() const { return plot_; }
  FrqComputation& Computation() { return computation_; }
  const FrqLayout& Layout() const { return layout_; }
  FrqLayout& Layout() { return layout_; }
  FrqGraphPlace GraphPlace() const;
  FrqSweepPosition SweepPosition() const;

  FrqSweepState SweepState() const { return state_; }
  bool HasError() const { return too_large_latch_; }
  void ClearError() { too_large_latch_ = false; }
  std::int32_t NetlistCopy() const { return netlist_copy_; }
  bool Printing() const { return printing_; }
  void SetPrinting(bool printing) { printing_ = printing; }

  // One tick of work; `view` draws into the window.
  void Step(const FrqCircuitState& circuit, FrqAnalyserView& view);

  // Lays the panel out for scale S (floating: the floating panels exist),
  // spreads the stored points over the new width and, with `clear_curves`,
  // empties the history and restarts the sweep. Returns the previous S.
  double SetZoom(double scale, bool floating, bool clear_curves);
  // The next step rebuilds the model and starts a new sweep.
  void RestartSweep();
  // After the empty graph was drawn on the screen: a new sweep's P and R.
  void GraphFrameDrawn();

  // The sweep's point count for the present layout: D x p or W.
  int SweepPoints() const;

 private:
  void PlotPoint(const FrqSolvedPoint& point) override;
  void Rebuild(const FrqCircuitState& circuit, FrqAnalyserView& view, bool new_operating_point);

  FrqSettings settings_;
  FrqLayout layout_;
  FrqComputation computation_;
  FrqPlot plot_;
  FrqSweepState state_ = FrqSweepState::kIdle;
  std::int32_t netlist_copy_ = 0;
  std::int32_t probe_copy_ = 0;
  bool too_large_latch_ = false;
  bool printing_ = false;
  FrqGraphPainter* painter_ = nullptr;  // during a sweep batch
};

}  // namespace zb
