/*
 * Lays out one characteristic-graph pane as a plan of lines, texts and polylines, without drawing
 * anything. SetData copies a GraphRecord and its curve buffers into the pane. PrepareForPaint
 * fills in an autoscaled y range once and reports a change of plot size. Plan then places grid,
 * numbers, captions and curves inside the margins that PaneMarginsFor derives from the plot size.
 * Axis geometry comes from AxisDataMng, CurveStrokes cuts each curve into polylines, and
 * ColorsForType chooses print or grey colours.
 */
#include "partlib/graph_pane.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/si_value.h"
#include "model/part_kind.h"

namespace zb {

namespace {

constexpr int kPlotTopGap = 5;  // between the top margin and the plot

// 10^floor(log10 |v|).
double DecadeOf(double v) { return std::pow(10.0, std::floor(std::log10(std::abs(v)))); }

double LinearTop(double hi) {
  if (hi == 0.0) return 0.0;
  double u = DecadeOf(hi);
  if (std::abs(hi / u) > 8.0) hi = std::copysign(9.5 * u, hi);
  const double step = std::abs(hi / u) >= 2.0 ? u : u / 2.0;
  return std::ceil(hi / step) * step;
}

double LinearBottom(double lo) {
  if (lo == 0.0) return 0.0;
  double u = DecadeOf(lo);
  if (std::abs(lo / u) > 8.0) lo = std::copysign(10.0 * u, lo);
  const double step = std::abs(lo / u) >= 2.0 ? u : u / 2.0;
  // Rounds down to a whole step in the same way, so 2.7 gives 2 and 1.3 gives 1.
  return std::floor(lo / step) * step;
}

double LogTop(double hi) {
  if (hi == 0.0) return 0.0;
  const double u = DecadeOf(hi);
  const double m = hi / u;
  // The top depends on the mantissa: 1.1 gives 2, 2 gives 4, 5 gives 10 and 7 gives 20, each times
  // the decade.
  return m < 1.2 ? 2 * u : m < 2.5 ? 4 * u : m < 6 ? 10 * u : 20 * u;
}

double LogBottom(double lo) {
  if (lo == 0.0) return 0.0;
  const double u = DecadeOf(lo);
  const double m = lo / u;
  // The bottom likewise: 1.2 gives 0.4, 2 gives 1, 5 gives 2 and 7 gives 4, each times the decade.
  return m < 1.5 ? 0.4 * u : m < 3 ? u : m < 6 ? 2 * u : 4 * u;
}

std::string Number(double value, int kind, int digits) {
  return FormatSiValue(value, kind, digits);
}

// The first and the last row a text's glyphs cover on its baseline.
struct InkRows {
  int first = 0;
  int last = 0;
};
// A measure that reports no ink rows falls back to the font cell's ascent and descent; last is
// inclusive, hence the -1.
InkRows InkRowsOf(const GraphTextExtent& e, int baseline) {
  const bool cell = e.ink_above == 0 && e.ink_below == 0;
  return {baseline - (cell ? e.ascent : e.ink_above),
          baseline + (cell ? e.descent : e.ink_below) - 1};
}

}  // namespace

// Starting at 10, the height grows by 2 for each full 100 pixels above 150, up to 14: 350 pixels
// give 200 / 100 * 2 + 10 = 14, and 249 give 10.
int GraphFontHeight(int length) { return std::min(14, (length - 150) / 100 * 2 + 10); }

PaneMargins PaneMarginsFor(int plot_width, int plot_height) {
  PaneMargins m;
  m.fx = GraphFontHeight(plot_width);
  m.fy = GraphFontHeight(plot_height);
  // Margins are tenths of a font height: the left margin is 2.6 y-font heights for the y numbers,
  // the bottom 2.2 x-font heights for the x numbers and the caption.
  m.left = m.fy * 26 / 10;
  m.right = m.fx * 12 / 10;
  m.top = m.fx;
  m.bottom = m.fx * 22 / 10;
  return m;
}

IntPoint PaneOuterSize(int plot_width, int plot_height) {
  const PaneMargins m = PaneMarginsFor(plot_width, plot_height);
  return {plot_width + m.left + m.right, plot_height + m.top + m.bottom + kPlotTopGap};
}

PaneGrid PaneGridFor(int shown) {
  if (shown <= 0) return {};
  PaneGrid g;
  // A row holds at most four panes: 5 panes give 2 rows of 3 columns, 8 give 2 rows of 4, and 9
  // give 3 rows of 3.
  g.rows = (shown + 3) / 4;
  g.columns = (shown + g.rows - 1) / g.rows;
  return g;
}

std::string ParameterText(const AxisRecord& axis, int curves) {
  if (axis.label.empty() || curves <= 0) return {};
  auto number = [](double v) { return Number(v, kKindCoil, 3); };
  std::string text = axis.label + "=";
  // One curve shows its value, two or three show their values separated by "/", and more show "min
  // > max"; an unlabelled axis or no curves gives no caption.
  if (curves == 1) return text + number(axis.min);
  if (curves <= 3) {
    for (int i = 0; i < curves; ++i) {
      if (i > 0) text += "/";
      text += number(ParameterValue(axis, i, curves));
    }
    return text;
  }
  return text + number(axis.min) + " > " + number(axis.max);
}

AxisRange AutoscaleRange(std::span<const std::vector<double>> curves, const AxisRecord& y_axis) {
  double lo = 1e24;
  double hi = -1e24;
  long long negatives = 0;
  long long samples = 0;
  bool any = false;
  for (const auto& curve : curves) {
    // samples counts the intervals (points minus one) of the longest curve.
    samples = std::max<long long>(samples, static_cast<long long>(curve.size()) - 1);
    for (double v : curve) {
      if (v == kNoPoint || !std::isfinite(v)) continue;
      any = true;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      if (v < 0.0) ++negatives;
    }
  }
  // With no usable point both ends are zero, and the linear case falls to its tiny default range
  // below.
  if (!any) lo = hi = 0.0;
  AxisRange r;
  if (!y_axis.Logarithmic()) {
    // An end under half a division's share of the other end's magnitude is taken as zero: with 10
    // divisions, lo 0.04 beside hi 1 becomes 0.
    const double t = 1.0 / (2.0 * std::max(1, y_axis.divisions));
    if (std::abs(lo) < std::abs(hi) * t) lo = 0.0;
    if (std::abs(hi) < std::abs(lo) * t) hi = 0.0;
    if (std::abs(lo) < 1e-15 && std::abs(hi) < 1e-15) {
      r = {-1e-15, 1e-15};
    } else {
      r.max = LinearTop(hi);
      r.min = LinearBottom(lo);
      // A bottom no larger than 40 % of the top in magnitude starts the axis at 0.
      if (std::abs(r.min) <= std::abs(0.4 * r.max)) r.min = 0.0;
      // A flat curve would leave an axis without a span: it runs from 0.
      if (r.min == r.max) (r.max > 0.0 ? r.min : r.max) = 0.0;
    }
  } else {
    if (lo < 0.0 && hi > 0.0) {
      // A logarithmic axis cannot cross zero, so one side is dropped: when negatives are at most
      // half of curves times samples, the negative side goes, otherwise the positive side.
      if (negatives * 2 <= static_cast<long long>(curves.size()) * samples) {
        lo = 0.0;
      } else {
        hi = 0.0;
      }
    }
    // Negative data is mirrored to positive so LogTop and LogBottom work on magnitudes, and the
    // result is mirrored back at the end.
    const bool negated = lo < 0.0 || hi < 0.0;
    if (negated) {
      const double t = lo;
      lo = -hi;
      hi = -t;
    }
    double top = LogTop(std::abs(hi));
    double bottom = LogBottom(std::abs(lo));
    // A missing end is placed six decades from the other, and no data at all gives 1e-16..1e-15.
    if (top == 0.0 && bottom == 0.0) {
      bottom = 1e-16;
      top = 1e-15;
    } else if (top == 0.0) {
      top = bottom * 1e6;
    } else if (bottom == 0.0) {
      bottom = top * 1e-6;
    }
    r = negated ? AxisRange{-bottom, -top} : AxisRange{bottom, top};
  }
  // A definition asking for a negative axis runs it the other way.
  if (y_axis.min < 0.0) std::swap(r.min, r.max);
  return r;
}

std::vector<CurveStroke> CurveStrokes(std::span<const double> values, int x_divisions,
                                      const AxisDataMng& y) {
  std::vector<CurveStroke> strokes;
  // n is the last x index drawn, limited by both the divisions and the buffer.
  const int n = std::min<int>(x_divisions, static_cast<int>(values.size()) - 1);
  const int ny = y.Divisions();
  if (n < 0 || y.Invalid()) return strokes;
  auto gap = [&](int i) { return values[i] == kNoPoint || !std::isfinite(values[i]); };
  auto pixel = [&](int i) { return y.PixelOf(values[i]); };
  // A point is inside when its pixel lies within 0..ny; a point outside is clamped to the edge it
  // crossed.
  auto inside = [&](int i) { return pixel(i) >= 0 && pixel(i) <= ny; };
  auto at = [&](int i) { return IntPoint{i, std::clamp(pixel(i), 0, ny)}; };
  int i = 0;
  while (i < n) {
    if (gap(i)) {
      ++i;
      continue;
    }
    // A stroke starts at each usable point after a gap. A point leaving the plot ends the stroke
    // with its clamped point and one a pixel lower; while the curve stays outside, each point
    // starts its own stroke, so the line resumes from the edge point where it comes back.
    strokes.push_back({{at(i)}});
    bool previous_inside = inside(i);
    int last = i;
    bool at_gap = false;
    int j = i + 1;
    for (; j <= n; ++j) {
      if (gap(j)) {
        at_gap = true;
        break;
      }
      const IntPoint p = at(j);
      if (inside(j)) {
        strokes.back().points.push_back(p);
        previous_inside = true;
      } else {
        if (previous_inside) {
          strokes.back().points.push_back(p);
          strokes.back().points.push_back({p.x, p.y - 1});  // one pixel further down
        } else {
          strokes.push_back({{p}});
        }
        previous_inside = false;
      }
      last = j;
    }
    // A stroke that ends at a gap, or on a last point that is inside, gets one more point a pixel
    // to the right of its end.
    if (at_gap || (last == n && inside(last))) {
      const IntPoint p = at(last);
      strokes.back().points.push_back({p.x + 1, p.y});
    }
    // j + 1 steps past the gap point, or past the end.
    i = j + 1;
  }
  return strokes;
}

GraphColor GreyOf(GraphColor color) {
  // Red is the low byte and blue the third; the grey level is a weighted sum of the three and is
  // put into all three bytes.
  const long double r = color & 0xFF;
  const long double g = (color >> 8) & 0xFF;
  const long double b = (color >> 16) & 0xFF;
  const auto v = static_cast<GraphColor>(0.299L * r + 0.587L * g + 0.114L * b);
  return v | (v << 8) | (v << 16);
}

GraphColors ColorsForType(const GraphColors& screen, GraphPaintType type, bool grey) {
  GraphColors c = screen;
  // Print always gets a white background, and the grey conversion applies to every type except the
  // screen.
  if (type == GraphPaintType::kPrint) c.background = 0xFFFFFF;
  if (type != GraphPaintType::kScreen && grey) {
    for (GraphColor* p :
         {&c.background, &c.title, &c.text, &c.numbers, &c.main_grid, &c.secondary_grid}) {
      *p = GreyOf(*p);
    }
    for (GraphColor& k : c.curves) k = GreyOf(k);
  }
  return c;
}

void GraphPaneCore::SetData(const GraphRecord& record,
                            std::span<const std::span<const double>> buffers,
                            std::string_view title) {
  record_ = record;
  title_ = std::string(title);
  // The parameter axis's divisions give the curve count, capped at kMaxCurves; each curve holds x
  // divisions + 1 points, and any point the buffers leave unwritten stays kNoPoint.
  const int curves = std::clamp(record.param_axis.divisions, 0, kMaxCurves);
  const int points = std::clamp(record.x_axis.divisions + 1, 0, kMaxCurvePoints);
  param_text_ = ParameterText(record.param_axis, curves);
  // Equal y bounds in the definition mean autoscale, which happens once at the next
  // PrepareForPaint.
  autoscale_ = record.y_axis.min == record.y_axis.max;
  // The plot uses one pixel per division, so its size is the two axes' division counts.
  margins_ = PaneMarginsFor(record.x_axis.divisions, record.y_axis.divisions);
  curves_.assign(curves, std::vector<double>(points, kNoPoint));
  for (int k = 0; k < curves && k < static_cast<int>(buffers.size()); ++k) {
    const auto& from = buffers[k];
    std::copy_n(from.begin(), std::min<std::size_t>(from.size(), points), curves_[k].begin());
  }
  has_data_ = true;
}

bool GraphPaneCore::PrepareForPaint() {
  if (autoscale_) {
    const AxisRange r = AutoscaleRange(curves_, record_.y_axis);
    record_.y_axis.min = r.min;
    record_.y_axis.max = r.max;
    autoscale_ = false;
  }
  // True when the plot's divisions differ from those seen at the previous call.
  const bool resized =
      painted_nx_ != record_.x_axis.divisions || painted_ny_ != record_.y_axis.divisions;
  painted_nx_ = record_.x_axis.divisions;
  painted_ny_ = record_.y_axis.divisions;
  return resized;
}

int GraphPaneCore::Width() const {
  return record_.x_axis.divisions + margins_.left + margins_.right;
}

int GraphPaneCore::Height() const {
  return record_.y_axis.divisions + margins_.top + margins_.bottom + kPlotTopGap;
}

GraphPanePlan GraphPaneCore::Plan(const GraphColors& colors,
                                  const GraphTextMeasure& measure) const {
  using Align = GraphPanePlan::Align;
  GraphPanePlan plan;
  plan.width = Width();
  plan.height = Height();
  plan.background = colors.background;
  // A highlighted pane is planned as a blank white area only.
  if (highlight_) {
    plan.background = 0xFFFFFF;
    plan.blank = true;
    return plan;
  }
  if (!has_data_) return plan;
  const PaneMargins& m = margins_;
  const int nx = record_.x_axis.divisions;
  const int ny = record_.y_axis.divisions;
  const int left = m.left;
  const int top_edge = m.top + kPlotTopGap;
  const int bottom = top_edge + ny;
  const int right = left + nx;

  // Its line is settled once the x axis's numbers are known.
  const std::size_t caption = plan.texts.size();
  // The caption goes at the pane's foot, 6 pixels right of centre; its y may move lower further
  // down.
  plan.texts.push_back({plan.width / 2 + 6, plan.height - 2, Align::kCentre, true, m.fx,
                        colors.text, true, param_text_});
  plan.texts.push_back(
      {plan.width / 2, m.top + 2, Align::kCentre, true, m.fx + 2, colors.title, true, title_});
  if (!part_label_.empty()) {
    plan.texts.push_back({plan.width - m.right, m.top + 2, Align::kRight, true, m.fx, colors.text,
                          true, part_label_});
  }

  AxisDataMng x(record_.x_axis);
  AxisDataMng y(record_.y_axis);
  int pixel = 0;
  for (int kind; (kind = x.NextGridLine(pixel)) > 0;) {
    const GraphColor c = kind == AxisDataMng::kMainLine ? colors.main_grid : colors.secondary_grid;
    // Vertical lines run from the plot top to one pixel below its bottom; y pixels count upward
    // from the bottom edge.
    plan.lines.push_back({left + pixel, top_edge, left + pixel, bottom + 1, c});
  }
  for (int kind; (kind = y.NextGridLine(pixel)) > 0;) {
    const GraphColor c = kind == AxisDataMng::kMainLine ? colors.main_grid : colors.secondary_grid;
    plan.lines.push_back({left + 1, bottom - pixel, right, bottom - pixel, c});
  }

  // The numbers: where the axis rule puts them closer than they are wide
  // (or high), every other one is left out, or as many as it takes.
  auto extent = [&measure](const std::string& text, int height) {
    // Without a measure, a text is estimated at half its height per byte in width, with an eighth
    // of its height below the baseline.
    if (measure) return measure(text, height);
    const int ascent = height - height / 8;
    return GraphTextExtent{static_cast<int>(text.size()) * height / 2, ascent, height / 8, ascent,
                           height / 8};
  };
  double value = 0.0;
  const int x_kind = record_.x_axis.NumberKind();
  std::vector<GraphPanePlan::Text> numbers;
  std::vector<LabelSpan> spans;
  for (int kind; (kind = x.NextLabel(value, pixel, 0)) > 0;) {
    GraphPanePlan::Text t{left + pixel - 1, bottom + 1, Align::kCentre,          false, m.fx,
                          colors.numbers,   false,      Number(value, x_kind, 3)};
    const int w = extent(t.text, t.height).width;
    spans.push_back({t.x - w / 2, t.x - w / 2 + w});
    numbers.push_back(std::move(t));
  }
  std::vector<int> kept = LabelsApart(spans, 2);
  // The parameter's caption stands at the pane's foot under the middle of
  // these numbers. Where their glyphs come down to its own it goes lower,
  // until a clear row parts them, as far as the pane's last row lets its
  // glyphs go; the numbers it still runs into make way.
  if (!param_text_.empty()) {
    GraphPanePlan::Text& c = plan.texts[caption];
    const GraphTextExtent ce = extent(c.text, c.height);
    // The caption's width plus 2 pixels on each side is the span it needs clear.
    const LabelSpan across{c.x - ce.width / 2 - 2, c.x - ce.width / 2 + ce.width + 2};
    const auto over = [&](int i) {
      return spans[i].low < across.high && across.low < spans[i].high;
    };
    const auto last_row = [&](int i) {
      const GraphTextExtent e = extent(numbers[i].text, numbers[i].height);
      return InkRowsOf(e, numbers[i].y + e.ascent).last;
    };
    std::optional<int> lowest;
    for (const int i : kept) {
      if (over(i)) lowest = std::max(lowest.value_or(last_row(i)), last_row(i));
    }
    if (lowest) {
      const InkRows at = InkRowsOf(ce, c.y);
      // wanted puts the caption's top ink two rows under the lowest overlapping number's last ink
      // row, leaving one clear row; deepest keeps its last ink row on the pane's last row, and the
      // caption never moves up.
      const int wanted = c.y + (*lowest + 2 - at.first);
      const int deepest = c.y + (plan.height - 1 - at.last);
      c.y = std::max(c.y, std::min(wanted, deepest));
      const int top = InkRowsOf(ce, c.y).first;
      // Numbers under the caption whose ink still reaches within one row of its top ink are
      // dropped.
      std::erase_if(kept, [&](int i) { return over(i) && last_row(i) >= top - 1; });
    }
  }
  for (const int i : kept) plan.texts.push_back(numbers[i]);
  numbers.clear();
  spans.clear();
  const int y_kind = record_.y_axis.NumberKind();
  // Capacitance-style y numbers get 4 digits, all others 3.
  const int y_digits = y_kind == -kKindCapacitor ? 4 : 3;
  for (int kind; (kind = y.NextLabel(value, pixel, 1)) > 0;) {
    // A first label's baseline is 1 pixel below its mark, every other label's 4 pixels below.
    const int at = bottom - pixel + (kind == AxisDataMng::kFirstLabel ? 1 : 4);
    numbers.push_back({left - 1, at, Align::kRight, true, m.fy, colors.numbers, false,
                       Number(value, y_kind, y_digits)});
    // A number stands on its baseline within its font's cell.
    const GraphTextExtent e = extent(numbers.back().text, m.fy);
    spans.push_back({at - e.ascent, at + e.descent});
  }
  for (const int i : LabelsApart(spans, 0)) plan.texts.push_back(numbers[i]);
  plan.texts.push_back(
      {left + 1, top_edge + 2, Align::kLeft, false, m.fy, colors.text, true, record_.y_axis.label});
  plan.texts.push_back(
      {right - 1, bottom - 2, Align::kRight, true, m.fx, colors.text, true, record_.x_axis.label});

  // The last curve first, so curve 0 lies on top.
  for (int k = static_cast<int>(curves_.size()) - 1; k >= 0; --k) {
    for (const CurveStroke& s : CurveStrokes(curves_[k], nx, y)) {
      // Colours repeat after kMaxCurves curves.
      GraphPanePlan::Polyline line{{}, colors.curves[k % kMaxCurves]};
      // Points are flipped into pane coordinates, because a curve's y counts up from the plot
      // bottom.
      for (const IntPoint& p : s.points) line.points.push_back({left + p.x, bottom - p.y});
      plan.curves.push_back(std::move(line));
    }
  }
  return plan;
}

}  // namespace zb
