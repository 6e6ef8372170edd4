// Instrument window positions between the stored form and the present frame,
// on fixed frame measurements.
#include "model/instrument_position.h"

#include <gtest/gtest.h>

#include "circuit_file_fixture.h"

namespace zb {
namespace {

using test::CircuitFileBuilder;
using test::FixedFrameMetrics;
using test::ReaderRig;

// The distance is scaled by zc / zf and rounded away from zero: 7 * 15 / 10 = 10.5 gives 11 and -7
// gives -11, while 40 * 10 / 20 = 20 is exact.
TEST(InstrumentPositionTest, StoredDistancesScaleWithTheZoomRoundingAwayFromZero) {
  struct Case {
    int d, zf, zc, expected;
  } cases[] = {
      {100, 10, 20, 200}, {-3, 10, 10, -3}, {3, 10, 10, 3},    {15, 10, 10, 15},
      {-15, 10, 10, -15}, {7, 10, 15, 11},  {-7, 10, 15, -11}, {40, 20, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(ScaleStoredDistance(c.d, c.zf, c.zc), c.expected);
  }
}

TEST(InstrumentPositionTest, ClientExtentAndMenuHeightFollowTheFrameAndTheVersion) {
  FixedFrameMetrics m;
  InstrumentPositions positions(m);
  // 600 - 4 - 20 - 480 - 0.
  EXPECT_EQ(positions.GetClientExtent().x, 4);
  EXPECT_EQ(positions.GetClientExtent().y, 96);
  // 96 - 30 - 19 - 4 = 43.
  EXPECT_EQ(positions.GetMenuHeight(), 96 - 30 - 19 - 4);
  // Maximised, the extent is measured differently by version. The default gives 727 - 504 = 223
  // and 4.01 gives 1032 - 504 = 528, while 3.5 keeps the normal 96.
  m.zoomed = true;
  EXPECT_EQ(positions.GetClientExtent().y, 700 + 19 + 8 - 4 - 20 - 480);
  EXPECT_EQ(positions.GetClientExtent(4.01).y, 1024 + 8 - 4 - 20 - 480);
  EXPECT_EQ(positions.GetClientExtent(3.5).y, 96);
}

// Scope records keep the border at offsets 454 and 458 and analyser records at 170 and 174. With
// no open windows the border is (0, 0).
TEST(InstrumentPositionTest, InstrumentBorderComesFromTheFirstWindowThatExists) {
  StoredInstrumentRecords records;
  SetI32(records.scope[1], 454, 6);
  SetI32(records.scope[1], 458, 22);
  SetI32(records.analyzer[0], 170, 3);
  SetI32(records.analyzer[0], 174, 18);
  InstrumentWindowSet windows;
  EXPECT_EQ(InstrumentPositions::GetInstrumentBorder(records, windows).x, 0);
  EXPECT_EQ(InstrumentPositions::GetInstrumentBorder(records, windows).y, 0);
  windows.analyzer[0] = true;
  EXPECT_EQ(InstrumentPositions::GetInstrumentBorder(records, windows).y, 18);
  // Once scope 2 exists its border is taken over the analyser's, so scopes are tried first.
  windows.scope[1] = true;
  EXPECT_EQ(InstrumentPositions::GetInstrumentBorder(records, windows).x, 6);
  EXPECT_EQ(InstrumentPositions::GetInstrumentBorder(records, windows).y, 22);
}

TEST(InstrumentPositionTest, AdjustStoresPositionsRelativeToTheFrame) {
  FixedFrameMetrics m;
  m.placement.normal.left = 100;
  m.placement.normal.top = 50;
  InstrumentPositions positions(m);
  std::array<std::uint8_t, 480> record{};
  SetI32(record, 12, 300);
  SetI32(record, 16, 200);
  // Normal frame: client origin (104, 73) less the client extent above the
  // schematic (96 - 30) gives P = (104, 7).
  positions.AdjustInstrumentPosition(record);
  // 300 - (104 - 100 - 4) = 300: x is unchanged. y becomes 200 - (7 - 50) = 243.
  EXPECT_EQ(GetI32(record, 12), 300 - (104 - 100 - 4));
  EXPECT_EQ(GetI32(record, 16), 200 - (7 - 50));

  // Maximised: the client origin is remembered and taken off whole.
  m.zoomed = true;
  m.placement.show_cmd = 3;
  m.client_origin = {0, 23};
  SetI32(record, 12, 300);
  SetI32(record, 16, 200);
  positions.AdjustInstrumentPosition(record);
  EXPECT_EQ(positions.maximized_client_origin().y, 23);
  // 200 - (23 - 193) = 370, where 193 is the maximised extent 223 less 30.
  EXPECT_EQ(GetI32(record, 16), 200 - (23 - (223 - 30)));

  // Minimised, restoring to maximised: the remembered origin stands in.
  m.zoomed = false;
  m.minimized = true;
  m.placement.show_cmd = 2;
  // Flag 2 with show command 2 stands for a minimised frame that restores to maximised. The client
  // origin of 999 is then ignored in favour of the one remembered above.
  m.placement.flags = 2;
  m.client_origin = {999, 999};
  SetI32(record, 12, 300);
  SetI32(record, 16, 200);
  positions.AdjustInstrumentPosition(record);
  EXPECT_EQ(GetI32(record, 12), 300 + 104);
  EXPECT_EQ(GetI32(record, 16), 200 + 220);

  // An empty record only updates the remembered origin.
  m.minimized = false;
  m.zoomed = true;
  m.client_origin = {5, 6};
  // The empty record is left as it is, and only the remembered origin changes, to (5, 6).
  positions.AdjustInstrumentPosition({});
  EXPECT_EQ(positions.maximized_client_origin().x, 5);
}

// One restore case: the file version, the present zoom and scroll, and the client y stored in the
// view record (-1 for a missing one), with the expected restored position.
struct RestoreCase {
  const char* what;
  double version;
  int zoom;
  IntPoint scroll;
  std::int32_t client_y;
  int x, y;
};

TEST(InstrumentPositionTest, RestoreMapsStoredPositionsIntoThePresentFrame) {
  const RestoreCase cases[] = {
      // X0 = 4 - 4 = 0, Y0 = 96 + (50 + 30 - 96 - 50) = 30; a, b = 100, 50.
      {"same frame", 4.032, 10, {0, 0}, 96, 296 + 100, 104 + 30 + 50},
      {"zoomed in twice", 4.032, 20, {0, 0}, 96, 592 + 100, 208 + 30 + 50},
      {"scrolled by 50", 4.032, 10, {50, 0}, 96, 296 - 50 + 100, 104 + 30 + 50},
      // Version 3.95 with the client offset missing: Y0 = 96 + 0 + (43 - 20),
      // then P.y = 50 + 30 - 92.
      {"old file", 3.95, 10, {0, 0}, -1, 296 + 100, 104 + 119 - 62 + 50},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    FixedFrameMetrics m;
    m.placement.normal.left = 100;
    m.placement.normal.top = 50;
    m.zoom = c.zoom;
    m.scroll = c.scroll;
    InstrumentPositions positions(m);
    ViewRecordBytes view{};
    WindowPlacement file;
    file.normal.left = 10;
    file.normal.top = 20;
    // The stored frame was normal at (10, 20).
    SetViewPlacement(view, file);
    // The zoom sits in the top byte of the value at offset 48, which is byte 51 of the record.
    SetI32(view, 48, 10 << 24);
    SetI32(view, 56, 4);
    // Offsets 56 and 60 hold the stored client offsets.
    SetI32(view, 60, c.client_y);
    StoredInstrumentRecords records;
    SetI32(records.scope[0], 12, 300);
    SetI32(records.scope[0], 16, 200);
    // Scope 1's border of 4 at offset 454.
    SetI32(records.scope[0], 454, 4);
    InstrumentWindowSet windows;
    windows.scope[0] = true;
    positions.RestoreWindowPlacement(view, records, windows, c.version);
    EXPECT_EQ(GetI32(records.scope[0], 12), c.x);
    EXPECT_EQ(GetI32(records.scope[0], 16), c.y);
    // A missing client y is filled in with the present extent, 96.
    if (c.client_y < 0) {
      EXPECT_EQ(GetI32(view, 60), 96);
    }
  }
}

// With the frame measured as the rules take it (its window origin the client
// origin less its normal rectangle), a position stored from a frame comes
// back unchanged for that frame, normal or maximised, whatever bars it has.
TEST(InstrumentPositionTest, AdjustedPositionsComeBackForTheSameFrame) {
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "maximised" : "normal");
    FixedFrameMetrics m;
    m.placement.normal = {100, 50, 900, 650};
    m.zoomed = zoomed;
    m.placement.show_cmd = zoomed ? 3 : 1;
    m.client_origin = zoomed ? IntPoint{0, 42} : IntPoint{104, 96};
    // The window origin is set so that the frame follows the rule the test's comment describes.
    m.window_origin = {m.client_origin.x - 100, m.client_origin.y - 50};
    InstrumentPositions positions(m);
    StoredInstrumentRecords records;
    SetI32(records.scope[1], 12, 523);
    SetI32(records.scope[1], 16, 311);
    SetI32(records.scope[1], 454, m.g);
    SetI32(records.analyzer[0], 12, -40);
    SetI32(records.analyzer[0], 16, 700);
    SetI32(records.analyzer[0], 170, m.g);
    positions.AdjustInstrumentPosition(records.scope[1]);
    positions.AdjustInstrumentPosition(records.analyzer[0]);
    ViewRecordBytes view{};
    SetViewPlacement(view, m.placement);
    SetI32(view, 48, 10 << 24);
    // The view is given the present extent, so the restore sees the same frame the positions were
    // adjusted for.
    SetI32(view, 56, positions.GetClientExtent().x);
    SetI32(view, 60, positions.GetClientExtent().y);
    InstrumentWindowSet windows;
    windows.scope[1] = windows.analyzer[0] = true;
    positions.RestoreWindowPlacement(view, records, windows, InstrumentPositions::kCurrentVersion);
    EXPECT_EQ(GetI32(records.scope[1], 12), 523);
    EXPECT_EQ(GetI32(records.scope[1], 16), 311);
    EXPECT_EQ(GetI32(records.analyzer[0], 12), -40);
    EXPECT_EQ(GetI32(records.analyzer[0], 16), 700);
  }
}

// Files of version 3.5 and older are moved by the difference between the stored frame placement
// and the present one. A 3.05 file also lowers y by 14 more.
TEST(InstrumentPositionTest, OldFilesMoveTheirRecordsByTheFramePlacement) {
  struct Case {
    const char* what;
    std::string version;
    int current_show;
    int current_left;
    int dx, dy;
  } cases[] = {
      {"maximised now, normal then", "3.5", 3, 0, -4, -4},
      {"normal both times", "3.5", 1, 50, 50, 60},
      {"3.05 lowers y by 14 more", "3.05", 1, 50, 50, 60 - 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderRig rig;
    // LoadWinFlag is cleared before the read.
    rig.state.LoadWinFlag = false;
    rig.host.metrics.placement.show_cmd = c.current_show;
    rig.host.metrics.placement.normal.left = c.current_left;
    rig.host.metrics.placement.normal.top = 60;
    std::vector<std::uint8_t> view(72, 0);
    view[8] = 1;
    view[28] = 50;
    // A 3.05 file has a 400-byte scope record and writes its tags unsized, with a 52-byte view
    // record. The later form uses sized and numbered tags.
    std::vector<std::uint8_t> scope(c.version == "3.05" ? 400 : 480, 0);
    scope[12] = 100;
    scope[16] = 100;
    auto file = CircuitFileBuilder(c.version);
    if (c.version == "3.05") {
      file.Tag(503).Raw(std::vector<std::uint8_t>(view.begin(), view.begin() + 52));
      file.Tag(500).Word(0).Raw(scope);
    } else {
      file.Sized(503, view).Numbered(500, 0, scope);
    }
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(GetI32(rig.records.scope[0], 12), 100 + c.dx);
    EXPECT_EQ(GetI32(rig.records.scope[0], 16), 100 + c.dy);
  }
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST(InstrumentPositionTest, InteractiveReadPlacesInstrumentsForThePresentFrame) {
  std::vector<std::uint8_t> view(72, 0);
  view[8] = 1;    // shown normal
  view[51] = 10;  // zoom 10
  view[56] = 4;   // client offsets (4, 96)
  view[60] = 96;
  std::vector<std::uint8_t> scope(480, 0);
  // 300 is written little-endian, with the low byte at 12 and the high byte at 13.
  scope[12] = 300 & 0xFF;
  scope[13] = 300 >> 8;
  scope[16] = 200;
  scope[454] = 4;
  auto file = test::CircuitFileBuilder();
  file.Sized(503, view).Numbered(500, 0, scope);
  test::ReaderRig rig;
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  // Frame at (100, 50) with a normal rectangle at (0, 0): X0 = 4 + 100 - 4,
  // Y0 = 96 + (50 + 30 - 96).
  EXPECT_EQ(GetI32(rig.records.scope[0], 12), 296 + 100);
  // Y0 = 96 + (50 + 30 - 96) = 80, and 104 + 80 = 184.
  EXPECT_EQ(GetI32(rig.records.scope[0], 16), 104 + 80);

  // At start-up the application places them itself.
  test::ReaderRig startup;
  // With the second argument false, the stored positions stay as they are and no instrument window
  // is shown.
  ASSERT_EQ(startup.Read(file, false), CircuitReadResult::kRead);
  EXPECT_EQ(GetI32(startup.records.scope[0], 12), 300);
  EXPECT_TRUE(startup.host.shown.empty());
}

}  // namespace
}  // namespace zb
