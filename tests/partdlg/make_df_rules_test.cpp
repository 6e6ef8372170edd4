/*
 * Tests the rules of the filter-coefficient design dialog, the value ladders behind its bars, its
 * graph layout and axes, and the channel choice of the preset dialog. Each fixture test opens
 * MakeDfRules on a working copy, fake controls and a fake view. It then drives the handlers (edit
 * done, bar scroll, poll, file load and save) and checks the record, the control texts and checks,
 * the bar positions, the redraw counts and the recorded boxes. OkResult is 1 once the design
 * changed and 2 otherwise. File dialog and message box answers are queued on chooser_ and boxes_
 * before the call that asks for them.
 */
#include "partdlg/make_df_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "frq_response_fixture.h"
#include "partdlg/filter_design_ids.h"
#include "partdlg/filter_design_messages.h"
#include "partdlg/make_df_layout.h"
#include "partdlg/preset_df_rules.h"
#include "partdlg/tap_file.h"
#include "partdlg/value_ladder.h"
#include "platform/cp932.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "support/fake_controls.h"

namespace zb {
namespace {

namespace id = filter_id;
namespace text = filter_text;
namespace fs = std::filesystem;

// The frequency ladder steps through mantissas 1..9 in each decade, so position 48 = 5 x 9 + 3
// gives 0.1 x 10^5 x 4 = 40000. The gain ladder steps 1, 2, 5, so position 30 = 10 x 3 gives 1e-5
// x 10^10 = 1e5.
TEST(ValueLadder, PositionsAndValuesBothWays) {
  const struct {
    const ValueLadder* ladder;
    double base;
    int position;
    double value;
  } steps[] = {
      {&kFrequencyLadder, 0.1, 0, 0.1},   {&kFrequencyLadder, 0.1, 8, 0.9},
      {&kFrequencyLadder, 0.1, 9, 1.0},   {&kFrequencyLadder, 0.1, 48, 40000.0},
      {&kFrequencyLadder, 0.1, 99, 1e10}, {&kGainLadder, 1e-5, 0, 1e-5},
      {&kGainLadder, 1e-5, 1, 2e-5},      {&kGainLadder, 1e-5, 2, 5e-5},
      {&kGainLadder, 1e-5, 3, 1e-4},      {&kGainLadder, 1e-5, 30, 1e5},
  };
  // Each row is checked both ways: position to value, and value back to position.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.position);
    EXPECT_DOUBLE_EQ(LadderValue(*s.ladder, s.base, s.position), s.value);
    EXPECT_EQ(LadderPosition(*s.ladder, s.base, s.value), s.position);
  }
  // Every bar position survives the way to its value and back.
  for (int p = 0; p <= 99; ++p) {
    // Positions 0..99 cover 0.1 up to 1e10 on the frequency ladder.
    EXPECT_EQ(LadderPosition(kFrequencyLadder, 0.1, LadderValue(kFrequencyLadder, 0.1, p)), p);
  }
  // The gain ladder has 31 positions, from 1e-5 up to 1e5.
  for (int p = 0; p <= 30; ++p) {
    EXPECT_EQ(LadderPosition(kGainLadder, 1e-5, LadderValue(kGainLadder, 1e-5, p)), p);
  }
  // Values between steps go to the nearest one, halfway up.
  const struct {
    const ValueLadder* ladder;
    double base;
    double value;
    int position;
  } rounded[] = {
      {&kFrequencyLadder, 0.1, 44100.0, 48},  // 40k
      {&kFrequencyLadder, 0.1, 45000.0, 49},  // halfway: 50k
      {&kFrequencyLadder, 0.1, 0.97, 9},      // up into the next decade
      {&kGainLadder, 1e-5, 0.034, 10},        // 2e-2: halfway to 5e-2 is 3.5e-2
      {&kGainLadder, 1e-5, 0.04, 11},         // 5e-2
      {&kGainLadder, 1e-5, 0.0, 0},
  };
  // Halfway rounds up: 45000 lies midway between 40k and 50k and lands on 49.
  for (const auto& r : rounded) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(LadderPosition(*r.ladder, r.base, r.value), r.position);
  }
}

// Both graph rectangles follow the gain edit's top, checked at 200, 250 and 300 pixels. The lower
// graph shares the upper one's left edge.
TEST(MakeDfLayout, GraphsScaleWithTheGainEditsPlace) {
  const struct {
    int edit_top;
    IntRect upper, lower;
  } cases[] = {
      {250, {40, 30, 420, 150}, {40, 200, 298, 304}},
      // From k = 1.1 on the lower graph moves 8 more pixels down.
      {300, {48, 36, 498, 180}, {48, 248, 306, 368}},
      {200, {32, 24, 332, 120}, {32, 160, 290, 240}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit_top);
    const MakeDfGraphs g = MakeDfGraphLayout(c.edit_top);
    EXPECT_EQ(g.characteristic, c.upper);
    EXPECT_EQ(g.coefficients, c.lower);
  }
}

