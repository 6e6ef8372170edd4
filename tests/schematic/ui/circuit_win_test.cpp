// The schematic window: the guide circuit rendered at zoom 10 and 20 and as
// the grey clipboard picture (PNG files under the build folder, checked at
// key pixels), the zoom and status text, colours from the program palette,
// and the instrument timer stepping a window.
#include "schematic/ui/circuit_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstring>
#include <filesystem>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "model/circuit_file_reader.h"
#include "model/stored_records.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/circuit_win_reader_host.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

using test::AddGuideCircuit;
using test::ShellPalette;

QColor Q(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class CircuitWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    PartsLibraryFolders parts;
    parts.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    parts.shipped = ZB_SOURCE_DATA_DIR;
    parts.user = fs::path(ZB_BUILD_DIR) / "circuit_win_user";
    win_.SetPartsLibraryFolders(parts);
    ASSERT_TRUE(win_.LoadSymbols(false));
    palette_ = ShellPalette("GryColor.REF");
    win_.SetPalette(palette_);
    AddGuideCircuit(win_.Model());
  }
  void Save(const QImage& image, const char* name) {
    const fs::path dir = fs::path(ZB_BUILD_DIR) / "schematic_renders";
    fs::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string())));
  }
  static int Ink(const QImage& image, QColor background) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) != background;
    }
    return n;
  }

  TCircuitWin win_;
  ProgramPalette palette_{};
};

TEST_F(CircuitWinTest, GuideCircuitAtZoomTenAndTwenty) {
  struct Case {
    int zoom;
    const char* file;
  } cases[] = {{10, "guide_zoom10.png"}, {20, "guide_zoom20.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    const QImage image = win_.RenderSheet({0, 0, 400, 300}, c.zoom, PaintMode::kScreen, false);
    Save(image, c.file);
    // The picture starts one sheet unit in: device origin (zoom + 5) / 10.
    const int o = (c.zoom + 5) / 10;
    auto at = [&](int sx, int sy) {
      return image.pixelColor((sx * c.zoom + 5) / 10 - o, (sy * c.zoom + 5) / 10 - o);
    };
    EXPECT_EQ(image.width(), (399 * c.zoom + 5) / 10 - o);
    // Wires in the wire colour, the junction dot, the grid, the background.
    EXPECT_EQ(at(120, 140), Q(palette_[kPaletteWire]));
    EXPECT_EQ(at(320, 170), Q(palette_[kPaletteWire]));
    EXPECT_EQ(at(200, 200), Q(palette_[kPaletteJunction]));
    EXPECT_EQ(at(30, 30), Q(palette_[kPaletteGrid]));
    EXPECT_EQ(at(35, 35), Qt::white);
    // The resistor bodies put part ink between their terminals.
    const int part_ink =
        Ink(image.copy((170 * c.zoom) / 10 - o, (130 * c.zoom) / 10 - o, 2 * c.zoom, 2 * c.zoom),
            Qt::white);
    EXPECT_GT(part_ink, 4 * c.zoom);
  }
}

TEST_F(CircuitWinTest, CoarseGridMarkIsAFivePixelCross) {
  const QColor grid = Q(palette_[kPaletteGrid]);
  for (int zoom : {10, 20}) {
    SCOPED_TRACE(zoom);
    // The coarse grid of 60 units puts a cross on device pixel 60 * zoom / 10,
    // clear of the guide circuit; the picture starts one sheet unit in.
    const QImage image = win_.RenderSheet({0, 0, 100, 100}, zoom, PaintMode::kScreen, false);
    Save(image, zoom == 10 ? "grid_cross_zoom10.png" : "grid_cross_zoom20.png");
    const int c = 60 * zoom / 10 - (zoom + 5) / 10;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        SCOPED_TRACE(::testing::Message() << dx << "," << dy);
        const bool on_cross = (dx == 0 && std::abs(dy) <= 1) || (dy == 0 && std::abs(dx) <= 1);
        EXPECT_EQ(image.pixelColor(c + dx, c + dy), on_cross ? grid : QColor(Qt::white));
      }
    }
  }
}

