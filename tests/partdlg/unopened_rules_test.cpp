// The rules of the wire, multiplier, adder, delay and sampler dialogs, and
// the supply voltages a coefficient file sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/si_value.h"
#include "partdlg/add_set_rules.h"
#include "partdlg/delay_set2_rules.h"
#include "partdlg/delay_set_rules.h"
#include "partdlg/fake_dialog_timer.h"
#include "partdlg/mult_set_rules.h"
#include "partdlg/partdlg_fixture.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/supply_values.h"
#include "partdlg/wir_set_rules.h"

namespace zb {
namespace {

namespace id = partdlg_id;
namespace fs = std::filesystem;

// Fixture that adds a fake timer for the multiplier and delay dialogs, so tests can move time
// forward with Advance instead of waiting.
class UnopenedRulesTest : public test::PartDlgTest {
 protected:
  test::FakeDialogTimer timer_;
};

TEST_F(UnopenedRulesTest, WireEndsWidthAndColour) {
  constexpr std::uint32_t kWireColour = 0x00800000;  // the schematic's wire brush
  // Each case gives the record before Open, the texts and drawn box set before Ok, and the record
  // expected after Ok.
  struct Case {
    WireRecord wire;
    const char *x1, *x2, *width, *red, *green, *blue;
    bool drawn;
    WireRecord expected;
  } cases[] = {
      // Ends put in order; the brush colour is no colour of its own.
      {{100, 50, 40, 50, -1, 0},
       "100",
       "40",
       "1",
       "0",
       "0",
       "128",
       false,
       {40, 50, 100, 50, -1, 0}},
      // A colour of its own, width 3 (bits 1-2), parts taken modulo 256.
      {{40, 50, 100, 50, 7, 0},
       "40",
       "100",
       "3",
       "257",
       "2",
       "-1",
       false,
       {40, 50, 100, 50, 7, static_cast<std::int32_t>(0xFF020100u | 4u | 1u)}},
      // A drawn line keeps its ends as typed; width 0 counts as 1.
      {{40, 50, 100, 50, -1, 0},
       "100",
       "40",
       "0",
       "0",
       "0",
       "128",
       true,
       {100, 50, 40, 50, -6, static_cast<std::int32_t>(0x80000000u | 1u)}},
      // Unchecked, a drawn line becomes a wire again.
      {{40, 50, 100, 50, -6, 0},
       "40",
       "100",
       "9",
       "0",
       "0",
       "128",
       false,
       {40, 50, 100, 50, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x1);
    WireRecord wire = c.wire;
    WirSetRules rules(controls_, wire, kWireColour, host_);
    rules.Open();
    // Open ticks the drawn box exactly when the record's net is -6, the marker that the third
    // case's expected record carries.
    EXPECT_EQ(controls_.Checked(id::kWireDrawn), c.wire.net == -6);
    controls_.SetText(id::kWireX1, c.x1);
    controls_.SetText(id::kWireX2, c.x2);
    controls_.SetText(id::kWireWidth, c.width);
    controls_.SetText(id::kWireRed, c.red);
    controls_.SetText(id::kWireGreen, c.green);
    controls_.SetText(id::kWireBlue, c.blue);
    controls_.SetChecked(id::kWireDrawn, c.drawn);
    // Cleared so that the single rectangle checked below comes from this Ok alone.
    host_.rects.clear();
    rules.Ok();
    EXPECT_EQ(wire, c.expected);
    ASSERT_EQ(host_.rects.size(), 1u);
    // The repainted area is the wire's span widened by 10 on every side, whichever order the ends
    // were typed in: x 40..100 becomes 30..110, and y 50 becomes 40..60.
    EXPECT_EQ(host_.rects[0], (std::array<int, 4>{30, 40, 110, 60}));
  }
  // The dialog shows what it stored.
  WireRecord wire{0, 0, 0, 0, -1, static_cast<std::int32_t>(0xFF020100u | 4u | 1u)};
  // The colour word here is the one the second case stored, so opening it must give back width 3
  // and parts 1, 2 and 255, which are 257 and -1 reduced modulo 256.
  WirSetRules rules(controls_, wire, kWireColour, host_);
  rules.Open();
  EXPECT_EQ(controls_.Text(id::kWireWidth), "3");
  EXPECT_EQ(controls_.Text(id::kWireRed), "1");
  EXPECT_EQ(controls_.Text(id::kWireGreen), "2");
  EXPECT_EQ(controls_.Text(id::kWireBlue), "255");
}

TEST_F(UnopenedRulesTest, MultiplierKeepsConstantStepAndQuantization) {
  // Before the TAB come the value, the rate, the bits and two more fields; after it come the
  // position and the step. Variant bit 0 set selects the constant type.
  const int mult = AddPart(kKindMultiplier, 1, "2 32k 8 1 1\t3 0.5");
  Part(mult).variant = 1;
  MultSetRules rules(controls_, Part(mult), timer_, &owner_);
  rules.Open();
  EXPECT_TRUE(controls_.Checked(id::kMultConstantType));
  EXPECT_EQ(controls_.Text(id::kMultConstant), "0.5");  // 2 less 3 steps of 0.5
  EXPECT_EQ(controls_.Text(id::kMultPosition), "3");
  EXPECT_EQ(controls_.Text(id::kMultStep), "0.5");
  EXPECT_EQ(controls_.Text(id::kMultFs), "32k");
  EXPECT_EQ(controls_.Text(id::kMultBits), "8");
  EXPECT_FALSE(controls_.Checked(id::kMultFloat));
  EXPECT_EQ(controls_.Text(id::kMultSign), "+,-");
  // While the sign reads "+,-", the LSB is a span of 2 over 2^8 = 256 steps; after Unipolar it
  // becomes 1/256.
  EXPECT_EQ(controls_.Text(id::kMultLsb), FormatSiValue(2.0 / 256.0, 31, 8));
  ASSERT_TRUE(rules.Ok());
  // An Ok with no edits writes back the same text.
  EXPECT_EQ(Value(mult), "2 32k 8 1 1\t3 0.5");

  // Stepping the position does not recompute at once; it arms the timer with kVirtualDelay.
  rules.StepPosition(1);
  EXPECT_EQ(timer_.interval, id::kVirtualDelay);
  controls_.SetChecked(id::kMultUnipolar, true);
  rules.QuantizerChanged();
  EXPECT_EQ(controls_.Text(id::kMultSign), "+");
  EXPECT_EQ(controls_.Text(id::kMultLsb), FormatSiValue(1.0 / 256.0, 31, 8));

  // The constant field is the stored value less position times step, so Ok stores constant +
  // position × step: -0.3 + 3 × 0.1 gives 0, and 5 + 3 × 0.1 gives 5.3.
  struct Case {
    const char *bits, *range, *constant, *position, *step;
    bool floating, two_inputs;
    const char* after;
  } cases[] = {
      {"0", "2", "1", "0", "0", false, false, "1 32k 8 2 0\t0 0"},           // 0 keeps 8
      {"250", "-3", "1", "0", "0", true, false, "1 32k -100 3 0\t0 0"},      // capped, magnitude
      {"12", "abc", "1", "0", "0", false, false, "1 32k 12 1 0\t0 0"},       // no digit: kept
      {"12", "1", "-0.3", "3", "0.1", false, false, "0 32k 12 1 0\t3 0.1"},  // cancelled
      {"12", "1", "5", "3", "0.1", false, true, "5.3 32k 12 1 0"},
  };
  // A floating multiplier stores its bit count negated, so 250 is capped and written as -100. A
  // negative range is stored as its magnitude.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    controls_.SetText(id::kMultBits, c.bits);
    controls_.SetText(id::kMultRange, c.range);
    controls_.SetText(id::kMultConstant, c.constant);
    controls_.SetText(id::kMultPosition, c.position);
    controls_.SetText(id::kMultStep, c.step);
    controls_.SetChecked(id::kMultFloat, c.floating);
    controls_.SetChecked(id::kMultConstantType, !c.two_inputs);
    controls_.SetChecked(id::kMultTwoInputs, c.two_inputs);
    ASSERT_TRUE(rules.Ok());
    EXPECT_EQ(Value(mult), c.after);
    // Two inputs clear variant bit 0, and the last case shows that the stored text then has no TAB
    // tail.
    EXPECT_EQ(Part(mult).variant & 1, c.two_inputs ? 0 : 1);
  }
}

TEST_F(UnopenedRulesTest, AdderKeepsItsFirstTokenAndTakesTheType) {
  const int add = AddPart(kKindAdder);  // "1.0"
  AddSetRules rules(controls_, Part(add), &owner_);
  rules.Open();
  // A fresh adder opens as floating with 16 bits, so the LSB field shows dashes instead of a
  // value.
  EXPECT_FALSE(controls_.Checked(id::kAddTypeA));
  EXPECT_TRUE(controls_.Checked(id::kAddFloat));
  EXPECT_EQ(controls_.Text(id::kAddBits), "16");
  EXPECT_EQ(controls_.Text(id::kAddLsb), "--- ");
  controls_.SetChecked(id::kAddTypeB, true);
  controls_.SetChecked(id::kAddSmall, true);
  ASSERT_TRUE(rules.Ok());
  // The first token "1.0" passes through unchanged and floating appears as -16 bits. Choosing type
  // B and ticking the small box give variant 1 | 4.
  EXPECT_EQ(Value(add), "1.0 32k -16 1 1");
  EXPECT_EQ(Part(add).variant, 1 | 4);
}

TEST_F(UnopenedRulesTest, DelayCountIsCorrectedOnItsTimer) {
  struct Case {
    double entered;
    int count;
  } cases[] = {{0.0, 1}, {-5.7, 5}, {2000.0, 1000}, {1000.0, 1000}, {999.9, 999}};
  // DelayCountOf takes the magnitude, truncates it and keeps it within 1..1000: -5.7 gives 5,
  // 999.9 gives 999, 0 gives 1 and 2000 gives 1000.
  for (const Case& c : cases) EXPECT_EQ(DelayCountOf(c.entered), c.count) << c.entered;

  const int delay = AddPart(kKindDelay);  // "32k 1"
  DelaySet2Rules rules(controls_, Part(delay), timer_, &owner_);
  // The fake timer calls OnTimer on expiry, in place of a real timer message.
  timer_.on_expiry = [&] { rules.OnTimer(); };
  rules.Open();
  EXPECT_EQ(controls_.Text(id::kDelayInitial), "0");
  // The time field shows count over rate, here 1 / 32000 s for count 1.
  EXPECT_EQ(controls_.Text(id::kDelayTime), FormatSiValue(1 / 32000.0, 31, 5));
  controls_.SetText(id::kDelayCount, "-16.5");
  rules.CountChanged();
  // CountChanged only arms the timer, so the typed text stays as it is until 1800 ms have passed.
  timer_.Advance(1799);
  EXPECT_EQ(controls_.Text(id::kDelayCount), "-16.5");
  timer_.Advance(1);
  EXPECT_EQ(controls_.Text(id::kDelayCount), "16");
  // Once the count is corrected to 16, the time becomes 16 / 32000 = 0.5 ms.
  EXPECT_EQ(controls_.Text(id::kDelayTime), "0.5m");
  controls_.SetText(id::kDelayInitial, "0.25");
  controls_.SetChecked(id::kDelaySmall, true);
  ASSERT_TRUE(rules.Ok());
  // The initial value becomes the third token, and the small box gives variant 4.
  EXPECT_EQ(Value(delay), "32k 16 0.25");
  EXPECT_EQ(Part(delay).variant, 4);
}

// Fixture whose sampler is a delay part with variant 1. Each test gets a fresh folder for its
// coefficient files.
class SamplerRulesTest : public UnopenedRulesTest {
 protected:
  void SetUp() override {
    UnopenedRulesTest::SetUp();
    sampler_ = AddPart(kKindDelay, 1, "32k -16 1 1");
    Part(sampler_).variant = 1;
    // Each test in its own folder: ctest runs them side by side.
    dir_ = fs::path(ZB_BUILD_DIR) / "sampler_rules" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Removing the folder first drops files left by an earlier run.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  int AddSupply(int number, const char* value = "10") {
    // The expectation fails unless CollectUseNum returns the requested number. The tests rely on
    // that number for the order of the supplies.
    EXPECT_EQ(model_->PartsNum.CollectUseNum(kKindDcSupply, number), number);
    return AddPart(kKindDcSupply, number, value);
  }
  fs::path Write(const char* name, const std::string& text) {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  SamplerContext Context() {
    SamplerContext context;
    // The lambda reads scope_ at the moment of use, so the dialog still sees a change to scope_
    // made after Context() has built the context.
    context.first_scope = [this]() { return scope_; };
    // A relative folder name, which the file chooser is expected to resolve under the document
    // folder.
    context.frq_folder = &frq_folder_;
    context.document_folder = dir_;
    return context;
  }

  int sampler_ = -1;
  fs::path dir_;
  fs::path frq_folder_ = "FrqData";
  std::optional<ScopeStep> scope_;
};

// A coefficient file as the designer writes it: the title, fs, window, tap
// count, type line, an empty line, the column line, then the rows.
std::string TapText(const char* taps_line) {
  // The rows appear out of index order (0, 2, 1) and include indices 5 and -1. The test below
  // expects values to be placed by index and to stop at the tap count.
  return std::string("title\r\n") + "fs : 20k\r\n" + "window : rect\r\n" + taps_line + "\r\n" +
         "type : Digital\r\n\r\ncolumns\r\n" +
         "   0 \t 1.000000e-01\t0CCC\t 0.000000e+00\t0000\r\n" +
         "   2 \t 3.000000e-01\t2666\t 0.000000e+00\t0000\r\n" +
         "   1 \t 2.000000e-01\t1999\t 0.000000e+00\t0000\r\n" +
         "   5 \t 9.000000e-01\t7333\t 0.000000e+00\t0000\r\n" +
         "  -1 \t 9.000000e-01\t7333\t 0.000000e+00\t0000\r\n";
}

TEST_F(SamplerRulesTest, CoefficientsGoIntoTheSuppliesFromTheChosenNumberUp) {
  const int s2 = AddSupply(2);
  const int s5 = AddSupply(5);
  const int s7 = AddSupply(7);
  const int s9 = AddSupply(9);
  DelaySetRules rules(controls_, *model_, sampler_, Context(), &owner_);
  rules.Open();
  EXPECT_EQ(controls_.Text(id::kSamplerFs), "32k");
  // The supply field opens at the lowest-numbered supply, 2.
  EXPECT_EQ(controls_.Text(id::kSamplerSupply), "2");
  EXPECT_TRUE(controls_.Enabled(id::kSamplerLoad));
  // Steps walk the supplies that exist, not the numbers between them: 2 → 5 → 7 → 5.
  rules.StepSupply(1);
  rules.StepSupply(1);
  rules.StepSupply(-1);
  EXPECT_EQ(rules.SelectedSupply(), 5);
  const platform::FileChooserRequest request = rules.TapFileRequest();
  EXPECT_EQ(request.folder, dir_ / "FrqData");
  EXPECT_EQ(request.filter, "ﾌｨﾙﾀ係数ﾌｧｲﾙ (*.tap)|*.tap|");

  // With three taps, rows 0, 1 and 2 (0.1, 0.2, 0.3) go to supplies 5, 7 and 9 in turn. Supply 2,
  // below the chosen one, keeps its 10, and the file's fs replaces the rate field.
  rules.LoadTapFile(Write("three.tap", TapText("taps : 3")));
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_EQ(controls_.Text(id::kSamplerFs), "20k");
  EXPECT_EQ(Value(s2), "10");
  EXPECT_EQ(Value(s5), FormatSiValue(0.1, 40, 7));
  EXPECT_EQ(Value(s7), FormatSiValue(0.2, 40, 7));
  EXPECT_EQ(Value(s9), FormatSiValue(0.3, 40, 7));
  EXPECT_GT(host_.repaints, 0);
  ASSERT_TRUE(rules.Ok());
  // Ok changes only the rate token.
  EXPECT_EQ(Value(sampler_), "20k -16 1 1");
}

TEST_F(SamplerRulesTest, BadFilesWriteNoSupply) {
  const int supply = AddSupply(1);
  DelaySetRules rules(controls_, *model_, sampler_, Context(), &owner_);
  rules.Open();
  // A header line without a colon stops the load with one message box.
  rules.LoadTapFile(Write("bad.tap", "title\r\nfs : 20k\r\nno colon here\r\ntaps : 3\r\n"));
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, "ﾌｧｲﾙ内の項番の値が異常です。読み込みを中止します。");
  EXPECT_EQ(boxes_.boxes()[0].caption, "ﾌｧｲﾙ読み込み ｴﾗｰ情報");
  // A file that does not exist raises a second box, whose caption differs from the caption of the
  // format error.
  rules.LoadTapFile(dir_ / "missing.tap");
  ASSERT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(boxes_.boxes()[1].caption, "ファイル読み込み エラー情報");
  // Neither failure changed the supply or the rate field.
  EXPECT_EQ(Value(supply), "10");
  EXPECT_EQ(controls_.Text(id::kSamplerFs), "32k");
}

TEST_F(SamplerRulesTest, WithoutSuppliesOrScopesItSaysSo) {
  DelaySetRules rules(controls_, *model_, sampler_, Context(), &owner_);
  rules.Open();
  // With no supply, the supply field is empty, loading is disabled and the note says so.
  EXPECT_EQ(controls_.Text(id::kSamplerSupply), "");
  EXPECT_FALSE(controls_.Enabled(id::kSamplerLoad));
  EXPECT_EQ(controls_.Text(id::kSamplerNote), "回路図上にﾌｨﾙﾀ係数をｾｯﾄするDC電源がありません。\n");
  // While first_scope returns nothing, the rate field shows dashes.
  rules.TakeScopeRate();
  EXPECT_EQ(controls_.Text(id::kSamplerFs), "-.----");
  // A scope numbered 2 that steps at 1/48000 s gives 48k, and the note gains a line naming that
  // scope ahead of the supply line.
  scope_ = ScopeStep{2, 1.0 / 48000.0};
  rules.TakeScopeRate();
  EXPECT_EQ(controls_.Text(id::kSamplerFs), "48k");
  EXPECT_EQ(controls_.Text(id::kSamplerNote),
            "ｵｼﾛのｻﾝﾌﾟﾘﾝｸﾞ周波数は OscilloScope.2 のものです。\n"
            "回路図上にﾌｨﾙﾀ係数をｾｯﾄするDC電源がありません。\n");
  ASSERT_TRUE(rules.Ok());
  EXPECT_EQ(Value(sampler_), "48k -16 1 1");
}

TEST_F(SamplerRulesTest, SupplyValuesStopWhenEitherRunsOut) {
  const int a = AddSupply(3);
  const int b = AddSupply(4);
  const double values[] = {1.5};
  // The single value goes to supply 3, the lower number, and the call returns true; supply 4 keeps
  // its 10.
  EXPECT_TRUE(SetSupplyValues(*model_, values, 1));
  EXPECT_EQ(Value(a), "1.5");
  EXPECT_EQ(Value(b), "10");
  EXPECT_FALSE(SetSupplyValues(*model_, values, 5));
}

}  // namespace
}  // namespace zb
