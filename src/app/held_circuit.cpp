// The held circuit: the circuit in use kept in "~TmpFile.zvm" while the
// guide is shown, and brought back or dropped at the next New, Open or drop.
#include <system_error>

#include "app/command_ids.h"
#include "app/file_messages.h"
#include "app/zolvery_app.h"
#include "platform/message_box.h"

namespace zb {

namespace fs = std::filesystem;

fs::path TZolveryApp::HeldCircuitFile() const { return folders_.user / kHeldCircuitFileName; }

bool TZolveryApp::HeldCircuitReady() const {
  std::error_code ec;
  const auto size = fs::file_size(HeldCircuitFile(), ec);
  return !ec && size > 0;
}

bool TZolveryApp::HoldCircuit() {
  if (file_kind_word == kFileKindGuidePage) return true;
  if (!SaveCircuit(HeldCircuitFile(), false)) return false;
  // The whole path: the circuit comes back in its own folder.
  held_path = is_new_file ? fs::path() : CurrentPath();
  held_changed = ports_.windows->CircuitModified() ? 1 : 0;
  held_this_run_ = true;
  return true;
}

void TZolveryApp::DeleteHeldCircuit() {
  std::error_code ec;
  fs::remove(HeldCircuitFile(), ec);
  held_this_run_ = false;
}

void TZolveryApp::RestoreHeldCircuit() {
  if (!HeldCircuitReady()) {
    CmFileNew();
  } else {
    const std::uint8_t inst = load_inst_flag, win = load_win_flag, bar = load_cnt_bar_flag;
    load_inst_flag = load_win_flag = load_cnt_bar_flag = 1;
    const bool read = OpenCircuit(HeldCircuitFile(), true);
    load_inst_flag = inst;
    load_win_flag = win;
    load_cnt_bar_flag = bar;
    if (read) {
      // A held file read damaged (OpenCircuit left it untitled) must not be
      // saved over the circuit's own file either.
      is_new_file = held_path.empty() || is_new_file ? 1 : 0;
      if (held_path.empty()) {
        current_file_name = "*.zvm";
        UpdateTitle("");
      } else {
        SetCurrentPath(held_path.string());
        UpdateTitle(held_path.string());
      }
      // Without a file of its own the circuit is nowhere else once the held
      // file goes. Whether one an earlier run held was changed is not known
      // (the settings say so only with the state saved at exit, and maybe
      // of another file): it counts as changed, so nothing drops it unasked.
      ports_.windows->SetCircuitModified(held_changed != 0 || (!held_this_run_ && is_new_file));
    } else {
      CmFileNew();
    }
  }
  DeleteHeldCircuit();
  held_path.clear();
  held_changed = 0;
}

bool TZolveryApp::AskHeldCircuit(int action) {
  ShellWindows& w = *ports_.windows;
  w.PauseInstruments();
  bool stop = false;
  if (HeldCircuitReady()) {
    const int answer = platform::MessageBox(w.BoxOwner(), HeldQuestionText(action), kHeldCaption,
                                            platform::kMbYesNoCancel | platform::kMbIconQuestion);
    if (answer == platform::kIdYes) {
      // Bringing the held circuit back replaces the circuit in use: Open and
      // a drop have not asked about its changes yet (New has). The ordinary
      // question, also for the command-line file.
      if (action != kHeldForNew) pending_open_action = kPendingOpenNone;
      if (action == kHeldForNew || AskSaveChanges()) RestoreHeldCircuit();
      stop = true;
    } else if (answer == platform::kIdNo) {
      DeleteHeldCircuit();
    } else {
      stop = true;
    }
  }
  w.ResumeInstruments();
  return stop;
}

}  // namespace zb
