// The instrument tick: pause nesting, the analysis cadence, stepping windows
// in error once per netlist change, single-step requests, the automatic
// interval rule, the interval commands and the command-line file.
#include "schematic/instrument_tick.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/standard_messages.h"
#include "platform/message_box_recorder.h"
#include "schematic/schematic_ids.h"

namespace zb {
namespace {

// Drives InstrumentTick with a fake timer host and fake stepped windows to pin down what each
// timer message does. Windows are stepped in the order they were added, except that the analysis
// window steps only every AnalysisInterval / 50 ticks. A window in error steps only once per
// NetlistGeneration value, and the first such window is latched, so neither removal nor nested
// message loops give extra steps. The same timer message applies the automatic interval rule from
// testers and LEDs, and the first one opens the command-line file. Pauses nest through PauseCount,
// and a refused timer is offered again through a retry box.
class QuietHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

// Stands in for the platform timer and file opener. StartTimer fails while `refusals` is above
// zero and counts every attempt, and OpenCommandLineFile can run `during_open` to mimic a nested
// message loop.
class FakeTickHost : public InstrumentTickHost {
 public:
  bool StartTimer() override {
    ++start_calls;
    if (refusals > 0) {
      --refusals;
      return false;
    }
    running = true;
    return true;
  }
  void StopTimer() override { running = false; }
  int PendingOpenAction() const override { return pending; }
  void SetPendingOpenAction(int value) override { pending = value; }
  void OpenCommandLineFile() override {
    ++opened;
    if (during_open) during_open();
  }
  void ResetAnalysisTime() override { ++time_resets; }

  bool running = false;
  int refusals = 0;
  int start_calls = 0;
  int pending = 0;
  int opened = 0;
  int time_resets = 0;
  std::function<void()> during_open;
};

// A stepped window that logs its steps into a shared journal.
class FakeWindow : public SteppedWindow {
 public:
  // Each step appends the window's name to the shared journal, so order can be checked across
  // windows. It then runs `on_step`, which lets a step remove windows or send more timer messages
  // while the walk is still in progress.
  FakeWindow(std::string name, std::vector<std::string>& journal, int id = 0)
      : name_(std::move(name)), journal_(journal), id_(id) {}
  void Step() override {
    ++steps;
    journal_.push_back(name_);
    if (on_step) on_step();
  }
  bool HasError() override { return error; }
  int SteppedWindowId() const override { return id_; }

  int steps = 0;
  bool error = false;
  std::function<void()> on_step;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
  int id_;
};

class InstrumentTickTest : public ::testing::Test {
 protected:
  // StartupStatus is a global, so it is zeroed before and after each test. This keeps one test's
  // startup state from reaching the next.
  InstrumentTickTest()
      : model_(std::make_unique<CircuitModel>(model_host_)), tick_(*model_, host_) {
    StartupStatus = 0;
  }
  ~InstrumentTickTest() override { StartupStatus = 0; }

  CircuitModel& m() { return *model_; }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) tick_.OnTimer(kInstrumentTimerId);
  }
  // Appends an LED part for the automatic rule to find. Setting PartCount back to 0 hides it
  // again.
  void AddLed() {
    PartRecord led;
    led.kind = kKindLed;
    m().Parts[m().PartCount++] = led;
  }

  QuietHost model_host_;
  std::unique_ptr<CircuitModel> model_;
  FakeTickHost host_;
  InstrumentTick tick_;
  std::vector<std::string> journal_;
};

// Each pause stops the timer and adds one to PauseCount. Only the resume that brings the count
// back to 0 calls StartTimer, so two pauses take two resumes.
TEST_F(InstrumentTickTest, PausesNestAndOnlyTheLastResumeRestarts) {
  ASSERT_TRUE(tick_.StartInstrumentTimer());
  tick_.PauseInstruments();
  tick_.PauseInstruments();
  EXPECT_FALSE(host_.running);
  EXPECT_EQ(m().PauseCount, 2);
  tick_.ResumeInstruments();
  EXPECT_FALSE(host_.running);
  EXPECT_EQ(host_.start_calls, 1);
  tick_.ResumeInstruments();
  EXPECT_TRUE(host_.running);
  EXPECT_EQ(m().PauseCount, 0);
  // A resume without a pause changes nothing.
  tick_.ResumeInstruments();
  EXPECT_EQ(m().PauseCount, 0);
  // The two calls are the initial start and the last real resume; the extra resume made no third
  // call.
  EXPECT_EQ(host_.start_calls, 2);
}

