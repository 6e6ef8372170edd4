#pragma once
// Where the analyser's face writes the labels of its graph: the frequencies
// under it, the levels left of it and the phase right of it, at the places
// the response graph's rules give them, each moved the least along its axis
// that keeps its ink inside its strip of the face and a pixel clear of the
// elements the window draws (the bottom phase label beside the Log button,
// the top level under the toggles row), or left out where no place near its
// line is clear; then, where they stand closer than they are wide or high,
// thinned with both ends kept.
#include <functional>
#include <span>
#include <vector>

#include "analyser/frq_layout.h"
#include "analyser/frq_settings.h"
#include "common/graph_layout.h"
#include "common/int_rect.h"

namespace zb {

// The graph as the response-graph rules take it: the frequency axis of the
// sweep and the value axis of the magnitude scale.
GraphAxes FrqGraphAxes(const FrqLayout& layout, const FrqSettings& settings);

// The right end of the panel's inside: the compact view (panel mode) ends
// at the sweep group's place.
int FrqPanelInnerRight(const FrqLayout& layout, int panel_mode);

// The boxes (face pixels, right and bottom excluded) of the elements the
// window draws itself: the toggles row, the Log button, the groups and
// MakeFile; none while the floating panels hold them.
std::vector<IntRect> FrqFaceElementBoxes(const FrqLayout& layout);

// The strips each row of labels is written in, within what the window
// shows of the panel's inside (in panel mode from the panel offset on):
// under the graph's frame, left of it and right of it. Face pixels, right
// and bottom excluded; the painter clips each row to its strip.
struct FrqLabelStrips {
  IntRect Frequency, Level, Phase;
};
FrqLabelStrips FrqLabelStripsOf(const FrqLayout& layout, int panel_mode);

// Where a label's glyphs put ink when it is written at its anchor as it
// stands: face pixels, right and bottom excluded.
using FrqLabelInk = std::function<IntRect(const GraphLabel&)>;

// The three rows of the face, each measured in the font it is written in.
std::vector<GraphLabel> FrqFrequencyLabels(const FrqLayout& layout, const FrqSettings& settings,
                                           const FrqLabelInk& ink);
std::vector<GraphLabel> FrqLevelLabels(const FrqLayout& layout, const FrqSettings& settings,
                                       const FrqLabelInk& ink);
std::vector<GraphLabel> FrqPhaseLabels(const FrqLayout& layout, const FrqSettings& settings,
                                       const FrqLabelInk& ink);

// The rule under the three. `labels` in axis order, a row across (`across`,
// moved along x) or a column (moved along y): each moved the least, toward
// the strip's middle first, that puts its ink inside `strip` a pixel off
// its edges and a pixel clear of every box, by at most half its ink's width
// (across) or its ink's height, else left out; then the ones left thinned
// (LabelsApart, `gap` pixels between neighbours).
std::vector<GraphLabel> LabelsClearOf(std::vector<GraphLabel> labels, bool across,
                                      const IntRect& strip, std::span<const IntRect> boxes, int gap,
                                      const FrqLabelInk& ink);

}  // namespace zb
