// The question before a changed circuit is replaced: New, Open and closing.
#include "app/command_ids.h"
#include "app/file_messages.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "platform/message_box.h"

namespace zb {

bool TZolveryApp::AskSaveChanges() {
  ShellWindows& w = *ports_.windows;
  if (file_kind_word == kFileKindGuidePage) return true;
  if (!w.CircuitModified()) {
    pending_open_action = kPendingOpenNone;
    return true;
  }
  if (pending_open_action == kPendingOpenWaiting) {
    w.ResumeInstruments();
    return false;
  }
  if (pending_open_action == kPendingOpenRunning) {
    const int answer =
        platform::MessageBox(w.BoxOwner(), kCommandLineQuestionText, kCommandLineQuestionCaption,
                             platform::kMbYesNoCancel | platform::kMbIconQuestion);
    if (answer == platform::kIdNo) {
      pending_open_action = kPendingOpenNone;
      return true;
    }
    if (answer == platform::kIdYes) {
      if (CmFileSaveAs() == 1) {
        pending_open_action = kPendingOpenNone;
        return true;
      }
      w.PauseInstruments();
      PostQuit(0);
      return false;
    }
    // Cancel ends the program at once: neither the settings nor the exit
    // state are written, so the next start shows the last regular exit.
    PostQuit(0);
    pending_open_action = kPendingOpenNone;
    w.ResumeInstruments();
    return false;
  }
  const int answer = platform::MessageBox(w.BoxOwner(), kSaveQuestionText, kSaveQuestionCaption,
                                          platform::kMbYesNoCancel | platform::kMbIconQuestion);
  if (answer == platform::kIdYes) {
    const bool saved = is_new_file ? CmFileSaveAs() == 1 : SaveCircuit(CurrentPath(), true);
    if (!saved) {
      w.ResumeInstruments();
      return false;
    }
  } else if (answer != platform::kIdNo) {
    w.ResumeInstruments();
    return false;
  }
  pending_open_action = kPendingOpenNone;
  return true;
}

}  // namespace zb