TEST_F(InstrumentTickTest, RefusedTimerIsOfferedAgainUntilCancel) {
  platform::MessageBoxRecorder boxes;
  // The host refuses twice, and each refusal shows a Retry/Cancel box. The two queued Retry
  // answers lead to a third attempt, which succeeds.
  host_.refusals = 2;
  boxes.Answer(platform::kIdRetry);
  boxes.Answer(platform::kIdRetry);
  EXPECT_TRUE(tick_.StartInstrumentTimer());
  EXPECT_EQ(host_.start_calls, 3);
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[0].text, "計測機器用タイマを作成できません");
  EXPECT_EQ(boxes.boxes()[0].caption, "Zolvem Beranth");
  EXPECT_EQ(boxes.boxes()[0].flags & platform::kMbButtonMask, platform::kMbRetryCancel);

  host_.refusals = 1;
  host_.running = false;
  boxes.Answer(platform::kIdCancel);
  const int quits = QuitRequestCount();
  // Cancel is answered this time: the start fails, StartupStatus records the refusal and one quit
  // request is posted.
  EXPECT_FALSE(tick_.StartInstrumentTimer());
  EXPECT_EQ(StartupStatus, kStartupTimerRefused);
  EXPECT_EQ(QuitRequestCount(), quits + 1);
  EXPECT_FALSE(tick_.TimerRunning());
}

TEST_F(InstrumentTickTest, WindowsAreSteppedInTheOrderTheyWereAdded) {
  FakeWindow board("board", journal_), analysis("analysis", journal_, kCirAnalysisWindowId),
      scope("scope", journal_), tester("tester", journal_);
  tick_.AddWindow(&board);
  tick_.AddWindow(&analysis);
  tick_.AddWindow(&scope);
  tick_.AddWindow(&tester);
  // An interval of 50 means one tick per analysis step, so the analysis takes its turn on this
  // very tick. The tester keeps the automatic rule from zeroing the interval.
  m().AnalysisInterval = 50;
  m().TesterCount = 1;
  Ticks(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"board", "analysis", "scope", "tester"}));
}

