// The analyser's 194-byte settings record: its bytes as the stores keep
// them, and the rules of saving and restoring.
#include "analyser/frq_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "analyser/frq_record_transfer.h"
#include "model/stored_records.h"

namespace zb {
namespace {

// Every restore here gets this 1920 x 1080 screen, and the off-screen case below expects the
// window pulled back inside it.
constexpr FrqScreen kScreen{1920, 1080};

// GoldenBytes encodes these settings. Saving them with SomeGeometry and kProbes at zoom 10 must
// give those bytes, and a full restore must give these settings back. Scaled values are stored as
// whole numbers, so DbTop -10.5 is the int16 -105 at byte 52 and DbPerDivision 5.0 is 50 at byte
// 54.
FrqSettings SomeSettings() {
  FrqSettings s;
  s.LogSweep = false;
  s.StartExponent = -2;
  s.StopExponent = 7;
  s.LinearStart = 50.0;
  s.LinearStop = 2e4;
  s.ImpedanceMode = true;
  s.RealImagDisplay = true;
  // Stored in bits 4 and up of the int16 at byte 60, as 2 << 4; the case for 3 shows that value
  // reads back as 0.
  s.MagnitudeScale = 2;
  s.Curve2Shown = false;
  s.DbPerDivision = 5.0;
  s.DbTop = -10.5;
  s.LinearPerDivision = 0.5;
  s.LinearTop = 4.0;
  s.LogTop = 1000.0;
  s.LogDecades = 6.0;
  s.Marker1 = 0.25;
  s.Marker2 = 0.75;
  // Kept in bits 6 and up of the flag word at byte 30, as 2 << 6, next to the single-bit flags.
  s.MarkerMode = 2;
  s.ReadoutChannels = {2, 3};
  // Written as four int16 values at bytes 178 to 184. It must be a permutation of the channels to
  // survive a restore.
  s.TraceOrder = {0, 1, 3, 2};
  s.PanelMode = 1;
  return s;
}

// Attributes fill the first seven int32 fields in order. Their last two, 400 x 300, are the outer
// size, which the restore turns into a 392 x 266 client area.
FrqWindowGeometry SomeGeometry() {
  FrqWindowGeometry g;
  g.Attributes = {0x200, 7, 0x10CF0000, 300, 120, 400, 300};
  g.OuterWidth = 400;
  g.OuterHeight = 300;
  g.Hidden = true;
  g.OperatePanel = {500, 60};
  g.CheckPanel = {20, 31};
  return g;
}

// Written as x, y int32 pairs from byte 62 on; the restore fills a caller's vector of five.
const std::vector<IntPoint> kProbes = {{100, 200}, {110, 210}, {120, 220}, {130, 230}, {140, 240}};

// The record of SomeSettings at zoom 10, field by field at the offsets the
// stored format gives them.
FrqRecordBytes GoldenBytes() {
  // Value-initialised, so bytes no field covers, such as 160 and 161, stay zero and still take
  // part in the comparison.
  FrqRecordBytes b{};
  SetI32(b, 0, 0x200);
  SetI32(b, 4, 7);
  SetI32(b, 8, 0x10CF0000);
  SetI32(b, 12, 300);
  SetI32(b, 16, 120);
  SetI32(b, 20, 400);  // client 392 x 266 at zoom 10, frame added back
  SetI32(b, 24, 300);
  SetI16(b, 28, 4);
  SetI16(b, 30, 1 | 2 | 4 | 8 | 32 | (2 << 6));
  SetI16(b, 32, -2);
  SetI16(b, 34, 7);
  SetF64(b, 36, 50.0);
  SetF64(b, 44, 2e4);
  SetI16(b, 52, -105);
  SetI16(b, 54, 50);
  SetI16(b, 56, 1);
  SetI16(b, 58, 0);
  SetI16(b, 60, 2 << 4);
  // Probe i sits at 62 + 8i: probe 4 has x at 94 and y at 98, and the channel word begins at byte
  // 102.
  for (int i = 0; i < 5; ++i) {
    SetI32(b, 62 + 8 * i, 100 + 10 * i);
    SetI32(b, 66 + 8 * i, 200 + 10 * i);
  }
  SetI16(b, 102, 0x3A);  // row 0 channel 2, the top trace; row 1 channel 3
  SetF64(b, 104, 0.25);
  SetF64(b, 112, 4.0);
  SetF64(b, 120, 0.5);
  SetF64(b, 128, 1000.0);
  SetF64(b, 136, 6.0);
  SetI32(b, 144, 500);
  SetI32(b, 148, 60);
  SetI32(b, 152, 20);
  SetI32(b, 156, 31);
  SetF64(b, 162, 0.75);
  // Frame width 4 and caption height 26. The restore takes two frames off the width and a caption
  // plus two frames off the height: 400 - 8 = 392 and 300 - 26 - 8 = 266.
  SetI32(b, 170, 4);
  SetI32(b, 174, 26);
  SetI16(b, 178, 0);
  SetI16(b, 180, 1);
  SetI16(b, 182, 3);
  SetI16(b, 184, 2);
  // The high byte, 0x0F = 15, is the panel scale the restore reports. The cases below show that
  // values under 5 become 15 and values over 100 are held at 100.
  SetI32(b, 186, 0x0F000003);
  // This field ends at byte 194, the record's full size; a span one byte shorter is refused.
  SetI32(b, 190, 21);
  return b;
}

TEST(FrqRecordTest, SavingWritesTheStoredLayout) {
  const FrqRecord r = SaveToRecord(SomeSettings(), SomeGeometry(), kProbes, 10);
  EXPECT_EQ(r.Bytes(), GoldenBytes());
}

// The circuit-file reader and the position rules reach into the image by the
// model's named offsets, and a file's record is read over the model's default
// image: both must land on this record's own fields.
TEST(FrqRecordTest, ModelOffsetsAndReadDefaultsAreTheRecordsFields) {
  using namespace record_offset;
  FrqRecordBytes b = AnalyzerRecordReadDefaults();
  SetI32(b, kWindowX, 123);
  SetI32(b, kWindowY, 456);
  SetI32(b, kFrqProbes, 789);
  SetF64(b, kFrqMarker2, 0.5);
  FrqRecord r;
  ASSERT_TRUE(FrqRecord::FromBytes(b, r));
  EXPECT_EQ(r.Window.x, 123);
  EXPECT_EQ(r.Window.y, 456);
  EXPECT_EQ(r.Probes[0].x, 789);
  EXPECT_EQ(r.Marker2, 0.5);
  // Fields not written keep the read-defaults image's values. LinearTop 1.6 and LinearPerDivision
  // 0.2 are also what the restore falls back to for NaN or zero below.
  EXPECT_EQ(r.LinearTop, 1.6);
  EXPECT_EQ(r.LinearPerDivision, 0.2);
  EXPECT_EQ(r.FrameWidth, 4);
  EXPECT_EQ(r.CaptionHeight, 26);
  // This default order differs from the {3, 1, 0, 2} that a bad stored order is replaced with on
  // restore.
  EXPECT_EQ(r.TraceOrder, (std::array<int16_t, 4>{3, 2, 1, 0}));
  EXPECT_EQ(r.PanelScaleWord, 0x0F000003u);
  EXPECT_EQ(r.OperatePanelFrame, 21);
}

TEST(FrqRecordTest, AFullRestoreGivesTheSavedWindowBack) {
  FrqSettings s;
  FrqWindowGeometry g;
  std::vector<IntPoint> probes(5);
  const FrqRecordBytes bytes = GoldenBytes();
  ASSERT_TRUE(LoadFromRecord(bytes, kFrqRestoreFull, 10, kScreen, s, g, probes));
  EXPECT_EQ(s, SomeSettings());
  EXPECT_EQ(probes, kProbes);
  EXPECT_EQ(g.NormalClientWidth, 392);
  EXPECT_EQ(g.NormalClientHeight, 266);
  EXPECT_EQ(g.OuterWidth, 400);
  EXPECT_EQ(g.OuterHeight, 300);
  EXPECT_EQ(g.Attributes.x, 300);
  EXPECT_EQ(g.Attributes.y, 120);
  EXPECT_EQ(g.Attributes.style, 0x10CF0000);
  EXPECT_TRUE(g.Hidden);
  EXPECT_FALSE(g.PanelsOpen);
  EXPECT_EQ(g.OperatePanel, (IntPoint{500, 60}));
  EXPECT_EQ(g.CheckPanel, (IntPoint{20, 31}));
  EXPECT_EQ(g.PanelScale, 15);
}

// Saved at zoom 20, restored at zoom 10: the stored size is the size at
// 100 %, so the window comes back at half its size; the panel scale was
// lowered by (20 - 10) / 2 when saved and is not raised at zoom 10.
TEST(FrqRecordTest, ZoomTwentyToTenHalvesTheSizes) {
  // The client size 400 x 260 and the operate panel at {600, 80} are stored at their 100 % size
  // when saved at zoom 20. Restored at zoom 10 they come back halved: 200 x 130 and {300, 40}.
  FrqWindowGeometry saved = SomeGeometry();
  saved.PanelsOpen = true;
  saved.NormalClientWidth = 400;
  saved.NormalClientHeight = 260;
  saved.OperatePanel = {600, 80};
  const FrqRecord r = SaveToRecord(FrqSettings{}, saved, kProbes, 20);
  FrqSettings s;
  FrqWindowGeometry g;
  std::vector<IntPoint> probes(5);
  ASSERT_TRUE(LoadFromRecord(r.Bytes(), kFrqRestoreFull, 10, kScreen, s, g, probes));
  EXPECT_EQ(g.NormalClientWidth, 200);
  EXPECT_EQ(g.NormalClientHeight, 130);
  EXPECT_EQ(g.OperatePanel, (IntPoint{300, 40}));
  EXPECT_EQ(g.PanelScale, 10);
  EXPECT_TRUE(g.PanelsOpen);
  // A restore that reads PanelsOpen as true also raises OpenPanelsRequest.
  EXPECT_TRUE(g.OpenPanelsRequest);
}

// A panel left of or above the window has a negative place: saved, read and
// saved again it keeps its place, at 100 % exactly and at any zoom in the
// stored form (the place went -63, -62, -61 ... at each save before).
TEST(FrqRecordTest, NegativePanelPlacesSurviveSaveAndRead) {
  // Zooms 13 and 15 do not scale sizes evenly, so exact places are checked only at zoom 10. At the
  // other zooms the stored form from a second save must equal the first.
  for (int zoom : {10, 13, 15, 20, 30}) {
    SCOPED_TRACE(zoom);
    FrqWindowGeometry saved = SomeGeometry();
    saved.PanelsOpen = true;
    saved.OperatePanel = {-63, -59};
    saved.CheckPanel = {-57, -1};
    const FrqRecord first = SaveToRecord(FrqSettings{}, saved, kProbes, zoom);
    FrqSettings s;
    FrqWindowGeometry g = saved;
    std::vector<IntPoint> probes(5);
    ASSERT_TRUE(LoadFromRecord(first.Bytes(), kFrqRestoreFull, zoom, kScreen, s, g, probes));
    if (zoom == 10) {
      EXPECT_EQ(g.OperatePanel, (IntPoint{-63, -59}));
      EXPECT_EQ(g.CheckPanel, (IntPoint{-57, -1}));
    }
    // Saves what the restore produced, at the same zoom. Equal stored places show that scaling a
    // negative place down and back up leaves it where it was.
    const FrqRecord again = SaveToRecord(s, g, probes, zoom);
    EXPECT_EQ(again.OperatePanel, first.OperatePanel);
    EXPECT_EQ(again.CheckPanel, first.CheckPanel);
  }
}

// Probe points no sheet holds are held within the sheet's coordinates, in
// the full restore and the probes-only one.
TEST(FrqRecordTest, ProbePointsAreHeldWithinTheSheetsCoordinates) {
  FrqRecordBytes bytes = GoldenBytes();
  // Probe 0 gets the extreme int32 values, and each coordinate must come back clamped to plus or
  // minus kCoordinateLimit.
  SetI32(bytes, 62, std::numeric_limits<int32_t>::min());
  SetI32(bytes, 66, std::numeric_limits<int32_t>::max());
  for (int mode : {kFrqRestoreFull, kFrqRestoreProbes}) {
    SCOPED_TRACE(mode);
    FrqSettings s;
    FrqWindowGeometry g;
    std::vector<IntPoint> probes(5);
    ASSERT_TRUE(LoadFromRecord(bytes, mode, 10, kScreen, s, g, probes));
    EXPECT_EQ(probes[0], (IntPoint{-kCoordinateLimit, kCoordinateLimit}));
    // Probe 4 is in range, so clamping one point leaves the others as stored.
    EXPECT_EQ(probes[4], kProbes[4]);
  }
}

// One field changed in the golden record, what the restore makes of it.
struct FieldCase {
  // Shown through SCOPED_TRACE to name the failing case.
  const char* name;
  // Edits one or more fields of a fresh copy of GoldenBytes.
  std::function<void(FrqRecordBytes&)> change;
  // Gets the restored settings and geometry and checks only what the change touched.
  std::function<void(const FrqSettings&, const FrqWindowGeometry&)> check;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const FieldCase kFieldCases[] = {
    {"log scale of an older record derived from the dB scale",
     [](FrqRecordBytes& b) {
       // 20 dB at the top and 10 dB a division, stored in tenths. LogDecades 0 makes the restore
       // derive the log scale from these.
       SetI16(b, 52, 200);
       SetI16(b, 54, 100);
       SetF64(b, 136, 0.0);
     },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       // 10^floor(0.05 x 20 + 0.5): the magnitude of 20 dB; 80 dB are 4
       // decades.
       EXPECT_EQ(s.LogTop, 10.0);
       EXPECT_EQ(s.LogDecades, 4.0);
     }},
    {"row 1 channel of 0 becomes 1", [](FrqRecordBytes& b) { SetI16(b, 102, 0x02); },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       // The low nibble 2 keeps row 0 on channel 2; the high nibble 0 is no valid row 1 channel,
       // so it becomes 1.
       EXPECT_EQ(s.ReadoutChannels, (std::array<int32_t, 2>{2, 1}));
     }},
    {"a channel past the last becomes 0 (row 0) and 1 (row 1)",
     [](FrqRecordBytes& b) { SetI16(b, 102, 0x75); },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       EXPECT_EQ(s.ReadoutChannels, (std::array<int32_t, 2>{0, 1}));
     }},
    {"panel scale below 5 comes back as 15", [](FrqRecordBytes& b) { SetI32(b, 186, 0x04000003); },
     [](const FrqSettings&, const FrqWindowGeometry& g) { EXPECT_EQ(g.PanelScale, 15); }},
    {"panel scale above 100 is held at 100",
     [](FrqRecordBytes& b) { SetI32(b, 186, static_cast<int32_t>(0xC8000003u)); },
     [](const FrqSettings&, const FrqWindowGeometry& g) { EXPECT_EQ(g.PanelScale, 100); }},
    {"START below -3", [](FrqRecordBytes& b) { SetI16(b, 32, -4); },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       // A START of -4 resets both ends of the sweep, to 1 and 5, not just the start.
       EXPECT_EQ(s.StartExponent, 1);
       EXPECT_EQ(s.StopExponent, 5);
     }},
    {"STOP past 11", [](FrqRecordBytes& b) { SetI16(b, 34, 12); },
     [](const FrqSettings& s, const FrqWindowGeometry&) { EXPECT_EQ(s.DecadeCount(), 4); }},
    {"START not below STOP", [](FrqRecordBytes& b) { SetI16(b, 32, 7); },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       // START 7 equal to STOP 7 also counts as not below it and takes the same 1 to 5 default.
       EXPECT_EQ(s.StartExponent, 1);
       EXPECT_EQ(s.StopExponent, 5);
     }},
    {"a drawing order that is no permutation: the default, row 0's channel on top",
     [](FrqRecordBytes& b) { SetI16(b, 182, 0); },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       // Byte 182 set to 0 gives {0, 1, 0, 2}, with channel 0 twice. The replacement ends with 2,
       // which is row 0's channel in SomeSettings.
       EXPECT_EQ(s.TraceOrder, (std::array<int32_t, 4>{3, 1, 0, 2}));
     }},
    {"a drawing order with a channel past the last", [](FrqRecordBytes& b) { SetI16(b, 178, 9); },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       // Byte 178 set to 9 gives {9, 1, 3, 2}: every entry is distinct, yet 9 is past the last
       // channel.
       EXPECT_EQ(s.TraceOrder, (std::array<int32_t, 4>{3, 1, 0, 2}));
     }},
    {"magnitude scale 3", [](FrqRecordBytes& b) { SetI16(b, 60, 3 << 4); },
     [](const FrqSettings& s, const FrqWindowGeometry&) { EXPECT_EQ(s.MagnitudeScale, 0); }},
    {"marker mode 3", [](FrqRecordBytes& b) { SetI16(b, 30, 1 | (3 << 6)); },
     [](const FrqSettings& s, const FrqWindowGeometry&) { EXPECT_EQ(s.MarkerMode, 0); }},
    {"dB per division of 0", [](FrqRecordBytes& b) { SetI16(b, 54, 0); },
     [](const FrqSettings& s, const FrqWindowGeometry&) { EXPECT_EQ(s.DbPerDivision, 10.0); }},
    {"negative dB per division", [](FrqRecordBytes& b) { SetI16(b, 54, -30); },
     [](const FrqSettings& s, const FrqWindowGeometry&) { EXPECT_EQ(s.DbPerDivision, 10.0); }},
    {"linear per division NaN", [](FrqRecordBytes& b) { SetF64(b, 120, kNaN); },
     [](const FrqSettings& s, const FrqWindowGeometry&) { EXPECT_EQ(s.LinearPerDivision, 0.2); }},
    {"linear per division 0", [](FrqRecordBytes& b) { SetF64(b, 120, 0.0); },
     [](const FrqSettings& s, const FrqWindowGeometry&) { EXPECT_EQ(s.LinearPerDivision, 0.2); }},
    {"log decades negative, log top infinite",
     [](FrqRecordBytes& b) {
       // Each bad value is replaced on its own, LogDecades by 4 and LogTop by 100, rather than
       // derived from the dB scale as in the older-record case.
       SetF64(b, 136, -2.0);
       SetF64(b, 128, kInf);
     },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       EXPECT_EQ(s.LogDecades, 4.0);
       EXPECT_EQ(s.LogTop, 100.0);
     }},
    {"linear top NaN", [](FrqRecordBytes& b) { SetF64(b, 112, kNaN); },
     [](const FrqSettings& s, const FrqWindowGeometry&) { EXPECT_EQ(s.LinearTop, 1.6); }},
    {"linear range NaN or reversed",
     [](FrqRecordBytes& b) {
       // A start above the old stop and a NaN stop replace the whole range with 0 to 100000, not
       // only the bad end.
       SetF64(b, 36, 5e4);
       SetF64(b, 44, kNaN);
     },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       EXPECT_EQ(s.LinearStart, 0.0);
       EXPECT_EQ(s.LinearStop, 100000.0);
     }},
    {"markers outside the sweep",
     [](FrqRecordBytes& b) {
       // Markers are fractions of the sweep held in 0 to 1, so -0.5 becomes 0 and NaN becomes 1.
       SetF64(b, 104, -0.5);
       SetF64(b, 162, kNaN);
     },
     [](const FrqSettings& s, const FrqWindowGeometry&) {
       EXPECT_EQ(s.Marker1, 0.0);
       EXPECT_EQ(s.Marker2, 1.0);
     }},
    {"a window far off the screen comes back onto it",
     [](FrqRecordBytes& b) {
       // With width 400 the expected x of -250 keeps the right 150 pixels on screen, and y = 979
       // keeps 101 pixels above the 1080 bottom.
       SetI32(b, 12, -5000);
       SetI32(b, 16, 90000);
     },
     [](const FrqSettings&, const FrqWindowGeometry& g) {
       EXPECT_EQ(g.Attributes.x, 150 - 400);
       EXPECT_EQ(g.Attributes.y, 1080 - 101);
     }},
    {"a size past any screen, with metrics of no system",
     [](FrqRecordBytes& b) {
       // Width INT32_MAX is held at 1000000, and a negative height gives a client height of 0.
       // Frame -7 and caption 1 << 30 are replaced by 4 and 26, so the outer height is 26 + 2 x 4.
       SetI32(b, 20, 2147483647);
       SetI32(b, 24, -2147483647);
       SetI32(b, 170, -7);
       SetI32(b, 174, 1 << 30);
     },
     [](const FrqSettings&, const FrqWindowGeometry& g) {
       EXPECT_EQ(g.NormalClientWidth, 1000000);
       EXPECT_EQ(g.NormalClientHeight, 0);
       EXPECT_EQ(g.OuterHeight, 26 + 8);
     }},
};

