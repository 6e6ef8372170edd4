// Creating an instrument before its window: taking its number, its caption,
// where its probes go, and where a tester window stands beside its probe.
#include "schematic/instrument_creation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_instrument_numbers.h"

namespace zb {
namespace {

using Kind = InstrumentKind;

// Checks the helpers used before an instrument window exists: where its probes sit on the sheet,
// how its probe slots in the model are claimed, its caption, how a free number is taken, and where
// a tester window opens beside its probe. A scope's eight probes form two columns 20 apart with
// rows 10 apart, and each further scope sits 50 lower. An origin of (123, 457) is first brought
// down to (120, 450) before the offsets are added. Testers sit 30 lower per number, from base plus
// (10, 220) for tester 0 to (10, 430) for tester 7, and number 8 gets no points.
TEST(InstrumentCreationTest, ProbePlacement) {
  const struct {
    const char* what;
    Kind kind;
    int number;
    IntPoint origin;
    std::vector<SheetPoint> points;
  } cases[] = {
      {"oscilloscope 1",
       Kind::kScope,
       0,
       {0, 0},
       {{10, 40}, {30, 40}, {10, 50}, {30, 50}, {10, 60}, {30, 60}, {10, 70}, {30, 70}}},
      {"oscilloscope 2, 50 lower",
       Kind::kScope,
       1,
       {0, 0},
       {{10, 90}, {30, 90}, {10, 100}, {30, 100}, {10, 110}, {30, 110}, {10, 120}, {30, 120}}},
      {"oscilloscope 1 from a view at (123, 457): base (120, 450)",
       Kind::kScope,
       0,
       {123, 457},
       {{130, 490},
        {150, 490},
        {130, 500},
        {150, 500},
        {130, 510},
        {150, 510},
        {130, 520},
        {150, 520}}},
      {"analyser 2, Start on top",
       Kind::kAnalyzer,
       1,
       {0, 0},
       {{30, 150}, {30, 160}, {30, 170}, {30, 180}, {30, 190}}},
      {"analyser 1 from (123, 457)",
       Kind::kAnalyzer,
       0,
       {123, 457},
       {{130, 600}, {130, 610}, {130, 620}, {130, 630}, {130, 640}}},
      {"tester 8", Kind::kTester, 7, {0, 0}, {{10, 430}, {10, 440}}},
      {"tester 1 from (123, 457)", Kind::kTester, 0, {123, 457}, {{130, 670}, {130, 680}}},
      {"no tester 9", Kind::kTester, 8, {0, 0}, {}},
  };
  for (const auto& c : cases) {
    // The trace tags any failure with the case's description, which the loop would otherwise hide.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(InstrumentProbePoints(c.kind, c.number, c.origin), c.points);
  }
}

class QuietHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

// Placing analyser 1's probes claims slots 5 to 9 of AnalyzerProbes, five per analyser. Each slot
// is set to ground with its text cleared, even one that held an old net and label.
TEST(InstrumentCreationTest, ProbesArePutInUseOnGround) {
  QuietHost host;
  CircuitModel model(host);
  ProbeSlot old;
  old.net = 7;
  old.text[0] = '5';
  model.AnalyzerProbes[5] = old;
  PlaceInstrumentProbes(model, Kind::kAnalyzer, 1, {0, 0});
  for (int slot = 5; slot < 10; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(model.AnalyzerProbes[slot].net, kNetGround);
    EXPECT_EQ(model.AnalyzerProbes[slot].text[0], '\0');
  }
  EXPECT_EQ(model.AnalyzerProbes[4].net, kNetProbeUnused);  // analyser 1's stay parked
  // Scope number 2 has no slots, so the lookup yields an empty span. Testers take two slots each,
  // so tester 7 starts at slot 14.
  EXPECT_TRUE(InstrumentProbeSlots(model, Kind::kScope, 2).empty());
  EXPECT_EQ(InstrumentProbeSlots(model, Kind::kTester, 7).data(), &model.TesterProbes[14]);
}

TEST(InstrumentCreationTest, Captions) {
  // Scope and analyser captions show the number plus one, so scope 0 reads ".1". The tester
  // caption here begins with 7 for number 7.
  EXPECT_EQ(InstrumentCaption(Kind::kScope, 0), "4CH OscilloScope.1");
  EXPECT_EQ(InstrumentCaption(Kind::kAnalyzer, 1), "4CH FrequencyAnalyzer.2");
  EXPECT_EQ(InstrumentCaption(Kind::kTester, 7), "7ﾃﾞｨｼﾞﾀﾙﾃｽﾀ");
}

// The fake keeps a journal of every take and give-back. Its scope pool starts with 0 and 1 free.
TEST(InstrumentCreationTest, TakingANumber) {
  {
    // Asking for 1 while 0 is free takes 0, then 1, and gives 0 back.
    test::FakeInstrumentNumbers numbers;
    // Asking for a given number takes free numbers in turn until that one is reached, then gives
    // back every number taken on the way. The pool therefore ends as it started, apart from the
    // number returned.
    EXPECT_EQ(TakeInstrumentNumber(numbers, Kind::kScope, 1), 1);
    EXPECT_EQ(numbers.journal, (std::vector<std::string>{"take 0", "take 1", "back 0"}));
    EXPECT_EQ(numbers.free[Kind::kScope], (std::set<int>{0}));
  }
  {
    // A number in use is not had; what was taken on the way goes back.
    test::FakeInstrumentNumbers numbers;
    numbers.free[Kind::kTester] = {0, 2, 5};
    // 3 is not in {0, 2, 5}, so all three are taken and the fake reports "none". The three then go
    // back in the order they were taken.
    EXPECT_EQ(TakeInstrumentNumber(numbers, Kind::kTester, 3), kNoInstrumentNumber);
    EXPECT_EQ(numbers.journal, (std::vector<std::string>{"take 0", "take 2", "take 5", "none",
                                                         "back 0", "back 2", "back 5"}));
    EXPECT_EQ(numbers.free[Kind::kTester], (std::set<int>{0, 2, 5}));
  }
  {
    // The lowest free one, until none is left.
    test::FakeInstrumentNumbers numbers;
    // -1 asks for no particular number, so the first free one is kept. The scope pool holds only 0
    // and 1, so the third call gets kNoInstrumentNumber.
    EXPECT_EQ(TakeInstrumentNumber(numbers, Kind::kScope, -1), 0);
    EXPECT_EQ(TakeInstrumentNumber(numbers, Kind::kScope, -1), 1);
    EXPECT_EQ(TakeInstrumentNumber(numbers, Kind::kScope, -1), kNoInstrumentNumber);
  }
}

TEST(InstrumentCreationTest, TesterWindowBesideItsProbe) {
  ProbeSlot probe;
  probe.x = 100;
  probe.y = 200;
  probe.net = 3;
  IntPoint at;
  // The spot is written into `at` and the call reports success. With the probe at (100, 200),
  // offset (20, 40) and zoom 10, the window lands at (101, 169).
  ASSERT_TRUE(TesterWindowPosition(probe, {20, 40}, 10, true, at));
  EXPECT_EQ(at, (IntPoint{101, 169}));
  ASSERT_TRUE(TesterWindowPosition(probe, {20, 40}, 15, true, at));
  EXPECT_EQ(at, (IntPoint{152, 254}));  // (101 * 15 + 5) / 10, (169 * 15 + 5) / 10
  // With the fourth argument false, the expected spot is (100, -100), even at zoom 15.
  ASSERT_TRUE(TesterWindowPosition(probe, {20, 40}, 15, false, at));
  EXPECT_EQ(at, (IntPoint{100, -100}));
  // A probe marked kNetProbeUnused has nothing to stand beside, so the call fails and `at` is not
  // relied on.
  probe.net = kNetProbeUnused;
  EXPECT_FALSE(TesterWindowPosition(probe, {0, 0}, 10, true, at));
}

}  // namespace
}  // namespace zb