// Ticks per analysis step are AnalysisInterval / 50. For example, with 200 the steps fall on ticks
// 4, 8, ... 80, 20 steps in all, while the other window steps all 80 times.
TEST_F(InstrumentTickTest, AnalysisIsSteppedEveryIntervalDividedByFiftyTicks) {
  struct Case {
    std::int32_t interval;
    int every;
  } cases[] = {{50, 1}, {200, 4}, {500, 10}, {1000, 20}, {2000, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    // A fresh InstrumentTick per case starts its count at 0, although the model is shared between
    // cases.
    InstrumentTick tick(m(), host_);
    FakeWindow analysis("analysis", journal_, kCirAnalysisWindowId), scope("scope", journal_);
    tick.AddWindow(&analysis);
    tick.AddWindow(&scope);
    m().TesterCount = 1;  // keeps the automatic rule from stopping it
    m().AnalysisInterval = c.interval;
    std::vector<int> stepped_at;
    for (int t = 1; t <= 80; ++t) {
      const int before = analysis.steps;
      tick.OnTimer(kInstrumentTimerId);
      if (analysis.steps != before) stepped_at.push_back(t);
    }
    ASSERT_EQ(stepped_at.size(), static_cast<std::size_t>(80 / c.every));
    for (std::size_t k = 0; k < stepped_at.size(); ++k) {
      EXPECT_EQ(stepped_at[k], static_cast<int>(k + 1) * c.every);
    }
    EXPECT_EQ(scope.steps, 80);  // other windows every tick
  }
}

TEST_F(InstrumentTickTest, StoppedOrManualAnalysisIsNotSteppedAndRestartsItsCount) {
  FakeWindow analysis("analysis", journal_, kCirAnalysisWindowId);
  tick_.AddWindow(&analysis);
  m().TesterCount = 1;
  m().AnalysisInterval = 200;
  Ticks(3);
  EXPECT_EQ(tick_.AnalysisTickCount(), 3);
  // With AutoAnalysis 0 the analysis is not stepped and its tick count is held at 0. After
  // switching back, it takes a full four ticks (200 / 50) before the next step.
  m().AutoAnalysis = 0;
  Ticks(10);
  EXPECT_EQ(analysis.steps, 0);
  EXPECT_EQ(tick_.AnalysisTickCount(), 0);
  m().AutoAnalysis = 1;
  Ticks(3);
  EXPECT_EQ(analysis.steps, 0);  // counting starts again from 0
  Ticks(1);
  EXPECT_EQ(analysis.steps, 1);
}

TEST_F(InstrumentTickTest, WindowInErrorIsSteppedOncePerNetlistChange) {
  FakeWindow first("first", journal_), second("second", journal_), healthy("ok", journal_);
  tick_.AddWindow(&first);
  tick_.AddWindow(&second);
  tick_.AddWindow(&healthy);
  first.error = second.error = true;
  // Both windows in error get one step on the first tick and none for the next 24, because
  // NetlistGeneration has not changed. The healthy window steps on each tick.
  Ticks(25);
  EXPECT_EQ(first.steps, 1);
  EXPECT_EQ(second.steps, 1);
  EXPECT_EQ(healthy.steps, 25);
  // ErrorGeneration records the generation for which the error steps were given.
  EXPECT_EQ(tick_.ErrorGeneration(), m().NetlistGeneration);
  for (int change = 1; change <= 3; ++change) {
    // Each change buys one more step per window in error, however many ticks follow.
    ++m().NetlistGeneration;
    Ticks(7);
    EXPECT_EQ(first.steps, 1 + change);
    EXPECT_EQ(second.steps, 1 + change);
  }
  // Out of error: stepped on every tick again.
  first.error = false;
  Ticks(5);
  EXPECT_EQ(first.steps, 4 + 5);
}

TEST_F(InstrumentTickTest, AnalysisInErrorGetsItsStepBeforeItsIntervalIsDue) {
  FakeWindow analysis("analysis", journal_, kCirAnalysisWindowId);
  tick_.AddWindow(&analysis);
  m().TesterCount = 1;
  // 2000 / 50 gives 40 ticks between steps, yet a window in error gets its step for the generation
  // on the first tick. After that only a new generation brings another step, here one tick after
  // the change.
  m().AnalysisInterval = 2000;
  analysis.error = true;
  Ticks(1);
  EXPECT_EQ(analysis.steps, 1);
  Ticks(30);
  EXPECT_EQ(analysis.steps, 1);
  ++m().NetlistGeneration;
  Ticks(1);
  EXPECT_EQ(analysis.steps, 2);
}

TEST_F(InstrumentTickTest, NestedLoopInsideAStepDoesNotStepTheWindowAgain) {
  FakeWindow scope("scope", journal_);
  tick_.AddWindow(&scope);
  scope.error = true;
  // The error box of the step runs a nested message loop with more ticks.
  scope.on_step = [&] {
    for (int i = 0; i < 5; ++i) tick_.OnTimer(kInstrumentTimerId);
  };
  // Three outer ticks plus fifteen nested ones still give one step. The nested ticks find the
  // window already stepped for this generation.
  Ticks(3);
  EXPECT_EQ(scope.steps, 1);
}

TEST_F(InstrumentTickTest, SingleStepRequestWaitsWhileTheAnalysisIsInError) {
  FakeWindow analysis("analysis", journal_, kCirAnalysisWindowId);
  tick_.AddWindow(&analysis);
  m().TesterCount = 1;
  m().AnalysisInterval = 200;
  // In single-step mode the interval count alone does not step the analysis; only a
  // SingleStepRequest does.
  m().SingleStepMode = true;
  Ticks(10);
  EXPECT_EQ(analysis.steps, 0);  // no request
  m().SingleStepRequest = true;
  analysis.error = true;
  // While the analysis is in error, the request is kept pending and not even the one error step is
  // given.
  Ticks(10);
  EXPECT_EQ(analysis.steps, 0);
  EXPECT_TRUE(m().SingleStepRequest);
  analysis.error = false;
  // Once the error clears, the pending request is served on the next tick and then cleared,
  // without waiting for the four-tick interval.
  Ticks(1);
  EXPECT_EQ(analysis.steps, 1);
  EXPECT_FALSE(m().SingleStepRequest);
  Ticks(10);
  EXPECT_EQ(analysis.steps, 1);
}

TEST_F(InstrumentTickTest, WindowRemovedDuringTheWalkIsNotSteppedAgain) {
  auto later = std::make_unique<FakeWindow>("later", journal_);
  FakeWindow closer("closer", journal_);
  tick_.AddWindow(&closer);
  tick_.AddWindow(later.get());
  later->error = true;
  Ticks(1);  // `later` becomes the first window stepped in error
  ASSERT_EQ(tick_.FirstSteppedInError(), later.get());
  // On the next walk `closer` removes and destroys `later` before the walk reaches it. The walk
  // must then skip `later` and drop the latch that pointed to it.
  closer.on_step = [&] {
    tick_.RemoveWindow(later.get());
    later.reset();
  };
  ++m().NetlistGeneration;
  Ticks(2);
  EXPECT_EQ(tick_.WindowCount(), 1u);
  EXPECT_EQ(tick_.FirstSteppedInError(), nullptr);
  // The first tick stepped both windows; after the change only `closer` is left to step on each of
  // the two ticks.
  EXPECT_EQ(journal_, (std::vector<std::string>{"closer", "later", "closer", "closer"}));
}

TEST_F(InstrumentTickTest, ClosingTheLatchedWindowGivesNoSecondStepToTheOthers) {
  // Both windows in error had their step for the change; the one that
  // latched it closes before the walk that would catch the change up.
  auto latched = std::make_unique<FakeWindow>("latched", journal_);
  FakeWindow other("other", journal_);
  tick_.AddWindow(latched.get());
  tick_.AddWindow(&other);
  latched->error = other.error = true;
  ++m().NetlistGeneration;
  Ticks(1);
  ASSERT_EQ(tick_.FirstSteppedInError(), latched.get());
  // Removing the latched window clears the latch. `other` already had its step for this
  // generation, so it is not stepped again.
  tick_.RemoveWindow(latched.get());
  latched.reset();
  Ticks(5);
  EXPECT_EQ(other.steps, 1);
  // The next change still gives it its one step.
  ++m().NetlistGeneration;
  Ticks(5);
  EXPECT_EQ(other.steps, 2);
}

// Any timer message applies the rule, not only the instrument timer. In automatic mode, a tester
// or an LED turns a 0 interval into 200 and leaves any other interval as it was set. With neither,
// the interval drops to 0 and the analysis time is reset once. In manual mode nothing changes.
TEST_F(InstrumentTickTest, AutomaticRuleFollowsTestersAndLeds) {
  struct Case {
    const char* name;
    int testers;
    bool led;
    std::int32_t interval_before;
    std::int32_t auto_analysis;
    std::int32_t interval_after;
    int time_resets;
  } cases[] = {
      {"tester starts the analysis", 1, false, 0, 1, 200, 0},
      {"led starts the analysis", 0, true, 0, 1, 200, 0},
      {"user interval stays with a tester", 1, false, 1000, 1, 1000, 0},
      {"user interval stays with an led", 0, true, 50, 1, 50, 0},
      {"neither stops it", 0, false, 500, 1, 0, 1},
      {"manual mode is left alone", 0, false, 500, 0, 500, 0},
      {"manual mode does not start it", 1, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m().PartCount = 0;
    if (c.led) AddLed();
    m().TesterCount = c.testers;
    m().AnalysisInterval = c.interval_before;
    m().AutoAnalysis = c.auto_analysis;
    host_.time_resets = 0;
    tick_.OnTimer(70);  // any timer message applies the rule
    EXPECT_EQ(m().AnalysisInterval, c.interval_after);
    EXPECT_EQ(host_.time_resets, c.time_resets);
  }
}

TEST_F(InstrumentTickTest, IntervalCommandsAndTheAutomaticRule) {
  m().TesterCount = 1;
  // The first tick with a tester open starts the analysis at 200 ms.
  tick_.OnTimer(kInstrumentTimerId);
  ASSERT_EQ(m().AnalysisInterval, 200);
  // Stop with a tester open: the automatic mode is off, the interval stays 0.
  tick_.CmInterval(kCmIntervalStop);
  EXPECT_EQ(m().AutoAnalysis, 0);
  EXPECT_EQ(m().Modified, 1);
  Ticks(3);
  EXPECT_EQ(m().AnalysisInterval, 0);
  // IntervalChecked reports the stop command as the chosen interval while the interval is 0.
  EXPECT_TRUE(tick_.IntervalChecked(kCmIntervalStop));
  // 200 ms: automatic again; the last tester closes without an LED.
  m().Modified = 0;
  tick_.CmInterval(kCmInterval200);
  EXPECT_EQ(m().AnalysisInterval, 200);
  EXPECT_EQ(m().AutoAnalysis, 1);
  EXPECT_EQ(m().Modified, 1);
  EXPECT_TRUE(tick_.IntervalChecked(kCmInterval200));
  EXPECT_FALSE(tick_.IntervalChecked(kCmInterval50));
  m().TesterCount = 0;
  AddLed();
  // With no tester, an LED alone keeps the 200 ms interval; removing it as well drops the interval
  // to 0.
  Ticks(1);
  EXPECT_EQ(m().AnalysisInterval, 200);
  m().PartCount = 0;
  Ticks(1);
  EXPECT_EQ(m().AnalysisInterval, 0);
  // Choosing the interval already in force changes nothing but the mode.
  m().Modified = 0;
  m().AnalysisInterval = 500;
  m().AutoAnalysis = 0;
  tick_.CmInterval(kCmInterval500);
  EXPECT_EQ(m().Modified, 0);
  EXPECT_EQ(m().AutoAnalysis, 1);
}

TEST_F(InstrumentTickTest, StopWhileStoppedKeepsTheAutomaticMode) {
  // The fixture's model starts at interval 0 in automatic mode. Stop then changes nothing, not
  // even Modified, so an LED added later still starts the analysis at 200.
  ASSERT_EQ(m().AnalysisInterval, 0);
  tick_.CmInterval(kCmIntervalStop);
  EXPECT_EQ(m().AutoAnalysis, 1);
  EXPECT_EQ(m().Modified, 0);
  AddLed();
  Ticks(1);
  EXPECT_EQ(m().AnalysisInterval, 200);
}

TEST_F(InstrumentTickTest, CommandLineFileOpensOnceAtTheFirstTimerMessage) {
  // A negative StartupStatus and a waiting open request make the first timer message of any id
  // open the command-line file. The request reads as running during the open, so the nested timer
  // messages sent from inside it do not open the file again.
  StartupStatus = -2;
  host_.pending = kCommandLineOpenWaiting;
  std::vector<int> flags_seen;
  host_.during_open = [&] {
    flags_seen.push_back(host_.pending);
    // The held-circuit question runs a nested loop with more timer messages.
    tick_.OnTimer(kInstrumentTimerId);
    tick_.OnTimer(51);
  };
  tick_.OnTimer(51);
  // Afterwards StartupStatus is 0 and the request is none, so later ticks never reopen the file.
  EXPECT_EQ(StartupStatus, 0);
  EXPECT_EQ(host_.opened, 1);
  EXPECT_EQ(flags_seen, (std::vector<int>{kCommandLineOpenRunning}));
  EXPECT_EQ(host_.pending, kCommandLineOpenNone);
  Ticks(3);
  EXPECT_EQ(host_.opened, 1);
}

TEST_F(InstrumentTickTest, PositiveStartupStatusIsKept) {
  // A positive status is left as it is, unlike the -2 that the first timer message cleared above.
  StartupStatus = 3;
  Ticks(1);
  EXPECT_EQ(StartupStatus, 3);
}

}  // namespace
}  // namespace zb
