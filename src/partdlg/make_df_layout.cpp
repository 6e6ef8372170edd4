/*
 * Computes the pixel rectangles of the designer's two graphs from one scale factor. It also builds
 * the upper graph's frequency axes, trimming the width to whole divisions. Trunc cuts toward zero
 * throughout.
 */
#include "partdlg/make_df_layout.h"

#include <algorithm>

namespace zb {

namespace {

int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

MakeDfGraphs MakeDfGraphLayout(int gain_edit_top) {
  // A gain edit at 250 pixels gives k = 1.0, so the upper graph is left 40, top 30, right 40 + 10
  // x 38 = 420 and bottom 30 + 8 x 15 = 150.
  const double k = 0.004 * gain_edit_top;
  MakeDfGraphs g;
  IntRect& u = g.characteristic;
  u.left = Trunc(40 * k);
  u.top = Trunc(30 * k);
  u.right = u.left + 10 * Trunc(38 * k);
  u.bottom = u.top + 8 * Trunc(15 * k);
  IntRect& c = g.coefficients;
  c.left = Trunc(40 * k);
  // The lower graph moves down 8 more pixels once k reaches 1.1; at k = 1.0 it is top 200, right
  // 298 and bottom 200 + 8 x 13 = 304.
  c.top = Trunc(200 * k) + (k >= 1.1 ? 8 : 0);
  c.right = c.left + 258;
  c.bottom = c.top + 8 * Trunc(13 * k);
  return g;
}

GraphAxes CharacteristicAxes(const IntRect& graph, bool log_sweep, std::int32_t first_decade,
                             std::int32_t last_decade, double start, double end, bool from_target) {
  GraphAxes a;
  a.left = graph.left;
  a.top = graph.top;
  a.bottom = graph.bottom;
  a.log_x = log_sweep;
  const int width = std::max(graph.right - graph.left, 0);
  if (log_sweep) {
    // A curve within one decade still gets one decade of axis.
    const std::int32_t decades = std::max<std::int32_t>(last_decade - first_decade, 1);
    a.first_exponent = first_decade;
    a.decades = decades;
    // Width 380 over 3 decades gives 126 pixels a decade, so the axis ends at left + 378.
    a.right = a.left + width / decades * decades;
  } else {
    a.decades = GraphAxes::kLinearThreeLabels;
    // Width 383 is cut to 380, ten divisions of 38 pixels.
    a.right = a.left + width / 10 * 10;
    a.left_value = from_target && start > 1e-6 ? start : 0.0;
    a.right_value = end;
  }
  return a;
}

IntRect CharacteristicBackground(const IntRect& graph) {
  return {graph.left - 30, graph.top - 4, graph.right + 22, graph.bottom + 13};
}

}  // namespace zb
