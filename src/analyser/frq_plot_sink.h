#pragma once
// Where the sweep hands each solved point: the analyser window stores it in
// its history and draws the new curve segments.
#include <cstdint>
#include <span>

namespace zb {

struct FrqSolvedPoint {
  double Frequency = 0.0;  // Hz
  int Point = 0;           // the point index K of the sweep position
  int Decade = 0;          // the current decade M (log sweep)
  // Node-indexed solution; in impedance mode each channel's node holds its
  // impedance.
  std::span<const double> Re;
  std::span<const double> Im;
  // Input probe at 0, channels 1..4; 0 = no probe.
  std::span<const int32_t> ProbeNodes;
};

class FrqPlotSink {
 public:
  virtual ~FrqPlotSink() = default;
  virtual void PlotPoint(const FrqSolvedPoint& point) = 0;
};

}  // namespace zb