TEST_F(CircuitWinTest, ClipboardPictureIsGreyThroughout) {
  win_.SetBitmapGrey(true);
  win_.SetPrintGrey(true);
  win_.SetBackColor(RgbColor(255, 255, 200));
  win_.Model().TesterProbes[0] = ProbeSlot{300, 100, 1, {}};
  win_.Model().ScopeProbes[0] = ProbeSlot{60, 100, 1, {}};
  const QImage image = win_.RenderSheet({0, 0, 400, 300}, 10, PaintMode::kClipboard, true);
  Save(image, "guide_clipboard_grey.png");
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      coloured += p.red() != p.green() || p.green() != p.blue();
    }
  }
  EXPECT_EQ(coloured, 0);
  // Background: the grey of the background colour; the wires still show.
  const int g = static_cast<int>(ToGrey(RgbColor(255, 255, 200)) & 0xFF);
  EXPECT_EQ(image.pixelColor(34, 34), QColor(g, g, g));
  EXPECT_EQ(image.pixelColor(119, 139), Q(ToGrey(palette_[kPaletteWire])));
  EXPECT_GT(Ink(image.copy(290, 90, 30, 30), QColor(g, g, g)), 10);  // the tester probe
  // Without the option the scope probe keeps its colour.
  win_.SetBitmapGrey(false);
  const QImage coloured_image =
      win_.RenderSheet({0, 0, 400, 300}, 10, PaintMode::kClipboard, false);
  Save(coloured_image, "guide_clipboard_colour.png");
  bool found_colour = false;
  for (int y = 85; y < 115 && !found_colour; ++y) {
    for (int x = 45; x < 75; ++x) {
      const QColor p = coloured_image.pixelColor(x, y);
      found_colour = found_colour || p.red() != p.green() || p.green() != p.blue();
    }
  }
  EXPECT_TRUE(found_colour);
}

TEST_F(CircuitWinTest, CopyAsBitmapPutsThePictureOnTheClipboard) {
  QApplication::clipboard()->clear();
  win_.CopyAsBitmap({70, 130, 330, 230});
  const QImage image = QApplication::clipboard()->image();
  if (!image.isNull()) {  // the offscreen platform may keep no clipboard
    EXPECT_EQ(image.width(), 258);
    EXPECT_EQ(image.height(), 98);
  }
  EXPECT_EQ(win_.ZoomValue(), 10);
  // Too large a rectangle does nothing, and the zoom stays.
  win_.SetZoom(14);
  QApplication::clipboard()->clear();
  win_.CopyAsBitmap({0, 0, 4000, 4000});
  EXPECT_TRUE(QApplication::clipboard()->image().isNull());
  EXPECT_EQ(win_.ZoomValue(), 14);
}

TEST_F(CircuitWinTest, ScreenPaintShowsTheCircuit) {
  win_.resize(500, 400);
  win_.show();
  QApplication::processEvents();
  const QImage shot = win_.viewport()->grab().toImage();
  Save(shot, "guide_window.png");
  EXPECT_GT(Ink(shot, Qt::white), 500);
  StartupStatus = -1;
  win_.viewport()->repaint();
  EXPECT_EQ(StartupStatus, -2);
  StartupStatus = 0;
}

TEST_F(CircuitWinTest, ZoomStatusAndStoredZoom) {
  win_.resize(500, 400);
  win_.SetNodeCount(3);
  win_.MousePoint = {1000, 1000};
  win_.SetZoomDirection(1);
  win_.Zoom(-1);
  EXPECT_EQ(win_.ZoomValue(), 12);
  EXPECT_EQ(win_.StatusText(),
            "[ 表示倍率 = 120% / 標準表示倍率 = 100% ] 現在のノード数は ..... 3 です。 "
            "あと残りノード数は ... 147 です。");
  win_.RestoreZoom(55);
  EXPECT_EQ(win_.ZoomValue(), 30);
  win_.RestoreZoom(0);
  EXPECT_EQ(win_.ZoomValue(), 4);
  EXPECT_EQ(win_.SetZoom(9), 4);
  EXPECT_EQ(win_.ZoomValue(), 9);
}

TEST_F(CircuitWinTest, StoredViewIsKeptWithinTheZoomLimits) {
  win_.resize(500, 400);
  win_.RestoreView(99, {200, 100});
  EXPECT_EQ(win_.ZoomValue(), 30);
  EXPECT_EQ(win_.GetScrollOrigin(true), (IntPoint{600, 300}));
  EXPECT_EQ(win_.GetScrollOrigin(false), (IntPoint{200, 100}));
  win_.RestoreView(-5, {0, 0});
  EXPECT_EQ(win_.ZoomValue(), 4);
}

