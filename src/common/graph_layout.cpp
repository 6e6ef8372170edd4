/*
 * Turns a response graph's axes record and a sampled response into plain lists of grid lines,
 * labels and curve segments, and lays out the coefficient graph's ticks, labels and stems. Every
 * function reads only its arguments. The response-graph functions share the helpers for decade
 * width, right end and eighth divisions, so grid, labels and curve agree on positions. Coordinates
 * go through RoundHalfUp throughout, and guards on decade counts and scales return empty lists
 * instead of drawing from a damaged record.
 */
#include "common/graph_layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "common/si_value.h"
#include "common/text_scan.h"

namespace zb {
namespace {

// Label styles of the graphs: frequencies and values, four digits, compact.
constexpr std::int32_t kPanelKind = 34;
constexpr std::int32_t kScaleKind = 41;
constexpr std::int32_t kLabelDigits = 4;

// Both label styles differ only in kind; digits and the last flag are fixed for every graph label.
std::string SiText(double v, std::int32_t kind) {
  return FormatSiValue(v, kind, kLabelDigits, true);
}

// "%g" without the process locale.
std::string GText(double v) {
  // to_chars writes no terminator and res.ptr marks the end of the text, so the string is cut
  // there; six significant digits in general form give the shape of %g.
  std::array<char, 32> buf{};
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size() - 1, v, std::chars_format::general, 6);
  return std::string(buf.data(), res.ptr);
}

std::string IntText(int v) { return std::to_string(v); }

int LogDecadesOfValueAxis(double per_division) {
  // Only a negative, finite per_division marks a log value axis; its negation truncated is the
  // decade count, so -3.7 gives 3. Counts below 1 or from 1e6 up give 0, which also keeps the cast
  // in range.
  if (!(per_division < 0.0) || !std::isfinite(per_division)) return 0;
  const double n = -per_division;
  return n >= 1.0 && n < 1e6 ? static_cast<int>(n) : 0;
}

// A log value axis's decades, 0 when it has fewer device units than decades.
int LogValueDecades(const GraphAxes& a) {
  const int n = LogDecadesOfValueAxis(a.per_division);
  // With 400 units between top and bottom and 3 decades, each decade spans 133 units; a
  // 2-unit-high axis with 3 decades gives 0.
  return n > 0 && (a.bottom - a.top) / n > 0 ? n : 0;
}

// Device units per decade of a log frequency axis; 0 when it has no decades
// or more decades than units. Nothing sensible can be drawn then, and a
// damaged record could otherwise ask for millions of lines and labels.
int FrequencyDecadeWidth(const GraphAxes& a) {
  if (a.decades <= 0) return 0;
  // Integer division: 500 units over 3 decades gives 166 per decade, so the grid ends at left +
  // 498, not at right.
  return std::max((a.right - a.left) / a.decades, 0);
}

// Where the frequency axis ends on the right, as the grid draws it.
int FrequencyRightEnd(const GraphAxes& a) {
  if (a.log_x) {
    const int p = FrequencyDecadeWidth(a);
    return p > 0 ? a.left + a.decades * p : a.right;
  }
  // Same expression as the eleventh linear grid line at i = 10, so the right end coincides with
  // that line even where the tenth-step leaves a rounding residue.
  return a.left + RoundHalfUp(10.0 * ((a.right - a.left) * 0.1));
}

// base + round(offset) for a curve point. Offsets are held far inside the
// int range so that neither the sum nor the painter's differences of two
// such coordinates can overflow, whatever values a stored curve holds.
int PlotCoord(int base, double offset) {
  // An offset of 1e12 from a runaway curve is drawn at base + 268435456 instead of wrapping.
  constexpr double kLimit = 1 << 28;
  return base + RoundHalfUp(std::clamp(offset, -kLimit, kLimit));
}

int EighthY(const GraphAxes& a, int i) {
  // Eighth i of the plot height, i from 0 to 8: with top 10 and bottom 410, i = 3 gives 10 + 150 =
  // 160.
  return a.top + RoundHalfUp(i * (a.bottom - a.top) * 0.125);
}

}  // namespace

// Negative halves round up as well: -1.7 becomes -1.2 and then -1, not -2.
int RoundHalfUp(double v) { return SaturatedInt(v + 0.5); }

