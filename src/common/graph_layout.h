#pragma once
// Numeric rules of the response graphs and the coefficient graph: where
// each grid line, label and curve segment goes. The painters in common/ui
// only execute these lists, so the rules are tested without pixels.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/int_rect.h"
#include "common/response_curve.h"

namespace zb {

// Add 0.5 and truncate toward zero (the graphs' rounding).
int RoundHalfUp(double v);

// A line as DrawLine takes it: the end point itself is not painted.
struct GraphLine {
  enum Pen : std::uint8_t { kMajor, kMinor, kPhase, kFrame, kTick, kFirst, kSecond, kStem, kClip };
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Pen pen = kMajor;
  friend bool operator==(const GraphLine&, const GraphLine&) = default;
};

struct GraphLabel {
  enum Align : std::uint8_t { kCentreTop, kRightBaseline, kLeftBaseline };
  int x = 0, y = 0;
  std::string text;
  Align align = kCentreTop;
  friend bool operator==(const GraphLabel&, const GraphLabel&) = default;
};

// The numeric fields of a response graph's layout record.
struct GraphAxes {
  static constexpr std::int32_t kLinearThreeLabels = -1000;

  std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // plot area
  bool log_x = false;
  std::int32_t first_exponent = 0;  // log axis: 10^first_exponent at the left
  std::int32_t decades = 0;         // log axis; kLinearThreeLabels on a linear one
  double top_value = 0.0;           // value at the top line
  // > 0: value per division of 8 linear divisions; < 0: minus the decades
  // of a logarithmic value axis.
  double per_division = 0.0;
  double left_value = 0.0, right_value = 0.0;  // linear frequency axis
  double strip_scale = 1.0;                    // size factor of the label strip
};

// Minor lines per decade of p units: 0 none (p <= 10), else the multiplier
// step 5 (p < 20), 2 (p < 60) or 1.
int MinorStep(int p);
// The multipliers m (2..9) with a minor line for that step.
std::vector<int> MinorMultipliers(int step);

// Background grid: frequency axis, value axis, log majors and, on a log
// value axis with the phase grid, the five phase lines. An axis whose
// decades or value per division is 0 (or a log value axis below one decade),
// or a log axis with more decades than device units, gets no lines.
std::vector<GraphLine> ResponseGridLines(const GraphAxes& a, bool phase_grid);

// Frequency labels under the graph (centred, top at bottom + 3) and the
// strip behind them. Values are written as SI text of kind 34, 4 digits.
std::vector<GraphLabel> PanelLabels(const GraphAxes& a);
IntRect PanelStripRect(const GraphAxes& a);

// Value labels left of the graph (right-aligned on the baseline at
// left - 2), kind 41, 4 digits, and the strip behind them.
std::vector<GraphLabel> ScaleLabels(const GraphAxes& a);
IntRect ScaleStripRect(const GraphAxes& a);

// Phase labels 180 .. -180 right of the graph.
std::vector<GraphLabel> PhaseLabels(const GraphAxes& a);

// The desired-response plot: the axis values it chose and the curve
// segments. Mode 0 plots gain (dB, 20 per division) and phase (45 degrees
// per division); mode 1 the real and imaginary parts on a rounded scale.
struct LogGridPlot {
  bool drawn = false;  // false: nothing to plot (no valid curve or scale)
  double top_value = 0.0;
  double per_division = 0.0;
  std::vector<GraphLine> segments;  // pens kFirst and kSecond
};
// The axes' own top value and per-division value are not read; the result
// carries the new ones. The given curve may be written into (zero points).
// Without the phase grid only the first curve is plotted.
LogGridPlot ComputeLogGridPlot(const GraphAxes& a, const ResponseCurve& curve, int mode,
                               bool phase_grid);

// ----- coefficient graph -----

inline constexpr int kCoefStagingSize = 4096;

// Slots the taps are spread over: max(256, 2^ceil(log2 taps)).
int CoefSlotCount(int tap_count);
// Where the first tap lands: 0 when causal, else ceil((W - T) / 2).
int CoefBufferOffset(int tap_count, bool causal);
// Tap label factor: 2^(ceil(log2 T) - 8), at least 1.
int TapLabelFactor(int tap_count);
// The scale for the largest magnitude: one significant digit, rounded up,
// clamped to 1e-30 .. 1e30.
double CoefAutoScale(double largest_magnitude);

std::vector<GraphLabel> CoefValueLabels(const IntRect& r, double scale);
std::vector<GraphLabel> CoefTapLabels(const IntRect& r, int tap_count, bool causal);
// Middle line, left ticks and bottom ticks (pen kTick).
std::vector<GraphLine> CoefMarkerLines(const IntRect& r, bool causal);
// One stem per non-zero staged value (pens kStem or kClip). A scale that is
// not positive gives none.
std::vector<GraphLine> CoefStems(const IntRect& r, std::span<const double> staged, int slot_count,
                                 double scale);

}  // namespace zb
