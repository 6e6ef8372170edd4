/*
 * Stores the analyser's sweep history in one global block of doubles, plots each solved point as
 * it arrives, redraws the graph from the history and moves the two XOR marker lines. Each
 * channel's slice holds kFrqHistoryPoints real parts followed by as many imaginary parts. write_
 * is the ring index shared by all channels, advanced once per solved point. points_ (P) and ratio_
 * (R, stored points per column) link history indices to columns: PlotPoint resets them at a
 * sweep's first point, Rescale recomputes R after a relayout, and DrawGraph, MarkerColumn and
 * MoveMarker convert with R. Marker positions live in the settings as fractions of P, and
 * SyncMarkers turns them into indices.
 */
#include "analyser/frq_plot.h"

#include <algorithm>

#include "common/standard_messages.h"

namespace zb {

namespace {

// trunc(x + 0.5), the graph's rounding.
int Round(double x) { return static_cast<int>(x + 0.5); }

// One channel's slice: the real half, then the imaginary half.
constexpr std::size_t kChannelDoubles = 2 * kFrqHistoryPoints;

}  // namespace

// On a failed allocation the out-of-memory box is shown against owner. Ready() reports whether the
// store holds items, and Value, PlotPoint and DrawGraph check it.
FrqPlot::FrqPlot(const void* owner) {
  if (!store_.Take(kFrqChannels * kChannelDoubles, kMemFrqCurves)) {
    ShowOutOfMemoryAndQuit(owner, kMemFrqCurves);
  }
}

// The channel is not range-checked here; callers pass 0..kFrqChannels-1.
double* FrqPlot::Re(int channel) const {
  return store_.Items().data() + static_cast<std::size_t>(channel) * kChannelDoubles;
}

double* FrqPlot::Im(int channel) const { return Re(channel) + kFrqHistoryPoints; }

void FrqPlot::ClearHistory(bool keep_write_index) {
  std::fill(store_.Items().begin(), store_.Items().end(), 0.0);
  if (!keep_write_index) write_ = 0;
}

// Out-of-range requests or an empty store give 0+0i rather than failing.
std::complex<double> FrqPlot::Value(int channel, int index) const {
  if (!Ready() || channel < 0 || channel >= kFrqChannels || index < 0 ||
      index >= kFrqHistoryPoints) {
    return {};
  }
  return {Re(channel)[index], Im(channel)[index]};
}

// Copies at most kFrqProbes nodes. A shorter span leaves the remaining entries 0 (no probe), and a
// longer one is cut.
void FrqPlot::SetProbeNodes(std::span<const int32_t> nodes) {
  nodes_ = {};
  std::copy_n(nodes.begin(), std::min(nodes.size(), nodes_.size()), nodes_.begin());
}

void FrqPlot::ResetScale(const FrqSettings& s, const FrqGraphPlace& place) {
  // Log sweep: decades times points per decade (3 decades at p = 200 give P = 600). Linear sweep:
  // one point per column of the graph's width.
  points_ = s.LogSweep ? s.DecadeCount() * place.PointsPerDecade : place.Width;
  ratio_ = 1.0;
}

void FrqPlot::Rescale(FrqSettings& s, const FrqGraphPlace& place) {
  const int columns = s.LogSweep ? s.DecadeCount() * place.PointsPerDecade : place.Width;
  // Before the first sweep there is nothing to spread.
  ratio_ = points_ > 0 && columns > 0 ? static_cast<double>(points_) / columns : 1.0;
  SyncMarkers(s, 3);
}

void FrqPlot::EnsurePointCount(const FrqSettings& s, const FrqGraphPlace& place) {
  // A count under 20 is taken as no sweep yet.
  if (points_ < 20) ResetScale(s, place);
}

void FrqPlot::DrawPoint(const FrqSettings& s, const FrqGraphPlace& place, int channel, int x,
                        double re, double im, bool limit_previous, FrqGraphPainter& painter) {
  Curve& c = curves_[static_cast<std::size_t>(channel)];
  const FrqPointValues v = PointValues(s, re, im);
  if (!v.Valid) {
    // A point that is no number breaks the curve; the next one starts it
    // again.
    c.Started = 0;
    return;
  }
  const FrqPointRows rows = PointRows(s, v, place.Top, place.Height);
  if (c.Started == 0) {
    // The first segment is a single dot.
    c.PrevX = x + 1;
    c.PrevY1 = rows.Y1;
    c.PrevY2 = rows.Y2;
    c.Started = x;
  }
  const int right = place.Left + place.Width;
  // Live plotting tests the previous column and the redraw tests the new one; a segment whose
  // tested end lies right of the graph is skipped.
  if ((limit_previous ? c.PrevX : x) <= right) {
    if (s.Curve2Shown) {
      if (!s.RealImagDisplay) {
        // The phase always lies on the graph.
        painter.CurveSegment(channel, 2, {x, rows.Y2, c.PrevX, c.PrevY2});
      } else if (auto seg = ClipSegment(x, rows.Y2, c.PrevX, c.PrevY2, place.Top, place.Height)) {
        painter.CurveSegment(channel, 2, *seg);
      }
    }
    if (s.Curve1Shown) {
      if (auto seg = ClipSegment(x, rows.Y1, c.PrevX, c.PrevY1, place.Top, place.Height)) {
        painter.CurveSegment(channel, 1, *seg);
      }
    }
  }
  // The previous end moves on even when nothing was painted, so the next segment joins this point.
  c.PrevX = x;
  c.PrevY1 = rows.Y1;
  c.PrevY2 = rows.Y2;
}

void FrqPlot::PlotPoint(const FrqSettings& s, const FrqGraphPlace& place,
                        const FrqSolvedPoint& point, bool printing, FrqGraphPainter& painter) {
  if (!Ready()) return;
  // Point 0 starts a new sweep: P is recomputed and R goes back to 1.
  if (point.Point == 0) ResetScale(s, place);
  SetProbeNodes(point.ProbeNodes);
  // Log column: (decade − start exponent) · p + point. Start exponent 1, decade 3, p = 100 and
  // point 40 give column 240.
  const int column = s.LogSweep
                         ? (point.Decade - s.StartExponent) * place.PointsPerDecade + point.Point
                         : point.Point;
  // A node outside the solution span reads as 0.
  const auto solution = [&point](std::span<const double> values, int node) {
    return node >= 0 && static_cast<std::size_t>(node) < values.size() ? values[node] : 0.0;
  };
  for (int32_t channel : s.TraceOrder) {
    if (channel < 0 || channel >= kFrqChannels) continue;
    // Slot 0 of nodes_ is the input probe, so channel c uses slot c + 1.
    const int node = nodes_[channel + 1];
    // A channel without a node keeps the values of ground.
    const double re = solution(point.Re, node), im = solution(point.Im, node);
    Re(channel)[write_] = re;
    Im(channel)[write_] = im;
    // Values are stored even for unprobed channels and while printing; only the drawing is
    // skipped.
    if (node != 0 && !printing) {
      DrawPoint(s, place, channel, place.Left + column, re, im, true, painter);
    }
  }
  // Wraps at kFrqHistoryPoints.
  write_ = (write_ + 1) % kFrqHistoryPoints;
}

int FrqPlot::DrawGraph(FrqSettings& s, const FrqGraphPlace& place, FrqSweepPosition sweep,
                       FrqGraphPainter& painter) {
  const bool shown = s.MarkersShown;
  if (shown) HideMarkers(s, place, painter);
  // The number of points of the current sweep already stored. Each finished decade counts
  // round(p·R): p = 100, R = 2, two decades done and point 30 give 430.
  const int done =
      s.LogSweep
          ? Round(place.PointsPerDecade * ratio_) * (sweep.Decade - s.StartExponent) + sweep.Point
          : sweep.Point;
  // First history index of the sweep; when it is negative, the store does not hold the sweep's
  // start and nothing is drawn.
  const int first = write_ - done;
  int x = place.Left;
  // The store was cleared after the sweep last moved on: nothing to draw.
  if (Ready() && first >= 0 && ratio_ > 0) {
    const int right = place.Left + place.Width;
    int last = -1;
    for (; x <= right + 1; ++x) {
      // Column Left + 3 at R = 2 reads index first + 6.
      const int index = first + Round((x - place.Left) * ratio_);
      // Stops at the newest stored point.
      if (index >= write_) break;
      // Each point once, at the first column that shows it.
      if (index == last) continue;
      last = index;
      // The redraw starts every curve afresh at the sweep's first point.
      if (index == first) ClearStarted();
      // The loop walks one column past the right edge without drawing it, which shows in the
      // returned x.
      if (x > right) continue;
      for (int32_t channel : s.TraceOrder) {
        if (channel < 0 || channel >= kFrqChannels || !Measured(channel)) continue;
        DrawPoint(s, place, channel, x, Re(channel)[index], Im(channel)[index], false, painter);
      }
    }
  }
  if (shown) ShowMarkers(s, place, painter);
  return x;
}

int FrqPlot::MarkerColumn(const FrqGraphPlace& place, int index) const {
  // Index 7 at R = 2 gives round(3.5) = 4, so column Left + 4.
  return place.Left + (ratio_ > 0 ? Round(index / ratio_) : index);
}

// Bit 1 syncs marker 1 and bit 2 syncs marker 2. Index = round(P · fraction), clamped to 0..P with
// the fraction fixed at the clamp: P = 600 and 0.25 give 150, while 1.2 gives 600 and fraction
// 1.0.
void FrqPlot::SyncMarkers(FrqSettings& s, int which) {
  for (int marker : {1, 2}) {
    if ((which & marker) == 0) continue;
    int& index = marker == 1 ? index1_ : index2_;
    double& position = marker == 1 ? s.Marker1 : s.Marker2;
    if (index < 0) {
      index = 0;
      position = 0.0;
    }
    index = Round(points_ * position);
    if (index < 0) {
      index = 0;
      position = 0.0;
    }
    if (index > points_) {
      index = points_;
      position = 1.0;
    }
  }
}

// XOR lines: drawing one twice removes it. MoveMarker calls this before and after a move, and the
// flag keeps marker 2's line drawn at most once.
void FrqPlot::XorMarkers(const FrqGraphPlace& place, int which, FrqGraphPainter& painter) {
  // When both markers stand on one column only marker 1's line is on the
  // screen, and marker 2 is marked hidden.
  const int bottom = place.Top + place.Height;
  auto line = [&](int marker) {
    painter.MarkerLine(marker, MarkerColumn(place, MarkerIndex(marker)), place.Top, bottom);
  };
  const bool same = index1_ == index2_;
  switch (which) {
    // Marker 1 moving onto marker 2 erases marker 2 first. Moving off draws marker 2 again if it
    // was hidden.
    case 1:
      if (same && !marker2_hidden_) line(2);
      line(1);
      if (same) {
        marker2_hidden_ = true;
      } else if (marker2_hidden_) {
        line(2);
        marker2_hidden_ = false;
      }
      break;
    // Marker 2 is drawn only when it stands apart from marker 1; on the same column it stays
    // undrawn and is flagged hidden.
    case 2:
      if (!same) {
        line(2);
        marker2_hidden_ = false;
      } else {
        marker2_hidden_ = true;
      }
      break;
    // Both markers, for showing or hiding: marker 1 always, marker 2 only when apart.
    default:
      line(1);
      if (!same) {
        line(2);
        marker2_hidden_ = false;
      } else {
        marker2_hidden_ = true;
      }
      break;
  }
}

void FrqPlot::ShowMarkers(FrqSettings& s, const FrqGraphPlace& place, FrqGraphPainter& painter) {
  // The indices are synced first, so the lines land at the current fractions. The shown check
  // keeps a repeated call from XOR-erasing them.
  SyncMarkers(s, 3);
  if (!s.MarkersShown) XorMarkers(place, 3, painter);
  s.MarkersShown = true;
}

void FrqPlot::HideMarkers(FrqSettings& s, const FrqGraphPlace& place, FrqGraphPainter& painter) {
  if (s.MarkersShown) XorMarkers(place, 3, painter);
  s.MarkersShown = false;
}

void FrqPlot::MarkersCleared(FrqSettings& s, const FrqGraphPlace& place, FrqGraphPainter& painter) {
  if (!s.MarkersShown) return;
  s.MarkersShown = false;
  // Clearing the flag first makes ShowMarkers draw the lines anew on the cleared graph.
  ShowMarkers(s, place, painter);
}

bool FrqPlot::MoveMarker(FrqSettings& s, const FrqGraphPlace& place, int step,
                         FrqGraphPainter& painter) {
  // Mode 0 moves marker 1; modes 1 and 2 move marker 2.
  const int marker = s.MarkerMode == 0 ? 1 : 2;
  if (s.MarkersShown) XorMarkers(place, marker, painter);
  int& index = marker == 1 ? index1_ : index2_;
  // Beyond one point per column a step is one column.
  index = ratio_ > 1 ? Round((index / ratio_ + step) * ratio_) : index + step;
  (marker == 1 ? s.Marker1 : s.Marker2) = points_ > 0 ? static_cast<double>(index) / points_ : 0.0;
  // Clamps the moved index into 0..P.
  SyncMarkers(s, marker);
  // With markers hidden the move only updates the position and nothing is drawn.
  if (!s.MarkersShown) return false;
  XorMarkers(place, marker, painter);
  return true;
}

}  // namespace zb