// Wider decades get denser minor lines: p = 15 gives step 5 (only the 5 line), p = 40 gives 2, 4,
// 6, 8, and p = 100 every multiplier from 2 to 9.
int MinorStep(int p) {
  if (p <= 10) return 0;
  if (p < 20) return 5;
  if (p < 60) return 2;
  return 1;
}

std::vector<int> MinorMultipliers(int step) {
  std::vector<int> m;
  if (step <= 0) return m;
  // Step 1 starts at 2 because multiplier 1 falls on the decade line itself; other steps start at
  // the step, so step 5 yields only {5}.
  for (int k = step == 1 ? 2 : step; k <= 9; k += step) m.push_back(k);
  return m;
}

std::vector<GraphLine> ResponseGridLines(const GraphAxes& a, bool phase_grid) {
  std::vector<GraphLine> lines;
  // Computed first so that horizontal lines stop where the frequency grid ends rather than at
  // right.
  const int right_end = FrequencyRightEnd(a);

  // Frequency axis: minor lines of a log axis, or the 11 lines of a linear one.
  int px = 0;
  if (a.log_x) {
    px = FrequencyDecadeWidth(a);
    if (px > 0) {
      for (int k = 0; k < a.decades; ++k) {
        for (int m : MinorMultipliers(MinorStep(px))) {
          // log10(m) * px places multiplier m inside decade k: with px 100, m = 2 in decade 1
          // lands at left + 130.
          const int x = a.left + RoundHalfUp(std::log10(m) * px + k * px);
          lines.push_back({x, a.top, x, a.bottom, GraphLine::kMinor});
        }
      }
    }
  } else {
    const double step = (a.right - a.left) * 0.1;
    for (int i = 0; i <= 10; ++i) {
      const int x = a.left + RoundHalfUp(i * step);
      lines.push_back({x, a.top, x, a.bottom, GraphLine::kMajor});
    }
  }

  // Value axis.
  const int n = LogValueDecades(a);
  int py = 0;
  if (a.per_division > 0.0) {
    for (int i = 0; i <= 8; ++i) {
      const int y = EighthY(a, i);
      // Major horizontal lines end at right_end + 1 so that the pixel at right_end is painted; the
      // minor lines below end at right_end and leave it.
      lines.push_back({a.left, y, right_end + 1, y, GraphLine::kMajor});
    }
  } else if (n > 0) {
    // py is kept for the decade lines drawn further down.
    py = (a.bottom - a.top) / n;
    const std::vector<int> minors = MinorMultipliers(MinorStep(py));
    for (int k = 0; k < n; ++k) {
      for (int m : minors) {
        const int y = a.bottom - RoundHalfUp(std::log10(m) * py + k * py);
        lines.push_back({a.left, y, right_end, y, GraphLine::kMinor});
      }
    }
    // One extra minor line in the partial decade above the last whole one, kept only when integer
    // division left room for it at or below the top line.
    if (!minors.empty()) {
      const int y = a.bottom - RoundHalfUp(std::log10(minors.front()) * py + n * py);
      if (y >= a.top) lines.push_back({a.left, y, right_end, y, GraphLine::kMinor});
    }
  }

  // Decade lines of a log frequency axis.
  if (a.log_x && px > 0) {
    // k runs only to decades - 1; the closing line at right_end stands for the last decade
    // boundary, which equals left + decades * px.
    for (int k = 0; k < a.decades; ++k) {
      const int x = a.left + RoundHalfUp(k * static_cast<double>(px));
      lines.push_back({x, a.top, x, a.bottom, GraphLine::kMajor});
    }
    lines.push_back({right_end, a.top, right_end, a.bottom, GraphLine::kMajor});
  }

  // Decade lines of a log value axis, and the phase grid over them.
  if (n > 0) {
    for (int h = 0; h <= n; ++h) {
      const int y = a.bottom - RoundHalfUp(h * static_cast<double>(py));
      lines.push_back({a.left, y, right_end + 1, y, GraphLine::kMajor});
    }
    if (phase_grid) {
      // Every second eighth: five lines, at the heights PhaseLabels marks 180, 90, 0, -90 and
      // -180.
      for (int i = 0; i <= 8; i += 2) {
        const int y = EighthY(a, i);
        lines.push_back({a.left, y, right_end + 1, y, GraphLine::kPhase});
      }
    }
  }
  return lines;
}

