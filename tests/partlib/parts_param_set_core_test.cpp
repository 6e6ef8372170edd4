// The parameter window's rules on a clock the test advances: the template it
// is built from, the delayed and queued apply, and closing.
#include "partlib/parts_param_set_core.h"

#include <gtest/gtest.h>

#include <map>

#include "common/si_value.h"
#include "fake_pram_host.h"
#include "model/part_kind.h"
#include "partlib/dialog_layouts.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

using test::FakeDialog;
using test::FakeFields;

// Window timers on a clock of its own: periodic until killed.
class FakeClock : public TimerPort {
 public:
  // The test's own clock in milliseconds, set only by StartTimer's bookkeeping and Advance.
  int now = 0;
  // Each refused start decrements this, so a value of 1 makes exactly the next StartTimer fail.
  int refusals = 0;                           // starts to refuse before one succeeds
  std::map<int, std::pair<int, int>> timers;  // id -> period, next due

  // Starting an id again replaces its entry, so its first firing is always one full period after
  // the restart.
  bool StartTimer(int id, int ms) override {
    if (refusals > 0) {
      --refusals;
      return false;
    }
    timers[id] = {ms, now + ms};
    return true;
  }
  void KillTimer(int id) override { timers.erase(id); }

  // Fires every timer that falls due up to now + ms, in time order (the
  // poll timer first at equal times).
  void Advance(int ms, PartsParamSetCore& core) {
    const int end = now + ms;
    while (true) {
      int id = -1;
      for (const auto& [tid, t] : timers) {
        if (t.second <= end && (id < 0 || t.second < timers[id].second)) id = tid;
      }
      if (id < 0) break;
      now = timers[id].second;
      // The next due time is set before OnTimer runs, so a KillTimer inside OnTimer erases the
      // entry and that timer stops.
      timers[id].second += timers[id].first;
      core.OnTimer(id);
    }
    // The clock ends exactly at now + ms even when the last firing came earlier.
    now = end;
  }
};

// The [sizes] widths 42 + 63 + 28 = 133 give the client width checked below, plus 10.
const char kParamTemplate[] =
    ".JPrm\r\n"
    "[subject]\tParameters\r\n"
    "[items]\tName\tValue\tUnit\r\n"
    "[sizes]\t42\t63\t28\r\n"
    "[contents]\t0\t3\t0\r\n"
    "IS\t#######\tA\t0\t1,0,1,1e-14\r\n"
    "N\t#######\t-\t1\r\n"
    "CJO\t#######\tF\t2\t1,0,1n,3p\r\n";

class ParamWindow : public ::testing::Test {
 protected:
  ParamWindow() {
    // In row 3, ".Fet" names "JPrm" directly. ".Short" names only "Prm", so it needs a dialog that
    // prefixes it.
    layouts_.Parse(".Fet\r\n3\t470\t-20\t1\tJPrm\r\n.Short\r\n3\t1\t2\t1\tPrm\r\n");
    sections_.Parse(kParamTemplate);
    dialog_.params = {1e-14, 1.0, 3e-12, 0.0};
    // The busy flag is shared by every window, so each test resets it to stop one test's state
    // leaking into the next.
    PartsParamSetCore::SharedBusyFlag() = false;
  }
  std::unique_ptr<PartsParamSetCore> Make(FakeDialog& dialog, FakeClock& clock) {
    return std::make_unique<PartsParamSetCore>(layouts_, sections_, 0, dialog, clock);
  }
  DialogLayouts layouts_;
  ParamSections sections_;
  FakeDialog dialog_;
  FakeClock clock_;
  FakeFields fields_;
};

// The FET dialog builds its parameter window on a J or M template.
class PrefixingDialog : public FakeDialog {
 public:
  // Layout ".Short" only reaches section "JPrm" through this prefix.
  void AdjustParamWindowSection(std::string& name) override { name = "J" + name; }
};