// The right edge uses whole decades only: 380 / 7 rounds down to 54, and 7 x 54 = 378.
TEST(MakeDfLayout, FrequencyAxisOfTheUpperGraph) {
  const IntRect graph{40, 30, 420, 150};
  // 7 decades over 380 pixels: 54 each.
  GraphAxes a = CharacteristicAxes(graph, true, -1, 6, 0.1, 1e6, true);
  EXPECT_TRUE(a.log_x);
  EXPECT_EQ(a.first_exponent, -1);
  EXPECT_EQ(a.decades, 7);
  EXPECT_EQ(a.right, 40 + 378);
  // One decade at least.
  EXPECT_EQ(CharacteristicAxes(graph, true, 2, 2, 200, 900, true).decades, 1);

  // On a linear axis the odd width 377 is trimmed to 370.
  const IntRect odd{40, 30, 417, 150};
  a = CharacteristicAxes(odd, false, 0, 4, 100.0, 10000.0, true);
  EXPECT_FALSE(a.log_x);
  EXPECT_EQ(a.decades, GraphAxes::kLinearThreeLabels);
  EXPECT_EQ(a.right, 40 + 370);
  EXPECT_EQ(a.left_value, 100.0);
  EXPECT_EQ(a.right_value, 10000.0);
  // The linear left edge falls to 0 when the low frequency is 1e-6, or when the last flag is
  // false.
  EXPECT_EQ(CharacteristicAxes(odd, false, 0, 4, 1e-6, 1e4, true).left_value, 0.0);
  EXPECT_EQ(CharacteristicAxes(odd, false, 0, 4, 100.0, 1e4, false).left_value, 0.0);
}

// This view records bar positions by control id and counts redraws. Its fixed width of 380 sets
// the sweep's point count: 380 / 4 x 4 + 2 = 382.
class FakeDesignView : public FilterDesignView {
 public:
  void SetBarPosition(int bar, int position) override { bars[bar] = position; }
  void CharacteristicChanged() override { ++characteristic_draws; }
  void CoefficientsChanged() override { ++coefficient_draws; }
  int CharacteristicWidth() const override { return 380; }

  std::map<int, int> bars;
  int characteristic_draws = 0;
  int coefficient_draws = 0;
};

class MakeDfRulesTest : public ::testing::Test {
 protected:
  // Each test gets its own emptied folder under the test temp dir. The remembered folder starts as
  // the relative "FrqData", which the rules resolve against that dir. Decades -1..6 match the new
  // filter's 0.1..1e6.
  MakeDfRulesTest() {
    dir_ = fs::path(::testing::TempDir()) / "make_df" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    folder_ = "FrqData";
    work_.record = FilterCoefRecord::NewFilter(4098, 0.1, 1e6);
    work_.start_decade = -1;
    work_.end_decade = 6;
  }

  // Public for the steps of the tables.
 public:
  // This only sets the text. A following edit-done handler or Poll must read it.
  void Type(int control, const std::string& text) { controls_.SetText(control, text); }

 protected:
  // This rebuilds the rules on the current controls_, view_ and work_. view_ is never reset, so
  // its draw counts pile up and tests compare against earlier readings. folder_ goes in by
  // pointer, so a successful read can move it.
  MakeDfRules& Open() {
    rules_ = std::make_unique<MakeDfRules>(controls_, view_, work_,
                                           FilterDialogContext{&folder_, dir_}, this);
    rules_->Open();
    return *rules_;
  }
  std::string Text(int control) const { return controls_.Text(control); }

  // A low-pass characteristic file (test::LowPass) in the test's folder.
  fs::path LowPassFile(const std::string& name, const std::string& mode = {}) {
    // Names ending in ".frq" get the binary form; any other name gets the text form in the given
    // mode. A mode of "Linear5" makes a file the reader refuses.
    const test::FrqFixture f = test::LowPass();
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary)
        << (name.ends_with(".frq") ? f.Binary(3230) : f.Text(mode));
    return file;
  }

  fs::path dir_;
  fs::path folder_;
  FilterDesignWork work_;
  test::FakeControls controls_;
  FakeDesignView view_;
  std::unique_ptr<MakeDfRules> rules_;
  platform::MessageBoxRecorder boxes_;
  platform::ScriptedFileChooser chooser_;
  // This chooser returns 2 and leaves the list as it is.
  ChannelChooser no_channels_ = [](ChannelList&) { return 2; };
};