std::vector<GraphLabel> PanelLabels(const GraphAxes& a) {
  std::vector<GraphLabel> labels;
  const int y = a.bottom + 3;
  if (a.log_x) {
    const int p = FrequencyDecadeWidth(a);
    if (p <= 0) return labels;
    // Decades narrower than 19 units are labelled every second decade.
    const int step = p > 18 ? 1 : 2;
    // With step 2 and 5 decades, d goes 0, 2, then 2 + 3 == 5 jumps to 5, giving labels 0, 2 and
    // 5; 3 decades give 0 and 3.
    for (int d = 0; d <= a.decades;) {
      labels.push_back({a.left + d * p, y, SiText(std::pow(10.0, a.first_exponent + d), kPanelKind),
                        GraphLabel::kCentreTop});
      // An odd count with step 2 still ends on the last decade.
      d = (step == 2 && d + 3 == a.decades) ? a.decades : d + step;
    }
  } else if (a.decades == GraphAxes::kLinearThreeLabels) {
    labels.push_back({a.left, y, SiText(a.left_value, kPanelKind), GraphLabel::kCentreTop});
    labels.push_back({(a.left + a.right) / 2, y,
                      SiText((a.left_value + a.right_value) * 0.5, kPanelKind),
                      GraphLabel::kCentreTop});
    labels.push_back({a.right, y, SiText(a.right_value, kPanelKind), GraphLabel::kCentreTop});
  } else {
    // Six labels at fifths of width and value; x uses integer division, so width 503 gives offsets
    // 0, 100, 201, 301, 402, 503.
    for (int i = 0; i <= 5; ++i) {
      const double v = a.left_value + i * (a.right_value - a.left_value) * 0.2;
      labels.push_back(
          {a.left + i * (a.right - a.left) / 5, y, SiText(v, kPanelKind), GraphLabel::kCentreTop});
    }
  }
  return labels;
}

IntRect PanelStripRect(const GraphAxes& a) {
  // The casts truncate; strip_scale 1 gives 16 units on each side and a strip from bottom + 5 to
  // bottom + 13.
  const int side = static_cast<int>(9.0 * a.strip_scale + 7.0);
  return {a.left - side, a.bottom + 5, a.right + side,
          a.bottom + static_cast<int>(7.0 * a.strip_scale + 6.0)};
}

std::vector<GraphLabel> ScaleLabels(const GraphAxes& a) {
  std::vector<GraphLabel> labels;
  const int x = a.left - 2;
  if (a.per_division > 0.0) {
    for (int i = 0; i <= 8; i += 2) {
      double v = a.top_value - i * a.per_division;
      // Snaps a value that floating subtraction left just off zero to exact 0, so the label reads
      // 0.
      if (std::fabs(v) < a.per_division * 1e-10) v = 0.0;
      labels.push_back(
          {x, EighthY(a, i) + (i == 8 ? 2 : 4), SiText(v, kScaleKind), GraphLabel::kRightBaseline});
    }
    return labels;
  }
  const int n = LogValueDecades(a);
  if (n <= 0) return labels;
  const int p = (a.bottom - a.top) / n;
  // Decades under 10 units are labelled every second decade; the value at f is top_value / 10^(n -
  // f), so top 100 with n = 3 gives 0.1 at the bottom and 100 at the top.
  const int step = p < 10 ? 2 : 1;
  for (int f = 0; f <= n; f += step) {
    labels.push_back({x, a.bottom - f * p + (f == 0 ? 2 : 4),
                      SiText(a.top_value / std::pow(10.0, n - f), kScaleKind),
                      GraphLabel::kRightBaseline});
  }
  return labels;
}

IntRect ScaleStripRect(const GraphAxes& a) {
  return {a.left - 40, a.top - 4, a.left - 3, a.bottom + 4};
}

std::vector<GraphLabel> PhaseLabels(const GraphAxes& a) {
  std::vector<GraphLabel> labels;
  for (int i = 0; i <= 8; i += 2) {
    labels.push_back(
        {a.right + 4, EighthY(a, i) + 4, IntText(180 - i * 45), GraphLabel::kLeftBaseline});
  }
  return labels;
}

