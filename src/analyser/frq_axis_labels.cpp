/*
 * Places the frequency analyser's axis labels: each label's ink box is slid along its axis until
 * it lies inside its strip and clear of the panel's face controls, labels that find no place are
 * dropped, and the rest are thinned by LabelsApart to keep a gap. FrqGraphAxes turns layout and
 * settings into the axes the label makers read; FrqLabelStripsOf gives the strips under, left and
 * right of the graph, whose edges differ in compact panel mode. The three public label functions
 * differ only in labels, direction, strip and gap.
 */
#include "analyser/frq_axis_labels.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "common/labels_apart.h"

namespace zb {

namespace {

IntRect Moved(const IntRect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Strict overlap: rectangles that only touch do not meet.
bool Meet(const IntRect& a, const IntRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Within(const IntRect& inner, const IntRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

IntRect Box(const IntPoint& origin, const FrqRect& r) {
  // An element fills its w + 1 by h + 1 pixels.
  return {origin.x + r.x, origin.y + r.y, origin.x + r.x + r.w + 1, origin.y + r.y + r.h + 1};
}

// The shift along the axis that puts `ink` in place, nearest first.
std::optional<int> ClearShift(const IntRect& ink, bool across, const IntRect& room,
                              std::span<const IntRect> boxes, int middle) {
  // Across, the label moves sideways by up to half its width; otherwise up or down by up to its
  // full height.
  const int extent = across ? ink.Width() : ink.Height();
  const int reach = across ? extent / 2 : extent;
  const int at = across ? (ink.left + ink.right) / 2 : (ink.top + ink.bottom) / 2;
  const int toward = middle >= at ? 1 : -1;
  auto clear = [&](int d) {
    const IntRect r = across ? Moved(ink, d, 0) : Moved(ink, 0, d);
    if (!Within(r, room)) return false;
    for (const IntRect& b : boxes) {
      // Each control's box is grown by one pixel, so a label keeps a pixel clear of it.
      if (Meet(r, {b.left - 1, b.top - 1, b.right + 1, b.bottom + 1})) return false;
    }
    return true;
  };
  if (clear(0)) return 0;
  // Tries 0, then 1, 2, ... alternating, toward the middle first; e.g. a label centred at 40 with
  // middle 100 tries 0, +1, -1, +2, -2.
  for (int d = 1; d <= reach; ++d) {
    if (clear(toward * d)) return toward * d;
    if (clear(-toward * d)) return -toward * d;
  }
  return std::nullopt;
}

}  // namespace

GraphAxes FrqGraphAxes(const FrqLayout& l, const FrqSettings& s) {
  GraphAxes a;
  a.left = l.GraphLeft;
  a.top = l.GraphTop;
  a.right = l.GraphLeft + l.GraphWidth;
  a.bottom = l.GraphTop + l.GraphHeight;
  a.log_x = s.LogSweep;
  a.first_exponent = s.StartExponent;
  // A linear sweep gets three labels instead of decades.
  a.decades = s.LogSweep ? s.DecadeCount() : GraphAxes::kLinearThreeLabels;
  a.left_value = s.LinearStart;
  a.right_value = s.LinearStop;
  // Scale 0 is dB, 2 is logarithmic with the decades as a negative step, any other linear.
  switch (s.MagnitudeScale) {
    case 0:
      a.top_value = s.DbTop;
      a.per_division = s.DbPerDivision;
      break;
    case 2:
      a.top_value = s.LogTop;
      a.per_division = -s.LogDecades;
      break;
    default:
      a.top_value = s.LinearTop;
      a.per_division = s.LinearPerDivision;
      break;
  }
  return a;
}

int FrqPanelInnerRight(const FrqLayout& l, int panel_mode) {
  // In compact mode the face ends where the sweep group starts.
  return panel_mode != 0 ? l.Origin.x + l.SweepGroup.x : l.InnerX + l.LayoutWidth;
}

std::vector<IntRect> FrqFaceElementBoxes(const FrqLayout& l) {
  // A floating panel has no face controls on it to avoid.
  if (l.Floating) return {};
  std::vector<IntRect> boxes;
  for (const FrqRect& r :
       {l.DisplayToggle, l.MagScaleCycle, l.Curve1Toggle, l.ModeToggle, l.Curve2Toggle,
        l.PanelToggle, l.FreqAxisToggle, l.MarkerGroup, l.SweepGroup, l.ScaleGroup, l.MakeFile}) {
    boxes.push_back(Box(l.Origin, r));
  }
  return boxes;
}

FrqLabelStrips FrqLabelStripsOf(const FrqLayout& l, int panel_mode) {
  // The compact view shows the face from the panel offset on, one row
  // short of the layout's height.
  const int top = panel_mode != 0 ? l.PanelOffset.y : l.InnerY;
  const int bottom = panel_mode != 0 ? top + l.LayoutHeight - 1 : l.InnerY + l.LayoutHeight;
  const int right = FrqPanelInnerRight(l, panel_mode);
  const int graph_right = l.GraphLeft + l.GraphWidth;
  const int graph_bottom = l.GraphTop + l.GraphHeight;
  // The graph's frame runs one pixel left of it and under it, two right of
  // it: the strips reach onto it, so that ink a pixel off a strip's edge
  // may stand next to the frame.
  FrqLabelStrips s;
  s.Frequency = {l.InnerX, graph_bottom + 2, right, bottom};
  s.Level = {l.InnerX, top, l.GraphLeft, bottom};
  s.Phase = {graph_right + 2, top, right, bottom};
  return s;
}

std::vector<GraphLabel> LabelsClearOf(std::vector<GraphLabel> labels, bool across,
                                      const IntRect& strip, std::span<const IntRect> boxes, int gap,
                                      const FrqLabelInk& ink) {
  // Labels must lie one pixel inside the strip on every side.
  const IntRect room{strip.left + 1, strip.top + 1, strip.right - 1, strip.bottom - 1};
  const int middle = across ? (strip.left + strip.right) / 2 : (strip.top + strip.bottom) / 2;
  std::vector<GraphLabel> placed;
  std::vector<LabelSpan> spans;
  for (GraphLabel& label : labels) {
    const IntRect r = ink(label);
    const std::optional<int> d = ClearShift(r, across, room, boxes, middle);
    if (!d) continue;
    (across ? label.x : label.y) += *d;
    spans.push_back(across ? LabelSpan{r.left + *d, r.right + *d}
                           : LabelSpan{r.top + *d, r.bottom + *d});
    placed.push_back(std::move(label));
  }
  std::vector<GraphLabel> kept;
  // LabelsApart returns indices into the placed labels; only those are kept.
  for (const int i : LabelsApart(spans, gap)) {
    kept.push_back(std::move(placed[static_cast<std::size_t>(i)]));
  }
  return kept;
}

std::vector<GraphLabel> FrqFrequencyLabels(const FrqLayout& l, const FrqSettings& s,
                                           const FrqLabelInk& ink) {
  const std::vector<IntRect> boxes = FrqFaceElementBoxes(l);
  // Frequency labels move sideways with a gap of 2; level and phase labels move up or down with a
  // gap of 1.
  return LabelsClearOf(PanelLabels(FrqGraphAxes(l, s)), true,
                       FrqLabelStripsOf(l, s.PanelMode).Frequency, boxes, 2, ink);
}

std::vector<GraphLabel> FrqLevelLabels(const FrqLayout& l, const FrqSettings& s,
                                       const FrqLabelInk& ink) {
  const std::vector<IntRect> boxes = FrqFaceElementBoxes(l);
  return LabelsClearOf(ScaleLabels(FrqGraphAxes(l, s)), false,
                       FrqLabelStripsOf(l, s.PanelMode).Level, boxes, 1, ink);
}

std::vector<GraphLabel> FrqPhaseLabels(const FrqLayout& l, const FrqSettings& s,
                                       const FrqLabelInk& ink) {
  const std::vector<IntRect> boxes = FrqFaceElementBoxes(l);
  return LabelsClearOf(PhaseLabels(FrqGraphAxes(l, s)), false,
                       FrqLabelStripsOf(l, s.PanelMode).Phase, boxes, 1, ink);
}

}  // namespace zb
