// The guide circuit with its part labels, a lit and an unlit LED and two
// probe markers, rendered through the schematic window's painting (PNG files
// under the build folder) and checked at key pixels; and the label painter's
// colours and alignment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "model/record_text.h"
#include "platform/message_box_recorder.h"
#include "schematic/led_lamps.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_markers.h"
#include "schematic/ui/indicate_window.h"
#include "schematic/ui/part_label_painter.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

using test::Part;
using test::ShellPalette;

// The guide circuit with two LEDs beside it, a lit green one and a dark red
// one, whose terminals are open.
void BuildCircuit(CircuitModel& m) {
  test::AddGuideCircuit(m);
  SetRecordText(m.Parts[2].label_text, "\n0RL");  // shown as RL
  m.Parts[m.PartCount++] = Part(m, kKindLed, 420, 140, "G");
  m.Parts[m.PartCount - 1].variant = 1;  // lit
  m.Parts[m.PartCount++] = Part(m, kKindLed, 420, 240, "R");
}

struct FakeInstrument : ProbeMarkerInstrument {
  FakeInstrument(Kind k, int o_word, int d_word) : kind(k), o(o_word), d(d_word) {}
  Kind MarkerInstrumentKind() const override { return kind; }
  void MarkerWords(int, std::int32_t& o_out, std::int32_t& d_out) const override {
    o_out = o;
    d_out = d;
  }
  Kind kind;
  int o;
  int d;
};

QColor Q(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class LabelsLampsRenderTest : public testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
    win_.SetPalette(ShellPalette("DspColor.REF"));
    BuildCircuit(win_.Model());
    // An oscilloscope probe on the bottom wire, its current flowing right;
    // a tester probe on the right-hand wire, flowing up.
    win_.Model().ScopeProbes[0] = ProbeSlot{120, 200, 1, {}};
    win_.Model().TesterProbes[0] = ProbeSlot{320, 170, 1, {}};
    win_.Markers()[0].UpdateFromProbe(&scope_);
    win_.Markers()[16].UpdateFromProbe(&tester_);
  }
  static void Save(const QImage& image, const char* name) {
    const fs::path dir = fs::path(ZB_BUILD_DIR) / "schematic_renders";
    fs::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string())));
  }
  // Pixels of `image` (drawn from sheet point (1, 1) on) in a sheet box.
  static int Ink(const QImage& image, int zoom, IntRect box, QColor background) {
    const int o = ZoomCoord(1, zoom);
    int n = 0;
    for (int y = ZoomCoord(box.top, zoom) - o; y < ZoomCoord(box.bottom, zoom) - o; ++y) {
      for (int x = ZoomCoord(box.left, zoom) - o; x < ZoomCoord(box.right, zoom) - o; ++x) {
        n += image.pixelColor(x, y) != background;
      }
    }
    return n;
  }
  static QColor At(const QImage& image, int zoom, int sx, int sy) {
    const int o = ZoomCoord(1, zoom);
    return image.pixelColor(ZoomCoord(sx, zoom) - o, ZoomCoord(sy, zoom) - o);
  }

  TCircuitWin win_;
  FakeInstrument scope_{ProbeMarkerInstrument::Kind::kScope, 1, 1};
  FakeInstrument tester_{ProbeMarkerInstrument::Kind::kTester, 0, 2};
};