LogGridPlot ComputeLogGridPlot(const GraphAxes& a, const ResponseCurve& curve, int mode,
                               bool phase_grid) {
  LogGridPlot plot;
  const int width = a.right - a.left;
  int count;
  if (a.log_x) {
    // A log axis gets one point per unit of its whole decades plus a spare point at each end: 3
    // decades on width 500 give 3 * 166 + 2 = 500 points.
    if (a.decades <= 0) return plot;
    count = a.decades * (width / a.decades) + 2;
  } else {
    count = width + 2;
  }
  // Fewer than 3 points leave no pair of inner points to join.
  if (count < 3) return plot;

  std::vector<double> re(count, 0.0), im(count, 0.0);
  ResponseCurve pixels;
  pixels.point_count = count;
  pixels.start = curve.start;
  pixels.end = curve.end;
  pixels.per_decade = a.log_x ? 1 : 0;
  pixels.re = re;
  pixels.im = im;
  // Mode 3: resample without warping.
  if (!ConvertResponseCurve(pixels, curve, 3)) return plot;

  // Points 0 and count - 1 are the spare ends and are never plotted; point first is drawn at
  // a.left.
  const int first = 1;
  const int last = count - 2;
  std::vector<double> v1(count, 0.0), v2(count, 0.0);
  if (mode == 0) {
    double largest = -400.0;
    for (int i = first; i <= last; ++i) {
      // A zero real part becomes 1e-20 so the atan division stays finite; the magnitude floor of
      // 1e-20 bounds gain at -400 dB, the same value largest starts from.
      if (re[i] == 0.0) re[i] = 1e-20;
      const double mag = std::hypot(re[i], im[i]);
      v1[i] = 20.0 * std::log10(std::max(mag, 1e-20));
      // atan alone gives -90 to 90 degrees (57.295779512 degrees per radian); the quadrant fixes
      // extend it, so re = -1, im = 1 gives -45 + 180 = 135.
      double phase = std::atan(im[i] / re[i]) * 57.295779512;
      if (re[i] < 0.0 && im[i] >= 0.0) phase += 180.0;
      if (re[i] < 0.0 && im[i] < 0.0) phase -= 180.0;
      v2[i] = phase;
      if (v1[i] > largest) largest = v1[i];
    }
    // Top value is 40 dB plus 40 for every whole 30 dB of the largest gain, truncated toward zero:
    // 65 dB gives 120, -10 dB gives 40. The min keeps the int cast in range.
    plot.top_value = 40.0 + 40.0 * (static_cast<int>(std::min(largest, 1e6)) / 30);
    plot.per_division = 20.0;
  } else {
    double hi = -1e20;
    double lo = 1e20;
    for (int i = first; i <= last; ++i) {
      v1[i] = re[i];
      v2[i] = im[i];
      hi = std::max({hi, re[i], im[i]});
      lo = std::min({lo, re[i], im[i]});
    }
    const double m = std::max(std::fabs(hi), std::fabs(lo));
    if (!(m > 0.0) || !std::isfinite(m)) return plot;  // nothing to scale by
    // Rounds the largest magnitude up to two significant digits: m = 3.47 gives unit 0.1, top 3.5
    // and a division of 0.875, so the eight divisions run from +3.5 to -3.5.
    const double unit = std::pow(10.0, std::floor(std::log10(m)) - 1.0);
    plot.top_value = std::ceil(m / unit) * unit;
    plot.per_division = plot.top_value / 4.0;
  }
  plot.drawn = true;

  const double eighth = (a.bottom - a.top) / 8.0;
  auto y_of = [&](double v) {
    // top_value sits at a.top, and each per_division lower moves one eighth of the height down.
    return PlotCoord(a.top, eighth * (plot.top_value - v) / plot.per_division);
  };
  auto phase_y = [&](double p) {
    // Phase 0 is the middle line, 45 degrees per eighth, so +180 reaches a.top and -180 a.bottom.
    return PlotCoord(a.top, (a.bottom - a.top) / 2.0 - eighth * p / 45.0);
  };
  // top - 1 counts as inside, matching the edge a leaving segment is drawn to.
  auto inside = [&](int y) { return y >= a.top - 1 && y <= a.bottom; };
  int px = a.left;
  int py1 = y_of(v1[first]);
  int py2 = mode == 0 ? phase_y(v2[first]) : y_of(v2[first]);
  for (int i = first + 1; i <= last; ++i) {
    const int x = a.left + (i - first);
    const int y1 = y_of(v1[i]);
    const int y2 = mode == 0 ? phase_y(v2[i]) : y_of(v2[i]);
    // The second curve is drawn without clipping, and only with the phase grid.
    if (phase_grid) plot.segments.push_back({px, py2, x, y2, GraphLine::kSecond});
    const bool in0 = inside(py1);
    const bool in1 = inside(y1);
    if (in0 && in1) {
      plot.segments.push_back({px, py1, x, y1, GraphLine::kFirst});
    } else if (in0 != in1) {
      // Join the inside point to the edge the curve leaves through.
      const int xi = in0 ? px : x;
      // Only a vertical stub is drawn, in the inside point's column from its y to the edge; a step
      // with both ends outside draws nothing.
      const int yi = in0 ? py1 : y1;
      const int yo = in0 ? y1 : py1;
      const int edge = yo < a.top - 1 ? a.top - 1 : a.bottom;
      plot.segments.push_back({xi, yi, xi, edge, GraphLine::kFirst});
    }
    px = x;
    py1 = y1;
    py2 = y2;
  }
  return plot;
}