// Rate bar 46 = 5 x 9 + 1 means mantissa 2 in the 10^4 decade, which is 20k. The gain bar runs
// backwards: position 30 minus the ladder step, and gain 1 is step 15.
TEST_F(MakeDfRulesTest, OpensOnTheWorkingCopy) {
  work_.record.window = 2;
  Open();
  EXPECT_EQ(Text(id::kRateEdit), "20k");
  EXPECT_EQ(view_.bars[id::kRateBar], 46);  // 2 x 10^4
  EXPECT_EQ(Text(id::kTapEdit), "256");
  EXPECT_EQ(view_.bars[id::kTapBar], 256);
  EXPECT_TRUE(controls_.Checked(id::kShowGainPhase));
  EXPECT_FALSE(controls_.Checked(id::kShowRealImag));
  EXPECT_TRUE(controls_.Checked(id::kWindowHamming));
  EXPECT_FALSE(controls_.Checked(id::kWindowHanning));
  EXPECT_TRUE(controls_.Checked(id::kAutoGain));
  EXPECT_EQ(view_.characteristic_draws, 1);
  EXPECT_EQ(view_.coefficient_draws, 1);
  // The flat characteristic of a new filter designs nearly a unit impulse: the
  // automatic gain is 1 at the bar's position 30 - 15.
  EXPECT_EQ(Text(id::kGainEdit), "1");
  EXPECT_EQ(view_.bars[id::kGainBar], 15);
  EXPECT_EQ(rules_->OkResult(), 2);
}