TEST_F(ParamWindow, BuiltFromLayoutRowThreeAsTheDialogNamesIt) {
  PrefixingDialog dialog;
  dialog.params = dialog_.params;
  PartsParamSetCore core(layouts_, sections_, 1, dialog, clock_);
  EXPECT_EQ(core.SectionName(), "JPrm");
  ASSERT_TRUE(core.HasTable());
  // The offset comes from the row's second and third numbers: 1 and 2.
  EXPECT_EQ(core.Offset(), (IntPoint{1, 2}));
  const IntRect r = core.Table()->GetRect();
  EXPECT_EQ(r.left, 5);
  // The width is the column widths 133 plus a 10-pixel margin.
  EXPECT_EQ(core.ClientSize(), (IntPoint{133 + 10, 14 * 5 + 10}));

  core.Setup(fields_);
  EXPECT_EQ(fields_.texts[0], FormatSiValue(1e-14, kKindGenerator, 6));
  EXPECT_EQ(fields_.texts[2], FormatSiValue(3e-12, -kKindCapacitor, 6));
  // The poll timer ticks every 200 ms; every queue and apply step below moves on these ticks.
  EXPECT_EQ(clock_.timers.at(kParamWindowPollTimer).first, 200);
}

TEST_F(ParamWindow, WithoutATableItStopsItsTimerAtTheFirstTick) {
  FakeDialog dialog;  // no prefix: "Prm" names no section
  PartsParamSetCore core(layouts_, sections_, 1, dialog, clock_);
  EXPECT_FALSE(core.HasTable());
  // Without a table the window falls back to 100 by 100. Without any layout row the offset is 100,
  // 150 and there is no section name.
  EXPECT_EQ(core.ClientSize(), (IntPoint{100, 100}));
  PartsParamSetCore no_layout(layouts_, sections_, -1, dialog, clock_);
  EXPECT_EQ(no_layout.Offset(), (IntPoint{100, 150}));
  EXPECT_EQ(no_layout.SectionName(), "");

  core.Setup(fields_);
  ASSERT_EQ(clock_.timers.count(kParamWindowPollTimer), 1u);
  clock_.Advance(200, core);
  // The first poll tick kills the timer because there is no table to read.
  EXPECT_EQ(clock_.timers.count(kParamWindowPollTimer), 0u);
}

TEST_F(ParamWindow, TwoEditsWithinTwoSecondsApplyOnePerTickThenRecomputeOnce) {
  FakeDialog& dialog = dialog_;
  auto window = Make(dialog, clock_);
  PartsParamSetCore& core = *window;
  core.Setup(fields_);

  fields_.Type(0, "2f");
  // Typing alone does nothing; only the next poll tick moves the field into the queue.
  clock_.Advance(200, core);  // taken into the queue at 200
  clock_.Advance(800, core);
  fields_.Type(2, "4.7p");
  clock_.Advance(200, core);  // at 1200: timer 101 runs out at 3200
  clock_.Advance(2000, core);
  // No field is applied while the two-second wait is still running.
  EXPECT_TRUE(dialog.checks.empty());

  clock_.Advance(200, core);  // the first tick while busy: the older edit
  ASSERT_EQ(dialog.checks.size(), 1u);
  EXPECT_EQ(dialog.checks[0].second, 0);
  // The recompute waits until the last queued field has been applied.
  EXPECT_EQ(dialog.refreshes, 0);
  clock_.Advance(200, core);  // then the newest, and one recompute
  ASSERT_EQ(dialog.checks.size(), 2u);
  EXPECT_EQ(dialog.checks[1].second, 2);
  EXPECT_EQ(dialog.refreshes, 1);
  EXPECT_DOUBLE_EQ(dialog.params[0], 2e-15);
  EXPECT_DOUBLE_EQ(dialog.params[2], 4.7e-12);
  // The dialog hears of each applied field once, oldest first.
  EXPECT_EQ(dialog.changed, (std::vector<int>{0, 2}));
  EXPECT_FALSE(PartsParamSetCore::SharedBusyFlag());
  EXPECT_TRUE(core.Queue().Empty());

  clock_.Advance(5000, core);  // nothing more
  EXPECT_EQ(dialog.checks.size(), 2u);
  EXPECT_EQ(dialog.refreshes, 1);
}