int CoefSlotCount(int tap_count) {
  int w = 1;
  while (w < tap_count && w < (1 << 30)) w *= 2;
  return std::max(w, 256);
}

int CoefBufferOffset(int tap_count, bool causal) {
  if (causal) return 0;
  const int spare = CoefSlotCount(tap_count) - tap_count;
  // Centres the taps: 300 taps in 512 slots leave 212 spare, so the first tap lands at slot 106;
  // an odd spare rounds up.
  return spare > 0 ? (spare + 1) / 2 : 0;
}

int TapLabelFactor(int tap_count) {
  int bits = 0;
  while ((1 << bits) < tap_count && bits < 30) ++bits;
  // bits is ceil(log2 T), capped at 30: 300 taps give bits 9 and factor 2.
  return bits > 8 ? 1 << (bits - 8) : 1;
}

double CoefAutoScale(double a) {
  if (a >= 1e30) return 1e30;
  // Zero, negative and NaN inputs all fall to the 1e-30 floor.
  if (!(a > 1e-30)) return 1e-30;
  double mantissa = a;
  int exponent = 0;
  if (mantissa >= 1.0) {
    while (mantissa >= 10.0) {
      mantissa /= 10.0;
      ++exponent;
    }
  } else {
    while (mantissa < 1.0) {
      mantissa *= 10.0;
      --exponent;
    }
  }
  // Any fraction rounds the mantissa up to the next whole digit: 0.0342 becomes 3.42 with exponent
  // -2 and gives 4e-2, while an exact 3 stays 3.
  if (mantissa != std::floor(mantissa)) mantissa = std::floor(mantissa) + 1.0;
  return mantissa * std::pow(10.0, exponent);
}

std::vector<GraphLabel> CoefValueLabels(const IntRect& r, double scale) {
  std::vector<GraphLabel> labels;
  const int eighth = RoundHalfUp((r.bottom - r.top) / 8.0);
  for (int i = 0; i <= 8; i += 2) {
    // Labels at every second eighth read scale, scale/2, 0, -scale/2 and -scale from top to
    // bottom.
    const double v = i == 4 ? 0.0 : scale - i * scale / 4.0;
    labels.push_back({r.left - 4, r.top + i * eighth + 4, GText(v), GraphLabel::kRightBaseline});
  }
  return labels;
}

namespace {

constexpr std::array<int, 6> kCausalMarks = {0, 25, 50, 75, 100, 127};
constexpr std::array<int, 11> kCentredMarks = {-128, -100, -75, -50, -25, 0, 25, 50, 75, 100, 127};

// Marks 1 to 9 sit 25 units apart from left + 29, so mark 0 (j = 5) is at left + 129; the two end
// marks pin to the rectangle's edges.
int CentredMarkX(const IntRect& r, int j) {
  if (j == 0) return r.left;
  if (j == 10) return r.right;
  return r.left + 29 + 25 * (j - 1);
}

}  // namespace

