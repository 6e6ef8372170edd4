/*
 * Turns a command button's state into a FacePlan of fills, one-pixel lines and caption points
 * without drawing anything, so every painter can replay the same face. PlanButtonFace chooses
 * between a transparent face and a filled bevel. A transparent face may ask only for the sheet
 * behind and an underline. A filled bevel takes its palette entries from the clamped style.
 * PlanHoverHighlight builds the merged rows a transparent button shows under the pointer.
 */
#include "courseware/button_face.h"

#include <algorithm>

#include "courseware/sheet_object_texts.h"
#include "schematic/circuit_paint.h"

namespace zb {

namespace {

// Palette entries of style s: 70 + 3s the shade, 71 + 3s the face, 72 + 3s
// the light.
constexpr int kFaceShadeEntry = 70;
constexpr int kFaceEntry = 71;
constexpr int kFaceLightEntry = 72;
constexpr ColorRef kEdgeGrey = RgbColor(128, 128, 128);
constexpr ColorRef kWhite = RgbColor(255, 255, 255);
constexpr ColorRef kBlack = RgbColor(0, 0, 0);

FaceColour Palette(int entry) { return {FaceInk::kPalette, static_cast<ColorRef>(entry)}; }
FaceColour Rgb(ColorRef c) { return {FaceInk::kRgb, c}; }

// A style outside the table is held to its nearest end, so -1 gives 0 and a large number the last
// style; palette offsets and the colour table stay in range.
int Style(int style) { return std::clamp(style, 0, kButtonStyles - 1); }

// Row and Column drop a reversed range. The inset bevel lines produce one on a button one or two
// pixels across, e.g. left + 1 to right - 1 when right equals left.
void Row(std::vector<FaceLine>& out, int x1, int x2, int y, FaceColour c) {
  if (x2 >= x1) out.push_back({{x1, y}, {x2, y}, c});
}
void Column(std::vector<FaceLine>& out, int x, int y1, int y2, FaceColour c) {
  if (y2 >= y1) out.push_back({{x, y1}, {x, y2}, c});
}

}  // namespace

ColorRef ButtonStyleColour(int style) {
  static constexpr ColorRef kColours[kButtonStyles] = {RgbColor(0, 0, 255), RgbColor(255, 0, 0),
                                                       RgbColor(0, 255, 0), RgbColor(0, 255, 255)};
  return kColours[Style(style)];
}

// The point is the area's centre, lowered by half a zoom step with +5 rounding the tenths. At zoom
// 10 the raised point is (x, y + 5) and the pressed one (x + 1, y + 6), so a pressed caption
// shifts one pixel right and down.
IntPoint ButtonCaptionPoint(const IntRect& area, int zoom, bool pressed) {
  const int x = area.left + area.Width() / 2;
  const int y = area.top + area.Height() / 2;
  if (!pressed) return {x, y + (5 * zoom + 5) / 10};
  return {x + (zoom + 5) / 10, y + (6 * zoom + 5) / 10};
}

FacePlan PlanButtonFace(const FaceInput& in) {
  FacePlan plan;
  const IntRect& a = in.area;
  const int right = a.right - 1;
  const int bottom = a.bottom - 1;
  if (in.bits & kButtonTransparentBit) {
    // The circuit behind shows through; printed and copied pictures have it
    // already, and the picture behind a button draws no transparent one.
    if (in.mode == static_cast<int>(PaintMode::kButtonBack)) return plan;
    plan.sheet_behind = in.mode == kFaceModeWindow ||
                        in.mode == static_cast<int>(PaintMode::kScreen) ||
                        in.mode == static_cast<int>(PaintMode::kSelection) ||
                        in.mode == static_cast<int>(PaintMode::kDragOverlay);
    if (in.bits & kButtonUnderlineBit) {
      // Black replaces the style colour only on a black-and-white print.
      const bool black = in.mode == static_cast<int>(PaintMode::kPrint) && in.black_and_white;
      Row(plan.lines, a.left, right, bottom, Rgb(black ? kBlack : ButtonStyleColour(in.style)));
    }
    return plan;
  }
  // Each style owns three consecutive palette entries: style 2 gives s = 6, so shade 76, face 77,
  // light 78.
  const int s = 3 * Style(in.style);
  plan.filled = true;
  plan.fill = Palette(kFaceEntry + s);
  // A display button's pressed flag means its dissolve runs: it stays raised.
  const bool pressed = in.pressed && !(in.bits & kButtonDisplayBit);
  const FaceColour shade = Palette(kFaceShadeEntry + s);
  const FaceColour light = Palette(kFaceLightEntry + s);
  auto& l = plan.lines;
  // Raised: grey outer and shade inner lines run along the bottom and right, white outer and light
  // inner lines along the top and left. Each inner line is inset one pixel from its outer line.
  if (!pressed) {
    Row(l, a.left, right, bottom, Rgb(kEdgeGrey));
    Column(l, right, a.top, bottom, Rgb(kEdgeGrey));
    Row(l, a.left + 1, right - 1, bottom - 1, shade);
    Column(l, right - 1, a.top + 1, bottom - 1, shade);
    Row(l, a.left, right - 1, a.top, Rgb(kWhite));
    Column(l, a.left, a.top, bottom - 1, Rgb(kWhite));
    Row(l, a.left + 1, right - 2, a.top + 1, light);
    Column(l, a.left + 1, a.top + 1, bottom - 2, light);
  } else {
    // Pressed swaps the sides: grey and shade go on the top and left, white and light on the
    // bottom and right.
    Row(l, a.left, right, a.top, Rgb(kEdgeGrey));
    Column(l, a.left, a.top, bottom, Rgb(kEdgeGrey));
    Row(l, a.left + 1, right - 1, a.top + 1, shade);
    Column(l, a.left + 1, a.top + 1, bottom - 1, shade);
    Row(l, a.left + 1, right, bottom, Rgb(kWhite));
    Column(l, right, a.top + 1, bottom, Rgb(kWhite));
    Row(l, a.left + 2, right - 1, bottom - 1, light);
    Column(l, right - 1, a.top + 2, bottom - 1, light);
  }
  const IntPoint raised = ButtonCaptionPoint(a, in.zoom, false);
  const IntPoint sunk = ButtonCaptionPoint(a, in.zoom, true);
  // In the plain document mode an unusable or hidden button gets an embossed caption: white at the
  // pressed point, then grey text at the raised point over it. Otherwise one caption in the
  // button-text colour sits where the face puts it.
  if (in.document_mode == kDocumentModePlain && (!in.usable || !in.shown)) {
    plan.captions.push_back({sunk, Rgb(kWhite)});
    plan.captions.push_back({raised, {FaceInk::kGreyText, 0}});
  } else {
    plan.captions.push_back({pressed ? sunk : raised, {FaceInk::kButtonText, 0}});
  }
  return plan;
}

// One merged line per pixel row, from top to bottom - 1, covers the area. The underline is then
// added as an ordinary line, since Row leaves merge false.
std::vector<FaceLine> PlanHoverHighlight(const IntRect& area, int style, int bits) {
  std::vector<FaceLine> rows;
  const FaceColour colour = Rgb(ButtonStyleColour(style));
  for (int y = area.top; y < area.bottom; ++y) {
    rows.push_back({{area.left, y}, {area.right - 1, y}, colour, true});
  }
  if (bits & kButtonUnderlineBit) Row(rows, area.left, area.right - 1, area.bottom - 1, colour);
  return rows;
}

}  // namespace zb
