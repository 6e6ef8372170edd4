// LED lamps: the colour letter, the lamp triangle, lit and dark colours,
// the selection forms, grey output and the stored state.
#include "schematic/led_lamps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/record_text.h"
#include "platform/message_box_recorder.h"
#include "schematic/symbol_file.h"

namespace zb {
namespace {

// Tests the LED lamp helpers. LedColorOf maps the first letter of the value text, in either case,
// to a colour. PlanLedLamp works out the lamp triangle with its fill and outline for an output
// type, and DrawLedState stores the analysis state in the part before handing the plan to a
// painter. Colours come from LedLampColors, whose lit and dark tables are ordered red, yellow,
// green, blue. Plans are checked against the LED symbol read from the data directory, and a
// selected LED is drawn only in the selection forms.
TEST(LedLampTest, ColourLetter) {
  struct Case {
    const char* text;
    LedColor color;
  };
  const Case cases[] = {
      {"R", LedColor::kRed},
      {"Y", LedColor::kYellow},
      {"G", LedColor::kGreen},
      {"B", LedColor::kBlue},
      {"g", LedColor::kGreen},
      {"y", LedColor::kYellow},
      {"Blue", LedColor::kBlue},
      // Letters the netlist does not know are red there, so they are drawn red.
      {"W", LedColor::kRed},
      {"", LedColor::kRed},
      {"1", LedColor::kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LedColorOf(c.text), c.color);
  }
}

class LedPlanTest : public testing::Test {
 protected:
  // The symbol file is read once for the whole suite and shared by every test. The recorder
  // catches any message box the reading would show.
  static void SetUpTestSuite() {
    platform::MessageBoxRecorder boxes;
    symbols_ = new SymbolStore;
    ASSERT_TRUE(ReadSymbolFile(*symbols_, ZB_SOURCE_DATA_DIR, false));
  }
  static void TearDownTestSuite() {
    delete symbols_;
    symbols_ = nullptr;
  }
  // Builds an LED at (100, 100) whose value text is the colour letter. At zoom 10 the triangles
  // come out as plain symbol offsets from that point.
  static PartRecord Led(const char* colour, int rotation = 0) {
    PartRecord p;
    p.kind = kKindLed;
    p.x = 100;
    p.y = 100;
    p.SetRotation(rotation);
    SetRecordText(p.value_text, colour);
    return p;
  }
  static SymbolStore* symbols_;
  // Colours are in COLORREF order, 0x00BBGGRR, lit then dark, each ordered red, yellow, green,
  // blue; lit red is therefore 0x0000FF.
  LedLampColors colors{{0x0000FF, 0x00FFFF, 0x00FF00, 0xFF0000},
                       {0x000040, 0x004040, 0x004000, 0x400000}};
};
SymbolStore* LedPlanTest::symbols_ = nullptr;

TEST_F(LedPlanTest, TriangleTurnsAndScales) {
  // The lamp is points 2, 3 and 4 of the LED symbol: (-6, -6), (-6, 6),
  // (6, 0); one quarter turn maps (x, y) to (y, -x).
  struct Case {
    int rotation;
    int zoom;
    std::array<IntPoint, 3> triangle;
  };
  // At zoom 15 the centre scales to (150, 150) and each offset of 6 becomes 9, giving 141 and 159.
  const Case cases[] = {
      {0, 10, {{{94, 94}, {94, 106}, {106, 100}}}},
      {1, 10, {{{94, 106}, {106, 106}, {100, 94}}}},
      {0, 15, {{{141, 141}, {141, 159}, {159, 150}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " zoom " << c.zoom);
    LedLampSettings s;
    s.zoom = c.zoom;
    LedLampPlan plan;
    ASSERT_TRUE(PlanLedLamp(*symbols_, Led("R", c.rotation), 0, kLedOutputScreen, false, s, plan));
    EXPECT_EQ(plan.triangle, c.triangle);
  }
}

TEST_F(LedPlanTest, LitAndDarkColours) {
  LedLampSettings s;
  s.colors = &colors;
  PartRecord green = Led("G");
  LedLampPlan plan;
  // Dark until the analysis reports current, then lit.
  ASSERT_TRUE(PlanLedLamp(*symbols_, green, ApplyLedState(green, 0, false), 0, false, s, plan));
  EXPECT_EQ(plan.fill, 0x004000u);
  EXPECT_EQ(plan.outline, 0x004000u);
  // With store, state 1 is written to variant and returned, so the next call without store draws
  // lit green.
  EXPECT_EQ(ApplyLedState(green, 1, true), 1);
  EXPECT_EQ(green.variant, 1);
  ASSERT_TRUE(PlanLedLamp(*symbols_, green, ApplyLedState(green, 0, false), 0, false, s, plan));
  EXPECT_EQ(plan.fill, 0x00FF00u);
  // An unknown letter is drawn red.
  ASSERT_TRUE(PlanLedLamp(*symbols_, Led("W"), 1, 0, false, s, plan));
  EXPECT_EQ(plan.fill, 0x0000FFu);
  // Without colours of the window, the built-in ones.
  s.colors = nullptr;
  ASSERT_TRUE(PlanLedLamp(*symbols_, Led("B"), 0, 0, false, s, plan));
  EXPECT_EQ(plan.fill, DefaultLedLampColors().dark[3]);
}

TEST_F(LedPlanTest, GreyOnlyForTheOutputWhoseOptionIsOn) {
  LedLampSettings s;
  s.colors = &colors;
  struct Case {
    int type;
    bool bitmap_grey;
    bool print_grey;
    ColorRef fill;
  };
  // Grey replaces the colour only where the output matches its option. Picture output follows
  // bitmap_grey, print follows print_grey, and screen output is never grey.
  const Case cases[] = {
      {kLedOutputPicture, true, false, 0x4C4C4C}, {kLedOutputPicture, false, true, 0x0000FF},
      {kLedOutputPrint, false, true, 0x4C4C4C},   {kLedOutputPrint, true, false, 0x0000FF},
      {kLedOutputScreen, true, true, 0x0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    s.bitmap_grey = c.bitmap_grey;
    s.print_grey = c.print_grey;
    LedLampPlan plan;
    ASSERT_TRUE(PlanLedLamp(*symbols_, Led("R"), 1, c.type, false, s, plan));
    EXPECT_EQ(plan.fill, c.fill);
  }
}

TEST_F(LedPlanTest, SelectionForms) {
  LedLampSettings s;
  s.colors = &colors;
  s.background = 0xE0E0E0;
  s.delete_pen = 0x0000FE;
  s.move_pen = 0x101010;
  s.current_pen = 0x123456;
  LedLampPlan plan;
  // A selected LED is not redrawn in its colour.
  EXPECT_FALSE(PlanLedLamp(*symbols_, Led("G"), 1, kLedOutputScreen, true, s, plan));
  EXPECT_FALSE(PlanLedLamp(*symbols_, Led("G"), 1, kLedOutputPrint, true, s, plan));
  struct Case {
    int type;
    int tool;
    ColorRef outline;
    bool current_pen;
  };
  // The selection forms fill with the background and take the outline from the tool: the delete or
  // move pen, or a fixed orange for the edit tool. Any other tool flags the current pen instead of
  // giving a colour.
  const Case cases[] = {
      {kLedOutputSelection, kToolDelete, 0x0000FE, false},
      {kLedOutputSelectionDrag, kToolMove, 0x101010, false},
      {kLedOutputSelection, kToolEdit, 0x00A0FF, false},  // RGB(255, 160, 0)
      {kLedOutputSelectionDrag, 20, 0x123456, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    s.tool = c.tool;
    ASSERT_TRUE(PlanLedLamp(*symbols_, Led("G"), 1, c.type, true, s, plan));
    EXPECT_EQ(plan.fill, 0xE0E0E0u);
    EXPECT_EQ(plan.outline, c.outline);
    EXPECT_EQ(plan.outline_with_current_pen, c.current_pen);
  }
  PartRecord resistor = Led("G");
  resistor.kind = kKindResistor;
  // A part of another kind, or an empty symbol store, yields no plan.
  EXPECT_FALSE(PlanLedLamp(*symbols_, resistor, 1, 0, false, s, plan));
  EXPECT_FALSE(PlanLedLamp(SymbolStore{}, Led("G"), 1, 0, false, s, plan));
}

// Records what the lamp drawing asks of a painter.
struct RecordingPainter : CircuitPainter {
  struct Call {
    std::string what;
    ColorRef pen;
    std::vector<IntPoint> points;
  };
  // Only the pen colour and the points of polygons and polylines are kept. Other draw commands are
  // recorded as "other", and text and pixels are ignored.
  void SetPen(const PenSpec& style) override { pen = style.color; }
  void Polyline(std::span<const IntPoint> pts) override {
    calls.push_back({"polyline", pen, {pts.begin(), pts.end()}});
  }
  void Pixel(int, int) override {}
  void Commands(std::span<const DrawCommand> commands) override {
    for (const DrawCommand& c : commands) {
      std::vector<IntPoint> pts;
      for (const SymbolPoint& p : c.points) pts.push_back({p.x, p.y});
      calls.push_back({c.type == DrawCommand::Type::kPolygon ? "polygon" : "other", pen, pts});
    }
  }
  void Text(int, int, std::string_view, int) override {}
  ColorRef pen = 0;
  std::vector<Call> calls;
};

TEST_F(LedPlanTest, DrawLedStateStoresAndPaints) {
  platform::MessageBoxRecorder boxes;
  struct QuietHost : ModelHost {
    const void* OwnerWindow() const override { return nullptr; }
  } host;
  auto model = std::make_unique<CircuitModel>(host);
  model->Parts[0] = Led("G");
  model->Parts[1] = Led("R");
  model->Parts[1].kind = kKindResistor;
  model->PartCount = 2;
  PaintContext ctx;
  ctx.symbols = symbols_;
  ctx.background = 0xEEEEEE;

  RecordingPainter p;
  // The analysis reports current: the state is stored and the lamp lit.
  DrawLedState(p, ctx, *model, 0, 1, true, kLedOutputScreen, &colors);
  EXPECT_EQ(model->Parts[0].variant, 1);
  // The lit lamp is one filled polygon drawn with the lit green pen, at the symbol triangle offset
  // from (100, 100).
  ASSERT_EQ(p.calls.size(), 1u);
  EXPECT_EQ(p.calls[0].what, "polygon");
  EXPECT_EQ(p.calls[0].pen, 0x00FF00u);
  EXPECT_EQ(p.calls[0].points, (std::vector<IntPoint>{{94, 94}, {94, 106}, {106, 100}}));

  // Without store the stored state is drawn, whatever state is passed.
  p.calls.clear();
  DrawLedState(p, ctx, *model, 0, 0, false, kLedOutputScreen, &colors);
  ASSERT_EQ(p.calls.size(), 1u);
  EXPECT_EQ(p.calls[0].pen, 0x00FF00u);

  // Selected: nothing on the screen; the selection form from the copies
  // fills with the background and outlines with the tool's pen.
  model->SelectionActive = true;
  model->SelectedParts[0] = 0;
  model->SelectedPartCount = 1;
  model->PartCopy[0] = model->Parts[0];
  p.calls.clear();
  DrawLedState(p, ctx, *model, 0, 1, false, kLedOutputScreen, &colors);
  EXPECT_TRUE(p.calls.empty());
  ctx.tool = kToolDelete;
  // In the selection output the lamp is drawn from the part copy. It is a polygon in the context's
  // background, then its outline as a closed polyline of four points, red for the delete tool
  // here.
  DrawLedState(p, ctx, *model, 0, 1, false, kLedOutputSelection, &colors);
  ASSERT_EQ(p.calls.size(), 2u);
  EXPECT_EQ(p.calls[0].pen, 0xEEEEEEu);
  EXPECT_EQ(p.calls[1].what, "polyline");
  EXPECT_EQ(p.calls[1].pen, kColorRed);
  EXPECT_EQ(p.calls[1].points.size(), 4u);  // closed

  // Other kinds and indices outside the table are left alone.
  p.calls.clear();
  DrawLedState(p, ctx, *model, 1, 1, true, kLedOutputScreen, &colors);
  DrawLedState(p, ctx, *model, 2, 1, true, kLedOutputScreen, &colors);
  DrawLedState(p, ctx, *model, -1, 1, true, kLedOutputScreen, &colors);
  DrawLedState(p, ctx, *model, 1, 1, true, kLedOutputSelection, &colors);
  EXPECT_TRUE(p.calls.empty());
  // The resistor's variant stays 0, although storing state 1 was asked for.
  EXPECT_EQ(model->Parts[1].variant, 0);
}

TEST(LedLampTest, OutputOfEachPaintMode) {
  EXPECT_EQ(LedOutputOf(PaintMode::kScreen), kLedOutputScreen);
  EXPECT_EQ(LedOutputOf(PaintMode::kPrint), kLedOutputPrint);
  // Clipboard paints use the picture output, so their grey follows bitmap_grey; button backgrounds
  // count as screen output.
  EXPECT_EQ(LedOutputOf(PaintMode::kClipboard), kLedOutputPicture);
  EXPECT_EQ(LedOutputOf(PaintMode::kSelection), kLedOutputSelection);
  EXPECT_EQ(LedOutputOf(PaintMode::kDragOverlay), kLedOutputSelectionDrag);
  EXPECT_EQ(LedOutputOf(PaintMode::kButtonBack), kLedOutputScreen);
}

TEST(LedLampTest, SelectedPartsOfTheCircuit) {
  platform::MessageBoxRecorder boxes;
  struct QuietHost : ModelHost {
    const void* OwnerWindow() const override { return nullptr; }
  } host;
  auto model = std::make_unique<CircuitModel>(host);
  model->SelectedParts[0] = 4;
  model->SelectedParts[1] = 2;
  model->SelectedPartCount = 2;
  // IsPartSelected is true only while SelectionActive is set and the index is among the first
  // SelectedPartCount entries of SelectedParts. For example, lowering the count to 1 drops index
  // 2.
  EXPECT_FALSE(IsPartSelected(*model, 2));  // no active selection
  model->SelectionActive = true;
  EXPECT_TRUE(IsPartSelected(*model, 2));
  EXPECT_TRUE(IsPartSelected(*model, 4));
  EXPECT_FALSE(IsPartSelected(*model, 0));
  model->SelectedPartCount = 1;
  EXPECT_FALSE(IsPartSelected(*model, 2));
}

}  // namespace
}  // namespace zb
