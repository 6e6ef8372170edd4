#pragma once
// A command button's face as a plan of fills, lines and caption places, so
// the button's own window, the printed page and the copied picture draw the
// same face. Coordinates are device pixels; lines are inclusive and run
// along one row or one column.
#include <cstdint>
#include <vector>

#include "common/int_point.h"
#include "common/int_rect.h"
#include "schematic/schematic_ids.h"

namespace zb {

// The button's own paint; the schematic painter's modes (PaintMode) are
// passed as they are.
inline constexpr int kFaceModeWindow = 100;
// Document mode without the bar layout: an unusable button's caption is
// embossed there.
inline constexpr int kDocumentModePlain = 2456;

// Where a face colour comes from.
enum class FaceInk {
  kPalette,     // entry `value` of the program's palette
  kRgb,         // the COLORREF `value`
  kButtonText,  // the system's button-text colour
  kGreyText,    // the system's grey-text colour
};
struct FaceColour {
  FaceInk ink = FaceInk::kRgb;
  ColorRef value = 0;
  friend bool operator==(const FaceColour&, const FaceColour&) = default;
};

struct FaceLine {
  IntPoint from;
  IntPoint to;
  FaceColour colour;
  // Merged (ORed) into what is there, as the hover highlight draws.
  bool merge = false;
  friend bool operator==(const FaceLine&, const FaceLine&) = default;
};

// A caption drawn centred on `at.x` with its baseline at `at.y`.
struct FaceCaption {
  IntPoint at;
  FaceColour colour;
  friend bool operator==(const FaceCaption&, const FaceCaption&) = default;
};

struct FaceInput {
  IntRect area;  // pixels: the button at its zoom
  int zoom = 10;
  int mode = kFaceModeWindow;
  int style = 0;
  int bits = 0;  // history 1, transparent 2, display 4, underline 8
  bool pressed = false;
  bool usable = true;
  bool shown = true;
  int document_mode = 0;
  bool black_and_white = false;  // the print option "B/W Flag"
};

struct FacePlan {
  // Fill with the schematic background and paint the circuit behind the
  // button (a transparent face in the window and screen modes).
  bool sheet_behind = false;
  bool filled = false;
  FaceColour fill;
  std::vector<FaceLine> lines;
  std::vector<FaceCaption> captions;
};

// The underline and hover colour of a style: blue, red, green, cyan.
ColorRef ButtonStyleColour(int style);
// The caption's centre-and-baseline point, raised or pressed.
IntPoint ButtonCaptionPoint(const IntRect& area, int zoom, bool pressed);
FacePlan PlanButtonFace(const FaceInput& input);
// The hover highlight of a transparent button: every row merged with the
// style colour, and the underline again with bit 8.
std::vector<FaceLine> PlanHoverHighlight(const IntRect& area, int style, int bits);

}  // namespace zb
