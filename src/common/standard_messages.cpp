/*
 * Keeps the program-wide status and dialog flags, the quit and dialog-open hooks, and the shared
 * message boxes. Each hook sits in a function-local static, so it is built on first use, before
 * any call can reach it. PostQuit counts a request and then runs the quit hook if one is set.
 * SetDialogOpen writes the flag and runs its hook only when a dialog opens. Each box function
 * builds its text and shows it through platform::MessageBox.
 */
#include "common/standard_messages.h"

#include <string>
#include <utility>

#include "platform/message_box.h"

namespace zb {

std::int32_t StartupStatus = 0;
std::int32_t DialogOpenFlag = 0;

namespace {

QuitHook& TheQuitHook() {
  static QuitHook hook;
  return hook;
}

DialogOpenHook& TheDialogOpenHook() {
  static DialogOpenHook hook;
  return hook;
}

// Counted even when no hook is installed.
int quit_requests = 0;

}  // namespace

void PostQuit(int exit_code) {
  ++quit_requests;
  if (const QuitHook& hook = TheQuitHook()) hook(exit_code);
}

int QuitRequestCount() { return quit_requests; }

// std::exchange stores the new hook and returns the old one, so a caller can put it back.
QuitHook SetQuitHook(QuitHook hook) { return std::exchange(TheQuitHook(), std::move(hook)); }

DialogOpenHook SetDialogOpenHook(DialogOpenHook hook) {
  return std::exchange(TheDialogOpenHook(), std::move(hook));
}

void SetDialogOpen(const void* window, std::int32_t value) {
  DialogOpenFlag = value;
  // The flag is already written, so closing (0) clears it without running the hook.
  if (value == 0) return;
  if (const DialogOpenHook& hook = TheDialogOpenHook()) hook(window);
}

void ShowOutOfMemoryAndQuit(const void* owner, std::string_view code) {
  std::string text(kOutOfMemoryText);
  text += code;
  platform::MessageBox(owner, text, kOutOfMemoryCaption, platform::kMbOk | platform::kMbIconHand);
  // Without an owner only the box is shown; the status and the quit are skipped.
  if (owner == nullptr) return;
  StartupStatus += 100;
  PostQuit(0);
}

int ShowParamError(const void* owner, std::string_view name, int rule) {
  std::string_view rule_text;
  switch (rule) {
    case 1:
      rule_text =
          "このﾊﾟﾗﾒｰﾀの値は、0あるいはﾏｲﾅｽの値には設定できません。\n0を越える値に修正して下さい。";
      break;
    case 2:
      rule_text =
          "このﾊﾟﾗﾒｰﾀの値は、ﾏｲﾅｽの値には設定できません。\n0または0を越える値に修正して下さい。";
      break;
    case 3:
      rule_text = "このﾊﾟﾗﾒｰﾀの値は、0には設定できません。\n0以外の値に修正して下さい。";
      break;
    case 4:
      rule_text =
          "このﾊﾟﾗﾒｰﾀの値は、0あるいはﾌﾟﾗｽの値には設定できません。\n0未満の値に修正して下さい。";
      break;
    case 5:
      rule_text = "このﾊﾟﾗﾒｰﾀの値は、大き過ぎて設定できません。\n値を修正して下さい。";
      break;
    default:
      // Any unknown rule returns here, before a box is shown.
      return 0;
  }
  std::string text = "ﾊﾟﾗﾒｰﾀ名 ： ";
  text += name;
  text += '\n';
  text += rule_text;
  return platform::MessageBox(owner, text, kParamErrorCaption, platform::kMbOk);
}

void ShowFileReadError(const void* owner, std::string_view file_name) {
  std::string text = "ファイル名 ";
  text += file_name;
  text += "\nファイルの読み込みができません！";
  platform::MessageBox(owner, text, kFileReadErrorCaption, platform::kMbOk);
}

}  // namespace zb
