// The paint plan on a recording painter: what each of the six modes draws
// and omits, in which colours, and the grey rule.
#include "schematic/circuit_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zb {
namespace {

// A model host with no owner window, enough to build a CircuitModel in tests.
class QuietHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

// Records every drawn item with the pen it was drawn in, and the hooks.
class RecordingPainter : public CircuitPainter, public CircuitLayers {
 public:
  void BeginItem(PaintItem item, int index) override {
    // Names follow the PaintItem order, so each drawn item is keyed by name and index, such as
    // "part0" or "scope2".
    static const char* kNames[] = {"grid",  "wire",     "line",   "junction", "part",
                                   "scope", "analyzer", "tester", "tnum"};
    current_ = std::string(kNames[static_cast<int>(item)]) + std::to_string(index);
  }
  void SetPen(const PenSpec& pen) override { pen_ = pen; }
  // Only calls that draw at least one point or command count, so an item that drew nothing is
  // absent from Items().
  void Polyline(std::span<const IntPoint> points) override { Drawn(points.size()); }
  void Pixel(int, int) override { Drawn(1); }
  void Commands(std::span<const DrawCommand> commands) override { Drawn(commands.size()); }
  void Text(int, int, std::string_view text, int height) override {
    Drawn(1);
    texts.push_back(std::string(text) + "@" + std::to_string(height));
  }

  // Hooks record their layer or part details; labels hooks read kind/highlight, such as
  // labels31/1.
  void Pictures(CircuitPainter&, const PaintContext&, int layer) override {
    Hook("pictures" + std::to_string(layer));
  }
  void SheetTexts(CircuitPainter&, const PaintContext&, int layer) override {
    Hook("texts" + std::to_string(layer));
  }
  void RefreshOpenPinMarks(CircuitPainter&, const PaintContext&) override { Hook("openpins"); }
  void PartLabels(CircuitPainter&, const PaintContext&, const PartRecord& p,
                  int highlight) override {
    Hook("labels" + std::to_string(p.kind) + "/" + std::to_string(highlight));
  }
  void LedLamp(CircuitPainter&, const PaintContext&, const PartRecord&) override { Hook("lamp"); }
  void GraphObjects(CircuitPainter&, const PaintContext&) override { Hook("graphs"); }
  void ProbeMarkers(CircuitPainter&, const PaintContext&) override { Hook("markers"); }
  void TesterReadout(CircuitPainter&, const PaintContext&, int tester) override {
    Hook("readout" + std::to_string(tester));
  }
  void ButtonObjects(CircuitPainter&, const PaintContext&) override { Hook("buttons"); }
  void Instruments(CircuitPainter&, const PaintContext&) override { Hook("instruments"); }

  std::set<std::string> Items() const {
    std::set<std::string> s;
    for (const auto& [item, pen] : drawn) s.insert(item);
    return s;
  }

  // A multimap, since one item may be drawn with several pens.
  std::multimap<std::string, PenSpec> drawn;
  std::set<std::string> hooks;
  std::vector<std::string> texts;

