#pragma once
// The sweep position: one point per pixel column of the graph, by decades
// from 10^START to 10^STOP or linearly from the start to the stop frequency.
#include "analyser/frq_settings.h"

namespace zb {

class FrqSweep {
 public:
  // Back to the first point: K = 0, M = START; L = graph width / decades,
  // at least 1.
  void Start(const FrqSettings& settings, int graph_width);

  // The frequency of the current point (Hz); a linear sweep never goes
  // below 1e-6 Hz.
  double Frequency(const FrqSettings& settings) const;

  // Moves to the next point; false when the sweep has ended.
  bool Advance(const FrqSettings& settings);

  int Point() const { return point_; }
  int Decade() const { return decade_; }
  int PointsPerDecade() const { return per_decade_; }
  int GraphWidth() const { return width_; }

 private:
  int point_ = 0;           // K
  int decade_ = 0;          // M
  double decade_hz_ = 1.0;  // 10^M
  int per_decade_ = 1;      // L
  int width_ = 1;
};

}  // namespace zb