TEST_F(ParamWindow, AnEditWhileApplyingPausesForAnotherTwoSeconds) {
  auto core = Make(dialog_, clock_);
  core->Setup(fields_);
  fields_.Type(0, "1f");
  clock_.Advance(200, *core);
  fields_.Type(1, "2");
  clock_.Advance(200, *core);
  // Apply begins 2 s after the second edit was queued; the next tick takes the older field.
  clock_.Advance(2200, *core);  // busy; the older edit applied
  ASSERT_EQ(dialog_.checks.size(), 1u);
  fields_.Type(2, "1p");
  // A field queued while busy restarts the two-second wait, so nothing more is applied for the
  // next 1800 ms.
  clock_.Advance(200, *core);
  clock_.Advance(1800, *core);
  EXPECT_EQ(dialog_.checks.size(), 1u);
  clock_.Advance(1000, *core);
  // After the pause, the last two fields go on successive ticks, followed by a single recompute.
  EXPECT_EQ(dialog_.checks.size(), 3u);
  EXPECT_EQ(dialog_.refreshes, 1);
}

// Window b ticks with nothing queued and leaves the shared flag alone, so a applies both its
// edits. b never recomputes.
TEST_F(ParamWindow, OneBusyFlagForAllWindows) {
  // A window with nothing queued lets the one that has edits finish.
  FakeDialog other;
  other.params = dialog_.params;
  FakeFields other_fields;
  auto a = Make(dialog_, clock_);
  FakeClock other_clock;
  auto b = Make(other, other_clock);
  a->Setup(fields_);
  b->Setup(other_fields);
  fields_.Type(0, "1f");
  fields_.Type(1, "3");
  clock_.Advance(200, *a);
  clock_.Advance(200, *a);
  clock_.Advance(2000, *a);  // busy now
  for (int tick = 0; tick < 3; ++tick) {
    other_clock.Advance(200, *b);
    clock_.Advance(200, *a);
  }
  EXPECT_EQ(dialog_.checks.size(), 2u);
  EXPECT_EQ(dialog_.refreshes, 1);
  EXPECT_EQ(other.refreshes, 0);
}

TEST_F(ParamWindow, StoredValuesAreShownAndRefusalsRedisplayTheModel) {
  auto core = Make(dialog_, clock_);
  core->Setup(fields_);
  // The dialog keeps 5e-15 whatever was typed.
  dialog_.corrections[0] = 5e-15;  // the dialog stores another value
  fields_.texts[0] = "9f";
  // Passing true rewrites the field with the value the dialog stored, not the typed text.
  core->ApplyField(0, true);
  EXPECT_DOUBLE_EQ(dialog_.params[0], 5e-15);
  EXPECT_EQ(fields_.texts[0], FormatSiValue(5e-15, kKindGenerator, 6));

  // Held to the limits and to six digits before the dialog sees it.
  fields_.texts[2] = "1.23456789u";
  core->ApplyField(2, false);
  // 1.23456789u is about 1.2e-6, but the row's limits hold it to 1e-9 before CheckParameter sees
  // it.
  EXPECT_DOUBLE_EQ(dialog_.checks.back().first, 1e-9);
  fields_.texts[1] = "1.23456789";
  core->ApplyField(1, false);
  // The value is rounded to six significant digits: 1.23456789 becomes 1.23457.
  EXPECT_DOUBLE_EQ(dialog_.checks.back().first, 1.23457);
  EXPECT_EQ(fields_.texts[1], "1.23456789");  // no redisplay
}

class RefusingDialog : public FakeDialog {
 public:
  // Any nonzero return refuses the value.
  int CheckParameter(double, int) override { return 1; }
};

TEST_F(ParamWindow, ARefusedValueShowsTheModelAgain) {
  RefusingDialog dialog;
  dialog.params = {1e-14, 1.0, 3e-12};
  PartsParamSetCore core(layouts_, sections_, 0, dialog, clock_);
  core.Setup(fields_);
  fields_.texts[1] = "7";
  fields_.texts[0] = "junk";
  core.ApplyField(1, true);
  // A refusal redisplays every field from the model, so the "junk" in field 0 is overwritten too.
  EXPECT_EQ(fields_.texts[1], FormatSiValue(1.0, kKindGenerator, 6));
  EXPECT_EQ(fields_.texts[0], FormatSiValue(1e-14, kKindGenerator, 6));
  // The refused field is still reported as changed.
  EXPECT_EQ(dialog.changed, (std::vector<int>{1}));
}