// Cases above "window" leave OkResult at 2; that case and the ones after it give 1. Typing "20000"
// equals the shown 20k, so it is no change. Hanning counts as "same" because it is the new
// filter's window.
TEST_F(MakeDfRulesTest, OnlyADesignChangeMakesOkCount) {
  using Step = std::function<void(MakeDfRulesTest&, MakeDfRules&)>;
  const struct {
    const char* note;
    Step step;
    int ok;
  } cases[] = {
      {"nothing", [](auto&, auto&) {}, 2},
      {"gain typed",
       [](auto& t, auto& r) {
         t.Type(id::kGainEdit, "0.5");
         r.GainEditDone();
       },
       2},
      {"gain bar", [](auto&, auto& r) { r.GainBarScrolled(7); }, 2},
      {"automatic gain off and on",
       [](auto&, auto& r) {
         r.AutoGainClicked();
         r.AutoGainClicked();
       },
       2},
      {"display mode", [](auto&, auto& r) { r.ChooseDisplay(id::kShowRealImag); }, 2},
      {"response shown and back",
       [](auto&, auto& r) {
         r.ShowResponseClicked();
         r.ShowTargetClicked();
       },
       2},
      {"same window again", [](auto&, auto& r) { r.ChooseWindow(id::kWindowHanning); }, 2},
      {"rate typed as shown",
       [](auto& t, auto& r) {
         t.Type(id::kRateEdit, "20000");
         r.RateEditDone();
       },
       2},
      {"poll without typing", [](auto&, auto& r) { r.Poll(); }, 2},
      {"window", [](auto&, auto& r) { r.ChooseWindow(id::kWindowRectangular); }, 1},
      {"rate typed",
       [](auto& t, auto& r) {
         t.Type(id::kRateEdit, "8k");
         r.RateEditDone();
       },
       1},
      {"taps typed",
       [](auto& t, auto& r) {
         t.Type(id::kTapEdit, "100");
         r.TapEditDone();
       },
       1},
      // A scroll action that leaves the bar where it was still counts.
      {"tap bar not moved", [](auto&, auto& r) { r.TapBarScrolled(256); }, 1},
      {"rate bar not moved", [](auto&, auto& r) { r.RateBarScrolled(46); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Record and controls are reset for each case, so one case's change cannot carry into the
    // next.
    work_.record = FilterCoefRecord::NewFilter(4098, 0.1, 1e6);
    controls_ = {};
    c.step(*this, Open());
    EXPECT_EQ(rules_->OkResult(), c.ok);
  }
}

// A typed rate keeps its own style ("44.1k") while its bar goes to the nearest step, 40k.
TEST_F(MakeDfRulesTest, TypedValuesAreClampedAndShownInTheirStyle) {
  MakeDfRules& r = Open();
  Type(id::kRateEdit, "44.1k");
  r.RateEditDone();
  EXPECT_EQ(work_.record.sampling_frequency, 44100.0);
  EXPECT_EQ(Text(id::kRateEdit), "44.1k");
  EXPECT_EQ(view_.bars[id::kRateBar], 48);  // the ladder's 40k

  // 5000 taps clamp to the top of 4096, whose bar position is 1024.
  Type(id::kTapEdit, "5000");
  r.TapEditDone();
  EXPECT_EQ(work_.record.tap_count, 4096);
  EXPECT_EQ(Text(id::kTapEdit), "4096");
  EXPECT_EQ(view_.bars[id::kTapBar], 1024);

  // A gain of 0 clamps to the ladder base 1e-5 and turns automatic gain off. Its bar is 30 - 0 =
  // 30.
  Type(id::kGainEdit, "0");
  r.GainEditDone();
  EXPECT_EQ(r.Gain(), 1e-5);
  EXPECT_EQ(Text(id::kGainEdit), "1e-05");
  EXPECT_FALSE(r.AutoGain());
  EXPECT_FALSE(controls_.Checked(id::kAutoGain));
  EXPECT_EQ(view_.bars[id::kGainBar], 30);

  const struct {
    const char* typed;
    double rate;
    const char* shown;
  } rates[] = {{"abc", 0.1, "0.1"}, {"1e11", 1e10, "10G"}, {"-5", 0.1, "0.1"}, {"2", 2.0, "2"}};
  // Unreadable and negative rates fall to the least 0.1, and 1e11 clamps to 1e10, shown as "10G".
  for (const auto& c : rates) {
    SCOPED_TRACE(c.typed);
    Type(id::kRateEdit, c.typed);
    r.RateEditDone();
    EXPECT_EQ(work_.record.sampling_frequency, c.rate);
    EXPECT_EQ(Text(id::kRateEdit), c.shown);
  }
  // Tap counts are cut to whole numbers (7.9 becomes 7), and anything below 4 is raised to 4.
  Type(id::kTapEdit, "7.9");
  r.TapEditDone();
  EXPECT_EQ(work_.record.tap_count, 7);
  Type(id::kTapEdit, "1");
  r.TapEditDone();
  EXPECT_EQ(work_.record.tap_count, 4);
}

TEST_F(MakeDfRulesTest, BarsMoveAlongTheirLadders) {
  MakeDfRules& r = Open();
  // Position 52 = 5 x 9 + 7 means mantissa 8 in the 10^4 decade.
  r.RateBarScrolled(52);  // 8 x 10^4
  EXPECT_EQ(work_.record.sampling_frequency, 80000.0);
  EXPECT_EQ(Text(id::kRateEdit), "80k");
  // Bar 30 - 11 is step 11 = 3 x 3 + 2, which is 5 x 1e-5 x 10^3 = 5e-2.
  r.GainBarScrolled(30 - 11);  // step 11: 5e-2
  EXPECT_DOUBLE_EQ(r.Gain(), 0.05);
  EXPECT_EQ(Text(id::kGainEdit), "0.05");
  EXPECT_FALSE(controls_.Checked(id::kAutoGain));
  r.TapBarScrolled(1024);
  EXPECT_EQ(work_.record.tap_count, 1024);
  EXPECT_EQ(Text(id::kTapEdit), "1024");
  // Automatic gain back on sizes the graph to the coefficients again.
  r.AutoGainClicked();
  EXPECT_TRUE(controls_.Checked(id::kAutoGain));
  EXPECT_EQ(Text(id::kGainEdit), "1");
}

// The sweep always ends at half the rate. The cases fit a start four decades under the power of
// ten at or above that end: 22050 goes to 1e5, giving a start of 10.
TEST_F(MakeDfRulesTest, TheResponseSweepFollowsTheSamplingFrequency) {
  MakeDfRules& r = Open();
  const struct {
    double rate;
    double start, end;
  } cases[] = {{20000.0, 1.0, 10000.0}, {44100.0, 10.0, 22050.0}, {1000.0, 0.1, 500.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    work_.record.sampling_frequency = c.rate;
    r.ShowResponseClicked();
    const ResponseCurve curve = r.ShownCurve();
    EXPECT_DOUBLE_EQ(curve.start, c.start);
    EXPECT_EQ(curve.end, c.end);
    EXPECT_EQ(curve.point_count, 380 / 4 * 4 + 2);
    // The flat design passes every frequency.
    EXPECT_NEAR(std::abs(std::complex<double>(curve.re[50], curve.im[50])), 1.0, 1e-4);
  }
  // A linear sweep keeps the 382 points, and its axes start at 0.
  work_.record.log_sweep = 0;
  r.ShowResponseClicked();
  EXPECT_EQ(r.ShownCurve().point_count, 382);
  EXPECT_EQ(r.ShownAxes({40, 30, 420, 150}).left_value, 0.0);
}

// A new window redesigns, but the response graph redraws only after ShowResponseClicked has shown
// it.
TEST_F(MakeDfRulesTest, ARedesignRedrawsTheResponseOnlyWhileItIsShown) {
  MakeDfRules& r = Open();
  const int before = view_.characteristic_draws;
  r.ChooseWindow(id::kWindowRectangular);
  EXPECT_EQ(view_.characteristic_draws, before);
  r.ShowResponseClicked();
  const int shown = view_.characteristic_draws;
  r.ChooseWindow(id::kWindowHamming);
  EXPECT_EQ(view_.characteristic_draws, shown + 1);
  // A gain change redraws the coefficients only.
  const int coefficients = view_.coefficient_draws;
  r.GainBarScrolled(3);
  EXPECT_EQ(view_.characteristic_draws, shown + 1);
  EXPECT_EQ(view_.coefficient_draws, coefficients + 1);
}

// Poll reads edits typed without their done handlers. 48k lies above the 45k midpoint, so its bar
// goes to 50k. 0.3 lies under the 0.35 midpoint, so its bar goes to 0.2, step 13. A typed gain
// turns automatic gain off. The new rate redesigns, which is one coefficient redraw.
TEST_F(MakeDfRulesTest, ThePollTakesWhatWasTypedMeanwhile) {
  MakeDfRules& r = Open();
  Type(id::kRateEdit, "48k");
  Type(id::kGainEdit, "0.3");
  const int designs = view_.coefficient_draws;
  r.Poll();
  EXPECT_EQ(work_.record.sampling_frequency, 48000.0);
  EXPECT_EQ(view_.bars[id::kRateBar], 49);  // 50k, the nearest step
  EXPECT_DOUBLE_EQ(r.Gain(), 0.3);
  EXPECT_EQ(view_.bars[id::kGainBar], 30 - 13);  // 0.2, the nearest step
  EXPECT_FALSE(r.AutoGain());
  EXPECT_EQ(view_.coefficient_draws, designs + 1);
  EXPECT_EQ(r.OkResult(), 1);

  // Only a gain: no redesign, no change.
  work_.record = FilterCoefRecord::NewFilter(4098, 0.1, 1e6);
  controls_ = {};
  MakeDfRules& g = Open();
  Type(id::kGainEdit, "2");
  g.Poll();
  EXPECT_EQ(g.Gain(), 2.0);
  EXPECT_EQ(g.OkResult(), 2);

  // A rate the ladder gave (0.30000000000000004) reads back from its text
  // as 0.3: no change of its own at the next poll.
  g.RateBarScrolled(2);
  // The laddered rate is put into a fresh record, so only Poll itself could mark a change.
  const double laddered = work_.record.sampling_frequency;
  work_.record = FilterCoefRecord::NewFilter(4098, 0.1, 1e6);
  work_.record.sampling_frequency = laddered;
  controls_ = {};
  MakeDfRules& p = Open();
  p.Poll();
  EXPECT_EQ(p.OkResult(), 2);
  EXPECT_EQ(work_.record.sampling_frequency, laddered);
}

TEST_F(MakeDfRulesTest, ACharacteristicFileBecomesTheTarget) {
  MakeDfRules& r = Open();
  r.ShowResponseClicked();
  // Moving the gain bar turns automatic gain off first, so the load can be seen turning it back
  // on.
  r.GainBarScrolled(3);
  const fs::path file = LowPassFile("lp.txt");
  chooser_.Answer(file);
  r.LoadFrequencyFile(no_channels_);
  // The folder is created if missing and requested as dir_/FrqData, with an existing "*.txt" file
  // required.
  ASSERT_EQ(chooser_.requests().size(), 1u);
  EXPECT_EQ(chooser_.requests()[0].filter, text::kFrequencyFileFilter);
  EXPECT_EQ(chooser_.requests()[0].folder, dir_ / "FrqData");
  EXPECT_TRUE(fs::is_directory(dir_ / "FrqData"));
  EXPECT_EQ(chooser_.requests()[0].initial_name, "*.txt");
  EXPECT_TRUE(chooser_.requests()[0].must_exist);

  EXPECT_TRUE(boxes_.boxes().empty());
  // The file's 10 Hz..100 kHz range sets decades 1..5, and its kind sets design_mode 1. Afterwards
  // the target is the design source, OkResult is 1, and the remembered folder moves to the file's
  // dir.
  EXPECT_EQ(work_.record.point_count, 202);  // 203 points end with 202
  EXPECT_EQ(work_.record.low_frequency, 10.0);
  EXPECT_EQ(work_.record.high_frequency, 100000.0);
  EXPECT_EQ(work_.start_decade, 1);
  EXPECT_EQ(work_.end_decade, 5);
  EXPECT_EQ(work_.record.design_mode, 1);
  EXPECT_EQ(work_.record.real.size(), 202u);
  EXPECT_EQ(r.Source(), MakeDfRules::kTarget);
  EXPECT_TRUE(r.AutoGain());
  EXPECT_TRUE(controls_.Checked(id::kAutoGain));
  EXPECT_EQ(r.OkResult(), 1);
  EXPECT_EQ(r.CharacteristicFile(), file);
  EXPECT_EQ(folder_, dir_);
  // The design now passes DC and cuts high frequencies: the coefficients of
  // a causal low pass at 1 kHz of a 20 kHz rate sum to its DC gain 1.
  double sum = 0.0;
  for (int i = 0; i < 256; ++i) sum += r.CoefficientsRe()[i];
  EXPECT_NEAR(sum, 1.0, 0.05);
}

TEST_F(MakeDfRulesTest, AFailedImportChangesNothing) {
  MakeDfRules& r = Open();
  // design_mode 4 is set here so that a load that keeps the kind can be told from one that sets
  // it.
  work_.record.design_mode = 4;
  const FilterDesignWork before = work_;
  for (const std::string name : {"bad.txt", "missing.txt"}) {
    SCOPED_TRACE(name);
    // "bad.txt" is refused for its mode with kBadMode. "missing.txt" does not exist. That makes
    // two boxes, and neither load moves the record, the file name or the folder.
    const fs::path file = name == "bad.txt" ? LowPassFile(name, "Linear5") : dir_ / name;
    chooser_.Answer(file);
    r.LoadFrequencyFile(no_channels_);
    EXPECT_EQ(work_.record, before.record);
    EXPECT_EQ(r.OkResult(), 2);
    EXPECT_TRUE(r.CharacteristicFile().empty());
    EXPECT_EQ(folder_, "FrqData");
  }
  ASSERT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(boxes_.boxes()[0].text, text::kBadMode);
  // Cancelled file dialog: nothing at all.
  r.LoadFrequencyFile(no_channels_);
  EXPECT_EQ(work_.record, before.record);
  // The older binary form names no kind: the design keeps its own.
  chooser_.Answer(LowPassFile("old.frq"));
  r.LoadFrequencyFile(no_channels_);
  EXPECT_EQ(work_.record.point_count, 202);
  EXPECT_EQ(work_.record.design_mode, 4);
}

// Saves write 256 taps at 20000 Hz, type analog, to within 1e-6 of the shown coefficients. The
// file starts with a CP932 title line.
TEST_F(MakeDfRulesTest, CoefficientFilesAreNamedAfterTheCharacteristic) {
  MakeDfRules& r = Open();
  // Without a characteristic file: "*.tap" in the remembered folder and
  // "-----" in the first line.
  chooser_.Answer(dir_ / "plain.tap");
  r.SaveTapFile();
  EXPECT_EQ(chooser_.requests().back().initial_name, "*.tap");
  EXPECT_EQ(chooser_.requests().back().folder, dir_ / "FrqData");
  EXPECT_TRUE(chooser_.requests().back().save);
  TapFile plain;
  ASSERT_EQ(ReadTapFile(dir_ / "plain.tap", plain), TapFileStatus::kRead);
  EXPECT_EQ(plain.tap_count, 256);
  EXPECT_EQ(plain.sampling_frequency, 20000.0);
  EXPECT_EQ(plain.type, TapFileType::kAnalog);
  for (int i = 0; i < 256; ++i) EXPECT_NEAR(plain.re[i], r.CoefficientsRe()[i], 1e-6) << i;
  std::ifstream in(dir_ / "plain.tap", std::ios::binary);
  std::string first;
  std::getline(in, first);
  // getline splits on '\n', so the file's CRLF leaves the '\r' on the line.
  EXPECT_EQ(platform::Cp932ToUtf8(first), "周波数特性ファイル名  -----  のフィルタ係数データ\r");

  fs::create_directories(dir_ / "sub");
  // After a characteristic file is read, the save dialog opens in that file's folder and offers
  // its stem with ".tap".
  chooser_.Answer(LowPassFile("sub/lp.txt"));
  r.LoadFrequencyFile(no_channels_);
  chooser_.Answer(dir_ / "sub" / "lp.tap");
  r.SaveTapFile();
  EXPECT_EQ(chooser_.requests().back().initial_name, "lp.tap");
  EXPECT_EQ(chooser_.requests().back().folder, dir_ / "sub");
  std::ifstream lp(dir_ / "sub" / "lp.tap", std::ios::binary);
  std::getline(lp, first);
  EXPECT_EQ(platform::Cp932ToUtf8(first), "周波数特性ファイル名  lp.txt  のフィルタ係数データ\r");
  // Saving leaves the remembered folder where the last reader put it.
  EXPECT_EQ(folder_, dir_ / "sub");
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(MakeDfRulesTest, SavingAsksBeforeReplacingAndRefusesWhatItCannotWrite) {
  MakeDfRules& r = Open();
  const fs::path kept = dir_ / "kept.tap";
  std::ofstream(kept) << "old";
  // The "No" is queued before the save, so the overwrite question gets it and the old content
  // stays.
  boxes_.Answer(platform::kIdNo);
  chooser_.Answer(kept);
  r.SaveTapFile();
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "ファイル名 ... " + kept.string() +
                "\nこのファイルは既にありますが\n上書きしてもよろしいですか？");
  EXPECT_EQ(boxes_.boxes()[0].caption, text::kOverwriteCaption);
  EXPECT_EQ(boxes_.boxes()[0].flags, platform::kMbYesNo | platform::kMbIconExclamation);
  std::ifstream old(kept);
  std::string content;
  old >> content;
  EXPECT_EQ(content, "old");

  boxes_.Clear();
  // A name without the ".tap" extension is refused and no file is created.
  chooser_.Answer(dir_ / "noext");
  r.SaveTapFile();
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "ファイル名 " + (dir_ / "noext").string() + "\nファイル名の拡張子が違っています！");
  EXPECT_FALSE(fs::exists(dir_ / "noext"));

  boxes_.Clear();
  // A path whose folders do not exist gives the write-error caption.
  chooser_.Answer(dir_ / "no" / "such" / "x.tap");
  r.SaveTapFile();
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, text::kWriteCaption);
  EXPECT_EQ(boxes_.boxes()[0].text, "ファイル名 " + (dir_ / "no" / "such" / "x.tap").string() +
                                        "\nファイルへの書き込みができません！");
}

// With the type line removed, the taps decide the kind. Symmetric taps give mode 2 on a linear
// sweep; other taps give mode 3 on a log sweep. A 44100 Hz rate sets a high end of 22050 and
// decades 1..5.
TEST_F(MakeDfRulesTest, ACoefficientFileDerivesTheCharacteristic) {
  const struct {
    const char* note;
    std::vector<double> taps;
    int kind;
    bool log;
  } cases[] = {
      {"symmetric", {1, 2, 3, 4, 3, 2, 1}, 2, false},
      {"rising", {1, 2, 3, 4, 5, 6, 7}, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    work_.record = FilterCoefRecord::NewFilter(4098, 0.1, 1e6);
    controls_ = {};
    MakeDfRules& r = Open();
    // The display mode and a gain bar at 0 (gain 1e5, automatic off) are set before the load. This
    // shows the display is kept and the gain re-sized.
    r.ChooseDisplay(id::kShowRealImag);
    r.GainBarScrolled(0);
    const fs::path file = dir_ / "set.tap";
    ASSERT_TRUE(WriteTapFile(file, {"", 44100.0, 1, 7, 1, c.taps, std::vector<double>(7, 0.0)}));
    // Without its type line the set decides.
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The type line is matched in its CP932 bytes and removed with its CRLF.
    const std::string type_line = platform::Utf8ToCp932("フィルタ係数タイプ　　: Analog\r\n");
    bytes.erase(bytes.find(type_line), type_line.size());
    std::ofstream(file, std::ios::binary) << bytes;

    chooser_.Answer(file);
    r.LoadTapFile();
    EXPECT_TRUE(boxes_.boxes().empty());
    const FilterCoefRecord& w = work_.record;
    EXPECT_EQ(w.design_mode, c.kind);
    EXPECT_EQ(w.log_sweep, c.log ? 1 : 0);
    EXPECT_EQ(w.tap_count, 7);
    EXPECT_EQ(w.sampling_frequency, 44100.0);
    EXPECT_EQ(w.window, 0);
    EXPECT_EQ(w.high_frequency, 22050.0);
    EXPECT_EQ(work_.end_decade, 5);
    EXPECT_EQ(work_.start_decade, 1);
    // The low end is 10 Hz for a log sweep and 1e-6 for a linear one.
    EXPECT_EQ(w.low_frequency, c.log ? 10.0 : 1e-6);
    EXPECT_EQ(w.point_count, 258);
    ASSERT_EQ(w.real.size(), 258u);
    // At DC the response is the sum of the taps, 16 or 28.
    double sum = 0.0;
    for (double v : c.taps) sum += v;
    EXPECT_NEAR(w.real[0], sum, 1e-6);
    EXPECT_NEAR(w.imag[0], 0.0, 1e-6);
    // The file's coefficients are shown as read, with the gain sized to them.
    EXPECT_EQ(r.CoefficientsRe()[6], c.taps[6]);
    // The gain is sized to the largest tap, 4 or 7.
    EXPECT_EQ(Text(id::kGainEdit), c.kind == 2 ? "4" : "7");
    EXPECT_TRUE(controls_.Checked(id::kWindowRectangular));
    EXPECT_FALSE(controls_.Checked(id::kWindowHanning));
    EXPECT_TRUE(controls_.Checked(id::kShowRealImag));
    EXPECT_EQ(Text(id::kRateEdit), "44.1k");
    EXPECT_EQ(Text(id::kTapEdit), "7");
    EXPECT_EQ(r.OkResult(), 1);
    EXPECT_TRUE(r.CharacteristicFile().empty());
    // The read moves folder_ to dir_, so it is put back for the next case.
    EXPECT_EQ(folder_, dir_);
    folder_ = "FrqData";
  }
}

TEST_F(MakeDfRulesTest, ABrokenCoefficientFileChangesNothing) {
  MakeDfRules& r = Open();
  const FilterDesignWork before = work_;
  const fs::path few = dir_ / "few.tap";
  const std::vector<double> three = {1, 2, 1};
  // A three-tap file and a file with no proper header are both refused with kBadHeader, the box
  // having no owner.
  ASSERT_TRUE(WriteTapFile(few, {"", 20000.0, 0, 3, 2, three, three}));
  const fs::path broken = dir_ / "broken.tap";
  std::ofstream(broken, std::ios::binary) << "title\r\nrate 20k\r\n";
  for (const fs::path& file : {few, broken}) {
    SCOPED_TRACE(file.string());
    boxes_.Clear();
    chooser_.Answer(file);
    r.LoadTapFile();
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, text::kBadHeader);
    EXPECT_EQ(boxes_.boxes()[0].owner, nullptr);
    EXPECT_EQ(work_.record, before.record);
    EXPECT_EQ(r.OkResult(), 2);
  }
  boxes_.Clear();
  // A missing file gives a read-error box instead.
  chooser_.Answer(dir_ / "none.tap");
  r.LoadTapFile();
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "ファイル読み込み エラー情報");
  EXPECT_EQ(work_.record, before.record);
}