// Each case edits a fresh golden copy, so each bad field is judged alone. The probes must still
// come back as stored, so a bad settings field does not stop the rest of the restore.
TEST(FrqRecordTest, FieldsOutOfRangeTakeTheirDefaults) {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(c.name);
    FrqRecordBytes bytes = GoldenBytes();
    c.change(bytes);
    FrqSettings s;
    FrqWindowGeometry g;
    std::vector<IntPoint> probes(5);
    ASSERT_TRUE(LoadFromRecord(bytes, kFrqRestoreFull, 10, kScreen, s, g, probes));
    c.check(s, g);
    EXPECT_EQ(probes, kProbes);
  }
}

// Mode 1 (and any other with bit 0 set) moves only the probes; other modes
// but -1 change nothing; a short record changes nothing.
TEST(FrqRecordTest, PartialModesAndShortRecords) {
  // Settings and geometry must stay at their defaults in every row: none of these modes, and no
  // short record, writes them.
  const FrqRecordBytes bytes = GoldenBytes();
  const struct {
    int mode;
    size_t size;
    bool probes_moved;
  } cases[] = {{1, 194, true}, {3, 194, true}, {2, 194, false}, {0, 194, false}, {-1, 193, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    FrqSettings s;
    FrqWindowGeometry g;
    std::vector<IntPoint> probes(5);
    const bool read =
        LoadFromRecord(std::span(bytes).first(c.size), c.mode, 10, kScreen, s, g, probes);
    // Modes 0 and 2 still report success although they change nothing; only the size decides the
    // result.
    EXPECT_EQ(read, c.size == 194);
    EXPECT_EQ(s, FrqSettings{});
    EXPECT_EQ(g.NormalClientWidth, FrqWindowGeometry{}.NormalClientWidth);
    EXPECT_EQ(probes, c.probes_moved ? kProbes : std::vector<IntPoint>(5));
  }
}

}  // namespace
}  // namespace zb