TEST_F(ParamWindow, ClosingAppliesWhatIsQueuedWithoutRedisplay) {
  auto core = Make(dialog_, clock_);
  core->Setup(fields_);
  fields_.Type(0, "2f");
  clock_.Advance(200, *core);
  fields_.Type(1, "1.7");
  clock_.Advance(200, *core);
  // Close applies both queued fields at once, without waiting for the apply timer and without a
  // recompute.
  core->Close();
  EXPECT_DOUBLE_EQ(dialog_.params[0], 2e-15);
  EXPECT_DOUBLE_EQ(dialog_.params[1], 1.7);
  EXPECT_EQ(dialog_.closed, 1);
  EXPECT_EQ(dialog_.refreshes, 0);
  core.reset();
  // Destroying the window removes both the poll timer and the apply timer from the clock.
  EXPECT_TRUE(clock_.timers.empty());  // both timers killed with the window
}

TEST_F(ParamWindow, KeysMoveTheFocusTabAsDown) {
  auto core = Make(dialog_, clock_);
  core->Setup(fields_);
  // Tab and Down move the focus to the next field; Up moves it to the previous one.
  core->OnFieldKey(0, FieldKey::kTab);
  EXPECT_EQ(fields_.focus, 1);
  core->OnFieldKey(1, FieldKey::kUp);
  EXPECT_EQ(fields_.focus, 0);
  fields_.focus = -1;
  core->OnFieldKey(2, FieldKey::kDown);
  // Down on the last field leaves the focus where it was.
  EXPECT_EQ(fields_.focus, -1);
}

TEST_F(ParamWindow, ATimerThatCannotStartAsksToRetry) {
  platform::MessageBoxRecorder boxes;
  boxes.Answer(platform::kIdRetry);
  // The first start fails; answering Retry makes the second attempt succeed, so only one box
  // appears.
  clock_.refusals = 1;
  auto core = Make(dialog_, clock_);
  core->Setup(fields_);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "ﾀｲﾏを起動できません。");
  EXPECT_EQ(boxes.boxes()[0].caption, "Zolvemberanth");
  EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
  EXPECT_EQ(clock_.timers.count(kParamWindowPollTimer), 1u);

  boxes.Answer(platform::kIdCancel);
  clock_.refusals = 1;
  fields_.Type(0, "1f");
  clock_.Advance(200, *core);
  EXPECT_EQ(boxes.boxes().back().caption, "Zolvem Beranth");
  // Answering Cancel leaves the apply timer unstarted, and the window carries on without it.
  EXPECT_EQ(clock_.timers.count(kParamWindowApplyTimer), 0u);  // goes on without it
}

TEST(ParamEditQueue, NewestFirstEachIdOnce) {
  ParamEditQueue q;
  EXPECT_TRUE(q.Empty());
  q.Push(3);
  q.Push(3);
  EXPECT_EQ(q.Pending(), (std::vector<int>{3}));
  q.Push(5);
  q.Push(7);
  EXPECT_EQ(q.Pending(), (std::vector<int>{3, 5, 7}));
  // Pushing an id that is already queued removes its old place, so each id is queued once, as the
  // newest.
  q.Push(3);  // edited again: it waits as the newest only
  EXPECT_EQ(q.Pending(), (std::vector<int>{5, 7, 3}));
  EXPECT_EQ(q.TakeOlder(), 5);
  EXPECT_EQ(q.Pending(), (std::vector<int>{7, 3}));
  EXPECT_EQ(q.TakeOlder(), 7);
  // TakeOlder never hands out the newest id; once only that id remains, it returns -1.
  EXPECT_EQ(q.TakeOlder(), -1);
  // Newest only reads the newest id; use Clear to remove it.
  EXPECT_EQ(q.Newest(), 3);
  q.Clear();
  EXPECT_TRUE(q.Empty());
}

}  // namespace
}  // namespace zb