// The first four list entries are the file's channel numbers. Ok writes the chosen channel into
// entry 4. Only radios for channels 1 and 3 are enabled, and the first one found is checked.
TEST(PresetDfRules, OnlyTheFilesChannelsCanBeChosen) {
  test::FakeControls controls;
  ChannelList list{1, 3, 0, 0, 0};
  PresetDfRules rules(controls, list);
  rules.Open();
  for (int ch = 1; ch <= 4; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(controls.Enabled(id::kChannelRadio1 + ch - 1), ch == 1 || ch == 3);
    EXPECT_EQ(controls.Checked(id::kChannelRadio1 + ch - 1), ch == 1);
  }
  controls.SetChecked(id::kChannelRadio1, false);
  controls.SetChecked(id::kChannelRadio1 + 2, true);
  EXPECT_TRUE(rules.Ok());
  EXPECT_EQ(list[4], 3);

  platform::MessageBoxRecorder boxes;
  controls.SetChecked(id::kChannelRadio1 + 2, false);
  // With no radio checked, Ok refuses and shows the no-channel box.
  EXPECT_FALSE(rules.Ok());
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, text::kNoChannelChosen);
  EXPECT_EQ(boxes.boxes()[0].caption, text::kNoChannelCaption);

  // Channel numbers outside 1..4 offer nothing.
  ChannelList odd{7, 0, -1, 2, 0};
  PresetDfRules other(controls, odd);
  other.Open();
  EXPECT_TRUE(controls.Checked(id::kChannelRadio1 + 1));
  EXPECT_FALSE(controls.Enabled(id::kChannelRadio1));
}

}  // namespace
}  // namespace zb
