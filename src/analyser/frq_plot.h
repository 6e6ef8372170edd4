#pragma once
// The analyser's graph as a plan over a painter: the history of the
// current sweep, the plotting of each new point as it is solved, the redraw
// from the history at another width (R points per column), and the two
// markers drawn as XOR lines.
#include <array>
#include <complex>
#include <cstdint>
#include <span>

#include "analyser/frq_levels.h"
#include "analyser/frq_limits.h"
#include "analyser/frq_plot_sink.h"
#include "analyser/frq_settings.h"
#include "simulation/global_array.h"

namespace zb {

// Points kept per channel; a sweep never has more than 2000.
inline constexpr int kFrqHistoryPoints = 4500;
inline constexpr std::string_view kMemFrqCurves = "WFA-10";

class FrqGraphPainter {
 public:
  virtual ~FrqGraphPainter() = default;
  // A segment of `curve` (1 or 2) of channel 0..3; its end is not painted.
  virtual void CurveSegment(int channel, int curve, const FrqSegment& segment) = 0;
  // Marker 1 or 2 at column x from `top` to `bottom` inclusive: XOR on the
  // screen, so a second line removes the first; copied into a print.
  virtual void MarkerLine(int marker, int x, int top, int bottom) = 0;
};

// Where the graph lies and how the sweep spreads over it.
struct FrqGraphPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int PointsPerDecade = 1;  // p: graph width div decades, at least 1
};

// The sweep position, for the redraw: the current decade and the point
// within it (log), or the point (linear).
struct FrqSweepPosition {
  int Decade = 0;
  int Point = 0;
};

class FrqPlot {
 public:
  // The curve store is one global block; `owner` owns its failure box.
  explicit FrqPlot(const void* owner = nullptr);
  bool Ready() const { return !store_.Empty(); }

  // --- History.
  // Zeroes every channel's points; the write index goes to 0 unless kept.
  void ClearHistory(bool keep_write_index);
  // Every channel's curve begins afresh at its next point.
  void ClearStarted() {
    for (Curve& c : curves_) c.Started = 0;
  }
  int WriteIndex() const { return write_; }
  // The stored value of channel 0..3 at a history index.
  std::complex<double> Value(int channel, int index) const;

  // The probe nodes (input 0, channels 1..4) the curves belong to.
  void SetProbeNodes(std::span<const int32_t> nodes);
  void ClearProbeNodes() { nodes_ = {}; }
  bool Measured(int channel) const { return nodes_[channel + 1] != 0; }
  const std::array<int32_t, kFrqProbes>& ProbeNodes() const { return nodes_; }

  // --- P (the sweep's point count) and R (points per column).
  int PointCount() const { return points_; }
  double Ratio() const { return ratio_; }
  // P of the sweep at this layout and R = 1.
  void ResetScale(const FrqSettings& settings, const FrqGraphPlace& place);
  // After a layout: R spreads the stored points over the new width; the
  // markers follow.
  void Rescale(FrqSettings& settings, const FrqGraphPlace& place);
  // Paint: a count below 20 is taken from the sweep (R = 1).
  void EnsurePointCount(const FrqSettings& settings, const FrqGraphPlace& place);

  // --- Drawing.
  // Stores the newest point of every channel and, unless printing, draws
  // the new segments.
  void PlotPoint(const FrqSettings& settings, const FrqGraphPlace& place,
                 const FrqSolvedPoint& point, bool printing, FrqGraphPainter& painter);
  // The current sweep from the history, at R points per column; the
  // markers are taken off and put back. Returns the column after the last
  // one walked.
  int DrawGraph(FrqSettings& settings, const FrqGraphPlace& place, FrqSweepPosition sweep,
                FrqGraphPainter& painter);

  // --- Markers (which: 1, 2 or 3 for both).
  int MarkerIndex(int marker) const { return marker == 1 ? index1_ : index2_; }
  bool Marker2Hidden() const { return marker2_hidden_; }
  void SyncMarkers(FrqSettings& settings, int which);
  void XorMarkers(const FrqGraphPlace& place, int which, FrqGraphPainter& painter);
  void ShowMarkers(FrqSettings& settings, const FrqGraphPlace& place, FrqGraphPainter& painter);
  void HideMarkers(FrqSettings& settings, const FrqGraphPlace& place, FrqGraphPainter& painter);
  // Moves the marker of the marker mode by `step` points (one column each
  // when R > 1); true when its line is shown (the readouts follow).
  bool MoveMarker(FrqSettings& settings, const FrqGraphPlace& place, int step,
                  FrqGraphPainter& painter);
  // The graph was cleared: shown markers are drawn again.
  void MarkersCleared(FrqSettings& settings, const FrqGraphPlace& place, FrqGraphPainter& painter);

 private:
  struct Curve {
    int Started = 0;  // 0, then the column of the channel's first point
    int PrevX = 0, PrevY1 = 0, PrevY2 = 0;
  };
  double* Re(int channel) const;
  double* Im(int channel) const;
  // The segments of one point of a channel at column x.
  void DrawPoint(const FrqSettings& settings, const FrqGraphPlace& place, int channel, int x,
                 double re, double im, bool limit_previous, FrqGraphPainter& painter);
  int MarkerColumn(const FrqGraphPlace& place, int index) const;

  GlobalArray<double> store_;
  int write_ = 0;
  std::array<Curve, kFrqChannels> curves_{};
  std::array<int32_t, kFrqProbes> nodes_{};
  int points_ = 0;
  double ratio_ = 1.0;
  int index1_ = 0, index2_ = 0;
  bool marker2_hidden_ = false;
};

}  // namespace zb
