#pragma once
// The main frame's command handling: every command from the menu, an
// accelerator, a bar button, a palette or a context menu first ends the
// transient states (zoom mode, open palettes, the context-menu state) and
// then goes to the schematic window, the frame and the application, in this
// order, until one answers it.
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/command_state.h"

namespace zb {

// A window or object with commands of its own.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // True when the command is one of its own and was carried out.
  virtual bool EvCommand(int command) = 0;
  // The command's state when it is one of its own; none otherwise.
  virtual std::optional<CommandState> EvCommandEnable(int command) = 0;
};

// What the routing ends before it passes a command on.
class CommandRouterHost {
 public:
  virtual ~CommandRouterHost() = default;
  // Zoom mode 0 ends the schematic window's zoom mode.
  virtual void SetZoomMode(int mode) = 0;
  virtual void ResetToolState() = 0;
  virtual void ClearPopupMenuOpen() = 0;
};

class CommandRouter {
 public:
  // `chain`: the focused window, the frame, the application.
  CommandRouter(CommandRouterHost& host, std::initializer_list<CommandTarget*> chain)
      : host_(host), chain_(chain) {}

  // True when some target carried the command out.
  bool EvCommand(int command);
  // The first target's answer; a command nothing answers is disabled.
  CommandState EvCommandEnable(int command) const;

  // The zoom-mode command and the zoom menu's own commands keep zoom mode.
  static bool KeepsZoomMode(int command);

 private:
  CommandRouterHost& host_;
  std::vector<CommandTarget*> chain_;
};

}  // namespace zb
