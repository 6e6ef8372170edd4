// A supply, a resistor and an LED read from a circuit file into the
// schematic window: the tick runs the continuous analysis and the LED shows
// lit on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "model/circuit_file_fixture.h"
#include "model/circuit_file_reader.h"
#include "model/part_param_defaults.h"
#include "platform/message_box_recorder.h"
#include "schematic/led_lamps.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_reader_host.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

QColor Q(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int CountColour(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  }
  return n;
}

// The guide circuit's layout with the second resistor replaced by a red
// LED: 5 V through 330 ohm and the LED to ground, about 9 mA. The file keeps
// the nets as the editor traced them: 1 the supply's plus, 2 the anode.
// With `cut_cathode`, the LED's cathode wire is missing while every net
// stays as stored: the file an earlier version saved after the wire was cut.
test::CircuitFileBuilder SupplyResistorLed(const PartGeometry& geometry, bool cut_cathode = false) {
  test::CircuitFileBuilder file("4.032", 200);
  auto part = [](int kind, int x, int y, const char* value, std::vector<int> nets) {
    test::CircuitFileBuilder::Part p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.value = value;
    p.nets = std::move(nets);
    return p;
  };
  file.PartSection(part(kKindDcSupply, 100, 200, "5", {1, 0}));
  file.PartSection(part(kKindResistor, 180, 140, "330", {1, 2}));
  auto led = part(kKindLed, 260, 140, "R", {2, 0});
  const DiodeParamRecord model = NewDiodeParams(kKindLed);
  led.block =
      test::ParamImage(model.word, std::vector<double>(model.values.begin(), model.values.end()));
  file.PartSection(led);
  file.PartSection(part(kKindGround, 200, 220, "", {0}));

  PartRecord placed;
  placed.kind = kKindLed;
  placed.x = 260;
  placed.y = 140;
  placed.nets.fill(kNetNoTerminal);
  placed.nets[0] = placed.nets[1] = kNetNotTraced;
  TerminalList pins;
  geometry.PartTerminals(placed, pins, false);
  const SheetPoint anode = pins.points[0], cathode = pins.points[1];
  std::vector<std::array<int, 6>> wires = {
      {80, 140, 80, 200, 1, 0},           {80, 140, 160, 140, 1, 0},
      {200, 140, anode.x, anode.y, 2, 0}, {cathode.x, cathode.y, 320, 140, 0, 0},
      {320, 140, 320, 200, 0, 0},         {120, 200, 200, 200, 0, 0},
      {200, 200, 320, 200, 0, 0},         {200, 200, 200, 220, 0, 0}};
  if (cut_cathode) wires.erase(wires.begin() + 3);
  file.Wires(wires);
  file.Junctions({{200, 200}});
  return file;
}

TEST(LedCircuitTest, TickLightsTheLedOnTheScreen) {
  StartupStatus = 0;
  platform::MessageBoxRecorder boxes;
  TCircuitWin win;
  win.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
  ASSERT_TRUE(win.LoadSymbols(false));
  win.SetPalette(test::ShellPalette("GryColor.REF"));
  win.Model().PinAttributes.ReadFile(ZB_SOURCE_DATA_DIR);
  win.resize(420, 320);
  win.show();

  CircuitWinReaderHost host(win);
  CoursewareHost courseware;
  StoredInstrumentRecords records;
  CircuitFileState state;
  CircuitFileReader reader(win.Model(), records, state, host, courseware);
  const fs::path file = SupplyResistorLed(*win.Geometry()).WriteTo("led.zvm");
  ASSERT_EQ(reader.Read(file, false), CircuitReadResult::kRead);
  fs::remove_all(file.parent_path());
  ASSERT_EQ(win.Model().PartCount, 4);
  win.BuildNetlist(0);
  ASSERT_EQ(win.Model().NetlistReady, 1);
  EXPECT_EQ(win.CirAnalysis().TimeStep, 0.2);  // from the file's interval

  const QColor lit = Q(DefaultLedLampColors().lit[static_cast<int>(LedColor::kRed)]);
  QApplication::processEvents();
  const QImage before = win.viewport()->grab().toImage();
  EXPECT_EQ(CountColour(before, lit), 0);
  const fs::path dir = fs::path(ZB_BUILD_DIR) / "schematic_renders";
  fs::create_directories(dir);
  before.save(QString::fromStdString((dir / "led_dark.png").string()));

  // 200 ms: the fourth tick steps the analysis, which finds the operating
  // point and takes its first step.
  for (int tick = 0; tick < 4; ++tick) win.Tick().OnTimer(kInstrumentTimerId);
  EXPECT_EQ(win.Model().AnalysisInterval, 200);  // an LED keeps it running
  EXPECT_EQ(win.CirAnalysis().HasResult, 1);
  EXPECT_EQ(win.Model().Parts[2].variant, 1);  // lit
  EXPECT_TRUE(boxes.boxes().empty());

  QApplication::processEvents();
  const QImage after = win.viewport()->grab().toImage();
  after.save(QString::fromStdString((dir / "led_lit.png").string()));
  EXPECT_GT(CountColour(after, lit), 20);
}

// A circuit file's nets are kept as stored, unless it holds items on ground
// that the drawing no longer grounds (an earlier version kept a cut wire's
// far side there): those are traced anew, and the LED stays dark.
TEST(LedCircuitTest, AFileKeepsItsNetsUnlessItsGroundIsStale) {
  StartupStatus = 0;
  platform::MessageBoxRecorder boxes;
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "the cathode wire cut" : "as drawn");
    TCircuitWin win;
    win.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win.LoadSymbols(false));
    win.Model().PinAttributes.ReadFile(ZB_SOURCE_DATA_DIR);
    const fs::path file = SupplyResistorLed(*win.Geometry(), cut).WriteTo("led.zvm");
    ASSERT_EQ(test::ReadCircuitInto(win, file), CircuitReadResult::kRead);
    fs::remove_all(file.parent_path());
    const CircuitModel& m = win.Model();
    ASSERT_EQ(m.PartCount, 4);
    const std::vector<std::array<int, 2>> stored = {{1, 0}, {1, 2}, {2, 0}, {0, kNetNoTerminal}};
    for (int p = 0; p < m.PartCount; ++p) {
      const bool cathode = p == 2;
      if (cut && cathode) {
        EXPECT_GT(m.Parts[p].nets[1], 2) << "the cut cathode is on a net of its own";
        continue;
      }
      EXPECT_EQ(m.Parts[p].nets[0], stored[p][0]) << p;
      EXPECT_EQ(m.Parts[p].nets[1], stored[p][1]) << p;
    }
    // The wires keep their stored nets: the cut one's far side still
    // reaches ground at its corner.
    const std::vector<int> wire_nets = {1, 1, 2, 0, 0, 0, 0, 0};
    ASSERT_EQ(m.WireCount, cut ? 7 : 8);
    for (int w = 0; w < m.WireCount; ++w) EXPECT_EQ(m.Wires[w].net, wire_nets[w]) << w;
    win.BuildNetlist(0);
    ASSERT_EQ(win.Model().NetlistReady, 1);
    for (int tick = 0; tick < 4; ++tick) win.Tick().OnTimer(kInstrumentTimerId);
    EXPECT_EQ(win.Model().Parts[2].variant, cut ? 0 : 1);  // lit only when whole
  }
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace zb