 private:
  void Drawn(std::size_t n) {
    if (n > 0) drawn.insert({current_, pen_});
  }
  void Hook(const std::string& name) { hooks.insert(name); }
  std::string current_;
  PenSpec pen_;
};

// One two-point stroke per variant; variant v ends at (10, v), so the variants differ.
SymbolRecord Line(int variants = 1) {
  SymbolRecord r;
  r.stroke_counts = {2};
  r.points_per_variant = 2;
  r.variant_count = variants;
  for (int v = 0; v < variants; ++v) {
    r.points.push_back({-10, 0});
    r.points.push_back({10, v});
  }
  return r;
}

class CircuitPaintTest : public ::testing::Test {
 protected:
  // Each symbol the model's items use gets a line, so every item draws something.
  CircuitPaintTest() : model_(std::make_unique<CircuitModel>(host_)) {
    symbols_.main[kKindResistor - kFirstPartKind] = Line(2);
    symbols_.main[kKindLed - kFirstPartKind] = Line(2);
    symbols_.main[kSymbolJunction] = Line(2);
    symbols_.main[kSymbolScopeProbe] = Line();
    symbols_.main[kSymbolTesterProbe] = Line();
    symbols_.main[kSymbolAnalyzerProbe] = Line(2);
    palette_.fill(RgbColor(10, 20, 30));
    palette_[kPalettePart] = RgbColor(1, 2, 3);
    palette_[kPaletteWire] = RgbColor(4, 5, 6);
    palette_[kPaletteGrid] = RgbColor(200, 200, 200);
    // Palette entries 0 to kPaletteProbeCount - 1 become probe colours (100 + i, 0, 0), so a pen's
    // red value tells which probe colour it took.
    for (int i = 0; i < kPaletteProbeCount; ++i) palette_[i] = RgbColor(100 + i, 0, 0);
    scheme_ = BuildColorScheme(palette_);

    CircuitModel& m = *model_;
    PartRecord r;
    r.kind = kKindResistor;
    r.x = 100;
    r.y = 100;
    r.SetDesignatorNumber(1);
    PartRecord led = r;
    led.kind = kKindLed;
    led.x = 200;
    m.Parts[m.PartCount++] = r;
    m.Parts[m.PartCount++] = led;
    m.Wires[m.WireCount++] = WireRecord{0, 0, 50, 0, 1, 0};
    // A drawn line: colour 0x112233, width 3.
    m.Wires[m.WireCount++] = WireRecord{0, 50, 50, 50, kNetDrawnLine, (0x112233 << 8) | (2 << 1)};
    m.Junctions[m.JunctionCount++] = {50, 0};
    m.ScopeProbes[0] = ProbeSlot{10, 10, 1, {}};
    m.ScopeProbes[1] = ProbeSlot{10, 30, 1, {}};
    m.ScopeProbes[2] = ProbeSlot{10, 50, 1, {}};
    m.AnalyzerProbes[0] = ProbeSlot{30, 30, 1, {}};
    m.TesterProbes[0] = ProbeSlot{60, 60, 1, {}};
    m.TesterProbes[1] = ProbeSlot{60, 80, 0, {}};
    // Selection: the resistor, the first wire and scope probe 2.
    m.SelectionActive = true;
    m.SelectedParts[0] = 0;
    m.SelectedPartCount = 1;
    m.SelectedWires[0] = 0;
    m.SelectedWireCount = 1;
    m.PartCopy[0] = r;
    m.WireCopy[0] = m.Wires[0];
    // A nonzero entry marks scope probe 2 selected; the copy tables mirror the originals as in a
    // live selection.
    m.ScopeProbeSelected[2] = 2;
    std::copy(m.ScopeProbes.begin(), m.ScopeProbes.end(), m.ScopeProbesCopy.begin());
  }

  PaintContext Context(PaintMode mode) const {
    PaintContext c;
    c.mode = mode;
    c.scheme = &scheme_;
    c.symbols = &symbols_;
    c.device_rect = {0, 0, 30, 30};
    c.testers.open = 1;
    return c;
  }

  RecordingPainter Paint(const PaintContext& c) {
    RecordingPainter p;
    PaintCircuit(*model_, c, p, p);
    return p;
  }

