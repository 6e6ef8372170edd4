#pragma once
// What a command's enabler reports: whether the command can be chosen and,
// for commands with a check mark, whether it is checked. Menus, tool-bar
// buttons and palettes show the same state.
#include <optional>

namespace zb {

struct CommandState {
  bool enabled = true;
  std::optional<bool> checked;  // none: the command has no check mark
  friend bool operator==(const CommandState&, const CommandState&) = default;
};

}  // namespace zb
