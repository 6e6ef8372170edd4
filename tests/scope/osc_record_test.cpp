/*
 * Checks the fixed-layout scope record in both directions. SaveToRecord packs a ScopeState, its
 * window geometry and eight probe slots into an OscRecordBytes image, which must match, byte for
 * byte, an image built by hand with SetI16, SetI32 and SetF64 at each offset. LoadFromRecord reads
 * such an image back for a restore mode, a target zoom and a screen size. The load tests start
 * from the hand-built image, patch single fields, and check which values are kept, which are held
 * to the screen or the sheet, and which are replaced by a default. A record one byte short is
 * refused, and the outputs keep their prior values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "model/stored_records.h"
#include "scope/osc_record_transfer.h"

namespace zb {
namespace {

// Screen size passed to every load; the window placement rules work against it, so a window at x =
// 2000 comes back at 1024 - 100 = 924.
constexpr ScopeScreen kScreen{1024, 768};

// A scope with something in most fields, and its window at 100 %.
struct Fixture {
  ScopeState state;
  ScopeWindowGeometry geometry;
  std::array<ProbeSlot, 8> probes{};

  Fixture() {
    // Lays out four channels; the record then holds, for channel c, top 2c + 1 and bottom 2c - 7,
    // eight units apart, so channel 0 spans 1 to -7.
    ArrangeChannels(state, 4, 0, 0);
    state.TriggerMode = kTriggerNorm;
    state.SelectedChannel = 2;
    state.FftSize = 1024;
    state.TimeBaseMode = kTimeBaseRate;
    state.FixStep = true;
    state.SubPointsSaved = 30;
    state.CursorSelected = 2;
    state.ChannelKind[1] = kChannelCurrent;
    state.Coupling[1] = kCouplingAc;
    // Stored unchanged at bytes 400 and 404 when saved at zoom 10; a load at another zoom scales
    // it, as the zoom-twenty test shows.
    state.OperatePanelPos = {30, -51};
    // Seven ints at bytes 0 to 27; the last four are x 100, y 50, width 240 and height 172, which
    // the restore cases patch at 12, 16, 20 and 24. With the frame and caption below, the face is
    // 240 - 2 * 4 = 232 wide and 172 - 26 - 2 * 4 = 138 high.
    geometry.Attributes = {0, 0, 0x00CF0000, 100, 50, 240, 172};
    geometry.FrameHeight = 4;
    geometry.CaptionHeight = 26;
    geometry.DialogFrame = 3;
    for (int i = 0; i < 8; ++i) {
      // Probe i gets x 10 for even i and 30 for odd i, y 40 + 10 * (i / 2), and net 0; for
      // example, probe 7 sits at (30, 70).
      probes[static_cast<std::size_t>(i)] = {10 + 20 * (i % 2), 40 + 10 * (i / 2), 0, {}};
    }
  }
  // Zoom 10 is the zoom these tests load at, so a record saved with the default is loaded without
  // scaling.
  OscRecordBytes Save(int zoom = 10) const {
    return SaveToRecord(state, geometry, probes, zoom).Bytes();
  }
};

// The record as 7.142 places each field, written at its offset.
OscRecordBytes GoldenRecord() {
  // Every byte not written below stays zero, and the byte comparison covers those bytes too.
  OscRecordBytes b{};
  const std::int32_t window[7] = {0, 0, 0x00CF0000, 100, 50, 240, 172};
  for (int i = 0; i < 7; ++i) SetI32(b, 4 * i, window[i]);
  SetI16(b, 28, 4);
  SetI16(b, 30, 0x0020 | 0x0040 | 0x0100 | 0x0400);  // readouts, fs[Hz], fixed step, both cursors
  // Trigger-mode word; the restore cases treat 6 as a single shot and turn 3 into AUTO.
  SetI16(b, 32, 7);
  for (int c = 0; c < 4; ++c) {
    SetI32(b, 34 + 8 * c, 24);
    SetI32(b, 38 + 8 * c, 5 + 20 * c);
    SetF64(b, 66 + 8 * c, (2 * c + 0.5) * 0.125);
    SetF64(b, 98 + 8 * c, 0.2);
    SetF64(b, 130 + 8 * c, (2 * c + 0.5) * 0.125);
    // Per-channel ranges at stride 18: the top at 182 + 18c, the bottom at 190 + 18c, and the
    // unit-and-coupling word at 198 + 18c.
    SetF64(b, 182 + 18 * c, 2 * c + 1);
    SetF64(b, 190 + 18 * c, 2 * c - 7);
    // Channel 1's word differs because only that channel is current with AC coupling in the
    // fixture.
    SetI16(b, 198 + 18 * c, c == 1 ? 20 + 12 : 11);
    SetI16(b, 288 + 2 * c, 1);
    // Two probes per channel, four ints at stride 16: probe 2c's x and y, then probe 2c + 1's x
    // and y.
    SetI32(b, 304 + 16 * c, 10);
    SetI32(b, 308 + 16 * c, 40 + 10 * c);
    SetI32(b, 312 + 16 * c, 30);
    SetI32(b, 316 + 16 * c, 40 + 10 * c);
    // Trace order stored as 3, 2, 1, 0; a load accepts only a permutation of 0 to 3.
    SetI16(b, 464 + 2 * c, static_cast<std::int16_t>(3 - c));
  }
  SetI16(b, 162, 0);
  SetI16(b, 164, 1);
  // Selected channel times 64 plus the last channel: channel 2 is selected, and 3 is the last of
  // four channels.
  SetI16(b, 166, 2 * 64 + 3);
  SetI16(b, 168, 0);
  SetI16(b, 170, 1);
  SetI16(b, 172, 0);
  SetF64(b, 174, 0.005);
  SetI16(b, 254, 16);
  // Sound format: 1 channel at 256, 22050 Hz at 258, 8 bits at 262 and a scale of 1.0 at 268; the
  // hostile-field cases patch each of these.
  SetI16(b, 256, 1);
  SetI32(b, 258, 22050);
  SetI16(b, 262, 8);
  SetI32(b, 264, 13230);
  SetF64(b, 268, 1.0);
  SetI16(b, 276, 3);
  SetF64(b, 278, 20000.0);
  SetI16(b, 286, 1);
  SetF64(b, 296, 0.005);
  // The fixture's SubPointsSaved of 30; a load puts it in SubPointsForced.
  SetI16(b, 368, 30);
  SetI16(b, 370, 0);
  SetI16(b, 372, 1);
  SetI16(b, 374, 0);
  SetF64(b, 376, 0.15);
  SetF64(b, 384, 0.15);
  SetF64(b, 392, 0.15);
  SetI32(b, 400, 30);
  SetI32(b, 404, -51);  // rounded away from zero
  // The second cursors and the fix-step time equal the model's read defaults, as the offsets test
  // confirms.
  SetF64(b, 422, 0.85);
  SetF64(b, 430, 0.85);
  SetF64(b, 438, 0.42);
  SetF64(b, 446, 2e-6);
  // Saved frame height 4 and caption height 26; the zoom-twenty test takes these off the window
  // size and adds them back to size the face.
  SetI32(b, 454, 4);
  SetI32(b, 458, 26);
  SetI16(b, 462, 1024);
  SetI32(b, 472, 0x0F000003);
  SetI32(b, 476, 21);
  return b;
}

TEST(OscRecord, GoldenBytes) {
  const OscRecordBytes saved = Fixture().Save();
  const OscRecordBytes golden = GoldenRecord();
  // Reports each differing byte by its index, so a field at the wrong offset shows up as a run of
  // adjacent failures.
  for (std::size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(saved[i], golden[i]) << "byte " << i;
}

// The circuit-file reader and the position rules reach into the image by the
// model's named offsets, and a file's record is read over the model's default
// image: both must land on this record's own fields.
TEST(OscRecord, ModelOffsetsAndReadDefaultsAreTheRecordsFields) {
  using namespace record_offset;
  // Starting from the model's default image makes the fields not set here show the defaults that a
  // file's record is read over.
  OscRecordBytes b = ScopeRecordReadDefaults();
  SetI32(b, kWindowX, 123);
  SetI32(b, kWindowY, 456);
  SetI16(b, kOscFlags, static_cast<std::int16_t>(OscRecord::kFlagCursorPanel));
  SetI32(b, kOscProbes, 789);
  OscRecord r;
  ASSERT_TRUE(OscRecord::FromBytes(b, r));
  EXPECT_EQ(r.Window.x, 123);
  EXPECT_EQ(r.Window.y, 456);
  EXPECT_EQ(r.Flags, OscRecord::kFlagCursorPanel);
  EXPECT_EQ(r.ProbePoints[0].Plus.x, 789);
  EXPECT_EQ(r.CursorTime2, 0.85);
  EXPECT_EQ(r.CursorFft2, 0.85);
  EXPECT_EQ(r.CursorFftDb2, 0.42);
  EXPECT_EQ(r.FixStepTime, 2e-6);
  EXPECT_EQ(r.SavedFrameHeight, 4);
  EXPECT_EQ(r.SavedCaptionHeight, 26);
  // Trace order 3, 2, 1, 0 is the read default and also the golden record's value.
  EXPECT_EQ(r.TraceOrder, (std::array<std::int16_t, 4>{3, 2, 1, 0}));
  EXPECT_EQ(r.PanelScaleWord, 0x0F000003);
  EXPECT_EQ(r.PanelCaptionHeight, 21);
}

TEST(OscRecord, ThisWritersRecordsLoadUnchanged) {
  const Fixture f;
  const OscRecordBytes first = f.Save();
  Fixture g;
  g.state = ScopeState{};
  g.geometry = ScopeWindowGeometry{};
  g.probes = {};
  // Full restore at zoom 10, the zoom of the save, so nothing is rescaled.
  ASSERT_TRUE(LoadFromRecord(first, kScopeRestoreFull, 10, kScreen, g.state, g.geometry, g.probes));
  // The resave takes frame, caption and dialog frame from the geometry, so they are given the
  // fixture's values again before the comparison.
  g.geometry.FrameHeight = 4;
  g.geometry.CaptionHeight = 26;
  g.geometry.DialogFrame = 3;
  const OscRecordBytes again = g.Save();
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i], first[i]) << "byte " << i;
  // 240 - 8 wide by 172 - 26 - 8 high.
  EXPECT_EQ(g.geometry.PanelRect, (IntRect{0, 0, 232, 138}));
  EXPECT_EQ(g.state.FftSize, 1024);
  // The saved sub-point count comes back as SubPointsForced.
  EXPECT_EQ(g.state.SubPointsForced, 30);
  EXPECT_EQ(g.state.ChannelKind[1], kChannelCurrent);
  EXPECT_EQ(g.state.Coupling[1], kCouplingAc);
  EXPECT_EQ(g.probes[7].x, 30);
  EXPECT_EQ(g.probes[7].net, 0);
}

// Saved at zoom 20 and loaded at zoom 10, so positions and the face are halved.
TEST(OscRecord, SavedAtZoomTwentyOpensAtZoomTen) {
  Fixture f;
  f.state.OperatePanelPos = {60, 40};
  // A face of 464 by 276, plus a 4-pixel frame on each side and the 26-pixel caption.
  f.geometry.Attributes.w = 464 + 8;
  f.geometry.Attributes.h = 276 + 34;
  const OscRecordBytes at20 = f.Save(20);
  ScopeState s;
  ScopeWindowGeometry g;
  std::array<ProbeSlot, 8> probes{};
  ASSERT_TRUE(LoadFromRecord(at20, kScopeRestoreFull, 10, kScreen, s, g, probes));
  // 60 and 40 halved.
  EXPECT_EQ(s.OperatePanelPos, (IntPoint{30, 20}));
  // Half the face; the frame and caption added back as they were.
  EXPECT_EQ(g.PanelRect, (IntRect{0, 0, 232, 138}));
  EXPECT_EQ(g.Attributes.w, 232 + 8);
  EXPECT_EQ(g.Attributes.h, 138 + 26 + 8);
}

TEST(OscRecord, FullRestoreRules) {
  struct Case {
    const char* name;
    std::function<void(OscRecordBytes&)> patch;
    std::function<void(const ScopeState&, const ScopeWindowGeometry&)> check;
  };
  const Case cases[] = {
      {"left of the screen", [](OscRecordBytes& b) { SetI32(b, 12, -500); },
       [](const ScopeState&, const ScopeWindowGeometry& g) {
         // x = -500 puts the right edge at -260; the window is pulled back until its right edge is
         // at 150, so x = 150 - 240 = -90.
         EXPECT_EQ(g.Attributes.x, 150 - 240);
       }},
      {"above the screen", [](OscRecordBytes& b) { SetI32(b, 16, -40); },
       [](const ScopeState&, const ScopeWindowGeometry& g) { EXPECT_EQ(g.Attributes.y, 0); }},
      {"right of the screen", [](OscRecordBytes& b) { SetI32(b, 12, 2000); },
       [](const ScopeState&, const ScopeWindowGeometry& g) { EXPECT_EQ(g.Attributes.x, 924); }},
      {"FFT length 0", [](OscRecordBytes& b) { SetI16(b, 462, 0); },
       [](const ScopeState& s, const ScopeWindowGeometry&) { EXPECT_EQ(s.FftSize, 512); }},
      {"panel scale byte below 5", [](OscRecordBytes& b) { SetI32(b, 472, 0x02000003); },
       [](const ScopeState& s, const ScopeWindowGeometry&) {
         EXPECT_DOUBLE_EQ(s.PanelSizeFactor, 15);
       }},
      {"held comes back freezing", [](OscRecordBytes& b) { SetI16(b, 172, 2); },
       [](const ScopeState& s, const ScopeWindowGeometry&) {
         // Run state 2 at byte 172 is held; it reopens as a request to freeze, not as already
         // frozen.
         EXPECT_EQ(s.RunState, kFreezeRequested);
       }},
      {"single shot runs", [](OscRecordBytes& b) { SetI16(b, 172, 2), SetI16(b, 32, 6); },
       [](const ScopeState& s, const ScopeWindowGeometry&) { EXPECT_EQ(s.RunState, kRunning); }},
      {"NORM opens the trigger set-up", [](OscRecordBytes&) {},
       [](const ScopeState& s, const ScopeWindowGeometry&) {
         // The patch is empty: the fixture's NORM trigger by itself shows the set-up and the
         // marker.
         EXPECT_EQ(s.TriggerSetupShown, 1);
         EXPECT_TRUE(s.TriggerMarkerShown);
       }},
      {"hidden",
       [](OscRecordBytes& b) { SetI16(b, 30, static_cast<std::int16_t>(GetI16(b, 30) | 4)); },
       [](const ScopeState& s, const ScopeWindowGeometry&) { EXPECT_TRUE(s.HiddenByRecord); }},
      {"panels attached",
       [](OscRecordBytes& b) { SetI16(b, 30, static_cast<std::int16_t>(GetI16(b, 30) | 16)); },
       [](const ScopeState& s, const ScopeWindowGeometry&) {
         EXPECT_TRUE(s.AttachPanelsOnCreate);
       }},
  };
  // Each case patches its own fresh copy of the golden record, so no patch carries into the next
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OscRecordBytes b = GoldenRecord();
    c.patch(b);
    ScopeState s;
    ScopeWindowGeometry g;
    std::array<ProbeSlot, 8> probes{};
    ASSERT_TRUE(LoadFromRecord(b, kScopeRestoreFull, 10, kScreen, s, g, probes));
    c.check(s, g);
  }
}

TEST(OscRecord, OddModesMoveOnlyTheProbesEvenModesNothing) {
  const OscRecordBytes b = GoldenRecord();
  ScopeState s;
  s.SweepTime = 0.1;
  ScopeWindowGeometry g;
  std::array<ProbeSlot, 8> probes{};
  for (ProbeSlot& p : probes) p.net = 5;
  // Mode 1 takes only the probes' x and y: their nets stay 5, the sweep time stays 0.1 and the
  // window x stays 0; mode 0 leaves even the probes at zero.
  ASSERT_TRUE(LoadFromRecord(b, 1, 10, kScreen, s, g, probes));
  EXPECT_EQ(probes[1].x, 30);
  EXPECT_EQ(probes[6].y, 70);
  EXPECT_EQ(probes[6].net, 5);
  EXPECT_DOUBLE_EQ(s.SweepTime, 0.1);
  EXPECT_EQ(g.Attributes.x, 0);
  std::array<ProbeSlot, 8> untouched{};
  ASSERT_TRUE(LoadFromRecord(b, 0, 10, kScreen, s, g, untouched));
  EXPECT_EQ(untouched[1].x, 0);
}

// A probe point no sheet holds (the refresh of the netlist subtracts from
// it) is held within the sheet's coordinates, in both restores.
TEST(OscRecord, ProbePointsAreHeldWithinTheSheetsCoordinates) {
  OscRecordBytes b = GoldenRecord();
  // Probe 0's x at INT_MIN and y at INT_MAX are pulled to the coordinate limit on each side, while
  // -30000 is within it.
  SetI32(b, 304, std::numeric_limits<std::int32_t>::min());
  SetI32(b, 308, std::numeric_limits<std::int32_t>::max());
  SetI32(b, 312, -30000);  // a lifted probe stays where it was put
  // The full and the probe-only restores apply the same limit.
  for (int mode : {kScopeRestoreFull, kScopeRestoreProbes}) {
    SCOPED_TRACE(mode);
    ScopeState s;
    ScopeWindowGeometry g;
    std::array<ProbeSlot, 8> probes{};
    ASSERT_TRUE(LoadFromRecord(b, mode, 10, kScreen, s, g, probes));
    EXPECT_EQ(probes[0].x, -kCoordinateLimit);
    EXPECT_EQ(probes[0].y, kCoordinateLimit);
    EXPECT_EQ(probes[1].x, -30000);
    EXPECT_EQ(probes[7].x, 30);
  }
}

// The last field is an int32 at 476, so a whole record is 480 bytes; 479 is refused, and the
// outputs keep their defaults: the AUTO trigger and a 232-wide panel.
TEST(OscRecord, ShortRecordChangesNothing) {
  const OscRecordBytes b = GoldenRecord();
  ScopeState s;
  ScopeWindowGeometry g;
  std::array<ProbeSlot, 8> probes{};
  EXPECT_FALSE(LoadFromRecord(std::span<const std::uint8_t>(b).first(479), kScopeRestoreFull, 10,
                              kScreen, s, g, probes));
  EXPECT_EQ(s.TriggerMode, kTriggerAuto);
  EXPECT_EQ(g.PanelRect.right, 232);
}

// Records not written by this program: every field that indexes a table or
// divides takes its default; nothing else suffers.
TEST(OscRecord, HostileFieldsTakeTheirDefaults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::function<void(OscRecordBytes&)> patch;
    std::function<void(const ScopeState&, const ScopeWindowGeometry&)> check;
  };
  const Case cases[] = {
      {"trigger source 7", [](OscRecordBytes& b) { SetI16(b, 162, 7); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.TriggerSource, 0); }},
      {"selected channel 9", [](OscRecordBytes& b) { SetI16(b, 166, 9 * 64 + 3); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.SelectedChannel, 0); }},
      {"panel slots 5 and -1", [](OscRecordBytes& b) { SetI16(b, 168, 5), SetI16(b, 170, -1); },
       [](const ScopeState& s, auto&) {
         // Neither 5 nor -1 is a channel of four; the slots end as {0, 1}.
         EXPECT_EQ(s.PanelSlotChannel, (std::array<int, 2>{0, 1}));
       }},
      {"window code 4", [](OscRecordBytes& b) { SetI16(b, 286, 4); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.FftWindowCode, 1); }},
      {"readout channels -3 and 9",
       [](OscRecordBytes& b) { SetI16(b, 370, -3), SetI16(b, 372, 9); },
       [](const ScopeState& s, auto&) {
         EXPECT_EQ(s.MeasureChannelA, 0);
         EXPECT_EQ(s.MeasureChannelB, 1);
       }},
      {"last channel 2 is three channels", [](OscRecordBytes& b) { SetI16(b, 166, 2); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.LastChannel, 2); }},
      {"last channel 9 is the old layout", [](OscRecordBytes& b) { SetI16(b, 166, 9); },
       [](const ScopeState& s, auto&) {
         // Word 9 alone means selected channel 0 and last channel 9, which is read as the older
         // layout: four channels, with channel 1 spanning 4 to -4 instead of the record's 3 to -5.
         EXPECT_EQ(s.LastChannel, 3);
         EXPECT_DOUBLE_EQ(s.RangeTop[1], 4.0);
         EXPECT_DOUBLE_EQ(s.RangeBottom[1], -4.0);
       }},
      {"old layout with a marker at 0",
       [](OscRecordBytes& b) { SetI16(b, 166, 9), SetF64(b, 138, 0.0); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.TriggerMarkerPx[1].y, 25); }},
      {"dB scale 0", [](OscRecordBytes& b) { SetI16(b, 276, 0); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.FftDbScale, 3); }},
      {"trace order not a permutation", [](OscRecordBytes& b) { SetI16(b, 466, 3); },
       [](const ScopeState& s, auto&) {
         // Byte 466 is channel 1's slot, so the order reads 3, 3, 1, 0, which is not a
         // permutation, and the default 3, 2, 1, 0 is taken.
         EXPECT_EQ(s.TraceOrder, (std::array<int, 4>{3, 2, 1, 0}));
       }},
      {"FFT length 1000", [](OscRecordBytes& b) { SetI16(b, 462, 1000); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.FftSize, 512); }},
      {"FFT length 16384", [](OscRecordBytes& b) { SetI16(b, 462, 16384); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.FftSize, 512); }},
      {"sub-points 0", [](OscRecordBytes& b) { SetI16(b, 368, 0); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.SubPointsForced, 10); }},
      {"fixed step NaN", [nan](OscRecordBytes& b) { SetF64(b, 446, nan); },
       [](const ScopeState& s, auto&) { EXPECT_DOUBLE_EQ(s.FixStepTime, 2e-6); }},
      {"fixed step negative", [](OscRecordBytes& b) { SetF64(b, 446, -1.0); },
       [](const ScopeState& s, auto&) { EXPECT_DOUBLE_EQ(s.FixStepTime, 2e-6); }},
      {"range of no height", [](OscRecordBytes& b) { SetF64(b, 190, 1.0); },
       [](const ScopeState& s, auto&) {
         // A bottom equal to the top (both 1) gives zero height, so channel 0 keeps 1 to -7.
         EXPECT_DOUBLE_EQ(s.RangeTop[0], 1.0);
         EXPECT_DOUBLE_EQ(s.RangeBottom[0], -7.0);
       }},
      {"range infinite", [inf](OscRecordBytes& b) { SetF64(b, 200, inf); },
       [](const ScopeState& s, auto&) { EXPECT_DOUBLE_EQ(s.RangeTop[1], 3.0); }},
      // Its zero line would lie 8e13 divisions below the screen's top.
      {"range too narrow for its size",
       [](OscRecordBytes& b) { SetF64(b, 182, 1e10), SetF64(b, 190, 1e10 - 1e-3); },
       [](const ScopeState& s, auto&) {
         // The same check rejects 1e5 to 1e5 - 8, whose zero line is 1e5 divisions (12500
         // eight-division screens) down, yet keeps 40 to 32, whose zero line is 40 divisions, or
         // five screens, down.
         EXPECT_DOUBLE_EQ(s.RangeTop[0], 1.0);
         EXPECT_DOUBLE_EQ(s.RangeBottom[0], -7.0);
       }},
      {"zero line twelve thousand screens away",
       [](OscRecordBytes& b) { SetF64(b, 182, 1e5), SetF64(b, 190, 1e5 - 8.0); },
       [](const ScopeState& s, auto&) { EXPECT_DOUBLE_EQ(s.RangeTop[0], 1.0); }},
      {"zero line a few screens away",
       [](OscRecordBytes& b) { SetF64(b, 182, 40.0), SetF64(b, 190, 32.0); },
       [](const ScopeState& s, auto&) { EXPECT_DOUBLE_EQ(s.RangeTop[0], 40.0); }},
      {"sound format",
       [](OscRecordBytes& b) {
         // Three channels, 12 bits, rate 0 and scale 0 are each replaced: 1 channel, 8 bits, 22050
         // Hz and scale 1.
         SetI16(b, 256, 3), SetI16(b, 262, 12), SetI32(b, 258, 0), SetF64(b, 268, 0);
       },
       [](const ScopeState& s, auto&) {
         EXPECT_EQ(s.SoundFormat.channels, 1);
         EXPECT_EQ(s.SoundFormat.bits, 8);
         EXPECT_DOUBLE_EQ(s.SoundFormat.rate, 22050.0);
         EXPECT_DOUBLE_EQ(s.SoundFormat.scale, 1.0);
       }},
      {"sound scale NaN, 16-bit stereo",
       [nan](OscRecordBytes& b) { SetF64(b, 268, nan), SetI16(b, 256, 2), SetI16(b, 262, 16); },
       [](const ScopeState& s, auto&) {
         // Block align is channels times bytes per sample: 2 * 16 / 8 = 4.
         EXPECT_DOUBLE_EQ(s.SoundFormat.scale, 1.0);
         EXPECT_EQ(s.SoundFormat.block_align, 4);
       }},
      {"sweep time NaN", [nan](OscRecordBytes& b) { SetF64(b, 174, nan); },
       [](const ScopeState& s, auto&) { EXPECT_DOUBLE_EQ(s.SweepTime, 0.005); }},
      {"trigger level NaN", [nan](OscRecordBytes& b) { SetF64(b, 66, nan); },
       [](const ScopeState& s, auto&) { EXPECT_DOUBLE_EQ(s.TriggerLevelPos[0], 0.0625); }},
      // Fractions of the screen a thousand screens off it: the face turns
      // them into pixels, which no int holds at 1e300.
      {"trigger point and level 1e300",
       [](OscRecordBytes& b) { SetF64(b, 98, 1e300), SetF64(b, 66, -1e300), SetF64(b, 130, 2e3); },
       [](const ScopeState& s, auto&) {
         // Byte 98 is channel 0's trigger point, 66 its level and 130 its marker height, all
         // fractions of the screen; all three are replaced, even the finite 2e3.
         EXPECT_DOUBLE_EQ(s.TriggerPointPos[0], 0.2);
         EXPECT_DOUBLE_EQ(s.TriggerLevelPos[0], 0.0625);
         EXPECT_DOUBLE_EQ(s.TriggerMarkerYPos[0], 0.0625);
       }},
      {"trigger level two screens below", [](OscRecordBytes& b) { SetF64(b, 66, 2.5); },
       [](const ScopeState& s, auto&) { EXPECT_DOUBLE_EQ(s.TriggerLevelPos[0], 2.5); }},
      {"cursors 1e300", [](OscRecordBytes& b) { SetF64(b, 376, 1e300), SetF64(b, 430, -1e300); },
       [](const ScopeState& s, auto&) {
         // CursorPos1 is checked against CursorTime1's default, so the replaced time cursor and
         // its position share one value.
         EXPECT_DOUBLE_EQ(s.CursorTime1, ScopeState{}.CursorTime1);
         EXPECT_DOUBLE_EQ(s.CursorPos1, ScopeState{}.CursorTime1);
         EXPECT_DOUBLE_EQ(s.CursorFft2, ScopeState{}.CursorFft2);
       }},
      {"sampling rate negative", [](OscRecordBytes& b) { SetF64(b, 278, -1.0); },
       [](const ScopeState& s, auto&) { EXPECT_DOUBLE_EQ(s.FftSampleRate, 20000.0); }},
      {"trigger mode 3", [](OscRecordBytes& b) { SetI16(b, 32, 3); },
       [](const ScopeState& s, auto&) { EXPECT_EQ(s.TriggerMode, kTriggerAuto); }},
      {"cursor and time-base bits 3", [](OscRecordBytes& b) { SetI16(b, 30, 0x06C0); },
       [](const ScopeState& s, auto&) {
         // 0x06C0 puts 3 in the two-bit cursor field (0x0600) and in the two-bit time-base field
         // (0x00C0); the golden flags hold 2 and 1 there, and 3 in either field reads as 0.
         EXPECT_EQ(s.CursorSelected, 0);
         EXPECT_EQ(s.TimeBaseMode, 0);
       }},
      {"unit and coupling 99", [](OscRecordBytes& b) { SetI16(b, 198, 99); },
       [](const ScopeState& s, auto&) {
         EXPECT_EQ(s.Coupling[0], kCouplingDc);
         EXPECT_EQ(s.ChannelKind[0], kChannelVoltage);
       }},
      {"window of the largest size",
       [](OscRecordBytes& b) {
         // Width, height and frame height at INT32_MAX: the face width derived from them must
         // still land within 0 to 32767, and the window width must stay positive.
         SetI32(b, 20, 0x7FFFFFFF), SetI32(b, 24, 0x7FFFFFFF), SetI32(b, 454, 0x7FFFFFFF);
       },
       [](const ScopeState&, const ScopeWindowGeometry& g) {
         EXPECT_LE(g.PanelRect.right, 32767);
         EXPECT_GE(g.PanelRect.right, 0);
         EXPECT_GT(g.Attributes.w, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OscRecordBytes b = GoldenRecord();
    c.patch(b);
    ScopeState s;
    ScopeWindowGeometry g;
    std::array<ProbeSlot, 8> probes{};
    // None of these patches makes the load refuse the record.
    ASSERT_TRUE(LoadFromRecord(b, kScopeRestoreFull, 10, kScreen, s, g, probes));
    c.check(s, g);
  }
}

}  // namespace
}  // namespace zb
