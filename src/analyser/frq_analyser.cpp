/*
 * Drives one frequency analyser tick by tick: Step compares the schematic's netlist and probe
 * generations with the copies kept here, calls Rebuild when either differs, then runs a sweep
 * batch while the state is sweeping. Rebuild clears the plot, rebuilds the computation's model and
 * starts its sweep, sweeping only when a probe exists. A model too large or with too many nodes
 * latches an error, shown once, and stops the step. During a batch the view's painter is lent to
 * PlotPoint, which the computation calls back as the plot sink.
 */
#include "analyser/frq_analyser.h"

#include <algorithm>

namespace zb {

FrqAnalyser::FrqAnalyser(const void* owner) : computation_(owner), plot_(owner) {}

FrqGraphPlace FrqAnalyser::GraphPlace() const {
  FrqGraphPlace place;
  place.Left = layout_.GraphLeft;
  place.Top = layout_.GraphTop;
  place.Width = layout_.GraphWidth;
  place.Height = layout_.GraphHeight;
  const int decades = settings_.DecadeCount();
  // The graph width shared among the decades, at least 1; e.g. width 300 over 3 decades gives 100
  // points per decade.
  place.PointsPerDecade = decades > 0 ? std::max(1, layout_.GraphWidth / decades) : 1;
  return place;
}

FrqSweepPosition FrqAnalyser::SweepPosition() const {
  return {computation_.Sweep().Decade(), computation_.Sweep().Point()};
}

int FrqAnalyser::SweepPoints() const {
  const FrqGraphPlace place = GraphPlace();
  // Log sweep: decades times points per decade, 3 × 100 = 300; linear: one point per pixel.
  return settings_.LogSweep ? settings_.DecadeCount() * place.PointsPerDecade : place.Width;
}

void FrqAnalyser::RestartSweep() {
  state_ = FrqSweepState::kIdle;
  // Putting the copy one off the generation makes the next Step see a new netlist and, being idle,
  // rebuild.
  netlist_copy_ -= 1;
}

void FrqAnalyser::GraphFrameDrawn() {
  // While printing the scale is left as it is.
  if (!printing_) plot_.ResetScale(settings_, GraphPlace());
}

double FrqAnalyser::SetZoom(double scale, bool floating, bool clear_curves) {
  const double previous = layout_.Scale;
  layout_ = ComputeFrqLayout(scale, floating);
  plot_.Rescale(settings_, GraphPlace());
  if (clear_curves) {
    plot_.ClearHistory(false);
    RestartSweep();
  }
  return previous;
}

void FrqAnalyser::PlotPoint(const FrqSolvedPoint& point) {
  // Points arrive only during a batch, when painter_ is set; others are not drawn.
  if (painter_) plot_.PlotPoint(settings_, GraphPlace(), point, printing_, *painter_);
}

void FrqAnalyser::Rebuild(const FrqCircuitState& c, FrqAnalyserView& view,
                          bool new_operating_point) {
  view.ClearModelChanged();
  // The generations are copied first, so a later Step does not rebuild the same netlist again.
  netlist_copy_ = c.NetlistGeneration;
  probe_copy_ = c.ProbeGeneration;
  plot_.ClearHistory(false);
  plot_.ClearStarted();
  plot_.ClearProbeNodes();
  computation_.Rebuild(c.Circuit, settings_, new_operating_point);
  const bool any_probe = computation_.StartSweep(settings_, layout_.GraphWidth);
  plot_.SetProbeNodes(computation_.Model().ProbeNodes);
  view.DrawGraphFrame();
  state_ = any_probe ? FrqSweepState::kSweeping : FrqSweepState::kIdle;
  // The latch shows the message once; the filters and markers wait for a rebuild that fits.
  if (computation_.TooLarge() || computation_.NodeCount() >= kFrqMaxNodes) {
    state_ = FrqSweepState::kIdle;
    if (!too_large_latch_) {
      too_large_latch_ = true;
      view.ShowTooLarge();
    }
    return;
  }
  too_large_latch_ = false;
  computation_.PrepareFilters(c.Circuit);
  if (state_ == FrqSweepState::kSweeping) {
    plot_.HideMarkers(settings_, GraphPlace(), view.Graph());
  } else {
    plot_.ShowMarkers(settings_, GraphPlace(), view.Graph());
  }
}

void FrqAnalyser::Step(const FrqCircuitState& c, FrqAnalyserView& view) {
  // No work without a laid-out graph, a ready analyser or a shown frame.
  if (layout_.GraphWidth == 0 || !Ready() || c.FrameMinimised) return;
  if (!c.NetlistValid && state_ != FrqSweepState::kRedrawPending) {
    state_ = FrqSweepState::kRedrawPending;
    plot_.ClearHistory(true);
    view.DrawGraphFrame();
    view.DrawReadouts();
  }
  const bool new_netlist = netlist_copy_ != c.NetlistGeneration;
  if (new_netlist) {
    plot_.ShowMarkers(settings_, GraphPlace(), view.Graph());
    if (c.NetlistValid) {
      state_ = FrqSweepState::kIdle;
      view.DrawGraphFrame();
    }
  }
  // A netlist that is not valid is not read: the rebuild waits for the next
  // valid one, whose generation differs anyway.
  const bool full = c.NetlistValid && state_ == FrqSweepState::kIdle && new_netlist;
  // Probes moving alone rebuild on the previous operating point unless the model-change bit is
  // set.
  if (c.NetlistValid && (full || probe_copy_ != c.ProbeGeneration)) {
    Rebuild(c, view, full || c.ModelChanged);
    if (too_large_latch_) return;
  }
  if (state_ == FrqSweepState::kSweeping) {
    painter_ = &view.Graph();
    const bool more = computation_.SweepBatch(settings_, *this);
    painter_ = nullptr;
    if (!more) {
      state_ = FrqSweepState::kIdle;
      plot_.ShowMarkers(settings_, GraphPlace(), view.Graph());
      view.DrawReadouts();
    }
  }
}

}  // namespace zb
