// Button faces as plans: the bevel raised and sunk by style, the caption's
// place at zooms, transparent faces by painter mode, the embossed caption
// of an unusable button in the plain document mode, and the hover rows.
#include "courseware/button_face.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "courseware/sheet_object_texts.h"
#include "schematic/circuit_paint.h"

namespace zb {
namespace {

constexpr FaceColour kGrey{FaceInk::kRgb, RgbColor(128, 128, 128)};
constexpr FaceColour kWhite{FaceInk::kRgb, RgbColor(255, 255, 255)};
constexpr FaceColour Entry(int n) { return {FaceInk::kPalette, static_cast<ColorRef>(n)}; }

// The colour each pixel ends with, drawing the lines in order.
std::map<std::pair<int, int>, FaceColour> Rasterise(const std::vector<FaceLine>& lines) {
  std::map<std::pair<int, int>, FaceColour> pixels;
  for (const FaceLine& l : lines) {
    EXPECT_TRUE(l.from.x == l.to.x || l.from.y == l.to.y);
    for (int y = l.from.y; y <= l.to.y; ++y) {
      for (int x = l.from.x; x <= l.to.x; ++x) pixels[{x, y}] = l.colour;
    }
  }
  return pixels;
}

TEST(ButtonFace, BevelRaisedAndSunkByStyle) {
  // A 56 x 26 button at zoom 10: edges at x 0/55, y 0/25.
  struct Pixel {
    int x, y;
    FaceColour raised, pressed;
  };
  for (const int style : {0, 2}) {
    SCOPED_TRACE(style);
    const int s = 3 * style;
    const Pixel pixels[] = {
        {55, 10, kGrey, kWhite},                 // right edge
        {54, 10, Entry(70 + s), Entry(72 + s)},  // inside it
        {20, 25, kGrey, kWhite},                 // bottom edge
        {20, 24, Entry(70 + s), Entry(72 + s)},  // inside it
        {0, 10, kWhite, kGrey},                  // left edge
        {1, 10, Entry(72 + s), Entry(70 + s)},   // inside it
        {20, 0, kWhite, kGrey},                  // top edge
        {20, 1, Entry(72 + s), Entry(70 + s)},   // inside it
        {55, 25, kGrey, kWhite},                 // corners go to the outer edge
        {0, 0, kWhite, kGrey},
    };
    for (const bool pressed : {false, true}) {
      FaceInput in;
      in.area = {0, 0, 56, 26};
      in.style = style;
      in.pressed = pressed;
      const FacePlan plan = PlanButtonFace(in);
      EXPECT_FALSE(plan.sheet_behind);
      ASSERT_TRUE(plan.filled);
      EXPECT_EQ(plan.fill, Entry(71 + s));
      const auto drawn = Rasterise(plan.lines);
      for (const Pixel& p : pixels) {
        SCOPED_TRACE(testing::Message() << "pressed " << pressed << " at " << p.x << "," << p.y);
        ASSERT_TRUE(drawn.count({p.x, p.y}));
        EXPECT_EQ(drawn.at({p.x, p.y}), pressed ? p.pressed : p.raised);
      }
      // The bevel is two pixels deep: the face shows from (2, 2).
      EXPECT_FALSE(drawn.count({2, 2}));
      EXPECT_FALSE(drawn.count({53, 23}));
    }
  }
}

TEST(ButtonFace, CaptionPlaces) {
  struct Case {
    int zoom;
    IntRect area;
    IntPoint raised, pressed;
  };
  // Centre plus (5z + 5) / 10 down; pressed also (z + 5) / 10 right and
  // (6z + 5) / 10 down.
  const Case cases[] = {
      {10, {0, 0, 56, 26}, {28, 18}, {29, 19}},
      {20, {10, 20, 122, 72}, {66, 56}, {68, 58}},
      {4, {0, 0, 22, 10}, {11, 7}, {11, 7}},
      {13, {0, 0, 73, 34}, {36, 24}, {37, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(ButtonCaptionPoint(c.area, c.zoom, false), c.raised);
    EXPECT_EQ(ButtonCaptionPoint(c.area, c.zoom, true), c.pressed);
    FaceInput in;
    in.area = c.area;
    in.zoom = c.zoom;
    in.pressed = true;
    const FacePlan plan = PlanButtonFace(in);
    ASSERT_EQ(plan.captions.size(), 1u);
    EXPECT_EQ(plan.captions[0].at, c.pressed);
    EXPECT_EQ(plan.captions[0].colour.ink, FaceInk::kButtonText);
    // A display button's pressed flag only says its dissolve runs.
    in.bits = kButtonDisplayBit;
    EXPECT_EQ(PlanButtonFace(in).captions[0].at, c.raised);
    EXPECT_EQ(Rasterise(PlanButtonFace(in).lines).at({c.area.left, c.area.top}), kWhite);
  }
}

TEST(ButtonFace, TransparentFacesByMode) {
  struct Case {
    int mode;
    int bits;
    bool black_and_white;
    bool behind;
    int underline;  // -1 none, else the COLORREF
  };
  const int kBlue = static_cast<int>(RgbColor(0, 0, 255));
  const int kT = kButtonTransparentBit;
  const int kU = kButtonUnderlineBit;
  const Case cases[] = {
      {kFaceModeWindow, kT | kU, false, true, kBlue},
      {static_cast<int>(PaintMode::kScreen), kT | kU, false, true, kBlue},
      {static_cast<int>(PaintMode::kSelection), kT, false, true, -1},
      {static_cast<int>(PaintMode::kDragOverlay), kT | kU, false, true, kBlue},
      // Printed and copied pictures have the circuit already.
      {static_cast<int>(PaintMode::kPrint), kT | kU, false, false, kBlue},
      {static_cast<int>(PaintMode::kPrint), kT | kU, true, false, 0},
      {static_cast<int>(PaintMode::kClipboard), kT | kU, true, false, kBlue},
      // The picture behind a transparent button has none drawn in it.
      {static_cast<int>(PaintMode::kButtonBack), kT | kU, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " bits " << c.bits);
    FaceInput in;
    in.area = {10, 10, 66, 36};
    in.mode = c.mode;
    in.bits = c.bits;
    in.black_and_white = c.black_and_white;
    const FacePlan plan = PlanButtonFace(in);
    EXPECT_EQ(plan.sheet_behind, c.behind);
    EXPECT_FALSE(plan.filled);
    EXPECT_TRUE(plan.captions.empty());
    if (c.underline < 0) {
      EXPECT_TRUE(plan.lines.empty());
    } else {
      ASSERT_EQ(plan.lines.size(), 1u);
      EXPECT_EQ(
          plan.lines[0],
          (FaceLine{{10, 35}, {65, 35}, {FaceInk::kRgb, static_cast<ColorRef>(c.underline)}}));
    }
  }
  // The style colours: blue, red, green, cyan.
  EXPECT_EQ(ButtonStyleColour(1), RgbColor(255, 0, 0));
  EXPECT_EQ(ButtonStyleColour(2), RgbColor(0, 255, 0));
  EXPECT_EQ(ButtonStyleColour(3), RgbColor(0, 255, 255));
}

TEST(ButtonFace, EmbossedCaptionOnlyInThePlainDocumentMode) {
  struct Case {
    int document_mode;
    bool usable, shown;
    bool embossed;
  };
  const Case cases[] = {
      {kDocumentModePlain, false, true, true},
      {kDocumentModePlain, true, false, true},
      {kDocumentModePlain, true, true, false},
      {2745, false, false, false},
      {4526, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.document_mode << " " << c.usable << c.shown);
    FaceInput in;
    in.area = {0, 0, 56, 26};
    in.document_mode = c.document_mode;
    in.usable = c.usable;
    in.shown = c.shown;
    const FacePlan plan = PlanButtonFace(in);
    if (c.embossed) {
      // White at the pressed place first, grey text over it where it stands.
      ASSERT_EQ(plan.captions.size(), 2u);
      EXPECT_EQ(plan.captions[0], (FaceCaption{{29, 19}, kWhite}));
      EXPECT_EQ(plan.captions[1], (FaceCaption{{28, 18}, {FaceInk::kGreyText, 0}}));
    } else {
      ASSERT_EQ(plan.captions.size(), 1u);
      EXPECT_EQ(plan.captions[0], (FaceCaption{{28, 18}, {FaceInk::kButtonText, 0}}));
    }
  }
}

TEST(ButtonFace, HoverMergesEveryRow) {
  const std::vector<FaceLine> rows = PlanHoverHighlight({5, 7, 61, 33}, 1, kButtonUnderlineBit);
  ASSERT_EQ(rows.size(), 27u);  // 26 rows and the underline again
  const FaceColour red{FaceInk::kRgb, RgbColor(255, 0, 0)};
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(rows[i], (FaceLine{{5, 7 + i}, {60, 7 + i}, red, true}));
  }
  EXPECT_EQ(rows[26].from, (IntPoint{5, 32}));
  EXPECT_EQ(PlanHoverHighlight({5, 7, 61, 33}, 1, 0).size(), 26u);
}

}  // namespace
}  // namespace zb
