/*
 * Tests how a message box gets its answer: the default button taken from the flags, no handler at
 * all, and nested recorders that capture boxes and restore the handler they replaced.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "platform/message_box_recorder.h"

namespace zb::platform {
namespace {

// Without a kMbDefButton flag the first button is the default. Icon flags do not change it.
TEST(MessageBox, DefaultButtons) {
  struct Case {
    unsigned flags;
    int expected;
  } cases[] = {
      {kMbOk, kIdOk},
      {kMbOkCancel, kIdOk},
      {kMbOkCancel | kMbDefButton2, kIdCancel},
      {kMbYesNo | kMbIconQuestion, kIdYes},
      {kMbYesNo | kMbDefButton2, kIdNo},
      {kMbYesNoCancel | kMbDefButton3, kIdCancel},
      {kMbRetryCancel | kMbIconHand, kIdRetry},
      {kMbAbortRetryIgnore | kMbDefButton2, kIdRetry},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(DefaultButton(c.flags), c.expected);
  }
}

TEST(MessageBox, WithoutHandlerAnswersTheDefault) {
  // With no handler, MessageBox returns the default button of its flags. The old handler is put
  // back so later tests keep it.
  auto previous = SetMessageBoxHandler(nullptr);
  EXPECT_EQ(MessageBox(nullptr, "t", "c", kMbYesNo | kMbDefButton2), kIdNo);
  SetMessageBoxHandler(previous);
}

TEST(MessageBox, RecorderRecordsAnswersAndRestores) {
  {
    MessageBoxRecorder outer;
    {
      MessageBoxRecorder recorder;
      recorder.Answer(kIdCancel);
      EXPECT_EQ(MessageBox(nullptr, "ファイルを保存しますか？", "確認", kMbYesNoCancel), kIdCancel);
      // No answer is queued for this box, so it gets its default button.
      EXPECT_EQ(MessageBox(nullptr, "second", "cap", kMbRetryCancel), kIdRetry);
      ASSERT_EQ(recorder.boxes().size(), 2u);
      EXPECT_EQ(recorder.boxes()[0].text, "ファイルを保存しますか？");
      EXPECT_EQ(recorder.boxes()[0].caption, "確認");
      EXPECT_EQ(recorder.boxes()[1].flags, kMbRetryCancel);
    }
    // Once the inner recorder is destroyed, boxes reach the outer recorder again.
    MessageBox(nullptr, "to outer", "c");
    ASSERT_EQ(outer.boxes().size(), 1u);
    EXPECT_EQ(outer.boxes()[0].text, "to outer");
  }
}

}  // namespace
}  // namespace zb::platform