TEST_F(CircuitWinTest, NetlistBuildShowsTheNodeCount) {
  platform::MessageBoxRecorder boxes;
  win_.BuildNetlist(0);
  const std::string nodes = std::to_string(win_.Model().NodeCount);
  EXPECT_NE(win_.StatusText().find("現在のノード数は ..... " + nodes + " です。"),
            std::string::npos)
      << win_.StatusText();
}

TEST_F(CircuitWinTest, PaletteColoursAndSerial) {
  const std::int32_t serial = win_.ColorSerial();
  win_.SetPalette(palette_);
  EXPECT_EQ(win_.ColorSerial(), serial + 1);
  EXPECT_EQ(win_.Scheme().grid, palette_[kPaletteGrid]);
  // A palette-index pen colour gives the entry's colour, not the index.
  EXPECT_EQ(win_.BrushColor(kPaletteIndexFlag | 64, false), palette_[64]);
  EXPECT_EQ(win_.BrushColor(RgbColor(255, 0, 0), true), RgbColor(76, 76, 76));
  win_.SetBackColor(RgbColor(0, 0, 255));
  EXPECT_EQ(win_.GetBackColor(true), RgbColor(29, 29, 29));
}

TEST_F(CircuitWinTest, IntervalCommandsAreTheWindowsOwn) {
  EXPECT_TRUE(win_.EvCommand(kCmInterval1000));
  EXPECT_EQ(win_.Model().AnalysisInterval, 1000);
  EXPECT_EQ(win_.CommandChecked(kCmInterval1000), true);
  EXPECT_EQ(win_.CommandChecked(kCmIntervalStop), false);
  EXPECT_TRUE(win_.EvCommand(kCmIntervalStop));
  EXPECT_EQ(win_.Model().AutoAnalysis, 0);
  EXPECT_EQ(win_.CommandChecked(kCmIntervalStop), true);
  EXPECT_FALSE(win_.EvCommand(24999));
  EXPECT_FALSE(win_.CommandChecked(kCmOscilloscope).has_value());
}

TEST_F(CircuitWinTest, ZoomedDrawingHelpers) {
  win_.SetZoom(20);
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setPen(Qt::black);
    win_.SetDCOriginZoomed(p, 10, 10);  // sheet (10, 10) at the image's corner
    const SheetPoint line[] = {{20, 30}, {60, 30}};
    win_.ZoomPolyline(p, line);
    win_.DrawJunctionGlyph(p, 50, 60);
  }
  // (20, 30) -> pixel (40, 60) less the origin (20, 20); (60, 30) -> (100, 40).
  EXPECT_EQ(image.pixelColor(20, 40), Qt::black);
  EXPECT_EQ(image.pixelColor(100, 40), Qt::black);
  EXPECT_EQ(image.pixelColor(110, 40), Qt::white);
  EXPECT_EQ(image.pixelColor(20, 50), Qt::white);
  EXPECT_EQ(image.pixelColor(80, 100), Qt::black);  // the junction dot's centre
  win_.SetZoomedUpdateRect({10, 20, 30, 41});
  EXPECT_EQ(win_.ZoomedUpdateRect(), (IntRect{20, 40, 60, 82}));
  EXPECT_EQ(win_.GetDrawingExtent(), (IntRect{70, 110, 320, 250}));
}

class CountingWindow : public SteppedWindow {
 public:
  void Step() override { ++steps; }
  bool HasError() override { return false; }
  int steps = 0;
};