  QuietHost host_;
  std::unique_ptr<CircuitModel> model_;
  SymbolStore symbols_;
  std::array<ColorRef, kPaletteEntriesUsed> palette_{};
  ColorScheme scheme_;
};

using Set = std::set<std::string>;

// For each mode, the drawn items and the hooks it calls. The drawn line record draws as line1,
// never as wire1. Print adds graphs, markers, sheet texts of layer 1, the readout and buttons but
// no grid or open-pin marks. Selection draws only selected items, and the drag overlay draws only
// while dragging.
TEST_F(CircuitPaintTest, WhatEachModeDrawsAndOmits) {
  const Set sheet = {"wire0",  "wire1",  "line1",     "junction0", "part0", "part1",   "scope0",
                     "scope1", "scope2", "analyzer0", "tester0",   "tnum0", "tester1", "tnum1"};
  auto with = [](Set s, std::initializer_list<const char*> more) {
    for (const char* x : more) s.insert(x);
    return s;
  };
  auto without = [](Set s, std::initializer_list<const char*> less) {
    for (const char* x : less) s.erase(x);
    return s;
  };
  // The first wire record is a conductor (wire0), the second a drawn line.
  const Set base = without(sheet, {"wire1"});
  const Set screen_hooks = {"pictures0",  "texts0",     "pictures1", "openpins",
                            "labels31/1", "labels43/0", "lamp",      "pictures2"};
  const Set print_hooks = {"pictures0",  "texts0", "pictures1", "labels31/0",
                           "labels43/0", "lamp",   "pictures2", "graphs",
                           "markers",    "texts1", "readout0",  "buttons"};
  struct Case {
    const char* name;
    PaintMode mode;
    bool dragging;
    Set items;
    Set hooks;
  } cases[] = {
      // The screen leaves the selected probe to the selection overlay.
      {"screen", PaintMode::kScreen, false, with(without(base, {"scope2"}), {"grid0"}),
       screen_hooks},
      {"print", PaintMode::kPrint, false, base, print_hooks},
      {"clipboard", PaintMode::kClipboard, false, with(base, {"grid0"}),
       with(print_hooks, {"openpins", "instruments"})},
      {"selection", PaintMode::kSelection, false, {"part0", "wire0", "scope2"}, {"labels31/4"}},
      {"button background", PaintMode::kButtonBack, false,
       with(without(base, {"scope2"}), {"grid0"}),
       with(without(screen_hooks, {}), {"graphs", "markers", "texts1", "buttons"})},
      {"drag overlay, no drag", PaintMode::kDragOverlay, false, {}, {}},
      {"drag overlay", PaintMode::kDragOverlay, true, {"part0", "wire0"}, {"labels31/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintContext context = Context(c.mode);
    context.dragging = c.dragging;
    const RecordingPainter p = Paint(context);
    EXPECT_EQ(p.Items(), c.items);
    EXPECT_EQ(p.hooks, c.hooks);
  }
}

// Under the delete tool the drag overlay stays empty even while dragging.
TEST_F(CircuitPaintTest, DeleteToolDragShowsNothingInTheOverlay) {
  PaintContext c = Context(PaintMode::kDragOverlay);
  c.dragging = true;
  c.tool = kToolDelete;
  EXPECT_TRUE(Paint(c).Items().empty());
}

// The screen paints selected items in the background colour; the other items keep their palette
// colours.
TEST_F(CircuitPaintTest, ColoursBySelectionToolAndMode) {
  {
    SCOPED_TRACE("screen: selected items in the background colour");
    PaintContext c = Context(PaintMode::kScreen);
    c.background = RgbColor(250, 240, 230);
    const RecordingPainter p = Paint(c);
    EXPECT_EQ(p.drawn.find("wire0")->second.color, c.background);
    EXPECT_EQ(p.drawn.find("part0")->second.color, c.background);
    EXPECT_EQ(p.drawn.find("part1")->second.color, RgbColor(1, 2, 3));
    EXPECT_EQ(p.drawn.find("junction0")->second.color, RgbColor(4, 5, 6));
    EXPECT_EQ(p.drawn.find("grid0")->second.color, RgbColor(200, 200, 200));
    const PenSpec line = p.drawn.find("line1")->second;
    EXPECT_EQ(line.color, 0x112233u);
    EXPECT_EQ(line.width, 3);
    EXPECT_TRUE(line.geometric);
    // Scope probe i takes probe colour (i & 1) x 8 + (i >> 1).
    EXPECT_EQ(p.drawn.find("scope0")->second.color, RgbColor(100, 0, 0));
    EXPECT_EQ(p.drawn.find("scope1")->second.color, RgbColor(108, 0, 0));
  }
  struct ToolCase {
    int tool;
    bool dragging;
    ColorRef color;
  } tools[] = {{kToolDelete, false, kColorRed},
               {kToolEdit, false, kColorOrange},
               {kToolEdit, true, RgbColor(1, 2, 3)}};
  for (const ToolCase& t : tools) {
    SCOPED_TRACE(t.tool);
    PaintContext c = Context(PaintMode::kSelection);
    c.tool = t.tool;
    c.dragging = t.dragging;
    const RecordingPainter p = Paint(c);
    EXPECT_EQ(p.drawn.find("part0")->second.color, t.color);
    // No labels are drawn under the delete tool.
    EXPECT_EQ(p.hooks.count("labels31/3"), 0u);
  }
  {
    SCOPED_TRACE("drag overlay: grey, copy code 2");
    PaintContext c = Context(PaintMode::kDragOverlay);
    c.dragging = true;
    // drag_copy paints grey and makes the label highlight 2 instead of 1.
    c.drag_copy = true;
    const RecordingPainter p = Paint(c);
    EXPECT_EQ(p.drawn.find("part0")->second.color, kColorGrey);
    EXPECT_EQ(p.drawn.find("wire0")->second.color, kColorGrey);
    EXPECT_TRUE(p.hooks.count("labels31/2"));
  }
}

// With bitmap_grey every pen has equal red, green and blue, drawn lines included.
TEST_F(CircuitPaintTest, GreyClipboardPictureHasOnlyGreyPens) {
  PaintContext c = Context(PaintMode::kClipboard);
  c.bitmap_grey = true;
  const RecordingPainter p = Paint(c);
  ASSERT_FALSE(p.drawn.empty());
  for (const auto& [item, pen] : p.drawn) {
    SCOPED_TRACE(item);
    const ColorRef g = pen.color & 0xFF;
    EXPECT_EQ(pen.color, RgbColor(g, g, g));
  }
  EXPECT_EQ(p.drawn.find("line1")->second.color, ToGrey(0x112233));
  // Without the option the colours stay.
  c.bitmap_grey = false;
  EXPECT_EQ(Paint(c).drawn.find("scope1")->second.color, RgbColor(108, 0, 0));
}

// print_grey greys only drawn-line colours; part colours stay.
TEST_F(CircuitPaintTest, PrintingInBlackAndWhiteGreysDrawnLinesOnly) {
  PaintContext c = Context(PaintMode::kPrint);
  c.print_grey = true;
  const RecordingPainter p = Paint(c);
  EXPECT_EQ(p.drawn.find("line1")->second.color, ToGrey(0x112233));
  EXPECT_EQ(p.drawn.find("part1")->second.color, RgbColor(1, 2, 3));
}

// An unused probe (kNetProbeUnused) and the probe being dragged (table 0, slot 0) are not drawn;
// the others are.
TEST_F(CircuitPaintTest, ParkedAndDraggedProbesDrawNothing) {
  model_->ScopeProbes[1].net = kNetProbeUnused;
  PaintContext c = Context(PaintMode::kPrint);
  c.dragged_probe_table = 0;
  c.dragged_probe_slot = 0;
  const Set items = Paint(c).Items();
  EXPECT_FALSE(items.count("scope0"));
  EXPECT_FALSE(items.count("scope1"));
  EXPECT_TRUE(items.count("scope2"));
}

// At zoom 20 each of the two tester numbers is drawn at height 24.
TEST_F(CircuitPaintTest, TesterNumberScalesWithTheZoom) {
  PaintContext c = Context(PaintMode::kPrint);
  c.zoom = 20;
  const RecordingPainter p = Paint(c);
  EXPECT_EQ(p.texts, (std::vector<std::string>{"1@24", "1@24"}));
}

// Per-channel weights give red 76, green 149 and blue 29; white gives 254 and grey 100 gives 99,
// so neutral colours come out slightly darker.
TEST(GreyRuleTest, GreyOfColours) {
  struct Case {
    ColorRef in;
    int grey;
  } cases[] = {{RgbColor(255, 0, 0), 76},  {RgbColor(0, 0, 255), 29},
               {RgbColor(0, 255, 0), 149}, {RgbColor(255, 255, 255), 254},
               {RgbColor(0, 0, 0), 0},     {RgbColor(100, 100, 100), 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grey);
    EXPECT_EQ(ToGrey(c.in), RgbColor(c.grey, c.grey, c.grey));
  }
}

// Entries beyond the given palette read as black, while the first probe colour still comes from
// entry 0.
TEST(GreyRuleTest, ShortPaletteReadsAsBlack) {
  const ColorRef palette[3] = {RgbColor(9, 9, 9), 1, 2};
  const ColorScheme s = BuildColorScheme(palette);
  EXPECT_EQ(s.probe[0], RgbColor(9, 9, 9));
  EXPECT_EQ(s.readout_text, kColorBlack);
  EXPECT_EQ(s.grid, kColorBlack);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST(TesterPlacementTest, WindowBesideItsProbe) {
  const ProbeSlot slot{300, 200, 4, {}};
  IntRect r;
  // Shown: ((300 - 100 + 21) x 15 + 5) / 10 = 332, ((200 - 50 + 9) x 15 + 5) / 10 = 239.
  ASSERT_TRUE(TesterWindowRect(slot, {100, 50}, 15, 60, 20, true, r));
  EXPECT_EQ(r, (IntRect{332, 239, 332 + 90, 239 + 30}));
  ASSERT_TRUE(TesterWindowRect(slot, {100, 50}, 15, 60, 20, false, r));
  EXPECT_EQ(r, (IntRect{300, -100, 360, -80}));
  r = {1, 2, 3, 4};
  // An empty slot has no window: the call returns false and leaves r as it was.
  EXPECT_FALSE(TesterWindowRect(ProbeSlot{}, {0, 0}, 10, 60, 20, true, r));
  EXPECT_EQ(r, (IntRect{1, 2, 3, 4}));
  EXPECT_EQ(TesterNumberRect(slot), (IntRect{315, 206, 321, 214}));
}

}  // namespace
}  // namespace zb