TEST_F(LabelsLampsRenderTest, PrintedPageShowsLabelsLampsAndMarkers) {
  for (const int zoom : {10, 20}) {
    SCOPED_TRACE(zoom);
    const QImage image = win_.RenderSheet({0, 0, 480, 300}, zoom, PaintMode::kPrint, false);
    Save(image, zoom == 10 ? "labels_lamps_print_zoom10.png" : "labels_lamps_print_zoom20.png");
    const QColor white(Qt::white);
    // Lamps: the lit green one and the dark red one, inside their triangles
    // (-6, -6), (-6, 6), (6, 0) around the parts.
    EXPECT_EQ(At(image, zoom, 417, 140), Q(DefaultLedLampColors().lit[2]));
    EXPECT_EQ(At(image, zoom, 417, 240), Q(DefaultLedLampColors().dark[0]));
    // Labels: one line centred above each resistor and LED, "V1 5V" above
    // the supply; nothing beside the ground.
    EXPECT_GT(Ink(image, zoom, {165, 124, 197, 134}, white), 5 * zoom);  // R1 1k
    EXPECT_GT(Ink(image, zoom, {245, 124, 277, 134}, white), 5 * zoom);  // RL 2k
    EXPECT_GT(Ink(image, zoom, {85, 181, 117, 191}, white), 5 * zoom);   // V1 5V
    EXPECT_GT(Ink(image, zoom, {405, 125, 437, 134}, white), 5 * zoom);  // D1 G
    EXPECT_EQ(Ink(image, zoom, {210, 205, 240, 235}, white), 0);
    // Markers: the scope arrow's shaft at y + 2 of its origin (121, 194),
    // the tester's upright arrow at x + 2 of (314, 171).
    EXPECT_EQ(At(image, zoom, 124, 196), QColor(Qt::black));
    EXPECT_EQ(At(image, zoom, 316, 175), QColor(Qt::black));
  }
  // The screen paint leaves the markers to their windows, and marks the
  // open terminals: the LEDs' ends get circles of radius 4 in the mark
  // colour; the junction where three wire ends meet gets none.
  const QImage screen = win_.RenderSheet({0, 0, 480, 300}, 10, PaintMode::kScreen, false);
  Save(screen, "labels_lamps_screen.png");
  EXPECT_NE(At(screen, 10, 124, 196), QColor(Qt::black));
  auto red_in = [&](IntRect box) {
    int n = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) n += At(screen, 10, x, y) == Q(kColorRed);
    }
    return n;
  };
  for (const IntPoint end : {IntPoint{400, 140}, IntPoint{440, 140}, IntPoint{400, 240}}) {
    SCOPED_TRACE(testing::Message() << end.x << ", " << end.y);
    EXPECT_GT(red_in({end.x - 5, end.y - 5, end.x + 5, end.y + 5}), 10);
  }
  EXPECT_EQ(red_in({190, 190, 210, 210}), 0);
  EXPECT_EQ(red_in({170, 130, 190, 150}), 0);
}

TEST_F(LabelsLampsRenderTest, JisSymbolsPutTheLedLabelBelowThePart) {
  // With the JIS set the LED label of an unturned part goes below the part
  // (baseline y + 16) instead of above it (y - 6); a failed switch keeps
  // the layout of the set still loaded.
  const QColor white(Qt::white);
  const IntRect above{405, 125, 416, 133};  // left of the light arrows
  const IntRect below{405, 148, 437, 156};
  ASSERT_TRUE(win_.LoadSymbols(true));
  QImage image = win_.RenderSheet({0, 0, 480, 300}, 10, PaintMode::kPrint, false);
  Save(image, "labels_lamps_jis.png");
  EXPECT_EQ(Ink(image, 10, above, white), 0);
  EXPECT_GT(Ink(image, 10, below, white), 50);

  platform::MessageBoxRecorder boxes;
  win_.SetSymbolFolder(fs::path(ZB_BUILD_DIR) / "no_symbols_here");
  EXPECT_FALSE(win_.LoadSymbols(false));
  image = win_.RenderSheet({0, 0, 480, 300}, 10, PaintMode::kPrint, false);
  EXPECT_GT(Ink(image, 10, below, white), 50);
}

TEST_F(LabelsLampsRenderTest, WindowShowsMarkersAsChildWindows) {
  win_.resize(520, 360);
  win_.show();
  QApplication::processEvents();
  const QImage shot = win_.viewport()->grab().toImage();
  Save(shot, "labels_lamps_window.png");
  EXPECT_TRUE(win_.Markers()[0].isVisible());
  EXPECT_EQ(win_.Markers()[0].geometry(), QRect(121, 194, 8, 5));
  EXPECT_EQ(shot.pixelColor(124, 196), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(417, 140), Q(DefaultLedLampColors().lit[2]));

  // The background colour reaches the markers; scrolling moves them.
  win_.SetBackColor(RgbColor(255, 255, 200));
  EXPECT_EQ(win_.Markers()[0].palette().color(QPalette::Window), QColor(255, 255, 200));
  win_.SetSheetSize(2000, 2000);
  win_.ScrollToSheet({50, 40});
  QApplication::processEvents();
  EXPECT_EQ(win_.Markers()[0].geometry(), QRect(71, 154, 8, 5));
  // A parked probe hides its marker at the next step.
  win_.Model().ScopeProbes[0].net = kNetProbeUnused;
  win_.Markers()[0].UpdateFromProbe(&scope_);
  EXPECT_FALSE(win_.Markers()[0].isVisible());
}