std::vector<GraphLabel> CoefTapLabels(const IntRect& r, int tap_count, bool causal) {
  std::vector<GraphLabel> labels;
  const int s = TapLabelFactor(tap_count);
  const int y = r.bottom + 4;
  if (causal) {
    for (std::size_t j = 0; j < kCausalMarks.size(); ++j) {
      const int mark = kCausalMarks[j];
      const bool last = j + 1 == kCausalMarks.size();
      const int x = last ? r.right : r.left + 2 * mark;
      // The last mark names the last tap of its unit: with factor 2 it reads 2 * 127 * 2 + 3 =
      // 511, the first slot of 512.
      const int value = last ? 2 * mark * s + 2 * s - 1 : 2 * mark * s;
      labels.push_back({x, y, IntText(value), GraphLabel::kCentreTop});
    }
  } else {
    for (int j = 0; j <= 10; ++j) {
      // Only j = 0, the odd j and 10 get labels: -128, -100, -50, 0, 50, 100 and 127, each times
      // the factor.
      if (!(j == 0 || j % 2 == 1 || j == 10)) continue;
      const int mark = kCentredMarks[j];
      // The right end names the last tap of its unit: with factor 2 it reads 254 + 1 = 255.
      const int value = j == 10 ? mark * s + s - 1 : mark * s;
      labels.push_back({CentredMarkX(r, j), y, IntText(value), GraphLabel::kCentreTop});
    }
  }
  return labels;
}

std::vector<GraphLine> CoefMarkerLines(const IntRect& r, bool causal) {
  std::vector<GraphLine> lines;
  const int mid = r.top + (r.bottom - r.top) / 2;
  lines.push_back({r.left + 1, mid, r.right - 1, mid, GraphLine::kTick});
  const int eighth = RoundHalfUp((r.bottom - r.top) / 8.0);
  for (int i = 0; i <= 8; ++i) {
    const int y = r.top + i * eighth;
    lines.push_back({r.left - 1, y, r.left - 3, y, GraphLine::kTick});
  }
  auto tick = [&](int x) { lines.push_back({x, r.bottom, x, r.bottom - 5, GraphLine::kTick}); };
  if (causal) {
    for (int j = 0; j < 5; ++j) {
      // Two ticks per causal mark: one unit right of the mark and 25 units further on.
      tick(r.left + 2 * kCausalMarks[j] + 1);
      tick(r.left + 2 * kCausalMarks[j] + 26);
    }
    tick(r.right - 2);
  } else {
    const int cx = (r.left + r.right) / 2;
    lines.push_back({cx, r.top + 1, cx, r.bottom, GraphLine::kTick});
    for (int j = 0; j <= 10; ++j) {
      tick(j == 0 ? r.left + 1 : j == 10 ? r.right - 2 : CentredMarkX(r, j));
    }
  }
  return lines;
}

std::vector<GraphLine> CoefStems(const IntRect& r, std::span<const double> staged, int slot_count,
                                 double scale) {
  std::vector<GraphLine> stems;
  // per_unit, the slots per column, is slot_count / 256, so fewer than 256 slots would give zero;
  // 512 slots give two slots per column.
  if (!(scale > 0.0) || !std::isfinite(scale) || slot_count < 256) return stems;
  const int per_unit = slot_count / 256;
  const int mid = r.top + (r.bottom - r.top) / 2;
  const double half = (r.bottom - r.top) * 0.5 - 1.0;
  const int n = std::min<int>(slot_count, static_cast<int>(staged.size()));
  for (int i = 0; i < n; ++i) {
    const double v = staged[i];
    if (v == 0.0 || !std::isfinite(v)) continue;
    double u = v / scale;
    GraphLine::Pen pen = GraphLine::kStem;
    if (std::fabs(u) > 1.0) {
      // A value beyond the scale is drawn clamped to full height with the kClip pen.
      pen = GraphLine::kClip;
      u = u > 0.0 ? 1.0 : -1.0;
    }
    const int d = u > 0.0 ? 1 : u < 0.0 ? -1 : 0;
    const int x = r.left + 1 + i / per_unit;
    // d pushes the unpainted end one unit further from the middle, so a full-scale stem paints up
    // to r.top: height 100 gives half 49 and y2 = mid - 50 - 1.
    const int y2 = mid - RoundHalfUp(d * 0.5 + u * half) - d;
    stems.push_back({x, mid, x, y2, pen});
  }
  return stems;
}

}  // namespace zb
