// The tester's commands and its 64-byte record: the byte layout, a round
// trip, and records from outside that load as the checks say.
#include "sources/dg_tester_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "model/limits.h"

namespace zb {
namespace {

TEST(DgTesterState, NewTesterShowsThePlaceholder) {
  const DgTesterState s(3);
  EXPECT_EQ(s.Number, 3);
  EXPECT_EQ(s.Digits, 4);
  EXPECT_EQ(s.Mode, kTesterVoltmeter);
  EXPECT_EQ(s.Resistance, 1e12);
  EXPECT_EQ(s.Lines[0], "-.---- V");
  EXPECT_EQ(s.Size, (TesterSize{58, 13}));
}

TEST(DgTesterState, MeterSwitchSwapsResistanceUnlessPartReadingsShow) {
  DgTesterState s(0);
  ASSERT_TRUE(s.SwitchMeter());
  EXPECT_EQ(s.Mode, kTesterAmmeter);
  EXPECT_EQ(s.Resistance, 0.001);
  EXPECT_TRUE(s.UpdateFlag);
  ASSERT_TRUE(s.SwitchMeter());
  EXPECT_EQ(s.Mode, kTesterVoltmeter);
  EXPECT_EQ(s.Resistance, 1e12);

  s.DisplayKind = kDisplayPartReadings;
  s.UpdateFlag = false;
  EXPECT_FALSE(s.SwitchMeter());
  EXPECT_EQ(s.Mode, kTesterVoltmeter);
  EXPECT_FALSE(s.UpdateFlag);
}

TEST(DgTesterState, DigitsAndHold) {
  DgTesterState s(0);
  s.SetDigits(8);
  EXPECT_EQ(s.Digits, 4);
  s.SetDigits(7);
  EXPECT_EQ(s.Digits, 7);
  EXPECT_TRUE(s.UpdateFlag);
  s.UpdateFlag = false;
  EXPECT_FALSE(s.ToggleHold());  // held: nothing to measure
  EXPECT_FALSE(s.UpdateFlag);
  EXPECT_TRUE(s.ToggleHold());  // released: measure at once
  EXPECT_TRUE(s.UpdateFlag);
}

TEST(TesterRecord, FieldsAtTheirOffsets) {
  DgTesterState s(1);
  s.Digits = 6;
  s.SwitchMeter();
  s.FollowedZoom = 15;
  WinRecord window;
  window.x = 300;
  window.y = 400;
  window.w = 72;
  window.h = 13;
  const TesterRecord r = s.SaveState(window, {10, 250}, {10, 260}, 0.05);
  std::array<std::uint8_t, 64> bytes{};
  ASSERT_TRUE(r.ToBytes(bytes));
  auto i32 = [&](std::size_t at) {
    return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     bytes[at + 3] << 24);
  };
  auto f64 = [&](std::size_t at) {
    double d;
    std::memcpy(&d, &bytes[at], 8);
    return d;
  };
  EXPECT_EQ(i32(4), 502 + 15000);  // id with the followed zoom
  EXPECT_EQ(i32(12), 300);
  EXPECT_EQ(i32(16), 400);
  EXPECT_EQ(bytes[28] | bytes[29] << 8, 6);
  EXPECT_EQ(bytes[30] | bytes[31] << 8, 2);  // the mode alone
  EXPECT_EQ(f64(32), 0.001);
  EXPECT_EQ(i32(40), 10);
  EXPECT_EQ(i32(44), 250);
  EXPECT_EQ(i32(52), 260);
  EXPECT_EQ(f64(56), 0.05);

  TesterRecord back;
  ASSERT_TRUE(TesterRecord::FromBytes(bytes, back));
  DgTesterState loaded(1);
  loaded.LoadState(back);
  EXPECT_EQ(loaded.Digits, 6);
  EXPECT_EQ(loaded.Mode, kTesterAmmeter);
  EXPECT_EQ(loaded.Resistance, 0.001);
  // The saved mode field has no tens digit: the zoom is followed again.
  EXPECT_EQ(loaded.FollowedZoom, 0);
  EXPECT_EQ(back.plus, (IntPoint{10, 250}));
  EXPECT_EQ(back.minus, (IntPoint{10, 260}));
  EXPECT_EQ(back.time_step, 0.05);
  // Too short a record is no record.
  EXPECT_FALSE(TesterRecord::FromBytes(std::span(bytes).first(63), back));

  // Probe points no sheet holds come back within the sheet's coordinates.
  for (std::size_t at : {40u, 48u}) bytes[at + 3] = 0x80;  // x far to the left
  bytes[44 + 3] = 0x7F;                                    // plus y far below
  ASSERT_TRUE(TesterRecord::FromBytes(bytes, back));
  EXPECT_EQ(back.plus, (IntPoint{-kCoordinateLimit, kCoordinateLimit}));
  EXPECT_EQ(back.minus, (IntPoint{-kCoordinateLimit, 260}));
}

TEST(TesterRecord, HostileRecordsLoadChecked) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::uint16_t digits, mode;
    double resistance;
    int want_digits, want_mode;
    double want_resistance;
    int want_zoom;
  };
  const Case cases[] = {
      {"plain ammeter", 5, 2, 0.002, 5, 2, 0.002, 0},
      {"digits 2", 2, 1, 1e12, 4, 1, 1e12, 0},
      {"digits 0", 0, 1, 1e12, 4, 1, 1e12, 0},
      {"digits 65535", 65535, 1, 1e12, 4, 1, 1e12, 0},
      {"mode 0", 4, 0, 5.0, 4, 1, 5.0, 0},
      {"mode 7", 4, 7, 5.0, 4, 1, 5.0, 0},
      {"tens digit is the zoom", 4, 152, 0.001, 4, 2, 0.001, 5},
      {"mode 65535", 4, 65535, 1e12, 4, 1, 1e12, 3},
      {"zero resistance", 4, 2, 0.0, 4, 2, 0.001, 0},
      {"negative resistance", 4, 1, -1.0, 4, 1, 1e12, 0},
      {"infinite resistance", 4, 1, inf, 4, 1, 1e12, 0},
      {"NaN resistance", 4, 2, nan, 4, 2, 0.001, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TesterRecord r;
    r.digits = c.digits;
    r.mode = c.mode;
    r.resistance = c.resistance;
    DgTesterState s(0);
    s.LoadState(r);
    EXPECT_EQ(s.Digits, c.want_digits);
    EXPECT_EQ(s.Mode, c.want_mode);
    EXPECT_EQ(s.Resistance, c.want_resistance);
    EXPECT_EQ(s.FollowedZoom, c.want_zoom);
    EXPECT_TRUE(s.UpdateFlag);
  }
}

TEST(DgTesterState, TypedStepTime) {
  EXPECT_EQ(TypedStepTime("50m"), 0.05);
  EXPECT_EQ(TypedStepTime("abc"), 0.0);
  EXPECT_EQ(TypedStepTime("-1"), -1.0);  // the analysis follows its interval
  EXPECT_EQ(TypedStepTime("1e999"), 0.0);
  EXPECT_EQ(StepTimeText(0.2), "0.2");
}

}  // namespace
}  // namespace zb