TEST_F(CircuitWinTest, InstrumentTimerStepsWindowsUntilPaused) {
  CountingWindow window;
  win_.AddSteppedWindow(&window);
  win_.SetupWindow();
  EXPECT_TRUE(win_.InstrumentTimerActive());
  // Set-up also reads the shipped pin codes: the op-amp's inputs are inputs.
  EXPECT_EQ(win_.Model().PinAttributes.Code(kKindOpAmp, 0), 0);
  EXPECT_EQ(win_.Model().PinAttributes.Code(kKindOpAmp, 2), 3);
  QEventLoop loop;
  QTimer::singleShot(300, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_GE(window.steps, 2);
  win_.PauseInstruments();
  win_.PauseInstruments();
  win_.ResumeInstruments();
  EXPECT_FALSE(win_.InstrumentTimerActive());
  win_.ResumeInstruments();
  EXPECT_TRUE(win_.InstrumentTimerActive());
  win_.KillInstrumentTimers();
  EXPECT_FALSE(win_.InstrumentTimerActive());
  win_.RemoveSteppedWindow(&window);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// A view record as the save stores it: the zoom relative to the saver's
// standard zoom in the x word's top byte, the zoom itself in the y word's.
ViewRecordBytes StoredView(std::uint32_t relative_byte, std::uint32_t whole_byte) {
  ViewRecordBytes view{};
  SetI32(view, record_offset::kViewScrollX, static_cast<std::int32_t>((relative_byte << 24) | 120));
  SetI32(view, record_offset::kViewScrollY, static_cast<std::int32_t>((whole_byte << 24) | 40));
  return view;
}

std::uint32_t RelativeByte(int zoom, int standard) {
  return static_cast<std::uint8_t>((zoom - standard) / 2 + 10);
}

TEST(CircuitWinReaderHostTest, StoredViewZoomOfOlderFilesIsClampedAndApplied) {
  StartupStatus = 0;
  TCircuitWin win;
  win.resize(400, 300);
  CircuitWinReaderHost host(win);
  // Files before 4.032 are read by the x word's top byte alone, relative to
  // the reader's standard zoom: 2 x (byte + standard / 2) - 20, the standard
  // zoom for 0; the y word's absolute zoom byte (here always 16) does not
  // decide it.
  constexpr double kOlderVersion = 4.03 - kFileVersionBias;
  struct Case {
    std::uint32_t zoom_byte;
    int standard;
    int zoom;
  } cases[] = {
      {0, 10, 10},    // an older record without it: the standard zoom
      {0, 20, 20},    // the same with another standard zoom
      {10, 10, 10},   // saved at the standard zoom
      {12, 10, 14},   // saved 4 tenths above it
      {12, 20, 24},   // opens 4 tenths above the reader's standard
      {20, 10, 30},   // the upper limit
      {7, 10, 4},     // the lower limit
      {25, 10, 30},   // above the limits: kept at 30
      {5, 10, 4},     // below them: kept at 4
      {0xFD, 10, 4},  // a negative byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom_byte << " at standard " << c.standard);
    win.StandardZoom = c.standard;
    const ViewRecordBytes view = StoredView(c.zoom_byte, 16);
    const StoredViewOrigin decoded = DecodeStoredView(view, c.standard, kOlderVersion);
    EXPECT_EQ(decoded.zoom, c.zoom);
    EXPECT_EQ(decoded.origin, (IntPoint{120, 40}));
    host.RestorePlacement(view, kOlderVersion, false);
    host.RestorePlacement(view, kOlderVersion, true);
    EXPECT_EQ(win.ZoomValue(), c.zoom);
    EXPECT_EQ(win.GetScrollOrigin(true),
              (IntPoint{(120 * c.zoom + 5) / 10, (40 * c.zoom + 5) / 10}));
  }
}

// Every zoom from 40 % to 300 % saved with any standard zoom comes back at
// that standard zoom (20 tenths below it stored a relative byte 0, odd
// differences a rounded one); under another standard zoom the view follows
// the relative byte.
TEST(CircuitWinReaderHostTest, StoredViewZoomOfPresentFilesComesBackWhole) {
  constexpr double kVersion = kWriterFileVersion - kFileVersionBias;
  for (int standard = 4; standard <= 30; ++standard) {
    for (int zoom = 4; zoom <= 30; ++zoom) {
      SCOPED_TRACE(testing::Message() << zoom << " at standard " << standard);
      const ViewRecordBytes view = StoredView(RelativeByte(zoom, standard), zoom);
      EXPECT_EQ(DecodeStoredView(view, standard, kVersion).zoom, zoom);
    }
  }
  struct Case {
    int zoom, saved_standard, standard, expected;
  } cases[] = {
      {14, 10, 20, 24},  // 4 tenths above the standard, under a larger one
      {16, 10, 10, 16},  // the same standard
      {4, 24, 10, 4},    // 20 tenths below: kept at the lower limit
      {8, 28, 20, 4},    // relative byte 0 under another standard: 20 below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " saved at " << c.saved_standard);
    const ViewRecordBytes view = StoredView(RelativeByte(c.zoom, c.saved_standard), c.zoom);
    EXPECT_EQ(DecodeStoredView(view, c.standard, kVersion).zoom, c.expected);
  }
}

TEST(CircuitWinReaderHostTest, BackgroundAndExtent) {
  StartupStatus = 0;
  TCircuitWin win;
  CircuitWinReaderHost host(win);
  BackgroundBrush brush;
  brush.colour = RgbColor(200, 220, 255);
  host.SetBackgroundBrush(brush);
  EXPECT_EQ(win.GetBackColor(false), kColorWhite);  // only when activated
  host.ActivateBackgroundBrush();
  EXPECT_EQ(win.GetBackColor(false), RgbColor(200, 220, 255));
  win.Model().Junctions[win.Model().JunctionCount++] = {500, 600};
  int right = 0, bottom = 0;
  host.GetDrawingExtent(right, bottom);
  EXPECT_EQ(right, 505);
  EXPECT_EQ(bottom, 605);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// The guide circuit as the program delivers it, read by the circuit-file
// reader into the window and drawn at the two zooms.
TEST(GuideCircuitFileTest, DeliveredGuideCircuitIsDrawn) {
  StartupStatus = 0;
  platform::MessageBoxRecorder boxes;
  TCircuitWin win;
  win.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
  ASSERT_TRUE(win.LoadSymbols(false));
  win.SetPalette(ShellPalette("GryColor.REF"));
  CircuitWinReaderHost host(win);
  CoursewareHost courseware;
  StoredInstrumentRecords records;
  CircuitFileState state;
  CircuitFileReader reader(win.Model(), records, state, host, courseware);
  const fs::path guide = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm";
  ASSERT_EQ(reader.Read(guide, false), CircuitReadResult::kRead);
  EXPECT_EQ(win.Model().PartCount, 4);
  EXPECT_EQ(win.Model().WireCount, 8);
  EXPECT_TRUE(boxes.boxes().empty());
  const QColor wire = Q(ShellPalette("GryColor.REF")[kPaletteWire]);
  for (int zoom : {10, 20}) {
    SCOPED_TRACE(zoom);
    const QImage image = win.RenderSheet({0, 0, 400, 300}, zoom, PaintMode::kScreen, false);
    const fs::path dir = fs::path(ZB_BUILD_DIR) / "schematic_renders";
    fs::create_directories(dir);
    image.save(QString::fromStdString(
        (dir / ("guide_file_zoom" + std::to_string(zoom) + ".png")).string()));
    const int o = (zoom + 5) / 10;
    auto at = [&](int sx, int sy) {
      return image.pixelColor((sx * zoom + 5) / 10 - o, (sy * zoom + 5) / 10 - o);
    };
    EXPECT_EQ(at(120, 140), wire);
    EXPECT_EQ(at(250, 200), wire);
  }
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

class StepCounter : public TBaseZolveryWindow {
 public:
  StepCounter(TCircuitWin& win, std::vector<int>& log, int id)
      : TBaseZolveryWindow(&win, &win, "counter"), log_(log), id_(id) {}
  void Step() override {
    TBaseZolveryWindow::Step();
    log_.push_back(id_);
  }

 private:
  std::vector<int>& log_;
  int id_;
};

TEST(SteppedWindowLifetimeTest, WindowsJoinAtConstructionAndLeaveAtDestruction) {
  StartupStatus = 0;
  TCircuitWin win;
  std::vector<int> log;
  auto first = std::make_unique<StepCounter>(win, log, 1);
  auto second = std::make_unique<StepCounter>(win, log, 2);
  // The continuous analysis is always in the tick, ahead of the windows.
  EXPECT_EQ(win.Tick().WindowCount(), 3u);
  win.Tick().OnTimer(kInstrumentTimerId);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  first.reset();
  win.Tick().OnTimer(kInstrumentTimerId);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(win.Tick().WindowCount(), 2u);
  EXPECT_EQ(win.PaletteColor(-1), kColorBlack);
  // Windows left to the schematic window go with it.
  auto* owned_win = new TCircuitWin;
  auto* child = new StepCounter(*owned_win, log, 3);
  new StepCounter(*owned_win, log, 4);
  child->setParent(owned_win->viewport());
  EXPECT_EQ(owned_win->Tick().WindowCount(), 3u);
  delete owned_win;
  EXPECT_EQ(win.PaletteColor(300), kColorBlack);
}

}  // namespace
}  // namespace zb
