#pragma once
// The geometry of the analyser's control painter: the arrows and chevrons
// inside a button, the chamfered bevel, and where a label's baseline lies,
// all at the layout scale S. The painter only draws what these give.
#include <vector>

#include "common/int_point.h"

namespace zb {

// Shape codes: low four bits 1 up, 2 left, 3 down, 4 right arrow, 5 text
// label, 6 marker-mode display; added bits below.
namespace frq_shape {
inline constexpr int kNone = 0;
inline constexpr int kUp = 1;
inline constexpr int kLeft = 2;
inline constexpr int kDown = 3;
inline constexpr int kRight = 4;
inline constexpr int kLabel = 5;
inline constexpr int kMarkerMode = 6;
inline constexpr int kRaised = 0x20;      // the label one pixel higher
inline constexpr int kKeepColour = 0x40;  // normal text colour when pressed
inline constexpr int kChevron = 0x80;
inline constexpr int kDouble = 0x100;  // with kChevron
inline constexpr int kCallerColour = 0x200;
inline constexpr int kChannel = 0x400;  // low four bits: the channel 0..3
}  // namespace frq_shape

// Painter styles.
inline constexpr int kFrqStyleGroup = 0;
inline constexpr int kFrqStyleButton = 1;
inline constexpr int kFrqStyleReadout = 2;

// An arrow inside the element (x, y, w, h) in window pixels: a filled
// polygon of 7 points, or one or two open chevron polylines of 4 points.
struct FrqArrow {
  bool Filled = true;
  std::vector<std::vector<IntPoint>> Lines;
};
FrqArrow ArrowShape(int shape, int x, int y, int w, int h, double scale);

// Pixels cut from each bevel corner (2, 3 or 4), and the face's inset.
int BevelChamfer(double scale);
int BevelInset(double scale);

// The baseline of a label, a channel digit or a readout in an element whose
// bottom row is `bottom`: 1 pixel higher released than pressed, one more
// with kRaised.
int LabelBaseline(int bottom, double scale, bool pressed, bool raised);

}  // namespace zb
