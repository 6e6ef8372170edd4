/*
 * Tests the program's standard message boxes and its dialog-open flag against a recorder that
 * keeps every box shown. The fixture zeroes StartupStatus and DialogOpenFlag before and after each
 * test. It also swaps in quit and dialog-open hooks that append to vectors, and puts the previous
 * hooks back in TearDown. Each test calls one function, then checks the recorded boxes' text,
 * caption, flags and owner, and what the call did to the two globals and the hooks.
 */
#include "common/standard_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

using platform::MessageBoxRecorder;

// Resets the program-wide state these functions change and records quits.
class StandardMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    DialogOpenFlag = 0;
    // The lambdas capture this, so the hooks must be put back in TearDown; a hook left in place
    // would write into the vectors of a destroyed fixture.
    previous_quit_ = SetQuitHook([this](int code) { quits_.push_back(code); });
    previous_dialog_ = SetDialogOpenHook([this](const void* w) { opened_.push_back(w); });
  }
  void TearDown() override {
    SetQuitHook(previous_quit_);
    SetDialogOpenHook(previous_dialog_);
    StartupStatus = 0;
    DialogOpenFlag = 0;
  }

  // Tests read boxes() in the order the boxes were shown, so index 1 is the box of the second
  // call.
  MessageBoxRecorder boxes_;
  std::vector<int> quits_;
  std::vector<const void*> opened_;
  QuitHook previous_quit_;
  DialogOpenHook previous_dialog_;
};

const std::string kOutOfMemory =
    "グローバルメモリがシステムから取得できませんでした。\nアプリケーションは終了します。";

TEST_F(StandardMessages, OutOfMemoryWithOwnerQuitsTheProgram) {
  const int window = 0;
  // Read before the call, so the check needs only one more request from this call, whatever
  // earlier tests left behind.
  const int before = QuitRequestCount();
  ShowOutOfMemoryAndQuit(&window, "CC-30");
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  const auto& box = boxes_.boxes()[0];
  EXPECT_EQ(box.text, kOutOfMemory + "CC-30");
  EXPECT_EQ(box.caption, "Message from Application.");
  EXPECT_EQ(box.flags & platform::kMbButtonMask, platform::kMbOk);
  EXPECT_EQ(box.flags & platform::kMbIconMask, platform::kMbIconHand);
  EXPECT_EQ(box.owner, &window);
  // With an owner and a status of 0, the status becomes 100 and the quit hook gets code 0.
  EXPECT_EQ(StartupStatus, 100);
  EXPECT_EQ(quits_, std::vector<int>{0});
  EXPECT_EQ(QuitRequestCount(), before + 1);

  // A status already set is raised, not replaced.
  StartupStatus = 3;
  ShowOutOfMemoryAndQuit(&window, "APP-10");
  // 3 + 100 = 103: the call adds 100 to whatever status is already there.
  EXPECT_EQ(StartupStatus, 103);
  EXPECT_EQ(boxes_.boxes()[1].text, kOutOfMemory + "APP-10");
}

TEST_F(StandardMessages, OutOfMemoryWithoutOwnerOnlyShowsTheBox) {
  ShowOutOfMemoryAndQuit(nullptr, "UDCI-10");
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, kOutOfMemory + "UDCI-10");
  EXPECT_EQ(boxes_.boxes()[0].owner, nullptr);
  // Without an owner the box still appears, but neither the status nor the quit hook is touched.
  EXPECT_EQ(StartupStatus, 0);
  EXPECT_TRUE(quits_.empty());
}

TEST_F(StandardMessages, ParamErrorTextPerRule) {
  const std::string lines[] = {
      "このﾊﾟﾗﾒｰﾀの値は、0あるいはﾏｲﾅｽの値には設定できません。\n0を越える値に修正して下さい。",
      "このﾊﾟﾗﾒｰﾀの値は、ﾏｲﾅｽの値には設定できません。\n0または0を越える値に修正して下さい。",
      "このﾊﾟﾗﾒｰﾀの値は、0には設定できません。\n0以外の値に修正して下さい。",
      "このﾊﾟﾗﾒｰﾀの値は、0あるいはﾌﾟﾗｽの値には設定できません。\n0未満の値に修正して下さい。",
      "このﾊﾟﾗﾒｰﾀの値は、大き過ぎて設定できません。\n値を修正して下さい。",
  };
  const int owner = 0;
  for (int rule = 1; rule <= 5; ++rule) {
    SCOPED_TRACE(rule);
    boxes_.Clear();
    // The recorder's answer is what ShowParamError hands back, so kIdOk here is checked again as
    // the return value.
    boxes_.Answer(platform::kIdOk);
    EXPECT_EQ(ShowParamError(&owner, "hFE", rule), platform::kIdOk);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, "ﾊﾟﾗﾒｰﾀ名 ： hFE\n" + lines[rule - 1]);
    EXPECT_EQ(boxes_.boxes()[0].caption, "パラメータ設定エラー");
    EXPECT_EQ(boxes_.boxes()[0].flags, platform::kMbOk);
    EXPECT_EQ(boxes_.boxes()[0].owner, &owner);
  }
  boxes_.Clear();
  // A rule outside 1 to 5 returns 0 and shows no box at all, whether it is zero, negative or far
  // too large.
  for (const int rule : {0, 6, -1, 100}) EXPECT_EQ(ShowParamError(&owner, "hFE", rule), 0);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(StandardMessages, FileReadError) {
  ShowFileReadError(nullptr, "C:\\data\\filter.fcf");
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "ファイル名 C:\\data\\filter.fcf\nファイルの読み込みができません！");
  EXPECT_EQ(boxes_.boxes()[0].caption, "ファイル読み込み エラー情報");
  EXPECT_EQ(boxes_.boxes()[0].flags, platform::kMbOk);
}

TEST_F(StandardMessages, DialogOpenFlagIsAFlagNotACounter) {
  const int outer = 0;
  const int inner = 0;
  SetDialogOpen(&outer, 1);
  EXPECT_EQ(DialogOpenFlag, 1);
  SetDialogOpen(&inner, 1);
  // Closing the nested dialog clears the flag although the outer one is open.
  SetDialogOpen(&inner, 0);
  // A second open and then one close leave 0, so code that needs the outer dialog's state cannot
  // read it from this flag.
  EXPECT_EQ(DialogOpenFlag, 0);
  // The shell hears of every opening (to grey Print Preview at once), not of
  // closings.
  EXPECT_EQ(opened_, (std::vector<const void*>{&outer, &inner}));
}

}  // namespace
}  // namespace zb
