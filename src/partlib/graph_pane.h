#pragma once
// One pane of a characteristic graph (GraphWindow's rules): its size and
// margins from the axes, the texts it shows, the y axis that scales itself
// to the curves, the curves cut into runs at their gaps, and the whole
// drawing as a plan of lines, texts and polylines that a painter executes,
// for the screen, the printer or the clipboard.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/int_point.h"
#include "common/labels_apart.h"
#include "partlib/graph_axis.h"

namespace zb {

using GraphColor = std::uint32_t;  // 0x00BBGGRR

// The font height of an axis `length` pixels long.
int GraphFontHeight(int length);

struct PaneMargins {
  int left = 0, right = 0, top = 0, bottom = 0;
  int fx = 0, fy = 0;  // font heights of the x and y axes
};
PaneMargins PaneMarginsFor(int plot_width, int plot_height);
// The pane around a plot area of that size.
IntPoint PaneOuterSize(int plot_width, int plot_height);

// The graph window's grid of panes for `shown` graphs: rows and columns.
struct PaneGrid {
  int rows = 0;
  int columns = 0;
};
PaneGrid PaneGridFor(int shown);

// "label=" and the curve parameters: the min for one curve, 2 or 3 values
// joined by "/", else "min > max"; empty without a label or without curves.
std::string ParameterText(const AxisRecord& axis, int curves);

// The range the y axis takes from its curves (kNoPoint skipped); `points`
// is the number of samples per curve.
struct AxisRange {
  double min = 0.0;
  double max = 0.0;
};
AxisRange AutoscaleRange(std::span<const std::vector<double>> curves, const AxisRecord& y_axis);

// The pen path of one curve: runs between gaps, each a move to its first
// point and lines on; points outside the y range sit at the nearer edge.
// Coordinates are the plot's: x = sample, y = pixels up from the bottom.
struct CurveStroke {
  std::vector<IntPoint> points;  // the first is a move
};
std::vector<CurveStroke> CurveStrokes(std::span<const double> values, int x_divisions,
                                      const AxisDataMng& y);

// How much room a CP932 text takes at a font height in the face the pane is
// written in: its width, its cell above and below the baseline, and the rows
// its glyphs cover: `ink_above` rows above the baseline, `ink_below` from it
// down (both 0: as the cell).
struct GraphTextExtent {
  int width = 0;
  int ascent = 0;
  int descent = 0;
  int ink_above = 0;
  int ink_below = 0;
};
using GraphTextMeasure = std::function<GraphTextExtent(std::string_view text, int height)>;

// The drawing modes of the schematic window's painter a pane is drawn in.
enum class GraphPaintType { kScreen = 0, kPrint = 1, kClipboard = 2 };

struct GraphColors {
  GraphColor background = 0xFFFFFF;
  GraphColor title = 0;
  GraphColor text = 0;
  GraphColor numbers = 0xFF0000;
  GraphColor main_grid = 0x808080;
  GraphColor secondary_grid = 0xC0C0C0;
  std::array<GraphColor, kMaxCurves> curves{0x141414, 0x008080, 0x0000FF, 0x00DEDE, 0x00FFFF,
                                            0x00DE00, 0xFF0000, 0xFF00FF, 0x7F7F7F, 0xFFFFFF};
};
// The colours a pane is drawn in: a printed page on white; grey by
// luminance for a page while black-and-white printing is on and for the
// clipboard while the monochrome option is on.
GraphColors ColorsForType(const GraphColors& screen, GraphPaintType type, bool grey);
GraphColor GreyOf(GraphColor color);

struct GraphPanePlan {
  enum class Align { kLeft, kCentre, kRight };
  struct Line {
    int x1, y1, x2, y2;
    GraphColor color;
  };
  struct Text {
    int x, y;
    Align align;
    bool baseline;  // y is the baseline, else the top
    int height;
    GraphColor color;
    bool opaque;
    std::string text;  // CP932
  };
  struct Polyline {
    std::vector<IntPoint> points;
    GraphColor color;
  };
  int width = 0;
  int height = 0;
  GraphColor background = 0xFFFFFF;
  bool blank = false;  // highlighted: white and nothing else
  std::vector<Line> lines;
  std::vector<Text> texts;
  std::vector<Polyline> curves;
};

// A pane's data and display state.
class GraphPaneCore {
 public:
  // The graph's record, its curves (one per parameter division, N(x) + 1
  // values each, from `buffers`) and title.
  void SetData(const GraphRecord& record, std::span<const std::span<const double>> buffers,
               std::string_view title);
  // Scales the y axis when the data asked for it (the first paint after
  // SetData); true when the size of the plot changed since the last paint.
  bool PrepareForPaint();
  // The drawing; `measure` tells the numbers' room (without it a character
  // is taken as half the font height wide, as the Gothic face's are, and
  // the cell as the font height).
  GraphPanePlan Plan(const GraphColors& colors, const GraphTextMeasure& measure = {}) const;

  void SetHighlight(bool on) { highlight_ = on; }
  bool Highlight() const { return highlight_; }
  // A pane on a courseware page names its part at the title's right.
  void SetPartLabel(std::string cp932) { part_label_ = std::move(cp932); }
  const std::string& PartLabel() const { return part_label_; }
  bool HasData() const { return has_data_; }
  const GraphRecord& Record() const { return record_; }
  const std::vector<std::vector<double>>& Curves() const { return curves_; }
  const std::string& Title() const { return title_; }
  const std::string& ParamText() const { return param_text_; }
  PaneMargins Margins() const { return margins_; }
  // The pane's size.
  int Width() const;
  int Height() const;
  bool AutoscalePending() const { return autoscale_; }

 private:
  GraphRecord record_;
  std::vector<std::vector<double>> curves_;
  std::string title_;
  std::string param_text_;
  std::string part_label_;
  PaneMargins margins_ = PaneMarginsFor(0, 0);
  bool autoscale_ = false;
  bool highlight_ = false;
  bool has_data_ = false;
  int painted_nx_ = -1;
  int painted_ny_ = -1;
};

}  // namespace zb