TEST(PartLabelPainterTest, ColoursByFlagAndType) {
  const PartLabelColors colors{0x112233, 0x445566};
  struct Case {
    bool flag;
    int type;
    ColorRef color;
  };
  const Case cases[] = {
      {false, 3, 0x112233}, {true, 0, 0x445566}, {true, 1, 0x112233},
      {true, 2, 0x808080},  {true, 3, 0x0000FF}, {true, 4, kColorOrange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.type);
    EXPECT_EQ(PartLabelColor(c.flag, c.type, colors), c.color);
  }
}

struct TextRecorder : CircuitPainter {
  struct Text {
    int x;
    int y;
    std::string text;
    int height;
    ColorRef color;
  };
  void SetPen(const PenSpec& pen) override { color = pen.color; }
  void Polyline(std::span<const IntPoint>) override {}
  void Pixel(int, int) override {}
  void Commands(std::span<const DrawCommand>) override {}
  void Text(int x, int y, std::string_view text, int height) override {
    texts.push_back({x, y, std::string(text), height, color});
  }
  ColorRef color = 0;
  std::vector<struct Text> texts;
};

TEST(PartLabelPainterTest, AlignmentFromTheFontWidths) {
  const std::vector<PlacedLabel> labels = {{"R1 10k", {100, 50}, LabelAlign::kLeft},
                                           {"R1 10k", {100, 60}, LabelAlign::kCentre},
                                           {"R1 10k", {100, 70}, LabelAlign::kRight}};
  TextRecorder p;
  PaintPlacedLabels(p, labels, 15, 0x0A0B0C);
  const int height = (12 * 15 + 5) / 10;
  const int width = LabelTextWidth("R1 10k", height);
  ASSERT_GT(width, 10);
  ASSERT_EQ(p.texts.size(), 3u);
  EXPECT_EQ(p.texts[0].x, 100);
  EXPECT_EQ(p.texts[1].x, 100 - width / 2);
  EXPECT_EQ(p.texts[2].x, 100 - width);
  for (const auto& t : p.texts) {
    EXPECT_EQ(t.height, height);
    EXPECT_EQ(t.color, 0x0A0B0Cu);
  }
}

TEST(PartLabelPainterTest, CircuitOrSelectionAndGreyPicture) {
  platform::MessageBoxRecorder boxes;
  struct QuietHost : ModelHost {
    const void* OwnerWindow() const override { return nullptr; }
  } host;
  auto model = std::make_unique<CircuitModel>(host);
  model->Parts[0] = Part(*model, kKindResistor, 100, 100, "1k");
  model->Parts[1] = Part(*model, kKindCapacitor, 200, 100, "1u");
  model->PartCount = 2;
  model->PartCopy[0] = model->Parts[1];
  model->SelectedPartCount = 1;
  PaintContext ctx;
  TextRecorder p;
  DrawPartLabels(p, ctx, *model, -1, true, false, 0, {0x010203, 0});
  ASSERT_EQ(p.texts.size(), 2u);
  EXPECT_EQ(p.texts[0].text, "R1 1k");
  EXPECT_EQ(p.texts[1].text, "C1 1u");
  EXPECT_EQ(p.texts[0].y, 93);
  p.texts.clear();
  DrawPartLabels(p, ctx, *model, 1, true, true, 3, {});
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts[0].color, 0x0000FFu);
  p.texts.clear();
  DrawPartLabels(p, ctx, *model, -1, false, true, 2, {});
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts[0].text, "C1 1u");
  // The clipboard picture with its grey option writes them grey.
  p.texts.clear();
  ctx.mode = PaintMode::kClipboard;
  ctx.bitmap_grey = true;
  DrawPartLabels(p, ctx, *model, 0, true, false, 0, {0x0000FF, 0});
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts[0].color, 0x4C4C4Cu);
}

}  // namespace
}  // namespace zb
