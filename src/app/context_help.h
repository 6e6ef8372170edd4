#pragma once
// The context-help mode of the application's message filter: F1 held on an
// open menu closes it on its highlighted item without running the command,
// and from then on commands are swallowed and the help cursor shows until
// Esc ends the mode. F1 itself never shows help.
namespace zb {

class ContextHelp {
 public:
  bool Active() const { return active_; }
  // A command arriving: true when it is swallowed.
  bool SwallowCommand(bool f1_down) const { return active_ || f1_down; }
  // Mouse movement and a menu being opened: true while the help cursor is
  // to be shown and the message swallowed.
  bool SwallowPointer() const { return active_; }
  // A key pressed: true when it is swallowed (F1 always, Esc when it ends
  // the mode).
  bool KeyDown(bool is_f1, bool is_escape) {
    if (is_f1) return true;
    if (is_escape && active_) {
      active_ = false;
      return true;
    }
    return false;
  }
  // A menu is open and waiting while F1 is held: the mode begins and the
  // caller closes the menu on its highlighted item. True when it began.
  bool MenuIdle(bool f1_down) {
    if (!f1_down) return false;
    active_ = true;
    return true;
  }

 private:
  bool active_ = false;
};

}  // namespace zb
